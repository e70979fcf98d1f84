// Verification with the system's SHA-256, for the programs that have it;
// the page hashes a chain with Web Crypto and passes the digests.
#include <optional>
#include <string>
#include <vector>

#include "lists/secure_hash.h"
#include "lists/verify.h"

namespace hostmuster::lists {

std::optional<Difference> Verify(const ListFile& list) {
  ChainDigests digests;
  const std::vector<std::string> bytes = ChainBytes(list);
  if (!bytes.empty()) {
    digests.commitment = Sha256(bytes[0]);
    digests.seed = Sha256(bytes[1]);
  }
  return Verify(list, digests);
}

}  // namespace hostmuster::lists
