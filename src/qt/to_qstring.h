// Text from the layers below, which hold UTF-8 in std::string, for Qt.
#pragma once

#include <QString>
#include <string_view>

namespace hostmuster::qt {

// `text` read as UTF-8; bytes that are not UTF-8 become U+FFFD, so a
// file's own text can never break what shows it.
inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace hostmuster::qt
