#include "cli/options.h"

#include <algorithm>
#include <cctype>

#include "catalogue/armies.h"
#include "window/inputs.h"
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

}  // namespace hostmuster::cli
