/*
 * Gives SHA-256 digests and 32-byte secrets through one interface, choosing at compile time
 * between Windows CNG and, elsewhere, Nettle with getrandom; both branches define the same two
 * functions with the same results.
 */
#include "lists/secure_hash.h"

#include <cstddef>

#ifdef _WIN32
// clang-format off
#include <windows.h>
#include <bcrypt.h>
// clang-format on
#else
#include <nettle/sha2.h>
#include <sys/random.h>

#include <cerrno>
#endif

namespace hostmuster::lists {

#ifdef _WIN32

Digest Sha256(std::string_view bytes) {
  Digest digest{};
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  BCRYPT_HASH_HANDLE hash = nullptr;
  // CNG fails only when the system lacks SHA-256, which every supported
  // Windows has; a failure leaves the digest zero, which matches nothing.
  if (BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr,
                                  0) == 0) {
    if (BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0) == 0) {
      BCryptHashData(hash,
                     reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data())),
                     static_cast<ULONG>(bytes.size()), 0);
      BCryptFinishHash(hash, digest.data(), static_cast<ULONG>(digest.size()),
                       0);
      BCryptDestroyHash(hash);
    }
    BCryptCloseAlgorithmProvider(algorithm, 0);
  }
  return digest;
}

std::optional<Secret> SecureRandomSecret() {
  Secret secret{};
  // The null algorithm handle with BCRYPT_USE_SYSTEM_PREFERRED_RNG draws from the system's
  // preferred generator; any nonzero status gives no secret, never a partly drawn one.
  if (BCryptGenRandom(nullptr, secret.data(), static_cast<ULONG>(secret.size()),
                      BCRYPT_USE_SYSTEM_PREFERRED_RNG) != 0) {
    return std::nullopt;
  }
  return secret;
}

#else

Digest Sha256(std::string_view bytes) {
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, bytes.size(),
                reinterpret_cast<const uint8_t*>(bytes.data()));
  Digest digest{};
  sha256_digest(&context, digest.size(), digest.data());
  return digest;
}

std::optional<Secret> SecureRandomSecret() {
  Secret secret{};
  std::size_t filled = 0;
  // getrandom may hand back fewer bytes than asked, so each call asks only for what is still
  // missing; a return of 20 leaves 12 for the next call.
  while (filled < secret.size()) {
    const ssize_t got =
        getrandom(secret.data() + filled, secret.size() - filled, 0);
    if (got < 0) {
      // A signal interrupted the call: asking again is the expected answer. Any other failure
      // gives up with no secret.
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    filled += static_cast<std::size_t>(got);
  }
  return secret;
}

#endif

}  // namespace hostmuster::lists
