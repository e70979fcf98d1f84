// The lists of a draw together, from the seed the system's SHA-256 makes:
// not part of the page's build, which hashes with Web Crypto.
#include "lists/list_file.h"
#include "lists/secure_hash.h"
#include "lists/together.h"

namespace hostmuster::lists {

std::optional<ListFile> DrawTogether(const Reveal& reveal, Role role,
                                     std::string_view program,
                                     std::string& line) {
  return DrawTogetherFrom(reveal, role,
                          Sha256(SeedBytes(reveal.game_text, reveal.commitment,
                                           reveal.a, reveal.b)),
                          program, line);
}

}  // namespace hostmuster::lists
