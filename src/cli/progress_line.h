// How far a long run has come, on a terminal's standard error: a line that
// is drawn over itself and erased before anything else is written there.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace hostmuster::cli {

struct ProgressTiming {
  using Clock = std::chrono::steady_clock;
  // Nothing is drawn for a run shorter than this, so short runs never
  // flicker; then at most once each `every`.
  std::chrono::milliseconds first_after{500};
  std::chrono::milliseconds every{250};
  // The clock read; tests give one of their own.
  Clock::time_point (*now)() = &Clock::now;
};

// "1,234,567 of 100,000,000 lists (1.2%), 523,456 a second, about 3 min
// 9 s left": what the line says `elapsed` after the start.
std::string ProgressText(uint64_t done, uint64_t total,
                         std::chrono::duration<double> elapsed);

class ProgressLine {
 public:
  // `err` must outlive the line. A line made with `shown` false draws
  // nothing: standard error is not a terminal, and scripts read it.
  ProgressLine(std::ostream& err, bool shown, ProgressTiming timing = {});
  // Erases the line, so that what follows (a fault, the shell's prompt)
  // starts where it began.
  ~ProgressLine() { Erase(); }
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  bool shown() const { return shown_; }
  // `done` of `total` lists are drawn; redraws the line when it is due.
  void Update(uint64_t done, uint64_t total);
  // Takes the line away, if one is drawn, leaving the cursor where it
  // began. Call before anything else is written to `err`.
  void Erase();

 private:
  std::ostream& err_;
  bool shown_;
  ProgressTiming timing_;
  ProgressTiming::Clock::time_point start_;
  ProgressTiming::Clock::time_point next_;
  std::size_t drawn_ = 0;  // the width of the line on the terminal
};

}  // namespace hostmuster::cli
