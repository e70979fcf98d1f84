// The page's window, driven as the page's script drives it: the same
// fragments, checks and list files that the browser gets.
#include "web/web_window.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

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
  EXPECT_EQ(second.ListFile("json"), first.ListFile("json"));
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
  EXPECT_EQ(window.ListFile("json"), "");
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
  EXPECT_EQ(window.ListFile("json"), cli);
  EXPECT_EQ(window.SeedText(), std::to_string(read.list->seed));
  EXPECT_NE(window.ListFile("txt"), "");
  EXPECT_EQ(window.ListFile("pdf"), "");
}

}  // namespace
}  // namespace hostmuster
