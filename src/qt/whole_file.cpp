#include "qt/whole_file.h"

#include <QSaveFile>

namespace hostmuster::qt {

std::optional<QString> WriteWholeFile(
    const QString& path, const std::function<void(QIODevice&)>& write) {
  // Unbuffered: a write that fails on the way to the disk (a full disk, a
  // size limit) must reach QSaveFile, or commit() would rename a short
  // file over the old one and report success.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    return file.errorString();
  }
  write(file);
  if (!file.commit()) return file.errorString();
  return std::nullopt;
}

std::optional<QString> WriteWholeFile(const QString& path,
                                      const QByteArray& bytes) {
  return WriteWholeFile(path, [&bytes](QIODevice& file) {
    // A short write marks the file failed, so commit() refuses it.
    file.write(bytes);
  });
}

}  // namespace hostmuster::qt
