// The Statistics window: many lists drawn for the main window's inputs,
// shown as charts with their tables, and exported.
#pragma once

#include <QFutureWatcher>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "stats/series.h"
#include "stats/summary.h"
#include "window/inputs.h"

class QComboBox;
class QChartView;
class QLabel;
class QLineEdit;
class QMainWindow;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace hostmuster::window {
class Selection;
}

namespace hostmuster::qt {

// Draws lists for fixed inputs off the UI thread, over every core, with a
// progress bar and Cancel. Closing it stops a drawing and waits for its
// threads. The numbers are those of `hostmuster-cli --stats` for the same
// seed, count and inputs.
class StatisticsWindow final : public QWidget {
  Q_OBJECT

 public:
  // The counts offered; the second is the default.
  static constexpr uint64_t kCounts[] = {1'000, 10'000, 100'000, 1'000'000};

  // Shows `inputs` read-only and a fresh seed, ready to draw; or, when
  // the inputs' collection and kept rows can never draw, why not, with
  // Draw greyed. As a top-level window of its own; `parent` only owns it.
  explicit StatisticsWindow(const window::Inputs& inputs,
                            QWidget* parent = nullptr);
  ~StatisticsWindow() override;

  // Starts drawing with the seed and count shown. Text that is not a seed
  // shows why and starts nothing. Returns whether a drawing started.
  bool Draw();
  // Stops a drawing; nothing of it is shown.
  void Cancel();
  // Threads for the drawings that follow, 1 to stats::kMaxJobs; one per
  // hardware thread until set. The numbers do not depend on it.
  void SetJobs(int jobs) { jobs_ = jobs; }
  bool IsDrawing() const;
  // The last completed drawing, if any.
  const std::optional<stats::Summary>& summary() const { return summary_; }
  // The keys of the charts shown, in tab order (see ChartData::key).
  QStringList ChartKeys() const;

  enum class TableFormat { kCsv, kJson };
  enum class ImageFormat { kPng, kSvg };

  // Writes the whole result, or one chart (by key); on failure returns
  // false and sets `error` to one line saying why. The file is replaced
  // whole or not at all.
  bool ExportSummary(TableFormat format, const QString& path,
                     QString* error) const;
  bool ExportChart(const QString& key, ImageFormat format, const QString& path,
                   QString* error) const;

 signals:
  // A drawing ended, drawn to the end or cancelled.
  void DrawingEnded();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  struct ChartTab {
    QString key;
    QChartView* view;
  };

  QWidget* BuildInputs();
  QWidget* BuildRunControls();
  QWidget* BuildExportButtons();
  void OnFinished();
  void OnTick();
  void ShowSummary();
  void ClearCharts();
  void SetDrawing(bool drawing);
  void StopAndWait();
  QChartView* FindChart(const QString& key) const;
  QString SuggestedName(const QString& what, const QString& extension) const;
  // "9,990 lists", with the presses that gave up when any could.
  static QString DrawnText(const stats::Summary& summary, bool unconstrained);
  void SaveSummaryWithDialog(TableFormat format);
  void SaveChartWithDialog(ImageFormat format);

  const window::Inputs inputs_;
  // Why no press with inputs_ can draw, if none can.
  std::optional<std::string> refusal_;
  QLineEdit* seed_ = nullptr;
  QComboBox* count_ = nullptr;
  QPushButton* draw_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QProgressBar* progress_bar_ = nullptr;
  QLabel* status_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  std::vector<QPushButton*> export_buttons_;
  std::vector<ChartTab> charts_;

  std::shared_ptr<stats::Progress> progress_;
  int jobs_ = stats::DefaultJobs();
  stats::Request request_;
  QFutureWatcher<std::optional<stats::Tally>> watcher_;
  int64_t started_ms_ = 0;
  std::optional<stats::Summary> summary_;
};

// Opens a Statistics window of its own over `parent` for `inputs`, closed
// and deleted with it: MainWindow's StatisticsOpener.
void OpenStatisticsWindow(QWidget& parent, const window::Inputs& inputs);

}  // namespace hostmuster::qt
