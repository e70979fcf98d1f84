#include "window/qt/line_list.h"

#include <QMimeData>
#include <QStringList>
#include <algorithm>

namespace hostmuster::window::qt {

LineList::LineList(QWidget* parent) : QListWidget(parent) {
  setAcceptDrops(false);
  setDragDropMode(QAbstractItemView::NoDragDrop);
}

void LineList::AllowDragOut() {
  setDragEnabled(true);
  setDragDropMode(QAbstractItemView::DragOnly);
  setDefaultDropAction(Qt::CopyAction);
}

void LineList::SetCoveredLeftEdge(int pixels) {
  setViewportMargins(pixels, 0, 0, 0);
}

QMimeData* LineList::mimeData(const QList<QListWidgetItem*>& items) const {
  // The items come in the order they were selected; the text keeps the
  // order of the list.
  QList<QListWidgetItem*> ordered = items;
  std::sort(ordered.begin(), ordered.end(),
            [this](const QListWidgetItem* a, const QListWidgetItem* b) {
              return row(a) < row(b);
            });
  QStringList lines;
  for (const QListWidgetItem* item : ordered) lines << item->text();
  auto* text = new QMimeData;
  text->setText(lines.join(QLatin1Char('\n')));
  return text;
}

Qt::DropActions LineList::supportedDropActions() const {
  // Qt removes the dragged rows after a move, and drags offer what a drop
  // would take; so only ever offer a copy.
  return Qt::CopyAction;
}

}  // namespace hostmuster::window::qt
