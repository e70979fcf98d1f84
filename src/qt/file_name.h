// File names from outside the program (the command line, a dialog) and
// reading them without hanging on what is not a file.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace hostmuster::qt {

// A file name as the system spells it. On POSIX that is bytes, which need
// not be UTF-8 and so need not fit a QString; elsewhere the QString is the
// name.
class FileName {
 public:
  // A name typed on the command line, as the platform encodes file names.
  static FileName FromArgument(const char* argument);
  // A name that Qt gave (a dialog, a test).
  static FileName FromPath(const QString& path);

  // The name for messages; bytes that are not UTF-8 show as U+FFFD.
  const QString& path() const { return path_; }
  // Whether path() names the very same file, so that Qt may write to it.
  bool FitsQString() const { return fits_; }
  // The name as the system takes it.
  const QByteArray& native() const { return native_; }

 private:
  QString path_;
  QByteArray native_;
  bool fits_ = true;
};

// What ReadRegularFile gave: at most the bytes asked for, or the reason.
struct FileBytes {
  QByteArray bytes;
  QString error;  // empty on success
};

// Reads the regular file `name` whole, or its first `limit` + 1 bytes
// when it is longer, so a caller sees that it is too long. Anything else (a
// FIFO, which would block; a device, which might never end; a folder) is
// refused as "not a regular file" before it is opened for reading.
FileBytes ReadRegularFile(const FileName& name, qint64 limit);

}  // namespace hostmuster::qt
