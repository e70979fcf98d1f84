// State that outlives one press of Generate.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/armies.h"
#include "catalogue/army.h"
#include "catalogue/magic_items.h"

namespace hostmuster::generator {

// One row's tally in the current attempt.
struct PickedSlot {
  std::string_view Name;  // the last name taken under this row number
  int16_t Count = 0;
};

// A battle honour line, kept as its two parts until the listing joins them
// with " has BH ", so the draw loop never builds strings.
struct HonourLine {
  std::string_view Unit;
  std::string_view Title;

  bool empty() const { return Unit.empty() && Title.empty(); }
  // "<unit> has BH <title>", or "" for an empty line.
  std::string Text() const {
    if (empty()) return {};
    std::string text;
    text.reserve(Unit.size() + catalogue::kHonourJoint.size() + Title.size());
    text.append(Unit).append(catalogue::kHonourJoint).append(Title);
    return text;
  }
};

// An attempt takes at most this many battle honours, numbered from 1;
// line 0 stays empty.
inline constexpr int kLastHonourLine = 50;
inline constexpr std::size_t kHonourLineCount = kLastHonourLine + 1;
// Magic picks are listed up to and including the count of items taken,
// which never passes the last drawable item.
inline constexpr std::size_t kMagicPickCount = catalogue::kLastDrawableItem + 1;
// One used flag per built-in item, indexed as the items are.
inline constexpr std::size_t kMagicItemCount = catalogue::kMagicItems.size();

// Everything one window keeps from run to run: the window-level values,
// the per-run tables and the one catalogue row a run may rewrite. One
// object per window, so windows never share state.
struct RunState {
  // Window-level values.
  int32_t Total = 0;
  int16_t Roll = 0;
  int16_t HonourTitle = 0;
  int16_t Bloodline = 0;
  int16_t HonourPick = 0;

  // Per-run tables, sized as the catalogue's row numbering needs.
  std::array<PickedSlot, catalogue::kRowCount> Picked{};
  std::array<HonourLine, kHonourLineCount> HonourLines{};
  std::array<std::string_view, kMagicPickCount> MagicPicks{};
  std::array<bool, kMagicItemCount> MagicUsed{};

  // The bloodline row of the army drawn, rewritten by the bloodline draw.
  catalogue::UnitEntry BloodlineRow =
      catalogue::kCatalogue[catalogue::kVampireArmy][catalogue::kBloodlineRow];

  // What the last run ended with, for the listing and for callers: the
  // army's place in the selector counted from 1 (a player's army follows
  // the thirteen), and the army drawn.
  int Army = 0;
  // Its texts must outlive the tallies' views of them: whoever selects a
  // player's army holds it while its list is on show.
  const catalogue::Army* Drawn = &catalogue::BuiltInArmy(1);
  int16_t MagicCount = 0;
  int16_t HonourCount = 0;
  int Attempts = 0;

  // A row of `army` as the run sees it now.
  const catalogue::UnitEntry& Entry(const catalogue::Army& army,
                                    int row) const {
    if (row == army.bloodline_row) return BloodlineRow;
    return army.Row(row);
  }
  // A row of the army drawn last.
  const catalogue::UnitEntry& Entry(int row) const {
    return Entry(*Drawn, row);
  }
};

}  // namespace hostmuster::generator
