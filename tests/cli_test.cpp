// hostmuster-cli as a script would use it: output, reproducibility, errors.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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
    EXPECT_GE(run["total"].get<int>(), paid);
    EXPECT_EQ(run["columns"]["names"].back(), "        TOTAL");
    EXPECT_EQ(run["columns"]["points"].back(), std::to_string(run["total"].get<int>()));
    EXPECT_EQ(run["columns"]["counts"].size(), 13u);
    EXPECT_EQ(run["magic"].size(), run["units"][11]["count"].get<size_t>());
  }
}

TEST(Cli, OptionsReachTheWindowAsAUserWouldSetThem) {
  const Result result = RunCli({"--army", "vampire", "--points", "2500", "--honours", "--orb",
                                "--max", "double", "--min", "half", "--seed", "3", "--format",
                                "json"});
  ASSERT_EQ(result.status, 0) << result.err;
  const nlohmann::json run = JsonLines(result.out).at(0);
  EXPECT_EQ(run["army"], "Vampire");
  EXPECT_EQ(run["target"], "2500");
  EXPECT_EQ(run["units"][0]["name"], "Vamire Lord with..");
  // Use Min Half at 2500 asks for one "Skeletons" and one "Zombies".
  EXPECT_GE(run["units"][6]["count"].get<int>(), 1);
  EXPECT_GE(run["units"][7]["count"].get<int>(), 1);
}

TEST(Cli, TextShowsTheThreeColumnsSideBySide) {
  const Result result = RunCli({"--seed", "1", "--army", "12", "--no-magic"});
  ASSERT_EQ(result.status, 0) << result.err;
  std::istringstream lines(result.out);
  std::string first;
  std::getline(lines, first);
  EXPECT_EQ(first.substr(0, 10), "1  General");
  EXPECT_NE(first.find("125"), std::string::npos);
  EXPECT_NE(result.out.find("TOTAL"), std::string::npos);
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
      {{"--runs", "0"}, "from 1 to 1000000000"},
      {{"--runs", "1000000001"}, "from 1 to 1000000000"},
      {{"--runs", "many"}, "from 1 to 1000000000"},
      {{"--stats", "--jobs", "0"}, "--jobs must be a whole number from 1 to 256"},
      {{"--stats", "--jobs", "257"}, "from 1 to 256"},
      {{"--stats", "--jobs", "two"}, "from 1 to 256"},
      {{"--jobs", "2"}, "--jobs needs --stats"},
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
                             "--min", "--seed", "--runs", "--stats", "--jobs", "--format",
                             "--list-armies",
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
  EXPECT_EQ(stats["seed"], 2);
  EXPECT_EQ(stats["units"][2]["share"], 1.0);  // the forced "Sorcerer"
  EXPECT_GT(stats["total"]["lowest"].get<int>(), 1000);
  EXPECT_GE(stats["mean_attempts"].get<double>(), 1.0);
  // Threads change nothing; without --seed the summary names the seed it
  // drew from, and that seed draws it again.
  EXPECT_EQ(RunCli({"--seed", "2", "--runs", "2000", "--stats", "--format", "json", "--army",
                    "11", "--jobs", "3"})
                .out,
            json.out);
  const Result unseeded = RunCli({"--runs", "300", "--stats", "--format", "json"});
  const std::string seed = std::to_string(JsonLines(unseeded.out).at(0)["seed"].get<uint64_t>());
  EXPECT_EQ(RunCli({"--runs", "300", "--stats", "--format", "json", "--seed", seed.c_str()}).out,
            unseeded.out);
}

}  // namespace
}  // namespace hostmuster
