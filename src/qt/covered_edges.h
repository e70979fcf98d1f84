// Lists that lie partly under a neighbour.
#pragma once

#include <vector>

namespace hostmuster::qt {

class LineList;

// The result columns overlap: the names list lies over the left edge of the
// points list. Each of `lists` whose left edge a later sibling covers (later
// siblings are stacked above earlier ones) starts its lines clear of it, so
// no digit hides under a neighbour. Call once, after the widgets are placed.
void ClearCoveredEdges(const std::vector<LineList*>& lists);

}  // namespace hostmuster::qt
