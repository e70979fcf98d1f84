#include "qt/whole_file.h"

#include <QSaveFile>

namespace hostmuster::qt {

namespace {

// A short write is tried again for the rest: the retry fails with the
// system's reason (a full disk, a size limit), which the first hides.
bool WriteAll(QIODevice& file, const QByteArray& bytes) {
  qint64 written = 0;
  while (written < bytes.size()) {
    const qint64 count =
        file.write(bytes.constData() + written, bytes.size() - written);
    if (count <= 0) return false;
    written += count;
  }
  return true;
}

}  // namespace

std::optional<QString> WriteWholeFile(const QString& path,
                                      const QByteArray& bytes) {
  // Unbuffered: a write that fails on the way to the disk (a full disk, a
  // size limit) must reach QSaveFile, or commit() would rename a short
  // file over the old one and report success.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    return file.errorString();
  }
  if (!WriteAll(file, bytes)) {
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

}  // namespace hostmuster::qt
