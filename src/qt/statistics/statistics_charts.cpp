/*
 * Turns a statistics summary into chart descriptions and then into Qt widgets. ChartsOf builds one
 * ChartData per chart that applies, through UnitChart, ShareChart and SpreadChart. Each of these
 * fills the categories, values and table cells in the same row order, so the chart and its table
 * show the same numbers. MakeChart and MakeTable then each read that ChartData on their own.
 * Shares are stored as percentages, and a value axis titled exactly kShareTitle marks a chart as a
 * percentage chart whose axis is capped at 100. TableText turns a table into text for the
 * clipboard, and MakeTable's copy action reaches it through CopyTable.
 */
#include "qt/statistics/statistics_charts.h"

#include <QAction>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QClipboard>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QPalette>
#include <QTableWidget>
#include <QValueAxis>
#include <algorithm>
#include <set>

#include "catalogue/armies.h"
#include "catalogue/unit_rows.h"
#include "qt/to_qstring.h"

namespace hostmuster::qt {

namespace {

// Also marks percentage charts: AxisTop and MakeChart compare value_title with it to cap the axis
// at 100, so every chart whose values are shares must use exactly this title.
const QString kShareTitle = QStringLiteral("Share of lists (%)");
// QColor lightness runs from 0 to 255; a window colour below the midpoint counts as dark.
constexpr int kDarkBelowLightness = 128;

// A chart paints its own white background unless told otherwise: a light
// patch on a dark desktop. Its theme follows the application's palette.
QChart::ChartTheme ThemeOfPalette() {
  const bool dark =
      QApplication::palette().color(QPalette::Window).lightness() <
      kDarkBelowLightness;
  return dark ? QChart::ChartThemeDark : QChart::ChartThemeLight;
}

// Takes a fraction, not a percentage, and keeps one decimal: 0.4567 becomes "45.7".
QString Percent(double share) { return QString::number(100.0 * share, 'f', 1); }

// A category axis drops repeated names, so a repeat gets its position.
QStringList Unique(QStringList names) {
  // Holds the names met so far and also their renamed forms.
  std::set<QString> seen;
  for (qsizetype i = 0; i < names.size(); ++i) {
    // The suffix is the 1-based position: {"Orcs", "Orcs", "Orcs"} becomes "Orcs", "Orcs (2)",
    // "Orcs (3)". The new name is recorded too, so a later name equal to it is renamed in turn.
    if (!seen.insert(names[i]).second) {
      names[i] += QStringLiteral(" (%1)").arg(i + 1);
      seen.insert(names[i]);
    }
  }
  return names;
}

// A count of `counts`, or `otherwise` for a unit row without one, and
// nothing for the rows no collection can cap (the general, magic, honours).
QString CountText(const generator::RowCounts& counts,
                  const catalogue::Army& army, int row,
                  const QString& otherwise) {
  // A row with a count shows it, so 3 gives "3". A unit row without one shows `otherwise`, and any
  // other row gets an empty cell.
  if (const std::optional<int> count = counts.Get(row)) {
    return QString::number(*count);
  }
  return army.IsUnitRow(row) ? otherwise : QString();
}

// Builds both unit charts from the same rows. With counts false the bars are percentages of lists
// (share 0.25 plots as 25); with counts true they are mean counts. The table is the same either
// way. The loop index is passed to CountText as the row number, so summary.units is read in the
// army's row order.
ChartData UnitChart(const stats::Summary& summary, const catalogue::Army& army,
                    const generator::Constraints& constraints, bool counts) {
  ChartData data;
  data.key = counts ? QStringLiteral("unit_counts") : QStringLiteral("units");
  data.tab = counts ? QStringLiteral("Unit counts") : QStringLiteral("Units");
  data.title = counts ? QStringLiteral("Mean count of each unit")
                      : QStringLiteral("Lists holding each unit");
  data.horizontal = true;
  data.category_title = QStringLiteral("Unit row");
  data.value_title =
      counts ? QStringLiteral("Mean count (units per list)") : kShareTitle;
  // The kept and the owned counts beside the shares, apart, each where the
  // draw had any.
  const bool kept = !constraints.kept.empty();
  const bool owned = !constraints.owned.empty();
  // Headers must follow the same order and conditions as the cells built below, or columns would
  // shift: Unit, share, Kept and Owned only when present, then Mean count.
  data.table_headers = {QStringLiteral("Unit"), kShareTitle};
  if (kept) data.table_headers << QStringLiteral("Kept");
  if (owned) data.table_headers << QStringLiteral("Owned");
  data.table_headers << QStringLiteral("Mean count");
  for (std::size_t row = 0; row < summary.units.size(); ++row) {
    const stats::UnitShare& unit = summary.units[row];
    data.categories << ToQString(unit.name);
    data.values << (counts ? unit.mean_count : 100.0 * unit.share);
    QStringList cells{ToQString(unit.name), Percent(unit.share)};
    const int at = static_cast<int>(row);
    // A unit row without a kept count gets an empty cell, while a missing owned count reads "no
    // limit".
    if (kept) cells << CountText(constraints.kept, army, at, QString());
    if (owned) {
      cells << CountText(constraints.owned, army, at, QStringLiteral("no limit"));
    }
    cells << QString::number(unit.mean_count, 'f', 2);
    data.table_rows << cells;
  }
  // Only the axis categories are made unique; the table keeps the names as given.
  data.categories = Unique(data.categories);
  return data;
}

// One bar per named share, in the order of `rows`; the table adds the raw number of lists beside
// each percentage.
ChartData ShareChart(QString key, QString tab, QString title, QString category,
                     const std::vector<stats::Share>& rows) {
  ChartData data;
  data.key = std::move(key);
  data.tab = std::move(tab);
  data.title = std::move(title);
  data.horizontal = true;
  data.category_title = category;
  data.value_title = kShareTitle;
  data.table_headers = {category, QStringLiteral("Lists"), kShareTitle};
  for (const stats::Share& row : rows) {
    data.categories << ToQString(row.name);
    data.values << 100.0 * row.share;
    data.table_rows << QStringList{
        ToQString(row.name), QString::number(row.lists), Percent(row.share)};
  }
  data.categories = Unique(data.categories);
  return data;
}

// A vertical chart of a distribution's bins. Its categories are not passed through Unique, so each
// bin's label is taken as it is.
ChartData SpreadChart(QString key, QString tab, QString title, QString category,
                      const stats::Spread& spread) {
  ChartData data;
  data.key = std::move(key);
  data.tab = std::move(tab);
  data.title = std::move(title);
  data.category_title = category;
  data.value_title = kShareTitle;
  data.table_headers = {category, QStringLiteral("Lists"), kShareTitle};
  for (const stats::Bin& bin : spread.bins) {
    // A bin of one value is labelled by that value. A wider bin 10..19 reads "10–19" on the axis
    // and "10 to 19" in the table.
    const bool single = bin.from == bin.to;
    data.categories << (single ? QString::number(bin.from)
                               : QStringLiteral("%1–%2").arg(bin.from).arg(
                                     bin.to));
    data.values << 100.0 * bin.share;
    data.table_rows << QStringList{
        single ? QString::number(bin.from)
               : QStringLiteral("%1 to %2").arg(bin.from).arg(bin.to),
        QString::number(bin.lists), Percent(bin.share)};
  }
  return data;
}

// A round upper end a little above the longest bar; a share never goes
// past 100%.
double AxisTop(const ChartData& data) {
  const QList<double>& values = data.values;
  const double highest =
      values.isEmpty() ? 0.0 : *std::max_element(values.begin(), values.end());
  // A highest bar of 40 gives a top of 43.2. A share of 98 gives 105.84, which is capped to 100.
  // An empty or all-zero chart gets 1, so the range never has zero width.
  const double top = highest <= 0.0 ? 1.0 : highest * 1.08;
  return data.value_title == kShareTitle ? std::min(top, 100.0) : top;
}

// Copies the selected rows, or every row when none is selected, in the form TableText gives.
void CopyTable(const QTableWidget& table) {
  QApplication::clipboard()->setText(TableText(table));
}

}  // namespace

// The order of the pushes is the order of the tabs. Two unit charts and points past target are
// always present; the rest appear only when their input is on. The bloodlines chart depends on the
// summary having entries, not on an input.
std::vector<ChartData> ChartsOf(const stats::Summary& summary,
                                const window::Inputs& inputs) {
  std::vector<ChartData> charts;
  const catalogue::Army& army = window::ArmyOf(inputs);
  // false gives the share-of-lists chart, true the mean-count chart, in that tab order.
  charts.push_back(UnitChart(summary, army, inputs.constraints, false));
  charts.push_back(UnitChart(summary, army, inputs.constraints, true));
  charts.push_back(SpreadChart(
      QStringLiteral("past_target"), QStringLiteral("Points past target"),
      QStringLiteral("Points by which the total passes the target"),
      QStringLiteral("Points past the target (points)"), summary.past_target));
  if (inputs.magic) {
    charts.push_back(ShareChart(QStringLiteral("magic"),
                                QStringLiteral("Magic items"),
                                QStringLiteral("Lists holding each magic item"),
                                QStringLiteral("Magic item"), summary.magic));
  }
  if (inputs.honours) {
    charts.push_back(ShareChart(
        QStringLiteral("honour_titles"), QStringLiteral("Honour titles"),
        QStringLiteral("Lists holding each honour title"),
        QStringLiteral("Battle honour title"), summary.honour_titles));
  }
  if (!summary.bloodlines.empty()) {
    charts.push_back(
        ShareChart(QStringLiteral("bloodlines"), QStringLiteral("Bloodlines"),
                   QStringLiteral("Lists ending with each bloodline"),
                   QStringLiteral("Bloodline"), summary.bloodlines));
  }
  if (inputs.min != window::MinFactor::kOff) {
    charts.push_back(SpreadChart(
        QStringLiteral("attempts"), QStringLiteral("Attempts"),
        QStringLiteral("Attempts per press"),
        QStringLiteral("Attempts per press (attempts)"), summary.attempts));
  }
  return charts;
}

// Everything is created with new and handed on: the set to the series, and the series and axes to
// the chart. Only the returned chart needs an owner.
QChart* MakeChart(const ChartData& data) {
  // Working copies, so reversing them leaves `data` in table order for MakeTable.
  QStringList categories = data.categories;
  QList<double> values = data.values;
  // A horizontal chart stacks its categories from the bottom up; reversed,
  // the first row reads at the top as in the table.
  if (data.horizontal) {
    std::reverse(categories.begin(), categories.end());
    std::reverse(values.begin(), values.end());
  }
  auto* set = new QBarSet(data.value_title);
  for (double value : values) set->append(value);
  QAbstractBarSeries* series =
      data.horizontal
          ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries)
          : static_cast<QAbstractBarSeries*>(new QBarSeries);
  series->append(set);
  // Each bar takes 0.8 of its category's width.
  series->setBarWidth(0.8);

  auto* chart = new QChart;
  // The palette is read once, when the chart is made, so the chart keeps the theme it had then.
  chart->setTheme(ThemeOfPalette());
  chart->setTitle(data.title);
  chart->addSeries(series);
  chart->legend()->hide();
  auto* category_axis = new QBarCategoryAxis;
  category_axis->append(categories);
  category_axis->setTitleText(data.category_title);
  auto* value_axis = new QValueAxis;
  value_axis->setRange(0.0, AxisTop(data));
  value_axis->applyNiceNumbers();
  // applyNiceNumbers may round the top outward, for example past 100 on a share chart. That range
  // is then cut back to 0..100 with six ticks, one every 20.
  if (data.value_title == kShareTitle && value_axis->max() > 100.0) {
    value_axis->setRange(0.0, 100.0);
    value_axis->setTickCount(6);
  }
  value_axis->setTitleText(data.value_title);
  // %g drops trailing zeros, so a tick reads "20" and not "20.000000".
  value_axis->setLabelFormat(QStringLiteral("%g"));
  // Vertical-bar labels are turned on end once there are more than ten categories, so they do not
  // overlap.
  if (!data.horizontal && categories.size() > 10) {
    category_axis->setLabelsAngle(-90);
  }
  // Categories sit along the left for horizontal bars and along the bottom for vertical ones; the
  // value axis takes the other side.
  chart->addAxis(category_axis,
                 data.horizontal ? Qt::AlignLeft : Qt::AlignBottom);
  chart->addAxis(value_axis, data.horizontal ? Qt::AlignBottom : Qt::AlignLeft);
  // The axes are attached only after they are added to the chart, which attachAxis needs.
  series->attachAxis(category_axis);
  series->attachAxis(value_axis);
  return chart;
}

// The size comes from the rows and headers. A cell with no item stays empty, and TableText writes
// it as an empty string.
QTableWidget* MakeTable(const ChartData& data, QWidget* parent) {
  auto* table =
      new QTableWidget(static_cast<int>(data.table_rows.size()),
                       static_cast<int>(data.table_headers.size()), parent);
  table->setHorizontalHeaderLabels(data.table_headers);
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table->setAlternatingRowColors(true);
  for (int row = 0; row < table->rowCount(); ++row) {
    const QStringList& cells = data.table_rows[row];
    for (int column = 0; column < cells.size(); ++column) {
      auto* item = new QTableWidgetItem(cells[column]);
      // The first column holds names and stays left-aligned; the number columns are right-aligned.
      if (column > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      table->setItem(row, column, item);
    }
  }
  table->resizeColumnsToContents();
  table->horizontalHeader()->setStretchLastSection(true);
  table->setAccessibleName(data.title + QStringLiteral(": table"));
  table->setAccessibleDescription(
      QStringLiteral("The numbers of the chart beside it; Ctrl+C copies them"));

  // Parented to the table, so the action is destroyed with it.
  auto* copy = new QAction(QStringLiteral("&Copy"), table);
  copy->setShortcut(QKeySequence::Copy);
  // With WidgetShortcut, Ctrl+C acts only while this table has focus, so the tables on several
  // tabs do not compete for one shortcut.
  copy->setShortcutContext(Qt::WidgetShortcut);
  QObject::connect(copy, &QAction::triggered, table,
                   [table] { CopyTable(*table); });
  table->addAction(copy);
  // The right-click menu lists the table's actions, here only Copy.
  table->setContextMenuPolicy(Qt::ActionsContextMenu);
  return table;
}

QString TableText(const QTableWidget& table) {
  // With nothing selected, every row is written. Otherwise a row is written when any of its cells
  // is selected: a selection only in row 2 gives the header and row 2.
  const bool all = table.selectedItems().isEmpty();
  QStringList lines;
  QStringList header;
  for (int column = 0; column < table.columnCount(); ++column) {
    header << table.horizontalHeaderItem(column)->text();
  }
  lines << header.join(QLatin1Char('\t'));
  for (int row = 0; row < table.rowCount(); ++row) {
    QStringList cells;
    bool chosen = all;
    for (int column = 0; column < table.columnCount(); ++column) {
      const QTableWidgetItem* item = table.item(row, column);
      cells << (item != nullptr ? item->text() : QString());
      if (item != nullptr && item->isSelected()) chosen = true;
    }
    if (chosen) lines << cells.join(QLatin1Char('\t'));
  }
  // Each line ends in a newline, the last one included.
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace hostmuster::qt
