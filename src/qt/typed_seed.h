// A seed typed into one of the windows, read by the one grammar every
// front end shares (generator::ReadSeed).
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace hostmuster::qt {

// What a typed seed gave: the seed, or one sentence that names the fault,
// such as `The seed "1e3" is not a whole number.`
struct TypedSeed {
  std::optional<uint64_t> seed;
  QString fault;
};

// Reads `text` as generator::ReadSeed does; the fault quotes at most the
// first 40 characters of the text.
TypedSeed ReadTypedSeed(const QString& text);

}  // namespace hostmuster::qt
