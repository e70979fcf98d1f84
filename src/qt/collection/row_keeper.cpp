/*
 * Keeps and lets go rows of the shown list from three places: each result column's context menu,
 * an Edit action on Ctrl+K, and a permanent status-bar label that reports the next press. Which
 * row Ctrl+K acts on follows last_column_, moved both when a column's current row changes and,
 * through ColumnWatch, when a column takes focus. Show reads everything from the Selection and
 * must run again after each redraw, while ToggleRow changes the Selection and leaves the redraw to
 * show_controls_.
 */
#include "qt/collection/row_keeper.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <string>
#include <utility>

#include "generator/constraints.h"
#include "lists/list_file.h"
#include "qt/line_list.h"
#include "qt/list_keeper.h"
#include "qt/to_qstring.h"
#include "window/holdings.h"

namespace hostmuster::qt {

namespace {

// A row's name as a menu shows it, where '&' marks a mnemonic.
QString MenuText(QString text) {
  // Doubling each '&' shows it as itself, so "Orcs & Goblins" becomes "Orcs && Goblins" and the
  // name takes no mnemonic.
  return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Notes which column the user works in last, for Keep on the menu.
class ColumnWatch final : public QObject {
 public:
  // Parented to the column, the watcher is deleted along with it.
  ColumnWatch(LineList* column, LineList** last)
      : QObject(column), column_(column), last_(last) {}

  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) *last_ = column_;
    // Returning false lets the focus event reach the column unchanged.
    return false;
  }

 private:
  LineList* column_;
  LineList** last_;
};

}  // namespace

RowKeeper::RowKeeper(window::Selection& selection,
                     const ListKeeper& list_keeper, QMainWindow& window,
                     std::function<void()> show_controls, QMenu& edit,
                     const std::array<LineList*, 3>& columns)
    : selection_(selection),
      list_keeper_(list_keeper),
      window_(window),
      show_controls_(std::move(show_controls)),
      columns_(columns) {
  // The names, until the user works in another column.
  last_column_ = columns_[1];
  for (LineList* column : columns_) {
    column->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(column, &QWidget::customContextMenuRequested, this,
            [this, column](const QPoint& at) { OnContextMenu(*column, at); });
    // A new current row also moves Keep's target to this column, then redraws the caption and
    // status.
    connect(column, &QListWidget::currentRowChanged, this, [this, column] {
      last_column_ = column;
      Show();
    });
    // Focus alone, with no change of row, still moves the target, as when the user clicks back
    // into a column on its same row.
    column->installEventFilter(new ColumnWatch(column, &last_column_));
  }

  keep_item_ = edit.addAction(QString());
  keep_item_->setObjectName(QStringLiteral("MnuKeepRowItem"));
  keep_item_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
  connect(keep_item_, &QAction::triggered, this,
          [this] { ToggleRow(TargetRow()); });
  // Works wherever the focus is in the window.
  window_.addAction(keep_item_);

  status_ = new QLabel(&window_);
  status_->setObjectName(QStringLiteral("KeptStatus"));
  status_->setTextFormat(Qt::PlainText);
  window_.statusBar()->addPermanentWidget(status_);
  Show();
}

QString RowKeeper::Caption(int row) const {
  const std::optional<lists::ListFile>& list = list_keeper_.shown_list();
  // No shown list, or a row outside it such as -1, gives an empty caption, which disables Keep.
  if (!list || row < 0 ||
      static_cast<std::size_t>(row) >= list->columns.counts.size()) {
    return QString();
  }
  const QString name = MenuText(ToQString(list->columns.names[row]));
  // A kept row is checked first, so it can always be let go whatever KeepableCount now says.
  if (selection_.IsShownRowKept(row)) {
    return tr("Stop &keeping %1").arg(name);
  }
  if (!selection_.KeepableCount(row)) return QString();
  return tr("&Keep %1 %2").arg(ToQString(list->columns.counts[row]), name);
}

bool RowKeeper::ToggleRow(int row) {
  // Nothing is redrawn when the Selection refused the row.
  if (!selection_.ToggleKept(row)) return false;
  show_controls_();
  return true;
}

int RowKeeper::TargetRow() const {
  return last_column_ == nullptr ? -1 : last_column_->currentRow();
}

void RowKeeper::Show() {
  const int army = selection_.ShownArmy();
  // Rows are marked only when the kept rows belong to the army shown; with no army shown (0) or
  // another army's rows kept, kept stays 0.
  const uint32_t kept = army != 0 && selection_.holdings().KeptArmy() == army
                            ? selection_.holdings().Kept().rows()
                            : 0;
  for (LineList* column : columns_) column->MarkRows(kept);

  const QString caption = Caption(TargetRow());
  keep_item_->setEnabled(!caption.isEmpty());
  // When Keep can do nothing it keeps a plain caption but is disabled.
  keep_item_->setText(caption.isEmpty() ? tr("&Keep Row") : caption);
  const generator::Constraints next = selection_.NextPressConstraints();
  status_->setText(ToQString(window::StatusLine(next)));
  // Which rows, for the player who wonders.
  status_->setToolTip(ToQString(window::StatusRows(
      selection_.ArmyAt(selection_.List1.SelectedIndex() + 1), next)));
}

void RowKeeper::OnContextMenu(LineList& column, const QPoint& position) {
  const QModelIndex index = column.indexAt(position);
  // A click on empty space falls back to the column's current row.
  const int row = index.isValid() ? index.row() : column.currentRow();
  auto* menu = new QMenu(&column);
  menu->setObjectName(QStringLiteral("KeepMenu"));
  // Each request makes a new menu, which frees itself once closed.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const QString caption = Caption(row);
  QAction* keep =
      menu->addAction(caption.isEmpty() ? tr("&Keep Row") : caption);
  keep->setEnabled(!caption.isEmpty());
  // The row is captured when the menu opens, so the action keeps to it even if the current row
  // moves.
  connect(keep, &QAction::triggered, this, [this, row] { ToggleRow(row); });
  // The position comes in viewport coordinates and is mapped to the screen for the popup.
  menu->popup(column.viewport()->mapToGlobal(position));
}

}  // namespace hostmuster::qt
