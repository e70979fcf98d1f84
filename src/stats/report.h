// A summary written out: as text for a terminal, as one JSON object, and
// as CSV for a spreadsheet.
#pragma once

#include <iosfwd>
#include <string>

#include "stats/summary.h"

namespace hostmuster::stats {

// Tables of units, magic items, honour titles and bloodlines with their
// shares, then the totals, points past the target and attempts. A series
// drawn with a collection or kept rows adds, in every format, the presses
// that gave up (in text only when there were any) and each capped unit
// row's cap; without them the bytes are what they always were.
void WriteText(const Summary& summary, std::ostream& out);

// One JSON object on one line, keys in a fixed order; the same bytes for
// the same summary on every platform.
void WriteJson(const Summary& summary, std::ostream& out);
// The bytes WriteJson writes, for a caller without streams (the page's
// worker leaves the stream library out of its download).
std::string JsonText(const Summary& summary);

// Every number of the summary, one per line, under the header
// "table,label,measure,value"; numbers as in the JSON.
void WriteCsv(const Summary& summary, std::ostream& out);
// The bytes WriteCsv writes.
std::string CsvText(const Summary& summary);

}  // namespace hostmuster::stats
