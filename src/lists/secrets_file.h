// A player's secrets file, held for the whole of one step: opened once,
// locked against every other step on it (of this process or another) from
// the reading to the appending, and read and appended through the one
// locked descriptor, so that two steps at once never both decide from what
// the file held before either wrote. Not in the page's build.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace hostmuster::lists {

// The most a secrets file may hold: read whole, or refused naming this.
inline constexpr std::size_t kMostSecretsBytes = 16 * 1024 * 1024;

// True for a name Windows gives a device in every folder ("NUL", "con.txt",
// "COM1"): such a name is never a file of one's own.
bool IsWindowsDeviceName(std::string_view path);

class SecretsFile {
 public:
  // Opens and locks the file at `path`, waiting for any other step that
  // holds it; `create` makes it when absent. Anything but a regular file
  // is refused without being waited on. The file is left with mode 0600
  // (on POSIX systems): a secret others may read is no secret, and an
  // owner must be able to append whatever the umask was.
  SecretsFile(const std::string& path, bool create);
  ~SecretsFile();
  SecretsFile(const SecretsFile&) = delete;
  SecretsFile& operator=(const SecretsFile&) = delete;

  // "" when the file is open and locked, or absent and not to be created;
  // else one line ("not a regular file", "cannot open: ...").
  const std::string& error() const { return error_; }
  // True when there was no file and none was made: nothing to read.
  bool absent() const { return absent_; }

  // The whole file, or one line saying why not (too large for
  // kMostSecretsBytes, or the system's reason). Needs error() empty.
  std::optional<std::string> ReadAll(std::string& why);
  // Appends `record` at the end, where the file stays under
  // kMostSecretsBytes; the reason when it cannot, with the file left as it
  // was read (nothing of a record that would not fit or was written in
  // part). Needs ReadAll to have read the file.
  std::optional<std::string> Append(std::string_view record);
  // Puts `bytes` in the file's place whole, or leaves it as it was: written
  // to a new file of mode 0600 in the same folder, synced, and renamed over
  // the file while its lock is held, so that a crash leaves the old file or
  // the new one. A step waiting for the old file finds it replaced and opens
  // the new one. Windows cannot rename over an open file: there the lock is
  // given up first, and the rename fails while another step holds the file.
  // The reason when it cannot; the file is no longer held either way. Needs
  // ReadAll to have read the file.
  std::optional<std::string> Replace(std::string_view bytes);

 private:
  void Open(const std::string& path, bool create);
  // Opens and locks the file at `path_` once: false when the file held is
  // not the one the name now gives (replaced while waiting), to try again.
  bool OpenOnce(bool create);
  void Close();
  // Writes `bytes` at the end and syncs them; the system's reason if not.
  std::optional<std::string> Write(std::string_view bytes);
  // Cuts the file back to its first `size` bytes, as best it can.
  void CutTo(std::size_t size);

  std::string path_;
  int fd_ = -1;
  bool absent_ = false;
  std::size_t size_ = 0;  // as ReadAll found it, plus what was appended
  std::string error_;
};

}  // namespace hostmuster::lists
