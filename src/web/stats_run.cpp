/*
 * Builds a statistics run from a share-link fragment, a typed seed and a count of lists, checking
 * them in that order. The first fault stops construction with a one-line error_ and leaves series_
 * empty, so Step then returns 0. Once every check passes, Step forwards presses to the series and
 * summarises its tally once it finishes; Finished, Json and Csv all depend on that summary and
 * stay false or empty until it exists.
 */
#include "web/stats_run.h"

#include <algorithm>

#include "generator/seed_text.h"
#include "lists/share_link.h"
#include "stats/press.h"
#include "stats/report.h"

namespace hostmuster::web {

StatsRun::StatsRun(std::string_view fragment, std::string_view seed_text,
                   uint64_t lists, const generator::Constraints& constraints) {
  const lists::ShareLinkRead read = lists::ReadShareLink(fragment);
  if (!read.list) {
    error_ = "The inputs cannot be read: " + read.error + ".";
    return;
  }
  const generator::SeedText seed = generator::ReadSeed(seed_text);
  if (!seed.seed) {
    error_ = "The seed " + std::string(seed.error) + ". Nothing was drawn.";
    return;
  }
  const auto& counts = lists::kStatsListCounts;
  if (std::find(counts.begin(), counts.end(), lists) == counts.end()) {
    error_ = "The count of lists must be 1000, 10000, 100000 or 1000000.";
    return;
  }
  inputs_ = read.list->inputs;
  inputs_.constraints = constraints;
  if (const std::optional<std::string> refusal = stats::Refusal(inputs_)) {
    error_ = *refusal;
    return;
  }
  series_ = std::make_unique<stats::SteppedSeries>(*seed.seed, lists, inputs_);
}

uint64_t StatsRun::Step(uint64_t presses) {
  if (!series_) return 0;
  const uint64_t done = series_->Step(presses);
  // The summary_ check makes later Step calls on a finished series keep the first summary rather
  // than building it again.
  if (series_->Finished() && !summary_) {
    summary_ = stats::Summarise(series_->tally(), series_->Seed(),
                                inputs_.constraints);
  }
  return done;
}

bool StatsRun::Finished() const { return summary_.has_value(); }

std::string StatsRun::Json() const {
  return summary_ ? stats::JsonText(*summary_) : std::string();
}

std::string StatsRun::Csv() const {
  return summary_ ? stats::CsvText(*summary_) : std::string();
}

}  // namespace hostmuster::web
