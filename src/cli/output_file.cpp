#include "cli/output_file.h"

#include <cerrno>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "generator/numbers.h"
#include "lists/system_reason.h"

namespace hostmuster::cli {

namespace {

#ifndef _WIN32
// The descriptor a name stands for, or -1. Matched as text: following
// /dev/stdout's link would open the file behind the descriptor anew, at its
// start and truncated, and a pipe cannot be opened that way at all.
int DescriptorNamed(std::string_view path) {
  if (path == "/dev/stdout") return STDOUT_FILENO;
  if (path == "/dev/stderr") return STDERR_FILENO;
  for (std::string_view prefix : {"/dev/fd/", "/proc/self/fd/"}) {
    if (path.substr(0, prefix.size()) != prefix) continue;
    const std::string_view digits = path.substr(prefix.size());
    const std::optional<uint64_t> fd =
        generator::ReadDigits(digits, std::numeric_limits<int>::max());
    if (fd) return static_cast<int>(*fd);
  }
  return -1;
}

// Something that exists and can only be written in place.
bool IsDevice(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) &&
         !S_ISDIR(status.st_mode);
}
#endif

}  // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {}

OutputFile::~OutputFile() {
#ifndef _WIN32
  if (owns_fd_) close(fd_);
#endif
}

std::optional<std::string> OutputFile::Open() {
  if (path_.empty()) return "the file name is empty";
#ifndef _WIN32
  if (const int fd = DescriptorNamed(path_); fd >= 0) {
    if (fcntl(fd, F_GETFL) == -1) return lists::SystemReason(EBADF);
    fd_ = fd;
    return std::nullopt;
  }
  if (IsDevice(path_)) {
    errno = 0;
    // A FIFO waits here for its reader, as the shell's `>` does.
    fd_ = open(path_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) return lists::SystemReason(lists::LastError(EIO));
    owns_fd_ = true;
    return std::nullopt;
  }
#endif
  atomic_ = std::make_unique<AtomicFile>(path_);
  return atomic_->Open();
}

void OutputFile::Write(std::string_view bytes) {
  if (atomic_) return atomic_->Write(bytes);
#ifndef _WIN32
  while (error_ == 0 && !bytes.empty()) {
    const ssize_t written = write(fd_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else {
      error_ = written < 0 ? errno : EIO;
    }
  }
#endif
}

bool OutputFile::Failed() const {
  return atomic_ ? atomic_->Failed() : error_ != 0;
}

std::optional<std::string> OutputFile::Commit() {
  if (atomic_) return atomic_->Commit();
#ifndef _WIN32
  if (owns_fd_) {
    owns_fd_ = false;
    if (close(fd_) != 0 && error_ == 0) error_ = errno;
  }
#endif
  if (error_ != 0) return lists::SystemReason(error_);
  return std::nullopt;
}

}  // namespace hostmuster::cli
