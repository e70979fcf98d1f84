// hostmuster-cli as a script would use it: output, reproducibility, errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalogue/armies.h"
#include "catalogue/magic_items.h"
#include "cli/cli.h"

namespace hostmuster {
namespace {

struct Result {
  int status;
  std::string out;
  std::string err;
};

Result RunCli(std::vector<const char*> args) {
  args.insert(args.begin(), "hostmuster-cli");
  std::ostringstream out, err;
  const int status = cli::Run(static_cast<int>(args.size()), args.data(), out, err);
  return {status, out.str(), err.str()};
}

std::vector<nlohmann::json> JsonLines(const std::string& text) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// The points of a listed magic item, found by its name in the catalogue.
int ItemPoints(const std::string& name) {
  for (const catalogue::MagicItem& item : catalogue::kMagicItems) {
    if (!item.Name.empty() && item.Name == name) return item.Points;
  }
  ADD_FAILURE() << "no magic item named " << name;
  return 0;
}

TEST(Cli, SeededJsonRunsAreReproducibleAndCarryTheListedFields) {
  const Result first = RunCli({"--seed", "7", "--runs", "3", "--format", "json"});
  const Result second = RunCli({"--seed", "7", "--runs", "3", "--format", "json"});
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, second.out);
  const auto runs = JsonLines(first.out);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_NE(runs[0], runs[1]);
  for (const nlohmann::json& run : runs) {
    EXPECT_EQ(run["army"], "Dwarf");
    EXPECT_EQ(run["target"], "1000");
    EXPECT_GE(run["attempts"], 1);
    EXPECT_EQ(run["units"].size(), 13u);
    int paid = 0;
    for (const auto& unit : run["units"]) paid += unit["points"].get<int>();
    for (const auto& item : run["magic"]) paid += ItemPoints(item.get<std::string>());
    EXPECT_EQ(run["total"].get<int>(), paid);
    EXPECT_EQ(run["columns"]["names"].back(), "        TOTAL");
    EXPECT_EQ(run["columns"]["points"].back(), std::to_string(run["total"].get<int>()));
    EXPECT_EQ(run["columns"]["counts"].size(), 13u);
    EXPECT_EQ(run["magic"].size(), run["units"][11]["count"].get<size_t>());
  }
}

TEST(Cli, OptionsReachTheWindowAsAUserWouldSetThem) {
  const std::vector<const char*> vampire_2500 = {"--army", "vampire", "--points", "2500",
                                                 "--seed", "3", "--runs", "200",
                                                 "--format", "json"};
  std::vector<const char*> every_option = vampire_2500;
  every_option.insert(every_option.end(),
                      {"--honours", "--orb", "--max", "double", "--min", "half"});
  const Result result = RunCli(every_option);
  const Result no_option = RunCli(vampire_2500);
  ASSERT_EQ(result.status, 0) << result.err;
  ASSERT_EQ(no_option.status, 0) << no_option.err;
  const auto lists = JsonLines(result.out);
  const auto plain_lists = JsonLines(no_option.out);
  ASSERT_EQ(lists.size(), 200u);

  const catalogue::ArmyRows& rows = catalogue::kCatalogue[catalogue::kVampireArmy];
  // A standard row is held to its maximum count times the Use Max factor.
  const auto most_over_maximum = [&rows](const std::vector<nlohmann::json>& runs) {
    double most = 0;
    for (const nlohmann::json& run : runs) {
      for (int row = 1; rows[row].Kind != catalogue::kKindMagic; ++row) {
        if (rows[row].Rule != catalogue::kRuleStandard) continue;
        most = std::max(most, run["units"][row]["count"].get<double>() / rows[row].MaxCount);
      }
    }
    return most;
  };
  const auto count_lists = [](const std::vector<nlohmann::json>& runs, auto has) {
    return std::count_if(runs.begin(), runs.end(), has);
  };
  const auto has_honours = [](const nlohmann::json& run) { return !run["honours"].empty(); };
  const auto has_orb = [](const nlohmann::json& run) {
    for (const auto& item : run["magic"]) {
      if (item == "ORB of Majesty  30pts") return true;
    }
    return false;
  };

  for (const nlohmann::json& run : lists) {
    EXPECT_EQ(run["army"], "Vampire");
    EXPECT_EQ(run["target"], "2500");
    EXPECT_EQ(run["units"][0]["name"], "Vamire Lord with..");
    // Use Min Half at 2500 asks for each row's minimum count times 2 / 2:
    // three "Skeletons" and three "Zombies".
    for (int row = 1; rows[row].Kind != catalogue::kKindMagic; ++row) {
      if (rows[row].Kind == catalogue::kKindSpecial) continue;
      EXPECT_GE(run["units"][row]["count"].get<int>(), rows[row].MinCount)
          << rows[row].Name;
    }
    EXPECT_GE(run["units"][6]["count"].get<int>(), 3);
    EXPECT_GE(run["units"][7]["count"].get<int>(), 3);
  }
  // Use Max Double at 2500: factor 2 * 2, which Normal (2) would not reach
  // and no Use Max at all would exceed.
  EXPECT_EQ(most_over_maximum(lists), 4.0);
  EXPECT_GT(most_over_maximum(plain_lists), 4.0);
  // Honours and the Orb appear only when asked for.
  EXPECT_GT(count_lists(lists, has_honours), 0);
  EXPECT_EQ(count_lists(plain_lists, has_honours), 0);
  EXPECT_GT(count_lists(lists, has_orb), 0);
  EXPECT_EQ(count_lists(plain_lists, has_orb), 0);
}

TEST(Cli, TextShowsTheThreeColumnsSideBySide) {
  // Honours and magic items give the names column lines of their own; the
  // total line has no count.
  const std::vector<const char*> args = {"--seed", "1", "--army", "10", "--honours",
                                         "--points", "3000"};
  const Result result = RunCli(args);
  std::vector<const char*> json_args = args;
  json_args.insert(json_args.end(), {"--format", "json"});
  const Result json = RunCli(json_args);
  ASSERT_EQ(result.status, 0) << result.err;
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json list = JsonLines(json.out).at(0);
  ASSERT_FALSE(list["honours"].empty());
  const auto& counts = list["columns"]["counts"];
  const auto& names = list["columns"]["names"];
  const auto& points = list["columns"]["points"];

  std::vector<std::string> lines;
  std::istringstream in(result.out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("Vamire Lord with..") != std::string::npos;
  });
  ASSERT_GE(lines.end() - first, static_cast<long>(names.size())) << result.out;

  // Counts right-aligned, names left-aligned, points right-aligned, two
  // blanks between columns, nothing after the last entry of a line.
  const auto widest = [](const nlohmann::json& column) {
    std::size_t width = 0;
    for (const auto& entry : column) width = std::max(width, entry.get<std::string>().size());
    return width;
  };
  const std::size_t count_end = widest(counts);
  const std::size_t name_start = count_end + 2;
  const std::size_t points_end = name_start + widest(names) + 2 + widest(points);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& printed = first[static_cast<long>(i)];
    SCOPED_TRACE(printed);
    EXPECT_TRUE(printed.empty() || printed.back() != ' ');
    ASSERT_LE(printed.size(), points_end);
    const std::string line = printed + std::string(points_end - printed.size(), ' ');
    const std::string count = i < counts.size() ? counts[i].get<std::string>() : "";
    const std::string name = names[i];
    const std::string paid = points[i];
    EXPECT_EQ(line.substr(0, name_start),
              std::string(count_end - count.size(), ' ') + count + "  ");
    EXPECT_EQ(line.substr(name_start, name.size()), name);
    EXPECT_EQ(line.substr(points_end - paid.size()), paid);
  }
  EXPECT_TRUE(first[0].starts_with(" 1  Vamire Lord with..")) << first[0];
}

TEST(Cli, BadArgumentsExitTwoWithOneLineNamingWhatIsAllowed) {
  struct Case {
    std::vector<const char*> args;
    const char* says;
  };
  const Case cases[] = {
      {{"--army", "Elves"}, "Dark Elf"},
      {{"--army", "14"}, "1 to 13"},
      {{"--max", "triple"}, "normal or double"},
      {{"--min", "double"}, "normal or half"},
      {{"--format", "xml"}, "text or json"},
      {{"--runs", "0"}, "at least 1"},
      {{"--runs", "many"}, "--runs"},
      {{"--seed", "-1"}, "--seed"},
      {{"--points", "999", "--min", "normal"}, "1000"},
      {{"--orb", "--no-magic"}, "--orb"},
      {{"--frobnicate"}, "--frobnicate"},
      {{"--army"}, "--army"},
  };
  for (const Case& c : cases) {
    const Result result = RunCli(c.args);
    SCOPED_TRACE(c.args[0]);
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(result.out.empty());
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
  }
}

TEST(Cli, HelpVersionAndArmyListExitZero) {
  const Result help = RunCli({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: hostmuster-cli", 0), 0u);
  for (const char* option : {"--army", "--points", "--no-magic", "--orb", "--honours", "--max",
                             "--min", "--seed", "--runs", "--stats", "--format", "--list-armies",
                             "--version"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  const Result version = RunCli({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("hostmuster-cli ", 0), 0u);
  const Result armies = RunCli({"--list-armies"});
  EXPECT_EQ(std::count(armies.out.begin(), armies.out.end(), '\n'), 13);
  EXPECT_NE(armies.out.find("11\tDaemon Chaos"), std::string::npos);
}

TEST(Cli, StatsSummariseManyRuns) {
  const Result text = RunCli({"--seed", "2", "--runs", "2000", "--stats", "--army", "Vampire"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("Lahmia Bloodline"), std::string::npos);
  const Result json =
      RunCli({"--seed", "2", "--runs", "2000", "--stats", "--format", "json", "--army", "11"});
  const nlohmann::json stats = JsonLines(json.out).at(0);
  EXPECT_EQ(stats["lists"], 2000);
  EXPECT_EQ(stats["units"][2]["share"], 1.0);  // the forced "Sorcerer"
  EXPECT_GT(stats["total"]["lowest"].get<int>(), 1000);
  EXPECT_GE(stats["mean_attempts"].get<double>(), 1.0);
}

}  // namespace
}  // namespace hostmuster
