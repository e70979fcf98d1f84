// hostmuster-cli as a script would use it: output, reproducibility, errors.
#include "cli/cli.h"

#include "cli/progress_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/armies.h"
#include "catalogue/magic_items.h"
#include "catalogue/unit_rows.h"
#include "generator/random_source.h"
#include "lists/list_file.h"
#include "lists/program_version.h"
#include "lists/render.h"
#include "lists/together_side.h"
#include "window/selection.h"

#ifndef _WIN32
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
// posix_spawn below is given environ, so the child starts with the test's own environment.
extern char** environ;
#endif

namespace hostmuster {
namespace {

// One in-process run: the exit status and everything written to the two streams.
struct Result {
  int status;
  std::string out;
  std::string err;
};

// Runs cli::Run in this process, with string streams in place of standard output and error.
// "hostmuster-cli" is put in front as argv[0], so callers pass only the options.
Result RunCli(std::vector<const char*> args,
              std::optional<cli::ProgressTiming> progress = std::nullopt) {
  args.insert(args.begin(), "hostmuster-cli");
  std::ostringstream out, err;
  // The pointers in args must live through the call; the vector does, since it is a parameter held
  // by value.
  const int status =
      cli::Run(static_cast<int>(args.size()), args.data(), out, err, progress);
  return {status, out.str(), err.str()};
}

// Parses each line as one JSON document; nlohmann::json::parse throws on a malformed line, and the
// test fails on the exception.
std::vector<nlohmann::json> JsonLines(const std::string& text) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// The points of a listed magic item, found by its name in the catalogue.
int ItemPoints(const std::string& name) {
  // A linear search of kMagicItems; entries without a name are skipped.
  for (const catalogue::MagicItem& item : catalogue::kMagicItems) {
    if (!item.Name.empty() && item.Name == name) return item.Points;
  }
  // An unknown name records a failure and adds 0, so the total check that follows fails too.
  ADD_FAILURE() << "no magic item named " << name;
  return 0;
}

TEST(Cli, SeededJsonRunsAreReproducibleAndCarryTheListedFields) {
  const Result first =
      RunCli({"--seed", "7", "--runs", "3", "--format", "json"});
  const Result second =
      RunCli({"--seed", "7", "--runs", "3", "--format", "json"});
  ASSERT_EQ(first.status, 0) << first.err;
  // The same seed and options give identical bytes across the two runs.
  EXPECT_EQ(first.out, second.out);
  const auto runs = JsonLines(first.out);
  ASSERT_EQ(runs.size(), 3u);
  // Two presses of one series draw different lists.
  EXPECT_NE(runs[0], runs[1]);
  for (const nlohmann::json& run : runs) {
    EXPECT_EQ(run["army"], "Dwarf");
    EXPECT_EQ(run["target"], "1000");
    EXPECT_GE(run["attempts"], 1);
    // The default army, Dwarf, has 13 rows: the units, then Magic at row 11 and battle honours at
    // row 12.
    EXPECT_EQ(run["units"].size(), 13u);
    int paid = 0;
    for (const auto& unit : run["units"]) paid += unit["points"].get<int>();
    for (const auto& item : run["magic"])
      paid += ItemPoints(item.get<std::string>());
    // The total must equal the units' points plus each listed item's points, found through its
    // name.
    EXPECT_EQ(run["total"].get<int>(), paid);
    EXPECT_EQ(run["columns"]["names"].back(), "        TOTAL");
    EXPECT_EQ(run["columns"]["points"].back(),
              std::to_string(run["total"].get<int>()));
    EXPECT_EQ(run["columns"]["counts"].size(), 13u);
    // Row 11 is the Magic row, and its count equals the number of items listed.
    EXPECT_EQ(run["magic"].size(), run["units"][11]["count"].get<size_t>());
  }
}

TEST(Cli, OptionsReachTheWindowAsAUserWouldSetThem) {
  const std::vector<const char*> vampire_2500 = {
      "--army", "vampire", "--points", "2500",     "--seed",
      "3",      "--runs",  "200",      "--format", "json"};
  std::vector<const char*> every_option = vampire_2500;
  every_option.insert(every_option.end(), {"--honours", "--orb", "--max",
                                           "double", "--min", "half"});
  // Both runs share seed, army and points; only the flags and factors differ, so the differences
  // checked below come from the options.
  const Result result = RunCli(every_option);
  const Result no_option = RunCli(vampire_2500);
  ASSERT_EQ(result.status, 0) << result.err;
  ASSERT_EQ(no_option.status, 0) << no_option.err;
  const auto lists = JsonLines(result.out);
  const auto plain_lists = JsonLines(no_option.out);
  ASSERT_EQ(lists.size(), 200u);

  const catalogue::ArmyRows& rows =
      catalogue::kCatalogue[catalogue::kVampireArmy];
  // A standard row is held to its maximum count times the Use Max factor.
  const auto most_over_maximum =
      [&](const std::vector<nlohmann::json>& runs) {
        // The largest ratio of a standard row's count to its MaxCount, over every list of a run.
        double most = 0;
        for (const nlohmann::json& run : runs) {
          // The walk starts after the general at row 0 and stops at the first magic row, so the
          // Magic and honours rows are never measured.
          for (int row = 1; rows[row].Kind != catalogue::kKindMagic; ++row) {
            if (rows[row].Rule != catalogue::kRuleStandard) continue;
            // The division is done in double, so a count of exactly 4 times MaxCount gives exactly
            // 4.0.
            most = std::max(most, run["units"][row]["count"].get<double>() /
                                      rows[row].MaxCount);
          }
        }
        return most;
      };
  // A generic lambda, so any predicate over one list counts.
  const auto count_lists = [](const std::vector<nlohmann::json>& runs,
                              auto has) {
    return std::count_if(runs.begin(), runs.end(), has);
  };
  const auto has_honours = [](const nlohmann::json& run) {
    return !run["honours"].empty();
  };
  const auto has_orb = [](const nlohmann::json& run) {
    for (const auto& item : run["magic"]) {
      // The Orb is matched by its full catalogue name, with two spaces before the points.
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
      // Special rows are left out of the minimum check.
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
  // Without Use Max, some standard row in these 200 seeded lists goes past four times its maximum,
  // so the 4.0 bound above comes from the option.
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
  const std::vector<const char*> args = {
      "--seed", "1", "--army", "10", "--honours", "--points", "3000"};
  // The same press in text and in JSON; the JSON columns give the strings that the text must line
  // up.
  const Result result = RunCli(args);
  std::vector<const char*> json_args = args;
  json_args.insert(json_args.end(), {"--format", "json"});
  const Result json = RunCli(json_args);
  ASSERT_EQ(result.status, 0) << result.err;
  ASSERT_EQ(json.status, 0) << json.err;
  // at(0) throws if the run printed no line, which fails the test instead of reading past the end.
  const nlohmann::json list = JsonLines(json.out).at(0);
  ASSERT_FALSE(list["honours"].empty());
  const auto& counts = list["columns"]["counts"];
  const auto& names = list["columns"]["names"];
  const auto& points = list["columns"]["points"];

  std::vector<std::string> lines;
  std::istringstream in(result.out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // The table starts at the first line naming Vampire's general, because the text may carry header
  // lines before it.
  const auto first =
      std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("Vamire Lord with..") != std::string::npos;
      });
  // There must be at least one printed line for every entry of the names column.
  ASSERT_GE(lines.end() - first, static_cast<long>(names.size())) << result.out;

  // Counts right-aligned, names left-aligned, points right-aligned, two
  // blanks between columns, nothing after the last entry of a line.
  const auto widest = [](const nlohmann::json& column) {
    // The width of a column is its longest entry.
    std::size_t width = 0;
    for (const auto& entry : column)
      width = std::max(width, entry.get<std::string>().size());
    return width;
  };
  // With counts 2 wide, names 20 and points 4: names start at 4, and points end at 4 + 20 + 2 + 4
  // = 30.
  const std::size_t count_end = widest(counts);
  const std::size_t name_start = count_end + 2;
  const std::size_t points_end =
      name_start + widest(names) + 2 + widest(points);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& printed = first[static_cast<long>(i)];
    SCOPED_TRACE(printed);
    // No printed line ends in a blank.
    EXPECT_TRUE(printed.empty() || printed.back() != ' ');
    ASSERT_LE(printed.size(), points_end);
    // Short lines are padded out to points_end, so that the substr checks below work on every
    // line.
    const std::string line =
        printed + std::string(points_end - printed.size(), ' ');
    // The names column is longer than the counts column (honours, blank lines, TOTAL), so lines
    // past it have an empty count.
    const std::string count =
        i < counts.size() ? counts[i].get<std::string>() : "";
    const std::string name = names[i];
    const std::string paid = points[i];
    // The count is right-aligned in the first count_end columns and followed by two blanks.
    EXPECT_EQ(line.substr(0, name_start),
              std::string(count_end - count.size(), ' ') + count + "  ");
    EXPECT_EQ(line.substr(name_start, name.size()), name);
    // The points end exactly at points_end.
    EXPECT_EQ(line.substr(points_end - paid.size()), paid);
  }
  // " 1" shows that the count column is two characters wide for this list.
  EXPECT_TRUE(first[0].starts_with(" 1  Vamire Lord with..")) << first[0];
}

TEST(Cli, BadArgumentsExitTwoWithOneLineNamingWhatIsAllowed) {
  struct Case {
    std::vector<const char*> args;
    const char* says;
  };
  // Each case gives only a part that the one error line must contain.
  const Case cases[] = {
      {{"--army", "Elves"}, "Dark Elf"},
      {{"--army", "14"}, "1 to 13"},
      {{"--max", "triple"}, "normal or double"},
      {{"--min", "double"}, "normal or half"},
      {{"--format", "xml"}, "text, json, markdown or html"},
      {{"--runs", "0"}, "from 1 to 1000000000"},
      {{"--runs", "1000000001"}, "from 1 to 1000000000"},
      {{"--runs", "many"}, "from 1 to 1000000000"},
      {{"--stats", "--jobs", "0"},
       "--jobs must be a whole number from 1 to 256"},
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
    // Exactly one newline means exactly one line on standard error.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1)
        << result.err;
    EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
  }
}

TEST(Cli, HelpVersionAndArmyListExitZero) {
  const Result help = RunCli({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: hostmuster-cli", 0), 0u);
  // Every option must appear somewhere in the help text.
  for (const char* option :
       {"--army", "--points", "--no-magic", "--orb", "--honours", "--max",
        "--min", "--seed", "--runs", "--stats", "--jobs", "--format", "--own",
        "--keep", "--list-armies", "--version"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  const Result version = RunCli({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("hostmuster-cli ", 0), 0u);
  const Result armies = RunCli({"--list-armies"});
  // One line per army, 13 in all, each as number, tab, name.
  EXPECT_EQ(std::count(armies.out.begin(), armies.out.end(), '\n'), 13);
  EXPECT_NE(armies.out.find("11\tDaemon Chaos"), std::string::npos);
}

TEST(Cli, StatsSummariseManyRuns) {
  const Result text =
      RunCli({"--seed", "2", "--runs", "2000", "--stats", "--army", "Vampire"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("Lahmia Bloodline"), std::string::npos);
  const Result json = RunCli({"--seed", "2", "--runs", "2000", "--stats",
                              "--format", "json", "--army", "11"});
  const nlohmann::json stats = JsonLines(json.out).at(0);
  EXPECT_EQ(stats["lists"], 2000);
  EXPECT_EQ(stats["seed"], 2);
  // Row 2 is drawn in every one of the 2000 lists, so its share is 1.0.
  EXPECT_EQ(stats["units"][2]["share"], 1.0);  // the forced "Sorcerer"
  EXPECT_GT(stats["total"]["lowest"].get<int>(), 1000);
  EXPECT_GE(stats["mean_attempts"].get<double>(), 1.0);
  // Threads change nothing; without --seed the summary names the seed it
  // drew from, and that seed draws it again.
  EXPECT_EQ(RunCli({"--seed", "2", "--runs", "2000", "--stats", "--format",
                    "json", "--army", "11", "--jobs", "3"})
                .out,
            json.out);
  // With no --seed the summary still reports a seed, and running again with that seed must print
  // the same summary.
  const Result unseeded =
      RunCli({"--runs", "300", "--stats", "--format", "json"});
  const std::string seed =
      std::to_string(JsonLines(unseeded.out).at(0)["seed"].get<uint64_t>());
  EXPECT_EQ(RunCli({"--runs", "300", "--stats", "--format", "json", "--seed",
                    seed.c_str()})
                .out,
            unseeded.out);
}

TEST(Cli, AnOptionNeedingAValueNeverTakesTheNextOption) {
  struct Case {
    std::vector<const char*> args;
    const char* says;
  };
  // Each missing value is followed by something written as an option: a long option, -h, or
  // --runs=3.
  const Case cases[] = {
      {{"--points", "--honours"}, "--points needs a value"},
      {{"--army", "-h"}, "--army needs a value"},
      {{"--seed", "--runs=3"}, "--seed needs a value"},
      {{"--format", "json", "--output", "--verify", "x"},
       "--output needs a value"},
      {{"--runs"}, "--runs needs a value"},
  };
  for (const Case& c : cases) {
    const Result result = RunCli(c.args);
    SCOPED_TRACE(c.says);
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(result.out.empty());
    EXPECT_EQ(result.err, std::string("hostmuster-cli: ") + c.says + "\n");
  }
  // A word that only looks like an option is a value: a target text.
  const Result negative =
      RunCli({"--points", "-5", "--seed", "1", "--format", "json"});
  ASSERT_EQ(negative.status, 0) << negative.err;
  // The points text "-5" is kept as typed, minus sign included.
  EXPECT_EQ(JsonLines(negative.out).at(0)["inputs"]["points"], "-5");
}

TEST(Cli, EchoedInputIsEscapedOnOneLine) {
  const char* inputs[] = {"Dwarf\nX", "\x1b[2J", "a\tb\rc"};
  for (const char* input : inputs) {
    for (const char* option : {"--army", "--max", "--format", "--seed"}) {
      const Result result = RunCli({option, input});
      SCOPED_TRACE(std::string(option) + " " + input);
      EXPECT_EQ(result.status, 2);
      EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1)
          << result.err;
      // Apart from the final newline, which end() - 1 leaves out, no byte below 0x20 may reach
      // standard error.
      EXPECT_TRUE(std::none_of(
          result.err.begin(), result.err.end() - 1,
          [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
          << result.err;
    }
  }
  // The newline is echoed as a backslash and n inside quotes, and the escape byte as \x1b.
  EXPECT_NE(RunCli({"--army", "Dwarf\nX"}).err.find("\"Dwarf\\nX\""),
            std::string::npos);
  EXPECT_NE(RunCli({"--army", "\x1b[2J"}).err.find("\\x1b[2J"),
            std::string::npos);
  // Words after "--" are stray arguments, and they are echoed escaped as well.
  EXPECT_NE(RunCli({"--", "line\nbreak"}).err.find("line\\nbreak"),
            std::string::npos);
}

TEST(Cli, RunsIsAWholeNumberFromOneToABillionInEveryMode) {
  const std::string message =
      "hostmuster-cli: --runs must be a whole number from 1 to 1000000000, "
      "not ";
  // Zero, a negative, one past the top, 2 to the 64th (beyond 64 bits), a word, the empty string
  // and an exponent: each is refused with the same message.
  for (const char* runs :
       {"0", "-1", "1000000001", "18446744073709551616", "many", "", "1e3"}) {
    for (bool stats : {false, true}) {
      std::vector<const char*> args = {"--runs", runs};
      if (stats) args.push_back("--stats");
      const Result result = RunCli(args);
      SCOPED_TRACE(std::string("--runs \"") + runs + "\"" +
                   (stats ? " --stats" : ""));
      EXPECT_EQ(result.status, 2);
      // The rejected text is echoed in quotes, both with and without --stats.
      EXPECT_EQ(result.err, message + "\"" + runs + "\"\n");
    }
  }
  // The top of the range passes its check: the next argument is refused.
  const Result billion = RunCli({"--runs", "1000000000", "--format", "xml"});
  // A billion is accepted, so the only complaint left is the unknown format.
  EXPECT_NE(billion.err.find("--format"), std::string::npos) << billion.err;
}

TEST(Cli, StrayArgumentsAreListedInOrderAndDashHIsHelp) {
  const Result after_separator = RunCli({"--", "--army", "2"});
  EXPECT_EQ(after_separator.status, 2);
  // Everything after "--" is stray, even a known option name, and the stray words are listed in
  // order, each in quotes.
  EXPECT_NE(after_separator.err.find("\"--army\" \"2\""), std::string::npos)
      << after_separator.err;
  // --honours in the middle is still taken as an option; only the three words are listed.
  const Result words = RunCli({"one", "--honours", "two", "three"});
  EXPECT_EQ(words.status, 2);
  EXPECT_NE(words.err.find("\"one\" \"two\" \"three\""), std::string::npos)
      << words.err;

  const Result dash_h = RunCli({"-h"});
  EXPECT_EQ(dash_h.status, 0);
  EXPECT_EQ(dash_h.out, RunCli({"--help"}).out);
}

// Reads a file from the source tree; a missing file reads as empty, and the find that follows then
// fails.
std::string SourceFile(const char* path) {
  std::ifstream in(std::string(HOSTMUSTER_SOURCE_DIR) + "/" + path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Cli, HelpAndManualPageSayThatOrbNeedsMagic) {
  EXPECT_NE(RunCli({"--help"}).out.find("--orb with --no-magic is refused"),
            std::string::npos);
  std::string manual = SourceFile("packaging/hostmuster-cli.1");
  // Backslashes are dropped, because the manual page's troff source writes hyphens as "\-" and
  // would otherwise not match the plain text.
  manual.erase(std::remove(manual.begin(), manual.end(), '\\'), manual.end());
  EXPECT_NE(manual.find("--orb with --no-magic is refused"), std::string::npos);
}

// The CLI's arguments for a set of window inputs.
std::vector<std::string> Arguments(const window::Inputs& inputs,
                                   uint64_t seed) {
  // Only options whose values differ from the command line's defaults are added: --no-magic when
  // magic is off, and --orb, --honours, --max and --min when set.
  std::vector<std::string> args = {"--army",   std::to_string(inputs.army),
                                   "--points", inputs.points,
                                   "--seed",   std::to_string(seed)};
  if (!inputs.magic) args.push_back("--no-magic");
  if (inputs.orb) args.push_back("--orb");
  if (inputs.honours) args.push_back("--honours");
  if (inputs.max != window::MaxFactor::kOff) {
    args.insert(args.end(), {"--max", std::string(window::Word(inputs.max))});
  }
  if (inputs.min != window::MinFactor::kOff) {
    args.insert(args.end(), {"--min", std::string(window::Word(inputs.min))});
  }
  return args;
}

// The c_str pointers point into args, which outlives the RunCli call.
Result RunArgs(const std::vector<std::string>& args,
               std::optional<cli::ProgressTiming> progress = std::nullopt) {
  std::vector<const char*> pointers;
  for (const std::string& arg : args) pointers.push_back(arg.c_str());
  return RunCli(pointers, progress);
}

TEST(Cli, EveryArmyDrawsForASeedWhatTheWindowDrawsForIt) {
  using window::MaxFactor;
  using window::MinFactor;
  // Each option set takes its seed from the previous one through PressSeed(seed, 2), starting from
  // 2024, so all 52 cases use different, fixed seeds.
  uint64_t seed = 2024;
  for (int army = 1; army <= catalogue::kArmyCount; ++army) {
    // Fields in order: army, points text, magic, orb, honours, Use Max, Use Min.
    const window::Inputs option_sets[] = {
        {army, "1000", true, false, false, MaxFactor::kOff, MinFactor::kOff},
        {army, "2500", true, true, true, MaxFactor::kDouble, MinFactor::kHalf},
        {army, "450", false, false, true, MaxFactor::kNormal, MinFactor::kOff},
        {army, "6000", true, true, false, MaxFactor::kOff, MinFactor::kNormal},
    };
    for (const window::Inputs& inputs : option_sets) {
      seed = generator::PressSeed(seed, 2);
      SCOPED_TRACE(testing::Message() << "army " << army << " points "
                                      << inputs.points << " seed " << seed);
      generator::SeededRandom random;
      window::Selection window(random);
      // The inputs must apply with nothing reported before the window draws.
      ASSERT_TRUE(window::ApplyInputs(inputs, window).empty());
      // Setting the next seed and clicking Generate draws what --seed does on the command line.
      window.SetNextSeed(seed);
      window.CmdGenerate.UserClick();
      const lists::ListFile drawn =
          *lists::CaptureList(window, "hostmuster-cli");

      std::vector<std::string> args = Arguments(inputs, seed);
      args.insert(args.end(), {"--format", "json"});
      const Result json = RunArgs(args);
      ASSERT_EQ(json.status, 0) << json.err;
      // Byte-for-byte equality with the list library's own JSON, text and HTML writers.
      EXPECT_EQ(json.out, lists::WriteJson(drawn));
      // The last argument is the format value, replaced in place for each format.
      args.back() = "text";
      EXPECT_EQ(RunArgs(args).out, lists::RenderText(drawn));
      args.back() = "html";
      EXPECT_EQ(RunArgs(args).out, lists::RenderHtml(drawn));
    }
  }
}

// A typed target reaches the JSON as typed, controls escaped and bytes that
// are not UTF-8 as U+FFFD, with the bytes the format has always had. None of
// these texts is a number, so each draws seed 1's list at "1000".
TEST(Cli, JsonWritesTheTypedTargetEscapedByteForByte) {
  struct Case {
    const char* typed;
    const char* written;
  };
  const Case cases[] = {
      {"\x01\x1f\"\\\x7f", "\\u0001\\u001f\\\"\\\\\x7f"},
      {"\b\f\n\r\t/", "\\b\\f\\n\\r\\t/"},
      {"\xff\xfe", "\xef\xbf\xbd\xef\xbf\xbd"},
      {"12\x80", "12\xef\xbf\xbd"},              // lone continuation
      {"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},  // overlong "/"
      {"\xe0\x80\xaf",
       "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // overlong, 3 bytes
      {"\xe2\x82x", "\xef\xbf\xbdx"},            // cut short
      {"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // a surrogate
      {"\xf4\x90\x80\x80",
       "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // > U+10FFFF
      {"1000\xc3\xa9", "1000\xc3\xa9"},
  };
  // head is the JSON up to the typed points text and tail all that follows it: seed 1's Dwarf list
  // at the fallback target "1000".
  const std::string head =
      "{\"format\":\"hostmuster-list\",\"version\":1,\"program\":{\"name\":"
      "\"hostmuster-cli\","
      "\"version\":\"" +
      std::string(lists::ProgramVersion()) +
      "\"},\"seed\":1,\"inputs\":{\"army\":1,\"points\":\"";
  const std::string tail =
      "\",\"magic\":true,\"orb\":false,\"honours\":false,\"max\":\"off\","
      "\"min\":\"off\"},"
      "\"army\":\"Dwarf\",\"target\":\"1000\",\"attempts\":1,\"units\":[{"
      "\"name\":\"General\","
      "\"count\":1,\"points\":155},{\"name\":\"Hero\",\"count\":0,\"points\":0}"
      ",{\"name\":"
      "\"Runesmith\",\"count\":0,\"points\":0},{\"name\":\"Anvil\",\"count\":0,"
      "\"points\":0},"
      "{\"name\":\"Warriors\",\"count\":5,\"points\":550},{\"name\":"
      "\"Handgunners\",\"count\":3,"
      "\"points\":270},{\"name\":\"Rangers\",\"count\":0,\"points\":0},{"
      "\"name\":\"Troll "
      "Slayers\",\"count\":0,\"points\":0},{\"name\":\"Cannon\",\"count\":0,"
      "\"points\":0},"
      "{\"name\":\"Flame "
      "Cannon\",\"count\":0,\"points\":0},{\"name\":\"Gyrocopter\",\"count\":1,"
      "\"points\":75},{\"name\":\"Magic\",\"count\":0,\"points\":0},{\"name\":"
      "\"battle "
      "honours\",\"count\":0,\"points\":0}],\"honours\":[],\"magic\":[],"
      "\"total\":1050,"
      "\"columns\":{\"names\":[\"General\",\"Hero\",\"Runesmith\",\"Anvil\","
      "\"Warriors\","
      "\"Handgunners\",\"Rangers\",\"Troll Slayers\",\"Cannon\",\"Flame "
      "Cannon\",\"Gyrocopter\","
      "\"Magic\",\"battle honours\",\"\",\"\",\"\",\"        "
      "TOTAL\"],\"counts\":[\"1\",\"0\","
      "\"0\",\"0\",\"5\",\"3\",\"0\",\"0\",\"0\",\"0\",\"1\",\"0\",\"0\"],"
      "\"points\":[\"155\","
      "\"0\",\"0\",\"0\",\"550\",\"270\",\"0\",\"0\",\"0\",\"0\",\"75\",\"0\","
      "\"0\",\" \",\" \","
      "\"\",\"1050\"]}}\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.typed)));
    const Result result =
        RunCli({"--points", c.typed, "--seed", "1", "--format", "json"});
    ASSERT_EQ(result.status, 0) << result.err;
    // Only the escaped points text may differ between the cases.
    EXPECT_EQ(result.out, head + c.written + tail);
  }
}

TEST(Cli, EveryListOfASeriesCarriesTheSeedThatDrawsItAlone) {
  const Result series = RunCli({"--seed", "7", "--runs", "4", "--format",
                                "json", "--army", "Orc", "--honours"});
  ASSERT_EQ(series.status, 0) << series.err;
  std::istringstream lines(series.out);
  // Presses count from 1, and list k of a series with --seed 7 carries PressSeed(7, k).
  uint64_t press = 0;
  for (std::string line; std::getline(lines, line);) {
    ++press;
    const uint64_t seed = nlohmann::json::parse(line)["seed"].get<uint64_t>();
    EXPECT_EQ(seed, generator::PressSeed(7, press));
    const Result alone = RunArgs({"--seed", std::to_string(seed), "--format",
                                  "json", "--army", "Orc", "--honours"});
    // Drawn alone with its own seed, each list comes out as the same line.
    EXPECT_EQ(alone.out, line + "\n") << "press " << press;
  }
  EXPECT_EQ(press, 4u);

  // Text blocks carry their seeds too; without --seed each press has a
  // fresh one.
  const Result text = RunCli({"--seed", "7", "--runs", "3"});
  for (uint64_t k = 1; k <= 3; ++k) {
    // A text block writes its seed after "Seed:" and four blanks.
    EXPECT_NE(text.out.find("Seed:    " +
                            std::to_string(generator::PressSeed(7, k)) + "\n"),
              std::string::npos);
  }
  const auto fresh = JsonLines(RunCli({"--runs", "2", "--format", "json"}).out);
  ASSERT_EQ(fresh.size(), 2u);
  // Without --seed the two presses carry different seeds.
  EXPECT_NE(fresh[0]["seed"], fresh[1]["seed"]);
  const Result redrawn =
      RunArgs({"--seed", std::to_string(fresh[1]["seed"].get<uint64_t>()),
               "--format", "json"});
  // Compared as parsed JSON rather than bytes.
  EXPECT_EQ(nlohmann::json::parse(redrawn.out), fresh[1]);
}

// Gives each test a folder named like AtomicWrite's, removed with everything in it afterwards.
class CliFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("hostmuster_cli_test_" + std::to_string(generator::FreshSeed()));
    std::filesystem::create_directory(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string Path(const char* name) const { return (folder_ / name).string(); }
  void Save(const char* name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  std::string Load(const char* name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Counts every entry of the folder, files and folders alike.
  std::size_t Entries() const {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(folder_),
                      std::filesystem::directory_iterator()));
  }

  std::filesystem::path folder_;
};

TEST_F(CliFiles, AnExportedArmyDrawsTheBuiltInListsAndStatistics) {
  const Result exported = RunArgs(
      {"--export-army", "orc", "--output", Path("orc.hostmuster-army.json")});
  ASSERT_EQ(exported.status, 0) << exported.err;
  const std::string file = Path("orc.hostmuster-army.json");
  for (std::vector<std::string> options :
       {std::vector<std::string>{"--points", "3000", "--honours", "--runs",
                                 "4"},
        {"--points", "2500", "--min", "half", "--runs", "3000", "--stats",
         "--format", "json"}}) {
    options.insert(options.end(), {"--seed", "11"});
    std::vector<std::string> built_in = options, own = options;
    built_in.insert(built_in.end(), {"--army", "5"});
    own.insert(own.end(), {"--army-file", file});
    const Result expected = RunArgs(built_in);
    const Result drawn = RunArgs(own);
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    // Every "Edition: " line, up to and including its newline, is cut from the army file's output;
    // what is left must equal the built-in army's output.
    std::string without_edition = drawn.out;
    for (std::size_t at;
         (at = without_edition.find("Edition: ")) != std::string::npos;) {
      without_edition.erase(at, without_edition.find('\n', at) - at + 1);
    }
    EXPECT_EQ(without_edition, expected.out);
  }
}

TEST_F(CliFiles, AnArmyFileTakesTheCollectionAndKeptRowsByItsOwnRowNames) {
  RunArgs({"--export-army", "orc", "--output", Path("orc.json")});
  // The file has both "armies" and "players_armies"; the lists must show players_armies' 0 Trolls,
  // and --keep holds Goblins at 4.
  Save("mine.json", R"({"format": "hostmuster-collection", "version": 1,
      "armies": {"Orc": {"Trolls": 1}},
      "players_armies": {"Orc": {"Trolls": 0, "Goblins": 4}}})");
  const Result drawn = RunArgs(
      {"--army-file", Path("orc.json"), "--own", Path("mine.json"), "--keep",
       "Goblins=4", "--points", "3000", "--runs", "5", "--format", "json"});
  ASSERT_EQ(drawn.status, 0) << drawn.err;
  for (const nlohmann::json& list : JsonLines(drawn.out)) {
    // Lists drawn from an army file carry format version 3.
    EXPECT_EQ(list["version"], 3);
    for (const nlohmann::json& unit : list["units"]) {
      if (unit["name"] == "Trolls") {
        EXPECT_EQ(unit["count"], 0);
      }
      if (unit["name"] == "Goblins") {
        EXPECT_EQ(unit["count"], 4);
      }
    }
  }
  // An unknown row under players_armies is refused, and the message lists the army's rows by
  // number and name.
  Save("wrong.json", R"({"format": "hostmuster-collection", "version": 1,
      "armies": {}, "players_armies": {"Orc": {"Giants": 2}}})");
  const Result wrong =
      RunArgs({"--army-file", Path("orc.json"), "--own", Path("wrong.json")});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_NE(wrong.err.find("Orc has no unit row \"Giants\"; its unit rows "
                           "are 1 Orc Hero"),
            std::string::npos)
      << wrong.err;
}

TEST_F(CliFiles, ArmyFileOptionsRefuseWithOneLine) {
  RunArgs({"--export-army", "1", "--output", Path("dwarf.json")});
  std::string broken = Load("dwarf.json");
  // Both texts are 10 characters, so the exported file stays JSON but now has a share of 0.
  broken.replace(broken.find(R"("share": 3)"), 10, R"("share": 0)");
  Save("broken.json", broken);
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  const Case cases[] = {
      {{"--army-file", Path("dwarf.json"), "--army", "2"},
       "--army-file takes the place of --army; give one of them"},
      {{"--army-file", Path("none.json")},
       "--army-file " + Path("none.json") + ": cannot open"},
      {{"--army-file", Path("broken.json")},
       ": rows[0] \"Hero\": field \"share\" must be at least 1"},
      {{"--export-army", "14"}, "--export-army: unknown army \"14\""},
      {{"--export-army", "orc", "--points", "2000"},
       "--export-army takes no other option (it writes one army and draws "
       "none), not --points"},
      {{"--verify", Path("dwarf.json"), "--army-file", Path("dwarf.json")},
       "--verify takes no other option (the file holds its own seed and "
       "inputs), not --army-file"},
  };
  for (const Case& c : cases) {
    const Result result = RunArgs(c.args);
    EXPECT_EQ(result.status, 2) << c.says;
    EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1)
        << result.err;
  }
}

TEST_F(CliFiles,
       VerifyExitsZeroForAGenuineFileOneForAnEditedOneTwoForAnUnreadableOne) {
  const std::string genuine = RunCli({"--seed", "5", "--format", "json"}).out;
  Save("list.hostmuster.json", genuine);
  const Result ok = RunArgs({"--verify", Path("list.hostmuster.json")});
  EXPECT_EQ(ok.status, 0) << ok.err;
  EXPECT_NE(ok.out.find("seed 5"), std::string::npos);

  // ordered_json keeps the key order, so the saved file differs from the genuine one only in the
  // edited count and in spacing.
  auto edited = nlohmann::ordered_json::parse(genuine);
  const int count = edited["units"][4]["count"].get<int>();
  edited["units"][4]["count"] = count + 1;
  Save("edited.json", edited.dump());
  const Result differs = RunArgs({"--verify", Path("edited.json")});
  EXPECT_EQ(differs.status, 1);
  EXPECT_EQ(differs.err,
            "hostmuster-cli: " + Path("edited.json") +
                ": not what its seed draws: units[4].count (Warriors) is " +
                std::to_string(count + 1) + ", but seed 5 draws " +
                std::to_string(count) + "\n");

  // The first third of the file is cut JSON; like a missing file, it exits 2 with one line that
  // starts with the path.
  Save("cut.json", genuine.substr(0, genuine.size() / 3));
  for (const char* name : {"cut.json", "missing.json"}) {
    const Result unreadable = RunArgs({"--verify", Path(name)});
    SCOPED_TRACE(name);
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_EQ(unreadable.err.rfind("hostmuster-cli: " + Path(name) + ": ", 0),
              0u)
        << unreadable.err;
    EXPECT_EQ(std::count(unreadable.err.begin(), unreadable.err.end(), '\n'),
              1);
  }
  // --verify with any other option is refused with 2.
  EXPECT_EQ(
      RunArgs({"--verify", Path("list.hostmuster.json"), "--seed", "3"}).status,
      2);
}

TEST_F(CliFiles, OutputHoldsWhatStandardOutputWouldOrNothing) {
  for (const char* format : {"text", "json", "markdown", "html"}) {
    SCOPED_TRACE(format);
    const std::vector<std::string> args = {"--seed", "9",        "--runs",
                                           "2",      "--format", format};
    std::vector<std::string> to_file = args;
    to_file.insert(to_file.end(), {"--output", Path("out")});
    const Result written = RunArgs(to_file);
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_TRUE(written.out.empty());
    // The file holds exactly what standard output would have held.
    EXPECT_EQ(Load("out"), RunArgs(args).out);
  }
  // Four writes to the same name leave one entry, so nothing is left beside it.
  EXPECT_EQ(Entries(), 1u);

  std::filesystem::create_directory(folder_ / "folder");
  for (const std::string& target :
       {Path("no such folder") + "/list.json", Path("folder")}) {
    const Result failed = RunArgs({"--seed", "9", "--output", target});
    SCOPED_TRACE(target);
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(
        failed.err.rfind("hostmuster-cli: cannot write to " + target + ": ", 0),
        0u)
        << failed.err;
    EXPECT_EQ(std::count(failed.err.begin(), failed.err.end(), '\n'), 1);
  }
  // Failed writes add nothing: the folder holds only "out" and the folder made above.
  EXPECT_EQ(Entries(), 2u);  // "out" and the folder: no partial file
}

// --keep reads a row by its name as listed or its number, and --own the
// chosen army's counts from a collection file; the press is then the
// window's press with that collection and those kept rows.
TEST_F(CliFiles, OwnAndKeepDrawWhatTheWindowDrawsWithThem) {
  Save(
      "mine.json",
      R"({"format": "hostmuster-collection", "version": 1, "armies": {)"
      R"("Dwarf": {"Warriors": 1}, "Orc": {"Orc Warriors": 4, "Goblins": 5}}})");
  // The window gets the same constraints that the options give the command line. Rows 8 and 10 are
  // kept at 2 and 3. Rows 7 and 9 are capped at the collection's Orc counts, 4 Orc Warriors and 5
  // Goblins; the Dwarf entry is not used.
  window::Inputs inputs;
  inputs.army = 5;  // Orc
  inputs.points = "2000";
  inputs.constraints.kept.Set(8, 2);   // "Black Orcs"
  inputs.constraints.kept.Set(10, 3);  // "Trolls"
  inputs.constraints.owned.Set(7, 4);
  inputs.constraints.owned.Set(9, 5);
  generator::SeededRandom random;
  window::Selection window(random);
  window::ApplyInputs(inputs, window);
  std::string expected;
  // Presses 1 to 4 with PressSeed(31, press) are what --seed 31 --runs 4 draws.
  for (uint64_t press = 1; press <= 4; ++press) {
    window.SetNextSeed(generator::PressSeed(31, press));
    window.CmdGenerate.UserClick();
    expected += lists::WriteJson(*lists::CaptureList(window, "hostmuster-cli"));
  }
  // Naming a row or numbering it must give the same lists.
  for (const auto& [black_orcs, trolls] :
       {std::pair{"Black Orcs=2", "10=3"}, std::pair{"8=2", "Trolls=3"}}) {
    const Result drawn =
        RunArgs({"--army", "Orc", "--points", "2000", "--own",
                 Path("mine.json"), "--keep", black_orcs, "--keep", trolls,
                 "--seed", "31", "--runs", "4", "--format", "json"});
    SCOPED_TRACE(black_orcs);
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_EQ(drawn.out, expected);
  }
  for (const nlohmann::json& list : JsonLines(expected)) {
    EXPECT_EQ(list["units"][8]["count"], 2);
    EXPECT_EQ(list["units"][10]["count"], 3);
    // Owned rows never exceed the collection's counts.
    EXPECT_LE(list["units"][7]["count"].get<int>(), 4);
    EXPECT_LE(list["units"][9]["count"].get<int>(), 5);
  }
}

#ifndef _WIN32
// What the child's standard output is: /dev/full, closed, or a pipe read once.
enum class StandardOut { kFull, kClosed, kReadOnce };

struct ProcessResult {
  int exit_status = -1;  // -1 when a signal ended it
  int signal = 0;
  std::string err;
};

// Runs the real program with its standard output on /dev/full, closed, or
// on a pipe whose reader leaves after the first read, as `| head -1` does.
ProcessResult RunProcess(std::vector<std::string> args,
                         StandardOut stdout_mode) {
  // The program path doubles as argv[0] and as the file posix_spawn starts.
  args.insert(args.begin(), HOSTMUSTER_CLI_PATH);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  int err_pipe[2];
  int out_pipe[2];
  EXPECT_EQ(pipe(err_pipe), 0);
  EXPECT_EQ(pipe(out_pipe), 0);
  // The file actions run in the child before exec: first standard output, then standard error onto
  // the pipe, then both read ends are closed so that only the parent holds them.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  switch (stdout_mode) {
    case StandardOut::kFull:
      // Every write to /dev/full fails with no space left on the device.
      posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
      break;
    case StandardOut::kClosed:
      // With descriptor 1 closed, writes to standard output fail with a bad descriptor.
      posix_spawn_file_actions_addclose(&actions, 1);
      break;
    case StandardOut::kReadOnce:
      posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
      break;
  }
  posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
  posix_spawn_file_actions_addclose(&actions, err_pipe[0]);
  posix_spawn_file_actions_addclose(&actions, out_pipe[0]);
  pid_t pid = 0;
  const int spawned =
      posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent closes its write ends, so its reads see end of file once the child has ended.
  close(err_pipe[1]);
  close(out_pipe[1]);
  EXPECT_EQ(spawned, 0);
  char buffer[4096];
  // One read, then the read end is closed, so the child's later writes hit a pipe with no reader.
  if (stdout_mode == StandardOut::kReadOnce) {
    EXPECT_GT(read(out_pipe[0], buffer, sizeof buffer), 0);
  }
  close(out_pipe[0]);
  ProcessResult result;
  // Standard error is drained before waitpid, so a child blocked on a full pipe cannot hang the
  // test.
  for (ssize_t n; (n = read(err_pipe[0], buffer, sizeof buffer)) > 0;) {
    result.err.append(buffer, static_cast<std::size_t>(n));
  }
  close(err_pipe[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

// Every unit row of the Dwarf army kept once: the list ends at 940 of
// 1000 points, with a note.
std::vector<std::string> EveryDwarfRowKept() {
  // Keeps each Dwarf row from 1 up to, but not including, the Magic row once.
  std::vector<std::string> args = {"--seed", "1", "--runs", "3"};
  for (int row = 1; row < catalogue::MagicRow(1); ++row) {
    args.insert(args.end(), {"--keep", std::to_string(row) + "=1"});
  }
  return args;
}

TEST(CliProcess, AFailedWriteExitsOneWithOneLineInEveryMode) {
  const std::vector<std::vector<std::string>> modes = {
      {"--seed", "1"},
      {"--seed", "1", "--format", "json"},
      {"--seed", "1", "--format", "html"},
      {"--seed", "1", "--runs", "50", "--stats"},
      {"--list-armies"},
      {"--help"},
      {"--version"},
      {"--seed", "1", "--keep", "Warriors=3"},
      // Each list stops short of the target: the failed write is still
      // the one line, not the notes.
      EveryDwarfRowKept(),
  };
  for (const auto& mode : modes) {
    for (StandardOut where : {StandardOut::kFull, StandardOut::kClosed}) {
      // The trace names the mode by its first and third words and adds the redirection.
      SCOPED_TRACE(mode.front() + (mode.size() > 2 ? " " + mode[2] : "") +
                   (where == StandardOut::kFull ? " > /dev/full" : " >&-"));
      const ProcessResult result = RunProcess(mode, where);
      EXPECT_EQ(result.exit_status, 1);
      EXPECT_EQ(result.err.rfind(
                    "hostmuster-cli: cannot write to standard output: ", 0),
                0u)
          << result.err;
      EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1)
          << result.err;
    }
  }
}

TEST(CliProcess, AReaderThatLeavesEarlyGetsNoComplaint) {
  const std::vector<std::string> many = {"--runs", "100000", "--format",
                                         "json"};
  const ProcessResult by_signal = RunProcess(many, StandardOut::kReadOnce);
  // SIGPIPE's default action ends the program, so it writes nothing to standard error.
  EXPECT_EQ(by_signal.signal, SIGPIPE);
  EXPECT_EQ(by_signal.err, "");
  // With SIGPIPE ignored (inherited through exec) the write fails with
  // EPIPE instead, and the program still ends quietly.
  const auto previous = std::signal(SIGPIPE, SIG_IGN);
  // An ignored signal stays ignored across posix_spawn's exec, so this child gets EPIPE instead.
  // The previous handler is put back straight after.
  const ProcessResult by_error = RunProcess(many, StandardOut::kReadOnce);
  std::signal(SIGPIPE, previous);
  EXPECT_EQ(by_error.exit_status, 1);
  EXPECT_EQ(by_error.err, "");
}
#endif


TEST(ProgressText, SaysHowFarHowFastAndHowLongIsLeft) {
  using Seconds = std::chrono::duration<double>;
  // Percentages and rates are cut, not rounded: 1,234,567 in 2.36 s is 523,121.6, shown as
  // 523,121, and 98,765,433 lists left at that rate is 188.8 s, shown as 3 min 9 s. 0.001 s left
  // still reads 1 s. Past an hour only hours and minutes are shown.
  const struct {
    uint64_t done, total;
    double seconds;
    const char* says;
  } cases[] = {
      {0, 100, 0.0, "0 of 100 lists (0.0%)"},
      {0, 100, 3.0, "0 of 100 lists (0.0%)"},
      {1234567, 100000000, 2.36,
       "1,234,567 of 100,000,000 lists (1.2%), 523,121 a second, about 3 min "
       "9 s left"},
      // Never 100% before the end.
      {9999, 10000, 10.0,
       "9,999 of 10,000 lists (99.9%), 999 a second, about 1 s left"},
      {10000, 10000, 10.0,
       "10,000 of 10,000 lists (100.0%), 1,000 a second, about 0 s left"},
      {36, 1000000000, 1.0,
       "36 of 1,000,000,000 lists (0.0%), 36 a second, about 7716 h 2 min "
       "left"},
  };
  for (const auto& c : cases) {
    // The elapsed time is passed as a double-based duration in seconds.
    EXPECT_EQ(cli::ProgressText(c.done, c.total, Seconds(c.seconds)), c.says);
  }
}

// The tests' clock, moved by hand.
cli::ProgressTiming::Clock::time_point test_now{};
// The clock given to ProgressTiming; it reads test_now, which the tests move by hand.
cli::ProgressTiming::Clock::time_point TestNow() { return test_now; }

TEST(ProgressLine, DrawsOverItselfWhenDueAndErasesWhatItDrew) {
  using std::chrono::milliseconds;
  std::ostringstream err;
  test_now = {};
  // With these settings nothing is drawn before 500 ms, and an update 100 ms after a draw is
  // skipped.
  cli::ProgressLine line(err, true, {milliseconds(500), milliseconds(250),
                                     &TestNow});
  line.Update(10, 100);
  test_now += milliseconds(400);
  line.Update(20, 100);
  EXPECT_EQ(err.str(), "") << "a short run draws nothing";
  line.Erase();
  EXPECT_EQ(err.str(), "");

  test_now += milliseconds(100);
  line.Update(50, 100);
  // 50 lists in 0.5 s is 100 a second; the 50 left take 0.5 s, shown as 1 s.
  const std::string first =
      "\rhostmuster-cli: 50 of 100 lists (50.0%), 100 a second, about 1 s "
      "left";
  EXPECT_EQ(err.str(), first);
  test_now += milliseconds(100);
  line.Update(60, 100);
  EXPECT_EQ(err.str(), first) << "not again before its time";
  // A shorter line covers the end of the longer one.
  test_now += milliseconds(9400);
  // At 10 s, 99 lists make 9.9 a second, shown as 9.
  line.Update(99, 100);
  const std::string second =
      "\rhostmuster-cli: 99 of 100 lists (99.0%), 9 a second, about 1 s left";
  // The new line is two characters shorter than the last, so two blanks cover the old tail.
  EXPECT_EQ(err.str(), first + second + "  ");
  line.Erase();
  // Erase goes back with \r, blanks the line's width (the \r excluded), then returns again.
  EXPECT_EQ(err.str(),
            first + second + "  \r" + std::string(second.size() - 1, ' ') +
                "\r");
  line.Erase();  // nothing drawn since
  // A second Erase with nothing drawn since adds nothing: first, plus second and two blanks, plus
  // second.size() + 1 for the erase.
  EXPECT_EQ(err.str().size(), first.size() + 2 * second.size() + 3);

  std::ostringstream quiet;
  // A stream that is not a terminal gets no progress at all.
  cli::ProgressLine not_a_terminal(quiet, false);
  not_a_terminal.Update(1, 2);
  not_a_terminal.Erase();
  EXPECT_EQ(quiet.str(), "");
}

TEST_F(CliFiles, ProgressGoesToATerminalAndIsGoneBeforeAnythingElse) {
  using std::chrono::milliseconds;
  // Drawn at every chance, so that even short runs show it.
  const cli::ProgressTiming always{milliseconds(0), milliseconds(0)};
  // Progress that was shown has been erased last when standard error ends in " \r".
  const auto erased = [](const std::string& err) {
    return err.empty() || err.ends_with(" \r");
  };

  // --stats: the summary is the same; the line is gone before it.
  const std::vector<std::string> stats = {"--stats", "--runs", "2000",
                                          "--seed", "3", "--jobs", "2"};
  const Result quiet = RunArgs(stats);
  const Result watched = RunArgs(stats, always);
  EXPECT_EQ(watched.status, 0);
  EXPECT_EQ(watched.out, quiet.out);
  EXPECT_EQ(quiet.err, "");
  EXPECT_EQ(watched.err.rfind("\rhostmuster-cli: 0 of 2,000 lists", 0), 0u)
      << watched.err;
  EXPECT_TRUE(erased(watched.err)) << watched.err;

  // --runs into a file: one line per press; lists on standard output
  // would share the terminal, so they get none.
  const std::vector<std::string> runs = {"--seed", "3", "--runs", "3",
                                         "--output", Path("out")};
  const Result written = RunArgs(runs, always);
  EXPECT_EQ(written.status, 0);
  EXPECT_NE(written.err.find("\rhostmuster-cli: 2 of 3 lists (66.6%)"),
            std::string::npos)
      << written.err;
  EXPECT_TRUE(erased(written.err)) << written.err;
  EXPECT_EQ(Load("out"), RunArgs({"--seed", "3", "--runs", "3"}).out);
  // With lists on standard output, no progress is drawn.
  EXPECT_EQ(RunArgs({"--seed", "3", "--runs", "3"}, always).err, "");

  // A note, and a fault, each start on a line of their own.
  Save("few.json",
       R"({"format": "hostmuster-collection", "version": 1, "armies": {"Orc": {)"
       R"("Orc Hero": 1, "Orc Shamam": 1, "Goblin Hero": 1, "Goblin Shaman": 0,)"
       R"("Wyvern": 0, "Boar Chariot Mount": 0, "Orc Warriors": 10, "Black Orcs": 1,)"
       R"("Goblins": 10, "Trolls": 1, "Ogres": 0, "Boar Riders": 1, "Wolf Riders": 1,)"
       R"("Wolf Chariots": 0, "Giant": 0, "Rock Lobber": 1}}})");
  // The same short collection as in the outside-files test; both presses stop below the target
  // with a note each.
  const Result ran_out =
      RunArgs({"--army", "Orc", "--points", "3000", "--own", Path("few.json"),
               "--seed", "1", "--runs", "2", "--output", Path("short")},
              always);
  EXPECT_EQ(ran_out.status, 0) << ran_out.err;
  std::size_t notes = 0;
  // Each note follows the " \r" of an erase, so it starts on a clean line.
  for (std::size_t at = ran_out.err.find("hostmuster-cli: seed");
       at != std::string::npos;
       at = ran_out.err.find("hostmuster-cli: seed", at + 1)) {
    ++notes;
    EXPECT_EQ(ran_out.err.substr(at - 2, 2), " \r") << ran_out.err;
  }
  EXPECT_EQ(notes, 2u) << ran_out.err;
  const Result failed = RunArgs(
      {"--seed", "3", "--runs", "3", "--output", Path("missing/out")}, always);
  EXPECT_EQ(failed.status, 1);
  const std::size_t fault = failed.err.find("hostmuster-cli: cannot write");
  ASSERT_NE(fault, std::string::npos) << failed.err;
  // The write fault is either the first thing written or comes straight after an erase.
  EXPECT_TRUE(fault == 0 || failed.err.substr(fault - 2, 2) == " \r")
      << failed.err;
}

// Two players on two command lines, each with a secrets file of their own,
// pass the offer, the answer and the reveal as files.
class CliTogether : public CliFiles {
 protected:
  // Runs one step; when text_out is given, its standard output is saved under that name as the
  // file that the next step reads.
  Result Step(std::vector<std::string> args, const char* text_out = nullptr) {
    const Result result = RunArgs(args);
    if (text_out != nullptr) Save(text_out, result.out);
    return result;
  }
  // Player A offers Orc at 2000 with Trolls kept at 2, and describes B's inputs as a query string.
  Result Offer() {
    return Step(
        {"--offer", "--army", "Orc", "--points", "2000", "--keep", "Trolls=2",
         "--opponent", "army=2&points=2000&honours=1&own=3:1", "--secrets",
         Path("a.secrets")},
        "offer.txt");
  }
  // Player B answers the saved offer; another secrets file stands for another player.
  Result Answer(const char* secrets = "b.secrets") {
    return Step({"--answer", Path("offer.txt"), "--secrets", Path(secrets)},
                "answer.txt");
  }
};

TEST_F(CliTogether, BothPlayersDrawTheSameTwoListsAndEachVerifies) {
  ASSERT_EQ(Offer().status, 0);
  ASSERT_EQ(Answer().status, 0);
  // B's side says A has not revealed until the reveal comes.
  const auto awaiting = [this] {
    // Reads B's secrets file and counts B's draws still waiting for A's reveal.
    return lists::AwaitingReveal(
        *lists::TogetherSide(Path("b.secrets")).Draws().value);
  };
  EXPECT_EQ(awaiting(), 1);
  const Result reveal = Step({"--reveal", Path("answer.txt"), "--secrets",
                              Path("a.secrets"), "--lists", Path("a")},
                             "reveal.txt");
  ASSERT_EQ(reveal.status, 0) << reveal.err;
  EXPECT_EQ(reveal.out.rfind("hostmuster-reveal 1\n", 0), 0u);
  const Result accept =
      Step({"--accept", Path("reveal.txt"), "--secrets", Path("b.secrets"),
            "--lists", Path("b"), "--format", "json"});
  ASSERT_EQ(accept.status, 0) << accept.err;
  EXPECT_EQ(awaiting(), 0);
  // Both players hold the same bytes for each list, --accept prints them, and each one verifies
  // alone.
  for (const char* role : {"-a.hostmuster.json", "-b.hostmuster.json"}) {
    const std::string a = Load((std::string("a") + role).c_str());
    EXPECT_EQ(a, Load((std::string("b") + role).c_str()));
    EXPECT_NE(accept.out.find(a), std::string::npos);
    const Result verified =
        RunArgs({"--verify", Path((std::string("a") + role).c_str())});
    EXPECT_EQ(verified.status, 0) << verified.err;
  }
  const auto a_list = nlohmann::json::parse(Load("a-a.hostmuster.json"));
  // Lists drawn together carry format version 4 and keep the kept rows among their inputs.
  EXPECT_EQ(a_list["version"], 4);
  EXPECT_EQ(a_list["inputs"]["keep"][0]["count"], 2);
  EXPECT_EQ(
      nlohmann::json::parse(Load("b-b.hostmuster.json"))["together"]["role"],
      "B");
  // Revealing again gives the same reveal.
  EXPECT_EQ(
      Step({"--reveal", Path("answer.txt"), "--secrets", Path("a.secrets")})
          .out,
      reveal.out);
#ifndef _WIN32
  // Each secrets file ends up readable and writable by its owner only.
  for (const char* secrets : {"a.secrets", "b.secrets"}) {
    EXPECT_EQ(std::filesystem::status(Path(secrets)).permissions(),
              std::filesystem::perms::owner_read |
                  std::filesystem::perms::owner_write);
  }
#endif
}

TEST_F(CliTogether, EachStepRefusesWhatWouldRigTheDrawWithOneLine) {
  ASSERT_EQ(Offer().status, 0);
  ASSERT_EQ(Answer().status, 0);
  const std::string answer = Load("answer.txt");
  const auto refused = [](std::vector<std::string> args, const char* line) {
    const Result result = RunArgs(args);
    EXPECT_EQ(result.status, 2) << line;
    EXPECT_NE(result.err.find(line), std::string::npos) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1)
        << result.err;
    EXPECT_EQ(result.out, "");
  };
  // B answers an offer once: asked again, the same answer; another game
  // under its commitment is refused. Nobody answers their own.
  const Result again = Answer();
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.out, answer);
  EXPECT_NE(again.err.find("this is the same answer again"), std::string::npos)
      << again.err;
  std::string other_game = Load("offer.txt");
  // "points=2000" and "points=2500" are both 11 characters, so the edited offer changes only its
  // game.
  other_game.replace(other_game.find("points=2000"), 11, "points=2500");
  Save("other.txt", other_game);
  refused({"--answer", Path("other.txt"), "--secrets", Path("b.secrets")},
          "you answered this offer already");
  refused({"--answer", Path("offer.txt"), "--secrets", Path("a.secrets")},
          "this offer is your own");
  // A takes the first answer only: a second player's answer is refused.
  ASSERT_EQ(Answer("c.secrets").status, 0);
  Save("second.txt", Load("answer.txt"));
  Save("answer.txt", answer);
  ASSERT_EQ(
      Step({"--reveal", Path("answer.txt"), "--secrets", Path("a.secrets")},
           "reveal.txt")
          .status,
      0);
  refused(
      {"--reveal", Path("second.txt"), "--secrets", Path("a.secrets")},
      "this offer was answered already, and only the first answer is taken");
  refused({"--reveal", Path("offer.txt"), "--secrets", Path("a.secrets")},
          "not an answer: this is the offer, not the answer");
  // B's side checks the reveal against what B kept.
  const std::string reveal = Load("reveal.txt");
  // Returns the reveal with the first occurrence of from replaced by to.
  const auto edited = [&reveal](const std::string& from,
                                const std::string& to) {
    std::string text = reveal;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // a's first digit changed where it stands: the same digits may stand in
  // the commitment too, so a search could change that instead.
  std::string other_a = reveal;
  // The first character after "\na " is flipped between '0' and '1'.
  const std::size_t a_at = reveal.find("\na ") + 3;
  other_a[a_at] = other_a[a_at] == '0' ? '1' : '0';
  // The 64 characters after "\nb " in each answer.
  const std::string b_of_c =
      Load("second.txt").substr(Load("second.txt").find("\nb ") + 3, 64);
  const std::string b_of_b = answer.substr(answer.find("\nb ") + 3, 64);
  const struct {
    std::string text;
    const char* line;
  } reveals[] = {
      {edited(b_of_b, b_of_c),
       "the reveal carries another b than your answer's"},
      {other_a, "the reveal's a is not the secret player A committed to"},
      {edited("points=2000&magic=1&orb=0&honours=1",
              "points=2000&magic=1&orb=0&honours=0"),
       "the reveal's game is not the game you answered"},
  };
  for (const auto& c : reveals) {
    Save("bad.txt", c.text);
    refused({"--accept", Path("bad.txt"), "--secrets", Path("b.secrets")},
            c.line);
  }
  // A secrets file that never answered this offer finds no draw to accept.
  refused({"--accept", Path("reveal.txt"), "--secrets", Path("d.secrets")},
          "you answered no offer with the reveal's commitment");
  // After all the refusals the genuine reveal is still accepted.
  EXPECT_EQ(
      RunArgs({"--accept", Path("reveal.txt"), "--secrets", Path("b.secrets")})
          .status,
      0);
}

TEST_F(CliTogether, AcceptPrintsBothListsInTheFormatAsked) {
  ASSERT_EQ(Offer().status, 0);
  ASSERT_EQ(Answer().status, 0);
  ASSERT_EQ(
      Step({"--reveal", Path("answer.txt"), "--secrets", Path("a.secrets")},
           "reveal.txt")
          .status,
      0);
  const struct {
    const char* format;
    const char* start;
    const char* per_list;
  } formats[] = {
      {"text", "Player A\n", "\nPlayer B\n"},
      {"markdown", "# Player A\n\n## ", "\n# Player B\n\n## "},
      {"html", "<!DOCTYPE html>",
       "<p><strong>Player B</strong></p>\n<section>"},
  };
  for (const auto& f : formats) {
    const Result accept = RunArgs({"--accept", Path("reveal.txt"), "--secrets",
                                   Path("b.secrets"), "--format", f.format});
    EXPECT_EQ(accept.status, 0) << accept.err;
    // Each format's output starts with its own heading for player A.
    EXPECT_EQ(accept.out.rfind(f.start, 0), 0u) << accept.out;
    EXPECT_NE(accept.out.find(f.per_list), std::string::npos) << accept.out;
  }
}

TEST_F(CliTogether, NoOutputMayNameTheSecretsFile) {
  ASSERT_EQ(Offer().status, 0);
  const std::string kept = Load("a.secrets");
  // A hard link is a second name for the same secrets file.
  std::filesystem::create_hard_link(Path("a.secrets"), Path("link"));
  const std::vector<std::string> offer = {"--offer",    "--army", "Orc",
                                          "--opponent", "army=2", "--output"};
  const auto offer_to = [&offer](const std::string& output,
                                 const std::string& secrets) {
    std::vector<std::string> args = offer;
    args.insert(args.end(), {output, "--secrets", secrets});
    return args;
  };
  // The secrets file named directly, through "." and through a hard link, and as a name --lists
  // would write with prefix p.
  const std::vector<std::string> cases[] = {
      offer_to(Path("new.secrets"), Path("new.secrets")),
      offer_to((folder_ / "." / "a.secrets").string(), Path("a.secrets")),
      offer_to(Path("link"), Path("a.secrets")),
      {"--reveal", Path("answer.txt"), "--secrets", Path("p-b.hostmuster.json"),
       "--lists", Path("p")},
  };
  for (const auto& args : cases) {
    const Result result = RunArgs(args);
    EXPECT_EQ(result.status, 2) << args.back();
    EXPECT_NE(result.err.find("is the secrets file of --secrets"),
              std::string::npos)
        << result.err;
  }
  // Every refusal comes before any write: the secrets file is unchanged and no file was created.
  EXPECT_EQ(Load("a.secrets"), kept);
  EXPECT_FALSE(std::filesystem::exists(Path("new.secrets")));
  EXPECT_FALSE(std::filesystem::exists(Path("p-b.hostmuster.json")));
}

TEST_F(CliTogether, ATextIsReadWholeAndEchoedShort) {
  ASSERT_EQ(Offer().status, 0);
  const std::string offer = Load("offer.txt");
  // Past 1 MiB, even when the first MiB would read.
  Save("long.txt", offer + std::string(2 * 1024 * 1024, '\n'));
  // 2 MiB of newlines after a valid offer are refused by size alone.
  Result result =
      RunArgs({"--answer", Path("long.txt"), "--secrets", Path("b.secrets")});
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("larger than 1 MiB"), std::string::npos)
      << result.err;
  // What the text says is echoed escaped and cut, on one line.
  std::string odd = offer;
  // "draws 1" is 7 characters, replaced by an escape sequence and 200,000 x's.
  odd.replace(odd.find("draws 1"), 7,
              "draws \x1b[31m" + std::string(200000, 'x'));
  Save("odd.txt", odd);
  result =
      RunArgs({"--answer", Path("odd.txt"), "--secrets", Path("b.secrets")});
  EXPECT_EQ(result.status, 2);
  // The echo escapes the escape byte and cuts the text off, ending in "...", which keeps the line
  // under 400 bytes.
  EXPECT_NE(result.err.find("(\"draws \\x1b[31mxxx"), std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find("xx\"...)"), std::string::npos);
  EXPECT_LT(result.err.size(), 400u);
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1);
  // A refused answer creates no secrets file.
  EXPECT_FALSE(std::filesystem::exists(Path("b.secrets")));
}

TEST_F(CliTogether, ForgetRemovesFinishedDrawsAndTheirOffersStayAnswered) {
  ASSERT_EQ(Offer().status, 0);
  const std::string first_offer = Load("offer.txt");
  ASSERT_EQ(Answer().status, 0);
  ASSERT_EQ(
      Step({"--reveal", Path("answer.txt"), "--secrets", Path("a.secrets")},
           "reveal.txt")
          .status,
      0);
  ASSERT_EQ(
      Step({"--accept", Path("reveal.txt"), "--secrets", Path("b.secrets")})
          .status,
      0);
  // A second offer, answered but not revealed: B keeps it.
  ASSERT_EQ(Offer().status, 0);
  ASSERT_EQ(Answer().status, 0);
  // The second offer's commitment in hex, which names its draw to --forget.
  const std::string waiting =
      lists::Hex(lists::ReadOffer(Load("offer.txt")).value->commitment);
  const Result unfinished =
      RunArgs({"--forget", waiting, "--secrets", Path("b.secrets")});
  EXPECT_EQ(unfinished.status, 2);
  EXPECT_EQ(unfinished.err, "hostmuster-cli: the draw of commitment " +
                                waiting +
                                " is not finished: A's reveal has not come "
                                "yet; it is kept\n");
  const std::size_t before = Load("b.secrets").size();
  // "finished" forgets only draws that are complete, here the first one.
  const Result forgot =
      RunArgs({"--forget", "finished", "--secrets", Path("b.secrets")});
  EXPECT_EQ(forgot.status, 0) << forgot.err;
  EXPECT_NE(forgot.err.find("forgot 1 finished draw in"), std::string::npos)
      << forgot.err;
  EXPECT_LT(Load("b.secrets").size(), before);
  const auto draws = lists::TogetherSide(Path("b.secrets")).Draws();
  // The forgotten draw is still listed, marked as forgotten, so its offer stays answered.
  ASSERT_EQ(draws.value->size(), 2u);
  EXPECT_TRUE(draws.value->front().forgotten);
  EXPECT_FALSE(draws.value->back().forgotten);
  Save("offer.txt", first_offer);
  const Result again = Answer();
  EXPECT_EQ(again.status, 2);
  EXPECT_NE(again.err.find("you answered this offer already"),
            std::string::npos)
      << again.err;
  EXPECT_EQ(std::count(again.err.begin(), again.err.end(), '\n'), 1);
  // Refused: "all", 64 upper-case letters, a missing --secrets, and --output.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--forget", "all", "--secrets", "s"},
        {"--forget", std::string(64, 'A'), "--secrets", "s"},
        {"--forget", "finished"},
        {"--forget", "finished", "--secrets", "s", "--output", "o"}}) {
    const Result refused = RunArgs(args);
    EXPECT_EQ(refused.status, 2) << args[1];
    EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1)
        << refused.err;
  }
}

TEST_F(CliTogether, StepOptionsRefuseWithOneLine) {
  const struct {
    std::vector<std::string> args;
    const char* line;
  } cases[] = {
      {{"--offer", "--opponent", "army=2"}, "--offer needs --secrets FILE"},
      {{"--offer", "--secrets", "s"}, "--offer needs --opponent INPUTS"},
      {{"--offer", "--secrets", "s", "--opponent", "army=2&seed=4"},
       "--opponent takes no seed or view"},
      {{"--offer", "--secrets", "s", "--opponent", "army=20"},
       "--opponent \"army=20\": unknown army"},
      {{"--offer", "--secrets", "s", "--opponent", "army=2", "--seed", "4"},
       "--offer takes no --seed"},
      {{"--offer", "--secrets", "s", "--opponent",
        "army=2&points=500&min=normal"},
       "player B's inputs can never draw a list"},
      {{"--answer", "x", "--secrets", "s", "--army", "Orc"},
       "--answer takes no other option (the text holds the game), not --army"},
      {{"--answer", "x", "--reveal", "y", "--secrets", "s"},
       "--answer and --reveal are steps of their own"},
      {{"--lists", "p"}, "--lists needs a step of drawing together"},
      {{"--answer", "x", "--secrets", "s", "--lists", "p"},
       "--answer takes no other option (the text holds the game), not --lists"},
  };
  for (const auto& c : cases) {
    const Result result = RunArgs(c.args);
    EXPECT_EQ(result.status, 2) << c.line;
    EXPECT_NE(result.err.find(c.line), std::string::npos) << result.err;
  }
  // No refusal created any file in the folder.
  EXPECT_EQ(Entries(), 0u);
}
}  // namespace
}  // namespace hostmuster
