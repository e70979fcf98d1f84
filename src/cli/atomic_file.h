// Writing a whole file or nothing.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "cli/removal_on_signal.h"

namespace hostmuster::cli {

// A file written under a hidden temporary name in the folder of its final
// name and renamed over it by Commit, so a reader sees the old file or the
// new one, never a part. A link is followed, to a file that may not exist
// yet; a folder or device is refused, never replaced. A replaced file keeps
// its mode, and its owner and group where the process may set them; a new
// one gets the mode the umask leaves. The temporary is removed on failure,
// at destruction, and should SIGINT, SIGTERM or SIGHUP end the process
// (removal_on_signal.h). Reasons come back as one line ("No space left on
// device"). Not copyable: it owns the open temporary file.
class AtomicFile {
 public:
  explicit AtomicFile(std::string path);
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  // Removes the temporary file unless Commit renamed it.
  ~AtomicFile();

  // Creates the temporary file; the reason when it cannot.
  std::optional<std::string> Open();
  // Appends to the temporary file. After a failure further writes do
  // nothing, and Failed() and Commit() give the reason.
  void Write(std::string_view bytes);
  bool Failed() const { return error_ != 0; }
  // Flushes to the disk, closes and renames over the final name; on
  // failure removes the temporary file and gives the reason.
  std::optional<std::string> Commit();

 private:
  void Discard();

  std::string path_;
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  std::FILE* file_ = nullptr;
  int error_ = 0;
  int removal_slot_ = kNoSlot;
};

// `bytes` as the whole content of `path`, through an AtomicFile.
std::optional<std::string> WriteFileAtomically(const std::string& path,
                                               std::string_view bytes);

}  // namespace hostmuster::cli
