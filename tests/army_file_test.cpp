// Army files: the thirteen built-in armies written as files draw their very
// lists; every fault is refused with one line naming the row and field; an
// army that stalls ends its list or gives up instead of hanging.
#include "lists/army_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/army.h"
#include "catalogue/records.h"
#include "generator/constraints.h"
#include "generator/random_source.h"
#include "lists/army_link.h"
#include "lists/collection_file.h"
#include "lists/list_file.h"
#include "lists/percent.h"
#include "lists/read_list_file.h"
#include "lists/verify.h"
#include "stats/series.h"
#include "window/inputs.h"
#include "window/selection.h"

namespace hostmuster {
namespace {

namespace cat = catalogue;
using window::Inputs;
using window::MaxFactor;
using window::MinFactor;

// Reads army text that must have no fault: a fault fails the calling test, yet the read's army
// pointer is still returned, so callers assert on it before use.
std::shared_ptr<const cat::PlayersArmy> Read(const std::string& text) {
  const lists::ArmyRead read = lists::ReadArmyFile(text);
  EXPECT_EQ(read.error, "") << text;
  return read.army;
}

// Writes built-in army `army` as an army file and reads it back, so the result is a player's army
// holding the same rows.
std::shared_ptr<const cat::PlayersArmy> Exported(int army) {
  return Read(lists::WriteArmyFile(cat::BuiltInArmy(army)));
}

// The list a press with `inputs` and `seed` shows; nothing when the press
// drew none.
std::optional<lists::ListFile> Draw(const Inputs& inputs, uint64_t seed) {
  // Each draw builds its own random source and window, so no press shares state with another and
  // the seed alone decides the list.
  generator::SeededRandom random;
  window::Selection window(random);
  // The inputs must all take: ApplyInputs has to return an empty result, or the list would be
  // drawn with settings the test did not ask for.
  EXPECT_TRUE(window::ApplyInputs(inputs, window).empty());
  // The next press draws from this seed rather than a fresh one, which is what makes two draws
  // with equal inputs comparable.
  window.SetNextSeed(seed);
  window.CmdGenerate.UserClick();
  const generator::RunEnd end = window.LastPress().end;
  // Only a press that listed counts here; one that ran out, gave up or was refused fails the test
  // with the press's own line and yields nothing.
  if (end != generator::RunEnd::kListed) {
    EXPECT_EQ(end, generator::RunEnd::kListed) << window.LastPress().line;
    return std::nullopt;
  }
  // Takes the list on show in the window as a list file, the form the tests compare and write out.
  return lists::CaptureList(window, "test");
}

TEST(ArmyFile, EachBuiltInArmyWrittenAsAFileDrawsItsVeryLists) {
  // The settings a player can reach, from the smallest target to the
  // largest, each option and both factors.
  struct Setting {
    const char* points;
    bool magic, orb, honours;
    MaxFactor max;
    MinFactor min;
  };
  // From the smallest target to the largest, with each option on somewhere and each Use Max and
  // Use Min factor, including off.
  const Setting settings[] = {
      {"550", true, false, false, MaxFactor::kOff, MinFactor::kOff},
      {"1000", false, false, true, MaxFactor::kNormal, MinFactor::kOff},
      {"1500", true, true, true, MaxFactor::kOff, MinFactor::kNormal},
      {"2000", true, false, true, MaxFactor::kDouble, MinFactor::kHalf},
      {"3000", true, true, false, MaxFactor::kNormal, MinFactor::kNormal},
      {"12000", true, false, true, MaxFactor::kOff, MinFactor::kHalf},
      {"18000", false, false, true, MaxFactor::kDouble, MinFactor::kOff},
  };
  for (int army = 1; army <= cat::kArmyCount; ++army) {
    const auto own = Exported(army);
    ASSERT_TRUE(own) << army;
    for (const Setting& s : settings) {
      Inputs built_in{army, s.points, s.magic, s.orb, s.honours, s.max, s.min};
      Inputs players = built_in;
      // Army 0 with players_army set draws the exported file's army rather than a built-in one;
      // every other input stays the same as the built-in press.
      players.army = 0;
      players.players_army = {own};
      // Twelve seeds, each scaled by the same factor, and each feeds the built-in press and the
      // file's press alike.
      for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(std::to_string(army) + " at " + s.points + ", seed " +
                     std::to_string(seed));
        const auto expected = Draw(built_in, seed * 7919);
        const auto drawn = Draw(players, seed * 7919);
        ASSERT_TRUE(expected && drawn);
        // Beyond the columns the seed, the attempt count and the army must match too, so the
        // file's army draws the very same run, not just the same lines.
        EXPECT_EQ(drawn->columns, expected->columns);
        EXPECT_EQ(drawn->total, expected->total);
        EXPECT_EQ(drawn->units, expected->units);
        EXPECT_EQ(drawn->magic, expected->magic);
        EXPECT_EQ(drawn->honours, expected->honours);
        EXPECT_EQ(drawn->seed, expected->seed);
        EXPECT_EQ(drawn->attempts, expected->attempts);
        EXPECT_EQ(drawn->army, expected->army);
      }
    }
  }
}

// The example armies a player reads first must be armies the program reads.
TEST(ArmyFile, TheDocumentsExamplesAreArmies) {
  // Each page is read from the source tree whose path HOSTMUSTER_SOURCE_DIR gives; a page that
  // cannot be opened reads as empty and fails the count below.
  for (const char* name : {"/README.md", "/docs/army-format.md"}) {
    std::ifstream file(std::string(HOSTMUSTER_SOURCE_DIR) + name);
    std::stringstream text;
    text << file.rdbuf();
    const std::string page = text.str();
    // Captures the text of each json fenced block; the block may hold no backtick, since [^`]*
    // stops at the first one.
    const std::regex block("```json\n([^`]*)```");
    int armies = 0;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), block);
         it != std::sregex_iterator(); ++it) {
      const std::string json = (*it)[1];
      // Only blocks naming the army format are read as armies; other json blocks on the page are
      // skipped.
      if (json.find("hostmuster-army") == std::string::npos) continue;
      ++armies;
      EXPECT_EQ(lists::ReadArmyFile(json).error, "") << name;
    }
    // At least one army per page, so the test cannot pass by finding no example at all.
    EXPECT_GE(armies, 1) << name;
  }
}

// Round trip for each built-in army: the read army keeps the file's text as it came, writes the
// same bytes again, and keeps every part of the built-in army.
TEST(ArmyFile, WritingWhatWasReadGivesTheSameBytes) {
  for (int army = 1; army <= cat::kArmyCount; ++army) {
    const std::string text = lists::WriteArmyFile(cat::BuiltInArmy(army));
    const auto own = Read(text);
    ASSERT_TRUE(own);
    EXPECT_EQ(lists::WriteArmyFile(own->view), text);
    EXPECT_EQ(own->text, text);
    const cat::Army& built_in = cat::BuiltInArmy(army);
    EXPECT_EQ(own->view.unit_rows, built_in.unit_rows);
    EXPECT_EQ(own->view.forced_rows, built_in.forced_rows);
    EXPECT_EQ(own->view.barred_items, built_in.barred_items);
    EXPECT_EQ(own->view.trade, built_in.trade);
    EXPECT_EQ(own->view.bloodline_row, built_in.bloodline_row);
    // An army read from a file is marked as the player's own even when its rows equal a built-in
    // army's.
    EXPECT_TRUE(own->view.players_own);
  }
}

// A small army whose every part a case below can break.
std::string Army(const std::string& rows, const std::string& rest = "") {
  // The rows go inside the rows array and `rest` is spliced just before the closing brace, so a
  // case can add a top-level key after magic and honours.
  return R"({"format": "hostmuster-army", "version": 1, "name": "Goblin Horde",
  "general": {"name": "Warboss", "points": 100},
  "rows": [)" +
         rows + R"(],
  "magic": {"share": 5}, "honours": {"share": 5})" +
         rest + "}";
}
// Shares 10, 5, 50 and 25 make 90; with magic's 5 and honours' 5 the army adds up to 100. The rows
// are rows[0] to rows[3] in the errors.
const std::string kRows =
    R"({"name": "Big Boss", "kind": "Hero", "points": 60, "min": 0, "max": 1, "share": 10, "rule": "standard"},
    {"name": "Wolf", "kind": "mount", "points": 15, "min": 0, "max": 1, "share": 5, "rule": "after-above"},
    {"name": "Goblins", "kind": "Inf", "points": 30, "min": 2, "max": 30, "share": 50, "rule": "standard"},
    {"name": "Wolf Riders", "kind": "Cav", "points": 45, "min": 0, "max": 10, "share": 25, "rule": "standard"})";

TEST(ArmyFile, RefusesEachFaultWithOneLineNamingTheRowAndField) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string says;
  };
  // The small army with one text of its rows replaced.
  const auto with_goblins = [](const std::string& from, const std::string& to) {
    std::string rows = kRows;
    // Replaces only the first match of `from`; each text the cases replace occurs once in kRows,
    // such as "share": 50, which only Goblins has.
    rows.replace(rows.find(from), from.size(), to);
    return Army(rows);
  };
  // Each case's expected words need only appear somewhere in the error. Lowering Goblins' share
  // from 50 to 40 gives 10 + 5 + 40 + 25 + 5 + 5 = 90, the sum the message quotes.
  const Case cases[] = {
      {"empty", "", "empty"},
      {"truncated", Army(kRows).substr(0, 40), "truncated"},
      {"anything after the value", Army(kRows) + " {}", "not one army"},
      {"a NUL", Army(kRows) + std::string(1, '\0'), "not one army"},
      {"more than 1 MiB", Army(kRows) + std::string(1024 * 1024, ' '),
       "larger than 1 MiB"},
      {"a list file", R"({"format": "hostmuster-list", "version": 1})",
       "a Hostmuster list, not an army"},
      {"newer", R"({"format": "hostmuster-army", "version": 2})",
       "newer army format (version 2)"},
      {"a key twice", Army(kRows, R"(, "magic": {"share": 5})"),
       "\"magic\" appears twice"},
      {"an unknown key", Army(kRows, R"(, "colour": "green")"),
       "unknown field \"colour\""},
      {"shares short of 100", with_goblins(R"("share": 50)", R"("share": 40)"),
       "add up to 90; they must add up to 100"},
      {"a share of 0", with_goblins(R"("share": 25)", R"("share": 0)"),
       "rows[3] \"Wolf Riders\": field \"share\" must be at least 1"},
      {"not a whole number",
       with_goblins(R"("points": 30)", R"("points": 3.0)"),
       "field \"rows[2].points\" must be a whole number, not 3.0"},
      {"minus zero", with_goblins(R"("points": 30)", R"("points": -0)"),
       "not -0"},
      {"points out of range",
       with_goblins(R"("points": 30)", R"("points": 10000)"),
       "field \"rows[2].points\" is 10000, outside 0 to 9999"},
      {"an unknown rule",
       with_goblins(R"("rule": "after-above")", R"("rule": "sometimes")"),
       "rows[1] \"Wolf\": field \"rule\" names \"sometimes\"; the rules are "
       "standard, single, never, bloodline, after-above"},
      {"the general's kind",
       with_goblins(R"("kind": "Inf")", R"("kind": "Gen")"),
       "rows[2] \"Goblins\": field \"kind\""},
      {"a rule with no row above",
       Army(
           R"({"name": "Wolf", "kind": "mount", "points": 15, "min": 0, "max": 1, "share": 90, "rule": "after-above"})"),
       "rows[0] \"Wolf\": field \"rule\" reads the row above, and there is "
       "none"},
      {"a rule with no row below",
       with_goblins(R"("share": 25, "rule": "standard")",
                    R"("share": 25, "rule": "not-with-below")"),
       "rows[3] \"Wolf Riders\": field \"rule\" reads the row below"},
      {"a minimum on a single row",
       with_goblins(R"("min": 0, "max": 1, "share": 10, "rule": "standard")",
                    R"("min": 1, "max": 1, "share": 10, "rule": "single")"),
       "rows[0] \"Big Boss\": field \"min\""},
      {"a name twice", with_goblins("Wolf Riders", "Goblins"),
       "rows[3] \"Goblins\": field \"name\" repeats the name of an earlier "
       "row"},
      {"a name of digits", with_goblins("Wolf Riders", "12"),
       "field \"name\" is all digits"},
      {"a slash in a name", with_goblins("Wolf Riders", "Wolf/Riders"),
       "field \"name\" holds / or \\"},
      {"a control character", with_goblins("Wolf Riders", "Wolf\\tRiders"),
       "field \"name\" holds a control character"},
      {"a C1 control, shown escaped",
       with_goblins("Wolf Riders", "Wolf\\u0085Riders"),
       "rows[3] \"Wolf\\u0085Riders\": field \"name\" holds a control "
       "character"},
      {"a free row of no cost",
       with_goblins(R"("points": 30)", R"("points": 0)"),
       "rows[2] \"Goblins\": field \"points\" is 0 on a row that may come "
       "without limit"},
      {"no rows", Army(""),
       "field \"rows\" must hold 1 to 21 unit rows, not 0"},
      {"two bloodline rows",
       Army(
           R"({"name": "Blood", "kind": "special", "points": 0, "min": 0, "max": 1, "share": 5, "rule": "bloodline"},
       {"name": "Bad Blood", "kind": "special", "points": 0, "min": 0, "max": 1, "share": 5, "rule": "bloodline"},
       {"name": "Goblins", "kind": "Inf", "points": 30, "min": 0, "max": 30, "share": 80, "rule": "standard"})"),
       "rows[1] \"Bad Blood\": field \"rule\" gives a second bloodline row"},
      {"a forced row that is none", Army(kRows, R"(, "forced": ["Trolls"])"),
       "field \"forced[0]\" names \"Trolls\", which is not a unit row"},
      {"a forced row twice",
       Army(kRows, R"(, "forced": ["Goblins", "Goblins"])"),
       "names \"Goblins\" a second time"},
      {"the general's items barred", Army(kRows, R"(, "barred": ["Gen"])"),
       "the general's items cannot be barred"},
      {"an unknown item kind", Army(kRows, R"(, "barred": ["Shiny"])"),
       "the item kinds that can be barred are Unit, Any, WorR, Wiz"},
      {"a dearer trade",
       Army(
           kRows,
           R"(, "trade": {"replace": "Goblins", "with": "Wolf Riders", "weighed": ["Big Boss"]})"),
       "field \"trade\" gives a row that costs more than the row it replaces"},
      {"a trade of a row for itself",
       Army(
           kRows,
           R"(, "trade": {"replace": "Goblins", "with": "Goblins", "weighed": []})"),
       "field \"trade\" trades a row for itself"},
  };
  // The unchanged army reads, so each refusal below comes from its one change and not from the
  // base army.
  ASSERT_TRUE(lists::ReadArmyFile(Army(kRows)).army);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const lists::ArmyRead read = lists::ReadArmyFile(c.bytes);
    EXPECT_FALSE(read.army);
    EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
    // Every error must be a single line, with no line break in it.
    EXPECT_EQ(read.error.find('\n'), std::string::npos) << read.error;
  }
}

TEST(ArmyFile, OnePerTwoAboveReadsOnlyAStandardRowAbove) {
  // Short of support the rule takes a unit of the row above, which would
  // break a single, never or bloodline row's own bound.
  const auto above = [](const char* rule) {
    // Thralls carries the rule under test; shares 40 and 50 plus magic's 5 and honours' 5 make
    // 100, so only the rule can be at fault.
    return Army(std::string(R"({"name": "Thralls", "kind": "special", )") +
                R"("points": 10, "min": 0, "max": 1, "share": 40, "rule": ")" +
                rule + R"("},
      {"name": "Beast", "kind": "Monster", "points": 80, "min": 0, "max": 2, "share": 50, "rule": "one-per-two-above"})");
  };
  EXPECT_EQ(lists::ReadArmyFile(above("standard")).error, "");
  for (const char* rule : {"single", "never", "bloodline"}) {
    SCOPED_TRACE(rule);
    // The whole message is checked: it names the rule, the row above by index and name, and that
    // row's rule.
    EXPECT_EQ(lists::ReadArmyFile(above(rule)).error,
              std::string("rows[1] \"Beast\": field \"rule\" is "
                          "\"one-per-two-above\", which reads only a "
                          "\"standard\" row above it; the row above is "
                          "rows[0] \"Thralls\", a \"") +
                  rule + "\" row");
  }
}

// An army file's inputs at `points`, with every other input left at its default.
Inputs PlayersInputs(const std::string& text, const char* points) {
  Inputs inputs;
  inputs.army = 0;
  inputs.points = points;
  inputs.players_army = {Read(text)};
  return inputs;
}

// How one press ended and the line it gave, for presses that may not list.
struct Press {
  generator::RunEnd end;
  std::string line;
};

// Unlike Draw, it neither checks ApplyInputs nor insists on a listed press, so refused, ran-out
// and gave-up ends can be examined.
Press PressOnce(const Inputs& inputs, uint64_t seed) {
  generator::SeededRandom random;
  window::Selection window(random);
  window::ApplyInputs(inputs, window);
  window.SetNextSeed(seed);
  window.CmdGenerate.UserClick();
  return {window.LastPress().end, window.LastPress().line};
}

// One definition of the characters a name may not hold, the same in every
// reader: what one reader takes, every other takes, so that an army drawn
// can travel in a link, a collection and a list file.
TEST(ArmyFile, EveryReaderRefusesTheSameCharactersInAName) {
  const auto goblin_horde = [](const std::string& middle) {
    return "Goblin" + middle + "Horde";
  };
  // A link of the army and a list drawn from it supply the link reader and the list reader with
  // text they accept before a name is changed.
  const std::string army = Army(kRows);
  const auto link = Read(army)->link;
  const auto list = Draw(PlayersInputs(army, "1000"), 3);
  ASSERT_TRUE(list);
  const nlohmann::json written = nlohmann::json::parse(lists::WriteJson(*list));
  // The C0 controls, DEL and the C1 range U+0080 to U+009F are refused; U+00A0 and U+00E9 are not,
  // as UTF-8 bytes each reader sees the same.
  const struct {
    const char* what;
    std::string character;
    bool refused;
  } cases[] = {
      {"a tab", "\t", true},
      {"U+001F", "\x1F", true},
      {"DEL", "\x7F", true},
      {"U+0080", "\xC2\x80", true},
      {"U+0085, a line break to some", "\xC2\x85", true},
      {"U+009F", "\xC2\x9F", true},
      {"U+00A0, a blank", "\xC2\xA0", false},
      {"U+00E9", "\xC3\xA9", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = goblin_horde(c.character);
    // The name as a JSON string, with its quotes, so each reader gets the character itself once
    // the string is read.
    const std::string quoted = nlohmann::json(name).dump();
    std::string file = army;
    // 14 is the length of "Goblin Horde" with its two quotes; the first match is the army's name,
    // since the general is named Warboss.
    file.replace(file.find(R"("Goblin Horde")"), 14, quoted);
    const lists::ArmyRead from_file = lists::ReadArmyFile(file);
    EXPECT_EQ(!from_file.army, c.refused) << from_file.error;
    if (c.refused) {
      EXPECT_EQ(from_file.error, "field \"name\" holds a control character");
    }
    std::string link_text = link;
    // The link's text before its first ';' is replaced by the name, percent-encoded as the link
    // carries it.
    link_text.replace(0, link_text.find(';'), lists::Percent(name));
    EXPECT_EQ(!lists::ReadArmyLink(link_text).army, c.refused);

    // A collection keys a player's army by its name, so the same name goes through the collection
    // reader too.
    const lists::CollectionRead collection = lists::ReadCollectionFile(
        R"({"format": "hostmuster-collection", "version": 1, "armies": {},)"
        R"( "players_armies": {)" +
        quoted + R"(: {"Goblins": 3}}})");
    EXPECT_EQ(!collection.collection, c.refused) << collection.error;

    nlohmann::json edited = written;
    // The list's second unit gets the name, and a refusal names that field as units[1].name.
    edited["units"][1]["name"] = name;
    const lists::ReadResult read = lists::ReadListFile(edited.dump());
    EXPECT_EQ(!read.list, c.refused) << read.error;
    if (c.refused) {
      EXPECT_EQ(read.error,
                "field \"units[1].name\" holds a control character");
    }
  }
}

// Both rows are single, so at most a 100-point general, 60 and 80 points can come, far short of
// 2000, and the press must end its list.
TEST(ArmyFile, AnArmyThatStallsEndsItsListOrGivesUp) {
  // Every row comes once, and all of them come short of the target.
  const std::string once = Army(
      R"({"name": "Big Boss", "kind": "Hero", "points": 60, "min": 0, "max": 1, "share": 40, "rule": "single"},
      {"name": "Wolf Chariot", "kind": "Cav", "points": 80, "min": 0, "max": 1, "share": 50, "rule": "single"})");
  const Press ran_out = PressOnce(PlayersInputs(once, "2000"), 1);
  EXPECT_EQ(ran_out.end, generator::RunEnd::kRanOut);
  EXPECT_EQ(
      ran_out.line.rfind("The army's rows leave nothing more to draw at ", 0),
      0u)
      << ran_out.line;

  // The minimum of a rare row is met by few attempts, and none of 10000
  // when the row comes at most once.
  const std::string rare = Army(
      R"({"name": "Goblins", "kind": "Inf", "points": 30, "min": 0, "max": 30, "share": 89, "rule": "standard"},
      {"name": "Giant", "kind": "Monster", "points": 200, "min": 5, "max": 5, "share": 1, "rule": "standard"})");
  Inputs rare_inputs = PlayersInputs(rare, "1000");
  rare_inputs.max = MaxFactor::kNormal;
  rare_inputs.min = MinFactor::kNormal;
  const Press gave_up = PressOnce(rare_inputs, 1);
  EXPECT_EQ(gave_up.end, generator::RunEnd::kGaveUp);
  EXPECT_EQ(gave_up.line.rfind("Gave up after 10000 attempts", 0), 0u)
      << gave_up.line;

  // Minimums that cannot fit below the target are refused before drawing.
  std::string dear = rare;
  // 13 is the length of "points": 200; only the Giant's cost changes, to 600, with Use Max off
  // this time.
  dear.replace(dear.find(R"("points": 200)"), 13, R"("points": 600)");
  Inputs dear_inputs = PlayersInputs(dear, "1100");
  dear_inputs.min = MinFactor::kNormal;
  const Press refused = PressOnce(dear_inputs, 1);
  EXPECT_EQ(refused.end, generator::RunEnd::kRefused) << refused.line;

  // A series of presses that all stall counts them and ends.
  Inputs series_inputs = PlayersInputs(rare, "1000");
  series_inputs.max = MaxFactor::kNormal;
  series_inputs.min = MinFactor::kNormal;
  // Every press of the series gives up, so the tally counts three gave-up presses and no list.
  const std::optional<stats::Tally> tally =
      stats::DrawSeries({5, 3, 1}, series_inputs);
  ASSERT_TRUE(tally);
  EXPECT_EQ(tally->GaveUp(), 3u);
  EXPECT_EQ(tally->Lists(), 0u);
}

// The grid's 21 unit rows, each with `fields` after its name; the first
// row's share is 10 and each other row's 4, so that with the small army's
// magic and honours the shares add up to 100.
std::string TwentyOneRows(const std::string& fields) {
  // Row i is named from the letter 'A' + i, so rows run Row A to Row U; row 0's share is 10, the
  // twenty others 4 each.
  std::string rows;
  for (int i = 0; i < 21; ++i) {
    if (i > 0) rows += ",\n";
    rows += R"({"name": "Row )" + std::string(1, static_cast<char>('A' + i)) +
            R"(", "share": )" + (i == 0 ? "10" : "4") + ", " + fields + "}";
  }
  return rows;
}

TEST(ArmyFile, UseMinOutOfReachIsRefusedAtTheLargestArmy) {
  // 21 rows asking for 17982 units of 9999 points each: the points they
  // lack pass what 32 bits hold.
  Inputs inputs = PlayersInputs(
      Army(TwentyOneRows(R"("kind": "Inf", "points": 9999, "min": 999, )"
                         R"("max": 999, "rule": "standard")")),
      "18000");
  inputs.min = MinFactor::kNormal;
  const Press refused = PressOnce(inputs, 1);
  EXPECT_EQ(refused.end, generator::RunEnd::kRefused) << refused.line;
  // The refusal line must start with the target and the first two rows' counts, in row order.
  EXPECT_EQ(refused.line.rfind("Use Min at 18000 points asks for at least "
                               "17982 Row A, 17982 Row B",
                               0),
            0u)
      << refused.line;
}

TEST(ArmyFile, AListOfAPlayersArmyCarriesItWholeAndVerifies) {
  // Row numbers here run one past the file's rows (Hero, rows[1], is row 2 below), so 3 is Goblins
  // owned at 12 and 4 is Wolf Riders kept at 2.
  Inputs inputs = PlayersInputs(Army(kRows), "1500");
  inputs.constraints.owned.Set(3, 12);
  inputs.constraints.kept.Set(4, 2);
  const auto list = Draw(inputs, 99);
  ASSERT_TRUE(list);
  const std::string json = lists::WriteJson(*list);
  const lists::ReadResult read = lists::ReadListFile(json);
  ASSERT_TRUE(read.list) << read.error;
  // Reading back restores the inputs exactly, the army's file text included, and Verify reports
  // nothing for the list.
  EXPECT_EQ(read.list->inputs, inputs);
  EXPECT_EQ(read.list->inputs.players_army->text, Army(kRows));
  EXPECT_FALSE(lists::Verify(*read.list));
  // A list of a player's army is written as version 3; writing what was read gives the same bytes.
  EXPECT_NE(json.find(R"("version":3)"), std::string::npos);
  EXPECT_EQ(lists::WriteJson(*read.list), json);
}

TEST(ArmyFile, AListOfAnArmyFileAtTheReadersLimitReadsBack) {
  // Line breaks take two bytes each in the list's string of the file.
  std::string text = Army(kRows);
  // Line breaks fill the file up to exactly kMaxArmyFileBytes: the count inserted is the limit
  // less the text's present size.
  text.insert(text.size() - 1, lists::kMaxArmyFileBytes - text.size(), '\n');
  Inputs inputs = PlayersInputs(text, "18000");
  inputs.honours = true;
  inputs.constraints.owned.Set(3, 999);
  inputs.constraints.kept.Set(4, 10);
  const auto list = Draw(inputs, 7);
  ASSERT_TRUE(list);
  const std::string json = lists::WriteJson(*list);
  // Each line break is written as two bytes inside the list's JSON string, so the list passes
  // twice the army file limit and must still read.
  EXPECT_GT(json.size(), 2 * lists::kMaxArmyFileBytes);
  const lists::ReadResult read = lists::ReadListFile(json);
  ASSERT_TRUE(read.list) << read.error;
  EXPECT_EQ(read.list->inputs.players_army->text, text);
  EXPECT_FALSE(lists::Verify(*read.list));
}

// Every rule, a forced row, a barred item kind and a trade, in one army.
const std::string kEveryRule = R"({"format": "hostmuster-army", "version": 1,
  "name": "Everything", "edition": "test",
  "general": {"name": "Chief", "points": 90},
  "rows": [
    {"name": "Blood", "kind": "special", "points": 0, "min": 0, "max": 1, "share": 4, "rule": "bloodline"},
    {"name": "Hero", "kind": "Hero", "points": 50, "min": 0, "max": 2, "share": 6, "rule": "standard"},
    {"name": "Steed", "kind": "mount", "points": 20, "min": 0, "max": 1, "share": 4, "rule": "after-above"},
    {"name": "Banner", "kind": "special", "points": 10, "min": 0, "max": 1, "share": 4, "rule": "single"},
    {"name": "Idol", "kind": "special", "points": 40, "min": 0, "max": 1, "share": 4, "rule": "never"},
    {"name": "Chariot", "kind": "Special", "points": 60, "min": 0, "max": 1, "share": 4, "rule": "not-with-below"},
    {"name": "Litter", "kind": "Special", "points": 30, "min": 0, "max": 1, "share": 4, "rule": "not-with-above"},
    {"name": "Spears", "kind": "Inf", "points": 20, "min": 2, "max": 30, "share": 30, "rule": "standard"},
    {"name": "Beast", "kind": "Monster", "points": 80, "min": 0, "max": 2, "share": 10, "rule": "one-per-two-above"},
    {"name": "Riders", "kind": "Cav", "points": 70, "min": 0, "max": 8, "share": 24, "rule": "standard"}
  ],
  "magic": {"share": 4}, "honours": {"share": 2},
  "forced": ["Spears"], "barred": ["Wiz", "WorR"],
  "trade": {"replace": "Riders", "with": "Spears", "weighed": ["Hero", "Spears"]}})";

TEST(ArmyFile, AnArmyOfEveryRuleDrawsHonoursItsRulesAndVerifies) {
  // Shares 4, 6, 4, 4, 4, 4, 4, 30, 10 and 24 make 94, with magic's 4 and honours' 2 making 100,
  // and every option is on.
  Inputs inputs = PlayersInputs(kEveryRule, "2500");
  inputs.honours = true;
  inputs.orb = true;
  inputs.max = MaxFactor::kDouble;
  inputs.min = MinFactor::kHalf;
  inputs.constraints.owned.Set(10, 6);  // Riders
  inputs.constraints.kept.Set(2, 1);    // Hero
  // A unit's shown count by name; a row not listed counts 0.
  const auto count = [](const lists::ListFile& list, const char* name) {
    for (const lists::Unit& unit : list.units) {
      if (unit.name == name) return unit.count;
    }
    return 0;
  };
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE(seed);
    const auto list = Draw(inputs, seed);
    ASSERT_TRUE(list);
    EXPECT_FALSE(lists::Verify(*list));
    // Spears is forced, Hero is kept at 1, Riders are owned at 6 and Idol's rule never draws it,
    // over 200 seeds.
    EXPECT_GE(count(*list, "Spears"), 1);
    EXPECT_EQ(count(*list, "Hero"), 1);
    EXPECT_LE(count(*list, "Riders"), 6);
    EXPECT_EQ(count(*list, "Idol"), 0);
    EXPECT_LE(count(*list, "Banner"), 1);
    // Steed comes only with a Hero above it, Chariot and Litter never together, and each Beast
    // needs two Spears.
    EXPECT_TRUE(count(*list, "Steed") == 0 || count(*list, "Hero") > 0);
    EXPECT_FALSE(count(*list, "Chariot") > 0 && count(*list, "Litter") > 0);
    EXPECT_LE(2 * count(*list, "Beast"), count(*list, "Spears"));
    // The bloodline row is listed as the bloodline drawn, or as none.
    EXPECT_NE(list->units[1].name.find("Bloodline"), std::string::npos)
        << list->units[1].name;
    // With Wiz and WorR barred, neither of these two items may appear in any list drawn.
    for (const std::string& item : list->magic) {
      EXPECT_EQ(item.find("Ring of Magic"), std::string::npos);
      EXPECT_EQ(item.find("Staff of Spellbinding"), std::string::npos);
    }
    // Writing the list, reading it and writing it again gives the same bytes for every seed.
    EXPECT_EQ(
        lists::WriteJson(*lists::ReadListFile(lists::WriteJson(*list)).list),
        lists::WriteJson(*list));
  }
}

}  // namespace
}  // namespace hostmuster
