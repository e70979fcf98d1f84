// A list box of text lines for the Qt view.
#pragma once

#include <QFont>
#include <QListWidget>
#include <cstdint>

namespace hostmuster::qt {

class LineDelegate;

// Lines the user can select and, if allowed, drag out as plain text. Takes
// no drop and gives no line away: its lines come from the window's controls
// alone, and a drag must not change them behind the controls' back.
//
// No line is ever wider than the list: a long line is cut short with an
// ellipsis and shows in full as the tooltip of its row, or, for a list of
// numbers, every line is drawn narrower until the widest one fits.
class LineList final : public QListWidget {
  Q_OBJECT

 public:
  explicit LineList(QWidget* parent = nullptr);
  ~LineList() override;

  // Lets the user drag the selected lines out as text, one line each.
  void AllowDragOut();

  // Starts the lines `pixels` in from the left edge, for a list whose left
  // edge lies under another control.
  void SetCoveredLeftEdge(int pixels);

  // For a list of numbers, where a cut-off digit would show a wrong value:
  // lines are condensed to fit rather than cut short.
  void KeepLinesWhole();

  // The font the lines are drawn in: the list's own, or a narrower one
  // after KeepLinesWhole when the widest line needs it.
  QFont LineFont() const;

  // Adds or removes blank rows at the end, which cannot be selected, so
  // that the list has `rows` rows in all (never fewer than its lines).
  // Leaves the scroll position alone when the count is already right.
  void PadTo(int rows);

  // The rows that hold lines: every row but the blank padding.
  int LineCount() const;

  // Marks the lines whose bit is set in `rows` (bit r for line r) as kept:
  // drawn bold on a tint of the palette's highlight, with "kept" as their
  // accessible description. Their text stays as it is.
  void MarkRows(uint32_t rows);
  // Whether MarkRows marked line `row`.
  bool IsMarked(int row) const;

  // Recomputes the font of a list that keeps its lines whole, and lays the
  // rows out at once rather than at the next paint, so that the scroll
  // range is right on return. Called after the lines change.
  void FitLines();

 protected:
  QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
  Qt::DropActions supportedDropActions() const override;
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  LineDelegate* delegate_;
};

}  // namespace hostmuster::qt
