// The link form of a player's army. The reader is compiled into the page's
// first module, which reads links: it builds the army with plain string
// work, never the JSON library, and refuses without throwing, as that
// module is built without exceptions. The first fault found is the one
// told; values read after it are stand-ins that are never used.
#include "lists/army_link.h"

#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "catalogue/armies.h"
#include "catalogue/magic_items.h"
#include "generator/army_check.h"
#include "generator/numbers.h"
#include "generator/rules.h"
#include "lists/percent.h"
#include "lists/printable.h"

namespace hostmuster::lists {

namespace {

namespace cat = catalogue;
namespace gen = generator;

// The sections before the rows.
enum Section {
  // Each value is the index of its section in the text split on ';'. kFirstRow equals the count of
  // fixed sections, so 11 sections hold 2 unit rows.
  kName,
  kEdition,
  kGeneral,
  kPoints,
  kMagic,
  kHonours,
  kForced,
  kBarred,
  kTrade,
  kFirstRow
};

// Field names for refusals, indexed by Section.
constexpr const char* kSectionNames[] = {"name",   "edition", "general",
                                         "points", "magic",   "honours",
                                         "forced", "barred",  "trade"};

// The order of a unit row's comma-separated fields; share comes before rule. The count sets how
// many fields a row must have.
constexpr const char* kRowFields[] = {"name", "kind",  "points", "min",
                                      "max",  "share", "rule"};

// Always returns at least one part. Empty text gives one empty part, and adjacent separators give
// empty parts between them, so "a;;b" splits into "a", "" and "b".
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// A row's numbers ascending, each once: `separator`-joined, as written.
std::string RowList(uint32_t rows, char separator) {
  std::string text;
  for (uint32_t left = rows; left != 0; left &= left - 1) {
    if (!text.empty()) text += separator;
    text += std::to_string(std::countr_zero(left));
  }
  return text;
}

// The barred kinds, each once, in the manual's order, joined by ':'.
std::string BarredText(const cat::Army& army) {
  std::string kinds;
  for (std::string_view kind : cat::kBarrableItemKinds) {
    const cat::ItemFlags items = cat::ItemsOfKind(kind);
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i] && army.barred_items[i]) {
        kinds += kinds.empty() ? "" : ":";
        kinds += kind;
        break;
      }
    }
  }
  return kinds;
}

class LinkReader {
 public:
  // The text read is both the army's text and its link. text_ views the caller's buffer, so Read
  // must run while that buffer lives.
  explicit LinkReader(std::string_view text)
      : text_(text), army_(std::make_shared<cat::PlayersArmy>()) {
    army_->text = std::string(text);
    army_->link = army_->text;
  }

  // Reads in a fixed order: the fixed sections, then the unit rows with their cumulative band
  // tops, then the magic and honours shares. Forced, barred and trade come after LayOut, because
  // Rows checks IsUnitRow against the laid-out army. CheckArmy runs last.
  std::shared_ptr<const cat::PlayersArmy> Read() {
    const std::vector<std::string_view> sections = Split(text_, ';');
    constexpr int kMostUnitRows = cat::kRowCount - 4;
    const int unit_rows = static_cast<int>(sections.size()) - kFirstRow;
    if (unit_rows < 1 || unit_rows > kMostUnitRows) {
      return Refuse("must hold 9 sections and 1 to " +
                    std::to_string(kMostUnitRows) + " unit rows");
    }
    cat::Army& view = army_->view;
    view.name = Text(sections[kName], kSectionNames[kName]);
    if (!sections[kEdition].empty()) {
      view.edition = Text(sections[kEdition], kSectionNames[kEdition]);
    }
    army_->rows[0] = cat::GeneralEntry(
        Text(sections[kGeneral], kSectionNames[kGeneral]),
        static_cast<int16_t>(Number(sections[kPoints], kSectionNames[kPoints],
                                    gen::kMostPoints)));
    int32_t band = 0;
    for (int row = 1; row <= unit_rows; ++row) {
      band = UnitRow(row, sections[kFirstRow + row - 1], band);
    }
    const int32_t magic_top = band + Share(sections[kMagic], "magic");
    const int32_t honours_top =
        magic_top + Share(sections[kHonours], "honours");
    // Stops before the total and the layout once any fault has been kept, since values read after
    // a fault are not used.
    if (!error_.empty()) return {};
    if (honours_top != 100) {
      return Refuse("the shares add up to " + std::to_string(honours_top) +
                    "; they must add up to 100");
    }
    // Example: row shares 30 and 40 with magic 20 and honours 10 give tops 30, 70, 90 and 100.
    army_->LayOut(unit_rows, magic_top, honours_top);
    view.forced_rows = Rows(sections[kForced], ':', "forced");
    Barred(sections[kBarred]);
    Trade(sections[kTrade]);
    if (!error_.empty()) return {};
    if (const std::optional<gen::ArmyFault> fault = gen::CheckArmy(view)) {
      return Refuse(Where(*fault) + std::string(fault->field) + " " +
                    std::string(fault->problem) + Other(*fault));
    }
    return army_;
  }

  const std::string& error() const { return error_; }

 private:
  // Keeps the first fault; the stand-in returned is never drawn from.
  std::shared_ptr<const cat::PlayersArmy> Refuse(std::string line) {
    if (error_.empty()) error_ = std::move(line);
    return {};
  }

  // Where a fault of the army's check lies, as its line starts.
  std::string Where(const gen::ArmyFault& fault) const {
    if (fault.row < 0) return {};
    const cat::Army& view = army_->view;
    const std::string name = Quoted(view.Row(fault.row).Name);
    if (fault.row == 0) return "general " + name + " ";
    if (fault.row < view.magic_row) {
      return "row " + std::to_string(fault.row) + " " + name + " ";
    }
    return fault.row == view.magic_row ? "magic " : "honours ";
  }

  // The second row of a fault between two rows, as its line ends.
  std::string Other(const gen::ArmyFault& fault) const {
    if (fault.other < 1) return {};
    const cat::UnitEntry& entry = army_->view.Row(fault.other);
    return " row " + std::to_string(fault.other) + " " + Quoted(entry.Name) +
           ", a " + Quoted(gen::RuleName(entry.Rule)) + " row";
  }

  // The text must decode, be plain, and encode back to exactly what was written, so every text has
  // one spelling and a needlessly percent-encoded character is refused. On a fault an empty view
  // is returned.
  std::string_view Text(std::string_view spelled, const std::string& field) {
    const std::optional<std::string> text = PercentDecode(spelled);
    if (!text || !IsPlainText(*text) || Percent(*text) != spelled) {
      Refuse(field + " " + Shown(spelled) + " is not text as links spell it");
      return {};
    }
    return army_->Keep(*text);
  }

  // Digits must be canonical and at most `most`. On a fault the refusal is kept and 0 returned.
  int Number(std::string_view digits, const std::string& field, int most) {
    const std::optional<uint64_t> number =
        gen::ReadCanonicalDigits(digits, static_cast<uint64_t>(most));
    if (!number) {
      Refuse(field + " must be a whole number from 0 to " +
             std::to_string(most) + ", not " + Shown(digits));
      return 0;
    }
    return static_cast<int>(*number);
  }

  // Shares run from 1 to 100; a zero is refused but still returned.
  int Share(std::string_view digits, const std::string& field) {
    const int share = Number(digits, field, 100);
    if (share == 0) Refuse(field + " must be at least 1");
    return share;
  }

  // Unit row `row` from its fields; returns the top of its band.
  int32_t UnitRow(int row, std::string_view spelled, int32_t band) {
    const std::vector<std::string_view> fields = Split(spelled, ',');
    const std::string where = "row " + std::to_string(row);
    if (fields.size() != std::size(kRowFields)) {
      Refuse(where + " must hold name, kind, points, min, max, share and rule");
      return band;
    }
    cat::UnitEntry& entry = army_->rows[row];
    entry.Name = Text(fields[0], where + " name");
    const std::string named = where + " " + Quoted(entry.Name) + " ";
    entry.Kind = Text(fields[1], named + kRowFields[1]);
    entry.Points = static_cast<int16_t>(
        Number(fields[2], named + kRowFields[2], gen::kMostPoints));
    entry.MinCount = static_cast<int16_t>(
        Number(fields[3], named + kRowFields[3], gen::kMostUnitCount));
    entry.MaxCount = static_cast<int16_t>(
        Number(fields[4], named + kRowFields[4], gen::kMostUnitCount));
    const std::optional<int16_t> rule = gen::RuleCodeNamed(fields[6]);
    if (!rule) Refuse(named + "rule " + Shown(fields[6]) + " is unknown");
    // 0 is set when the rule is unknown, with the refusal already kept.
    entry.Rule = rule.value_or(0);
    entry.Chance = band + Share(fields[5], named + kRowFields[5]);
    return entry.Chance;
  }

  // Unit rows by number, ascending and each once.
  uint32_t Rows(std::string_view spelled, char separator,
                const std::string& field) {
    if (spelled.empty()) return 0;
    uint32_t rows = 0;
    int last = 0;
    for (std::string_view digits : Split(spelled, separator)) {
      const int row = Number(digits, field, cat::kRowCount);
      if (!army_->view.IsUnitRow(row) || row <= last) {
        Refuse(field + " must name unit rows by number, ascending, not " +
               Shown(spelled));
        return 0;
      }
      rows |= 1u << row;
      last = row;
    }
    return rows;
  }

  // Flags every item of each kind named, then spells the flags back with BarredText. Any text that
  // differs is refused, whether from a repeat, a wrong order or an unknown kind.
  void Barred(std::string_view spelled) {
    if (spelled.empty()) return;
    for (std::string_view kind : Split(spelled, ':')) {
      const cat::ItemFlags items = cat::ItemsOfKind(kind);
      for (std::size_t item = 0; item < items.size(); ++item) {
        if (items[item]) army_->view.barred_items[item] = true;
      }
    }
    // One spelling: the kinds known, each once, in the manual's order.
    if (BarredText(army_->view) != spelled) {
      std::string order;
      for (std::string_view kind : cat::kBarrableItemKinds) {
        order += order.empty() ? "" : ":";
        order += kind;
      }
      Refuse("barred must name item kinds once each, in the order " + order +
             ", not " + Shown(spelled));
    }
  }

  // Takes three ':' parts: the replaced row, the given row and the '.'-joined weighed rows.
  // Refusing '.' in the first two keeps each a single row, so countr_zero of its one-bit set is
  // the row number. "3:4:2.5" gives 3, 4 and rows 2 and 5.
  void Trade(std::string_view spelled) {
    if (spelled.empty()) return;
    const std::vector<std::string_view> parts = Split(spelled, ':');
    if (parts.size() != 3 || parts[0].find('.') != std::string_view::npos ||
        parts[1].find('.') != std::string_view::npos) {
      Refuse("trade must be replaced:given:weighed, not " + Shown(spelled));
      return;
    }
    cat::Trade& trade = army_->view.trade;
    trade.replaced = static_cast<int8_t>(
        std::countr_zero(Rows(parts[0], '.', "trade's replaced row")));
    trade.given = static_cast<int8_t>(
        std::countr_zero(Rows(parts[1], '.', "trade's given row")));
    trade.weighed = Rows(parts[2], '.', "trade's weighed rows");
  }

  std::string_view text_;
  std::shared_ptr<cat::PlayersArmy> army_;
  std::string error_;
};

}  // namespace

// Sections go name, edition, general, points, magic, honours, forced, barred, trade, then one per
// unit row, as LinkReader reads them. Text fields are percent-encoded, and shares are the
// differences between successive Chance tops. The rows are built apart so they can follow the
// trade section.
std::string WriteArmyLink(const cat::Army& army) {
  std::string link = Percent(army.name);
  link += ';' + Percent(army.edition);
  link += ';' + Percent(army.Row(0).Name);
  link += ';' + std::to_string(army.Row(0).Points);
  int32_t band = 0;
  std::string rows;
  for (int row = 1; row < army.magic_row; ++row) {
    const cat::UnitEntry& entry = army.Row(row);
    rows += ';' + Percent(entry.Name) + ',' + Percent(entry.Kind) + ',' +
            std::to_string(entry.Points) + ',' +
            std::to_string(entry.MinCount) + ',' +
            std::to_string(entry.MaxCount) + ',' +
            std::to_string(entry.Chance - band) + ',' +
            std::string(gen::RuleName(entry.Rule));
    band = entry.Chance;
  }
  const int32_t magic_top = army.Row(army.magic_row).Chance;
  link += ';' + std::to_string(magic_top - band);
  link += ';' + std::to_string(army.Row(army.magic_row + 1).Chance - magic_top);
  link += ';' + RowList(army.forced_rows, ':');
  // The ';' after barred opens the trade section, which stays empty when there is no trade.
  link += ';' + BarredText(army) + ';';
  if (army.trade.replaced != 0) {
    link += std::to_string(army.trade.replaced) + ':' +
            std::to_string(army.trade.given) + ':' +
            RowList(army.trade.weighed, '.');
  }
  return link + rows;
}

// Failure is judged by the reader's error, not by the pointer.
ArmyRead ReadArmyLink(std::string_view text) {
  LinkReader reader(text);
  std::shared_ptr<const cat::PlayersArmy> army = reader.Read();
  if (!reader.error().empty()) return {nullptr, reader.error()};
  return {std::move(army), {}};
}

}  // namespace hostmuster::lists
