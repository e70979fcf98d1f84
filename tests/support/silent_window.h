// A RunWindow in the window's start state whose outputs nobody reads: for
// driving a run directly, without the result columns, or for setting up a
// run of `army` by hand.
#pragma once

#include <string>
#include <string_view>

#include "generator/run_window.h"

namespace hostmuster::test_support {

class SilentWindow final : public generator::RunWindow {
 public:
  explicit SilentWindow(int army = 1, bool magic = true)
      : army_(army), magic_(magic) {}
  std::string_view TargetText() const override { return target_; }
  int SelectedArmyIndex() const override { return army_ - 1; }
  bool UseMax() const override { return false; }
  bool MaxNormal() const override { return false; }
  bool UseMin() const override { return false; }
  bool MinNormal() const override { return false; }
  bool TryForOrb() const override { return false; }
  bool Magic() const override { return magic_; }
  bool BattleHonours() const override { return false; }
  void WriteTargetText(std::string_view text) override { target_ = text; }
  generator::LineColumn& NameColumn() override { return names_; }
  generator::LineColumn& CountColumn() override { return counts_; }
  generator::LineColumn& PointsColumn() override { return points_; }
  void SetTotalCaption(std::string_view) override {}

 private:
  int army_;
  bool magic_;
  std::string target_ = "1000";
  generator::LineColumn names_, counts_, points_;
};

}  // namespace hostmuster::test_support
