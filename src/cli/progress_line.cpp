#include "cli/progress_line.h"

#include <cmath>
#include <cstdio>
#include <ostream>

namespace hostmuster::cli {

namespace {

// 1234567 as "1,234,567", as the Statistics window writes counts.
std::string Grouped(uint64_t number) {
  const std::string digits = std::to_string(number);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

// Whole seconds as "2 h 5 min", "3 min 9 s" or "12 s": two units at most,
// more would change too fast to read.
std::string Duration(uint64_t seconds) {
  if (seconds >= 3600) {
    return std::to_string(seconds / 3600) + " h " +
           std::to_string(seconds % 3600 / 60) + " min";
  }
  if (seconds >= 60) {
    return std::to_string(seconds / 60) + " min " +
           std::to_string(seconds % 60) + " s";
  }
  return std::to_string(seconds) + " s";
}

}  // namespace

std::string ProgressText(uint64_t done, uint64_t total,
                         std::chrono::duration<double> elapsed) {
  const double share = total == 0 ? 0.0 : 100.0 * double(done) / double(total);
  // Floored, so the line never claims 100% before the end.
  const double tenths = std::floor(share * 10.0) / 10.0;
  char percent[16];
  std::snprintf(percent, sizeof percent, "%.1f", tenths);
  std::string text = Grouped(done) + " of " + Grouped(total) + " lists (" +
                     percent + "%)";
  const double seconds = elapsed.count();
  if (done == 0 || seconds <= 0.0) return text;
  const double rate = double(done) / seconds;
  const double left = double(total - done) / rate;
  text += ", " + Grouped(static_cast<uint64_t>(rate)) + " a second, about " +
          Duration(static_cast<uint64_t>(std::ceil(left))) + " left";
  return text;
}

ProgressLine::ProgressLine(std::ostream& err, bool shown,
                           ProgressTiming timing)
    : err_(err), shown_(shown), timing_(timing) {
  if (shown_) {
    start_ = timing_.now();
    next_ = start_ + timing_.first_after;
  }
}

void ProgressLine::Update(uint64_t done, uint64_t total) {
  if (!shown_) return;
  const auto now = timing_.now();
  if (now < next_) return;
  next_ = now + timing_.every;
  std::string text = "hostmuster-cli: " + ProgressText(done, total, now - start_);
  const std::size_t width = text.size();
  // A shorter line leaves the end of the longer one behind it.
  if (width < drawn_) text.append(drawn_ - width, ' ');
  err_ << '\r' << text << std::flush;
  drawn_ = width;
}

void ProgressLine::Erase() {
  if (drawn_ == 0) return;
  err_ << '\r' << std::string(drawn_, ' ') << '\r' << std::flush;
  drawn_ = 0;
}

}  // namespace hostmuster::cli
