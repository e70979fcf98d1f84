/*
 * Keeps one caption fit on disk beside the key it was made for, so a later start can set it
 * without trying fonts. Kept accepts only a file of exactly the header line, the key as given, the
 * fit line and a final newline. Keep writes the same shape, whole, through a save file.
 */
#include "qt/caption_fit_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <utility>

namespace hostmuster::qt {

namespace {

constexpr char kFirstLine[] = "hostmuster-caption-fit 1";
// Far more than a key and a fit take.
constexpr qint64 kMostBytes = 64 * 1024;

}  // namespace

std::optional<CaptionFit> CaptionFitStore::Kept(const QString& key) const {
  QFile file(path_);
  if (!QFileInfo(path_).isFile() || !file.open(QIODevice::ReadOnly)) {
    return std::nullopt;
  }
  // Reading one byte past the limit tells an oversized file from one exactly at it.
  const QByteArray bytes = file.read(kMostBytes + 1);
  if (bytes.size() > kMostBytes) return std::nullopt;
  const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
  // The first line, the key, the fit, and the empty rest after the last
  // newline.
  if (lines.size() != 4 || lines[0] != QLatin1String(kFirstLine) ||
      lines[1] != key || !lines[3].isEmpty()) {
    return std::nullopt;
  }
  return ReadCaptionFit(lines[2]);
}

void CaptionFitStore::Keep(const QString& key, const CaptionFit& fit) const {
  // A key holding a newline would split into extra lines that Kept could never match, so nothing
  // is written.
  if (key.contains(QLatin1Char('\n'))) return;
  QDir().mkpath(QFileInfo(path_).absolutePath());
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(QByteArray(kFirstLine) + '\n' + key.toUtf8() + '\n' +
             CaptionFitText(fit).toUtf8() + '\n');
  // The save file replaces the old file only when the whole write succeeded; otherwise the earlier
  // file stays.
  file.commit();
}

QString CaptionFitStore::DefaultPath() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
      .filePath(QStringLiteral("caption-fit"));
}

}  // namespace hostmuster::qt
