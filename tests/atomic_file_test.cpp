// The command line's whole-or-nothing file writer.
#include "cli/atomic_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "generator/random_source.h"

namespace hostmuster {
namespace {

// Each test gets its own empty folder under the system temporary directory, and TearDown deletes
// it with everything in it, so a failed write cannot leave files for the next test.
class AtomicWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name ends in a number from generator::FreshSeed(), so separate runs of the suite
    // use folders whose names differ as that number does.
    folder_ = std::filesystem::temp_directory_path() /
              ("hostmuster_atomic_file_test_" +
               std::to_string(generator::FreshSeed()));
    std::filesystem::create_directory(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // The names come back sorted so that a comparison with an expected vector does not depend on the
  // order the directory yields them.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  static std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path folder_;
};

// The old file is 5000 bytes and the new text is 6, so a writer that overwrote in place without
// truncating would leave a tail of 'x' that the Contents check catches.
TEST_F(AtomicWrite, ReplacesTheWholeFileAndLeavesNothingBeside) {
  const auto path = folder_ / "list.hostmuster.json";
  std::ofstream(path) << std::string(5000, 'x');
  // std::nullopt means success; on failure WriteFileAtomically returns a message instead.
  EXPECT_EQ(cli::WriteFileAtomically(path.string(), "short\n"), std::nullopt);
  EXPECT_EQ(Contents(path), "short\n");
  // Only the target is left, so no temporary file stays beside it.
  EXPECT_EQ(Entries(), std::vector<std::string>{"list.hostmuster.json"});
}

TEST_F(AtomicWrite, AFailureSaysWhyAndLeavesNoFile) {
  const auto missing = folder_ / "no such folder" / "list.json";
  const auto to_missing = cli::WriteFileAtomically(missing.string(), "x");
  // ASSERT stops the test before the message is dereferenced.
  ASSERT_TRUE(to_missing);
  // The message carries the system's error text for the missing folder.
  EXPECT_NE(to_missing->find("No such file"), std::string::npos) << *to_missing;

  std::filesystem::create_directory(folder_ / "taken");
  const auto over_folder =
      cli::WriteFileAtomically((folder_ / "taken").string(), "x");
  ASSERT_TRUE(over_folder);
  EXPECT_NE(over_folder->find("directory"), std::string::npos) << *over_folder;
  EXPECT_TRUE(std::filesystem::is_directory(folder_ / "taken"));
  // Neither failed call left a temporary file behind.
  EXPECT_EQ(Entries(), std::vector<std::string>{"taken"});

#ifndef _WIN32
  // A device file. Windows has no /dev: there the name is a file in a
  // folder that may not be written, a failure the checks above cover.
  const auto device = cli::WriteFileAtomically("/dev/null", "x");
  ASSERT_TRUE(device);
  EXPECT_NE(device->find("not a regular file"), std::string::npos);
#endif
}

}  // namespace
}  // namespace hostmuster
