/*
 * Measures how far widgets stacked above each list cover its left edge and has the list start its
 * lines past that width.
 */
#include "qt/covered_edges.h"

#include <QObject>
#include <QRect>
#include <QWidget>
#include <algorithm>

#include "qt/line_list.h"

namespace hostmuster::qt {

namespace {

// How far from its left edge the siblings stacked above `list` cover it.
int CoveredWidth(const LineList& list) {
  const QRect own = list.geometry();
  const QObjectList& siblings = list.parentWidget()->children();
  int covered = 0;
  // Only siblings after the list in child order are stacked above it.
  for (qsizetype i = siblings.indexOf(&list) + 1; i < siblings.size(); ++i) {
    const auto* above = qobject_cast<const QWidget*>(siblings[i]);
    if (above == nullptr || !above->geometry().intersects(own)) continue;
    if (above->x() > own.x()) continue;
    // A list at x 100 under a sibling whose right edge is 129 is covered 30 pixels.
    covered = std::max(covered, above->geometry().right() + 1 - own.x());
  }
  return covered;
}

}  // namespace

void ClearCoveredEdges(const std::vector<LineList*>& lists) {
  for (LineList* list : lists) {
    const int covered = CoveredWidth(*list);
    // A list not covered, or covered across its whole width, is left as it is.
    if (covered > 0 && covered < list->width()) {
      list->SetCoveredLeftEdge(covered);
    }
  }
}

}  // namespace hostmuster::qt
