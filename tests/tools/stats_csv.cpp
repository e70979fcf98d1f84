// Writes the CSV that the Statistics window saves for the inputs of a
// share-link fragment, a seed and a count of lists, drawn natively on two
// threads as the window draws them. The page's browser tests compare the
// page's CSV download with it.
//
//   hostmuster-stats-csv FRAGMENT SEED LISTS
#include <cstdio>
#include <iostream>
#include <string>

#include "generator/seed_text.h"
#include "lists/share_link.h"
#include "stats/report.h"
#include "stats/series.h"
#include "stats/summary.h"

int main(int argc, char** argv) {
  using namespace hostmuster;
  if (argc != 4) {
    std::fputs("usage: hostmuster-stats-csv FRAGMENT SEED LISTS\n", stderr);
    return 2;
  }
  const lists::ShareLinkRead read = lists::ReadShareLink(argv[1]);
  const generator::SeedText seed = generator::ReadSeed(argv[2]);
  const generator::SeedText lists = generator::ReadSeed(argv[3]);
  if (!read.list || !seed.seed || !lists.seed || *lists.seed == 0) {
    std::fputs("hostmuster-stats-csv: unreadable fragment, seed or count\n",
               stderr);
    return 2;
  }
  const window::Inputs inputs = read.list->inputs;
  const auto tally = stats::DrawSeries({*seed.seed, *lists.seed, 2}, inputs);
  stats::WriteCsv(stats::Summarise(*tally, *seed.seed, inputs.constraints),
                  std::cout);
  std::cout.flush();
  return std::cout ? 0 : 1;
}
