// Where a named output goes, chosen by what the name is, as the shell's `>`
// would choose: a stream the process already holds, a device written in
// place, or a file replaced whole.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cli/atomic_file.h"

namespace hostmuster::cli {

// Writes to `path`:
// - /dev/stdout, /dev/stderr, /dev/fd/N and /proc/self/fd/N through that
//   descriptor of this process, so a caller's `>>` appends and a pipe works;
// - any other name of something that exists and is neither a regular file
//   nor a folder (a device, a FIFO) in place, opened without creating or
//   truncating it;
// - a regular file or a new name through an AtomicFile.
// The first two are POSIX only; elsewhere every name is an AtomicFile.
// Reasons come back as one line. Not copyable: it owns what it opened.
class OutputFile {
 public:
  explicit OutputFile(std::string path);
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  // Opens the destination; the reason when it cannot.
  std::optional<std::string> Open();
  // Appends. After a failure further writes do nothing, and Failed() and
  // Commit() give the reason.
  void Write(std::string_view bytes);
  bool Failed() const;
  // Finishes the write: renames a replaced file into place, or closes what
  // was opened in place. The reason when anything failed.
  std::optional<std::string> Commit();

 private:
  std::string path_;
  std::unique_ptr<AtomicFile> atomic_;
  int fd_ = -1;           // a descriptor or a device, when not atomic_
  bool owns_fd_ = false;  // opened here, so closed here
  int error_ = 0;
};

}  // namespace hostmuster::cli
