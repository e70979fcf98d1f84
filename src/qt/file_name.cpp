#include "qt/file_name.h"

#include <QFile>
#include <QFileInfo>
#include <QtGlobal>
#include <utility>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace hostmuster::qt {

namespace {

const QString kNotRegular = QStringLiteral("not a regular file");

#ifdef Q_OS_UNIX
QString SystemReason(int error) {
  return QString::fromLocal8Bit(std::strerror(error));
}

// Opened without blocking, and checked again once open: a FIFO put in the
// file's place after the first look must not hang the window either.
FileBytes ReadPosix(const QByteArray& native, qint64 limit) {
  struct stat info {};
  if (::stat(native.constData(), &info) != 0) return {{}, SystemReason(errno)};
  if (!S_ISREG(info.st_mode)) return {{}, kNotRegular};
  const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {{}, SystemReason(errno)};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return {{}, kNotRegular};
  }
  QFile file;
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return {{}, file.errorString()};
  }
  QByteArray bytes = file.read(limit);
  if (file.error() != QFileDevice::NoError) return {{}, file.errorString()};
  return {std::move(bytes), {}};
}
#endif

}  // namespace

FileName FileName::FromArgument(const char* argument) {
  FileName name;
  name.native_ = QByteArray(argument);
  name.path_ = QFile::decodeName(name.native_);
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
  if (info.exists() && !info.isFile()) return {{}, kNotRegular};
  QFile file(name.path());
  if (!file.open(QIODevice::ReadOnly)) return {{}, file.errorString()};
  QByteArray bytes = file.read(limit);
  if (file.error() != QFileDevice::NoError) return {{}, file.errorString()};
  return {std::move(bytes), {}};
#endif
}

}  // namespace hostmuster::qt
