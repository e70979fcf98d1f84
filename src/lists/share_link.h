// A list carried by a link: the inputs of a press and its seed written as a
// URL fragment, "army=6&points=2000&magic=1&orb=0&honours=1&max=double&
// min=off&seed=1234". "&own=7:20,10:3&keep=10:2" carry the army's
// collection and kept rows, as row:count pairs. "&view=stats&lists=10000"
// asks for the statistics of those inputs instead of one list. A list of a
// player's own army carries the army itself in place of "army=6":
// "players-army=" and the army's link form (lists/army_link.h). Other
// programs may rely on this form.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lists/army_link.h"
#include "window/inputs.h"

namespace hostmuster::window {
class Selection;
}

namespace hostmuster::lists {

// The list counts a statistics view offers.
inline constexpr std::array<uint64_t, 4> kStatsListCounts = {1000, 10000,
                                                             100000, 1000000};

struct SharedList {
  window::Inputs inputs;         // keys left out keep the window's start state
  std::optional<uint64_t> seed;  // none: set the inputs, wait for Generate
  bool stats_view = false;       // "view=stats": open the statistics
  std::optional<uint64_t> stats_lists;  // one of kStatsListCounts
};

// What reading a fragment gave: a list, or one line saying what is wrong.
struct ShareLinkRead {
  std::optional<SharedList> list;
  std::string error;
};

// Fragments longer than this (without the '#') are refused unread. Room for
// every key with a long target text; a writer must not hand out a longer
// one, as no reader would take it.
inline constexpr std::size_t kMaxShareLinkSize = 8192;

// Reads a fragment, with or without its leading '#'. Strict: every key
// known and given once, army 1 to 13 or a player's army in its link form
// (never both), magic, orb and honours 0 or 1, the
// factor words, a seed as generator::ReadSeed reads it, `points`
// percent-encoded UTF-8 text without control characters, `own` and `keep`
// comma-separated row:count pairs of unit rows of the link's army (army 1
// without `army`), rows ascending and each once, owned counts 0 to 999
// and kept counts 1 to 999, all in digits without sign or leading zero,
// `view` only "stats" and `lists` only one of kStatsListCounts, and only
// beside "view=stats". Empty pairs (a stray '&') are skipped; an empty
// fragment is the start state. A fragment longer than `longest` is refused
// unread; only a fragment that never leaves the program may pass a larger
// one. A player's army is read by `read_army`; without one, a link that
// carries one is refused, which keeps the army reader out of the page's
// first module.
using ArmyLinkReader = ArmyRead (*)(std::string_view);
ShareLinkRead ReadShareLink(std::string_view fragment,
                            std::size_t longest = kMaxShareLinkSize,
                            ArmyLinkReader read_army = ReadArmyLink);

// The fragment, without '#', for the inputs and, when there is one, the
// seed; with `stats_lists`, the statistics view of that many lists.
// `points` is percent-encoded except for letters, digits and "-._~"; `own`
// and `keep` are written only when the inputs carry such counts, which
// must be unit rows of the inputs' army. A long target text can make it
// longer than kMaxShareLinkSize: check before handing it out.
std::string WriteShareLink(const window::Inputs& inputs,
                           std::optional<uint64_t> seed,
                           std::optional<uint64_t> stats_lists = std::nullopt);

// Sets the inputs on the window as a user would and makes its next press
// draw from the seed; with the link's collection and kept rows too, unless
// the link opens the statistics view, which draws with them itself. The
// kept rows stay for the presses after it; the player's collection is left
// as it is. Returns one line for each input the window did not take or
// cannot use.
std::vector<std::string> ApplySharedList(const SharedList& list,
                                         window::Selection& window);

}  // namespace hostmuster::lists
