// Collection files: read strictly, with one line for each refusal, and
// written in catalogue order so that they read back as they were.
#include "lists/collection_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue/armies.h"
#include "catalogue/unit_rows.h"
#include "generator/constraints.h"
#include "generator/random_source.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace hostmuster {
namespace {

using lists::Collection;
using lists::ReadCollectionFile;

// Catalogue numbers used in place of names; the reader's own messages tie 5 to "Orc" and 10 to
// "Trolls", and each must be the number of that army or of that row within its army.
constexpr int kOrc = 5;
constexpr int kGoblins = 9;
constexpr int kTrolls = 10;
constexpr int kDwarf = 1;
constexpr int kWarriors = 4;

// A file of the current format with `armies` as the value of "armies".
std::string File(const std::string& armies) {
  // The header always says format "hostmuster-collection" and version 1, so a case can damage only
  // its armies. For example, File("{}") gives {"format": "hostmuster-collection", "version": 1,
  // "armies": {}}, a collection with nothing owned.
  return R"({"format": "hostmuster-collection", "version": 1, "armies": )" +
         armies + "}";
}

// Every case must yield no collection and an error that contains the expected text. The error must
// also be a single line and shorter than 400 bytes, even when the file names a 5000-byte army or
// row.
TEST(ReadCollectionFile, RefusesDamagedFilesWithOneLineNamingTheReason) {
  const std::string valid = File(R"({"Orc": {"Goblins": 20, "Trolls": 3}})");
  const std::string orc_rows = R"({"Orc": {)";
  struct Case {
    const char* what;
    std::string bytes;
    std::string says;
  };
  // Each expected text is a substring, so a message may go on past it, as with the lists of armies
  // and rows. For "two collections" the second copy starts at zero-based offset valid.size(), and
  // the message counts bytes from one: for a 60-byte valid file it names byte 61.
  const Case cases[] = {
      {"empty", " \n", "empty"},
      {"not JSON", "Orc: Goblins 20", "not JSON"},
      {"truncated", valid.substr(0, valid.size() - 5), "truncated"},
      {"two collections", valid + valid,
       "not one collection: more follows the JSON object at byte " +
           std::to_string(valid.size() + 1)},
      {"a NUL after it", valid + std::string(1, '\0'), "not one collection"},
      {"2 MiB", valid + std::string(2 * 1024 * 1024, ' '), "larger than 1 MiB"},
      {"an array", "[]", "not a Hostmuster collection (not a JSON object)"},
      {"no format", R"({"version": 1, "armies": {}})",
       "not a Hostmuster collection (no \"format\""},
      {"a list file", R"({"format": "hostmuster-list", "version": 1})",
       "a Hostmuster list, not a collection"},
      {"newer version",
       R"({"format": "hostmuster-collection", "version": 2, "armies": {}})",
       "made for a newer collection format (version 2); this program reads "
       "version 1"},
      {"version 0",
       R"({"format": "hostmuster-collection", "version": 0, "armies": {}})",
       "field \"version\" is 0, outside 1 to 1"},
      {"version 1.0",
       R"({"format": "hostmuster-collection", "version": 1.0, "armies": {}})",
       "field \"version\" must be a whole number, not 1.0"},
      {"no version", R"({"format": "hostmuster-collection", "armies": {}})",
       "missing field \"version\""},
      {"no armies", R"({"format": "hostmuster-collection", "version": 1})",
       "missing field \"armies\""},
      {"armies as array", File("[]"),
       "field \"armies\" must be an object, not an array"},
      {"army twice", File(R"({"Orc": {}, "Orc": {"Trolls": 1}})"),
       "field \"armies.Orc\" appears twice"},
      {"row twice", File(orc_rows + R"("Trolls": 1, "Trolls": 2}})"),
       "field \"armies.Orc.Trolls\" appears twice"},
      {"unknown army", File(R"({"Orcs": {}})"),
       "unknown army \"Orcs\" in \"armies\"; the armies are Dwarf, Empire, "},
      {"army in lower case", File(R"({"orc": {}})"), "unknown army \"orc\""},
      {"army by number", File(R"({"5": {"Trolls": 1}})"),
       "army \"5\" in \"armies\" goes by its name: \"Orc\""},
      {"army number 14", File(R"({"14": {}})"), "unknown army \"14\""},
      {"army as array", File(R"({"Orc": [3]})"),
       "field \"armies.Orc\" must be an object, not an array"},
      {"unknown row", File(orc_rows + R"("Goblin": 20}})"),
       "Orc has no unit row \"Goblin\"; its unit rows are Orc Hero, "},
      {"row of another army", File(orc_rows + R"("Warriors": 2}})"),
       "Orc has no unit row \"Warriors\""},
      {"row with a blank", File(orc_rows + R"("Trolls ": 2}})"),
       "Orc has no unit row \"Trolls \""},
      {"row by number", File(orc_rows + R"("10": 2}})"),
       "row \"10\" in \"armies.Orc\" goes by its name: \"Trolls\""},
      {"the general", File(orc_rows + R"("Orc Boss": 1}})"),
       "\"Orc Boss\" in \"armies.Orc\" is not a unit row"},
      {"the magic row", File(orc_rows + R"("Magic": 1}})"),
       "\"Magic\" in \"armies.Orc\" is not a unit row"},
      {"the bloodline row", File(R"({"Vampire": {"no Bloodline": 1}})"),
       "\"no Bloodline\" in \"armies.Vampire\" is not a unit row"},
      {"the honours row", File(orc_rows + R"("battle honours": 1}})"),
       "is not a unit row"},
      {"row name with a control", File(orc_rows + "\"Tro\\u001blls\": 1}}"),
       "Orc has no unit row \"Tro\\x1blls\""},
      {"count 1000", File(orc_rows + R"("Trolls": 1000}})"),
       "field \"armies.Orc.Trolls\" is 1000, outside 0 to 999"},
      {"count -1", File(orc_rows + R"("Trolls": -1}})"),
       "field \"armies.Orc.Trolls\" is -1, outside 0 to 999"},
      {"count past 2^64",
       File(orc_rows + R"("Trolls": 99999999999999999999}})"),
       "is 99999999999999999999, outside 0 to 999"},
      {"count far below 0",
       File(orc_rows + R"("Trolls": -99999999999999999999}})"),
       "is -99999999999999999999, outside 0 to 999"},
      {"count 3.0", File(orc_rows + R"("Trolls": 3.0}})"),
       "field \"armies.Orc.Trolls\" must be a whole number, not 3.0"},
      {"count 1e2", File(orc_rows + R"("Trolls": 1e2}})"),
       "must be a whole number, not 1e2"},
      // One spelling for each count, as for a seed.
      {"count -0", File(orc_rows + R"("Trolls": -0}})"),
       "field \"armies.Orc.Trolls\" must be a whole number, not -0"},
      {"count 1e400", File(orc_rows + R"("Trolls": 1e400}})"),
       "a number too large"},
      {"count as text", File(orc_rows + R"("Trolls": "3"}})"),
       "field \"armies.Orc.Trolls\" must be a whole number, not a string"},
      {"count null for no limit", File(orc_rows + R"("Trolls": null}})"),
       "must be a whole number, not a null"},
      {"a long army name", File("{\"" + std::string(5000, 'x') + "\": {}}"),
       "unknown army \"" + std::string(64, 'x') + "\"... in \"armies\""},
      {"a long row name",
       File(orc_rows + "\"" + std::string(5000, 'x') + "\": 1}}"),
       "Orc has no unit row \"" + std::string(64, 'x') + "\"...; its"},
  };
  // SCOPED_TRACE adds the case's name to any failure inside the loop, since the same checks run
  // for all of them.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const lists::CollectionRead read = ReadCollectionFile(c.bytes);
    EXPECT_FALSE(read.collection);
    // The full error is streamed on failure, so a wrong message shows in full and not only as a
    // failed find.
    EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
    // One line for each refusal, so a caller can print the error as it is.
    EXPECT_EQ(read.error.find('\n'), std::string::npos) << read.error;
    // The longest is an army's unit rows, named for whoever wrote the file.
    EXPECT_LT(read.error.size(), 400u) << read.error;
  }
  // The undamaged file still reads, so each refusal above comes from its own damage and not from
  // the base text.
  EXPECT_TRUE(ReadCollectionFile(valid).collection);
}

// Each case must read with an empty error and give exactly the expected collection. That means key
// order, whitespace, CR/LF and unknown top-level keys such as "note" must not change the result.
TEST(ReadCollectionFile, ReadsWhatAnotherProgramMayWrite) {
  Collection orc;
  orc.owned[kOrc].Set(kGoblins, 20);
  orc.owned[kOrc].Set(kTrolls, 3);
  // Both ends of the count range. Goblins is set to 0 explicitly, so the comparison checks that a
  // zero read from the file matches a collection holding that zero.
  Collection edges;
  edges.owned[kOrc].Set(kGoblins, 0);
  edges.owned[kDwarf].Set(kWarriors, 999);
  struct Case {
    const char* what;
    std::string bytes;
    Collection read;
  };
  const Case cases[] = {
      {"as the format's page shows it",
       R"({"format": "hostmuster-collection", "version": 1, "armies": {"Orc": {"Goblins": 20, "Trolls": 3}}})",
       orc},
      {"keys in any order, blanks anywhere, keys it does not know",
       "\r\n{ \"armies\" :{\"Orc\":{\"Trolls\":3,\n\t\"Goblins\":20}},"
       "\"note\":[1e300,{\"x\":null}],\"version\":1,"
       "\"format\":\"hostmuster-collection\"}\n\n",
       orc},
      {"no armies at all", File("{}"), {}},
      {"an army with no rows", File(R"({"Orc": {}})"), {}},
      {"both ends of the range",
       File(R"({"Orc": {"Goblins": 0}, "Dwarf": {"Warriors": 999}})"), edges},
  };
  // "no armies at all" and "an army with no rows" both expect an empty Collection, so an army with
  // an empty object reads the same as an absent one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const lists::CollectionRead read = ReadCollectionFile(c.bytes);
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(read.collection, c.read);
  }
}

// The writer sorts by the catalogue: Dwarf comes before Orc, and Goblins before Trolls, although
// Trolls was set first. A row set to 0 is still written. Indentation is two spaces for each level,
// and the output ends with a newline.
TEST(WriteCollectionFile, WritesArmiesAndRowsInCatalogueOrderOneRowALine) {
  Collection collection;
  // Set out of order: the file follows the catalogue, not the calls.
  collection.owned[kOrc].Set(kTrolls, 3);
  collection.owned[kOrc].Set(kGoblins, 20);
  collection.owned[kDwarf].Set(kWarriors, 0);
  EXPECT_EQ(lists::WriteCollectionFile(collection),
            "{\n"
            "  \"format\": \"hostmuster-collection\",\n"
            "  \"version\": 1,\n"
            "  \"armies\": {\n"
            "    \"Dwarf\": {\n"
            "      \"Warriors\": 0\n"
            "    },\n"
            "    \"Orc\": {\n"
            "      \"Goblins\": 20,\n"
            "      \"Trolls\": 3\n"
            "    }\n"
            "  }\n"
            "}\n");
  // With nothing owned, "armies" is written as an empty object on one line.
  EXPECT_EQ(lists::WriteCollectionFile({}),
            "{\n"
            "  \"format\": \"hostmuster-collection\",\n"
            "  \"version\": 1,\n"
            "  \"armies\": {}\n"
            "}\n");
}

// Round trip over the whole catalogue. Armies are numbered from 1 to kArmyCount inclusive, and
// rows from 0 up to but not including kRowCount.
TEST(WriteCollectionFile, EveryUnitRowOfEveryArmyReadsBackAsItWas) {
  Collection every;
  int rows = 0;
  for (int army = 1; army <= catalogue::kArmyCount; ++army) {
    for (int row = 0; row < catalogue::kRowCount; ++row) {
      // Counts that differ from row to row and army to army, both ends of
      // the range among them, so that no two rows could be mixed up.
      if (catalogue::IsUnitRow(army, row)) {
        // This count stays in 0 to 999 because of the % 1000. For example, army 5, row 10 gives
        // (185 + 1010) % 1000 = 195.
        every.owned[army].Set(row, (army * 37 + row * 101) % 1000);
        ++rows;
      }
    }
  }
  // This stops the test if IsUnitRow selects too few rows, so the round trip cannot pass with
  // almost nothing in it.
  ASSERT_GT(rows, 150);
  const std::string bytes = lists::WriteCollectionFile(every);
  const lists::CollectionRead read = ReadCollectionFile(bytes);
  EXPECT_EQ(read.error, "");
  EXPECT_EQ(read.collection, every);
  // Beyond equality, each army read back must also pass generator::CheckOwned, which must return
  // std::nullopt.
  for (int army = 1; army <= catalogue::kArmyCount; ++army) {
    EXPECT_EQ(generator::CheckOwned(army, read.collection->owned[army]),
              std::nullopt);
  }

  // What the press would refuse is written as it is, and refused on
  // reading by name, rather than written as something else.
  Collection unsound;
  // A count of 1000 is outside 0 to 999. It must come back as a refusal naming that field and
  // value, which shows the writer kept 1000 and did not clamp it.
  unsound.owned[kOrc].Set(kTrolls, 1000);
  EXPECT_NE(ReadCollectionFile(lists::WriteCollectionFile(unsound))
                .error.find("\"armies.Orc.Trolls\" is 1000"),
            std::string::npos);
  // The army is reset so that only row 0 remains. The reader names that row "Orc Boss" and refuses
  // it as not a unit row.
  unsound.owned[kOrc] = {};
  unsound.owned[kOrc].Set(0, 1);
  EXPECT_NE(ReadCollectionFile(lists::WriteCollectionFile(unsound))
                .error.find("\"Orc Boss\" in \"armies.Orc\" is not a unit row"),
            std::string::npos);
}

// Each test gets its own folder under the system temporary directory, removed with everything in
// it by TearDown. The FreshSeed suffix keeps separate runs out of each other's folders.
class CollectionFileAt : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("hostmuster_collection_file_test_" +
               std::to_string(generator::FreshSeed()));
    std::filesystem::create_directory(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string Write(const char* name, const std::string& bytes) const {
    const std::filesystem::path path = folder_ / name;
    // Binary mode writes the bytes unchanged, so no newline translation occurs. The temporary
    // stream is closed at the end of this statement, so the file is complete before its path is
    // returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  std::filesystem::path folder_;
};

// A regular file with a valid collection must read. Each case after that must be refused with the
// expected text in its error.
TEST_F(CollectionFileAt, ReadsOnlyARegularFileUnderTheListFilesRules) {
  const lists::CollectionRead read = lists::ReadCollectionFileAt(
      Write("mine.json", File(R"({"Orc": {"Trolls": 3}})")));
  ASSERT_TRUE(read.collection) << read.error;
  EXPECT_EQ(read.collection->owned[kOrc].Get(kTrolls), 3);

  struct Case {
    const char* what;
    std::string path;
    std::string says;
  };
  // A missing file and a folder both fail at opening. The 2 MiB of padding is refused for its size
  // before the JSON is parsed.
  std::vector<Case> cases = {
      {"missing", (folder_ / "none.json").string(), "cannot open: "},
      {"a folder", folder_.string(), "cannot open: "},
      {"too long", Write("long.json", File("{}") + std::string(1 << 21, ' ')),
       "larger than 1 MiB"},
      {"damaged", Write("bad.json", File("{\"Orcs\": {}}")),
       "unknown army \"Orcs\""},
  };
#ifndef _WIN32
  const std::string fifo = (folder_ / "fifo").string();
  // ASSERT stops the test if the FIFO cannot be made, since the case below depends on it. Mode
  // 0600 gives access to the owner only.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO with no writer would wait for ever: it is never opened.
  cases.push_back({"a FIFO", fifo, "not a regular file"});
#endif
  // Each path goes through the same reader as the good file above, so the only difference between
  // cases is what lies at the path.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const lists::CollectionRead refused = lists::ReadCollectionFileAt(c.path);
    EXPECT_FALSE(refused.collection);
    EXPECT_NE(refused.error.find(c.says), std::string::npos) << refused.error;
  }
}

}  // namespace
}  // namespace hostmuster
