// The charts of a statistics summary, as data and as Qt Charts.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "stats/summary.h"
#include "window/inputs.h"

class QChart;
class QTableWidget;
class QWidget;

namespace hostmuster::qt {

// One chart and the table beside it, before any widget exists.
struct ChartData {
  QString key;              // names the chart's widgets and exported files
  QString tab;              // the tab's caption
  QString title;            // the chart's title
  bool horizontal = false;  // categories down the left, bars to the right
  QString category_title;   // the category axis, with its unit
  QString value_title;      // the value axis, with its unit
  QStringList categories;
  QList<double> values;
  QStringList table_headers;
  QList<QStringList> table_rows;
};

// The charts that apply to `inputs`: units (share of lists and mean
// count) and points past the target always; magic items when Magic is on;
// honour titles when honours are on; bloodlines for the Vampire army;
// attempts per press when Use Min is on.
std::vector<ChartData> ChartsOf(const stats::Summary& summary,
                                const window::Inputs& inputs);

// A bar chart of `data` with both axes titled; the caller owns it.
QChart* MakeChart(const ChartData& data);

// The chart's numbers as a read-only table; Ctrl+C and its context menu
// copy them as TableText does.
QTableWidget* MakeTable(const ChartData& data, QWidget* parent);

// The header row and every row holding a selected cell (every row when
// nothing is selected), as tab-separated lines.
QString TableText(const QTableWidget& table);

}  // namespace hostmuster::qt
