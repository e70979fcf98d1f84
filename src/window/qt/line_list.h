// A list box of text lines for the Qt view.
#pragma once

#include <QListWidget>

namespace hostmuster::window::qt {

// Lines the user can select and, if allowed, drag out as plain text. Takes
// no drop and gives no line away: its lines come from the window's controls
// alone, and a drag must not change them behind the controls' back.
class LineList final : public QListWidget {
  Q_OBJECT

 public:
  explicit LineList(QWidget* parent = nullptr);

  // Lets the user drag the selected lines out as text, one line each.
  void AllowDragOut();

  // Starts the lines `pixels` in from the left edge, for a list whose left
  // edge lies under another control.
  void SetCoveredLeftEdge(int pixels);

 protected:
  QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
  Qt::DropActions supportedDropActions() const override;
};

}  // namespace hostmuster::window::qt
