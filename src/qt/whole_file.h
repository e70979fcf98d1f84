// Files written whole or not at all, by every save of the window program.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

class QIODevice;

namespace hostmuster::qt {

// Writes a new file beside `path` through `write`, which returns false
// when a write came up short, and renames it over `path` only when every
// byte reached the disk and the file holds no error; otherwise any old
// file stays whole. Returns the reason on failure (the system's words).
std::optional<QString> WriteWholeFile(
    const QString& path, const std::function<bool(QIODevice&)>& write);

// The same for bytes at hand.
std::optional<QString> WriteWholeFile(const QString& path,
                                      const QByteArray& bytes);

}  // namespace hostmuster::qt
