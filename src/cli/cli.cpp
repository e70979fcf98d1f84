#include "cli/cli.h"

#include <future>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/armies.h"
#include "catalogue/army.h"
#include "catalogue/army_names.h"
#include "cli/destinations.h"
#include "cli/options.h"
#include "cli/parse.h"
#include "cli/progress_line.h"
#include "cli/together.h"
#include "generator/random_source.h"
#include "lists/army_file.h"
#include "lists/list_file.h"
#include "lists/printable.h"
#include "lists/program_version.h"
#include "lists/read_file.h"
#include "lists/render.h"
#include "lists/verify.h"
#include "stats/press.h"
#include "stats/report.h"
#include "stats/series.h"
#include "window/selection.h"

namespace hostmuster::cli {

namespace {

std::string Armies() {
  std::string text;
  for (int army = 1; army <= catalogue::kArmyCount; ++army) {
    text += std::to_string(army) + '\t' +
            std::string(catalogue::ArmyName(army)) + '\n';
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
        "Min\" is not offered for " +
        lists::Quoted(window.Text1.Text()) + ")");
  }
}

// List k of the series draws from the kth seed of --seed (a fresh seed
// without it, printed with the summary), on as many threads as asked.
void PrintStats(const Options& options, Destination& destination,
                ProgressLine& progress_line) {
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
  if (auto refused = stats::Refusal(options.inputs)) throw UsageError(*refused);
  // Presses that give up are counted, and the series goes on.
  std::optional<stats::Tally> tally;
  if (progress_line.shown()) {
    // The series draws on its own threads while this one shows how far
    // it has come.
    stats::Progress progress;
    auto series = std::async(std::launch::async, [&] {
      return stats::DrawSeries(request, options.inputs, &progress);
    });
    constexpr std::chrono::milliseconds kLook{50};
    do {
      progress_line.Update(progress.Done(), options.runs);
    } while (series.wait_for(kLook) != std::future_status::ready);
    tally = series.get();
    progress_line.Erase();
  } else {
    tally = stats::DrawSeries(request, options.inputs);
  }
  const stats::Summary summary =
      stats::Summarise(*tally, seed, options.inputs.constraints);
  std::ostringstream text;
  if (options.format == Format::kJson) {
    stats::WriteJson(summary, text);
  } else {
    stats::WriteText(summary, text);
  }
  destination.Write(text.str());
  destination.Finish();
}

// A press's line on standard error, with the seed that draws it again.
void Note(std::ostream& err, ProgressLine& progress_line, uint64_t seed,
          const std::string& line) {
  progress_line.Erase();
  err << kProgram << ": seed " << seed << ": " << lists::Printable(line)
      << '\n';
}

// Prints the lists of the presses asked for and returns the exit status:
// 0, or 1 when a press gives up; the lists before it stay, and no later
// press is made. A press stopped below its target by the collection or the
// kept rows is listed, with a note on `err`. `progress_line` shows how far
// the presses have come when it is shown.
int Generate(const Options& options, Destination& unbatched, std::ostream& err,
             ProgressLine& progress_line) {
  if (options.stats) {
    PrintStats(options, unbatched, progress_line);
    return 0;
  }
  Batched destination(unbatched);
  generator::SeededRandom random;
  window::Selection window(random);
  Apply(options.inputs, window);
  // Several HTML lists share one page; a single one is the library's page.
  const bool html_page = options.format == Format::kHtml && options.runs > 1;
  lists::JsonLineWriter json_lines;
  for (uint64_t run = 1; run <= options.runs; ++run) {
    progress_line.Update(run - 1, options.runs);
    // Every press names its seed, so that a note can say which list it is
    // about and a press that gave up can be drawn again.
    const uint64_t seed = options.seed
                              ? generator::PressSeed(*options.seed, run)
                              : generator::FreshSeed();
    window.SetNextSeed(seed);
    window.CmdGenerate.UserClick();
    const generator::RunOutcome& press = window.LastPress();
    // A refusal does not depend on the seed: it comes at the first press,
    // before anything is written.
    if (press.end == generator::RunEnd::kRefused) throw UsageError(press.line);
    if (press.end == generator::RunEnd::kGaveUp) {
      if (html_page && run > 1) destination.Write(lists::HtmlPageEnd());
      // Nothing drawn leaves a file named by --output as it was.
      if (run > 1) destination.Finish();
      Note(err, progress_line, seed, press.line);
      return 1;
    }
    if (html_page && run == 1) {
      destination.Write(lists::HtmlPageStart(
          std::string(window::ArmyOf(options.inputs).name) + " lists"));
    }
    const lists::ListFile list = *lists::CaptureList(window, kProgram);
    if (options.format == Format::kHtml && !html_page) {
      destination.Write(lists::RenderHtml(list));
    } else {
      WriteList(list, options.format, run > 1, json_lines, destination);
    }
    if (press.end == generator::RunEnd::kRanOut) {
      destination.Flush();
      Note(err, progress_line, seed, press.line);
    }
  }
  if (html_page) destination.Write(lists::HtmlPageEnd());
  destination.Finish();
  return 0;
}

int VerifyFile(const std::string& path, Destination& out, std::ostream& err) {
  const std::string name = lists::Printable(path);
  const lists::ReadResult read = lists::ReadListFileAt(path);
  if (!read.list) {
    err << kProgram << ": " << name << ": " << read.error << '\n';
    return 2;
  }
  if (auto difference = lists::Verify(*read.list)) {
    // A file whose inputs draw no list says so itself ("seed 5 draws no
    // list: Gave up after ..."), and is no more genuine than an edited one.
    err << kProgram << ": " << name << ": "
        << (difference->no_list == lists::NoList::kNone
                ? "not what its seed draws: "
                : "")
        << difference->Line() << '\n';
    return 1;
  }
  const std::string together = !read.list->together ? ""
                               : read.list->together->role == lists::Role::kA
                                   ? "drawn together as player A; "
                                   : "drawn together as player B; ";
  out.Write(name + ": genuine: " + together + "seed " +
            std::to_string(read.list->seed) + " draws this list\n");
  out.Finish();
  return 0;
}

// With `progress` (standard error is a terminal), --stats and --runs into
// a file show how far they have come; lists on standard output share the
// terminal, so they show nothing.
int Execute(const Command& command, std::ostream& out, std::ostream& err,
            const std::optional<ProgressTiming>& progress) {
  ProgressLine progress_line(
      err, progress && (command.output || command.options.stats),
      progress.value_or(ProgressTiming{}));
  StandardOutput standard_output(out);
  if (command.help) {
    standard_output.Write(HelpText());
  } else if (command.version) {
    standard_output.Write(std::string(kProgram) + " " +
                          std::string(lists::ProgramVersion()) + "\n");
  } else if (command.list_armies) {
    standard_output.Write(Armies());
  } else if (command.verify) {
    return VerifyFile(*command.verify, standard_output, err);
  } else if (command.export_army) {
    const std::string file = lists::WriteArmyFile(
        catalogue::BuiltInArmy(std::stoi(*command.export_army)));
    if (command.output) {
      FileDestination destination(*command.output);
      destination.Write(file);
      destination.Finish();
      return 0;
    }
    standard_output.Write(file);
  } else if (command.together != TogetherStep::kNone) {
    if (command.output) {
      FileDestination file(*command.output);
      return RunTogether(command, file, err);
    }
    return RunTogether(command, standard_output, err);
  } else if (command.output) {
    FileDestination file(*command.output);
    return Generate(command.options, file, err, progress_line);
  } else {
    return Generate(command.options, standard_output, err, progress_line);
  }
  standard_output.Finish();
  return 0;
}

}  // namespace

int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
        std::optional<ProgressTiming> progress) {
  try {
    // A progress line is gone by the time a fault is written: Execute's
    // line erases itself as the fault leaves it.
    return Execute(Parse(argc, argv), out, err, progress);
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
