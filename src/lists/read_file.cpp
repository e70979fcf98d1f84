#include "lists/read_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string_view>
#include <system_error>
#include <utility>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include "lists/system_reason.h"

namespace hostmuster::lists {

namespace {

constexpr std::string_view kNotRegular = "not a regular file";

// Records why nothing was read: the system's `reason`, after the `stage`
// that failed ("cannot open") where there is one.
void Refuse(FileBytes& read, std::string_view stage, std::string reason) {
  read.bytes.clear();
  read.error = stage.empty() ? reason : std::string(stage) + ": " + reason;
  read.reason = std::move(reason);
}

// Refused unless `path` names a regular file, looked at without opening it.
bool IsRegular(const std::string& path, FileBytes& read) {
  struct stat status {};
  errno = 0;
  if (stat(path.c_str(), &status) != 0) {
    Refuse(read, "cannot open", SystemReason(LastError(ENOENT)));
  } else if (S_ISDIR(status.st_mode)) {
    Refuse(read, "cannot open", SystemReason(EISDIR));
  } else if (!S_ISREG(status.st_mode)) {
    Refuse(read, "", std::string(kNotRegular));
  } else {
    return true;
  }
  return false;
}

#ifndef _WIN32
// Opened without waiting, in case the name was swapped for a FIFO since it
// was looked at, and checked again on the open descriptor.
std::FILE* OpenRegular(const std::string& path, FileBytes& read) {
  errno = 0;
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    Refuse(read, "cannot open", SystemReason(LastError(ENOENT)));
    return nullptr;
  }
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    Refuse(read, "", std::string(kNotRegular));
    return nullptr;
  }
  std::FILE* file = fdopen(fd, "rb");
  if (file == nullptr) {
    Refuse(read, "cannot open", SystemReason(LastError(EIO)));
    close(fd);
  }
  return file;
}
#else
std::FILE* OpenRegular(const std::string& path, FileBytes& read) {
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    Refuse(read, "cannot open", SystemReason(LastError(ENOENT)));
  }
  return file;
}
#endif

}  // namespace

FileBytes ReadRegularFile(const std::string& path, std::size_t limit) {
  FileBytes read;
  if (!IsRegular(path, read)) return read;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenRegular(path, read),
                                                       &std::fclose);
  if (!file) return read;
  read.bytes.resize(limit + 1);
  errno = 0;
  read.bytes.resize(
      std::fread(read.bytes.data(), 1, read.bytes.size(), file.get()));
  if (std::ferror(file.get())) {
    Refuse(read, "cannot read", SystemReason(LastError(EIO)));
  }
  return read;
}

ReadResult ReadListFileAt(const std::string& path) {
  const FileBytes file = ReadRegularFile(path, kMaxFileBytes);
  if (!file.error.empty()) return {std::nullopt, file.error};
  return ReadListFile(file.bytes);
}

}  // namespace hostmuster::lists
