// The three result columns as one table: counts, names and points.
#pragma once

#include <QObject>
#include <array>

namespace hostmuster::qt {

class LineList;

// Keeps the rows of three side-by-side lists on common lines. Each list
// stays its own widget, with its own selection and drag-out, but one
// vertical scroll (wheel, keys or the names' scroll bar) moves all three,
// and each holds as many rows as the longest, so that a count always sits
// beside its name and its points. The names list carries the only vertical
// scroll bar: the narrow number lists need their whole width for digits.
// The lists must outlive this object.
class ResultColumns final : public QObject {
  Q_OBJECT

 public:
  ResultColumns(LineList* counts, LineList* names, LineList* points,
                QObject* parent = nullptr);

  // Pads the lists to one length, refits the numbers and puts all three at
  // the names' scroll position. Call after any list's lines change.
  void Align();

 private:
  void ScrollAllTo(int value);

  std::array<LineList*, 3> lists_;
  LineList* leader_;
};

}  // namespace hostmuster::qt
