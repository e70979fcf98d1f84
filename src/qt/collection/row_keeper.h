// Keeping rows of the shown list for the next presses, from the result
// columns, and what the window shows of the kept rows and the collection.
#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <functional>

#include "window/selection.h"

class QAction;
class QLabel;
class QMainWindow;
class QMenu;
class QPoint;

namespace hostmuster::qt {

class LineList;
class ListKeeper;

// Keeps or stops keeping the current row of the result columns, from each
// column's context menu and from Edit -> Keep (Ctrl+K, a toggle); only a
// unit row of the shown list with a count of 1 or more can be kept. Kept
// rows are marked in the columns without changing their text, and the
// status bar says how many rows are kept and how many the collection caps.
class RowKeeper final : public QObject {
  Q_OBJECT

 public:
  // `list_keeper` knows the shown list; `show_controls` redraws the window
  // after a row is kept or let go. Adds Keep to `edit` and a context menu
  // to each of `columns` (counts, names, points), and a label to the
  // window's status bar. All must outlive the keeper.
  RowKeeper(window::Selection& selection, const ListKeeper& list_keeper,
            QMainWindow& window, std::function<void()> show_controls,
            QMenu& edit, const std::array<LineList*, 3>& columns);

  // Keeps `row` of the shown list at its count, or stops keeping it when
  // it is kept. Returns false, changing nothing, for a row that cannot be
  // kept.
  bool ToggleRow(int row);

  // The row Keep acts on: the current row of the column last made current
  // in, or -1.
  int TargetRow() const;

  // Redraws the marks, Keep's caption and the status from the controls.
  // Call after every redraw of the result columns.
  void Show();

 private:
  // What Keep would do to `row` as a menu says it ("&Keep 3 Trolls",
  // "Stop &keeping Trolls"), or empty when the row cannot be kept.
  QString Caption(int row) const;
  void OnContextMenu(LineList& column, const QPoint& position);

  window::Selection& selection_;
  const ListKeeper& list_keeper_;
  QMainWindow& window_;
  std::function<void()> show_controls_;
  std::array<LineList*, 3> columns_{};
  LineList* last_column_ = nullptr;
  QAction* keep_item_ = nullptr;
  QLabel* status_ = nullptr;
};

}  // namespace hostmuster::qt
