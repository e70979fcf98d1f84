// List files and renderings: written, read back strictly, verified by
// drawing again, and shown with every text escaped.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "generator/random_source.h"
#include "lists/list_file.h"
#include "lists/printable.h"
#include "lists/program_version.h"
#include "lists/read_list_file.h"
#include "lists/render.h"
#include "lists/verify.h"
#include "window/selection.h"

namespace hostmuster {
namespace {

using lists::ListFile;
using window::Inputs;
using window::MaxFactor;
using window::MinFactor;

// Each call builds a new window and random source, so lists drawn with the same inputs and seed
// can be compared byte for byte; an input that ApplyInputs refuses fails the test, and the capture
// is dereferenced without a check.
ListFile Draw(const Inputs& inputs, uint64_t seed) {
  generator::SeededRandom random;
  window::Selection window(random);
  EXPECT_TRUE(window::ApplyInputs(inputs, window).empty());
  window.SetNextSeed(seed);
  window.CmdGenerate.UserClick();
  return *lists::CaptureList(window, "lists_test");
}

// Row counts from (row, count) pairs.
generator::RowCounts Counts(std::initializer_list<std::pair<int, int>> rows) {
  // A row that appears twice keeps the count of its last pair, if Set overwrites.
  generator::RowCounts counts;
  for (const auto& [row, count] : rows) counts.Set(row, count);
  return counts;
}

// Inputs are taken by value, so the caller's inputs stay unchanged; both previous count sets are
// replaced.
Inputs Constrained(Inputs inputs, generator::RowCounts owned,
                   generator::RowCounts kept) {
  inputs.constraints = {owned, kept};
  return inputs;
}

// Dwarf rows: Warriors (110 points, at least 2 at 1000 under Use Min),
// Handgunners (90 points).
constexpr int kWarriors = 4;
constexpr int kHandgunners = 5;

// Option sets that reach every rule: magic and orb, honours, both factors,
// a target the run rewrites and one it keeps.
std::vector<Inputs> OptionSets(int army) {
  // Five sets per army: "400" is rewritten by the run, while " 1500.5 " is kept with its spaces
  // and its fraction.
  return {
      {army, "1000", true, false, false, MaxFactor::kOff, MinFactor::kOff},
      {army, "2500", true, true, true, MaxFactor::kDouble, MinFactor::kHalf},
      {army, "400", false, false, true, MaxFactor::kNormal, MinFactor::kOff},
      {army, "18000", true, true, true, MaxFactor::kNormal, MinFactor::kNormal},
      {army, " 1500.5 ", false, true, false, MaxFactor::kOff, MinFactor::kHalf},
  };
}

// The seed moves on for every option set, so each army and set pair is drawn from a different
// seed.
TEST(ListFile, EveryArmyAndOptionSetSurvivesWriteReadAndVerify) {
  uint64_t seed = 11;
  for (int army = 1; army <= catalogue::kArmyCount; ++army) {
    for (const Inputs& inputs : OptionSets(army)) {
      SCOPED_TRACE(testing::Message() << "army " << army << " points \""
                                      << inputs.points << "\" seed " << seed);
      const ListFile drawn = Draw(inputs, seed);
      EXPECT_EQ(drawn.inputs, inputs);
      EXPECT_EQ(drawn.seed, seed);
      const std::string json = lists::WriteJson(drawn);
      // The only newline is the last byte, so each file is a single line.
      EXPECT_EQ(json.find('\n'), json.size() - 1);
      const lists::ReadResult read = lists::ReadListFile(json);
      ASSERT_TRUE(read.list) << read.error;
      EXPECT_EQ(*read.list, drawn);
      EXPECT_EQ(lists::Verify(*read.list), std::nullopt);
      // No date or other state: the same seed gives the same bytes.
      const ListFile again = Draw(inputs, seed);
      EXPECT_EQ(lists::WriteJson(again), json);
      EXPECT_EQ(lists::RenderText(again), lists::RenderText(drawn));
      EXPECT_EQ(lists::RenderHtml(again), lists::RenderHtml(drawn));
      // The next seed is derived with PressSeed, as the generator does for a second press.
      seed = generator::PressSeed(seed, 2);
    }
  }
}

// Army 10 is drawn with seed 1234 so that the whole prefix, down to the target, is fixed text.
TEST(ListFile, KeysComeInTheDocumentedOrder) {
  ListFile list =
      Draw({10, "2000", true, false, true, MaxFactor::kDouble, MinFactor::kOff},
           1234);
  // Fixing the program name makes the prefix independent of whichever program captured the list;
  // only the version is taken from ProgramVersion.
  list.program_name = "hostmuster-cli";
  const std::string json = lists::WriteJson(list);
  // rfind with position 0 can only match at the start, so comparing the result with 0 is a
  // starts-with check.
  EXPECT_EQ(
      json.rfind("{\"format\":\"hostmuster-list\",\"version\":1,"
                 "\"program\":{\"name\":\"hostmuster-cli\",\"version\":\"" +
                     std::string(lists::ProgramVersion()) +
                     "\"},\"seed\":1234,\"inputs\":{\"army\":10,"
                     "\"points\":\"2000\",\"magic\":true,\"orb\":false,"
                     "\"honours\":true,\"max\":\"double\",\"min\":\"off\"},"
                     "\"army\":\"Vampire\",\"target\":\"2000\",",
                 0),
      0u)
      << json;
  // ordered_json keeps keys in the order they were read, so items() returns them in file order.
  const auto parsed = nlohmann::ordered_json::parse(json);
  std::vector<std::string> keys;
  for (const auto& [key, value] : parsed.items()) keys.push_back(key);
  const std::vector<std::string> expected = {
      "format",   "version", "program", "seed",  "inputs", "army",   "target",
      "attempts", "units",   "honours", "magic", "total",  "columns"};
  EXPECT_EQ(keys, expected);
  // The general's name is written as the catalogue spells it, and its points come from the drawn
  // list.
  EXPECT_EQ(parsed["units"][0].dump(),
            "{\"name\":\"Vamire Lord with..\",\"count\":1,\"points\":" +
                std::to_string(list.units[0].points) + "}");
  EXPECT_EQ(parsed["columns"].begin().key(), "names");
}

// A list drawn with a collection or kept rows is version 2, with each set
// of counts after the other inputs only when it has any.
TEST(ListFile, ConstraintsAreWrittenAsVersionTwoAndReadBack) {
  // Dwarf at 2000 with Use Min normal; each case writes "own", "keep" or both after "min", and
  // entries come out in row order whatever order they were set in.
  const Inputs dwarf{
      1, "2000", false, false, false, MaxFactor::kOff, MinFactor::kNormal};
  struct Case {
    Inputs inputs;
    std::string written;  // from "min" to the end of "inputs"
  };
  const Case cases[] = {
      {Constrained(dwarf, Counts({{kWarriors, 6}, {kHandgunners, 0}}),
                   Counts({{kWarriors, 5}})),
       "\"min\":\"normal\",\"own\":[{\"row\":4,\"name\":\"Warriors\","
       "\"count\":6},{\"row\":5,\"name\":\"Handgunners\",\"count\":0}],"
       "\"keep\":[{\"row\":4,\"name\":\"Warriors\",\"count\":5}]},"},
      {Constrained(dwarf, Counts({{10, 0}}), {}),
       "\"min\":\"normal\",\"own\":[{\"row\":10,\"name\":"
       "\"Gyrocopter\",\"count\":0}]},"},
      {Constrained(dwarf, {}, Counts({{7, 2}, {kHandgunners, 3}})),
       "\"min\":\"normal\",\"keep\":[{\"row\":5,\"name\":"
       "\"Handgunners\",\"count\":3},{\"row\":7,\"name\":"
       "\"Troll Slayers\",\"count\":2}]},"},
  };
  for (const Case& c : cases) {
    // Every case uses seed 8, so only the counts differ between the files.
    const ListFile drawn = Draw(c.inputs, 8);
    const std::string json = lists::WriteJson(drawn);
    SCOPED_TRACE(json);
    // Any written count set raises the version from 1 to 2.
    EXPECT_EQ(json.rfind("{\"format\":\"hostmuster-list\",\"version\":2,", 0),
              0u);
    EXPECT_NE(json.find(c.written), std::string::npos);
    const lists::ReadResult read = lists::ReadListFile(json);
    ASSERT_TRUE(read.list) << read.error;
    EXPECT_EQ(*read.list, drawn);
    // The counts are also compared on their own, so a failure names them directly.
    EXPECT_EQ(read.list->inputs.constraints, c.inputs.constraints);
    EXPECT_EQ(lists::Verify(*read.list), std::nullopt);
  }
}

// The target text is not a number, so the run uses its default; the invalid byte is written as a
// replacement sequence, and that is what is read back.
TEST(ListFile, TextThatIsNotUtf8IsReplacedNotDropped) {
  const ListFile list = Draw(
      {1, "12\xff", true, false, false, MaxFactor::kOff, MinFactor::kOff}, 3);
  const lists::ReadResult read = lists::ReadListFile(lists::WriteJson(list));
  ASSERT_TRUE(read.list) << read.error;
  EXPECT_EQ(read.list->inputs.points, "12\xEF\xBF\xBD");
  // Neither text is a number, so both draw the same list.
  EXPECT_EQ(lists::Verify(*read.list), std::nullopt);
}

// Every text of a list holds controls or bytes that are not UTF-8: cut
// short, overlong, a surrogate, above U+10FFFF, a lone continuation byte.
ListFile Unprintable() {
  // A list built by hand and never drawn, so only the writer's escaping and replacing is tested.
  ListFile list;
  list.program_name = "cli\x01";
  list.program_version = "1.0\"";
  // The largest 64-bit seed, which must be written as a full integer.
  list.seed = 18446744073709551615u;
  list.inputs = {13,
                 "\x01\x1f\"\\\x7f\b\f\n\r\t/",
                 true,
                 true,
                 false,
                 MaxFactor::kNormal,
                 MinFactor::kHalf};
  list.army = "\xff\xfe";
  list.target =
      "\x80"
      "1000";
  list.attempts = 2;
  list.units = {{"\xc0\xaf", 1, 10}, {"Zw\xc3\xb6lf \xe2\x82", 0, 0}};
  list.honours = {"\xed\xa0\x80"};
  list.magic = {"\xf4\x90\x80\x80", "\xe2\x82x"};
  list.total = 10;
  list.columns = {{"a\x1b[2J"}, {"1"}, {"\xc3\xa9"}};
  return list;
}

// The bytes list files have always had: a change of writer must not alter
// a single escape or replacement.
TEST(ListFile, ControlsAreEscapedAndBrokenUtf8ReplacedByteForByte) {
  EXPECT_EQ(
      lists::WriteJson(Unprintable()),
      "{\"format\":\"hostmuster-list\",\"version\":1,\"program\":{\"name\":"
      "\"cli\\u0001\",\"version\":\"1.0\\\"\"},\"seed\":18446744073709551615,"
      "\"inputs\":{\"army\":13,\"points\":\"\\u0001\\u001f\\\"\\\\\x7f\\b\\f"
      "\\n\\r\\t/\",\"magic\":true,\"orb\":true,\"honours\":false,\"max\":"
      "\"normal\",\"min\":\"half\"},\"army\":\"\xef\xbf\xbd\xef\xbf\xbd\","
      "\"target\":\"\xef\xbf\xbd"
      "1000\",\"attempts\":2,\"units\":[{\"name\":"
      "\"\xef\xbf\xbd\xef\xbf\xbd\",\"count\":1,\"points\":10},{\"name\":\"Zw"
      "\xc3\xb6lf \xef\xbf\xbd\",\"count\":0,\"points\":0}],\"honours\":[\""
      "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\"],\"magic\":[\"\xef\xbf\xbd\xef"
      "\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\",\"\xef\xbf\xbdx\"],\"total\":10,"
      "\"columns\":{\"names\":[\"a\\u001b[2J\"],\"counts\":[\"1\"],\"points\":"
      "[\"\xc3\xa9\"]}}\n");
}

// A writer keeps its document from list to list: nothing of a longer or
// stranger list may be left in the line of the next one.
TEST(JsonLineWriter, EachLineIsWhatWriteJsonWritesForItsListAlone) {
  // A default list and the unprintable one sit among the drawn lists, so the writer moves between
  // very different shapes.
  std::vector<ListFile> lists = {ListFile(), Unprintable()};
  uint64_t seed = 21;
  for (int army = 1; army <= catalogue::kArmyCount; ++army) {
    for (const Inputs& inputs : OptionSets(army)) {
      lists.push_back(Draw(inputs, seed));
      seed = generator::PressSeed(seed, 2);
    }
  }
  // Counts come and go between lines, one set without the other too.
  const Inputs dwarf{1,     "1500",          true,           false,
                     false, MaxFactor::kOff, MinFactor::kOff};
  lists.push_back(Draw(Constrained(dwarf, {}, Counts({{kHandgunners, 2}})), 3));
  lists.push_back(Draw(
      Constrained(dwarf, Counts({{kWarriors, 9}}), Counts({{kHandgunners, 2}})),
      4));
  lists.push_back(Draw(Constrained(dwarf, Counts({{kWarriors, 9}}), {}), 5));
  lists.push_back(ListFile());
  lists::JsonLineWriter writer;
  // The same writer goes through the lists forward and then backward, so every list follows both a
  // shorter and a longer neighbour.
  for (const auto& order : {lists, std::vector(lists.rbegin(), lists.rend())}) {
    for (const ListFile& list : order) {
      SCOPED_TRACE(list.army + " " + std::to_string(list.seed));
      EXPECT_EQ(writer.Line(list), lists::WriteJson(list));
    }
  }
}

// A valid file with one edit applied to its JSON.
std::string Edited(const std::function<void(nlohmann::ordered_json&)>& edit) {
  // Army 10 at 3000 with seed 77 and every option on; parsing as ordered_json keeps the key order,
  // so an edit changes only the field it touches.
  auto json = nlohmann::ordered_json::parse(lists::WriteJson(Draw(
      {10, "3000", true, true, true, MaxFactor::kOff, MinFactor::kOff}, 77)));
  edit(json);
  return json.dump();
}

TEST(ReadListFile, RefusesDamagedFilesWithOneLineNamingTheReason) {
  using J = nlohmann::ordered_json;
  // An identity edit gives the base file unchanged, in compact dump form.
  const std::string valid = Edited([](J&) {});
  // The valid file with a top-level field's value written as `raw`, which
  // the JSON library would not write itself.
  const auto with = [&valid](std::string_view key, std::string_view raw) {
    // Only the value up to the next comma or closing brace is replaced, so this suits scalar
    // top-level fields that appear once.
    const std::string name = "\"" + std::string(key) + "\":";
    std::string bytes = valid;
    const std::size_t at = bytes.find(name) + name.size();
    bytes.replace(at, bytes.find_first_of(",}", at) - at, raw);
    return bytes;
  };
  // Text placed just after the opening brace is read before every field of the valid file, which
  // is how the duplicate-key cases are built.
  const auto before_first_key = [&valid](std::string_view text) {
    return "{" + std::string(text) + valid.substr(1);
  };
  // A version 2 file: the valid one with 20 Skeletons owned.
  const auto entry = [](int row, const char* name, int count) {
    return J{{"row", row}, {"name", name}, {"count", count}};
  };
  // Every counted file is version 2 with 20 Skeletons owned, then gets its own edit, so one change
  // is tested against a file that is otherwise valid.
  const auto counted = [&entry](const std::function<void(J&)>& edit) {
    return Edited([&](J& j) {
      j["version"] = 2;
      j["inputs"]["own"] = J::array({entry(6, "Skeletons", 20)});
      edit(j);
    });
  };
  const std::string owned = counted([](J&) {});
  // Replaces the owned count's digits with raw text, which lets through spellings such as -0 or
  // 2e1 that the JSON library would not write.
  const auto owned_count = [&owned](std::string_view raw) {
    std::string bytes = owned;
    const std::string count = "\"count\":20}";
    bytes.replace(bytes.find(count), count.size(),
                  "\"count\":" + std::string(raw) + "}");
    return bytes;
  };
  // The offset 10 is the length of "inputs":{, so the second army key is placed first inside
  // inputs.
  std::string inputs_twice = valid;
  inputs_twice.replace(inputs_twice.find("\"inputs\":{") + 10, 0,
                       "\"army\":10,");
  struct Case {
    const char* what;
    std::string bytes;
    std::string says;
  };
  // Every case must be refused with an error that contains its phrase and fits on one line.
  const Case cases[] = {
      {"not JSON", "army: Dwarf\n", "not JSON"},
      {"empty", "", "empty"},
      {"an array", "[1, 2]", "not a Hostmuster list"},
      {"wrong format", Edited([](J& j) { j["format"] = "other-list"; }),
       "not a Hostmuster list"},
      {"no format", Edited([](J& j) { j.erase("format"); }),
       "not a Hostmuster list"},
      {"newer version", Edited([](J& j) { j["version"] = 5; }),
       "newer list format (version 5); this program reads versions up to 4"},
      {"version 0", Edited([](J& j) { j["version"] = 0; }), "\"version\""},
      {"truncated", valid.substr(0, valid.size() / 2), "truncated"},
      {"two lists", valid + "\n" + valid, "more follows"},
      {"past the limit", valid + std::string(lists::kMaxFileBytes, ' '),
       "larger than 3 MiB"},
      {"missing units", Edited([](J& j) { j.erase("units"); }),
       "missing field \"units\""},
      {"missing inputs.min", Edited([](J& j) { j["inputs"].erase("min"); }),
       "missing field \"inputs.min\""},
      {"missing unit count", Edited([](J& j) { j["units"][2].erase("count"); }),
       "missing field \"units[2].count\""},
      {"seed as text", Edited([](J& j) { j["seed"] = "77"; }),
       "\"seed\" must be a whole number, not a string"},
      {"magic as number", Edited([](J& j) { j["inputs"]["magic"] = 1; }),
       "\"inputs.magic\" must be true or false"},
      {"count as text", Edited([](J& j) { j["units"][0]["count"] = "1"; }),
       "\"units[0].count\" must be a whole number"},
      {"total with fraction", Edited([](J& j) { j["total"] = 1000.5; }),
       "\"total\" must be a whole number, not 1000.5"},
      {"honour as number", Edited([](J& j) { j["honours"] = {1}; }),
       "\"honours[0]\" must be a string"},
      {"columns as array", Edited([](J& j) { j["columns"] = J::array(); }),
       "\"columns\" must be an object"},
      {"army 14", Edited([](J& j) { j["inputs"]["army"] = 14; }),
       "\"inputs.army\" is 14, outside 1 to 13"},
      {"army 0", Edited([](J& j) { j["inputs"]["army"] = 0; }),
       "\"inputs.army\" is 0, outside 1 to 13"},
      {"seed 2^64", with("seed", "18446744073709551616"),
       "\"seed\" is outside 0 to 18446744073709551615"},
      {"seed 1e3", with("seed", "1e3"), "\"seed\" is not a whole number"},
      {"seed 5.0", with("seed", "5.0"), "\"seed\" is not a whole number"},
      {"seed -0", with("seed", "-0"), "\"seed\" is not a whole number"},
      {"seed far below 0", with("seed", "-18446744073709551617"),
       "\"seed\" is outside"},
      {"attempts 1.0", with("attempts", "1.0"),
       "\"attempts\" must be a whole number, not 1.0"},
      {"attempts 1e30", with("attempts", "1e30"),
       "\"attempts\" must be a whole number, not 1e30"},
      {"attempts in digits past 2^64", with("attempts", "99999999999999999999"),
       "\"attempts\" is 99999999999999999999, outside 1 to"},
      {"seed 1e400", with("seed", "1e400"), "a number too large"},
      {"total 1.8e308", with("total", "1.8e308"), "a number too large"},
      {"unknown key -1e400", before_first_key("\"note\":[-1e400],"),
       "a number too large"},
      {"only 1e400", "1e400", "a number too large"},
      {"total twice", before_first_key("\"total\":9999,"),
       "field \"total\" appears twice"},
      {"format twice", before_first_key("\"format\":\"hostmuster-list\","),
       "field \"format\" appears twice"},
      {"inputs.army twice", inputs_twice,
       "field \"inputs.army\" appears twice"},
      {"a list after a NUL", valid + std::string(1, '\0') + valid,
       "more follows the JSON object at byte " +
           std::to_string(valid.size() + 1)},
      {"garbage after a NUL", valid + std::string("\0garbage{{{", 12),
       "more follows"},
      {"a NUL inside",
       valid.substr(0, 9) + std::string(1, '\0') + valid.substr(9),
       "not JSON (syntax error at byte 10)"},
      {"seed -1", Edited([](J& j) { j["seed"] = -1; }), "\"seed\" is outside"},
      {"negative count", Edited([](J& j) { j["units"][1]["count"] = -2; }),
       "\"units[1].count\" is -2"},
      {"no attempts", Edited([](J& j) { j["attempts"] = 0; }),
       "\"attempts\" is 0"},
      {"unknown factor", Edited([](J& j) { j["inputs"]["max"] = "triple"; }),
       "\"inputs.max\" must be \"off\", \"normal\" or \"double\""},
      {"owned counts in version 1", counted([](J& j) { j["version"] = 1; }),
       "field \"inputs.own\" needs version 2, not version 1"},
      {"kept rows in version 1", Edited([&](J& j) {
         // Kept rows are added without raising the version, so the version check is the one that
         // refuses.
         j["inputs"]["keep"] = J::array({entry(6, "Skeletons", 2)});
       }),
       "field \"inputs.keep\" needs version 2, not version 1"},
      {"version 2 without counts", Edited([](J& j) { j["version"] = 2; }),
       "version 2 without \"inputs.own\" or \"inputs.keep\""},
      {"no owned counts but kept rows", counted([](J& j) {
         // The kept entry has no name, but the error names the empty own array, so an empty own is
         // caught before the keep entries are read.
         j["inputs"]["own"] = J::array();
         j["inputs"]["keep"] = J::array({J{{"row", 6}, {"count", 2}}});
       }),
       "field \"inputs.own\" is empty"},
      {"kept rows as an object",
       counted([](J& j) { j["inputs"]["keep"] = J::object(); }),
       "field \"inputs.keep\" must be an array, not an object"},
      {"an entry as a number", counted([](J& j) { j["inputs"]["own"] = {6}; }),
       "field \"inputs.own[0]\" must be an object"},
      {"an entry without its name",
       counted([](J& j) { j["inputs"]["own"][0].erase("name"); }),
       "missing field \"inputs.own[0].name\""},
      {"an entry with a note",
       counted([](J& j) { j["inputs"]["own"][0]["note"] = "painted"; }),
       "unknown field \"inputs.own[0].note\""},
      {"a row by its name",
       counted([](J& j) { j["inputs"]["own"][0]["row"] = "Skeletons"; }),
       "field \"inputs.own[0].row\" must be a whole number, not a string"},
      {"the general", counted([&](J& j) {
         j["inputs"]["own"][0] = entry(0, "Vamire Lord with..", 1);
       }),
       "field \"inputs.own[0].row\" is 0, outside 1 to"},
      {"the bloodline row", counted([&](J& j) {
         j["inputs"]["own"][0] = entry(1, "no Bloodline", 1);
       }),
       "field \"inputs.own[0].row\" is 1, not a unit row of Vampire"},
      {"the magic row",
       counted([&](J& j) { j["inputs"]["own"][0] = entry(14, "Magic", 1); }),
       "field \"inputs.own[0].row\" is 14, not a unit row of Vampire"},
      {"a row past every army",
       counted([&](J& j) { j["inputs"]["own"][0] = entry(40, "Giant", 1); }),
       "field \"inputs.own[0].row\" is 40, outside 1 to"},
      {"number and name apart",
       counted([&](J& j) { j["inputs"]["own"][0]["name"] = "Zombies"; }),
       "field \"inputs.own[0].name\" is \"Zombies\", but row 6 of Vampire "
       "is \"Skeletons\""},
      {"the row number for its name",
       counted([&](J& j) { j["inputs"]["own"][0]["name"] = "6"; }),
       "field \"inputs.own[0].name\" is \"6\", but row 6 of Vampire "
       "is \"Skeletons\""},
      {"rows descending", counted([&](J& j) {
         j["inputs"]["own"] =
             J::array({entry(7, "Zombies", 5), entry(6, "Skeletons", 5)});
       }),
       "field \"inputs.own[1].row\" is 6, not after row 7"},
      {"a row twice", counted([&](J& j) {
         j["inputs"]["keep"] =
             J::array({entry(6, "Skeletons", 5), entry(6, "Skeletons", 5)});
       }),
       "field \"inputs.keep[1].row\" is 6, not after row 6"},
      {"1000 owned", owned_count("1000"),
       "field \"inputs.own[0].count\" is 1000, outside 0 to 999"},
      {"-1 owned", owned_count("-1"),
       "field \"inputs.own[0].count\" is -1, outside 0 to 999"},
      {"20.0 owned", owned_count("20.0"),
       "field \"inputs.own[0].count\" must be a whole number, not 20.0"},
      {"2e1 owned", owned_count("2e1"),
       "field \"inputs.own[0].count\" must be a whole number, not 2e1"},
      // 0 has one spelling, as a seed has.
      {"-0 owned", owned_count("-0"),
       "field \"inputs.own[0].count\" must be a whole number, not -0"},
      {"a unit's count -0",
       [&valid] {
         // The file has no owned counts, so the first "count": belongs to units[0], and its value
         // ends at the comma before "points".
         std::string bytes = valid;
         const std::size_t at = bytes.find("\"count\":") + 8;
         bytes.replace(at, bytes.find(',', at) - at, "-0");
         return bytes;
       }(),
       "field \"units[0].count\" must be a whole number, not -0"},
      {"none kept", counted([&](J& j) {
         j["inputs"]["keep"] = J::array({entry(6, "Skeletons", 0)});
       }),
       "field \"inputs.keep[0].count\" is 0, outside 1 to 999"},
  };
  // Each damaged file gives no list, an error containing the expected phrase, and no newline in
  // that error.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const lists::ReadResult read = lists::ReadListFile(c.bytes);
    EXPECT_FALSE(read.list);
    EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
    EXPECT_EQ(read.error.find('\n'), std::string::npos) << read.error;
  }
  // The two base files read back, so each refusal above comes from its own edit and not from its
  // base.
  EXPECT_TRUE(lists::ReadListFile(valid).list);
  EXPECT_TRUE(lists::ReadListFile(owned).list);
}

// A file of opening brackets at exactly the size limit has no closing bracket, and the reader
// reports it as truncated.
TEST(ReadListFile, DeepNestingIsRefusedWithoutHarm) {
  const std::string deep(lists::kMaxFileBytes, '[');
  EXPECT_NE(lists::ReadListFile(deep).error.find("truncated"),
            std::string::npos);
}

// Dwarf at 2000 with magic and honours, drawn with seed 5; each edit must be named in both the
// one-line and the player-facing difference.
TEST(Verify, NamesTheFirstFieldThatItsSeedDoesNotDraw) {
  const ListFile genuine =
      Draw({1, "2000", true, false, true, MaxFactor::kOff, MinFactor::kOff}, 5);
  struct Case {
    const char* what;
    std::function<void(ListFile&)> edit;
    std::string line;    // a part of Line()
    std::string player;  // a part of ForPlayer()
  };
  // The expected messages are built from the drawn list, so the cases do not depend on which
  // counts seed 5 happens to give.
  const std::string unit3 = genuine.units[3].name;
  const std::string count3 = std::to_string(genuine.units[3].count);
  const std::string more3 = std::to_string(genuine.units[3].count + 1);
  const std::string total = std::to_string(genuine.total);
  const Case cases[] = {
      {"tampered count", [](ListFile& l) { l.units[3].count += 1; },
       "units[3].count (" + unit3 + ") is " + more3 + ", but seed 5 draws " +
           count3,
       unit3 + ": the file says " + more3 + ", seed 5 draws " + count3},
      {"unknown name", [](ListFile& l) { l.units[2].name = "Dragon"; },
       "units[2].name is \"Dragon\", but seed 5 draws \"" +
           genuine.units[2].name + "\"",
       "units[2].name: the file says \"Dragon\""},
      {"wrong sum", [](ListFile& l) { l.total += 100; },
       "total is " + std::to_string(genuine.total + 100) +
           ", but seed 5 draws " + total,
       "total: the file says " + std::to_string(genuine.total + 100) +
           ", seed 5 draws " + total},
      {"extra magic item", [](ListFile& l) { l.magic.push_back("Crown"); },
       "magic has 1 entry, but seed 5 draws 0 entries",
       "magic: the file says 1 entry, seed 5 draws 0 entries"},
      {"one honour", [](ListFile& l) { l.honours.resize(1); },
       "honours has 1 entry, but seed 5 draws 2 entries",
       "honours: the file says 1 entry, seed 5 draws 2 entries"},
      {"other army", [](ListFile& l) { l.inputs.army = 2; },
       "army is \"Dwarf\", but seed 5 draws \"Empire\"", "army: "},
      {"other seed", [](ListFile& l) { l.seed = 6; }, ", but seed 6 draws",
       ", seed 6 draws"},
      {"edited column line",
       [](ListFile& l) { l.columns.points.back() = "9999"; },
       "columns.points[" + std::to_string(genuine.columns.points.size() - 1) +
           "] is \"9999\"",
       "the file says \"9999\""},
      {"Use Min below 1000",
       [](ListFile& l) {
         // The target and the minimum are changed together, so Verify refuses the inputs as the
         // window would, before drawing.
         l.inputs.points = "800";
         l.inputs.min = MinFactor::kHalf;
       },
       "inputs: \"Use Min\" is not offered below 1000 points",
       "inputs: \"Use Min\" is not offered below 1000 points"},
  };
  // The honours and magic cases depend on the drawn list having two honours and no items; these
  // checks stop the tests if it does not.
  ASSERT_EQ(genuine.honours.size(), 2u);
  ASSERT_TRUE(genuine.magic.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListFile tampered = genuine;
    c.edit(tampered);
    const auto difference = lists::Verify(tampered);
    ASSERT_TRUE(difference);
    EXPECT_NE(difference->Line().find(c.line), std::string::npos)
        << difference->Line();
    EXPECT_NE(difference->ForPlayer().find(c.player), std::string::npos)
        << difference->ForPlayer();
  }
  // Program name and version are not drawn, so changing them leaves the list verified.
  ListFile other_program = genuine;
  other_program.program_name = "someone else";
  other_program.program_version = "9.9.9";
  EXPECT_EQ(lists::Verify(other_program), std::nullopt);
}

// A file's collection and kept rows are inputs like the others: the list
// is drawn again with them, or the file says why none is drawn.
TEST(Verify, DrawsAgainWithTheFilesCollectionAndKeptRows) {
  // Dwarf at 1000 with Use Min normal, three Warriors owned and two Handgunners kept; unit indexes
  // match row numbers, so units[kHandgunners] is that row.
  const Inputs dwarf{
      1, "1000", false, false, false, MaxFactor::kOff, MinFactor::kNormal};
  const ListFile genuine = Draw(
      Constrained(dwarf, Counts({{kWarriors, 3}}), Counts({{kHandgunners, 2}})),
      5);
  ASSERT_EQ(genuine.units[kHandgunners].count, 2);
  struct Case {
    const char* what;
    std::function<void(ListFile&)> edit;
    std::string line;  // a part of Line(), which ForPlayer() shares
  };
  const Case cases[] = {
      {"tampered count", [](ListFile& l) { l.units[kHandgunners].count = 3; },
       "units[5].count (Handgunners) is 3, but seed 5 draws 2"},
      {"kept rows dropped",
       [](ListFile& l) { l.inputs.constraints.kept.Clear(); }, ", but seed 5"},
      {"fewer owned than Use Min asks for",
       [](ListFile& l) { l.inputs.constraints.owned.Set(kWarriors, 1); },
       "refused before drawing: Use Min at 1000 points asks for at least 2 "
       "Warriors; the collection has 1"},
      // 155 for the general and 810 for the Handgunners: any unit more
      // passes 1000 points, so no attempt can hold two Warriors.
      {"kept rows that leave room for one more unit",
       [](ListFile& l) { l.inputs.constraints.kept.Set(kHandgunners, 9); },
       "refused before drawing: Use Min at 1000 points asks for at least 2 "
       "Warriors; the general, the forced and the kept rows come to 965 "
       "points"},
      // Six CrossBows still fit, but an attempt seldom draws them all
      // before it passes the target.
      {"kept rows that leave little room",
       [](ListFile& l) {
         l.inputs.army = 2;
         l.inputs.points = "3000";
         l.inputs.constraints = {};
         l.inputs.constraints.kept.Set(1, 28);
       },
       "seed 5 draws no list: Gave up after 10000 attempts: Use Min at 3000 "
       "points asks for at least 6 CrossBows, and 99"},
  };
  EXPECT_EQ(lists::Verify(genuine), std::nullopt);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListFile tampered = genuine;
    c.edit(tampered);
    const auto difference = lists::Verify(tampered);
    ASSERT_TRUE(difference);
    EXPECT_NE(difference->Line().find(c.line), std::string::npos)
        << difference->Line();
    // When no list could be drawn, the player sees the same text as the line.
    if (difference->no_list != lists::NoList::kNone) {
      EXPECT_EQ(difference->ForPlayer(), difference->Line());
    }
  }
}

// A list cut short by the collection is what its seed draws.
TEST(Verify, AListThatRanOutOfTheCollectionVerifies) {
  // One of each of rows 1 to 10 cannot reach 3000, so the run stops short, and the file must still
  // read and verify.
  generator::RowCounts one_each;
  for (int row = 1; row <= 10; ++row) one_each.Set(row, 1);
  const ListFile ran_out = Draw(Constrained({1, "3000", false, false, false,
                                             MaxFactor::kOff, MinFactor::kOff},
                                            one_each, {}),
                                12);
  ASSERT_LT(ran_out.total, 3000);
  const lists::ReadResult read = lists::ReadListFile(lists::WriteJson(ran_out));
  ASSERT_TRUE(read.list) << read.error;
  EXPECT_EQ(lists::Verify(*read.list), std::nullopt);
}

// A list whose every text holds characters that mean something in one of
// the output formats.
ListFile Hostile() {
  // Army 3 drawn with seed 9, then every text is replaced with characters that HTML, Markdown or a
  // terminal would act on.
  ListFile list = Draw(
      {3, "1000", true, false, false, MaxFactor::kOff, MinFactor::kOff}, 9);
  list.army = "A<b>&|*_\\`[x]#";
  list.columns.names[1] = "<script>alert('&')</script> | *bold* _it_";
  list.columns.names.push_back("tab\there\nnewline\x1b[2J");
  list.inputs.points = "1<0>0\"";
  list.program_name = "cli<&>";
  return list;
}

TEST(Render, EveryFormatEscapesWhatWouldBeReadAsMarkup) {
  const ListFile list = Hostile();
  // Raw tags must not appear, and the escaped forms must, including the typed target shown in
  // quotes.
  const std::string html = lists::RenderHtml(list);
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  EXPECT_EQ(html.find("<script>"), std::string::npos);
  EXPECT_NE(html.find("A&lt;b&gt;&amp;|*_\\`[x]#"), std::string::npos);
  EXPECT_NE(html.find("&lt;script&gt;alert(&#39;&amp;&#39;)&lt;/script&gt;"),
            std::string::npos);
  EXPECT_NE(html.find("cli&lt;&amp;&gt;"), std::string::npos);
  EXPECT_NE(html.find("(typed &quot;1&lt;0&gt;0\\&quot;&quot;)"),
            std::string::npos);
  EXPECT_EQ(html.find('\x1b'), std::string::npos);
  EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(html.find("<style>"), std::string::npos);

  const std::string markdown = lists::RenderMarkdown(list);
  // Markdown escapes each punctuation character that could start markup, the backslash included.
  EXPECT_NE(markdown.find("A\\<b\\>\\&\\|\\*\\_\\\\\\`\\[x\\]\\#"),
            std::string::npos);
  EXPECT_NE(markdown.find("\\<script\\>alert('\\&')\\</script\\> \\| "
                          "\\*bold\\* \\_it\\_"),
            std::string::npos);
  // Every table row keeps its three cells: no unescaped bar inside one.
  std::istringstream lines(markdown.substr(markdown.find("| Count")));
  // A backslash skips the character after it, so only bare bars are counted; four bars means three
  // cells.
  for (std::string line; std::getline(lines, line);) {
    int bars = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '\\') {
        ++i;
      } else if (line[i] == '|') {
        ++bars;
      }
    }
    EXPECT_EQ(bars, 4) << line;
  }

  // The text format escapes tab, newline and ESC, so the raw bytes never reach a terminal.
  const std::string text = lists::RenderText(list);
  EXPECT_NE(text.find("tab\\there\\nnewline\\x1b[2J"), std::string::npos);
  EXPECT_EQ(text.find('\x1b'), std::string::npos);
  EXPECT_EQ(text.find('\t'), std::string::npos);
}

// Lizardmen with 400 typed, rewritten to 1000, and the largest seed; the text and Markdown forms
// must contain each fact exactly as written, while HTML shows the quotes as entities.
TEST(Render, EveryFormatCarriesTheSameHeaderFacts) {
  ListFile list =
      Draw({9, "400", true, true, true, MaxFactor::kDouble, MinFactor::kOff},
           18446744073709551615u);
  list.program_name = "hostmuster-cli";
  const std::string facts[] = {
      "Lizardmen", "1000 (typed \"400\")",
      "Magic, Try for Orb, BattleHonours, Use Max Double",
      "18446744073709551615",
      "hostmuster-cli " + std::string(lists::ProgramVersion())};
  const std::string text = lists::RenderText(list);
  const std::string markdown = lists::RenderMarkdown(list);
  const std::string html = lists::RenderHtml(list);
  for (const std::string& fact : facts) {
    EXPECT_NE(text.find(fact), std::string::npos) << fact;
    EXPECT_NE(markdown.find(fact), std::string::npos) << fact;
  }
  EXPECT_NE(html.find("1000 (typed &quot;400&quot;)"), std::string::npos);
  EXPECT_NE(html.find("18446744073709551615"), std::string::npos);
  // The columns follow the header, side by side, ending with the total.
  EXPECT_NE(text.find("\n\n1  General"), std::string::npos) << text;
  const std::string total = std::to_string(list.total);
  // The text ends right after the TOTAL line.
  EXPECT_EQ(text.substr(text.rfind("TOTAL")).back(), '\n');
  // The last line ends with a space, the total and a newline, so the total is right-aligned at the
  // end.
  EXPECT_EQ(text.substr(text.size() - total.size() - 2), " " + total + "\n");
  // In Markdown the total is bold in the final table row, with an empty first cell.
  EXPECT_NE(markdown.find("|  | **TOTAL** | **" + std::to_string(list.total) +
                          "** |"),
            std::string::npos);
}

// A printed list must be enough to draw it again, so the header names
// the collection and the kept rows; a list without them keeps its header.
TEST(Render, TheHeaderListsOwnedAndKeptCountsOnlyWhenThereAreAny) {
  // Owned counts include a zero entry, which must still be printed so the list can be drawn again.
  ListFile list = Draw(
      Constrained(
          {1, "2000", true, false, false, MaxFactor::kOff, MinFactor::kOff},
          Counts({{kWarriors, 6}, {kHandgunners, 0}, {7, 2}}),
          Counts({{kWarriors, 3}, {7, 2}})),
      4);
  list.program_name = "hostmuster-cli";
  const std::string text = lists::RenderText(list);
  EXPECT_NE(text.find("Options: Magic\n"
                      "Owned:   Warriors 6, Handgunners 0, Troll Slayers 2\n"
                      "Kept:    Warriors 3, Troll Slayers 2\n"
                      "Seed:    4\n"),
            std::string::npos)
      << text;
  EXPECT_NE(lists::RenderMarkdown(list).find(
                "| Owned | Warriors 6, Handgunners 0, Troll Slayers 2 |\n"
                "| Kept | Warriors 3, Troll Slayers 2 |\n"),
            std::string::npos);
  EXPECT_NE(lists::RenderHtml(list).find(
                "<tr><th scope=\"row\">Kept</th><td>Warriors 3, Troll "
                "Slayers 2</td></tr>\n"),
            std::string::npos);

  // Clearing the owned counts drops only the Owned line; clearing both removes both lines from all
  // three formats.
  list.inputs.constraints.owned.Clear();
  EXPECT_EQ(lists::RenderText(list).find("Owned"), std::string::npos);
  EXPECT_NE(lists::RenderText(list).find("Kept:"), std::string::npos);
  list.inputs.constraints.kept.Clear();
  for (const std::string& rendered :
       {lists::RenderText(list), lists::RenderMarkdown(list),
        lists::RenderHtml(list)}) {
    EXPECT_EQ(rendered.find("Owned"), std::string::npos);
    EXPECT_EQ(rendered.find("Kept"), std::string::npos);
  }
}

TEST(Printable, EscapesControlsAndReplacesBrokenUtf8OnOneLine) {
  // A newline becomes a visible escape, so one text always stays on one line.
  EXPECT_EQ(lists::Printable("Dwarf\nX"), "Dwarf\\nX");
  EXPECT_EQ(lists::Printable("\x1b[2J\t\r\x7f"), "\\x1b[2J\\t\\r\\x7f");
  EXPECT_EQ(lists::Printable("Zw\xC3\xB6lf \xE2\x80\x93"),
            "Zw\xC3\xB6lf \xE2\x80\x93");
  EXPECT_EQ(lists::Printable("a\xff"
                             "b\xC3"),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");
  EXPECT_EQ(lists::Printable("\xED\xA0\x80"),  // a surrogate
            "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
  // Quoted wraps the text in quotes and escapes the quote and the backslash as well as controls.
  EXPECT_EQ(lists::Quoted("say \"hi\"\\\n"), "\"say \\\"hi\\\"\\\\\\n\"");
  // The window program's spelling: codes only, and the same C1 escapes.
  EXPECT_EQ(lists::PrintableCodes("--a\nb\t\x7f\xC2\x9B\xff"),
            "--a\\x0ab\\x09\\x7f\\u009b\xEF\xBF\xBD");
}

// Each range is tested at its first and last escaped character and at the neighbours that show, so
// an off-by-one at either edge fails.
TEST(Printable, EscapesTheControlsBeyondAsciiAtTheirEdges) {
  struct Case {
    const char* what;
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"U+0080, first C1", "a\xC2\x80", "a\\u0080"},
      {"U+009B, a terminal escape",
       "\xC2\x9B"
       "2J",
       "\\u009b2J"},
      {"U+009F, last C1", "\xC2\x9F", "\\u009f"},
      {"U+00A0 shows", "\xC2\xA0", "\xC2\xA0"},
      {"U+200D shows", "\xE2\x80\x8D", "\xE2\x80\x8D"},
      {"U+200E, left-to-right mark", "\xE2\x80\x8E", "\\u200e"},
      {"U+200F, right-to-left mark", "\xE2\x80\x8F", "\\u200f"},
      {"U+2010 shows", "\xE2\x80\x90", "\xE2\x80\x90"},
      {"U+202A, first embedding", "\xE2\x80\xAA", "\\u202a"},
      {"U+202E, right-to-left override",
       "ab\xE2\x80\xAE"
       "cd",
       "ab\\u202ecd"},
      {"U+202F shows", "\xE2\x80\xAF", "\xE2\x80\xAF"},
      {"U+2065 shows", "\xE2\x81\xA5", "\xE2\x81\xA5"},
      {"U+2066, first isolate", "\xE2\x81\xA6", "\\u2066"},
      {"U+2069, last isolate", "\xE2\x81\xA9", "\\u2069"},
      {"U+206A shows", "\xE2\x81\xAA", "\xE2\x81\xAA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(lists::Printable(c.text), c.shown);
    EXPECT_EQ(lists::Quoted(c.text), "\"" + c.shown + "\"");
  }
}

TEST(Printable, CutsALongTextAtACharacterWithOneEllipsis) {
  // Three characters of two bytes each: the cut falls between characters,
  // and an escape is never split.
  const std::string three = "\xC3\xB6\xC2\x9B\xC3\xB6";
  // The limit counts characters, not bytes: with three allowed, nothing is cut and no ellipsis is
  // added; with two, the escape is kept whole and the ellipsis goes in place of the third
  // character.
  EXPECT_EQ(lists::Printable(three, 3), three.substr(0, 2) + "\\u009b\xC3\xB6");
  EXPECT_EQ(lists::Printable(three, 2), three.substr(0, 2) + "\\u009b...");
  // The ellipsis comes after the closing quote, and an empty text with a limit of 0 gets no
  // ellipsis.
  EXPECT_EQ(lists::Quoted("a\"bc", 2), "\"a\\\"\"...");
  EXPECT_EQ(lists::Quoted("", 0), "\"\"");
  const std::string huge(200000, 'x');
  // A very long text is cut to kMostQuoted characters.
  EXPECT_EQ(lists::Quoted(huge, lists::kMostQuoted),
            "\"" + huge.substr(0, lists::kMostQuoted) + "\"...");
}

}  // namespace
}  // namespace hostmuster
