// The yardstick for Generate: the default Dwarf 1000 run written as one
// plain function, to show what the layering costs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "generator/random_source.h"

namespace hostmuster::bench {

// The three result columns and the total caption, kept between runs so
// their strings keep their capacity.
struct Columns {
  std::vector<std::string> names;
  std::vector<std::string> counts;
  std::vector<std::string> points;
  std::string total;
};

// Makes the same draws as one press of Generate with the window's start
// state (Dwarf, "1000", Magic on, nothing else), from the same kind of
// random source called without virtual dispatch, and writes the same
// lines into `columns`. The press draws from `seed`. Returns the total.
int32_t HandWrittenDwarf1000(generator::SeededRandom& random, uint64_t seed,
                             Columns& columns);

}  // namespace hostmuster::bench
