#include "qt/caption_fit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFont>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <algorithm>
#include <functional>

namespace hostmuster::qt {

namespace {

// The layout was measured against a narrow dialog font, and its boxes
// cannot grow. Where the font in use is wider, a caption is condensed just
// enough to stay whole inside its box rather than be cut off.
constexpr int kNarrowestStretch = 70;
// Letters set closer than this start to touch.
constexpr int kClosestSpacing = 90;

// The ink's extent: the smoothing of a glyph's edge may reach past its
// advance.
int Extent(const QFont& font, const QString& caption) {
  const QFontMetrics metrics(font);
  return std::max(metrics.horizontalAdvance(caption),
                  metrics.boundingRect(caption).right() + 1);
}

// Whether the caption's ink stays clear of the room's last pixel column.
bool Fits(const QFont& font, const QString& caption, int room) {
  return Extent(font, caption) < room;
}

// The font at one step of closing up: letter spacing first, then stretch.
QFont Closer(QFont font, int step) {
  const int closing = std::min(step, 100 - kClosestSpacing);
  const int condensing = step - closing;
  font.setLetterSpacing(QFont::PercentageSpacing, 100 - closing);
  if (condensing > 0) font.setStretch(QFont::Unstretched - condensing);
  return font;
}

constexpr int kLastStep =
    (100 - kClosestSpacing) + (QFont::Unstretched - kNarrowestStretch);

// The first of the steps 0 to `last` at which `fits` holds, or `last` if
// none. Closing up a font never widens a caption, so a step that fits is
// followed by steps that fit, and halving finds the first while making a
// handful of fonts rather than one for every step: each new font is a
// font-matching and a face to load, which the window's start waits for.
int FirstFitting(int last, const std::function<bool(int)>& fits) {
  if (fits(0)) return 0;
  if (!fits(last)) return last;
  int failing = 0;
  int fitting = last;
  while (fitting - failing > 1) {
    const int middle = failing + (fitting - failing) / 2;
    (fits(middle) ? fitting : failing) = middle;
  }
  return fitting;
}

// One button with where its caption starts and how far its ink may reach,
// both in the button's own coordinates.
struct CaptionSpace {
  QAbstractButton* button;
  int left;
  int limit;
};

// The gap kept between a caption and whatever lies beside it.
int Gap(const QWidget& widget) {
  return std::max(1, qRound(widget.logicalDpiX() / 48.0));
}

CaptionSpace SpaceOf(QAbstractButton* button) {
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  const bool check = qobject_cast<QCheckBox*>(button) != nullptr;
  const QRect contents = button->style()->subElementRect(
      check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
      &option, button);

  // As far as the container's border, or the first neighbour that starts
  // to the right of the caption on the same lines.
  const QWidget* container = button->parentWidget();
  const QRect own = button->geometry();
  const int gap = Gap(*button);
  int limit = container->width() - 2 * gap - own.x();
  for (const QObject* child : container->children()) {
    const auto* other = qobject_cast<const QWidget*>(child);
    if (other == nullptr || other == button || other->isHidden()) continue;
    const QRect beside = other->geometry();
    if (beside.bottom() < own.top() || beside.top() > own.bottom()) continue;
    if (beside.x() <= own.x() + contents.x()) continue;
    limit = std::min(limit, beside.x() - gap - own.x());
  }
  return {button, contents.x(), limit};
}

}  // namespace

void CondenseToFit(QWidget& widget, const QString& caption, int room) {
  const QFont base = widget.font();
  // Step k sets the stretch to 100 - k.
  const auto condensed = [&base](int step) {
    QFont font = base;
    if (step > 0) font.setStretch(QFont::Unstretched - step);
    return font;
  };
  const int step =
      FirstFitting(QFont::Unstretched - kNarrowestStretch,
                   [&](int at) { return Fits(condensed(at), caption, room); });
  if (step > 0) widget.setFont(condensed(step));
}

void FitOptionCaptions(const std::vector<QAbstractButton*>& buttons) {
  if (buttons.empty()) return;
  std::vector<CaptionSpace> spaces;
  for (QAbstractButton* button : buttons) spaces.push_back(SpaceOf(button));

  const QFont base = buttons.front()->font();
  const auto closer = [&base](int step) {
    return step == 0 ? base : Closer(base, step);
  };
  const QFont font = closer(FirstFitting(kLastStep, [&](int step) {
    const QFont tried = closer(step);
    return std::all_of(
        spaces.begin(), spaces.end(), [&tried](const auto& space) {
          return Fits(tried, space.button->text(), space.limit - space.left);
        });
  }));

  for (const CaptionSpace& space : spaces) {
    if (font != base) space.button->setFont(font);
    // Reach past the box only as far as the caption needs.
    const int needed = space.left + Extent(font, space.button->text()) + 1;
    if (needed > space.button->width()) {
      space.button->resize(std::min(needed, space.limit),
                           space.button->height());
    }
  }
}

}  // namespace hostmuster::qt
