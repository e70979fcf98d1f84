#include "cli/options.h"

#include <algorithm>
#include <cctype>

#include "catalogue/armies.h"
#include "lists/inputs.h"
#include "window/selection.h"

namespace hostmuster::cli {

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
    return static_cast<char>(std::tolower(c));
  });
  return text;
}

}  // namespace

std::optional<int> FindArmy(const std::string& text) {
  const auto& names = catalogue::kArmyNames;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (Lower(std::string(names[i])) == Lower(text)) return static_cast<int>(i);
  }
  if (!text.empty() && text.size() <= 2 &&
      std::all_of(text.begin(), text.end(),
                  [](unsigned char c) { return std::isdigit(c) != 0; })) {
    const int number = std::stoi(text);
    if (number >= 1 && number <= catalogue::kArmyCount) return number - 1;
  }
  return std::nullopt;
}

void ApplyToWindow(const Options& options, window::Selection& window) {
  lists::Inputs inputs;
  inputs.army = options.army_index + 1;
  inputs.points = options.points.value_or(window.Text1.Text());
  inputs.magic = !options.no_magic;
  inputs.orb = options.orb;
  inputs.honours = options.honours;
  if (options.max) inputs.max = *lists::ParseMaxFactor(*options.max);
  if (options.min) inputs.min = *lists::ParseMinFactor(*options.min);
  if (!lists::ApplyInputs(inputs, window).empty()) {
    throw UsageError(
        "--min needs a target of at least 1000 points (\"Use "
        "Min\" is not offered for \"" +
        window.Text1.Text() + "\")");
  }
}

}  // namespace hostmuster::cli
