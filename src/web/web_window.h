// The page's window: the toolkit-free window layer behind a small surface
// that the embind binding exposes to the page's script. Every cascade
// happens in window::Selection; the page only forwards user actions and
// draws what State() returns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generator/constraints.h"
#include "generator/random_source.h"
#include "lists/collection_file.h"
#include "lists/list_file.h"
#include "lists/share_link.h"
#include "window/selection.h"

namespace hostmuster::web {

// What opening a fragment did: an error (start state kept), notices of
// inputs the window did not take, whether a list is to be drawn, and
// whether the statistics view is asked for, with its count (0: none).
struct Opened {
  std::string error;
  std::vector<std::string> notices;
  bool has_seed = false;
  std::string seed;  // the link's seed in decimal, or ""
  bool stats_view = false;
  uint64_t stats_lists = 0;
  // The link's collection and kept rows, which its statistics view draws
  // with.
  generator::Constraints constraints;
};

// A unit row of an army as the collection editor lists it, with the
// player's owned count, or none for no limit.
struct UnitRow {
  int row = 0;
  std::string name;
  std::optional<int> owned;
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
  // Presses Generate with the seed in `text`, read as generator::ReadSeed
  // reads it. Returns "" when drawn; otherwise nothing changes and the
  // return completes a sentence about the text ("is not a whole number").
  std::string GenerateWithSeed(std::string_view text);

  // Makes OpenFragment read links that carry a player's army: the page's
  // first module leaves the army reader out, and refuses them.
  void ReadArmiesInLinks(lists::ArmyLinkReader reader) {
    army_reader_ = reader;
  }

  // Applies a URL fragment no longer than `longest`. A bad one leaves the
  // window in its start state and says why in one line.
  Opened OpenFragment(std::string_view fragment,
                      std::size_t longest = lists::kMaxShareLinkSize);
  // The fragment of the inputs and, once a list is shown, its seed.
  std::string Fragment() const;
  // The fragment of what the next press reads, without a seed: the
  // controls as they stand, the collection and the rows kept. Opening it
  // in another window sets that window up alike.
  std::string NextFragment() const;
  // Whether Fragment() is short enough for OpenFragment to read back; a
  // long target text can make it too long.
  bool FragmentFits() const;
  // The fragment of the inputs, with the collection and kept rows the next
  // press reads, and the statistics view of `lists` lists drawn from
  // `seed_text`; "" unless the seed reads, the count is one the
  // view offers and the link is short enough to be read back.
  // With `opened_link`, the link a view was opened by, that link's
  // collection and kept rows replace the next press's: the view draws
  // with them.
  std::string StatsFragment(std::string_view seed_text, uint64_t lists,
                            std::string_view opened_link = {}) const;

  // The player's collection (the window's holdings), which every press of
  // an army reads but the one that draws a link's list. Starts empty (no
  // limit anywhere); the page keeps it in the browser's storage and sets
  // it here at load.

  // Sets the owned count of unit row `row` of `army` (1 to 13, or a
  // player's army after them), 0 to 999, or no limit when `count` is none.
  // Returns false, changing nothing, for any other row or count.
  bool SetOwned(int army, int row, std::optional<int> count);
  // The whole collection, every army's, as a collection file holds it.
  lists::Collection Collection() const;
  // Replaces the whole collection; counts are checked at each press.
  void SetCollection(const lists::Collection& collection);
  // The unit rows of `army` in row order; none for an army out of range.
  std::vector<UnitRow> UnitRows(int army) const;

  // The collection with its part for the players' own armies, by their
  // names, as a collection file holds it: the armies listed now and those
  // that were listed or named in a file before. The page's first module,
  // which lists no player's army, keeps to Collection().
  lists::Collection WholeCollection() const;
  void SetWholeCollection(const lists::Collection& collection);
  // Sets each listed player's army's collection from that part: after
  // armies are added to the army list.
  void ShowPlayersArmies();
  // Takes a player's army out of the army list, keeping what the player
  // owns of it in that part. False for a number that is no player's army.
  bool RemovePlayersArmy(int army);

  // Shows the list of a list file as if a press had drawn it, the controls
  // set to its inputs: its army selected (a player's army it carries is
  // listed first), its options and target, its kept rows kept. Its
  // collection belongs to that list alone; the player's stays. Returns
  // each input the window did not take, as OpenFragment's notices.
  std::vector<std::string> ShowListFile(const lists::ListFile& list);
  // Puts the list on show away: the result columns empty, no seed, no
  // rows kept.
  void ForgetList();

  // Rows of the list shown that Selection::ToggleKept would keep: its unit
  // rows that show a count of 1 to 999. None before any list.
  std::vector<int> KeepableRows() const;

  // The seed of the list shown, in decimal, or "" before any press.
  std::string SeedText() const;
  // The list shown as plain text, as a .txt download holds it; "" before
  // any list.
  std::string ListText() const;
  // The list shown as the bytes of a .hostmuster.json list file; "" before
  // any list. The page's first module never calls it: the JSON writer
  // loads with the module of files, which draws the list again from its
  // fragment.
  std::string ListJson() const;

 private:
  // Keeps the list the press drew while the controls still hold its
  // inputs: the user may change them before saving it. A refused or
  // given-up press draws nothing, and the list kept stays.
  void PressGenerate();

  lists::ArmyLinkReader army_reader_ = nullptr;
  // The players' armies' part of the collection, by names: kept whole so
  // that a file's counts for an army not listed are written back.
  std::map<std::string, std::map<std::string, int>, std::less<>> players_;
  generator::SeededRandom random_;
  window::Selection window_;
  std::optional<lists::ListFile> shown_;
};

// The program name that the page's list files carry.
inline constexpr std::string_view kProgramName = "hostmuster-web";

}  // namespace hostmuster::web
