#include "qt/collection/saved_collection.h"

#include <QSettings>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <optional>
#include <string>

#include "catalogue/armies.h"
#include "catalogue/army_names.h"
#include "catalogue/unit_rows.h"
#include "generator/constraints.h"
#include "generator/numbers.h"
#include "qt/to_qstring.h"

namespace hostmuster::qt {

namespace {

const QString kGroup = QStringLiteral("collection");
// The players' own armies' part, as the text of a collection file: their
// names and rows may hold what a settings key cannot.
const QString kPlayersKey = QStringLiteral("armies/collection");

// QSettings reads a slash or backslash in a key as a group separator, so a
// name holding one could never be read back under its own key.
constexpr bool HoldsSeparator(std::string_view name) {
  return name.find_first_of("/\\") != std::string_view::npos;
}

constexpr bool NamesAreKeys() {
  for (int army = 1; army <= catalogue::kArmyCount; ++army) {
    if (HoldsSeparator(catalogue::ArmyName(army))) return false;
    for (int row = 1; row < catalogue::MagicRow(army); ++row) {
      if (catalogue::IsUnitRow(army, row) &&
          HoldsSeparator(catalogue::kCatalogue[army][row].Name)) {
        return false;
      }
    }
  }
  return true;
}
static_assert(NamesAreKeys(), "army and unit row names are the settings' keys");

QString ArmyName(int army) {
  return ToQString(catalogue::ArmyName(army));
}

// A count as this program saves it: digits alone, without a leading zero,
// up to kMostOwned. Anything else ("-0", " 3", "3.0") was not written here
// and is passed over, as an unknown key is.
std::optional<int> SavedCount(const QVariant& value) {
  const std::optional<uint64_t> count = generator::ReadCanonicalDigits(
      value.toString().toStdString(), generator::kMostOwned);
  if (!count) return std::nullopt;
  return static_cast<int>(*count);
}

generator::RowCounts ReadArmy(int army, QSettings& settings) {
  generator::RowCounts owned;
  settings.beginGroup(ArmyName(army));
  for (const QString& key : settings.childKeys()) {
    const std::string name = key.toStdString();
    const std::optional<int> row = catalogue::FindUnitRow(army, name);
    const std::optional<int> count = SavedCount(settings.value(key));
    if (row && count) owned.Set(*row, *count);
  }
  settings.endGroup();
  return owned;
}

}  // namespace

lists::Collection ReadSavedCollection(QSettings& settings) {
  lists::Collection collection;
  settings.beginGroup(kGroup);
  for (int army = 1; army <= catalogue::kArmyCount; ++army) {
    collection.owned[army] = ReadArmy(army, settings);
  }
  settings.endGroup();
  // Written by this program alone; text that no longer reads is passed
  // over, as an unknown key is.
  const lists::CollectionRead players = lists::ReadCollectionFile(
      settings.value(kPlayersKey).toString().toStdString());
  if (players.collection) collection.players = players.collection->players;
  return collection;
}

void SaveCollection(const lists::Collection& collection, QSettings& settings) {
  settings.remove(kGroup);
  settings.beginGroup(kGroup);
  for (int army = 1; army <= catalogue::kArmyCount; ++army) {
    const generator::RowCounts& owned = collection.owned[army];
    if (owned.empty()) continue;
    settings.beginGroup(ArmyName(army));
    for (const generator::RowCount& entry : owned.Entries()) {
      settings.setValue(ToQString(catalogue::kCatalogue[army][entry.row].Name),
                        entry.count);
    }
    settings.endGroup();
  }
  settings.endGroup();
  if (collection.players.empty()) {
    settings.remove(kPlayersKey);
  } else {
    settings.setValue(
        kPlayersKey, QString::fromStdString(
                         lists::WriteCollectionFile({{}, collection.players})));
  }
}

}  // namespace hostmuster::qt
