#include "cli/cli.h"

#include <charconv>
#include <limits>
#include <ostream>
#include <string>

#include <CLI/CLI.hpp>

#include "catalogue/armies.h"
#include "cli/options.h"
#include "cli/output.h"
#include "generator/random_source.h"
#include "stats/report.h"
#include "stats/series.h"
#include "window/selection.h"

#ifndef HOSTMUSTER_VERSION
#define HOSTMUSTER_VERSION "0.0.0"
#endif

namespace hostmuster::cli {

namespace {

constexpr const char* kProgram = "hostmuster-cli";

constexpr const char* kHelp =
    "Usage: hostmuster-cli [OPTION]...\n"
    "Draw a random army list, as the Hostmuster window's Generate does.\n"
    "\n"
    "  --army NAME|NUMBER     army by name (any case) or number 1 to 13\n"
    "                           (default: Dwarf)\n"
    "  --points TEXT          target army size, typed as in the window\n"
    "                           (default: 1000)\n"
    "  --no-magic             no random magic items (default: magic items on)\n"
    "  --orb                  try for the Orb of Majesty (default: off)\n"
    "  --honours              random battle honours (default: off)\n"
    "  --max normal|double    test maximum counts, at the normal or double\n"
    "                           factor (default: off)\n"
    "  --min normal|half      force minimum counts, at the normal or half\n"
    "                           factor; needs 1000 points or more (default: off)\n"
    "  --seed N               reproducible lists from seed N (default: clock)\n"
    "  --runs N               press Generate N times; settings carry over from\n"
    "                           run to run (default: 1)\n"
    "  --stats                with --runs, summarise the lists instead of\n"
    "                           printing them; list k draws from the kth seed\n"
    "                           of the series from --seed (default: off)\n"
    "  --jobs N               with --stats, draw on N threads, 1 to 256; the\n"
    "                           numbers are the same for every N\n"
    "                           (default: one per hardware thread)\n"
    "  --format text|json     columns as text, or one JSON object per line\n"
    "                           (default: text)\n"
    "  --list-armies          print the thirteen armies with their numbers\n"
    "  --help                 print this help and exit\n"
    "  --version              print the version and exit\n"
    "\n"
    "Exit status: 0 on success, 2 for a bad argument.\n";

std::string ArmyChoices() {
  std::string list;
  for (std::size_t i = 0; i < catalogue::kArmyNames.size(); ++i) {
    if (i > 0) list += ", ";
    list += catalogue::kArmyNames[i];
  }
  return list;
}

std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

constexpr uint64_t kMostRuns = 1'000'000'000;

// Counts and seeds are plain digits; CLI11 would let "-1" wrap around.
uint64_t WholeNumber(const char* option, const std::string& text,
                     uint64_t lowest = 0,
                     uint64_t highest = std::numeric_limits<uint64_t>::max()) {
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  if (text.empty() || result.ec != std::errc() || result.ptr != end ||
      value < lowest || value > highest) {
    throw UsageError(std::string(option) + " must be a whole number from " +
                     std::to_string(lowest) + " to " + std::to_string(highest) +
                     ", not \"" + text + "\"");
  }
  return value;
}

// Checks what CLI11 cannot: the choices' spelling and their combinations.
Options Validate(const std::string& army, const std::string& format,
                 const std::optional<std::string>& seed,
                 const std::string& runs,
                 const std::optional<std::string>& jobs, Options options) {
  if (seed) options.seed = WholeNumber("--seed", *seed);
  options.runs = WholeNumber("--runs", runs, 1, kMostRuns);
  if (jobs) {
    if (!options.stats) throw UsageError("--jobs needs --stats");
    options.jobs = static_cast<int>(WholeNumber("--jobs", *jobs, 1, stats::kMaxJobs));
  }
  const std::optional<int> index = FindArmy(army);
  if (!index) {
    throw UsageError("--army: unknown army \"" + army +
                     "\"; use a number 1 to 13 or one of: " + ArmyChoices());
  }
  options.army_index = *index;
  if (options.max && *options.max != "normal" && *options.max != "double") {
    throw UsageError("--max must be normal or double, not \"" + *options.max +
                     "\"");
  }
  if (options.min && *options.min != "normal" && *options.min != "half") {
    throw UsageError("--min must be normal or half, not \"" + *options.min +
                     "\"");
  }
  if (format == "json") {
    options.format = Format::kJson;
  } else if (format != "text") {
    throw UsageError("--format must be text or json, not \"" + format + "\"");
  }
  if (options.orb && options.no_magic) {
    throw UsageError("--orb needs magic items; drop --no-magic or --orb");
  }
  return options;
}

void PrintArmies(std::ostream& out) {
  for (std::size_t i = 0; i < catalogue::kArmyNames.size(); ++i) {
    out << (i + 1) << '\t' << catalogue::kArmyNames[i] << '\n';
  }
}

// Without --seed the series still has one, which the summary shows, so
// any summary can be drawn again.
void PrintStats(const Options& options, std::ostream& out) {
  const uint64_t seed = options.seed.value_or(generator::FreshSeed());
  const stats::Request request{seed, options.runs,
                               options.jobs > 0 ? options.jobs
                                                : stats::DefaultJobs()};
  const std::optional<stats::Tally> tally = stats::DrawSeries(
      request, [&options](window::Selection& w) { ApplyToWindow(options, w); });
  const stats::Summary summary = stats::Summarise(*tally, seed);
  if (options.format == Format::kJson) {
    stats::WriteJson(summary, out);
  } else {
    stats::WriteText(summary, out);
  }
}

void Generate(const Options& options, std::ostream& out) {
  if (options.stats) return PrintStats(options, out);
  generator::SeededRandom random;
  window::Selection window(random);
  ApplyToWindow(options, window);
  for (uint64_t run = 0; run < options.runs; ++run) {
    if (options.seed) {
      window.SetNextSeed(generator::PressSeed(*options.seed, run + 1));
    }
    window.CmdGenerate.UserClick();
    if (options.format == Format::kJson) {
      PrintJsonLine(window, out);
    } else {
      if (run > 0) out << '\n';
      PrintColumns(window, out);
    }
  }
}

}  // namespace

int Run(int argc, const char* const* argv, std::ostream& out,
        std::ostream& err) {
  CLI::App app("Draw a random army list", kProgram);
  app.set_help_flag();  // our own --help, in the usual layout
  bool help = false;
  bool version = false;
  bool list_armies = false;
  std::string army = "Dwarf";
  std::string format = "text";
  std::optional<std::string> seed;
  std::string runs = "1";
  std::optional<std::string> jobs;
  Options options;
  app.add_flag("--help", help);
  app.add_flag("--version", version);
  app.add_flag("--list-armies", list_armies);
  app.add_option("--army", army);
  app.add_option("--points", options.points);
  app.add_flag("--no-magic", options.no_magic);
  app.add_flag("--orb", options.orb);
  app.add_flag("--honours", options.honours);
  app.add_option("--max", options.max);
  app.add_option("--min", options.min);
  app.add_option("--seed", seed);
  app.add_option("--runs", runs);
  app.add_option("--format", format);
  app.add_flag("--stats", options.stats);
  app.add_option("--jobs", jobs);

  try {
    app.parse(argc, argv);
    if (help) {
      out << kHelp;
      return 0;
    }
    if (version) {
      out << kProgram << ' ' << HOSTMUSTER_VERSION << '\n';
      return 0;
    }
    if (list_armies) {
      PrintArmies(out);
      return 0;
    }
    Generate(Validate(army, format, seed, runs, jobs, options), out);
  } catch (const CLI::ParseError& e) {
    err << kProgram << ": " << OneLine(e.what()) << " (see --help)\n";
    return 2;
  } catch (const UsageError& e) {
    err << kProgram << ": " << e.what() << '\n';
    return 2;
  }
  return 0;
}

}  // namespace hostmuster::cli
