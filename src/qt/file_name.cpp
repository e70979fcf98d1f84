/*
 * Keeps a file name both as a QString for showing and as the bytes the system uses, and reads a
 * regular file by the platform's way. On Unix the list library reads the native bytes; elsewhere
 * QFile reads the path. Either way the result is bytes or a reason, and a folder is told as "not a
 * regular file".
 */
#include "qt/file_name.h"

#include <QFile>
#include <QFileInfo>
#include <QtGlobal>
#include <utility>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstddef>

#include "lists/read_file.h"
#include "lists/system_reason.h"
#include "qt/to_qstring.h"
#endif

namespace hostmuster::qt {

namespace {

const QString kNotRegular = QStringLiteral("not a regular file");

#ifdef Q_OS_UNIX
// The list library's reader, which takes the name's own bytes; a folder
// is one more thing that is not a regular file to the window.
FileBytes ReadPosix(const QByteArray& native, qint64 limit) {
  lists::FileBytes read = lists::ReadRegularFile(
      native.toStdString(), static_cast<std::size_t>(limit));
  if (!read.error.empty()) {
    // A folder is found by comparing the reason with the system's text for EISDIR.
    const bool folder = read.reason == lists::SystemReason(EISDIR);
    return {{}, folder ? kNotRegular : ToQString(read.reason)};
  }
  return {QByteArray::fromStdString(read.bytes), {}};
}
#endif

}  // namespace

FileName FileName::FromArgument(const char* argument) {
  FileName name;
  name.native_ = QByteArray(argument);
  name.path_ = QFile::decodeName(name.native_);
  // fits_ is false when the argument's bytes do not come back the same after decoding and encoding
  // again, as with bytes the local encoding cannot hold.
  name.fits_ = QFile::encodeName(name.path_) == name.native_;
  return name;
}

FileName FileName::FromPath(const QString& path) {
  FileName name;
  name.path_ = path;
  name.native_ = QFile::encodeName(path);
  return name;
}

FileBytes ReadRegularFile(const FileName& name, qint64 limit) {
#ifdef Q_OS_UNIX
  return ReadPosix(name.native(), limit);
#else
  const QFileInfo info(name.path());
  // Checking exists first leaves a missing file to QFile's own open error.
  if (info.exists() && !info.isFile()) return {{}, kNotRegular};
  QFile file(name.path());
  if (!file.open(QIODevice::ReadOnly)) return {{}, file.errorString()};
  // Reading one byte past the limit lets the caller tell an oversized file: with a limit of 10,
  // getting 11 bytes means the file is larger.
  QByteArray bytes = file.read(limit + 1);
  if (file.error() != QFileDevice::NoError) return {{}, file.errorString()};
  return {std::move(bytes), {}};
#endif
}

}  // namespace hostmuster::qt
