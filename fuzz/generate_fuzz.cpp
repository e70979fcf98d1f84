// Presses Generate on a window set up from arbitrary bytes and checks each
// result with the same rules as the invariant tests.
//
// Input layout (missing bytes read as zero):
//   byte 0        army index, modulo 13
//   bytes 1-8     seed for the random source
//   byte 9        length of the target text, modulo 24, then that many
//                 bytes of text, taken as they are
//   the rest      one action per byte, modulo 11: 0-8 a click on an option
//                 control (support/option_clicks.h), 9 typing the target
//                 text again, 10 Generate.
// At most three presses; if the actions hold none, Generate is pressed once.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/armies.h"
#include "check.h"
#include "generator/random_source.h"
#include "support/invariants.h"
#include "support/option_clicks.h"
#include "window/selection.h"

namespace {

namespace cat = hostmuster::catalogue;
using hostmuster::generator::SeededRandom;
using hostmuster::test_support::ClickOptionControl;
using hostmuster::test_support::kOptionControlCount;
using hostmuster::window::Selection;

constexpr int kMostPresses = 3;
constexpr std::size_t kMostActions = 64;

using hostmuster::fuzz::Check;

class Bytes {
 public:
  Bytes(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return next_ >= size_; }
  uint8_t Byte() { return empty() ? 0 : data_[next_++]; }
  uint64_t Word() {
    uint64_t word = 0;
    for (int i = 0; i < 8; ++i)
      word |= static_cast<uint64_t>(Byte()) << (8 * i);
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

// What the window shows after a press must add up and obey the limits on
// magic items, honours and paired rows.
void CheckResult(const Selection& window) {
  Check(window.state().Army == window.List1.SelectedIndex() + 1);
  Check(hostmuster::test_support::ResultProblems(window).empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  Bytes bytes(data, size);
  const int army = bytes.Byte() % cat::kArmyCount;
  const uint64_t seed = bytes.Word();
  SeededRandom random;
  const std::string target = bytes.Text(bytes.Byte() % 24);

  Selection window(random);
  window.List1.SetSelectedIndex(army);
  window.Text1.SetText(target);

  int presses = 0;
  const auto press = [&] {
    window.SetNextSeed(hostmuster::generator::PressSeed(seed, presses + 1u));
    window.CmdGenerate.UserClick();
    CheckResult(window);
    ++presses;
  };
  for (std::size_t n = 0; n < kMostActions && !bytes.empty(); ++n) {
    const unsigned action = bytes.Byte() % (kOptionControlCount + 2);
    if (action < kOptionControlCount) {
      ClickOptionControl(action, window);
    } else if (action == kOptionControlCount) {
      window.Text1.SetText(target);
    } else if (presses < kMostPresses) {
      press();
    }
  }
  if (presses == 0) press();
  return 0;
}
