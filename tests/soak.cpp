// Long soak: millions of presses over every army, option and factor, each
// result checked, with resident memory reported as it goes. Not part of
// ctest; run it by hand:  build/tests/hostmuster_soak [PRESSES]
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "catalogue/armies.h"
#include "generator/random_source.h"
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
  for (uint64_t window_number = 0; done < presses; ++window_number) {
    const int army = static_cast<int>(window_number % catalogue::kArmyCount);
    const unsigned options = static_cast<unsigned>(
        (window_number / catalogue::kArmyCount) % test_support::kAllOptionSets);
    const char* target = targets[window_number % std::size(targets)];
    generator::SeededRandom random;
    window::Selection w(random);
    test_support::SetUpWindow(army, target, options, w);
    for (uint64_t i = 0; i < kPressesPerWindow && done < presses; ++i, ++done) {
      w.SetNextSeed(generator::PressSeed(window_number, i + 1));
      w.CmdGenerate.UserClick();
      const auto problems = test_support::ResultProblems(w);
      if (!problems.empty()) {
        std::cerr << "soak: army " << army + 1 << " target " << target
                  << " options " << options << " press " << i << ": "
                  << problems.front() << '\n';
        return 1;
      }
    }
    if (window_number % 1000 == 0) {
      std::cout << done << " presses, resident " << ResidentKiB() << " KiB\n"
                << std::flush;
    }
  }
  std::cout << done << " presses with no broken invariant; resident "
            << start_kib << " KiB at start, " << ResidentKiB()
            << " KiB at the end\n";
  return 0;
}
