/*
 * A top-level tool window that draws many random lists in the background from its own copy of the
 * inputs and shows the tallies as charts and tables, one per tab. Draw starts stats::DrawSeries on
 * the global thread pool through a QFutureWatcher, sharing only a Progress object with it. A 100
 * ms timer reads that object to update the progress bar, and Cancel or closing the window tells it
 * to stop. When the future finishes, OnFinished either keeps the previous summary (no tally) or
 * replaces summary_ and rebuilds every tab, then emits DrawingEnded. SetDrawing keeps the controls
 * in step with the draw, and the exports need a summary.
 */
#include "qt/statistics/statistics_window.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <iterator>
#include <sstream>

#include "catalogue/armies.h"
#include "catalogue/army_names.h"
#include "qt/statistics/statistics_charts.h"
#include "qt/to_qstring.h"
#include "qt/typed_seed.h"
#include "qt/whole_file.h"
#include "stats/press.h"
#include "stats/report.h"
#include "window/selection.h"

namespace hostmuster::qt {

namespace {

// An index into kCounts, the choice selected when the window opens.
constexpr int kDefaultCount = 1;  // 10,000
// The progress bar is refreshed ten times a second while a draw runs.
constexpr int kTickMilliseconds = 100;

// "1,000,000": the counts as the choices spell them.
QString Grouped(uint64_t value) {
  QString digits = QString::number(value);
  // A comma goes before every third digit counted from the right. 1234567 takes commas at
  // positions 4 and then 1, giving "1,234,567". Values under 1000 stay unchanged.
  for (qsizetype at = digits.size() - 3; at > 0; at -= 3) {
    digits.insert(at, QLatin1Char(','));
  }
  return digits;
}

QString OnOff(bool on) {
  return on ? QStringLiteral("on") : QStringLiteral("off");
}

// The word is capitalised in its first letter only, except "off", which stays lower-case like
// OnOff's text.
QString FactorText(std::string_view word) {
  QString text = ToQString(word);
  text[0] = text[0].toUpper();
  return word == "off" ? QStringLiteral("off") : text;
}

bool Save(const QString& path, const QByteArray& bytes, QString* error) {
  // WriteWholeFile returns a reason only on failure; that reason goes into `error` with the path,
  // and false is returned.
  if (const auto reason = WriteWholeFile(path, bytes)) {
    *error = QStringLiteral("Cannot write \"%1\": %2").arg(path, *reason);
    return false;
  }
  return true;
}

// The chart as it is drawn on screen, as vector graphics.
void DrawSvg(QChartView& view, const QString& description, QIODevice& out) {
  QSvgGenerator svg;
  svg.setOutputDevice(&out);
  // The size and view box both follow the view's current widget size, so the SVG matches what the
  // screen shows at that moment.
  svg.setSize(view.size());
  svg.setViewBox(view.rect());
  svg.setTitle(view.chart()->title());
  svg.setDescription(description);
  QPainter painter(&svg);
  view.render(&painter);
  painter.end();
}

// Shared by both exports for calls made before any summary exists.
const QString kNothingYet =
    QStringLiteral("Nothing to save yet: draw the lists first.");

// Each row of `counts` as "Trolls 3", comma-separated.
QString RowList(const catalogue::Army& army,
                const generator::RowCounts& counts) {
  return ToQString(window::NamedCounts(army, counts));
}

// What a row of the inputs shows for the collection or the kept rows: the
// rows by name, or "none".
QString RowsShown(const catalogue::Army& army,
                  const generator::RowCounts& counts) {
  return counts.empty() ? QStringLiteral("none") : RowList(army, counts);
}

}  // namespace

// Qt::Window makes it a separate window that is still a child of `parent`. Order matters:
// SetDrawing uses the controls that the Build methods create, and the refusal text needs status_
// and draw_.
StatisticsWindow::StatisticsWindow(const window::Inputs& inputs,
                                   QWidget* parent)
    : QWidget(parent, Qt::Window), inputs_(inputs) {
  setWindowTitle(QStringLiteral("Statistics - Hostmuster"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BuildInputs());
  layout->addWidget(BuildRunControls());
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("charts"));
  tabs_->setDocumentMode(true);
  layout->addWidget(tabs_, 1);
  layout->addWidget(BuildExportButtons());
  resize(1180, 800);

  auto* tick = new QTimer(this);
  tick->setInterval(kTickMilliseconds);
  connect(tick, &QTimer::timeout, this, &StatisticsWindow::OnTick);
  tick->start();
  connect(&watcher_, &QFutureWatcherBase::finished, this,
          &StatisticsWindow::OnFinished);
  // No summary exists yet, so this also leaves the export buttons disabled.
  SetDrawing(false);
  // Refused presses do not depend on the seed: no series could draw.
  refusal_ = stats::Refusal(inputs_);
  if (refusal_) {
    status_->setText(ToQString(*refusal_) +
                     QStringLiteral(" Nothing can be drawn."));
    draw_->setEnabled(false);
    return;
  }
  status_->setText(
      QStringLiteral("Choose how many lists to draw and press Draw."));
}

// Tells a running draw to stop and waits for it, so no drawing thread outlives the window.
StatisticsWindow::~StatisticsWindow() { StopAndWait(); }

QWidget* StatisticsWindow::BuildInputs() {
  auto* box = new QGroupBox(
      QStringLiteral("Inputs, as the main window holds them"), this);
  auto* grid = new QGridLayout(box);
  const catalogue::Army& army = window::ArmyOf(inputs_);
  const QString army_name = ToQString(army.name);
  const std::pair<QString, QString> fields[] = {
      {QStringLiteral("Army"), army_name},
      {QStringLiteral("Target"), ToQString(inputs_.points)},
      {QStringLiteral("Magic"), OnOff(inputs_.magic)},
      {QStringLiteral("Try for Orb"), OnOff(inputs_.orb)},
      {QStringLiteral("Battle honours"), OnOff(inputs_.honours)},
      {QStringLiteral("Use Max"), FactorText(window::Word(inputs_.max))},
      {QStringLiteral("Use Min"), FactorText(window::Word(inputs_.min))},
  };
  const generator::Constraints& constraints = inputs_.constraints;
  int column = 0;
  // Each call takes the next column, with the caption in row 0 and the value in row 1. It returns
  // the edit so the caller can add a tooltip.
  const auto add = [&](const QString& caption, const QString& value) {
    // Read-only, and drawn so: no frame, on the window's own ground, yet
    // its text can be selected and copied.
    auto* edit = new QLineEdit(value, box);
    edit->setReadOnly(true);
    edit->setFrame(false);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    edit->setPalette(palette);
    // Long values show their start rather than their end.
    edit->setCursorPosition(0);
    // The name "input " plus the caption lets each field be found by its caption.
    edit->setObjectName(QStringLiteral("input ") + caption);
    edit->setAccessibleName(caption);
    auto* label = new QLabel(caption + QLatin1Char(':'), box);
    label->setBuddy(edit);
    grid->addWidget(label, 0, column);
    grid->addWidget(edit, 1, column);
    ++column;
    return edit;
  };
  for (const auto& [caption, value] : fields) add(caption, value);
  // The rows in full in the tooltip, where the box has no room for them.
  add(QStringLiteral("Collection"), RowsShown(army, constraints.owned))
      ->setToolTip(RowList(army, constraints.owned));
  add(QStringLiteral("Kept rows"), RowsShown(army, constraints.kept))
      ->setToolTip(RowList(army, constraints.kept));
  return box;
}

QWidget* StatisticsWindow::BuildRunControls() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);

  count_ = new QComboBox(row);
  count_->setObjectName(QStringLiteral("count"));
  // Each choice stores its count as item data, which Draw reads back with currentData; the visible
  // text is for display only.
  for (uint64_t count : kCounts) {
    count_->addItem(Grouped(count) + QStringLiteral(" lists"),
                    QVariant::fromValue<qulonglong>(count));
  }
  count_->setCurrentIndex(kDefaultCount);
  auto* count_label = new QLabel(QStringLiteral("&Lists:"), row);
  count_label->setBuddy(count_);

  // A fresh seed each time the window opens; it can be typed over before drawing.
  seed_ = new QLineEdit(QString::number(generator::FreshSeed()), row);
  seed_->setObjectName(QStringLiteral("seed"));
  seed_->setToolTip(
      QStringLiteral("Lists drawn from the same seed and inputs are the same, "
                     "here and with hostmuster-cli --stats --seed"));
  // Wide enough for the largest 64-bit value, plus 16 pixels of margin.
  seed_->setMinimumWidth(seed_->fontMetrics().horizontalAdvance(
                             QStringLiteral("18446744073709551615")) +
                         16);
  auto* seed_label = new QLabel(QStringLiteral("&Seed:"), row);
  seed_label->setBuddy(seed_);
  // Return in the seed box draws just as the button does, through Draw's own checks.
  connect(seed_, &QLineEdit::returnPressed, this, [this] { Draw(); });

  draw_ = new QPushButton(QStringLiteral("&Draw"), row);
  draw_->setObjectName(QStringLiteral("draw"));
  connect(draw_, &QPushButton::clicked, this, [this] { Draw(); });
  cancel_ = new QPushButton(QStringLiteral("&Cancel"), row);
  cancel_->setObjectName(QStringLiteral("cancel"));
  connect(cancel_, &QPushButton::clicked, this, &StatisticsWindow::Cancel);

  progress_bar_ = new QProgressBar(row);
  progress_bar_->setObjectName(QStringLiteral("progress"));
  progress_bar_->setAccessibleName(QStringLiteral("Lists drawn"));
  // Shown from the first Draw: empty, it looks like a box to type in. Its
  // room is kept, so that nothing moves when it appears.
  QSizePolicy policy = progress_bar_->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  progress_bar_->setSizePolicy(policy);
  progress_bar_->hide();
  status_ = new QLabel(row);
  status_->setObjectName(QStringLiteral("status"));
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* top = new QHBoxLayout;
  top->addWidget(count_label);
  top->addWidget(count_);
  top->addSpacing(12);
  top->addWidget(seed_label);
  top->addWidget(seed_);
  top->addSpacing(12);
  top->addWidget(draw_);
  top->addWidget(cancel_);
  top->addWidget(progress_bar_, 1);
  auto* rows = new QVBoxLayout;
  rows->addLayout(top);
  rows->addWidget(status_);
  layout->addLayout(rows);
  return row;
}

// All four buttons go into export_buttons_, so SetDrawing can enable them together. The stretch
// puts the chart exports on the left and the summary exports on the right.
QWidget* StatisticsWindow::BuildExportButtons() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  const auto add = [&](const QString& caption, const QString& name,
                       auto&& slot) {
    auto* button = new QPushButton(caption, row);
    button->setObjectName(name);
    // `this` is the connection's context, so the connection ends with the window.
    connect(button, &QPushButton::clicked, this, slot);
    layout->addWidget(button);
    export_buttons_.push_back(button);
  };
  add(QStringLiteral("Save chart as &PNG..."), QStringLiteral("savePng"),
      [this] { SaveChartWithDialog(ImageFormat::kPng); });
  add(QStringLiteral("Save chart as S&VG..."), QStringLiteral("saveSvg"),
      [this] { SaveChartWithDialog(ImageFormat::kSvg); });
  layout->addStretch(1);
  add(QStringLiteral("Save &all as CSV..."), QStringLiteral("saveCsv"),
      [this] { SaveSummaryWithDialog(TableFormat::kCsv); });
  add(QStringLiteral("Save all as &JSON..."), QStringLiteral("saveJson"),
      [this] { SaveSummaryWithDialog(TableFormat::kJson); });
  return row;
}

// Returns whether a draw began. Nothing starts while a draw runs or when the inputs are refused. A
// bad seed keeps the previous result and selects the seed text for retyping.
bool StatisticsWindow::Draw() {
  if (IsDrawing() || refusal_) return false;
  const TypedSeed seed = ReadTypedSeed(seed_->text());
  if (!seed.seed) {
    status_->setText(seed.fault + QStringLiteral(" Nothing was drawn."));
    seed_->setFocus(Qt::OtherFocusReason);
    seed_->selectAll();
    return false;
  }
  // The count is the selected item's qulonglong data.
  request_ = {*seed.seed, count_->currentData().toULongLong(), jobs_};
  // The last result stays on show until the new one replaces it.
  progress_ = std::make_shared<stats::Progress>();
  progress_bar_->show();
  progress_bar_->setRange(0, static_cast<int>(request_.lists));
  progress_bar_->setValue(0);
  status_->setText(QStringLiteral("Drawing %1 lists from seed %2...")
                       .arg(Grouped(request_.lists))
                       .arg(request_.seed));
  // The start time for the seconds that OnFinished reports.
  started_ms_ = QDateTime::currentMSecsSinceEpoch();
  // Copies, so the drawing never reaches into the window.
  watcher_.setFuture(QtConcurrent::run(
      [progress = progress_, request = request_, inputs = inputs_] {
        return stats::DrawSeries(request, inputs, progress.get());
      }));
  SetDrawing(true);
  return true;
}

// Only asks the draw to stop. The outcome still arrives through OnFinished, which reports a cancel
// when no tally comes back. Disabling Cancel makes a second press do nothing.
void StatisticsWindow::Cancel() {
  if (!IsDrawing()) return;
  progress_->Stop();
  cancel_->setEnabled(false);
  status_->setText(QStringLiteral("Cancelling..."));
}

bool StatisticsWindow::IsDrawing() const { return watcher_.isRunning(); }

void StatisticsWindow::OnTick() {
  // Reads the shared counter instead of taking signals from the worker; progress_ is null before
  // the first Draw.
  if (progress_ && IsDrawing()) {
    progress_bar_->setValue(static_cast<int>(progress_->Done()));
  }
}

void StatisticsWindow::OnFinished() {
  const std::optional<stats::Tally> tally = watcher_.result();
  // No tally means the draw stopped early. The last summary, if any, stays on screen untouched,
  // and the message gives how far this draw got.
  if (!tally) {
    progress_bar_->setValue(0);
    status_->setText(
        summary_ ? QStringLiteral("Cancelled after %1 of %2 lists; the last "
                                  "result, of seed %3, stays.")
                       .arg(Grouped(progress_->Done()), Grouped(request_.lists))
                       .arg(summary_->seed)
                 : QStringLiteral("Cancelled after %1 of %2 lists; nothing is "
                                  "shown.")
                       .arg(Grouped(progress_->Done()), Grouped(request_.lists)));
  } else {
    progress_bar_->setValue(progress_bar_->maximum());
    // summary_ is replaced before ClearCharts and ShowSummary, which build the new tabs from it.
    summary_ = stats::Summarise(*tally, request_.seed, inputs_.constraints);
    ClearCharts();
    ShowSummary();
    // 2345 ms reads as "2.3 s".
    const double seconds =
        static_cast<double>(QDateTime::currentMSecsSinceEpoch() - started_ms_) /
        1000.0;
    status_->setText(
        QStringLiteral("%1 drawn from seed %2 in %3 s. The same seed and "
                       "count give the same numbers.")
            .arg(DrawnText(*summary_, inputs_.constraints.empty()))
            .arg(request_.seed)
            .arg(seconds, 0, 'f', 1));
  }
  // Called after summary_ is set, so the export buttons come on whenever there is a result.
  SetDrawing(false);
  emit DrawingEnded();
}

// For example, 10000 lists with 250 giving up and a gave_up_share of 0.025 reads "10,000 lists
// (250 presses gave up, 2.5%)".
QString StatisticsWindow::DrawnText(const stats::Summary& summary,
                                    bool unconstrained) {
  const QString lists = Grouped(summary.lists) + QStringLiteral(" lists");
  // Only a collection or kept rows can make a press give up.
  if (unconstrained) return lists;
  return QStringLiteral("%1 (%2 presses gave up, %3%)")
      .arg(lists, Grouped(summary.gave_up))
      .arg(100.0 * summary.gave_up_share, 0, 'f', 1);
}

// Each chart becomes one tab: a splitter with the chart on the left and its table on the right.
// The table is made without a parent; the splitter adopts it, and the tab widget adopts the
// splitter. charts_ records each view under its key in tab order, which SaveChartWithDialog relies
// on.
void StatisticsWindow::ShowSummary() {
  for (const ChartData& chart : ChartsOf(*summary_, inputs_)) {
    auto* view = new QChartView(MakeChart(chart));
    view->setObjectName(QStringLiteral("chart_") + chart.key);
    view->setRenderHint(QPainter::Antialiasing);
    view->setAccessibleName(chart.title + QStringLiteral(": chart"));
    view->setAccessibleDescription(
        QStringLiteral("The table beside the chart holds its numbers"));
    QTableWidget* table = MakeTable(chart, nullptr);
    table->setObjectName(QStringLiteral("table_") + chart.key);
    auto* page = new QSplitter(Qt::Horizontal);
    page->addWidget(view);
    page->addWidget(table);
    // The table's columns would otherwise claim most of the width.
    page->setStretchFactor(0, 3);
    page->setStretchFactor(1, 2);
    // Only the ratio of these sizes matters: a 3:2 split at the start.
    page->setSizes({3000, 2000});
    // Neither pane can be dragged down to nothing.
    page->setChildrenCollapsible(false);
    tabs_->addTab(page, chart.tab);
    charts_.push_back({chart.key, view});
  }
}

// removeTab only detaches a page, so it is deleted here, taking its chart view and table with it.
// charts_ is then cleared, so it keeps no pointers to deleted views.
void StatisticsWindow::ClearCharts() {
  while (tabs_->count() > 0) {
    QWidget* page = tabs_->widget(0);
    tabs_->removeTab(0);
    delete page;
  }
  charts_.clear();
}

void StatisticsWindow::SetDrawing(bool drawing) {
  draw_->setEnabled(!drawing);
  cancel_->setEnabled(drawing);
  count_->setEnabled(!drawing);
  // The seed goes read-only rather than disabled, so its text can still be selected during a draw.
  // The export buttons also need a summary.
  seed_->setReadOnly(drawing);
  for (QPushButton* button : export_buttons_) {
    button->setEnabled(!drawing && summary_.has_value());
  }
}

void StatisticsWindow::StopAndWait() {
  if (progress_) progress_->Stop();
  // Returns at once when no draw is running.
  watcher_.waitForFinished();
}

void StatisticsWindow::closeEvent(QCloseEvent* event) {
  // Waits here as well, since OpenStatisticsWindow makes the window delete itself on close.
  StopAndWait();
  QWidget::closeEvent(event);
}

// The keys in tab order.
QStringList StatisticsWindow::ChartKeys() const {
  QStringList keys;
  for (const ChartTab& tab : charts_) keys << tab.key;
  return keys;
}

// Null for an unknown key, and for every key before the first finished draw.
QChartView* StatisticsWindow::FindChart(const QString& key) const {
  for (const ChartTab& tab : charts_) {
    if (tab.key == key) return tab.view;
  }
  return nullptr;
}

// The text is built in a string stream first, and the file is written only once it is complete.
bool StatisticsWindow::ExportSummary(TableFormat format, const QString& path,
                                     QString* error) const {
  if (!summary_) {
    *error = kNothingYet;
    return false;
  }
  std::ostringstream out;
  if (format == TableFormat::kCsv) {
    stats::WriteCsv(*summary_, out);
  } else {
    stats::WriteJson(*summary_, out);
  }
  return Save(path, QByteArray::fromStdString(out.str()), error);
}

// PNG is a pixel grab of the view at its current size; SVG is redrawn as vectors. Both are built
// in memory and written in one call to Save.
bool StatisticsWindow::ExportChart(const QString& key, ImageFormat format,
                                   const QString& path, QString* error) const {
  QChartView* view = FindChart(key);
  if (view == nullptr) {
    *error = kNothingYet;
    return false;
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (format == ImageFormat::kPng) {
    if (!view->grab().save(&buffer, "PNG")) {
      *error = QStringLiteral("Cannot draw the chart as PNG.");
      return false;
    }
  } else {
    // A view is found only after Summarise has set summary_, so its seed and list count are there
    // to read.
    DrawSvg(*view,
            QStringLiteral("Hostmuster statistics, seed %1, %2 lists")
                .arg(summary_->seed)
                .arg(summary_->lists),
            buffer);
  }
  return Save(path, bytes, error);
}

// For example, "stats" for an army named "Two Words", seed 42 and "csv" gives
// "hostmuster-stats-two-words-seed42.csv".
QString StatisticsWindow::SuggestedName(const QString& what,
                                        const QString& extension) const {
  QString army = summary_ ? ToQString(summary_->army) : QStringLiteral("army");
  army = army.toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
  return QStringLiteral("hostmuster-%1-%2-seed%3.%4")
      .arg(what, army)
      .arg(request_.seed)
      .arg(extension);
}

void StatisticsWindow::SaveSummaryWithDialog(TableFormat format) {
  const QString extension = format == TableFormat::kCsv
                                ? QStringLiteral("csv")
                                : QStringLiteral("json");
  const QString path = QFileDialog::getSaveFileName(
      this, QStringLiteral("Save statistics"),
      SuggestedName(QStringLiteral("stats"), extension),
      extension.toUpper() + QStringLiteral(" files (*.") + extension +
          QLatin1Char(')'));
  // An empty path means the dialog was cancelled; a failed write is shown in a warning box.
  if (path.isEmpty()) return;
  QString error;
  if (!ExportSummary(format, path, &error)) {
    QMessageBox::warning(this, QStringLiteral("Save statistics"), error);
  }
}

void StatisticsWindow::SaveChartWithDialog(ImageFormat format) {
  const int index = tabs_->currentIndex();
  // The current tab index also indexes charts_, since both are filled in the same order; -1 means
  // there are no tabs.
  if (index < 0 || index >= static_cast<int>(charts_.size())) return;
  const QString key = charts_[index].key;
  const QString extension = format == ImageFormat::kPng ? QStringLiteral("png")
                                                        : QStringLiteral("svg");
  const QString path = QFileDialog::getSaveFileName(
      this, QStringLiteral("Save chart"), SuggestedName(key, extension),
      extension.toUpper() + QStringLiteral(" images (*.") + extension +
          QLatin1Char(')'));
  if (path.isEmpty()) return;
  QString error;
  if (!ExportChart(key, format, path, &error)) {
    QMessageBox::warning(this, QStringLiteral("Save chart"), error);
  }
}

// A child of `parent` that is also deleted on close; each call opens another window.
void OpenStatisticsWindow(QWidget& parent, const window::Inputs& inputs) {
  auto* statistics = new StatisticsWindow(inputs, &parent);
  statistics->setAttribute(Qt::WA_DeleteOnClose);
  statistics->show();
}

}  // namespace hostmuster::qt
