#include "cli/cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <memory>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "catalogue/armies.h"
#include "cli/options.h"
#include "cli/output_file.h"
#include "generator/random_source.h"
#include "generator/seed_text.h"
#include "lists/list_file.h"
#include "lists/printable.h"
#include "lists/program_version.h"
#include "lists/read_file.h"
#include "lists/render.h"
#include "lists/system_reason.h"
#include "lists/verify.h"
#include "stats/report.h"
#include "stats/series.h"
#include "window/selection.h"

namespace hostmuster::cli {

namespace {

constexpr const char* kProgram = "hostmuster-cli";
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
    "  --output FILE          write the lists or summary to FILE, whole or not\n"
    "                           at all (default: standard output)\n"
    "  --verify FILE          draw a list file again from its seed and say\n"
    "                           whether it is genuine\n"
    "  --list-armies          print the thirteen armies with their numbers\n"
    "  -h, --help             print this help and exit\n"
    "  --version              print the version and exit\n"
    "\n"
    "Every list is printed with its seed; --seed with that seed and the same\n"
    "options draws that list alone again.\n"
    "\n"
    "Exit status: 0 on success; 1 when the output cannot be written or a list\n"
    "file is not what its seed draws; 2 for a bad argument or a list file\n"
    "that cannot be read.\n";
// clang-format on

// A write that did not reach its destination.
struct WriteFailed {
  std::string where;
  std::string reason;  // empty when the system gave none
  bool broken_pipe = false;
};

std::string Reason(int error) {
  return error == 0 ? std::string() : lists::SystemReason(error);
}

// Where lists and summaries go. Throws WriteFailed.
class Destination {
 public:
  virtual ~Destination() = default;
  virtual void Write(std::string_view text) = 0;
  // Everything written has reached its place.
  virtual void Finish() = 0;
};

class StandardOutput final : public Destination {
 public:
  explicit StandardOutput(std::ostream& out) : out_(out) {}

  void Write(std::string_view text) override {
    errno = 0;
    out_.write(text.data(), static_cast<std::streamsize>(text.size()));
    Check();
  }
  void Finish() override {
    errno = 0;
    out_.flush();
    Check();
  }

 private:
  // The stream only says that it failed; errno, cleared before the call,
  // says why.
  void Check() {
    if (out_) return;
    const int error = errno;
    throw WriteFailed{"standard output", Reason(error), error == EPIPE};
  }

  std::ostream& out_;
};

class FileDestination final : public Destination {
 public:
  explicit FileDestination(const std::string& path)
      : name_(lists::Printable(path)), file_(path) {
    if (auto reason = file_.Open()) Fail(*reason);
  }

  void Write(std::string_view text) override {
    file_.Write(text);
    if (file_.Failed()) Finish();
  }
  void Finish() override {
    if (auto reason = file_.Commit()) Fail(*reason);
  }

 private:
  // A pipe named /dev/stdout is a reader like any other: one that left
  // early wanted no more.
  [[noreturn]] void Fail(const std::string& reason) {
    throw WriteFailed{name_, reason, reason == Reason(EPIPE)};
  }

  std::string name_;
  OutputFile file_;
};

// Hands lists on in large blocks. A list is a few hundred bytes, and the
// standard streams' own buffers (4 KiB on Linux) would make a system call
// every few lists, which costs a reading pipe more than the drawing does.
class Batched final : public Destination {
 public:
  // `to` must outlive this object.
  explicit Batched(Destination& to) : to_(to) { block_.reserve(kBlockBytes); }

  void Write(std::string_view text) override {
    block_ += text;
    if (block_.size() >= kBlockBytes) Pass();
  }
  void Finish() override {
    Pass();
    to_.Finish();
  }

 private:
  static constexpr std::size_t kBlockBytes = 64 * 1024;

  void Pass() {
    if (!block_.empty()) to_.Write(block_);
    block_.clear();
  }

  Destination& to_;
  std::string block_;
};

// What one command line asks for.
struct Command {
  bool help = false;
  bool version = false;
  bool list_armies = false;
  std::optional<std::string> output;
  std::optional<std::string> verify;
  Options options;
};

std::string ArmyChoices() {
  std::string list;
  for (std::size_t i = 0; i < catalogue::kArmyNames.size(); ++i) {
    if (i > 0) list += ", ";
    list += catalogue::kArmyNames[i];
  }
  return list;
}

std::optional<uint64_t> Digits(const std::string& text) {
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  if (text.empty() || result.ec != std::errc() || result.ptr != end) {
    return std::nullopt;
  }
  return value;
}

// Seeds are read as everywhere else; CLI11 would let "-1" wrap around.
uint64_t Seed(const std::string& text) {
  const generator::SeedText read = generator::ReadSeed(text);
  if (read.seed) return *read.seed;
  std::string message =
      "--seed " + lists::Quoted(text) + " " + std::string(read.error);
  // "outside 0 to ..." says already what a seed may be.
  if (read.error.find("outside") == std::string_view::npos) {
    message += "; a seed is written in digits, 0 to 18446744073709551615";
  }
  throw UsageError(message);
}

uint64_t Runs(const std::string& text) {
  const std::optional<uint64_t> runs = Digits(text);
  if (!runs || *runs < 1 || *runs > kMaxRuns) {
    throw UsageError("--runs must be a whole number from 1 to " +
                     std::to_string(kMaxRuns) + ", not " + lists::Quoted(text));
  }
  return *runs;
}

Format ParseFormat(const std::string& text) {
  if (text == "text") return Format::kText;
  if (text == "json") return Format::kJson;
  if (text == "markdown") return Format::kMarkdown;
  if (text == "html") return Format::kHtml;
  throw UsageError("--format must be text, json, markdown or html, not " +
                   lists::Quoted(text));
}

// The words a factor's option takes: every setting but "off", which is the
// option left out.
template <typename Factor, std::size_t N>
Factor FactorOption(const window::FactorWord<Factor> (&words)[N],
                    const std::string& option, const std::string& word) {
  const std::span<const window::FactorWord<Factor>> settings =
      std::span(words).subspan(1);
  for (const window::FactorWord<Factor>& setting : settings) {
    if (setting.word == word) return setting.factor;
  }
  throw UsageError(option + " must be " + window::Choices(settings, false) +
                   ", not " + lists::Quoted(word));
}

// The words of the command line before they are checked.
struct Words {
  std::string army = "Dwarf";
  std::optional<std::string> points;
  bool no_magic = false;
  std::optional<std::string> max;
  std::optional<std::string> min;
  std::string format = "text";
  std::optional<std::string> seed;
  std::string runs = "1";
  std::optional<std::string> jobs;
};

// Checks what CLI11 cannot: the choices' spelling and their combinations.
Options Validate(const Words& words, Options options) {
  if (words.seed) options.seed = Seed(*words.seed);
  options.runs = Runs(words.runs);
  if (words.jobs) {
    if (!options.stats) throw UsageError("--jobs needs --stats");
    const std::optional<uint64_t> threads = Digits(*words.jobs);
    if (!threads || *threads < 1 || *threads > stats::kMaxJobs) {
      throw UsageError("--jobs must be a whole number from 1 to " +
                       std::to_string(stats::kMaxJobs) + ", not " +
                       lists::Quoted(*words.jobs));
    }
    options.jobs = static_cast<int>(*threads);
  }
  const std::optional<int> index = FindArmy(words.army);
  if (!index) {
    throw UsageError("--army: unknown army " + lists::Quoted(words.army) +
                     "; use a number 1 to 13 or one of: " + ArmyChoices());
  }
  window::Inputs& inputs = options.inputs;
  inputs.army = *index + 1;
  if (words.points) inputs.points = *words.points;
  inputs.magic = !words.no_magic;
  if (words.max) {
    inputs.max = FactorOption(window::kMaxWords, "--max", *words.max);
  }
  if (words.min) {
    inputs.min = FactorOption(window::kMinWords, "--min", *words.min);
  }
  options.format = ParseFormat(words.format);
  if (options.stats && options.format != Format::kText &&
      options.format != Format::kJson) {
    throw UsageError("--stats prints text or json, not " +
                     lists::Quoted(words.format));
  }
  if (inputs.orb && !inputs.magic) {
    throw UsageError("--orb needs magic items; drop --no-magic or --orb");
  }
  return options;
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

// --verify checks a file on its own terms: its own seed and inputs.
void RefuseBesideVerify(const CLI::App& app) {
  for (const CLI::Option* option : app.get_options()) {
    if (option->count() > 0 && option->get_name() != "--verify") {
      throw UsageError(
          "--verify takes no other option (the file holds its "
          "own seed and inputs), not " +
          option->get_name());
    }
  }
}

// A CLI11 message made one printable line.
std::string OneLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
    text.pop_back();
  }
  return lists::Printable(text);
}

Command Parse(int argc, const char* const* argv) {
  CLI::App app("Draw a random army list", kProgram);
  app.set_help_flag();  // our own --help, in the usual layout
  app.allow_extras();   // strays are named by RefuseStrays, in order
  Command command;
  Words words;
  Options& options = command.options;
  app.add_flag("-h,--help", command.help);
  app.add_flag("--version", command.version);
  app.add_flag("--list-armies", command.list_armies);
  app.add_option("--army", words.army);
  app.add_option("--points", words.points);
  app.add_flag("--no-magic", words.no_magic);
  app.add_flag("--orb", options.inputs.orb);
  app.add_flag("--honours", options.inputs.honours);
  app.add_option("--max", words.max);
  app.add_option("--min", words.min);
  app.add_option("--seed", words.seed);
  app.add_option("--runs", words.runs);
  app.add_option("--format", words.format);
  app.add_option("--output", command.output);
  app.add_option("--verify", command.verify);
  app.add_flag("--stats", options.stats);
  app.add_option("--jobs", words.jobs);

  CheckValuesPresent(app, argc, argv);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    throw UsageError(OneLine(e.what()) + " (see --help)");
  }
  RefuseStrays(app.remaining());
  if (command.help || command.version || command.list_armies) return command;
  if (command.verify) {
    RefuseBesideVerify(app);
    return command;
  }
  options = Validate(words, options);
  if (command.output && command.output->empty()) {
    throw UsageError("--output: the file name is empty");
  }
  return command;
}

std::string Armies() {
  std::string text;
  for (std::size_t i = 0; i < catalogue::kArmyNames.size(); ++i) {
    text += std::to_string(i + 1) + '\t' +
            std::string(catalogue::kArmyNames[i]) + '\n';
  }
  return text;
}

// Writes one list as its format shows it, with the separator a later list
// needs. One JSON writer serves all the lines of a run.
void WriteList(const lists::ListFile& list, Format format, bool later,
               lists::JsonLineWriter& json_lines, Destination& destination) {
  const std::string gap = later ? "\n" : "";
  switch (format) {
    case Format::kJson:
      return destination.Write(json_lines.Line(list));
    case Format::kMarkdown:
      return destination.Write(gap + lists::RenderMarkdown(list));
    case Format::kHtml:
      return destination.Write(lists::HtmlListSection(list));
    case Format::kText:
      break;
  }
  destination.Write(gap + lists::RenderText(list));
}

// Works the window's controls as a user would. Throws UsageError when a
// control the inputs need is not offered.
void Apply(const window::Inputs& inputs, window::Selection& window) {
  if (!window::ApplyInputs(inputs, window).empty()) {
    throw UsageError(
        "--min needs a target of at least 1000 points (\"Use "
        "Min\" is not offered for \"" +
        window.Text1.Text() + "\")");
  }
}

// List k of the series draws from the kth seed of --seed (a fresh seed
// without it, printed with the summary), on as many threads as asked.
void PrintStats(const Options& options, Destination& destination) {
  const uint64_t seed = options.seed.value_or(generator::FreshSeed());
  const stats::Request request{
      seed, options.runs,
      options.jobs > 0 ? options.jobs : stats::DefaultJobs()};
  {
    // The series leaves a refused input as the window has it: refuse it
    // here first, as a single press would.
    generator::SeededRandom random;
    window::Selection window(random);
    Apply(options.inputs, window);
  }
  const std::optional<stats::Tally> tally =
      stats::DrawSeries(request, options.inputs);
  const stats::Summary summary = stats::Summarise(*tally, seed);
  std::ostringstream text;
  if (options.format == Format::kJson) {
    stats::WriteJson(summary, text);
  } else {
    stats::WriteText(summary, text);
  }
  destination.Write(text.str());
  destination.Finish();
}

void Generate(const Options& options, Destination& unbatched) {
  if (options.stats) return PrintStats(options, unbatched);
  Batched destination(unbatched);
  generator::SeededRandom random;
  window::Selection window(random);
  Apply(options.inputs, window);
  // Several HTML lists share one page; a single one is the library's page.
  const bool html_page = options.format == Format::kHtml && options.runs > 1;
  if (html_page) {
    destination.Write(lists::HtmlPageStart(
        std::string(catalogue::kArmyNames[options.inputs.army - 1]) +
        " lists"));
  }
  lists::JsonLineWriter json_lines;
  for (uint64_t run = 1; run <= options.runs; ++run) {
    if (options.seed) {
      window.SetNextSeed(generator::PressSeed(*options.seed, run));
    }
    window.CmdGenerate.UserClick();
    const lists::ListFile list = *lists::CaptureList(window, kProgram);
    if (options.format == Format::kHtml && !html_page) {
      destination.Write(lists::RenderHtml(list));
    } else {
      WriteList(list, options.format, run > 1, json_lines, destination);
    }
  }
  if (html_page) destination.Write(lists::HtmlPageEnd());
  destination.Finish();
}

int VerifyFile(const std::string& path, Destination& out, std::ostream& err) {
  const std::string name = lists::Printable(path);
  const lists::ReadResult read = lists::ReadListFileAt(path);
  if (!read.list) {
    err << kProgram << ": " << name << ": " << read.error << '\n';
    return 2;
  }
  if (auto difference = lists::Verify(*read.list)) {
    err << kProgram << ": " << name
        << ": not what its seed draws: " << difference->Line() << '\n';
    return 1;
  }
  out.Write(name + ": genuine: seed " + std::to_string(read.list->seed) +
            " draws this list\n");
  out.Finish();
  return 0;
}

int Execute(const Command& command, std::ostream& out, std::ostream& err) {
  StandardOutput standard_output(out);
  if (command.help) {
    standard_output.Write(kHelp);
  } else if (command.version) {
    standard_output.Write(std::string(kProgram) + " " +
                          std::string(lists::ProgramVersion()) + "\n");
  } else if (command.list_armies) {
    standard_output.Write(Armies());
  } else if (command.verify) {
    return VerifyFile(*command.verify, standard_output, err);
  } else if (command.output) {
    FileDestination file(*command.output);
    Generate(command.options, file);
    return 0;
  } else {
    Generate(command.options, standard_output);
    return 0;
  }
  standard_output.Finish();
  return 0;
}

}  // namespace

int Run(int argc, const char* const* argv, std::ostream& out,
        std::ostream& err) {
  try {
    return Execute(Parse(argc, argv), out, err);
  } catch (const UsageError& e) {
    err << kProgram << ": " << e.what() << '\n';
    return 2;
  } catch (const WriteFailed& failure) {
    // A reader that went away (`| head -1`) wanted no more: no message.
    if (failure.broken_pipe) return 1;
    err << kProgram << ": cannot write to " << failure.where
        << (failure.reason.empty() ? "" : ": ") << failure.reason << '\n';
    return 1;
  }
}

}  // namespace hostmuster::cli
