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

 private:
  void Open(const std::string& path, bool create);
  // Writes `bytes` at the end and syncs them; the system's reason if not.
  std::optional<std::string> Write(std::string_view bytes);
  // Cuts the file back to its first `size` bytes, as best it can.
  void CutTo(std::size_t size);

  int fd_ = -1;
  bool absent_ = false;
  std::size_t size_ = 0;  // as ReadAll found it, plus what was appended
  std::string error_;
};

}  // namespace hostmuster::lists
