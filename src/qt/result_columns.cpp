#include "qt/result_columns.h"

#include <QScrollBar>
#include <algorithm>

#include "qt/line_list.h"

namespace hostmuster::qt {

ResultColumns::ResultColumns(LineList* counts, LineList* names,
                             LineList* points, QObject* parent)
    : QObject(parent), lists_{counts, names, points}, leader_(names) {
  for (LineList* list : lists_) {
    if (list != leader_) {
      list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      list->KeepLinesWhole();
    }
    // A hidden scroll bar still takes the wheel and follows the keys, so
    // every list reports its scrolls here.
    connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &ResultColumns::ScrollAllTo);
    // The lists lay out their rows later than they take them; a range that
    // grows afterwards must not leave one list behind the others.
    connect(list->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { ScrollAllTo(leader_->verticalScrollBar()->value()); });
  }
}

void ResultColumns::Align() {
  int rows = 0;
  for (const LineList* list : lists_) rows = std::max(rows, list->LineCount());
  for (LineList* list : lists_) {
    list->PadTo(rows);
    list->FitLines();
  }
  ScrollAllTo(leader_->verticalScrollBar()->value());
}

void ResultColumns::ScrollAllTo(int value) {
  // Setting a bar to the value it has emits nothing, so this ends after
  // one round.
  for (LineList* list : lists_) list->verticalScrollBar()->setValue(value);
}

}  // namespace hostmuster::qt
