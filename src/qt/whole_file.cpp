#include "qt/whole_file.h"

#include <QSaveFile>

namespace hostmuster::qt {

std::optional<QString> WriteWholeFile(
    const QString& path, const std::function<bool(QIODevice&)>& write) {
  // Unbuffered: a write that fails on the way to the disk (a full disk, a
  // size limit) must reach QSaveFile, or commit() would rename a short
  // file over the old one and report success.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    return file.errorString();
  }
  // A writer that cannot see its own failures (QPdfWriter) returns true
  // and leaves them in the file's error, which commit() would forget.
  if (!write(file) || file.error() != QFileDevice::NoError) {
    // A short write with no error of its own (a size limit lets the first
    // bytes through) still must not replace the old file.
    const QString reason = file.error() == QFileDevice::NoError
                               ? QStringLiteral("the disk took only part of it")
                               : file.errorString();
    file.cancelWriting();
    file.commit();
    return reason;
  }
  if (!file.commit()) return file.errorString();
  return std::nullopt;
}

std::optional<QString> WriteWholeFile(const QString& path,
                                      const QByteArray& bytes) {
  return WriteWholeFile(path, [&bytes](QIODevice& file) {
    // A short write is tried again for the rest: the retry fails with the
    // system's reason (a full disk, a size limit), which the first hides.
    qint64 written = 0;
    while (written < bytes.size()) {
      const qint64 count =
          file.write(bytes.constData() + written, bytes.size() - written);
      if (count <= 0) return false;
      written += count;
    }
    return true;
  });
}

}  // namespace hostmuster::qt
