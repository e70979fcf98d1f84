#include "cli/parse.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "catalogue/army_names.h"
#include "cli/constraint_options.h"
#include "generator/numbers.h"
#include "generator/seed_text.h"
#include "lists/army_file.h"
#include "lists/printable.h"
#include "lists/share_link.h"
#include "stats/series.h"
#include "window/inputs.h"

namespace hostmuster::cli {

namespace {

constexpr uint64_t kMaxRuns = 1000000000;

// Each "(default: ...)" stays on one line: the install test compares them
// with the manual page's.
// clang-format off
constexpr const char* kHelp =
    "Usage: hostmuster-cli [OPTION]...\n"
    "Draw a random army list, as the Hostmuster window's Generate does.\n"
    "\n"
    "  --army NAME|NUMBER     army by name (any case) or number 1 to 13\n"
    "                           (default: Dwarf)\n"
    "  --army-file FILE       draw from the army in army file FILE instead\n"
    "                           of a built-in army (default: none)\n"
    "  --points TEXT          target army size, typed as in the window\n"
    "                           (default: 1000)\n"
    "  --no-magic             no random magic items (default: magic items on)\n"
    "  --orb                  try for the Orb of Majesty; needs magic items, so\n"
    "                           --orb with --no-magic is refused\n"
    "                           (default: off)\n"
    "  --honours              random battle honours (default: off)\n"
    "  --max normal|double    test maximum counts, at the normal or double\n"
    "                           factor (default: off)\n"
    "  --min normal|half      force minimum counts, at the normal or half\n"
    "                           factor; needs 1000 points or more (default: off)\n"
    "  --seed N               draw press 1 from seed N (0 to\n"
    "                           18446744073709551615) and press k from a seed\n"
    "                           derived from N and k\n"
    "                           (default: a fresh seed for each press)\n"
    "  --runs N               press Generate N times, 1 to 1000000000\n"
    "                           (default: 1)\n"
    "  --stats                with --runs, summarise the lists instead of\n"
    "                           printing them; list k draws from the kth seed\n"
    "                           of the series from --seed (default: off)\n"
    "  --jobs N               with --stats, draw on N threads, 1 to 256; the\n"
    "                           numbers are the same for every N\n"
    "                           (default: one per hardware thread)\n"
    "  --format FORMAT        text, json (one list file per line), markdown\n"
    "                           or html; --stats takes text or json\n"
    "                           (default: text)\n"
    "  --output FILE          write the lists or summary to FILE: a regular\n"
    "                           file or a new name whole or not at all,\n"
    "                           anything else in place\n"
    "                           (default: standard output)\n"
    "  --own FILE             draw only what the collection file FILE says\n"
    "                           is owned of the army; rows it leaves out have\n"
    "                           no limit (default: no limit)\n"
    "  --keep ROW=COUNT       start every list with COUNT (1 to 999) of unit\n"
    "                           row ROW, its name as listed or its number, and\n"
    "                           draw no more of it; may be given for several\n"
    "                           rows (default: none kept)\n"
    "  --verify FILE          draw a list file again from its seed and say\n"
    "                           whether it is genuine\n"
    "  --list-armies          print the thirteen armies with their numbers\n"
    "  --export-army NAME|NUMBER\n"
    "                         write built-in army NAME|NUMBER as an army file\n"
    "                           to start one's own from\n"
    "\n"
    "Drawing together: two players make one seed that neither can choose,\n"
    "and draw a list each from it. Each step needs --secrets FILE.\n"
    "  --offer                player A: offer a game of the army and options\n"
    "                           given for A and --opponent for B; prints the\n"
    "                           offer\n"
    "  --opponent INPUTS      with --offer: player B's inputs, as a link's\n"
    "                           keys (\"army=6&points=2000&honours=1\")\n"
    "  --answer FILE          player B: answer the offer in FILE (- for\n"
    "                           standard input); prints the answer, the\n"
    "                           same one when asked again\n"
    "  --reveal FILE          player A: take the answer in FILE; prints the\n"
    "                           reveal and draws both lists\n"
    "  --accept FILE          player B: check the reveal in FILE against the\n"
    "                           answer; prints both lists in --format\n"
    "  --secrets FILE         where the player's side keeps its secrets and\n"
    "                           answers, created readable by the player alone\n"
    "  --lists PREFIX         with --reveal or --accept: also write the lists\n"
    "                           to PREFIX-a.hostmuster.json and\n"
    "                           PREFIX-b.hostmuster.json\n"
    "  --forget COMMITMENT|finished\n"
    "                         remove the finished draw of COMMITMENT (64 hex\n"
    "                           digits), or every finished one, from the\n"
    "                           secrets file; what refuses a second answer\n"
    "                           stays\n"
    "\n"
    "  -h, --help             print this help and exit\n"
    "  --version              print the version and exit\n"
    "\n"
    "Every list is printed with its seed; --seed with that seed and the same\n"
    "options draws that list alone again.\n"
    "\n"
    "Exit status: 0 on success, also when the collection or kept rows stop a\n"
    "list below its target (a note on standard error says so); 1 when the\n"
    "output cannot be written, a press gives up after 10000 attempts (the\n"
    "lists before it stay) or a list file is not what its seed draws; 2 for\n"
    "a bad argument, a request that can never pass, or a list file that\n"
    "cannot be read.\n";
// clang-format on

// A format's word on the command line.
struct FormatWord {
  Format format;
  std::string_view word;
};

// clang-format off
constexpr FormatWord kFormatWords[] = {
    {Format::kText, "text"},
    {Format::kJson, "json"},
    {Format::kMarkdown, "markdown"},
    {Format::kHtml, "html"},
};
// clang-format on

// The words of `table` for IsMember, and each word's value in the text that
// CLI11 reads back into the option's enum, for Transformer.
template <typename Table>
std::vector<std::string> WordsOf(const Table& table) {
  std::vector<std::string> words;
  for (const auto& entry : table) words.emplace_back(entry.word);
  return words;
}

template <typename Table>
std::map<std::string, std::string> ValuesOf(const Table& table) {
  std::map<std::string, std::string> values;
  for (const auto& entry : table) {
    values.emplace(entry.word, std::to_string(static_cast<int>(entry.format)));
  }
  return values;
}

// The faults CLI11's checks find, held until the parse is over. The program
// names a fault in a fixed order: first what CLI11 refuses while it splits
// the words (an option given twice, a flag given a value), then the words
// no option took, then --help, --version, --list-armies and --verify, which
// take no notice of the other values, and only then the first bad value in
// the order the options are added. CLI11 stops at the first fault it
// throws, so a check records its fault instead and hands CLI11 a value it
// takes.
class Faults {
 public:
  // Applies `checks` in turn to an option's text; each may rewrite it
  // (Transformer) for the next. On the first that refuses it, records
  // `message` for the text as given and goes on with `stand_in`, a text
  // every check takes. CLI11's own messages ("Value 0 not in range 1 to
  // 256") do not say what is allowed as ours do, and scripts and players
  // know ours, so the wording stays ours.
  CLI::Validator Worded(std::vector<CLI::Validator> checks,
                        std::function<std::string(const std::string&)> message,
                        std::string stand_in) {
    return CLI::Validator(
        [this, checks = std::move(checks), message = std::move(message),
         stand_in = std::move(stand_in)](std::string& text) {
          if (Passes(checks, text)) return std::string();
          Add(message(text));
          text = stand_in;
          Passes(checks, text);
          return std::string();
        },
        "");
  }

  // Keeps `message` unless an earlier fault was recorded.
  void Add(std::string message) {
    if (!first_) first_ = std::move(message);
  }

  void ThrowFirst() const {
    if (first_) throw UsageError(*first_);
  }

 private:
  static bool Passes(const std::vector<CLI::Validator>& checks,
                     std::string& text) {
    for (const CLI::Validator& check : checks) {
      std::string copy = text;
      if (!check(copy).empty()) return false;
      text = copy;
    }
    return true;
  }

  std::optional<std::string> first_;
};

// Whole decimal digits, rewritten without leading zeros: CLI11 reads a
// number as C's strtoull does, "010" as eight and "0x10" as sixteen, where
// the program has always taken plain digits alone.
CLI::Validator PlainDigits() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        const std::optional<uint64_t> value =
            generator::ReadDigits(text, UINT64_MAX);
        if (!value) return "not a whole number";
        text = std::to_string(*value);
        return {};
      },
      "DIGITS");
}

// "ROW=COUNT" with a count that may be kept; the row is read once the army
// is known.
CLI::Validator KeepShape(Faults& faults) {
  return CLI::Validator(
      [&faults](std::string& text) {
        KeepWord word;
        if (std::string refused = ReadKeepWord(text, word); !refused.empty()) {
          faults.Add(std::move(refused));
        }
        return std::string();
      },
      "ROW=COUNT");
}

// Seeds are read as everywhere else; CLI11 would let "-1" wrap around. The
// text becomes the seed in plain digits.
CLI::Validator SeedDigits(Faults& faults) {
  return CLI::Validator(
      [&faults](std::string& text) {
        const generator::SeedText read = generator::ReadSeed(text);
        if (read.seed) {
          text = std::to_string(*read.seed);
          return std::string();
        }
        std::string message =
            "--seed " + lists::Quoted(text) + " " + std::string(read.error);
        // "outside 0 to ..." says already what a seed may be.
        if (read.fault != generator::SeedFault::kOutside) {
          message += "; a seed is written in digits, 0 to 18446744073709551615";
        }
        faults.Add(message);
        text = "0";
        return std::string();
      },
      "N");
}

// The army's number 1 to 13 for its name in any case or its number.
CLI::Validator ArmyNumber() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        const std::optional<int> army = catalogue::FindArmy(
            text, catalogue::ArmySpelling::kAnyCaseOrNumber);
        if (!army) return "unknown army";
        text = std::to_string(*army);
        return {};
      },
      "NAME|NUMBER");
}

std::string UnknownArmy(std::string_view option, const std::string& text) {
  return std::string(option) + ": unknown army " + lists::Quoted(text) +
         "; use a number 1 to 13 or one of: " + catalogue::ArmyChoices();
}

std::string RangeMessage(std::string_view option, uint64_t most,
                         const std::string& text) {
  return std::string(option) + " must be a whole number from 1 to " +
         std::to_string(most) + ", not " + lists::Quoted(text);
}

// A factor's option takes every setting but "off", which is the option
// left out.
template <typename Factor, std::size_t N>
CLI::Validator FactorWords(Faults& faults,
                           const window::FactorWord<Factor> (&table)[N],
                           std::string option) {
  const std::span<const window::FactorWord<Factor>> settings =
      std::span(table).subspan(1);
  std::vector<std::string> words;
  std::map<std::string, std::string> values;
  for (const window::FactorWord<Factor>& setting : settings) {
    words.emplace_back(setting.word);
    values.emplace(setting.word,
                   std::to_string(static_cast<int>(setting.factor)));
  }
  return faults.Worded(
      {CLI::IsMember(words), CLI::Transformer(values)},
      [option,
       choices = window::Choices(settings, false)](const std::string& text) {
        return option + " must be " + choices + ", not " + lists::Quoted(text);
      },
      words.front());
}

bool IsOwnOption(const CLI::App& app, std::string_view word) {
  for (const CLI::Option* option : app.get_options()) {
    for (const std::string& name : option->get_lnames()) {
      const std::string spelled = "--" + name;
      if (word == spelled ||
          word.substr(0, spelled.size() + 1) == spelled + "=") {
        return true;
      }
    }
    for (const std::string& name : option->get_snames()) {
      if (word == "-" + name) return true;
    }
  }
  return false;
}

// An option that needs a value must not take the next option as its value
// ("--points --honours"), yet "--points -5" is a target text.
void CheckValuesPresent(const CLI::App& app, int argc,
                        const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word == "--") return;
    const CLI::Option* option = nullptr;
    for (const CLI::Option* candidate : app.get_options()) {
      if (candidate->get_items_expected_min() > 0 &&
          candidate->check_lname(std::string(
              word.substr(std::min<std::size_t>(2, word.size()))))) {
        option = candidate;
      }
    }
    if (option == nullptr || word.substr(0, 2) != "--") continue;
    if (i + 1 >= argc || IsOwnOption(app, argv[i + 1])) {
      throw UsageError(std::string(word) + " needs a value");
    }
    ++i;
  }
}

// Words no option took, in the order given, with the "--" that ends the
// options left out.
void RefuseStrays(std::vector<std::string> strays) {
  const auto separator = std::find(strays.begin(), strays.end(), "--");
  const bool unknown_option = separator != strays.begin() && !strays.empty() &&
                              strays.front().size() > 1 &&
                              strays.front()[0] == '-';
  if (separator != strays.end()) strays.erase(separator);
  if (strays.empty()) return;
  if (unknown_option) {
    throw UsageError("unknown option " + lists::Quoted(strays.front()) +
                     " (see --help)");
  }
  std::string words;
  for (const std::string& stray : strays) {
    if (!words.empty()) words += ' ';
    words += lists::Quoted(stray);
  }
  throw UsageError("unexpected argument" +
                   std::string(strays.size() > 1 ? "s " : " ") + words +
                   "; every setting is an option (see --help)");
}

// --verify checks a file on its own terms, and --export-army writes an army
// file: `alone`, which `why` explains, takes no other option but those it
// `allows`. Of the other options given, the one named is the first in the
// help's order.
void RefuseBeside(const CLI::App& app, const std::string& alone,
                  std::string_view why,
                  std::initializer_list<std::string_view> allows = {}) {
  const CLI::Option* first = nullptr;
  std::size_t first_place = std::string_view::npos;
  for (const CLI::Option* option : app.get_options()) {
    if (option->count() == 0 || option->get_name() == alone) continue;
    bool allowed = false;
    for (std::string_view name : allows) {
      allowed = allowed || option->get_name() == name;
    }
    if (allowed) continue;
    const std::size_t place =
        std::string_view(kHelp).find("  " + option->get_name() + " ");
    if (first == nullptr || place < first_place) {
      first = option;
      first_place = place;
    }
  }
  if (first != nullptr) {
    throw UsageError(alone + " takes no other option " + std::string(why) +
                     ", not " + first->get_name());
  }
}

// True when `a` and `b` name one file: the same path once made canonical,
// or, when both exist, the same device and inode (the file ID on Windows),
// however each was reached.
bool NamesSameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  if (std::filesystem::equivalent(a, b, error)) return true;
  const std::filesystem::path one = std::filesystem::weakly_canonical(a, error);
  if (error) return false;
  const std::filesystem::path other =
      std::filesystem::weakly_canonical(b, error);
  return !error && one == other;
}

// Refuses an output that would write over the secrets file, before
// anything is written: the player's secrets are the draw's only copy.
void RefuseOutputOnSecrets(const Command& command) {
  std::vector<std::pair<std::string, std::string>> outputs;
  if (command.output) outputs.emplace_back("--output", *command.output);
  if (command.lists) {
    for (const char* role : {"-a", "-b"}) {
      outputs.emplace_back("--lists",
                           *command.lists + role + ".hostmuster.json");
    }
  }
  for (const auto& [option, path] : outputs) {
    if (NamesSameFile(path, command.secrets)) {
      throw UsageError(option + " " + lists::Printable(path) +
                       " is the secrets file of --secrets; writing there "
                       "would lose your secrets");
    }
  }
}

// The step of drawing together asked for, into `command`; false when none
// is. Each step's text holds the game, so only an offer takes inputs.
// Throws UsageError.
bool ReadTogetherStep(const CLI::App& app, Command& command, bool offer,
                      const std::optional<std::string>& opponent,
                      const std::optional<std::string>& answer,
                      const std::optional<std::string>& reveal,
                      const std::optional<std::string>& accept,
                      const std::optional<std::string>& forget) {
  const std::tuple<TogetherStep, const char*, const std::optional<std::string>*>
      steps[] = {{TogetherStep::kAnswer, "--answer", &answer},
                 {TogetherStep::kReveal, "--reveal", &reveal},
                 {TogetherStep::kAccept, "--accept", &accept},
                 {TogetherStep::kForget, "--forget", &forget}};
  std::string given = offer ? "--offer" : "";
  for (const auto& [step, step_name, file] : steps) {
    if (!file->has_value()) continue;
    const std::string name = step_name;
    if (!given.empty()) {
      throw UsageError(given + " and " + name +
                       " are steps of their own; give one of them");
    }
    given = name;
    command.together = step;
    command.text_file = **file;
    if (command.text_file.empty()) {
      throw UsageError(name + ": the file name is empty");
    }
  }
  if (given.empty()) {
    for (const char* name : {"--opponent", "--secrets", "--lists"}) {
      if (app.count(name) > 0) {
        throw UsageError(std::string(name) +
                         " needs a step of drawing together (--offer, "
                         "--answer, --reveal, --accept or --forget)");
      }
    }
    return false;
  }
  if (command.secrets.empty()) {
    throw UsageError(given +
                     " needs --secrets FILE, where your side keeps "
                     "its secrets");
  }
  RefuseOutputOnSecrets(command);
  if (offer) {
    command.together = TogetherStep::kOffer;
    for (const char* name :
         {"--seed", "--runs", "--stats", "--jobs", "--format", "--lists"}) {
      if (app.count(name) > 0) {
        throw UsageError(std::string("--offer takes no ") + name +
                         " (the seed is made together, one list each)");
      }
    }
    if (!opponent) {
      throw UsageError(
          "--offer needs --opponent INPUTS: player B's inputs, "
          "as a link's keys (\"army=6&points=2000\")");
    }
    const lists::ShareLinkRead read = lists::ReadShareLink(*opponent);
    if (!read.list) {
      throw UsageError("--opponent " + lists::Quoted(*opponent) + ": " +
                       read.error);
    }
    if (read.list->seed || read.list->stats_view) {
      throw UsageError(
          "--opponent takes no seed or view: the seed is made "
          "together");
    }
    command.opponent = read.list->inputs;
    return false;  // the offer's own inputs are read as a list's are
  }
  if (command.together == TogetherStep::kForget) {
    RefuseBeside(app, given, "(it changes the secrets file alone)",
                 {"--secrets"});
    return true;
  }
  RefuseBeside(app, given, "(the text holds the game)",
               {"--secrets", "--output",
                command.together == TogetherStep::kAnswer ? "" : "--lists",
                command.together == TogetherStep::kAccept ? "--format" : ""});
  if (command.lists && command.lists->empty()) {
    throw UsageError("--lists: the prefix is empty");
  }
  return true;
}

// A CLI11 message made one printable line.
std::string OneLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
    text.pop_back();
  }
  return lists::Printable(text);
}

// Adds the options that take a checked value, in the order their faults
// are named. Returns --seed's option, which says whether a seed was given.
// `options`, `faults` and `seed` must outlive the parse.
const CLI::Option* AddValues(CLI::App& app, Options& options, Faults& faults,
                             uint64_t& seed) {
  CLI::Option* seed_option =
      app.add_option("--seed", seed)->transform(SeedDigits(faults));
  app.add_option("--runs", options.runs)
      ->transform(faults.Worded(
          {PlainDigits(), CLI::Range(uint64_t{1}, kMaxRuns)},
          [](const std::string& text) {
            return RangeMessage("--runs", kMaxRuns, text);
          },
          "1"));
  // Not CLI11's needs(): that is checked after every value, and "--jobs
  // needs --stats" has always come before the faults of the army and the
  // words. One check for each option: CLI11 runs an option's transforms
  // last added first.
  const CLI::Validator jobs_need_stats(
      [&options](std::string&) {
        return options.stats ? std::string() : std::string("no --stats");
      },
      "");
  app.add_option("--jobs", options.jobs)
      ->transform(faults.Worded(
          {jobs_need_stats, PlainDigits(), CLI::Range(1, stats::kMaxJobs)},
          [&options](const std::string& text) {
            return options.stats ? RangeMessage("--jobs", stats::kMaxJobs, text)
                                 : std::string("--jobs needs --stats");
          },
          "1"));
  app.add_option("--army", options.inputs.army)
      ->transform(faults.Worded(
          {ArmyNumber()},
          [](const std::string& text) { return UnknownArmy("--army", text); },
          "1"));
  app.add_option("--max", options.inputs.max)
      ->transform(FactorWords(faults, window::kMaxWords, "--max"));
  app.add_option("--min", options.inputs.min)
      ->transform(FactorWords(faults, window::kMinWords, "--min"));
  app.add_option("--format", options.format)
      ->transform(faults.Worded(
          {CLI::IsMember(WordsOf(kFormatWords)),
           CLI::Transformer(ValuesOf(kFormatWords))},
          [](const std::string& text) {
            return "--format must be " + window::Choices(kFormatWords, false) +
                   ", not " + lists::Quoted(text);
          },
          "text"));
  return seed_option;
}

// The collection and kept rows of the army chosen, into `command`'s
// inputs. Throws UsageError.
void ReadConstraints(Command& command) {
  window::Inputs& inputs = command.options.inputs;
  std::vector<KeepWord> words;
  for (const std::string& text : command.keep) {
    ReadKeepWord(text, words.emplace_back());
  }
  const catalogue::Army& army = window::ArmyOf(inputs);
  inputs.constraints.kept = KeptRowsOf(army, words);
  if (command.own) {
    inputs.constraints.owned = OwnedCountsOf(inputs.army, army, *command.own);
  }
}

// The player's army of --army-file into `command`'s inputs. Throws
// UsageError when the file is not an army.
void ReadPlayersArmy(Command& command) {
  const lists::ArmyRead read = lists::ReadArmyFileAt(*command.army_file);
  if (!read.army) {
    throw UsageError("--army-file " + lists::Printable(*command.army_file) +
                     ": " + read.error);
  }
  command.options.inputs.army = 0;
  command.options.inputs.players_army = {read.army};
}

}  // namespace

Command Parse(int argc, const char* const* argv) {
  CLI::App app("Draw a random army list", kProgram);
  app.set_help_flag();  // our own --help, in the usual layout
  app.allow_extras();   // strays are named by RefuseStrays, in order
  Command command;
  Options& options = command.options;
  window::Inputs& inputs = options.inputs;
  Faults faults;
  bool no_magic = false;
  // The flags first: CLI11 refuses a flag's value ("--orb=maybe") while it
  // reads the options in the order they were added, before any value below
  // is checked.
  app.add_flag("-h,--help", command.help);
  app.add_flag("--version", command.version);
  app.add_flag("--list-armies", command.list_armies);
  app.add_option("--export-army", command.export_army);
  CLI::Option* no_magic_flag = app.add_flag("--no-magic", no_magic);
  app.add_flag("--orb", inputs.orb)->excludes(no_magic_flag);
  app.add_flag("--honours", inputs.honours);
  app.add_flag("--stats", options.stats);
  app.add_option("--points", inputs.points);
  app.add_option("--output", command.output);
  app.add_option("--verify", command.verify);
  app.add_option("--own", command.own);
  app.add_option("--army-file", command.army_file);
  bool offer = false;
  std::optional<std::string> opponent, answer, reveal, accept, forget;
  app.add_flag("--offer", offer);
  app.add_option("--opponent", opponent);
  app.add_option("--answer", answer);
  app.add_option("--reveal", reveal);
  app.add_option("--accept", accept);
  app.add_option("--forget", forget);
  app.add_option("--secrets", command.secrets);
  app.add_option("--lists", command.lists);
  uint64_t seed = 0;
  const CLI::Option* seed_option = AddValues(app, options, faults, seed);
  // Each --keep takes one word: "--keep Trolls=3 Goblins=5" names a stray.
  app.add_option("--keep", command.keep)
      ->transform(KeepShape(faults))
      ->allow_extra_args(false);

  CheckValuesPresent(app, argc, argv);
  bool orb_without_magic = false;
  try {
    app.parse(argc, argv);
  } catch (const CLI::ExcludesError&) {
    // Found after every value: its message comes last.
    orb_without_magic = true;
  } catch (const CLI::ParseError& e) {
    throw UsageError(OneLine(e.what()) + " (see --help)");
  }
  RefuseStrays(app.remaining());
  if (command.help || command.version || command.list_armies) return command;
  if (command.export_army) {
    RefuseBeside(app, "--export-army", "(it writes one army and draws none)",
                 {"--output"});
    const std::optional<int> army = catalogue::FindArmy(
        *command.export_army, catalogue::ArmySpelling::kAnyCaseOrNumber);
    if (!army) {
      throw UsageError(UnknownArmy("--export-army", *command.export_army));
    }
    if (command.output && command.output->empty()) {
      throw UsageError("--output: the file name is empty");
    }
    command.export_army = std::to_string(*army);
    return command;
  }
  if (command.verify) {
    RefuseBeside(app, "--verify", "(the file holds its own seed and inputs)");
    return command;
  }
  if (ReadTogetherStep(app, command, offer, opponent, answer, reveal, accept,
                       forget)) {
    return command;
  }
  if (command.army_file && app.count("--army") > 0) {
    faults.Add("--army-file takes the place of --army; give one of them");
  }
  if (options.stats && options.format != Format::kText &&
      options.format != Format::kJson) {
    faults.Add("--stats prints text or json, not " +
               lists::Quoted(WordOf(options.format)));
  }
  if (orb_without_magic) {
    faults.Add("--orb needs magic items; drop --no-magic or --orb");
  }
  faults.ThrowFirst();
  if (command.army_file) ReadPlayersArmy(command);
  ReadConstraints(command);
  inputs.magic = !no_magic;
  if (seed_option->count() > 0) options.seed = seed;
  if (command.output && command.output->empty()) {
    throw UsageError("--output: the file name is empty");
  }
  return command;
}


std::string_view HelpText() { return kHelp; }

std::string_view WordOf(Format format) {
  for (const FormatWord& entry : kFormatWords) {
    if (entry.format == format) return entry.word;
  }
  return kFormatWords[0].word;
}


}  // namespace hostmuster::cli
