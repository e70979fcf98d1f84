/*
 * Writes a file whole or not at all. Open resolves the destination, following a link and refusing
 * folders and non-regular files, then creates a temporary file beside it in exclusive mode. Write
 * appends bytes and only records the first failure. Commit flushes, syncs to disk, closes and
 * renames the temporary file over the target; on any failure it removes the temporary file and
 * returns the reason. Discard, which the destructor also runs, removes any temporary file still
 * left, so an object dropped before Commit leaves the old file as it was. Calls go Open, then any
 * number of Writes, then Commit.
 */
#include "lists/atomic_file.h"

#include <cerrno>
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

// A stdio call can fail without setting errno; EIO is reported then, so error_ stays nonzero and
// Commit still treats the write as failed.
int LastError() { return errno != 0 ? errno : EIO; }

// A name beside `path` that no other writer picks: hidden, with a random
// tail, so that a rename within one folder (one file system) replaces it.
fs::path TemporaryBeside(const fs::path& path) {
  std::string name(1, '.');
  name.append(path.filename().string());
  name.append(".tmp");
  // The modulo keeps the tail to at most nine digits. A clash with an existing name is not avoided
  // here; the exclusive open in Open refuses it instead.
  name.append(std::to_string(generator::FreshSeed() % 1000000000));
  return path.parent_path() / name;
}

// The file to replace: `path`, or the file a link at `path` names.
std::optional<std::string> Resolve(const std::string& path, fs::path& target) {
  target = fs::path(path);
  // A path ending in a separator, such as "out/", has an empty filename and names a folder, so it
  // is refused before any temporary file exists.
  if (target.filename().empty()) return Reason(EISDIR);
  std::error_code status;
  if (fs::is_symlink(fs::symlink_status(target, status))) {
    // canonical resolves the whole chain of links, so the temporary file and the rename land in
    // the real file's folder and the link itself stays in place.
    target = fs::canonical(target, status);
    if (status) return status.message();
  }
  const fs::file_status existing = fs::status(target, status);
  if (fs::is_directory(existing)) return Reason(EISDIR);
  // A missing target passes here, so Open can create a new file; only something that exists and is
  // not a regular file is refused.
  if (fs::exists(existing) && !fs::is_regular_file(existing)) {
    return "not a regular file";
  }
  return std::nullopt;
}

}  // namespace

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {}

AtomicFile::~AtomicFile() { Discard(); }

std::optional<std::string> AtomicFile::Open() {
  if (auto refused = Resolve(path_, target_)) return refused;
  temporary_ = TemporaryBeside(target_);
  errno = 0;
  // "x": never reuse a file someone else holds under the same name.
  file_ = std::fopen(temporary_.string().c_str(), "wbx");
  if (file_ == nullptr) {
    temporary_.clear();
    return Reason(LastError());
  }
  return std::nullopt;
}

void AtomicFile::Write(std::string_view bytes) {
  // After the first failure later writes are skipped, so Commit reports the earliest error.
  if (file_ == nullptr || error_ != 0) return;
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    error_ = LastError();
  }
}

std::optional<std::string> AtomicFile::Commit() {
  if (file_ == nullptr) return Reason(EBADF);
  errno = 0;
  if (error_ == 0 && std::fflush(file_) != 0) error_ = LastError();
#ifdef _WIN32
  if (error_ == 0 && _commit(_fileno(file_)) != 0) error_ = LastError();
#else
  // fsync fails with EINVAL for a file that cannot be synced; that is not counted as a write
  // failure.
  if (error_ == 0 && fsync(fileno(file_)) != 0 && errno != EINVAL) {
    error_ = LastError();
  }
#endif
  // fclose always runs so the handle is released; its error only counts when nothing failed before
  // it.
  if (std::fclose(file_) != 0 && error_ == 0) error_ = LastError();
  file_ = nullptr;
  if (error_ != 0) {
    Discard();
    return Reason(error_);
  }
  std::error_code renamed;
  // A rename within one folder replaces the target in a single step; if it fails, the old file
  // remains and Discard removes the temporary file.
  fs::rename(temporary_, target_, renamed);
  if (renamed) {
    Discard();
    return renamed.message();
  }
  // Once the temporary file has become the target, clearing the path keeps the destructor's
  // Discard from removing anything.
  temporary_.clear();
  return std::nullopt;
}

void AtomicFile::Discard() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  if (temporary_.empty()) return;
  std::error_code ignored;
  fs::remove(temporary_, ignored);
  temporary_.clear();
}

std::optional<std::string> WriteFileAtomically(const std::string& path,
                                               std::string_view bytes) {
  AtomicFile file(path);
  if (auto refused = file.Open()) return refused;
  file.Write(bytes);
  return file.Commit();
}

}  // namespace hostmuster::lists
