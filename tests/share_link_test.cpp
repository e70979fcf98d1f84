// Lists carried by a link: the fragment read strictly, written so that it
// reads back, and applied to a window as a user would set the inputs.
#include "lists/share_link.h"

#include <gtest/gtest.h>

#include <string>

#include "generator/random_source.h"
#include "window/selection.h"

namespace hostmuster {
namespace {

using lists::ReadShareLink;
using lists::WriteShareLink;
using window::Inputs;
using window::MaxFactor;
using window::MinFactor;

// Copies the inputs and sets each (row, count) pair on the copy's owned and kept constraints, so a
// case can be written inline from a plain Inputs.
Inputs Constrained(Inputs inputs,
                   std::initializer_list<std::pair<int, int>> owned,
                   std::initializer_list<std::pair<int, int>> kept) {
  for (const auto& [row, count] : owned) {
    inputs.constraints.owned.Set(row, count);
  }
  for (const auto& [row, count] : kept) {
    inputs.constraints.kept.Set(row, count);
  }
  return inputs;
}

// Keys a fragment leaves out keep the default Inputs values: army 1, points "1000", magic on, orb
// and honours off, and both factors off. For example, "seed=...&army=13" changes only the army and
// the seed.
TEST(ReadShareLink, ReadsEveryKeyAndLeavesTheRestAtTheStartState) {
  struct Case {
    const char* fragment;
    Inputs inputs;
    std::optional<uint64_t> seed;
  };
  // A leading '#' is optional. Points is percent-decoded but otherwise kept exactly as typed,
  // spaces, tab, '+' and a non-ASCII letter included. The seed is trimmed of whitespace ("\t12 "
  // reads as 12), and "seed=0" gives a seed of 0, not an absent one.
  const Case cases[] = {
      {"", {}, std::nullopt},
      {"#", {}, std::nullopt},
      {"#army=6&points=2000&magic=1&orb=0&honours=1&max=double&min=off&seed="
       "1234",
       {6, "2000", true, false, true, MaxFactor::kDouble, MinFactor::kOff},
       1234},
      {"seed=18446744073709551615&army=13",
       {13, "1000", true, false, false, MaxFactor::kOff, MinFactor::kOff},
       UINT64_MAX},
      {"min=half&max=normal&magic=0&orb=1",
       {1, "1000", false, true, false, MaxFactor::kNormal, MinFactor::kHalf},
       std::nullopt},
      {"points=%201%20500.5%09",
       {1, " 1 500.5\t", true, false, false, MaxFactor::kOff, MinFactor::kOff},
       std::nullopt},
      {"points=+12",
       {1, "+12", true, false, false, MaxFactor::kOff, MinFactor::kOff},
       std::nullopt},
      {"points=&seed=0",
       {1, "", true, false, false, MaxFactor::kOff, MinFactor::kOff},
       0},
      {"points=%C3%A9%3Cb%3E",
       {1, "\xC3\xA9<b>", true, false, false, MaxFactor::kOff, MinFactor::kOff},
       std::nullopt},
      // Stray '&'s, as a paste leaves them, are empty pairs and skipped.
      {"&army=6&", {6}, std::nullopt},
      {"#&&army=2&&", {2}, std::nullopt},
      {"&", {}, std::nullopt},
      {"seed=\t12 ", {}, 12},
      // Orc: Goblins are row 9, Trolls row 10.
      {"army=5&own=9:20,10:3&keep=10:2",
       Constrained({5}, {{9, 20}, {10, 3}}, {{10, 2}}), std::nullopt},
      {"keep=4:999&own=4:0,5:999",
       Constrained({}, {{4, 0}, {5, 999}}, {{4, 999}}), std::nullopt},
      // Rows are checked against the army, given before them or after.
      {"own=13:1&army=10", Constrained({10}, {{13, 1}}, {}), std::nullopt},
      {"keep=2:1", Constrained({}, {}, {{2, 1}}), std::nullopt},
  };
  // The ASSERT stops at the first fragment that fails to read and prints the reader's own error.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fragment);
    const lists::ShareLinkRead read = ReadShareLink(c.fragment);
    ASSERT_TRUE(read.list.has_value()) << read.error;
    EXPECT_EQ(read.list->inputs, c.inputs);
    EXPECT_EQ(read.list->seed, c.seed);
  }
}

TEST(ReadShareLink, RefusesABadFragmentWithOneLine) {
  // Refused here: an army outside 1 to 13 or not in plain digits, flags other than 0 or 1, factor
  // words other than the lower-case ones (min has no "double"), and a repeated or empty key. Also
  // refused are broken percent escapes, an encoded NUL or newline, truncated, overlong or
  // surrogate UTF-8, a second '#', and a 10 KiB fragment.
  const std::string bad[] = {
      "army=0",
      "army=14",
      "army=Dwarf",
      "army=+6",
      "army=",
      "army=6.0",
      "magic=2",
      "orb=yes",
      "honours=",
      "max=triple",
      "min=double",
      "max=Normal",
      "seed=-1",
      "seed=18446744073709551616",
      "seed=1e3",
      "seed=0x10",
      "seed=",
      "colour=red",
      "army",
      "army=6&army=7",
      "&army=6&&army=7&",
      "=6",
      "points=%",
      "points=%4",
      "points=%zz",
      "points=%00",
      "points=%0A",
      "points=%C3",
      "points=%ED%A0%80",
      "points=%C0%AF",
      "army=6#seed=1",
      std::string(10 * 1024, 'x'),
  };
  // The rows and counts of `own` and `keep`, with the line each gets.
  const std::pair<const char*, const char*> counts[] = {
      {"own=", "own must be row:count pairs, not \"\""},
      {"keep=", "keep must be row:count pairs, not \"\""},
      {"own", "own has no value"},
      {"own=7:20&own=10:3", "own is given twice"},
      {"own=7", "own must be row:count pairs, not \"7\""},
      {"own=7:", "own must be row:count pairs, not \"7:\""},
      {"own=:3", "own must be row:count pairs, not \":3\""},
      {"own=7:20,", "own must be row:count pairs, not \"7:20,\""},
      {"own=,7:20", "own must be row:count pairs, not \",7:20\""},
      {"own=7:20;10:3", "own must be row:count pairs, not \"7:20;10:3\""},
      {"own=7:2:0", "own must be row:count pairs, not \"7:2:0\""},
      {"own=07:20", "own must be row:count pairs, not \"07:20\""},
      {"own=7:020", "own must be row:count pairs, not \"7:020\""},
      {"own=7:+20", "own must be row:count pairs, not \"7:+20\""},
      {"own=7:-1", "own must be row:count pairs, not \"7:-1\""},
      {"own=7%3A20", "own must be row:count pairs, not \"7%3A20\""},
      {"own=7:1e2", "own must be row:count pairs, not \"7:1e2\""},
      {"own=7: 20", "own must be row:count pairs, not \"7: 20\""},
      {"own=7:99999999999999999999",
       "own must be row:count pairs, not \"7:99999999999999999999\""},
      {"own=7:1x345678901234567890123",
       "own must be row:count pairs, not \"7:1x34567890123456789012\"..."},
      {"own=7:1000", "own counts run from 0 to 999, not \"1000\""},
      {"keep=7:0", "keep counts run from 1 to 999, not \"0\""},
      {"keep=7:1000", "keep counts run from 1 to 999, not \"1000\""},
      {"own=10:3,7:20", "own rows must ascend, each once, not \"10:3,7:20\""},
      {"keep=7:1,7:2", "keep rows must ascend, each once, not \"7:1,7:2\""},
      {"own=99:1", "own row 99 is not a unit row of any army"},
      {"own=0:1", "own row 0 is not a unit row of army 1"},
      {"army=6&own=14:1", "own row 14 is not a unit row of army 6"},
      {"keep=14:1&army=10", "keep row 14 is not a unit row of army 10"},
      {"keep=1:1&army=10", "keep row 1 is not a unit row of army 10"},
      {"keep=11:1", "keep row 11 is not a unit row of army 1"},
  };
  // These messages spell out the own/keep rules. Values are comma-joined row:count pairs in digits
  // only, with no leading zero, sign or space. Own counts run 0 to 999 and keep counts 1 to 999.
  // Rows ascend, each once, and must be unit rows of the army, which is 1 when none is given. A
  // quoted value longer than 24 characters is cut there and followed by "...": the 25-character
  // "7:1x..." loses its last character.
  for (const auto& [fragment, error] : counts) {
    EXPECT_EQ(ReadShareLink(fragment).error, error) << fragment;
  }
  for (const std::string& fragment : bad) {
    // Only the first 40 characters are traced, so the 10 KiB case stays readable.
    SCOPED_TRACE(fragment.substr(0, 40));
    const lists::ShareLinkRead read = ReadShareLink(fragment);
    EXPECT_FALSE(read.list.has_value());
    EXPECT_FALSE(read.error.empty());
    // Whatever the fragment, the 10 KiB one included, the error is a single line under 100
    // characters.
    EXPECT_EQ(read.error.find('\n'), std::string::npos);
    EXPECT_LT(read.error.size(), 100u);
  }
}

// The seed is quoted in every message, with a byte that cannot be printed written as a \x escape:
// ESC and 0xFE show as \x1b\xfe. "-0" counts as not a whole number, while "-1" counts as a whole
// number outside the range.
TEST(ReadShareLink, NamesWhatIsWrongWithASeed) {
  const std::pair<const char*, const char*> cases[] = {
      {"seed=", "seed \"\" is empty"},
      {"seed=1e3", "seed \"1e3\" is not a whole number"},
      {"seed=5.0", "seed \"5.0\" is not a whole number"},
      {"seed=-0", "seed \"-0\" is not a whole number"},
      {"seed=0x10", "seed \"0x10\" is not a whole number"},
      // A byte it cannot print as every message writes one.
      {"seed=\x1b\xfe", "seed \"\\x1b\\xfe\" is not a whole number"},
      {"seed=-1", "seed \"-1\" is outside 0 to 18446744073709551615"},
      {"seed=18446744073709551616",
       "seed \"18446744073709551616\" is outside 0 to 18446744073709551615"},
  };
  for (const auto& [fragment, error] : cases) {
    EXPECT_EQ(ReadShareLink(fragment).error, error) << fragment;
  }
}

// The longest link a writer may hand out is read back whole; one character
// more is refused before any of it is read.
TEST(ReadShareLink, ReadsUpToTheLimitAndNoFurther) {
  // With points emptied, base is the length of a link carrying everything but the target. Filling
  // points with kMaxShareLinkSize - base sevens, which need no escaping, makes the link exactly
  // the limit.
  Inputs inputs;
  inputs.points.clear();
  const std::size_t base = WriteShareLink(inputs, UINT64_MAX).size();
  inputs.points = std::string(lists::kMaxShareLinkSize - base, '7');
  const std::string longest = WriteShareLink(inputs, UINT64_MAX);
  ASSERT_EQ(longest.size(), lists::kMaxShareLinkSize);
  // The leading '#' is not counted: this string is one longer than the limit and still reads.
  const lists::ShareLinkRead read = ReadShareLink("#" + longest);
  ASSERT_TRUE(read.list.has_value()) << read.error;
  EXPECT_EQ(read.list->inputs, inputs);
  EXPECT_EQ(read.list->seed, UINT64_MAX);

  // Every unit row owned and kept at three digits fits beside the
  // longest target text a link is handed out with.
  Inputs constrained = inputs;
  // Rows 2 to 13 of army 10 are filled; the refusals above show that rows 1 and 14 are not unit
  // rows of that army.
  constrained.army = 10;
  constrained.points = std::string(4096, '7');
  // The two keys add about 160 characters: eight "r:999" and four "rr:999" pairs with commas make
  // 75 each, plus "&own=" or "&keep=".
  for (int row = 2; row <= 13; ++row) {
    constrained.constraints.owned.Set(row, 999);
    constrained.constraints.kept.Set(row, 999);
  }
  const std::string full = WriteShareLink(constrained, UINT64_MAX);
  ASSERT_LE(full.size(), lists::kMaxShareLinkSize);
  const lists::ShareLinkRead full_read = ReadShareLink(full);
  ASSERT_TRUE(full_read.list.has_value()) << full_read.error;
  EXPECT_EQ(full_read.list->inputs, constrained);

  // One more seven makes the link kMaxShareLinkSize + 1, and the message names 8192.
  inputs.points += '7';
  const lists::ShareLinkRead over =
      ReadShareLink(WriteShareLink(inputs, UINT64_MAX));
  EXPECT_FALSE(over.list.has_value());
  EXPECT_EQ(over.error, "the link is longer than 8192 characters");
}

// The stats view may carry a lists count. Key order does not matter, and the seed stays optional
// there as elsewhere.
TEST(ReadShareLink, ReadsTheStatisticsViewWithItsCount) {
  struct Case {
    const char* fragment;
    std::optional<uint64_t> lists;
    std::optional<uint64_t> seed;
  };
  const Case cases[] = {
      {"army=6&points=2000&seed=1234&view=stats&lists=10000", 10000, 1234},
      {"view=stats", std::nullopt, std::nullopt},
      {"lists=1000000&view=stats", 1000000, std::nullopt},
      {"view=stats&lists=1000&seed=0", 1000, 0},
      {"view=stats&lists=100000", 100000, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fragment);
    const lists::ShareLinkRead read = ReadShareLink(c.fragment);
    ASSERT_TRUE(read.list.has_value()) << read.error;
    EXPECT_TRUE(read.list->stats_view);
    EXPECT_EQ(read.list->stats_lists, c.lists);
    EXPECT_EQ(read.list->seed, c.seed);
  }
  // Without view=stats the flag stays false.
  EXPECT_FALSE(ReadShareLink("army=6&seed=1").list->stats_view);
}

TEST(ReadShareLink, RefusesAnyOtherViewOrCount) {
  // Only the lower-case view "stats" reads, and lists is taken only with it. 1000, 10000, 100000
  // and 1000000 read, while 500 and 10001 are refused, as are a sign, a leading zero, an exponent,
  // an escaped comma, an empty value and a repeat.
  const char* bad[] = {
      "view=list",
      "view=Stats",
      "view=",
      "view",
      "view=stats&view=stats",
      "view=stats&lists=500",
      "view=stats&lists=10001",
      "view=stats&lists=+1000",
      "view=stats&lists=01000",
      "view=stats&lists=1e4",
      "view=stats&lists=10%2C000",
      "view=stats&lists=",
      "view=stats&lists=1000&lists=1000",
      "lists=10000",
      "army=6&seed=1&lists=1000",
  };
  for (const char* fragment : bad) {
    SCOPED_TRACE(fragment);
    const lists::ShareLinkRead read = ReadShareLink(fragment);
    EXPECT_FALSE(read.list.has_value());
    EXPECT_FALSE(read.error.empty());
    EXPECT_EQ(read.error.find('\n'), std::string::npos);
  }
}

TEST(WriteShareLink, WritesTheDocumentedFormAndReadsBack) {
  const Inputs inputs{
      6, "2000", true, false, true, MaxFactor::kDouble, MinFactor::kOff};
  // Keys come out in a fixed order: army, points, magic, orb, honours, max, min, then own and keep
  // when set, then seed, then view and lists when a count is passed.
  EXPECT_EQ(WriteShareLink(inputs, 1234),
            "army=6&points=2000&magic=1&orb=0&honours=1&max=double&min=off"
            "&seed=1234");
  EXPECT_EQ(WriteShareLink(inputs, 1234, 100000),
            "army=6&points=2000&magic=1&orb=0&honours=1&max=double&min=off"
            "&seed=1234&view=stats&lists=100000");
  // With no seed the seed key is left out, and the stats count still reads back.
  const lists::ShareLinkRead stats =
      ReadShareLink(WriteShareLink(inputs, std::nullopt, 1000));
  ASSERT_TRUE(stats.list.has_value()) << stats.error;
  EXPECT_EQ(stats.list->inputs, inputs);
  EXPECT_TRUE(stats.list->stats_view);
  EXPECT_EQ(stats.list->stats_lists, 1000u);
  // An own count of 0 is written, matching the reader's 0 to 999 range, and rows come out
  // ascending.
  EXPECT_EQ(
      WriteShareLink(Constrained(inputs, {{7, 20}, {10, 0}}, {{10, 2}}), 1234),
      "army=6&points=2000&magic=1&orb=0&honours=1&max=double&min=off"
      "&own=7:20,10:0&keep=10:2&seed=1234");
  EXPECT_EQ(WriteShareLink(Constrained(inputs, {}, {{12, 999}}), 1234),
            "army=6&points=2000&magic=1&orb=0&honours=1&max=double&min=off"
            "&keep=12:999&seed=1234");
  // Points holding '&', '#', '%', '+', a space and a euro sign must be escaped for the link to
  // read back. Empty points and a mix of owned and kept rows are round-tripped too.
  const Inputs awkward[] = {
      {2, "1 000&seed=5#x=%20+\xE2\x82\xAC", false, true, false,
       MaxFactor::kNormal, MinFactor::kHalf},
      {13, "", true, true, true, MaxFactor::kOff, MinFactor::kNormal},
      Constrained({10, "3000"}, {{2, 1}, {13, 0}}, {{2, 1}, {6, 40}}),
  };
  for (const Inputs& in : awkward) {
    const std::string link = WriteShareLink(in, std::nullopt);
    // The written link never holds a '#', since the reader refuses a second one.
    EXPECT_EQ(link.find('#'), std::string::npos) << link;
    const lists::ShareLinkRead read = ReadShareLink(link);
    ASSERT_TRUE(read.list.has_value()) << read.error;
    EXPECT_EQ(read.list->inputs, in);
    EXPECT_FALSE(read.list->seed.has_value());
  }
}

TEST(ApplySharedList, DrawsTheListOfItsSeedFromAnyWindow) {
  const lists::SharedList shared =
      *ReadShareLink(
           "army=9&points=3000&magic=0&honours=1&max=normal&min=half&seed=77")
           .list;
  generator::SeededRandom random_a;
  window::Selection by_link(random_a);
  // Max doubled and a press made before the link is applied show that the link's max=normal and
  // its seed override what the window held.
  by_link.CheckMax.UserClick();
  by_link.OptMaxDouble.UserClick();
  by_link.CmdGenerate.UserClick();
  EXPECT_TRUE(lists::ApplySharedList(shared, by_link).empty());
  // This press after applying draws with the link's seed, as ListSeed confirms below.
  by_link.CmdGenerate.UserClick();

  generator::SeededRandom random_b;
  window::Selection by_hand(random_b);
  // Army 9 is list index 8, because the list counts from 0 and armies from 1. Check1 and Check2
  // then flip magic and honours from their start state.
  by_hand.List1.SetSelectedIndex(8);
  by_hand.Text1.SetText("3000");
  by_hand.Check1.UserClick();
  by_hand.Check2.UserClick();
  by_hand.CheckMax.UserClick();
  by_hand.Checkmin.UserClick();
  by_hand.OptMinHalf.UserClick();
  // SetNextSeed makes the next press draw with 77, as the link's seed does.
  by_hand.SetNextSeed(77);
  by_hand.CmdGenerate.UserClick();

  EXPECT_EQ(by_link.ListSeed(), 77u);
  EXPECT_EQ(by_link.List2.Lines(), by_hand.List2.Lines());
  EXPECT_EQ(by_link.List3.Lines(), by_hand.List3.Lines());
  EXPECT_EQ(by_link.List4.Lines(), by_hand.List4.Lines());
  EXPECT_EQ(by_link.Label2.Caption(), by_hand.Label2.Caption());
  // Written back, the link gains orb=0, which the reader filled in from the start state when the
  // key was missing.
  EXPECT_EQ(
      lists::WriteShareLink(window::ShownInputs(by_link), by_link.ListSeed()),
      "army=9&points=3000&magic=0&orb=0&honours=1&max=normal&min=half"
      "&seed=77");
}

// A link's collection and kept rows replace the window's, so the link
// draws its list whatever the opening window held, and writes back whole.
TEST(ApplySharedList, DrawsWithTheLinksCollectionAndKeptRows) {
  constexpr int kGoblins = 9;
  constexpr int kTrolls = 10;
  const std::string link =
      "army=5&points=2000&magic=1&orb=0&honours=0&max=double&min=off"
      "&own=9:20,10:3&keep=10:2&seed=31";
  // The opening window shows army 5 (list index 4) and owns no Goblins; the link's own=9:20 must
  // replace that collection.
  generator::SeededRandom random_a;
  window::Selection by_link(random_a);
  by_link.List1.SetSelectedIndex(4);
  generator::RowCounts other;
  other.Set(kGoblins, 0);  // the opening window owns none
  by_link.holdings().SetCollection(5, other);
  EXPECT_TRUE(
      lists::ApplySharedList(*ReadShareLink(link).list, by_link).empty());
  by_link.CmdGenerate.UserClick();

  generator::SeededRandom random_b;
  window::Selection by_hand(random_b);
  by_hand.List1.SetSelectedIndex(4);
  by_hand.Text1.SetText("2000");
  by_hand.CheckMax.UserClick();
  by_hand.OptMaxDouble.UserClick();
  generator::RowCounts owned, kept;
  owned.Set(kGoblins, 20);
  owned.Set(kTrolls, 3);
  kept.Set(kTrolls, 2);
  by_hand.holdings().SetCollection(5, owned);
  by_hand.holdings().SetKept(5, kept);
  by_hand.SetNextSeed(31);
  by_hand.CmdGenerate.UserClick();

  // The press must end with a list, so the comparisons below are of drawn lists.
  ASSERT_EQ(by_link.LastPress().end, generator::RunEnd::kListed);
  EXPECT_EQ(by_link.List2.Lines(), by_hand.List2.Lines());
  EXPECT_EQ(by_link.List3.Lines(), by_hand.List3.Lines());
  const auto& picked = by_link.state().Picked;
  // The draw keeps the link's limits: at most the 20 owned Goblins, and between the 2 kept and 3
  // owned Trolls.
  EXPECT_LE(picked[kGoblins].Count, 20);
  EXPECT_GE(picked[kTrolls].Count, 2);
  EXPECT_LE(picked[kTrolls].Count, 3);
  // The link written back is identical to the one applied, own and keep included.
  EXPECT_EQ(
      lists::WriteShareLink(window::ShownInputs(by_link), by_link.ListSeed()),
      link);
}

// For points 800 with min=normal and orb=1, the window reports two notices, Use Min first and then
// Try for Orb. It leaves Use Min unchecked and Try for Orb checked, and both are disabled.
TEST(ApplySharedList, SaysWhatTheWindowDidNotTake) {
  generator::SeededRandom random;
  window::Selection w(random);
  const auto notices = lists::ApplySharedList(
      *ReadShareLink("points=800&min=normal&magic=0&orb=1").list, w);
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_NE(notices[0].find("Use Min"), std::string::npos);
  EXPECT_NE(notices[1].find("Try for Orb"), std::string::npos);
  EXPECT_FALSE(w.Checkmin.Checked());
  EXPECT_FALSE(w.Checkmin.Enabled);
  EXPECT_TRUE(w.CheckTryOrb.Checked());
  EXPECT_FALSE(w.CheckTryOrb.Enabled);
}

}  // namespace
}  // namespace hostmuster
