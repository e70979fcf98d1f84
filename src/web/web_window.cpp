/*
 * Wraps a window::Selection behind calls the page's script can make: clicks by control name,
 * share-link reading and writing, edits to the collection, and loading or forgetting a list.
 * shown_ keeps a captured copy of the last list drawn or loaded, so ListText and ListJson describe
 * that list even after the controls change. players_ holds the players' own armies' collections by
 * army name, apart from the holdings; WholeCollection merges the two and SetWholeCollection splits
 * them back. PressGenerate is the one path for presses, so shown_ updates with every listed or
 * ran-out press.
 */
#include "web/web_window.h"

#include <algorithm>

#include "catalogue/unit_rows.h"
#include "generator/seed_text.h"
#include "lists/render.h"
#include "lists/share_link.h"
#include "window/control_bindings.h"
#include "window/inputs.h"

namespace hostmuster::web {

// random_ is declared before window_, so it is constructed before window_ is built from it.
WebWindow::WebWindow() : window_(random_) {}

bool WebWindow::Click(std::string_view name) {
  // Check boxes are matched first, then option buttons, then the two command buttons by name.
  // Generate goes through PressGenerate so that shown_ follows the press.
  if (window::CheckBox* box =
          window::BoundControl(window_, window::kCheckBoxes, name)) {
    box->UserClick();
  } else if (window::OptionButton* option =
                 window::BoundControl(window_, window::kOptionButtons, name)) {
    option->UserClick();
  } else if (name == "CmdGenerate") {
    PressGenerate();
  } else if (name == "CmdExt") {
    window_.CmdExt.UserClick();
  } else {
    return false;
  }
  return true;
}

void WebWindow::SelectArmy(int index) {
  // An index outside List1's lines is ignored and the selection stays as it was.
  if (index >= 0 && index < static_cast<int>(window_.List1.Lines().size())) {
    window_.List1.SetSelectedIndex(index);
  }
}

void WebWindow::TypeTarget(std::string_view text) {
  window_.Text1.SetText(text);
}

std::string WebWindow::GenerateWithSeed(std::string_view text) {
  const generator::SeedText read = generator::ReadSeed(text);
  // An unreadable seed returns before SetNextSeed, so neither the next seed nor the shown list
  // changes.
  if (!read.seed) return std::string(read.error);
  window_.SetNextSeed(*read.seed);
  PressGenerate();
  return {};
}

Opened WebWindow::OpenFragment(std::string_view fragment,
                               std::size_t longest) {
  const lists::ShareLinkRead read =
      lists::ReadShareLink(fragment, longest, army_reader_);
  Opened opened;
  if (!read.list) {
    opened.error = read.error;
    return opened;
  }
  opened.notices = lists::ApplySharedList(*read.list, window_);
  opened.has_seed = read.list->seed.has_value();
  if (read.list->seed) opened.seed = std::to_string(*read.list->seed);
  opened.stats_view = read.list->stats_view;
  // A link with no statistics count gives 0.
  opened.stats_lists = read.list->stats_lists.value_or(0);
  opened.constraints = read.list->inputs.constraints;
  return opened;
}

std::string WebWindow::Fragment() const {
  return lists::WriteShareLink(window::ShownInputs(window_),
                               window_.ListSeed());
}

std::string WebWindow::NextFragment() const {
  return lists::WriteShareLink(window::NextPressInputs(window_), std::nullopt);
}

bool WebWindow::FragmentFits() const {
  return Fragment().size() <= lists::kMaxShareLinkSize;
}

std::string WebWindow::StatsFragment(std::string_view seed_text,
                                     uint64_t lists,
                                     std::string_view opened_link) const {
  const generator::SeedText seed = generator::ReadSeed(seed_text);
  const auto& counts = lists::kStatsListCounts;
  // An unreadable seed or a count the view does not offer gives "".
  if (!seed.seed ||
      std::find(counts.begin(), counts.end(), lists) == counts.end()) {
    return {};
  }
  // The statistics are of what the next press would draw.
  window::Inputs inputs = window::NextPressInputs(window_);
  if (!opened_link.empty()) {
    const lists::ShareLinkRead opened = lists::ReadShareLink(
        opened_link, lists::kMaxShareLinkSize, army_reader_);
    // An opened link that no longer reads gives "" rather than falling back to the next press's
    // constraints.
    if (!opened.list) return {};
    inputs.constraints = opened.list->inputs.constraints;
  }
  std::string link = lists::WriteShareLink(inputs, seed.seed, lists);
  // A link longer than OpenFragment reads by default gives "".
  if (link.size() > lists::kMaxShareLinkSize) return {};
  return link;
}

bool WebWindow::SetOwned(int army, int row, std::optional<int> count) {
  // The army must be in 1 to ArmyCount and the row a unit row of it.
  if (army < 1 || army > window_.ArmyCount() ||
      !window_.ArmyAt(army).IsUnitRow(row)) {
    return false;
  }
  // The edit is made on a copy and written back only on success, so a refused count leaves the
  // holdings untouched.
  generator::RowCounts owned = window_.holdings().Collection(army);
  if (!count) {
    owned.Erase(row);
  } else if (generator::IsOwnedCount(*count)) {
    owned.Set(row, *count);
  } else {
    return false;
  }
  window_.holdings().SetCollection(army, owned);
  return true;
}

std::vector<UnitRow> WebWindow::UnitRows(int army) const {
  std::vector<UnitRow> rows;
  if (army < 1 || army > window_.ArmyCount()) return rows;
  const catalogue::Army& view = window_.ArmyAt(army);
  // Rows stop before magic_row; rows for which IsUnitRow is false are skipped.
  for (int row = 1; row < view.magic_row; ++row) {
    if (!view.IsUnitRow(row)) continue;
    rows.push_back({row, std::string(view.Row(row).Name),
                    window_.holdings().Collection(army).Get(row)});
  }
  return rows;
}

std::vector<std::string> WebWindow::ShowListFile(const lists::ListFile& list) {
  std::vector<std::string> notices =
      window::ApplyControls(list.inputs, window_);
  // By the army as selected: a player's army has its number only there.
  window_.holdings().SetKept(window_.List1.SelectedIndex() + 1,
                             list.inputs.constraints.kept);
  std::vector<int> row_counts;
  // Each unit's count is collected in list order for ShowList.
  for (const lists::Unit& unit : list.units) row_counts.push_back(unit.count);
  window_.ShowList(list.columns.names, list.columns.counts, list.columns.points,
                   std::to_string(list.total), list.seed, list.inputs.points,
                   row_counts, list.inputs.constraints);
  // As the run left it.
  window_.Text1.SetText(list.target);
  // Stored last, after the controls and result columns have been set from the same list.
  shown_ = list;
  return notices;
}

void WebWindow::ForgetList() {
  window_.ForgetList();
  shown_.reset();
}

std::vector<int> WebWindow::KeepableRows() const {
  std::vector<int> rows;
  if (!shown_) return rows;
  // Rows 1 to kRowCount - 1 are tested, and only once a list is shown.
  for (int row = 1; row < catalogue::kRowCount; ++row) {
    if (window_.KeepableCount(row)) rows.push_back(row);
  }
  return rows;
}

std::string WebWindow::SeedText() const {
  const auto seed = window_.ListSeed();
  return seed ? std::to_string(*seed) : std::string();
}

std::string WebWindow::ListText() const {
  return shown_ ? lists::RenderText(*shown_) : std::string();
}

std::string WebWindow::ListJson() const {
  return shown_ ? lists::WriteJson(*shown_) : std::string();
}

lists::Collection WebWindow::Collection() const {
  return {window_.holdings().AllCollections(), {}};
}

void WebWindow::SetCollection(const lists::Collection& collection) {
  window_.holdings().SetAllCollections(collection.owned);
}

lists::Collection WebWindow::WholeCollection() const {
  // Starts from the kept players_ part, then writes in each player's army listed now, numbered
  // after the built-in armies, so its current counts replace the kept ones.
  lists::Collection collection{window_.holdings().AllCollections(), players_};
  for (int army = catalogue::kArmyCount + 1; army <= window_.ArmyCount();
       ++army) {
    lists::SetPlayersOwned(collection, window_.ArmyAt(army),
                           window_.holdings().Collection(army));
  }
  return collection;
}

void WebWindow::SetWholeCollection(const lists::Collection& collection) {
  SetCollection(collection);
  // players_ is replaced before ShowPlayersArmies, which reads it to set each listed player's
  // army.
  players_ = collection.players;
  ShowPlayersArmies();
}

void WebWindow::ShowPlayersArmies() {
  lists::ShowPlayersCollections({{}, players_}, window_);
}

bool WebWindow::RemovePlayersArmy(int army) {
  // What the player owns of it outlives it, for when it comes back.
  players_ = WholeCollection().players;
  return window_.RemovePlayersArmy(army);
}

void WebWindow::PressGenerate() {
  window_.CmdGenerate.UserClick();
  const generator::RunEnd end = window_.LastPress().end;
  // Only a listed or ran-out press replaces shown_; any other end leaves the previous list kept.
  if (end == generator::RunEnd::kListed || end == generator::RunEnd::kRanOut) {
    shown_ = lists::CaptureList(window_, kProgramName);
  }
}

}  // namespace hostmuster::web
