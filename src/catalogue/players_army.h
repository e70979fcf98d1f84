// An army a player brought as a file: the file's exact text, and the army
// view that points into texts this object owns.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "catalogue/armies.h"
#include "catalogue/army.h"
#include "catalogue/records.h"

namespace hostmuster::catalogue {

// Made once by the army file reader and never changed after, so it is
// shared between windows, presses and lists as a
// std::shared_ptr<const PlayersArmy>. Not copyable: the view points into
// the object itself.
class PlayersArmy {
 public:
  PlayersArmy() = default;
  PlayersArmy(const PlayersArmy&) = delete;
  PlayersArmy& operator=(const PlayersArmy&) = delete;

  // The army file's bytes exactly as read: what list files carry, and what
  // two armies compare by.
  std::string text;
  // The army in the form links carry it (lists/army_link.h), written once
  // by the reader, so that sharing a list never needs the writer.
  std::string link;
  // The army as every draw reads it; `view.rows` points at `rows`.
  Army view;
  ArmyRows rows{};

  // Once the general (row 0) and the `unit_rows` unit rows after it are
  // set: the magic row, whose band ends at `magic_top`, the honours row,
  // ending at `honours_top`, the end row, and the view's rows, end and
  // magic rows, unit rows and bloodline row. The army's other facts
  // (forced rows, barred items, trade) are the reader's to set.
  void LayOut(int unit_rows, int32_t magic_top, int32_t honours_top) {
    const int magic_row = unit_rows + 1;
    rows[magic_row] = MagicEntry(magic_top);
    rows[magic_row + 1] = kHonoursEntry;
    rows[magic_row + 1].Chance = honours_top;
    rows[magic_row + 2] = rows[0];
    view.players_own = true;
    view.rows = &rows;
    view.magic_row = static_cast<int8_t>(magic_row);
    view.end_row = static_cast<int8_t>(magic_row + 2);
    view.unit_rows = UnitRowsOf(rows, magic_row);
    view.bloodline_row = BloodlineRowOf(rows, magic_row);
  }

  // Keeps `s` for the life of the army and returns a view of it.
  std::string_view Keep(std::string s) {
    return texts_.emplace_back(std::move(s));
  }

 private:
  // A deque never moves its elements, so views of them stay valid.
  std::deque<std::string> texts_;
};

// A player's army as an input: none, or one army shared by all who hold
// it. Two are equal when their files' texts are.
struct PlayersArmyRef {
  std::shared_ptr<const PlayersArmy> army;

  explicit operator bool() const { return army != nullptr; }
  const PlayersArmy* operator->() const { return army.get(); }
  bool operator==(const PlayersArmyRef& other) const {
    if (army == other.army) return true;
    return army && other.army && army->text == other.army->text;
  }
};

}  // namespace hostmuster::catalogue
