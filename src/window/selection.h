// The main window's behaviour: its controls, the load, the option handlers,
// Generate and Exit, with no toolkit involved.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/army.h"
#include "catalogue/players_army.h"
#include "catalogue/records.h"
#include "generator/constraints.h"
#include "generator/generation_run.h"
#include "generator/random_source.h"
#include "generator/run_state.h"
#include "generator/run_window.h"
#include "window/controls.h"
#include "window/holdings.h"

namespace hostmuster::window {

// One window: its controls in their start state, loaded with the armies.
// Owns the run state, so windows are independent of each other. `random`
// must outlive the window. Not copyable: handlers point into the object.
class Selection final : private generator::RunWindow {
 public:
  explicit Selection(generator::RandomSource& random);
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

  // Called by the Exit button; a view ends its program here.
  std::function<void()> on_exit;

  // Adds a player's army to List1, after the thirteen and the players'
  // armies added before, and returns its number there (List1's index + 1).
  // An army listed already (the same file text, or the same link form) is
  // not listed twice: its number is returned.
  int AddPlayersArmy(catalogue::PlayersArmyRef army);
  // Takes the player's army at number `army` out of List1; the armies after
  // it move up one, with their collections. Its collection and kept rows
  // go; a list of it on show stays on show, but its rows can no longer be
  // kept. When it was selected, the first army is. False, changing
  // nothing, for a number that is no player's army.
  bool RemovePlayersArmy(int army);
  // The army at number `army` of List1: built in (1 to 13), a player's, or
  // the first army for a number out of range.
  const catalogue::Army& ArmyAt(int army) const;
  // The player's army at number `army`; empty for a built-in army.
  catalogue::PlayersArmyRef PlayersArmyAt(int army) const {
    if (army <= catalogue::kArmyCount || army > ArmyCount()) return {};
    return players_armies_[army - catalogue::kArmyCount - 1];
  }
  // How many armies List1 lists.
  int ArmyCount() const {
    return catalogue::kArmyCount + static_cast<int>(players_armies_.size());
  }

  const generator::RunState& state() const { return state_; }

  // The next press of Generate draws from `seed` instead of a fresh
  // unpredictable one; the press after it is unpredictable again. A press
  // that is refused or gives up shows nothing and leaves the seed for the
  // next one.
  void SetNextSeed(uint64_t seed) { next_seed_ = seed; }
  const std::optional<uint64_t>& NextSeed() const { return next_seed_; }
  // The target text as typed before the last press's run rewrote it.
  const std::optional<std::string>& PressedTarget() const {
    return pressed_target_;
  }
  // The seed of the last press, until the result columns are cleared by
  // ForgetList.
  std::optional<uint64_t> ListSeed() const { return list_seed_; }
  // Shows a list that was drawn elsewhere (read from a file) as if its
  // press had drawn it: result columns, total caption, seed and the target
  // text as it was typed for that press, the count of each row (general
  // first, as list files give them) and the collection and kept rows it
  // was drawn with, if any. The list's army is the one selected. The
  // player's holdings are left as they are.
  void ShowList(const std::vector<std::string>& names,
                const std::vector<std::string>& counts,
                const std::vector<std::string>& points, std::string_view total,
                uint64_t seed, std::string_view pressed_target,
                const std::vector<int>& row_counts,
                std::optional<generator::Constraints> drawn_with = {});
  // Returns the result columns, the total caption, the seed and the
  // pressed target to their start state, and keeps no rows any more.
  void ForgetList();

  // The player's collection and kept rows, which every press reads unless
  // SetNextPressConstraints gave it others. Selecting another army in
  // List1 stops keeping rows, as ForgetList does.
  Holdings& holdings() { return holdings_; }
  const Holdings& holdings() const { return holdings_; }
  // The next press draws with `constraints` (a file's or a link's) instead
  // of the holdings; the press after it reads the holdings again. As with
  // SetNextSeed, a press that is refused or gives up leaves them for the
  // next one.
  void SetNextPressConstraints(generator::Constraints constraints) {
    next_constraints_ = std::move(constraints);
  }
  // What the next press reads besides the controls: those set for it, or
  // the selected army's collection and the kept rows, when they belong to
  // that army.
  generator::Constraints NextPressConstraints() const;
  // Why the next press would be refused before drawing, as the press
  // itself would say it; nothing when it can draw. Draws nothing.
  std::optional<generator::ConstraintProblem> CheckNextPress() const;

  // The count at which unit row `row` of the list on show can be kept:
  // its shown count, when that is 1 to 999, the list's army is the one
  // selected (another army's rows would be forgotten by the next press)
  // and the next press with the row kept would pass its check; nothing
  // otherwise.
  std::optional<int> KeepableCount(int row) const;
  // Keeps `row` at KeepableCount, or stops keeping it when it is kept.
  // Returns false, changing nothing, when it is neither kept nor keepable.
  bool ToggleKept(int row);
  // Whether unit row `row` of the list on show is kept by the next presses.
  bool IsShownRowKept(int row) const {
    return shown_army_ != 0 && holdings_.IsKept(shown_army_, row);
  }
  // The army of the list on show, 0 when none is. Its rows can be kept
  // only while it is the army selected.
  int ShownArmy() const { return shown_army_; }

  // How the last press of Generate ended: kNone before any press; kListed
  // or kRanOut with a new list shown (kRanOut with the line to show
  // beside it); kRefused or kGaveUp with the line to show and the shown
  // list, the seed and the pressed target unchanged.
  const generator::RunOutcome& LastPress() const { return last_press_; }
  // The constraints the shown list was drawn with, when it was drawn with
  // any (by a press, or as ShowList was told); nothing otherwise.
  const std::optional<generator::Constraints>& ListConstraints() const {
    return list_constraints_;
  }

  // The controls, named as the control table names them; a caption in
  // quotes is what the control shows.

  // The army selector: the thirteen armies, one of them selected.
  ListBox List1;
  // The names column: unit rows, then honour lines, magic items, a blank
  // line and the total line.
  ListBox List2;
  // The counts column: one count for each unit row.
  ListBox List3;
  // The points column: the points paid for each unit row, a blank beside
  // each honour and item, then the total.
  ListBox List4;
  // "Magic": draws magic items; Try for Orb is offered only while checked.
  CheckBox Check1{1};
  // "BattleHonours": draws battle honours for the troops.
  CheckBox Check2{0};
  // "Try for Orb": lets the magic draw reach the Orb of Majesty.
  CheckBox CheckTryOrb{0};
  // "Use Max": a standard row stops being taken at its maximum count for
  // the target.
  CheckBox CheckMax{0};
  // "Use Min": an attempt that leaves a row below its minimum count for the
  // target is drawn again; greyed out below a target of 1000.
  CheckBox Checkmin{0};
  // "Normal" and "Double" under Use Max: the maximums for the target, or
  // twice them. Selectable only while Use Max is checked.
  OptionButton OptMaxNorm;
  OptionButton OptMaxDouble;
  // "Normal" and "Half" under Use Min: the minimums for the target, or half
  // of them. Selectable only while Use Min is checked.
  OptionButton OptMinNorm;
  OptionButton OptMinHalf;
  // The target army size as typed; Generate rewrites a target it cannot use.
  TextBox Text1{"1000"};
  // The caption above the army selector.
  Label Label1{" Select Army"};
  // The total of the list on show, "0" before any.
  Label Label2{"0"};
  // The caption before the total.
  Label Label3{" Actual Army Size = "};
  // The caption before the target box.
  Label Label4{"Target Army Size"};
  // "Generate": draws a list into the result columns.
  CommandButton CmdGenerate;
  // "Exit": calls on_exit.
  CommandButton CmdExt;

 private:
  void Load();
  // Fills List1 with the thirteen armies, then the players' armies.
  void ListArmies();
  void OnMagicClick();
  void OnUseMaxClick();
  void OnUseMinClick();
  void OnTargetChange();
  void OnGenerateClick();
  void OnExitClick();

  // What a generation run reads and writes.
  std::string_view TargetText() const override { return Text1.Text(); }
  int SelectedArmyIndex() const override { return List1.SelectedIndex(); }
  const catalogue::Army& SelectedArmy() const override {
    return ArmyAt(List1.SelectedIndex() + 1);
  }
  bool UseMax() const override { return CheckMax.Checked(); }
  bool MaxNormal() const override { return OptMaxNorm.Selected(); }
  bool UseMin() const override { return Checkmin.Checked(); }
  bool MinNormal() const override { return OptMinNorm.Selected(); }
  bool TryForOrb() const override { return CheckTryOrb.Checked(); }
  bool Magic() const override { return Check1.Checked(); }
  bool BattleHonours() const override { return Check2.Checked(); }
  void WriteTargetText(std::string_view text) override { Text1.SetText(text); }
  generator::LineColumn& NameColumn() override { return List2; }
  generator::LineColumn& CountColumn() override { return List3; }
  generator::LineColumn& PointsColumn() override { return List4; }
  // Empties the three result columns.
  void ClearResults();
  void SetTotalCaption(std::string_view caption) override {
    Label2.SetCaption(caption);
  }

  // The constrained press, out of line: a plain press pays nothing for it.
  void GenerateWithConstraints(uint64_t seed, int army,
                               std::optional<uint64_t> pending_seed);
  // A press of a player's army without constraints, which may be refused
  // or give up under Use Min.
  void GeneratePlayersArmy(uint64_t seed, int army,
                           std::optional<uint64_t> pending_seed);

  // Where the counts of the list on show are: none shown, the run state's
  // tallies (a press drew it and none has run since), or shown_counts_.
  enum class ShownCounts { kNone, kRunState, kCopied };

  generator::RandomSource& random_;
  generator::RunState state_;
  std::optional<uint64_t> next_seed_;
  std::optional<uint64_t> list_seed_;
  std::optional<std::string> pressed_target_;
  Holdings holdings_;
  std::optional<generator::Constraints> next_constraints_;
  // The army of the list on show, 0 when none is.
  int shown_army_ = 0;
  // The players' armies after the thirteen in List1.
  std::vector<catalogue::PlayersArmyRef> players_armies_;
  // The player's army of the list on show, held while the run state's
  // tallies view its names.
  catalogue::PlayersArmyRef shown_players_army_;
  ShownCounts shown_counts_from_ = ShownCounts::kNone;
  generator::RowCounts shown_counts_;
  generator::RunOutcome last_press_;
  std::optional<generator::Constraints> list_constraints_;
};

}  // namespace hostmuster::window
