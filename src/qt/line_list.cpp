#include "qt/line_list.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMimeData>
#include <QPainter>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QtMath>
#include <algorithm>
#include <optional>

namespace hostmuster::qt {

namespace {

// Marks the blank rows that PadTo adds.
constexpr int kPaddingRole = Qt::UserRole + 1;
// Marks the kept rows.
constexpr int kMarkRole = Qt::UserRole + 2;
// How much of the highlight colour a kept row's background takes: enough to
// stand out, little enough that the text keeps its contrast on light and
// dark palettes alike.
constexpr float kMarkTint = 0.3f;
// MarkRows takes one bit a line.
constexpr int kMarkableRows = 32;

// How far a list of numbers may be condensed before its font shrinks too.
constexpr int kNarrowestStretch = 60;
constexpr qreal kSmallestPoints = 5.0;

// The style's gap between a row's edge and its text, on either side.
int TextMargin(const QWidget* widget) {
  return widget->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr,
                                      widget) +
         1;
}

QColor Blend(const QColor& base, const QColor& tint, float share) {
  const auto mix = [share](float a, float b) { return a + (b - a) * share; };
  return QColor::fromRgbF(mix(base.redF(), tint.redF()),
                          mix(base.greenF(), tint.greenF()),
                          mix(base.blueF(), tint.blueF()));
}

bool FitsIn(const QFont& font, const QString& text, qreal room) {
  return QFontMetricsF(font).horizontalAdvance(text) <= room;
}

// Narrows `font` step by step until `text` fits in `room` pixels.
QFont Condensed(QFont font, const QString& text, qreal room) {
  for (int stretch = QFont::Unstretched; stretch >= kNarrowestStretch;
       --stretch) {
    font.setStretch(stretch);
    if (FitsIn(font, text, room)) return font;
  }
  while (font.pointSizeF() > kSmallestPoints && !FitsIn(font, text, room)) {
    font.setPointSizeF(font.pointSizeF() - 0.25);
  }
  return font;
}

}  // namespace

// Keeps rows within the list's width, draws them in the list's line font,
// and shows a cut-short line in full as its tooltip.
class LineDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  bool keep_whole = false;
  std::optional<QFont> line_font;  // set only where it differs

  QSize sizeHint(const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override {
    // The row height comes from the list's own font, so that lists side by
    // side keep the same rows whatever their line fonts. A row wider than
    // the list would be clipped at its edge, not cut short visibly.
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (const auto* view =
            qobject_cast<const QAbstractItemView*>(option.widget)) {
      size.setWidth(std::min(size.width(), view->viewport()->width()));
    }
    return size;
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    if (!line_font) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    QStyleOptionViewItem narrow(option);
    narrow.font = *line_font;
    narrow.fontMetrics = QFontMetrics(*line_font);
    QStyledItemDelegate::paint(painter, narrow, index);
  }

  // A kept row: bold on a tint, whatever font the row is drawn in.
  void initStyleOption(QStyleOptionViewItem* option,
                       const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (!index.data(kMarkRole).toBool()) return;
    option->font.setWeight(QFont::Bold);
    option->fontMetrics = QFontMetrics(option->font);
    option->backgroundBrush =
        Blend(option->palette.color(QPalette::Base),
              option->palette.color(QPalette::Highlight), kMarkTint);
  }

  bool helpEvent(QHelpEvent* event, QAbstractItemView* view,
                 const QStyleOptionViewItem& option,
                 const QModelIndex& index) override {
    if (event->type() == QEvent::ToolTip && index.isValid()) {
      QStyleOptionViewItem shown(option);
      initStyleOption(&shown, index);
      if (line_font) shown.font = *line_font;
      if (IsCutShort(shown)) {
        QToolTip::showText(event->globalPos(), shown.text, view, option.rect);
        return true;
      }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
  }

 private:
  static bool IsCutShort(const QStyleOptionViewItem& option) {
    const QWidget* widget = option.widget;
    const QRect text = widget->style()->subElementRect(
        QStyle::SE_ItemViewItemText, &option, widget);
    return !FitsIn(option.font, option.text,
                   text.width() - 2 * TextMargin(widget));
  }
};

LineList::LineList(QWidget* parent)
    : QListWidget(parent), delegate_(new LineDelegate(this)) {
  setAcceptDrops(false);
  setDragDropMode(QAbstractItemView::NoDragDrop);
  setItemDelegate(delegate_);
  // Rows never reach past the list, so there is nothing to scroll sideways;
  // and the rows follow the width when a vertical scroll bar comes or goes.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setResizeMode(QListView::Adjust);
  setTextElideMode(Qt::ElideRight);
}

LineList::~LineList() = default;

void LineList::AllowDragOut() {
  setDragEnabled(true);
  setDragDropMode(QAbstractItemView::DragOnly);
  setDefaultDropAction(Qt::CopyAction);
}

void LineList::SetCoveredLeftEdge(int pixels) {
  setViewportMargins(pixels, 0, 0, 0);
}

void LineList::KeepLinesWhole() {
  delegate_->keep_whole = true;
  FitLines();
}

QFont LineList::LineFont() const {
  return delegate_->line_font.value_or(font());
}

void LineList::PadTo(int rows) {
  rows = std::max(rows, LineCount());
  while (count() > rows) delete takeItem(count() - 1);
  while (count() < rows) {
    auto* blank = new QListWidgetItem;
    blank->setFlags(Qt::NoItemFlags);
    blank->setData(kPaddingRole, true);
    addItem(blank);
  }
}

int LineList::LineCount() const {
  int lines = count();
  while (lines > 0 && item(lines - 1)->data(kPaddingRole).toBool()) --lines;
  return lines;
}

void LineList::MarkRows(uint32_t rows) {
  const int lines = LineCount();
  for (int row = 0; row < lines; ++row) {
    const bool marked = row < kMarkableRows && (rows >> row & 1u);
    QListWidgetItem* line = item(row);
    if (line->data(kMarkRole).toBool() == marked) continue;
    line->setData(kMarkRole, marked);
    line->setData(Qt::AccessibleDescriptionRole,
                  marked ? tr("kept") : QVariant());
  }
}

bool LineList::IsMarked(int row) const {
  const QListWidgetItem* line = item(row);
  return line != nullptr && line->data(kMarkRole).toBool();
}

void LineList::FitLines() {
  executeDelayedItemsLayout();
  if (!delegate_->keep_whole) return;
  QString widest;
  const QFontMetricsF metrics(font());
  for (int row = 0; row < count(); ++row) {
    const QString line = item(row)->text();
    if (metrics.horizontalAdvance(line) > metrics.horizontalAdvance(widest)) {
      widest = line;
    }
  }
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  option.rect = QRect(0, 0, viewport()->width(), qCeil(metrics.height()));
  option.features |= QStyleOptionViewItem::HasDisplay;
  option.text = widest;
  const QRect text =
      style()->subElementRect(QStyle::SE_ItemViewItemText, &option, this);
  const qreal room = text.width() - 2 * TextMargin(this);

  std::optional<QFont> fitted;
  if (!FitsIn(font(), widest, room)) fitted = Condensed(font(), widest, room);
  if (fitted != delegate_->line_font) {
    delegate_->line_font = fitted;
    viewport()->update();
  }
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

void LineList::paintEvent(QPaintEvent* event) {
  QListWidget::paintEvent(event);
  // The style marks the focus on the current row; a list without one, such
  // as an empty result list, would show no focus at all.
  if (!hasFocus() || currentIndex().isValid()) return;
  QPainter painter(viewport());
  QStyleOptionFocusRect mark;
  mark.initFrom(this);
  mark.rect = viewport()->rect();
  mark.backgroundColor = palette().color(QPalette::Base);
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &mark, &painter, this);
}

void LineList::focusInEvent(QFocusEvent* event) {
  QListWidget::focusInEvent(event);
  viewport()->update();
}

void LineList::focusOutEvent(QFocusEvent* event) {
  QListWidget::focusOutEvent(event);
  viewport()->update();
}

}  // namespace hostmuster::qt
