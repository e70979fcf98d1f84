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
  if (!write(file)) {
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
    return file.write(bytes) == bytes.size();
  });
}

}  // namespace hostmuster::qt
