#include "lists/secrets_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "lists/printable.h"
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

// How many times a step opens a secrets file that another step replaces
// while it waits.
constexpr int kMostOpens = 100;

// Writes all of `bytes` at the descriptor's place and syncs them; the
// system's reason if not.
std::optional<std::string> WriteAndSync(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    errno = 0;
    const long long wrote = WriteSome(fd, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return SystemReason(LastError(EIO));
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
#ifdef _WIN32
  if (_commit(fd) != 0) return SystemReason(errno);
#else
  if (fsync(fd) != 0) return SystemReason(errno);
#endif
  return std::nullopt;
}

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

// A new file named from `name` (its Xs made unique), open to write; -1
// with errno.
int MakeTemporary(std::string& name) {
  if (_mktemp_s(name.data(), name.size() + 1) != 0) return -1;
  return _open(name.c_str(),
               _O_WRONLY | _O_BINARY | _O_NOINHERIT | _O_CREAT | _O_EXCL,
               _S_IREAD | _S_IWRITE);
}

// Windows renames over no open file, so what is held is what is named.
bool StillNamed(const std::string&, int) { return true; }

std::string FileNamed(const std::string& path) { return path; }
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

int MakeTemporary(std::string& name) {
  const int fd = mkstemp(name.data());
  // Set on the descriptor: mkstemp may leave other bits or be cut by the umask.
  if (fd >= 0 && fchmod(fd, 0600) != 0) {
    const int error = errno;
    close(fd);
    unlink(name.c_str());
    errno = error;
    return -1;
  }
  return fd;
}

// True when the open file `fd` is the one `path` names.
bool StillNamed(const std::string& path, int fd) {
  struct stat held {};
  struct stat named {};
  return fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// The file `path` names, through any symbolic links: the one to replace,
// so that a link stays a link.
std::string FileNamed(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  if (real == nullptr) return path;
  std::string named = real;
  free(real);
  return named;
}

// Syncs the folder of `path`, so that a rename in it lasts; as best it can.
void SyncFolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : path.substr(0, slash);
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)fsync(fd);
  close(fd);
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
    const std::string error = error_;
    Close();
    error_ = error;
  }
}

// Closing the descriptor gives up the lock.
SecretsFile::~SecretsFile() { Close(); }

void SecretsFile::Open(const std::string& path, bool create) {
  path_ = path;
  // Bounded only against a file replaced without end; each try that fails
  // found another step's replacement done.
  for (int tries = 0; tries < kMostOpens; ++tries) {
    if (OpenOnce(create)) return;
    Close();
  }
  error_ = "cannot open: it was replaced again and again while waiting";
}

bool SecretsFile::OpenOnce(bool create) {
  // Looked at before opening, so that a FIFO or a device is never waited
  // on, and again on the descriptor in case the name changed in between.
  struct stat status {};
  if (stat(path_.c_str(), &status) == 0) {
    if (!S_ISREG(status.st_mode)) error_ = kNotRegular;
  } else if (errno != ENOENT) {
    error_ = "cannot open: " + SystemReason(errno);
  } else if (!create) {
    absent_ = true;
  }
  if (!error_.empty() || absent_) return true;
  errno = 0;
  fd_ = OpenWithoutWaiting(path_, create);
  if (fd_ >= 0) {
    error_ = Hold(fd_);
    // A step that waited while another replaced the file holds the old
    // one, gone from the folder: what it appended there would be lost.
    return !error_.empty() || StillNamed(path_, fd_);
  }
  if (errno == ENOENT && !create) {
    absent_ = true;
  } else if (fd_ == kDevice) {
    error_ = kNotRegular;
  } else {
    error_ = "cannot open: " + SystemReason(LastError(EIO));
  }
  return true;
}

void SecretsFile::Close() {
#ifdef _WIN32
  if (fd_ >= 0) _close(fd_);
#else
  if (fd_ >= 0) close(fd_);
#endif
  fd_ = -1;
  absent_ = false;
  error_.clear();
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
  return WriteAndSync(fd_, bytes);
}

std::optional<std::string> SecretsFile::Replace(std::string_view bytes) {
  const std::string target = FileNamed(path_);
  std::string temporary = target + ".forget-XXXXXX";
  const int fd = MakeTemporary(temporary);
  if (fd < 0) {
    const std::string reason = "cannot make " + Printable(temporary) + ": " +
                               SystemReason(LastError(EIO));
    Close();
    return reason;
  }
  std::optional<std::string> reason = WriteAndSync(fd, bytes);
#ifdef _WIN32
  _close(fd);
  // Windows renames over no open file: the lock goes first.
  Close();
  if (!reason &&
      !MoveFileExA(temporary.c_str(), target.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    reason =
        "cannot replace it: Windows error " + std::to_string(GetLastError());
  }
  if (reason) _unlink(temporary.c_str());
#else
  if (!reason && rename(temporary.c_str(), target.c_str()) != 0) {
    reason = "cannot replace it: " + SystemReason(errno);
  }
  close(fd);
  if (reason) {
    unlink(temporary.c_str());
  } else {
    SyncFolderOf(target);
  }
  // Given up only now, so that no step appends to the old file after it
  // was read for the new one.
  Close();
#endif
  return reason;
}

void SecretsFile::CutTo(std::size_t size) {
#ifdef _WIN32
  (void)_chsize_s(fd_, static_cast<long long>(size));
#else
  (void)!ftruncate(fd_, static_cast<off_t>(size));
#endif
}

}  // namespace hostmuster::lists
