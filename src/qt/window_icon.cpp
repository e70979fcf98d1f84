#include "qt/window_icon.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QRect>
#include <vector>

namespace hostmuster::qt {

namespace {

// A stroke of writing on the sheet: one row, from x to x_end inclusive.
struct Stroke {
  int y;
  int x;
  int x_end;
};

// One hand-drawn size of the icon, in that size's own pixels. Each size is
// drawn on its own grid: scaling the larger one down smears the writing.
struct IconDrawing {
  int size;
  QRect sheet;  // outline pixels included
  std::vector<Stroke> writing;
  std::vector<QPoint> hand;   // palm and wrist, behind the sheet
  std::vector<QPoint> thumb;  // in front of the sheet
  std::vector<Stroke> knuckles;
};

const IconDrawing kLarge{
    32,
    QRect(QPoint(11, 1), QPoint(28, 25)),
    {{5, 14, 19},
     {5, 21, 25},
     {8, 14, 25},
     {11, 14, 17},
     {11, 19, 25},
     {14, 14, 23},
     {17, 14, 18},
     {17, 20, 25},
     {20, 14, 21}},
    {{13, 17},
     {7, 16},
     {3, 18},
     {1, 21},
     {2, 25},
     {0, 27},
     {0, 31},
     {8, 31},
     {10, 28},
     {13, 27}},
    {{9, 18}, {13, 16}, {19, 17}, {20, 19}, {18, 21}, {13, 21}, {11, 22}},
    {{20, 2, 5}, {23, 2, 5}, {26, 3, 6}},
};

const IconDrawing kSmall{
    16,
    QRect(QPoint(6, 0), QPoint(15, 12)),
    {{3, 8, 13}, {5, 8, 11}, {7, 8, 13}, {9, 8, 10}},
    {{7, 8}, {3, 8}, {1, 10}, {0, 13}, {0, 15}, {4, 15}, {5, 14}, {7, 13}},
    {{5, 9}, {7, 8}, {10, 9}, {10, 10}, {7, 11}},
    {{11, 1, 3}},
};

void DrawStrokes(QPainter& painter, const std::vector<Stroke>& strokes) {
  for (const Stroke& s : strokes) {
    painter.drawLine(QPoint(s.x, s.y), QPoint(s.x_end, s.y));
  }
}

QPolygon Outline(const std::vector<QPoint>& corners) {
  return QPolygon(QList<QPoint>(corners.begin(), corners.end()));
}

QImage Draw(const IconDrawing& drawing) {
  QImage image(drawing.size, drawing.size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  // Hard pixels only: black, white and transparent, as a 16-colour icon.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(Qt::black, 0));
  painter.setBrush(Qt::white);

  painter.drawPolygon(Outline(drawing.hand));
  DrawStrokes(painter, drawing.knuckles);
  // drawRect outlines one pixel beyond the width, hence the adjustment.
  painter.drawRect(drawing.sheet.adjusted(0, 0, -1, -1));
  DrawStrokes(painter, drawing.writing);
  painter.drawPolygon(Outline(drawing.thumb));
  return image;
}

}  // namespace

QImage DrawWindowIcon(int size) {
  const IconDrawing& drawing = size > kSmall.size ? kLarge : kSmall;
  QImage image = Draw(drawing);
  if (size == drawing.size) return image;
  return image.scaled(size, size, Qt::IgnoreAspectRatio,
                      Qt::SmoothTransformation);
}

QIcon MakeWindowIcon() {
  QIcon icon;
  for (const IconDrawing* drawing : {&kSmall, &kLarge}) {
    icon.addPixmap(QPixmap::fromImage(Draw(*drawing)));
  }
  return icon;
}

}  // namespace hostmuster::qt
