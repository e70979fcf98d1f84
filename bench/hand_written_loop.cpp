/*
 * Plays out one Generate press for Dwarf at 1000 points with Magic on, in a single function. It
 * reseeds the source, rolls unit rows until the total passes the target, draws magic items without
 * repeats, then writes the name, count and points lines and the total into a Columns that the
 * caller reuses. Put and PutNumber overwrite existing lines in place, and trailing resizes drop
 * lines left over from a longer earlier run.
 */
#include "hand_written_loop.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <string_view>

#include "catalogue/armies.h"
#include "catalogue/magic_items.h"
#include "generator/numbers.h"

namespace hostmuster::bench {

namespace cat = catalogue;

namespace {

constexpr int kArmy = cat::kDwarfArmy;
constexpr int32_t kTarget = 1000;
constexpr int kPool = cat::kMagicPoolNormal;

// Writes line `index` in place, so a reused vector's strings keep their
// buffers from the previous run.
void Put(std::vector<std::string>& lines, std::size_t index,
         std::string_view text) {
  if (index < lines.size()) {
    lines[index].assign(text);
  } else {
    lines.emplace_back(text);
  }
}

void PutNumber(std::vector<std::string>& lines, std::size_t index,
               int32_t value) {
  // 16 bytes hold any int32_t, which needs at most 11 characters with its sign.
  char buffer[16];
  const char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  Put(lines, index, {buffer, static_cast<std::size_t>(end - buffer)});
}

// Maps a fraction onto an item number from 1 to pool. For example, with pool 20 and r 0.25: 19 ×
// 0.25 + 1 = 5.75, which rounds to 6.
int MagicCandidate(generator::SeededRandom& random, int pool) {
  const float r = random.Fraction();
  const float spread = static_cast<float>(pool - 1);
  const float product = spread * r;
  const float x = product + 1.0f;
  return generator::RoundHalfEven(x);
}

bool IsGeneralsItem(int item) {
  return cat::kMagicItems[item].Kind == cat::kKindGeneral;
}

}  // namespace

int32_t HandWrittenDwarf1000(generator::SeededRandom& random, uint64_t seed,
                             Columns& columns) {
  const cat::ArmyRows& rows = cat::kCatalogue[kArmy];
  constexpr int end = cat::EndRow(kArmy);
  std::array<int16_t, cat::kRowCount> count{};
  std::array<bool, cat::kMagicItems.size()> used{};
  std::array<std::string_view, cat::kLastDrawableItem + 1> picks{};
  int magic_count = 0;
  int pool = kPool;

  // StartPress and the first Reseed both come before any draw, in that order.
  random.StartPress(seed);
  random.Reseed();
  // Wizard-kind items start out as used, so they are never drawn. Index 0 is skipped.
  for (std::size_t i = 1; i < used.size(); ++i) {
    used[i] = cat::kMagicItems[i].Kind == cat::kKindWizard;
  }
  // Row 0 is always counted once, and its points start the total.
  count[0] = 1;
  int32_t total = rows[0].Points;

  // The loop runs until the total is strictly greater than the target, so it always ends above
  // 1000.
  while (total <= kTarget) {
    const double value = static_cast<double>(random.Fraction()) * 99.0 + 1.0;
    const int32_t roll = generator::RoundHalfEven(value);
    int row = 1;
    bool off_the_end = false;
    // A roll from 1 to 100 picks the first row whose Chance is at least the roll. If the walk
    // reaches a general-kind row first, the roll is thrown away and drawn again.
    while (rows[row].Chance < roll) {
      ++row;
      if (rows[row].Kind == cat::kKindGeneral) {
        off_the_end = true;
        break;
      }
    }
    if (off_the_end) continue;
    switch (rows[row].Rule) {
      case cat::kRuleStandard:
        ++count[row];
        total += rows[row].Points;
        break;
      case cat::kRuleAfterPrevious:
        // This row is taken only when it has none yet and the row before it has at least one.
        if (count[row] < 1 && count[row - 1] > 0) {
          ++count[row];
          total += rows[row].Points;
        }
        break;
      case cat::kRuleMagic: {
        // Magic stops once magic_count reaches the pool or no item in 1..pool is free. The
        // general's items never count as used.
        if (magic_count >= pool) break;
        bool any_left = false;
        for (int item = 1; item <= pool && !any_left; ++item) {
          any_left = IsGeneralsItem(item) || !used[item];
        }
        if (!any_left) break;
        ++count[row];
        random.Reseed();
        int item = MagicCandidate(random, pool);
        while (!IsGeneralsItem(item) && used[item]) {
          item = MagicCandidate(random, pool);
        }
        // Picking a general's item changes the pool for every later draw.
        if (IsGeneralsItem(item)) pool = cat::kMagicPoolAfterGeneralItem;
        picks[magic_count++] = cat::kMagicItems[item].Name;
        total += cat::kMagicItems[item].Points;
        used[item] = true;
        break;
      }
      default:  // the honours row: honours are off
        break;
    }
  }

  std::size_t line = 0;
  for (int row = 0; row < end; ++row, ++line) {
    Put(columns.names, line, rows[row].Name);
    PutNumber(columns.counts, line, count[row]);
    PutNumber(columns.points, line, count[row] * rows[row].Points);
  }
  // The counts column ends with the unit rows. Names and points go on to the honours, magic and
  // total lines.
  columns.counts.resize(line);
  Put(columns.names, line, "");  // the empty honours line
  Put(columns.points, line++, " ");
  // This loop runs magic_count + 1 times. picks[magic_count] is still empty, so the last of these
  // lines has an empty name.
  for (int i = 0; i <= magic_count; ++i, ++line) {
    Put(columns.names, line, picks[i]);
    Put(columns.points, line, " ");
  }
  Put(columns.names, line, "");
  Put(columns.points, line++, "");
  Put(columns.names, line, "        TOTAL");
  PutNumber(columns.points, line++, total);
  columns.names.resize(line);
  columns.points.resize(line);
  // The total caption copies the last points line, which is the TOTAL figure.
  columns.total = columns.points.back();
  return total;
}

}  // namespace hostmuster::bench
