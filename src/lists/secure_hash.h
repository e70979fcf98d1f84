// SHA-256 and secure random bytes from the system's well-kept
// implementations: Nettle and getrandom on Linux, CNG on Windows. The page
// hashes with Web Crypto and draws with crypto.getRandomValues instead, so
// this file is not part of its build; what is hashed is built by the same
// C++ code everywhere (lists/together.h).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace hostmuster::lists {

using Digest = std::array<uint8_t, 32>;
using Secret = std::array<uint8_t, 32>;

// The SHA-256 digest of `bytes`.
Digest Sha256(std::string_view bytes);

// 32 bytes from the system's secure random source; none when the source
// fails, which the caller reports rather than drawing on.
std::optional<Secret> SecureRandomSecret();

}  // namespace hostmuster::lists
