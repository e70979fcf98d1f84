// Presses Generate on a window set up from arbitrary bytes and checks each
// result with the same rules as the invariant tests.
//
// Input layout (missing bytes read as zero):
//   byte 0        army index, modulo 13
//   bytes 1-8     seed for the random source
//   byte 9        length of the target text, modulo 24, then that many
//                 bytes of text, taken as they are
//   next byte     number of counts, modulo 8, then three bytes each: owned
//                 (even) or kept (odd), the row (modulo 25, so rows that
//                 are no unit rows too) and the count (see Count below)
//   the rest      one action per byte, modulo 13: 0-8 a click on an option
//                 control (support/option_clicks.h), 9 typing the target
//                 text again, 10 Generate, 11 keeping the shown row the
//                 next byte names (modulo 25), 12 stopping keeping it.
// At most three presses; if the actions hold none, Generate is pressed once.
// A press that lists is checked like any list, with the owned and kept
// counts; one that refuses or gives up must leave the shown list alone,
// and agree with a small search of every attempt when it is about Use Min.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/armies.h"
#include "check.h"
#include "generator/constraints.h"
#include "generator/generation_run.h"
#include "generator/random_source.h"
#include "support/attempt_search.h"
#include "support/invariants.h"
#include "support/option_clicks.h"
#include "window/selection.h"

namespace {

using hostmuster::fuzz::Check;

namespace cat = hostmuster::catalogue;
using hostmuster::generator::SeededRandom;
using hostmuster::test_support::ClickOptionControl;
using hostmuster::test_support::kOptionControlCount;
using hostmuster::test_support::PressProblems;
using hostmuster::test_support::ShownList;
using hostmuster::test_support::ShownListOf;
using hostmuster::window::Selection;

constexpr int kMostPresses = 3;
constexpr std::size_t kMostActions = 64;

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

// Mostly small counts, where rows run out; now and then one at or past
// either end of the allowed range.
int Count(uint8_t byte) {
  if (byte < 200) return byte % 12;
  return (byte - 200) * 20 - 100;  // -100 to 1000
}

void ReadConstraints(Bytes& bytes, int army, Selection& window) {
  hostmuster::generator::RowCounts owned, kept;
  const int entries = bytes.Byte() % 8;
  for (int i = 0; i < entries; ++i) {
    const bool is_kept = bytes.Byte() % 2 == 1;
    const int row = bytes.Byte() % cat::kRowCount;
    (is_kept ? kept : owned).Set(row, Count(bytes.Byte()));
  }
  window.holdings().SetCollection(army + 1, owned);
  window.holdings().SetKept(army + 1, kept);
}

// A press refused for Use Min can never pass, and one that gave up could
// have, as far as a small search of every attempt can tell.
void CheckReach(const Selection& window) {
  namespace gen = hostmuster::generator;
  const gen::RunOutcome& outcome = window.LastPress();
  const bool gave_up = outcome.end == gen::RunEnd::kGaveUp;
  const bool refused_for_minimums =
      outcome.end == gen::RunEnd::kRefused &&
      outcome.line.find("Use Min") != std::string::npos;
  if (!gave_up && !refused_for_minimums) return;
  constexpr std::size_t kMostLists = 5000;
  const std::optional<bool> passes =
      hostmuster::test_support::SomeAttemptPasses(
          hostmuster::test_support::PressSettingsOf(window),
          window.NextPressConstraints(), kMostLists);
  Check(!passes || *passes == gave_up);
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
  ReadConstraints(bytes, army, window);

  int presses = 0;
  const auto press = [&] {
    const ShownList before = ShownListOf(window);
    window.SetNextSeed(hostmuster::generator::PressSeed(seed, presses + 1u));
    window.CmdGenerate.UserClick();
    const hostmuster::generator::RunEnd end = window.LastPress().end;
    const bool listed = end == hostmuster::generator::RunEnd::kListed ||
                        end == hostmuster::generator::RunEnd::kRanOut;
    Check(!listed || window.state().Army == window.List1.SelectedIndex() + 1);
    Check(PressProblems(window, before).empty());
    CheckReach(window);
    ++presses;
  };
  for (std::size_t n = 0; n < kMostActions && !bytes.empty(); ++n) {
    const unsigned action = bytes.Byte() % (kOptionControlCount + 4);
    if (action < kOptionControlCount) {
      ClickOptionControl(action, window);
    } else if (action == kOptionControlCount) {
      window.Text1.SetText(target);
    } else if (action == kOptionControlCount + 1) {
      if (presses < kMostPresses) press();
    } else if (action == kOptionControlCount + 2) {
      window.ToggleKept(bytes.Byte() % cat::kRowCount);
    } else {
      window.holdings().StopKeeping(bytes.Byte() % cat::kRowCount);
    }
  }
  if (presses == 0) press();
  return 0;
}
