// Reading a file named by someone else: a regular file only, at most what
// the reader needs, and why not in words a caller can print or rephrase.
#include "lists/read_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "generator/random_source.h"

namespace hostmuster {
namespace {

TEST(ReadRegularFile, ReadsAtMostOneByteBeyondTheLimit) {
  const auto path =
      std::filesystem::temp_directory_path() /
      ("hostmuster_read_file_test_" + std::to_string(generator::FreshSeed()));
  std::ofstream(path, std::ios::binary) << "0123456789";
  const lists::FileBytes whole = lists::ReadRegularFile(path.string(), 10);
  const lists::FileBytes longer = lists::ReadRegularFile(path.string(), 4);
  std::filesystem::remove(path);
  EXPECT_EQ(whole.bytes, "0123456789");
  EXPECT_EQ(whole.error, "");
  EXPECT_EQ(longer.bytes, "01234");
}

TEST(ReadRegularFile, RefusalsSayWhyWithAndWithoutTheStage) {
  struct Case {
    std::string path;
    const char* error;
    const char* reason;
  };
  const Case cases[] = {
      {(std::filesystem::temp_directory_path() / "no such file here").string(),
       "cannot open: No such file or directory", "No such file or directory"},
#ifndef _WIN32
      // Windows has no /dev and words its reasons its own way.
      {"/tmp", "cannot open: Is a directory", "Is a directory"},
      {"/dev/null", "not a regular file", "not a regular file"},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const lists::FileBytes read = lists::ReadRegularFile(c.path, 100);
    EXPECT_EQ(read.bytes, "");
    EXPECT_EQ(read.error, c.error);
    EXPECT_EQ(read.reason, c.reason);
  }
}

}  // namespace
}  // namespace hostmuster
