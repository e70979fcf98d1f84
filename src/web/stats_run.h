// The statistics of the page's inputs, drawn in the page's worker: the
// same series, summary and reports as hostmuster-cli --stats, on one
// thread, a step at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "generator/constraints.h"
#include "stats/stepped_series.h"
#include "stats/summary.h"
#include "window/inputs.h"

namespace hostmuster::web {

class StatsRun {
 public:
  // Reads the inputs from the share-link `fragment` (its seed and view are
  // ignored), the seed as typed and a count of lists, which must be one of
  // the counts a statistics view offers; `constraints` replace any the
  // fragment carries. On any fault, or for inputs whose every press would
  // be refused, nothing is drawn and Error() says why in one line.
  StatsRun(std::string_view fragment, std::string_view seed_text,
           uint64_t lists, const generator::Constraints& constraints = {});
  StatsRun(const StatsRun&) = delete;
  StatsRun& operator=(const StatsRun&) = delete;

  const std::string& Error() const { return error_; }
  const window::Inputs& inputs() const { return inputs_; }
  // Draws up to `presses` more lists; returns the lists drawn so far.
  uint64_t Step(uint64_t presses);
  bool Finished() const;
  // The summary once every list is drawn; nothing before.
  const std::optional<stats::Summary>& summary() const { return summary_; }
  // The bytes of hostmuster-cli --stats --format json, and of the
  // Statistics window's CSV; "" before the summary.
  std::string Json() const;
  std::string Csv() const;

 private:
  std::string error_;
  window::Inputs inputs_;
  std::unique_ptr<stats::SteppedSeries> series_;
  std::optional<stats::Summary> summary_;
};

}  // namespace hostmuster::web
