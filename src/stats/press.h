// One press of a series: the step that every way of drawing a series
// repeats, so that they all draw the same lists.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "generator/random_source.h"
#include "stats/tally.h"
#include "window/inputs.h"
#include "window/selection.h"

namespace hostmuster::stats {

// Presses Generate on `window` with the seed of press `press` (1 to the
// series' length) of the series that starts at `seed`, and adds the list
// drawn to `tally`, or counts the press as given up. A refused press adds
// nothing: refusals do not depend on the seed, so check the inputs with
// Refusal before a series.
inline void DrawPress(window::Selection& window, Tally& tally, uint64_t seed,
                      uint64_t press) {
  window.SetNextSeed(generator::PressSeed(seed, press));
  window.CmdGenerate.UserClick();
  switch (window.LastPress().end) {
    case generator::RunEnd::kGaveUp:
      tally.AddGaveUp(window.ArmyAt(window.List1.SelectedIndex() + 1),
                      window.Text1.Text());
      break;
    case generator::RunEnd::kRefused:
      break;
    default:
      tally.Add(window.state(), window.Text1.Text());
  }
}

// The line refusing a press with `inputs` before anything is drawn, as
// every press of a series would refuse it; nothing when presses can draw.
inline std::optional<std::string> Refusal(const window::Inputs& inputs) {
  if (inputs.constraints.empty()) return std::nullopt;
  generator::SeededRandom random(0);
  window::Selection window(random);
  window::ApplyInputs(inputs, window);
  std::optional<generator::ConstraintProblem> problem = window.CheckNextPress();
  if (!problem) return std::nullopt;
  return std::move(problem->line);
}

}  // namespace hostmuster::stats
