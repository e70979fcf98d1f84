// An exhaustive search of the lists an attempt can end with, to check the
// refusal of requests that can never pass against the rules themselves.
#pragma once

#include <cstddef>
#include <optional>

#include "generator/constraints.h"

namespace hostmuster::window {
class Selection;
}

namespace hostmuster::test_support {

// What a press of `window` asks for now, as the run settles it.
generator::PressSettings PressSettingsOf(const window::Selection& window);

// Whether some attempt of a press with `settings` and `constraints` can
// pass its minimum check, found by trying every unit row at every draw
// from the start of an attempt (the general, the forced and the kept
// rows), with the run's own rules. Nothing when the search would look at
// more than `most_lists` lists. Meant for requests that CheckPress passes
// or refuses for Use Min: other faults of the kept rows (a row kept above
// its owned count or its rules) are not looked for.
std::optional<bool> SomeAttemptPasses(const generator::PressSettings& settings,
                                      const generator::Constraints& constraints,
                                      std::size_t most_lists);

}  // namespace hostmuster::test_support
