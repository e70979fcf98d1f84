// A player's army carried by a link: one spelling per army, read back to
// the very rows, small enough for a link, refused with one line when
// anything is off, and drawn by a link as the file's army draws.
#include "lists/army_link.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/armies.h"
#include "generator/random_source.h"
#include "generator/rules.h"
#include "lists/army_file.h"
#include "lists/share_link.h"
#include "window/selection.h"

namespace hostmuster {
namespace {

namespace cat = catalogue;
// Index passed to BuiltInArmy for the army whose share link must begin "players-army=Orc;;", as
// the last test checks.
constexpr int kOrc = 5;
using lists::ReadArmyLink;
using lists::WriteArmyLink;

// Compares a read-back army with its source field by field; magic_row is asserted rather than
// expected so that a mismatch stops here instead of flooding the row loop.
void ExpectSameArmy(const cat::Army& read, const cat::Army& army) {
  EXPECT_EQ(read.name, army.name);
  EXPECT_EQ(read.edition, army.edition);
  ASSERT_EQ(read.magic_row, army.magic_row);
  // Row 0 and end_row are both included, so the loop visits end_row + 1 rows.
  for (int row = 0; row <= army.end_row; ++row) {
    SCOPED_TRACE(row);
    const cat::UnitEntry& a = read.Row(row);
    const cat::UnitEntry& b = army.Row(row);
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.Kind, b.Kind);
    EXPECT_EQ(a.Points, b.Points);
    EXPECT_EQ(a.MinCount, b.MinCount);
    EXPECT_EQ(a.MaxCount, b.MaxCount);
    EXPECT_EQ(a.Chance, b.Chance);
    // Two codes share the name "single" and draw alike.
    EXPECT_EQ(generator::RuleName(a.Rule), generator::RuleName(b.Rule));
  }
  EXPECT_EQ(read.end_row, army.end_row);
  EXPECT_EQ(read.unit_rows, army.unit_rows);
  EXPECT_EQ(read.bloodline_row, army.bloodline_row);
  EXPECT_EQ(read.forced_rows, army.forced_rows);
  EXPECT_EQ(read.barred_items, army.barred_items);
  EXPECT_EQ(read.trade, army.trade);
  // A read army is always marked as the player's own, even when its source was a built-in army
  // that is not.
  EXPECT_TRUE(read.players_own);
}

// The thirteen armies carry every fact an army may hold between them:
// forced rows, a barred kind, a trade, the bloodline row and every rule.
TEST(ArmyLink, EachBuiltInArmyReadsBackToItsVeryRowsInOneSpelling) {
  // Built-in armies are numbered from 1 to kArmyCount inclusive.
  for (int army = 1; army <= cat::kArmyCount; ++army) {
    SCOPED_TRACE(army);
    const std::string link = WriteArmyLink(cat::BuiltInArmy(army));
    const lists::ArmyRead read = ReadArmyLink(link);
    ASSERT_TRUE(read.army) << read.error;
    ExpectSameArmy(read.army->view, cat::BuiltInArmy(army));
    // Writing the read army again must give the same characters, so each army has exactly one
    // spelling.
    EXPECT_EQ(WriteArmyLink(read.army->view), link);
    // The read army keeps the exact text it was parsed from.
    EXPECT_EQ(read.army->text, link);
    // Nothing a fragment would split on or a browser would rewrite.
    EXPECT_EQ(link.find_first_of("&=# \"<>"), std::string::npos) << link;
  }
  // Pins the first sections of the spelling, so a change to the format fails here and not only in
  // a round trip.
  EXPECT_TRUE(WriteArmyLink(cat::BuiltInArmy(cat::kDwarfArmy))
                  .starts_with("Dwarf;;General;155;4;4;;Wiz;;Hero,Hero,80,"));
}

// The largest army the grid holds, every text at its longest and in
// letters that take three characters each in a link, still fits a link
// beside every other key at its longest.
TEST(ArmyLink, TheLargestArmyFitsALinkWithEveryKey) {
  // Fills text with two-byte letters while another one fits: longest(40) gives 20 letters in 40
  // bytes, and an odd limit stops one byte short.
  const auto longest = [](std::size_t bytes) {
    std::string text;
    while (text.size() + 2 <= bytes) text += "\xC3\xA9";  // é
    return text;
  };
  std::string file =
      R"({"format": "hostmuster-army", "version": 1, "name": ")" + longest(40) +
      R"(", "edition": ")" + longest(80) + R"(", "general": {"name": ")" +
      longest(40) + R"(", "points": 9999}, "rows": [)";
  // Uses four rows fewer than kRowCount for unit rows.
  constexpr int kRows = cat::kRowCount - 4;
  for (int row = 1; row <= kRows; ++row) {
    // 38 bytes of letters plus two digits make each name 40 bytes long and distinct: row 12 ends
    // "21" and row 1 ends "10".
    std::string name =
        longest(38) + std::to_string(row % 10) + std::to_string(row / 10);
    file += std::string(row > 1 ? ", " : "") + R"({"name": ")" + name +
            R"(", "kind": ")" + longest(20) +
            R"(", "points": 9999, "min": 0, "max": 999, "share": )" +
            R"(4, "rule": "standard"})";
  }
  // Every row takes a share of 4 and honours takes 6, so magic takes the rest to reach 100; with
  // 21 rows, magic gets 94 - 84 = 10.
  file += R"(], "magic": {"share": )" + std::to_string(94 - 4 * kRows) +
          R"(}, "honours": {"share": 6}})";
  const lists::ArmyRead army = lists::ReadArmyFile(file);
  ASSERT_TRUE(army.army) << army.error;

  // No built-in army is picked; the player's army from the file is used instead.
  window::Inputs inputs;
  inputs.army = 0;
  inputs.players_army = {army.army};
  // Forty nines make a points text at its longest.
  inputs.points = std::string(40, '9');
  for (int row = 1; row <= kRows; ++row) {
    // Every unit row is owned and kept at 999, so each constraint is written at its longest.
    inputs.constraints.owned.Set(row, 999);
    inputs.constraints.kept.Set(row, 999);
  }
  const std::string link =
      lists::WriteShareLink(inputs, UINT64_MAX, lists::kStatsListCounts.back());
  EXPECT_LE(link.size(), lists::kMaxShareLinkSize);
  const lists::ShareLinkRead read = lists::ReadShareLink(link);
  ASSERT_TRUE(read.list) << read.error;
  // The army must come back intact from inside a share link, not only from its own link.
  ExpectSameArmy(read.list->inputs.players_army->view, army.army->view);
}

TEST(ArmyLink, RefusesAnythingButItsOneSpellingWithOneLine) {
  const std::string dwarf = WriteArmyLink(cat::BuiltInArmy(cat::kDwarfArmy));
  // Returns the dwarf link with the first occurrence of from replaced by to.
  const auto with = [&dwarf](const std::string& from, const std::string& to) {
    std::string link = dwarf;
    const std::size_t at = link.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return link.replace(at, from.size(), to);
  };
  // A case with an empty line must be accepted; any other case must be refused with an error
  // containing that line.
  const struct {
    std::string link;
    const char* line;
  } cases[] = {
      {"", "must hold 9 sections and 1 to 21 unit rows"},
      {"Dwarf;;General;125;1;3;;Wiz;",
       "must hold 9 sections and 1 to 21 unit rows"},
      {with("Dwarf;", "Dwarf%20Hold;"), ""},
      {with("Dwarf;", "Dwarf Hold;"),
       "name \"Dwarf Hold\" is not text as links spell it"},
      {with("Dwarf;", "D%77arf;"),
       "name \"D%77arf\" is not text as links spell it"},
      {with("Dwarf;", "Dwarf%0A;"),
       "name \"Dwarf%0A\" is not text as links spell it"},
      {with("Dwarf;", "Dwarf%C3;"),
       "name \"Dwarf%C3\" is not text as links spell it"},
      {with("General;155", "General;0155"),
       "points must be a whole number from 0 to 9999, not \"0155\""},
      {with(";4;4;", ";4;5;"),
       "the shares add up to 101; they must add up to 100"},
      {with(";4;4;", ";0;5;"), "magic must be at least 1"},
      {with(",standard;", ",sometimes;"), "rule \"sometimes\" is unknown"},
      {with("Hero,Hero,", "Hero,Hero,1,"),
       "must hold name, kind, points, min, max, share and rule"},
      {with(";;Wiz;;", ";3:2;Wiz;;"),
       "forced must name unit rows by number, ascending, not \"3:2\""},
      {with(";;Wiz;;", ";40;Wiz;;"), "forced must be a whole number from 0 to"},
      {with(";;Wiz;;", ";;Wiz:Wiz;;"),
       "barred must name item kinds once each, in the order"},
      {with(";;Wiz;;", ";;Gen;;"),
       "barred must name item kinds once each, in the order"},
      {with(";;Wiz;;", ";;Wiz;3:2;"),
       "trade must be replaced:given:weighed, not \"3:2\""},
      {with(";;Wiz;;", ";;Wiz;3.4:2:1;"),
       "trade must be replaced:given:weighed"},
      // What only the whole army's check sees, as an army file words it.
      {with(";;Wiz;;", ";;Wiz;3:2:1;"), "trade"},
      {with("Hero,Hero,", "Hero,Gen,"), "row 1 \"Hero\" kind"},
  };
  // A rule that reads the row above, refused naming both rows.
  std::string daemons = WriteArmyLink(cat::BuiltInArmy(cat::kDaemonArmy));
  // The row before "Daemon Prince" ends with ",standard;", so this replacement changes only the
  // rule of the row above it.
  const std::string supported = ",standard;Daemon%20Prince,";
  ASSERT_NE(daemons.find(supported), std::string::npos) << daemons;
  daemons.replace(daemons.find(supported), supported.size(),
                  ",never;Daemon%20Prince,");
  const lists::ArmyRead never_above = ReadArmyLink(daemons);
  EXPECT_FALSE(never_above.army);
  // The error names both the row whose rule reads the row above and that row above.
  EXPECT_NE(never_above.error.find(
                "\"Daemon Prince\" rule is \"one-per-two-above\", which reads "
                "only a \"standard\" row above it; the row above is row "),
            std::string::npos)
      << never_above.error;
  EXPECT_NE(never_above.error.find(" \"Lesser Daemons\", a \"never\" row"),
            std::string::npos)
      << never_above.error;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    const lists::ArmyRead read = ReadArmyLink(c.link);
    // Here an empty expected line means the link must read successfully.
    if (*c.line == '\0') {
      EXPECT_TRUE(read.army) << read.error;
      continue;
    }
    EXPECT_FALSE(read.army);
    EXPECT_NE(read.error.find(c.line), std::string::npos) << read.error;
    // Every refusal is worded as a single line with no line breaks.
    EXPECT_EQ(read.error.find('\n'), std::string::npos);
  }
}

TEST(ArmyLink, ALinkOfAPlayersArmyDrawsTheFilesListAndSaysWhatIsWrong) {
  const lists::ArmyRead file =
      lists::ReadArmyFile(lists::WriteArmyFile(cat::BuiltInArmy(kOrc)));
  ASSERT_TRUE(file.army);
  // Only row 3's owned count and row 8's kept count are set below, so the link must carry both
  // constraints.
  window::Inputs inputs{0, "2500", true, false, true};
  inputs.players_army = {file.army};
  inputs.constraints.owned.Set(3, 4);
  inputs.constraints.kept.Set(8, 2);
  const std::string link = lists::WriteShareLink(inputs, 4242);
  // A link for a player's army starts with its players-army section.
  ASSERT_EQ(link.rfind("players-army=Orc;;", 0), 0u) << link;

  // Draws from a fresh window and seeded random source, so two calls with equal inputs and seed
  // must give equal lists and caption.
  const auto draw = [](const window::Inputs& in, uint64_t seed) {
    generator::SeededRandom random;
    window::Selection window(random);
    lists::SharedList shared;
    shared.inputs = in;
    shared.seed = seed;
    EXPECT_TRUE(lists::ApplySharedList(shared, window).empty());
    // The kept rows stay for the presses after it.
    EXPECT_TRUE(window.holdings().IsKept(window.List1.SelectedIndex() + 1, 8));
    window.CmdGenerate.UserClick();
    return std::vector{window.List2.Lines(), window.List3.Lines(),
                       window.List4.Lines(),
                       std::vector{window.Label2.Caption()}};
  };
  const lists::ShareLinkRead read = lists::ReadShareLink(link);
  ASSERT_TRUE(read.list) << read.error;
  EXPECT_EQ(read.list->inputs.constraints, inputs.constraints);
  // The read inputs must draw exactly what the original inputs draw.
  EXPECT_EQ(draw(read.list->inputs, 4242), draw(inputs, 4242));
  // A link of it reads back to the same link.
  EXPECT_EQ(lists::WriteShareLink(read.list->inputs, 4242), link);

  // Keeps only the players-army section, cutting the link before "&points".
  const std::string army = link.substr(0, link.find("&points"));
  for (const auto& [fragment, line] : {
           std::pair{army + "&army=3",
                     "army and players-army are given together"},
           std::pair{army + "&own=0:2",
                     "own row 0 is not a unit row of \"Orc\""},
           std::pair{std::string("players-army=Orc"),
                     "players-army: must hold 9 sections"},
       }) {
    const lists::ShareLinkRead refused = lists::ReadShareLink(fragment);
    EXPECT_FALSE(refused.list) << fragment;
    // rfind(line, 0) == 0 checks that the error starts with the expected line rather than merely
    // containing it.
    EXPECT_EQ(refused.error.rfind(line, 0), 0u) << refused.error;
  }
}

}  // namespace
}  // namespace hostmuster
