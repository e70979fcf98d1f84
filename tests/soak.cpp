// Long soak: millions of presses over every army, option and factor, each
// result checked, with resident memory reported as it goes. Three windows
// in four draw with constraints: a random collection, rows kept from the
// shown list, or both. Presses refused for Use Min, and presses that gave
// up, are checked against a search of every attempt. Not part of ctest;
// run it by hand:
//   build/tests/hostmuster_soak [PRESSES]
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "catalogue/armies.h"
#include "catalogue/unit_rows.h"
#include "generator/constraints.h"
#include "generator/generation_run.h"
#include "generator/random_source.h"
#include "support/attempt_search.h"
#include "support/invariants.h"
#include "support/option_clicks.h"
#include "window/selection.h"

namespace {

// Resident set size in KiB where the system tells it, else 0.
long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

// splitmix64: the soak's own stream, apart from the presses' seeds.
uint64_t Mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// Owns a count of about half the unit rows: mostly a few, sometimes none,
// sometimes more than any list holds.
hostmuster::generator::RowCounts RandomCollection(int army, uint64_t stream) {
  namespace cat = hostmuster::catalogue;
  hostmuster::generator::RowCounts owned;
  for (int row = 1; row < cat::MagicRow(army); ++row) {
    stream = Mix(stream);
    if (!cat::IsUnitRow(army, row) || stream % 2 == 0) continue;
    const uint64_t pick = (stream >> 8) % 16;
    owned.Set(row, pick == 15 ? 999 : static_cast<int>(pick % 6));
  }
  return owned;
}

// Keeps the army's dearest standard row without a minimum at as many as
// Use Min still lets fit below the target, or one more when `crowded`:
// the first press then seldom meets the minimums, and gives up where that
// takes a run of lucky draws, while the second can never meet them and is
// refused.
hostmuster::generator::RowCounts TightKeep(hostmuster::window::Selection& w,
                                           int army, bool crowded) {
  namespace cat = hostmuster::catalogue;
  namespace gen = hostmuster::generator;
  int dearest = 0;
  for (int row = 1; row < cat::MagicRow(army); ++row) {
    const cat::UnitEntry& entry = cat::kCatalogue[army][row];
    if (!cat::IsUnitRow(army, row) || entry.Rule != cat::kRuleStandard ||
        entry.MinCount > 0) {
      continue;
    }
    if (dearest == 0 || entry.Points > cat::kCatalogue[army][dearest].Points) {
      dearest = row;
    }
  }
  const gen::PressSettings settings =
      hostmuster::test_support::PressSettingsOf(w);
  const double room = settings.target - cat::kCatalogue[army][0].Points;
  gen::Constraints constraints{w.holdings().Collection(army), {}};
  int count = std::min(
      static_cast<int>(room / cat::kCatalogue[army][dearest].Points), 999);
  for (; count >= 1; --count) {
    constraints.kept.Set(dearest, count);
    if (!gen::CheckPress(settings, constraints)) break;
  }
  if (count < 1) return {};
  if (crowded && count < 999) constraints.kept.Set(dearest, count + 1);
  return constraints.kept;
}

// Checks the presses that refused for Use Min or gave up against a search
// of every attempt: a refused one must have no attempt that passes, one
// that gave up must have one. Searches that would look at too many lists
// are only counted.
class ReachCheck {
 public:
  // A line when the press's end and the search disagree, else empty.
  std::string Check(const hostmuster::window::Selection& w) {
    namespace gen = hostmuster::generator;
    const gen::RunOutcome& outcome = w.LastPress();
    const bool gave_up = outcome.end == gen::RunEnd::kGaveUp;
    const bool refused_for_minimums =
        outcome.end == gen::RunEnd::kRefused &&
        outcome.line.find("Use Min") != std::string::npos;
    if (!gave_up && !refused_for_minimums) return {};
    const gen::PressSettings settings =
        hostmuster::test_support::PressSettingsOf(w);
    const gen::Constraints constraints = w.NextPressConstraints();
    // A window presses the same request many times; search it once.
    if (outcome.line == last_line_ && constraints == last_constraints_)
      return {};
    last_line_ = outcome.line;
    last_constraints_ = constraints;
    const std::optional<bool> passes =
        hostmuster::test_support::SomeAttemptPasses(settings, constraints,
                                                    kMostLists);
    if (!passes) {
      ++too_large;
      return {};
    }
    ++(gave_up ? give_ups_searched : refusals_searched);
    if (*passes == gave_up) return {};
    return gave_up ? "gave up, yet no attempt can pass"
                   : "refused, yet an attempt can pass";
  }

  uint64_t refusals_searched = 0, give_ups_searched = 0, too_large = 0;

 private:
  static constexpr std::size_t kMostLists = 50000;
  std::string last_line_;
  hostmuster::generator::Constraints last_constraints_;
};

struct Tallies {
  uint64_t listed = 0, ran_out = 0, refused = 0, gave_up = 0;
  void Add(hostmuster::generator::RunEnd end) {
    using hostmuster::generator::RunEnd;
    listed += end == RunEnd::kListed;
    ran_out += end == RunEnd::kRanOut;
    refused += end == RunEnd::kRefused;
    gave_up += end == RunEnd::kGaveUp;
  }
};

}  // namespace

int main(int argc, char** argv) {
  using namespace hostmuster;
  const uint64_t presses =
      argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10000000;
  const char* targets[] = {"550",  "1000", "1000.5", "2000",
                           "3333", "6000", "12000",  "18000"};
  constexpr uint64_t kPressesPerWindow = 1000;
  const long start_kib = ResidentKiB();
  uint64_t done = 0;
  Tallies tallies;
  ReachCheck reach_check;
  for (uint64_t window_number = 0; done < presses; ++window_number) {
    const int army = static_cast<int>(window_number % catalogue::kArmyCount);
    const unsigned options = static_cast<unsigned>(
        (window_number / catalogue::kArmyCount) % test_support::kAllOptionSets);
    const char* target = targets[window_number % std::size(targets)];
    generator::SeededRandom random;
    window::Selection w(random);
    test_support::SetUpWindow(army, target, options, w);
    const uint64_t mode = window_number / 7 % 4;  // 0: no constraints
    uint64_t stream = Mix(window_number);
    if (mode & 1) w.holdings().SetCollection(army + 1, RandomCollection(army + 1, stream));
    // One window in eight under Use Min starts with a request whose
    // minimums barely fit, then one where they cannot; later presses let
    // go of it.
    const bool tight = mode == 2 && (options & test_support::kUseMin);
    if (tight) w.holdings().SetKept(army + 1, TightKeep(w, army + 1, false));
    for (uint64_t i = 0; i < kPressesPerWindow && done < presses; ++i, ++done) {
      // Now and then keep a row or two of the list on show, or let go.
      stream = Mix(stream);
      if (tight && i == 1)
        w.holdings().SetKept(army + 1, TightKeep(w, army + 1, true));
      if (tight && i == 2) w.holdings().ClearKept();
      if ((mode & 2) && stream % 8 == 0) {
        if (stream % 3 == 0) w.holdings().ClearKept();
        w.ToggleKept(static_cast<int>((stream >> 8) % catalogue::kRowCount));
      }
      const test_support::ShownList before = test_support::ShownListOf(w);
      w.SetNextSeed(generator::PressSeed(window_number, i + 1));
      w.CmdGenerate.UserClick();
      tallies.Add(w.LastPress().end);
      auto problems = test_support::PressProblems(w, before);
      if (std::string reach = reach_check.Check(w); !reach.empty()) {
        problems.push_back(reach);
      }
      if (!problems.empty()) {
        std::cerr << "soak: army " << army + 1 << " target " << target
                  << " options " << options << " press " << i << ": "
                  << problems.front() << " (" << w.LastPress().line << ")\n";
        return 1;
      }
    }
    if (window_number % 1000 == 0) {
      std::cout << done << " presses, resident " << ResidentKiB() << " KiB\n"
                << std::flush;
    }
  }
  std::cout << done << " presses with no broken invariant (" << tallies.listed
            << " listed, " << tallies.ran_out << " ran out, " << tallies.refused
            << " refused, " << tallies.gave_up << " gave up); resident "
            << start_kib << " KiB at start, " << ResidentKiB()
            << " KiB at the end; searched every attempt of "
            << reach_check.refusals_searched
            << " requests refused for Use Min and "
            << reach_check.give_ups_searched << " that gave up, "
            << reach_check.too_large << " too large to search\n";
  return 0;
}
