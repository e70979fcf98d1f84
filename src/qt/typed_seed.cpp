#include "qt/typed_seed.h"

#include <string>

#include "generator/seed_text.h"
#include "qt/to_qstring.h"

namespace hostmuster::qt {

namespace {

constexpr qsizetype kQuotedLength = 40;

}  // namespace

TypedSeed ReadTypedSeed(const QString& text) {
  const std::string bytes = text.toStdString();
  const generator::SeedText read = generator::ReadSeed(bytes);
  if (read.seed) return {read.seed, QString()};
  const QString error = ToQString(read.error);
  // Blanks alone are shown as nothing at all: quoting them helps no one.
  if (text.trimmed().isEmpty()) {
    return {std::nullopt, QStringLiteral("The seed %1.").arg(error)};
  }
  QString shown = text.left(kQuotedLength);
  if (text.size() > kQuotedLength) shown += QStringLiteral("...");
  return {std::nullopt,
          QStringLiteral("The seed \"%1\" %2.").arg(shown, error)};
}

}  // namespace hostmuster::qt
