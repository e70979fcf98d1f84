// The page's window, driven as the page's script drives it: the same
// fragments, checks and list files that the browser gets.
#include "web/web_window.h"

#include <gtest/gtest.h>

#include <sstream>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "catalogue/armies.h"
#include "catalogue/unit_rows.h"
#include "cli/cli.h"
#include "lists/read_list_file.h"
#include "lists/share_link.h"

namespace hostmuster {
namespace {

using web::WebWindow;

// What `hostmuster-cli ARGS --format json` prints.
std::string CliJson(std::vector<const char*> args) {
  args.insert(args.begin(), "hostmuster-cli");
  args.push_back("--format");
  args.push_back("json");
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(cli::Run(static_cast<int>(args.size()), args.data(), out, err), 0)
      << err.str();
  return out.str();
}

void Replace(std::string& text, std::string_view from, std::string_view to) {
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

TEST(WebWindow, AFragmentOpensTheSameInputsAndListElsewhere) {
  WebWindow first;
  first.SelectArmy(5);
  first.TypeTarget("2500");
  ASSERT_TRUE(first.Click("Check2"));
  ASSERT_TRUE(first.Click("CheckMax"));
  ASSERT_TRUE(first.Click("OptMaxDouble"));
  EXPECT_FALSE(first.Click("NoSuchControl"));
  ASSERT_EQ(first.GenerateWithSeed("77"), "");

  WebWindow second;
  const web::Opened opened = second.OpenFragment(first.Fragment());
  EXPECT_EQ(opened.error, "");
  EXPECT_TRUE(opened.notices.empty());
  ASSERT_TRUE(opened.has_seed);
  EXPECT_EQ(opened.seed, "77");
  EXPECT_FALSE(opened.stats_view);
  ASSERT_EQ(second.GenerateWithSeed(opened.seed), "");
  EXPECT_EQ(second.Fragment(), first.Fragment());
  EXPECT_EQ(second.ListJson(), first.ListJson());
}

TEST(WebWindow, ABadFragmentOrSeedChangesNothing) {
  const std::string start = WebWindow().Fragment();
  WebWindow window;
  const web::Opened bad = window.OpenFragment("#army=99&points=3000");
  EXPECT_NE(bad.error, "");
  EXPECT_EQ(window.Fragment(), start);

  const web::Opened refused = window.OpenFragment("#points=500&min=half");
  EXPECT_EQ(refused.error, "");
  EXPECT_EQ(refused.notices.size(), 1u);

  EXPECT_NE(window.GenerateWithSeed("-1"), "");
  EXPECT_EQ(window.SeedText(), "");
  EXPECT_EQ(window.ListJson(), "");
  EXPECT_EQ(window.ListText(), "");
}

TEST(WebWindow, FragmentsTooLongToReadBackAreNotOffered) {
  WebWindow window;
  EXPECT_TRUE(window.FragmentFits());
  const std::string stats = window.StatsFragment("12", 10000);
  const lists::ShareLinkRead read = lists::ReadShareLink(stats);
  ASSERT_TRUE(read.list) << stats;
  EXPECT_TRUE(read.list->stats_view);
  EXPECT_EQ(read.list->stats_lists, 10000u);
  EXPECT_EQ(read.list->seed, 12u);
  EXPECT_EQ(window.StatsFragment("twelve", 10000), "");
  EXPECT_EQ(window.StatsFragment("12", 999), "");

  window.TypeTarget(std::string(lists::kMaxShareLinkSize, '7'));
  EXPECT_FALSE(window.FragmentFits());
  EXPECT_EQ(window.StatsFragment("12", 10000), "");

  // The page's module of files still draws such a list again from its
  // whole fragment, to write its list file.
  ASSERT_EQ(window.GenerateWithSeed("12"), "");
  WebWindow files;
  EXPECT_NE(files.OpenFragment(window.Fragment()).error, "");
  const web::Opened whole = files.OpenFragment(
      window.Fragment(), std::numeric_limits<std::size_t>::max());
  ASSERT_EQ(whole.error, "");
  ASSERT_EQ(files.GenerateWithSeed(whole.seed), "");
  EXPECT_EQ(files.ListJson(), window.ListJson());
}

// A list saved from the page is the command line's list file for the same
// seed and inputs, but for the program that wrote it.
TEST(WebWindow, ListFileIsTheCommandLinesBytesButForTheProgramName) {
  std::string cli = CliJson({"--army", "9", "--points", "3000", "--honours",
                             "--orb", "--min", "half", "--seed", "5"});
  const lists::ReadResult read = lists::ReadListFile(cli);
  ASSERT_TRUE(read.list) << read.error;

  WebWindow window;
  window.SelectArmy(8);
  window.TypeTarget("3000");
  ASSERT_TRUE(window.Click("Check2"));
  ASSERT_TRUE(window.Click("CheckTryOrb"));
  ASSERT_TRUE(window.Click("Checkmin"));
  ASSERT_TRUE(window.Click("OptMinHalf"));
  ASSERT_EQ(window.GenerateWithSeed(std::to_string(read.list->seed)), "");

  Replace(cli, "\"hostmuster-cli\"", "\"hostmuster-web\"");
  EXPECT_EQ(window.ListJson(), cli);
  EXPECT_EQ(window.SeedText(), std::to_string(read.list->seed));
  EXPECT_NE(window.ListText(), "");
}

// Dwarf's "Warriors" and "Handgunners"; Dwarf is army 1, selector index 0.
constexpr int kWarriors = 4;
constexpr int kHandgunners = 5;

// The count the shown list gives `row`.
int Shown(const WebWindow& window, int row) {
  return std::stoi(window.selection().List3.Lines().at(row));
}

TEST(WebWindow, TheCollectionIsSetByUnitRow) {
  WebWindow window;
  // Only unit rows, only 0 to 999; the general, the magic row and other
  // armies' counts are refused and change nothing.
  const struct {
    int army, row;
    std::optional<int> count;
    bool taken;
  } kCases[] = {
      {1, kWarriors, 4, true},
      {1, kHandgunners, 0, true},
      {1, 0, 1, false},
      {1, catalogue::MagicRow(1), 1, false},
      {1, kWarriors, 1000, false},
      {1, kWarriors, -1, false},
      {0, kWarriors, 1, false},
      {14, kWarriors, 1, false},
      {6, 2, 999, true},
      {6, 2, std::nullopt, true},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(window.SetOwned(c.army, c.row, c.count), c.taken)
        << c.army << " " << c.row;
  }
  EXPECT_EQ(window.selection().holdings().Collection(1).Get(kWarriors), 4);
  EXPECT_TRUE(window.selection().holdings().Collection(6).empty());

  const std::vector<web::UnitRow> rows = window.UnitRows(1);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front().row, 1);
  EXPECT_EQ(rows[kWarriors - 1].name, "Warriors");
  EXPECT_EQ(rows[kWarriors - 1].owned, 4);
  EXPECT_EQ(rows[kHandgunners - 1].owned, 0);
  EXPECT_EQ(rows.front().owned, std::nullopt);
  EXPECT_TRUE(window.UnitRows(0).empty());
}

TEST(WebWindow, PressesHoldToTheCollectionAndKeptRows) {
  WebWindow window;
  window.TypeTarget("3000");
  ASSERT_TRUE(window.SetOwned(1, kWarriors, 3));
  ASSERT_TRUE(window.SetOwned(1, kHandgunners, 0));
  for (int seed = 1; seed <= 20; ++seed) {
    ASSERT_EQ(window.GenerateWithSeed(std::to_string(seed)), "");
    EXPECT_LE(Shown(window, kWarriors), 3) << seed;
    EXPECT_EQ(Shown(window, kHandgunners), 0) << seed;
  }
  // Keepable: unit rows with a count, never the general.
  const std::vector<int> keepable = window.KeepableRows();
  ASSERT_FALSE(keepable.empty());
  for (int row : keepable) {
    EXPECT_TRUE(catalogue::IsUnitRow(1, row));
    EXPECT_GE(Shown(window, row), 1);
  }
  const int kept = keepable.back();
  const int count = Shown(window, kept);
  ASSERT_TRUE(window.selection().ToggleKept(kept));
  for (int seed = 100; seed < 110; ++seed) {
    ASSERT_EQ(window.GenerateWithSeed(std::to_string(seed)), "");
    EXPECT_EQ(Shown(window, kept), count) << seed;
  }
}

// A refused press shows nothing new: the list file and the seed stay those
// of the list on screen.
TEST(WebWindow, ARefusedPressKeepsTheListOnShow) {
  WebWindow window;
  window.SelectArmy(catalogue::kBrettonianArmy - 1);
  ASSERT_EQ(window.GenerateWithSeed("3"), "");
  const std::string file = window.ListJson();
  const std::vector<int> keepable = window.KeepableRows();
  ASSERT_TRUE(window.SetOwned(catalogue::kBrettonianArmy,
                              catalogue::kBrettonianKnightsRow, 0));
  ASSERT_TRUE(window.Click("Check2"));
  ASSERT_EQ(window.GenerateWithSeed("4"), "");
  EXPECT_EQ(window.selection().LastPress().end, generator::RunEnd::kRefused);
  EXPECT_NE(window.selection().LastPress().line, "");
  EXPECT_EQ(window.ListJson(), file);
  EXPECT_EQ(window.SeedText(), "3");
  // Every press is refused while no Knights are owned, so no row is
  // offered to keep; the rows come back with the Knights.
  EXPECT_TRUE(window.KeepableRows().empty());
  ASSERT_TRUE(window.SetOwned(catalogue::kBrettonianArmy,
                              catalogue::kBrettonianKnightsRow, {}));
  EXPECT_EQ(window.KeepableRows(), keepable);
}

// A link's list is drawn with the link's own constraints, by the press
// that draws it; the player's collection is never written, and the press
// after reads it again.
TEST(WebWindow, ALinkDrawsWithItsOwnConstraintsAndTheCollectionStays) {
  WebWindow player;
  ASSERT_TRUE(player.SetOwned(1, kWarriors, 0));

  WebWindow sharer;
  sharer.TypeTarget("3000");
  ASSERT_TRUE(sharer.SetOwned(1, kHandgunners, 1));
  ASSERT_EQ(sharer.GenerateWithSeed("1"), "");
  ASSERT_GT(Shown(sharer, kWarriors), 0);

  ASSERT_EQ(player.OpenFragment(sharer.Fragment()).error, "");
  EXPECT_EQ(player.selection().holdings().Collection(1).Get(kWarriors), 0);
  EXPECT_EQ(player.UnitRows(1)[kWarriors - 1].owned, 0);
  ASSERT_EQ(player.GenerateWithSeed("1"), "");
  EXPECT_EQ(player.ListJson(), sharer.ListJson());
  // The list on show still says what it was drawn with.
  EXPECT_EQ(player.Fragment(), sharer.Fragment());
  ASSERT_EQ(player.GenerateWithSeed("1"), "");
  EXPECT_EQ(Shown(player, kWarriors), 0);

  // A statistics view draws with the link's constraints itself; a link
  // without a seed draws nothing. Either way the next press is the
  // player's.
  for (const std::string suffix : {"&view=stats&lists=1000", ""}) {
    std::string link = sharer.Fragment() + suffix;
    if (suffix.empty()) link.erase(link.find("&seed="));
    const web::Opened opened = player.OpenFragment(link);
    ASSERT_EQ(opened.error, "") << link;
    EXPECT_EQ(opened.constraints.owned.Get(kHandgunners), 1) << link;
    EXPECT_EQ(player.selection().NextPressConstraints().owned.Get(kWarriors),
              0)
        << link;
  }
}

}  // namespace
}  // namespace hostmuster
