#include "window/qt/line_list.h"

#include <QDrag>
#include <QDropEvent>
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
  // Qt removes the dragged rows after a move; only ever offer a copy.
  return Qt::CopyAction;
}

void LineList::startDrag(Qt::DropActions /*supported_actions*/) {
  const QModelIndexList chosen = selectedIndexes();
  if (chosen.isEmpty()) return;
  QMimeData* lines = model()->mimeData(chosen);
  if (lines == nullptr) return;
  auto* drag = new QDrag(this);
  drag->setMimeData(lines);
  drag->exec(Qt::CopyAction, Qt::CopyAction);
}

void LineList::dragEnterEvent(QDragEnterEvent* event) { event->ignore(); }

void LineList::dragMoveEvent(QDragMoveEvent* event) { event->ignore(); }

void LineList::dropEvent(QDropEvent* event) { event->ignore(); }

}  // namespace hostmuster::window::qt
