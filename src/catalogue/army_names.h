// Armies by name: the one lookup of an army's name, and of the army a
// text names, for every reader and message.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "catalogue/armies.h"

namespace hostmuster::catalogue {

// The name of army `army` (1 to 13) as the selector lists it.
constexpr std::string_view ArmyName(int army) { return kArmyNames[army - 1]; }

// How a text may name an army.
enum class ArmySpelling {
  // The name exactly as listed, as files write it: one spelling an army.
  kAsListed,
  // The name in any case, or the army's number 1 to 13 in at most two
  // digits, as the command line takes it.
  kAnyCaseOrNumber,
};

namespace detail {

constexpr char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

}  // namespace detail

// The army (1 to 13) that `text` names, spelled as `spelling` allows;
// nothing when it names none.
constexpr std::optional<int> FindArmy(std::string_view text,
                                      ArmySpelling spelling) {
  const bool any_case = spelling == ArmySpelling::kAnyCaseOrNumber;
  for (int army = 1; army <= kArmyCount; ++army) {
    if (any_case ? detail::SameIgnoringCase(ArmyName(army), text)
                 : ArmyName(army) == text) {
      return army;
    }
  }
  if (!any_case || text.empty() || text.size() > 2) return std::nullopt;
  int number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  if (number >= 1 && number <= kArmyCount) return number;
  return std::nullopt;
}
static_assert(FindArmy("dark elf", ArmySpelling::kAnyCaseOrNumber) == 12 &&
              FindArmy("05", ArmySpelling::kAnyCaseOrNumber) == 5 &&
              !FindArmy("dark elf", ArmySpelling::kAsListed) &&
              !FindArmy("5", ArmySpelling::kAsListed));

// The names as a message lists what is allowed: "Dwarf, Empire, ...".
inline std::string ArmyChoices() {
  std::string names;
  for (int army = 1; army <= kArmyCount; ++army) {
    if (army > 1) names += ", ";
    names += ArmyName(army);
  }
  return names;
}

}  // namespace hostmuster::catalogue
