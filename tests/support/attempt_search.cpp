#include "support/attempt_search.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

#include "catalogue/armies.h"
#include "catalogue/unit_rows.h"
#include "generator/generation_run.h"
#include "generator/rules.h"
#include "generator/run_window.h"
#include "support/scripted_random.h"
#include "support/silent_window.h"
#include "window/selection.h"

namespace hostmuster::test_support {

namespace {

namespace cat = catalogue;

constexpr int kNoLimit = 1 << 20;

// Draws on the magic, honours and bloodline rows only add points and
// change no unit row's count, so leaving them out loses no list that could
// pass.
class Search {
 public:
  Search(const generator::PressSettings& settings,
         const generator::Constraints& constraints, std::size_t most_lists)
      : s_(settings),
        army_(static_cast<int>(settings.army - cat::kBuiltInArmies.data())),
        c_(constraints),
        most_lists_(most_lists),
        window_(army_, /*magic=*/false),
        run_(state_, window_, random_, &c_) {
    run_.army = s_.army;
    run_.rows = &cat::kCatalogue[army_];
    run_.target = s_.target;
    run_.use_max = s_.use_max;
    run_.max_factor = s_.max_factor;
    for (int row = 1; row < cat::MagicRow(army_); ++row) {
      if (cat::IsUnitRow(army_, row)) order_.push_back(row);
    }
    state_.Picked[0].Count = 1;
    state_.Total = run_.Entry(0).Points;
    for (int row = 1; row < cat::MagicRow(army_); ++row) {
      if (generator::ForcedCount(army_, row)) run_.TakeRow(row);
    }
    for (const generator::RowCount& kept : c_.kept.Entries()) {
      while (run_.Count(kept.row) < kept.count && run_.HasRoom(kept.row)) {
        run_.TakeRow(kept.row);
      }
    }
  }

  std::optional<bool> Run() {
    const bool passes = Step();
    if (too_many_) return std::nullopt;
    return passes;
  }

 private:
  using Counts = std::array<int16_t, cat::kRowCount>;

  double Minimum(int row) const {
    const cat::UnitEntry& entry = cat::kCatalogue[army_][row];
    if (!s_.use_min || entry.Kind == cat::kKindSpecial) return 0;
    return entry.MinCount * s_.min_factor;
  }

  Counts CountsNow() const {
    Counts counts{};
    for (int row = 0; row < cat::kRowCount; ++row) {
      counts[row] = state_.Picked[row].Count;
    }
    return counts;
  }

  void Restore(const Counts& counts, int32_t total) {
    for (int row = 0; row < cat::kRowCount; ++row) {
      state_.Picked[row].Count = counts[row];
    }
    state_.Total = total;
  }

  // The rows still short of their minimum first, cheapest first, so that
  // the dearest is drawn last; then the others. Any order finds the same
  // answer; this one finds a passing list at once when there is one.
  std::vector<int> Order() const {
    std::vector<int> order = order_;
    const auto short_first = [this](int a, int b) {
      const bool a_short = state_.Picked[a].Count < Minimum(a);
      const bool b_short = state_.Picked[b].Count < Minimum(b);
      if (a_short != b_short) return a_short;
      return a_short && Points(a) < Points(b);
    };
    std::stable_sort(order.begin(), order.end(), short_first);
    return order;
  }

  int Points(int row) const { return cat::kCatalogue[army_][row].Points; }

  bool Step() {
    if (too_many_ || !seen_.insert(CountsNow()).second) return false;
    if (seen_.size() > most_lists_) {
      too_many_ = true;
      return false;
    }
    if (state_.Total > s_.target) return Passes();
    if (SomeRowShortForGood()) return false;
    bool took = false;
    for (int row : Order()) {
      const Counts before = CountsNow();
      const int32_t total = state_.Total;
      generator::CallRule(cat::kCatalogue[army_][row].Rule, run_, row);
      if (CountsNow() == before) continue;
      took = true;
      if (Step()) return true;
      Restore(before, total);
    }
    return !took && Passes();  // nothing more to take: the list ends
  }

  // Counts only rise, and a row with a minimum (a standard row) holds at
  // most what the collection, its kept count and Use Max allow, so a row
  // whose most is below its minimum stays below it; unless the Lizardmen
  // trade, which heeds only the collection and the kept rows, adds the
  // one it lacks.
  bool SomeRowShortForGood() const {
    for (int row : order_) {
      const double minimum = Minimum(row);
      if (run_.Count(row) >= minimum) continue;
      int most = std::min(c_.owned.Get(row).value_or(kNoLimit),
                          c_.kept.Get(row).value_or(kNoLimit));
      const bool trade_may_help =
          army_ == cat::kLizardmenArmy && row == cat::kSkinksRow &&
          run_.Count(row) + 1 >= minimum && most >= minimum;
      if (s_.use_max) {
        most = std::min(most, run_.Entry(row).MaxCount * s_.max_factor);
      }
      if (std::max<int>(most, run_.Count(row)) < minimum && !trade_may_help) {
        return true;
      }
    }
    return false;
  }

  // The Lizardmen trade, then the minimum check, on the list as it ends.
  bool Passes() const {
    Counts counts = CountsNow();
    if (army_ == cat::kLizardmenArmy &&
        counts[cat::kCarnosuarRow] > counts[1] + counts[2] + counts[3] &&
        !c_.kept.Has(cat::kCarnosuarRow) && run_.HasRoom(cat::kSkinksRow)) {
      --counts[cat::kCarnosuarRow];
      ++counts[cat::kSkinksRow];
    }
    for (int row : order_) {
      if (counts[row] < Minimum(row)) return false;
    }
    return true;
  }

  const generator::PressSettings& s_;
  // The built-in army searched, by number: the search reads the catalogue
  // itself rather than the army's view.
  int army_;
  const generator::Constraints& c_;
  std::size_t most_lists_;
  generator::RunState state_;
  // Selects the army the run's rooms are set for; the search sets the
  // rest of the run by hand and never presses.
  test_support::SilentWindow window_;
  ScriptedRandom random_;
  generator::GenerationRun run_;
  std::vector<int> order_;
  std::set<Counts> seen_;
  bool too_many_ = false;
};

// A window's controls as the run reads them, read-only.
class ControlsOf final : public generator::RunWindow {
 public:
  explicit ControlsOf(const window::Selection& w) : w_(w) {}
  std::string_view TargetText() const override { return w_.Text1.Text(); }
  int SelectedArmyIndex() const override { return w_.List1.SelectedIndex(); }
  bool UseMax() const override { return w_.CheckMax.Checked(); }
  bool MaxNormal() const override { return w_.OptMaxNorm.Selected(); }
  bool UseMin() const override { return w_.Checkmin.Checked(); }
  bool MinNormal() const override { return w_.OptMinNorm.Selected(); }
  bool TryForOrb() const override { return w_.CheckTryOrb.Checked(); }
  bool Magic() const override { return w_.Check1.Checked(); }
  bool BattleHonours() const override { return w_.Check2.Checked(); }
  void WriteTargetText(std::string_view) override {}
  generator::LineColumn& NameColumn() override { return column_; }
  generator::LineColumn& CountColumn() override { return column_; }
  generator::LineColumn& PointsColumn() override { return column_; }
  void SetTotalCaption(std::string_view) override {}

 private:
  const window::Selection& w_;
  generator::LineColumn column_;
};

}  // namespace

generator::PressSettings PressSettingsOf(const window::Selection& window) {
  return generator::PressSettingsOf(ControlsOf(window));
}

std::optional<bool> SomeAttemptPasses(const generator::PressSettings& settings,
                                      const generator::Constraints& constraints,
                                      std::size_t most_lists) {
  return Search(settings, constraints, most_lists).Run();
}

}  // namespace hostmuster::test_support
