// Presses Generate on a window set up from arbitrary bytes and checks that
// the columns always add up and obey the magic item and honour limits.
//
// Input layout (missing bytes read as zero):
//   byte 0        army index, modulo 13
//   bytes 1-8     seed for the random source
//   byte 9        length of the target text, modulo 24, then that many
//                 bytes of text, taken as they are
//   the rest      one action per byte, modulo 11: a click on an option
//                 control, typing the target text again, or Generate.
// At most three presses; if the actions hold none, Generate is pressed once.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/armies.h"
#include "catalogue/magic_items.h"
#include "generator/random_source.h"
#include "window/selection.h"

namespace {

namespace cat = hostmuster::catalogue;
using hostmuster::generator::ClockedRandom;
using hostmuster::window::Selection;

constexpr int kMostPresses = 3;
constexpr std::size_t kMostActions = 64;
constexpr std::string_view kHonourJoint = " has BH ";
constexpr std::string_view kOrb = "ORB of Majesty  30pts";

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

class Bytes {
 public:
  Bytes(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return next_ >= size_; }
  uint8_t Byte() { return empty() ? 0 : data_[next_++]; }
  uint64_t Word() {
    uint64_t word = 0;
    for (int i = 0; i < 8; ++i) word |= static_cast<uint64_t>(Byte()) << (8 * i);
    return word;
  }
  std::string Text(std::size_t length) {
    std::string text;
    while (text.size() < length && !empty()) {
      text += static_cast<char>(Byte());
    }
    return text;
  }

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t next_ = 0;
};

// Parses a whole line as a decimal integer; anything else fails the check.
int64_t Number(const std::string& line) {
  Check(!line.empty() && line.size() <= 10);
  int64_t value = 0;
  std::size_t i = 0;
  const bool negative = line[0] == '-';
  if (negative) ++i;
  Check(i < line.size());
  for (; i < line.size(); ++i) {
    Check(line[i] >= '0' && line[i] <= '9');
    value = value * 10 + (line[i] - '0');
  }
  return negative ? -value : value;
}

// The catalogue index of a magic item name, or 0 if it names none.
int MagicItemIndex(std::string_view name) {
  for (std::size_t i = 1; i < cat::kMagicItems.size(); ++i) {
    if (!name.empty() && cat::kMagicItems[i].Name == name) {
      return static_cast<int>(i);
    }
  }
  return 0;
}

// What the window shows after a press, checked as a user reading it would.
void CheckResult(const Selection& window) {
  const std::vector<std::string>& names = window.List2.Lines();
  const std::vector<std::string>& counts = window.List3.Lines();
  const std::vector<std::string>& points = window.List4.Lines();
  const int army = window.state().Army;
  Check(army == window.List1.SelectedIndex() + 1);
  const std::size_t rows = static_cast<std::size_t>(cat::EndRow(army));

  Check(names.size() == points.size());
  Check(counts.size() == rows);
  // Army rows, the empty first honours line, the empty line after the last
  // magic item, a blank line and the total.
  Check(names.size() >= rows + 4);
  Check(!points.empty() && window.Label2.Caption() == points.back());
  Check(names.back() == "        TOTAL");
  const std::size_t last = names.size() - 1;
  Check(names[rows].empty() && names[last - 1].empty() &&
        names[last - 2].empty());

  int64_t listed = 0;
  for (std::size_t row = 0; row < rows; ++row) listed += Number(points[row]);

  // Honour lines come first, then the magic items.
  std::size_t line = rows + 1;
  int honours = 0;
  while (line < last - 2 && names[line].find(kHonourJoint) != std::string::npos) {
    ++honours;
    ++line;
  }
  std::vector<bool> held(cat::kMagicItems.size(), false);
  int items = 0;
  int generals_items = 0;
  for (; line < last - 2; ++line) {
    const int item = MagicItemIndex(names[line]);
    Check(item != 0);
    const cat::MagicItem& magic = cat::kMagicItems[item];
    if (magic.Kind == cat::kKindGeneral) {
      ++generals_items;
    } else {
      Check(!held[item]);
    }
    held[item] = true;
    Check(army != cat::kDwarfArmy || magic.Kind != cat::kKindWizard);
    listed += magic.Points;
    ++items;
  }
  for (std::size_t i = rows; i < points.size() - 1; ++i) {
    Check(points[i] == (i < last - 1 ? " " : ""));
  }
  Check(generals_items <= 1);
  Check(!held[MagicItemIndex(kOrb)] || window.CheckTryOrb.Checked());
  Check(window.Check1.Checked() || items == 0);

  Check(Number(points.back()) == listed);
  Check(window.state().Total == listed);
  Check(Number(counts[rows - 2]) == items);    // the magic row
  Check(Number(counts[rows - 1]) == honours);  // the honours row
  Check(window.Check2.Checked() || honours == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  Bytes bytes(data, size);
  const int army = bytes.Byte() % cat::kArmyCount;
  ClockedRandom random(bytes.Word());
  const std::string target = bytes.Text(bytes.Byte() % 24);

  Selection window(random);
  window.List1.SetSelectedIndex(army);
  window.Text1.SetText(target);

  int presses = 0;
  const auto press = [&] {
    window.CmdGenerate.UserClick();
    CheckResult(window);
    ++presses;
  };
  for (std::size_t n = 0; n < kMostActions && !bytes.empty(); ++n) {
    switch (bytes.Byte() % 11) {
      case 0: window.Check1.UserClick(); break;
      case 1: window.CheckTryOrb.UserClick(); break;
      case 2: window.Check2.UserClick(); break;
      case 3: window.CheckMax.UserClick(); break;
      case 4: window.OptMaxNorm.UserClick(); break;
      case 5: window.OptMaxDouble.UserClick(); break;
      case 6: window.Checkmin.UserClick(); break;
      case 7: window.OptMinNorm.UserClick(); break;
      case 8: window.OptMinHalf.UserClick(); break;
      case 9: window.Text1.SetText(target); break;
      default:
        if (presses < kMostPresses) press();
        break;
    }
  }
  if (presses == 0) press();
  return 0;
}
