// What a generation run reads from and writes to its window.
#pragma once

#include <string_view>

#include "catalogue/army.h"
#include "generator/line_column.h"

namespace hostmuster::generator {

// The controls the run reads, and the outputs it fills. The window layer
// implements it over its control objects; writing the target text raises
// the text box's change handling before the call returns.
class RunWindow {
 public:
  virtual ~RunWindow() = default;

  // Inputs.
  // Valid until the next write of the text.
  virtual std::string_view TargetText() const = 0;
  virtual int SelectedArmyIndex() const = 0;
  // The army at SelectedArmyIndex: by default the built-in army there, or
  // the first for an index out of range.
  virtual const catalogue::Army& SelectedArmy() const {
    const int army = SelectedArmyIndex() + 1;
    return catalogue::BuiltInArmy(
        army < 1 || army > catalogue::kArmyCount ? 1 : army);
  }
  virtual bool UseMax() const = 0;
  virtual bool MaxNormal() const = 0;
  virtual bool UseMin() const = 0;
  virtual bool MinNormal() const = 0;
  virtual bool TryForOrb() const = 0;
  virtual bool Magic() const = 0;
  virtual bool BattleHonours() const = 0;

  // The only write to an input: the target check rewrites the text.
  virtual void WriteTargetText(std::string_view text) = 0;

  // Outputs: the three result columns (unit names with the extra lines,
  // counts, points paid) and the total label. The columns live as long as
  // the window.
  virtual LineColumn& NameColumn() = 0;
  virtual LineColumn& CountColumn() = 0;
  virtual LineColumn& PointsColumn() = 0;
  virtual void SetTotalCaption(std::string_view caption) = 0;
};

}  // namespace hostmuster::generator
