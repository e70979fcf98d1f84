/*
 * Keeps drops into the one-line box to a single line: DroppedLine trims trailing line breaks and
 * refuses empty or multi-line text, the drag handlers ignore any drop it refuses, and dropEvent
 * passes an untrimmed drop straight on but replays a trimmed one through a copied event.
 */
#include "qt/one_line_edit.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <algorithm>

namespace hostmuster::qt {

namespace {

bool IsLineBreak(QChar c) {
  return c == u'\n' || c == u'\r' || c == QChar::LineSeparator ||
         c == QChar::ParagraphSeparator;
}

// The dropped text the box takes, or a null string for a drop it refuses.
QString DroppedLine(const QMimeData* data) {
  if (data == nullptr || !data->hasText()) return {};
  QString text = data->text();
  while (!text.isEmpty() && IsLineBreak(text.back())) text.chop(1);
  // After trimming, "a\n" becomes "a" and is taken, while "a\nb" still holds a break and "\n"
  // trims to empty, so both are refused.
  if (text.isEmpty() || std::any_of(text.begin(), text.end(), IsLineBreak)) {
    return {};
  }
  return text;
}

}  // namespace

OneLineEdit::OneLineEdit(const QString& text, QWidget* parent)
    : QLineEdit(text, parent) {}

void OneLineEdit::dragEnterEvent(QDragEnterEvent* event) {
  if (DroppedLine(event->mimeData()).isNull()) {
    event->ignore();
    return;
  }
  QLineEdit::dragEnterEvent(event);
}

void OneLineEdit::dragMoveEvent(QDragMoveEvent* event) {
  if (DroppedLine(event->mimeData()).isNull()) {
    event->ignore();
    return;
  }
  QLineEdit::dragMoveEvent(event);
}

void OneLineEdit::dropEvent(QDropEvent* event) {
  const QString line = DroppedLine(event->mimeData());
  if (line.isNull()) {
    event->ignore();
    return;
  }
  if (line == event->mimeData()->text()) {
    QLineEdit::dropEvent(event);
    return;
  }
  // The same drop, carrying the line without its break.
  QMimeData trimmed;
  trimmed.setText(line);
  // The copy points at the local trimmed data, so it is handled before that data goes out of
  // scope.
  QDropEvent taken(event->position(), event->possibleActions(), &trimmed,
                   event->buttons(), event->modifiers(), event->type());
  QLineEdit::dropEvent(&taken);
  // The copy's outcome goes back on the original event, so the drag source learns what the box
  // did.
  event->setDropAction(taken.dropAction());
  event->setAccepted(taken.isAccepted());
}

}  // namespace hostmuster::qt
