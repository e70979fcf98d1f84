// The page's window: the toolkit-free window layer behind a small surface
// that the embind binding exposes to the page's script. Every cascade
// happens in window::Selection; the page only forwards user actions and
// draws what State() returns.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "generator/random_source.h"
#include "window/selection.h"

namespace hostmuster::web {

// What opening a fragment did: an error (start state kept), notices of
// inputs the window did not take, and whether a list is to be drawn.
struct Opened {
  std::string error;
  std::vector<std::string> notices;
  bool has_seed = false;
};

class WebWindow {
 public:
  WebWindow();
  WebWindow(const WebWindow&) = delete;
  WebWindow& operator=(const WebWindow&) = delete;

  window::Selection& selection() { return window_; }
  const window::Selection& selection() const { return window_; }

  // A user's click on the check box, option button or command button
  // called `name`; unknown names do nothing. Returns false for them.
  bool Click(std::string_view name);
  void SelectArmy(int index);
  void TypeTarget(std::string_view text);
  // Presses Generate with the decimal `seed`; false if it is not one.
  bool GenerateWithSeed(std::string_view seed);

  // Applies a URL fragment. A bad one leaves the window in its start
  // state and says why in one line.
  Opened OpenFragment(std::string_view fragment);
  // The fragment of the inputs and, once a list is shown, its seed.
  std::string Fragment() const;
  // The seed of the list shown, in decimal, or "" before any press.
  std::string SeedText() const;
  // The shown list as plain text: a header line, the three columns side
  // by side, the total.
  std::string ListText() const;

 private:
  generator::SeededRandom random_;
  window::Selection window_;
};

// The program's version, as the command line reports it.
std::string_view Version();

}  // namespace hostmuster::web
