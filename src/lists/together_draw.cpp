// The lists of a draw together, from the seed the system's SHA-256 makes:
// not part of the page's build, which hashes with Web Crypto.
#include "generator/random_source.h"
#include "lists/list_file.h"
#include "lists/secure_hash.h"
#include "lists/together.h"
#include "window/selection.h"

namespace hostmuster::lists {

std::optional<ListFile> DrawTogether(const Reveal& reveal, Role role,
                                     std::string_view program,
                                     std::string& line) {
  generator::SeededRandom random;
  window::Selection window(random);
  const std::vector<std::string> refused =
      window::ApplyInputs(reveal.game.Of(role), window);
  if (!refused.empty()) {
    line = refused.front();
    return std::nullopt;
  }
  const uint64_t seed = SeedOfDigest(Sha256(
      SeedBytes(reveal.game_text, reveal.commitment, reveal.a, reveal.b)));
  window.SetNextSeed(PressSeedOf(seed, role));
  window.CmdGenerate.UserClick();
  const generator::RunOutcome& press = window.LastPress();
  line = press.line;
  if (press.end != generator::RunEnd::kListed &&
      press.end != generator::RunEnd::kRanOut) {
    return std::nullopt;
  }
  std::optional<ListFile> list = CaptureList(window, program);
  list->together = DrawnTogether{role, reveal.game_text, reveal.commitment,
                                 reveal.a, reveal.b};
  return list;
}

}  // namespace hostmuster::lists
