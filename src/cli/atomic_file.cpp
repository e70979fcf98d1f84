#include "cli/atomic_file.h"

#include <cerrno>
#include <cstdint>
#include <system_error>

#include "cli/removal_on_signal.h"
#include "generator/random_source.h"
#include "lists/system_reason.h"

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace hostmuster::cli {

namespace {

namespace fs = std::filesystem;

// The temporary's name keeps at most this much of the final name, so a
// final name near the file system's limit (255 bytes) still has one.
constexpr std::size_t kKeptNameBytes = 32;
// Links followed before giving up, as the kernel does.
constexpr int kMostLinks = 40;

// `name` cut to at most `bytes`, never inside a UTF-8 sequence.
std::string Shortened(std::string name, std::size_t bytes) {
  if (name.size() <= bytes) return name;
  std::size_t end = bytes;
  while (end > 0 && (static_cast<uint8_t>(name[end]) & 0xC0) == 0x80) --end;
  name.resize(end);
  return name;
}

// A name beside `path` that no other writer picks: hidden, with a random
// tail, so that a rename within one folder (one file system) replaces it.
fs::path TemporaryBeside(const fs::path& path) {
  constexpr char kHex[] = "0123456789abcdef";
  uint64_t tail = generator::FreshSeed();
  std::string name(1, '.');
  name.append(Shortened(path.filename().string(), kKeptNameBytes));
  name.push_back('.');
  for (int digit = 0; digit < 8; ++digit, tail >>= 4) {
    name.push_back(kHex[tail & 0xF]);
  }
  name.append(".tmp");
  return path.parent_path() / name;
}

#ifndef _WIN32
bool Writable(const fs::path& file) { return access(file.c_str(), W_OK) == 0; }
#else
bool Writable(const fs::path& file) {
  std::error_code ignored;
  const fs::perms perms = fs::status(file, ignored).permissions();
  return (perms & fs::perms::owner_write) != fs::perms::none;
}
#endif

// The file to replace or create: `path`, or the file its chain of links
// ends at, which need not exist yet (the shell's `>` creates it too).
std::optional<std::string> Resolve(const std::string& path, fs::path& target) {
  target = fs::path(path);
  if (target.filename().empty()) return lists::SystemReason(EISDIR);
  std::error_code status;
  for (int links = 0; fs::is_symlink(fs::symlink_status(target, status));
       ++links) {
    if (links == kMostLinks) return lists::SystemReason(ELOOP);
    const fs::path next = fs::read_symlink(target, status);
    if (status) return status.message();
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  const fs::file_status existing = fs::status(target, status);
  if (fs::is_directory(existing)) return lists::SystemReason(EISDIR);
  if (fs::exists(existing) && !fs::is_regular_file(existing)) {
    return "not a regular file";
  }
  // Renaming over a file needs only the folder's permission: a file the
  // user may not write is refused, as the shell's `>` refuses it.
  if (fs::exists(existing) && !Writable(target)) {
    return lists::SystemReason(EACCES);
  }
  return std::nullopt;
}

#ifndef _WIN32
// Creates the temporary. Over an existing file it takes that file's mode,
// and its owner and group where the process may give them; a new file gets
// the mode the umask leaves, as the shell's `>` gives it. The temporary is
// private until then, so no byte is ever readable under a wider mode.
std::FILE* CreateTemporary(const fs::path& temporary, const fs::path& target) {
  struct stat old {};
  const bool replaces = stat(target.c_str(), &old) == 0;
  constexpr mode_t kPrivate = S_IRUSR | S_IWUSR;
  constexpr mode_t kEveryone = kPrivate | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
  const int fd =
      open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
           replaces ? kPrivate : kEveryone);
  if (fd < 0) return nullptr;
  if (replaces) {
    // Owner and group first: a change of owner clears the set-id bits.
    if (fchown(fd, old.st_uid, old.st_gid) != 0) {
      [[maybe_unused]] const int group_only =
          fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    if (fchmod(fd, old.st_mode & 07777) != 0) {
      const int error = errno;
      close(fd);
      unlink(temporary.c_str());
      errno = error;
      return nullptr;
    }
  }
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    const int error = errno;
    close(fd);
    unlink(temporary.c_str());
    errno = error;
  }
  return file;
}
#else
std::FILE* CreateTemporary(const fs::path& temporary, const fs::path&) {
  // "x": never reuse a file someone else holds under the same name.
  return std::fopen(temporary.string().c_str(), "wbx");
}
#endif

}  // namespace

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {}

AtomicFile::~AtomicFile() { Discard(); }

std::optional<std::string> AtomicFile::Open() {
  if (auto refused = Resolve(path_, target_)) return refused;
  temporary_ = TemporaryBeside(target_);
  // A signal between creating the file and arming its removal would leave
  // it behind: it waits until both are done.
  const SignalsHeld held;
  errno = 0;
  file_ = CreateTemporary(temporary_, target_);
  if (file_ == nullptr) {
    const int error = lists::LastError(EIO);
    temporary_.clear();
    return lists::SystemReason(error);
  }
  // Armed once the name is surely ours, before the first byte: the path
  // is copied now, as a signal handler cannot build one.
  removal_slot_ = ArmRemovalOnSignal(temporary_.string().c_str());
  return std::nullopt;
}

void AtomicFile::Write(std::string_view bytes) {
  if (file_ == nullptr || error_ != 0) return;
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    error_ = lists::LastError(EIO);
  }
}

std::optional<std::string> AtomicFile::Commit() {
  if (file_ == nullptr) return lists::SystemReason(EBADF);
  errno = 0;
  if (error_ == 0 && std::fflush(file_) != 0) error_ = lists::LastError(EIO);
#ifdef _WIN32
  if (error_ == 0 && _commit(_fileno(file_)) != 0)
    error_ = lists::LastError(EIO);
#else
  if (error_ == 0 && fsync(fileno(file_)) != 0 && errno != EINVAL) {
    error_ = lists::LastError(EIO);
  }
#endif
  if (std::fclose(file_) != 0 && error_ == 0) error_ = lists::LastError(EIO);
  file_ = nullptr;
  if (error_ != 0) {
    Discard();
    return lists::SystemReason(error_);
  }
  std::error_code renamed;
  fs::rename(temporary_, target_, renamed);
  if (renamed) {
    Discard();
    return renamed.message();
  }
  DisarmRemovalOnSignal(removal_slot_);
  removal_slot_ = kNoSlot;
  temporary_.clear();
  return std::nullopt;
}

void AtomicFile::Discard() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  if (temporary_.empty()) return;
  std::error_code ignored;
  fs::remove(temporary_, ignored);
  DisarmRemovalOnSignal(removal_slot_);
  removal_slot_ = kNoSlot;
  temporary_.clear();
}

std::optional<std::string> WriteFileAtomically(const std::string& path,
                                               std::string_view bytes) {
  AtomicFile file(path);
  if (auto refused = file.Open()) return refused;
  file.Write(bytes);
  return file.Commit();
}

}  // namespace hostmuster::cli
