#include "lists/secrets_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>

#include "lists/system_reason.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sys/file.h>
#include <unistd.h>
#endif

namespace hostmuster::lists {

namespace {

constexpr std::string_view kNotRegular = "not a regular file";
constexpr std::size_t kChunkBytes = 64 * 1024;

std::string TooLarge() {
  return "larger than " + std::to_string(kMostSecretsBytes / (1024 * 1024)) +
         " MiB, the most a secrets file may hold";
}

bool SameLetters(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) ==
           std::toupper(static_cast<unsigned char>(y));
  });
}

#ifdef _WIN32
// Reads up to `count` bytes at the descriptor's place; -1 on failure.
long long ReadSome(int fd, char* into, std::size_t count) {
  return _read(fd, into, static_cast<unsigned>(count));
}
long long WriteSome(int fd, const char* from, std::size_t count) {
  return _write(fd, from, static_cast<unsigned>(count));
}
#else
long long ReadSome(int fd, char* into, std::size_t count) {
  return read(fd, into, count);
}
long long WriteSome(int fd, const char* from, std::size_t count) {
  return write(fd, from, count);
}
#endif

// What OpenWithoutWaiting gives for a device's name.
constexpr int kDevice = -2;

#ifdef _WIN32
// The file at `path` open to read and append, made when `create`; -1 with
// errno, or kDevice.
int OpenWithoutWaiting(const std::string& path, bool create) {
  if (IsWindowsDeviceName(path)) return kDevice;
  return _open(path.c_str(),
               _O_RDWR | _O_BINARY | _O_NOINHERIT | (create ? _O_CREAT : 0),
               _S_IREAD | _S_IWRITE);
}

// Locks the open file `fd` for this step alone: "" or the reason not.
// LockFileEx keeps other handles from reading too, which is why the step
// reads through this one.
std::string Hold(int fd) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  OVERLAPPED whole{};
  if (GetFileType(handle) != FILE_TYPE_DISK) return std::string(kNotRegular);
  if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD,
                  &whole)) {
    return "cannot lock: " + SystemReason(EIO);
  }
  return "";
}
#else
int OpenWithoutWaiting(const std::string& path, bool create) {
  return open(path.c_str(),
              O_RDWR | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                  (create ? O_CREAT : 0),
              0600);
}

std::string Hold(int fd) {
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    return std::string(kNotRegular);
  }
  // Set on the descriptor, so that a strict umask (0277) still leaves the
  // owner able to append.
  if ((status.st_mode & 0777) != 0600 && fchmod(fd, 0600) != 0) {
    return "cannot make it readable by its owner alone: " + SystemReason(errno);
  }
  // flock, not fcntl: a POSIX record lock is dropped when any descriptor
  // of the file closes, one another part of the process may hold.
  while (flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) return "cannot lock: " + SystemReason(errno);
  }
  return "";
}
#endif

}  // namespace

bool IsWindowsDeviceName(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\:");
  std::string_view name =
      slash == std::string_view::npos ? path : path.substr(slash + 1);
  name = name.substr(0, name.find('.'));
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  // clang-format off
  static constexpr std::array<std::string_view, 6> kWhole = {
      "CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
  // clang-format on
  for (std::string_view device : kWhole) {
    if (SameLetters(name, device)) return true;
  }
  // COM1 to COM9 and LPT1 to LPT9.
  return name.size() == 4 &&
         (SameLetters(name.substr(0, 3), "COM") ||
          SameLetters(name.substr(0, 3), "LPT")) &&
         name[3] >= '1' && name[3] <= '9';
}

SecretsFile::SecretsFile(const std::string& path, bool create) {
  Open(path, create);
  if (!error_.empty() && fd_ >= 0) {
#ifdef _WIN32
    _close(fd_);
#else
    close(fd_);
#endif
    fd_ = -1;
  }
}

SecretsFile::~SecretsFile() {
  // Closing the descriptor gives up the lock.
#ifdef _WIN32
  if (fd_ >= 0) _close(fd_);
#else
  if (fd_ >= 0) close(fd_);
#endif
}

void SecretsFile::Open(const std::string& path, bool create) {
  // Looked at before opening, so that a FIFO or a device is never waited
  // on, and again on the descriptor in case the name changed in between.
  struct stat status {};
  if (stat(path.c_str(), &status) == 0) {
    if (!S_ISREG(status.st_mode)) error_ = kNotRegular;
  } else if (errno != ENOENT) {
    error_ = "cannot open: " + SystemReason(errno);
  } else if (!create) {
    absent_ = true;
  }
  if (!error_.empty() || absent_) return;
  errno = 0;
  fd_ = OpenWithoutWaiting(path, create);
  if (fd_ >= 0) {
    error_ = Hold(fd_);
  } else if (errno == ENOENT && !create) {
    absent_ = true;
  } else if (fd_ == kDevice) {
    error_ = kNotRegular;
  } else {
    error_ = "cannot open: " + SystemReason(LastError(EIO));
  }
}

std::optional<std::string> SecretsFile::ReadAll(std::string& why) {
  std::string bytes;
  if (absent_) return bytes;
  std::array<char, kChunkBytes> chunk{};
  for (;;) {
    errno = 0;
    const long long got = ReadSome(fd_, chunk.data(), chunk.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      why = "cannot read: " + SystemReason(LastError(EIO));
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.append(chunk.data(), static_cast<std::size_t>(got));
    if (bytes.size() > kMostSecretsBytes) {
      why = TooLarge();
      return std::nullopt;
    }
  }
  size_ = bytes.size();
  return bytes;
}

std::optional<std::string> SecretsFile::Append(std::string_view record) {
  if (size_ + record.size() > kMostSecretsBytes) {
    return "it would grow " + TooLarge();
  }
  const std::optional<std::string> reason = Write(record);
  // Part of a record would make the whole file unreadable: cut it off.
  if (reason) CutTo(size_);
  if (!reason) size_ += record.size();
  return reason;
}

std::optional<std::string> SecretsFile::Write(std::string_view bytes) {
#ifdef _WIN32
  if (_lseeki64(fd_, 0, SEEK_END) < 0) return SystemReason(errno);
#endif
  while (!bytes.empty()) {
    errno = 0;
    const long long wrote = WriteSome(fd_, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return SystemReason(LastError(EIO));
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
#ifdef _WIN32
  if (_commit(fd_) != 0) return SystemReason(errno);
#else
  if (fsync(fd_) != 0) return SystemReason(errno);
#endif
  return std::nullopt;
}

void SecretsFile::CutTo(std::size_t size) {
#ifdef _WIN32
  (void)_chsize_s(fd_, static_cast<long long>(size));
#else
  (void)!ftruncate(fd_, static_cast<off_t>(size));
#endif
}

}  // namespace hostmuster::lists
