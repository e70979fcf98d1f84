#include "lists/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "generator/random_source.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace hostmuster::lists {

namespace {

namespace fs = std::filesystem;

std::string Reason(int error) {
  return std::error_code(error, std::generic_category()).message();
}

// A name beside `path` that no other writer picks: hidden, with a random
// tail, so that a rename within one folder (one file system) replaces it.
fs::path TemporaryBeside(const fs::path& path) {
  std::string name(1, '.');
  name.append(path.filename().string());
  name.append(".tmp");
  name.append(std::to_string(generator::FreshSeed() % 1000000000));
  return path.parent_path() / name;
}

// Writes and flushes everything to the disk; the errno of the first
// failure, or 0.
int WriteAll(std::FILE* file, std::string_view bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
    return errno != 0 ? errno : EIO;
  }
  if (std::fflush(file) != 0) return errno != 0 ? errno : EIO;
#ifdef _WIN32
  if (_commit(_fileno(file)) != 0) return errno;
#else
  if (fsync(fileno(file)) != 0 && errno != EINVAL) return errno;
#endif
  return 0;
}

}  // namespace

std::optional<std::string> WriteFileAtomically(const std::string& path,
                                               std::string_view bytes) {
  fs::path target(path);
  if (target.filename().empty()) return Reason(EISDIR);
  // A link is followed, so the file it names is replaced, not the link;
  // a device or folder is never replaced by a file.
  std::error_code status;
  if (fs::is_symlink(fs::symlink_status(target, status))) {
    target = fs::canonical(target, status);
    if (status) return status.message();
  }
  const fs::file_status existing = fs::status(target, status);
  if (fs::is_directory(existing)) return Reason(EISDIR);
  if (fs::exists(existing) && !fs::is_regular_file(existing)) {
    return "not a regular file";
  }
  const fs::path temporary = TemporaryBeside(target);
  errno = 0;
  // "x": never reuse a file someone else holds under the same name.
  std::FILE* file = std::fopen(temporary.string().c_str(), "wbx");
  if (file == nullptr) return Reason(errno != 0 ? errno : EIO);
  int error = WriteAll(file, bytes);
  if (std::fclose(file) != 0 && error == 0) error = errno != 0 ? errno : EIO;
  std::error_code removed;
  if (error != 0) {
    fs::remove(temporary, removed);
    return Reason(error);
  }
  std::error_code renamed;
  fs::rename(temporary, target, renamed);
  if (renamed) {
    fs::remove(temporary, removed);
    return renamed.message();
  }
  return std::nullopt;
}

}  // namespace hostmuster::lists
