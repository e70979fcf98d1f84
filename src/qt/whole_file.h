// Files written whole or not at all, by every save of the window program.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace hostmuster::qt {

// Writes `bytes` to a new file beside `path` and renames it over `path`
// only when every byte reached the disk; otherwise any old file stays
// whole. Returns the reason on failure (the system's words).
std::optional<QString> WriteWholeFile(const QString& path,
                                      const QByteArray& bytes);

}  // namespace hostmuster::qt
