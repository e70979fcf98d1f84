#include "cli/options.h"

#include <algorithm>
#include <cctype>

#include "catalogue/armies.h"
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
  window.List1.SetSelectedIndex(options.army_index);
  // The whole text at once, as a paste over the selected text would.
  if (options.points) window.Text1.SetText(*options.points);
  if (options.orb) window.CheckTryOrb.UserClick();
  if (options.no_magic) window.Check1.UserClick();
  if (options.honours) window.Check2.UserClick();
  if (options.max) {
    window.CheckMax.UserClick();
    if (*options.max == "double") window.OptMaxDouble.UserClick();
  }
  if (options.min) {
    if (!window.Checkmin.Enabled) {
      throw UsageError("--min needs a target of at least 1000 points (\"Use "
                       "Min\" is not offered for \"" +
                       window.Text1.Text() + "\")");
    }
    window.Checkmin.UserClick();
    if (*options.min == "half") window.OptMinHalf.UserClick();
  }
}

}  // namespace hostmuster::cli
