#include "qt/caption_fit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFont>
#include <QFontMetrics>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>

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

// The option font at one step of closing up: letter spacing first, then
// stretch.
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

// The gap kept between a caption and whatever lies beside it.
int Gap(const QWidget& widget) {
  return std::max(1, qRound(widget.logicalDpiX() / 48.0));
}

OptionCaption Placed(QAbstractButton* button) {
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  const bool check = qobject_cast<QCheckBox*>(button) != nullptr;
  const QRect contents = button->style()->subElementRect(
      check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
      &option, button);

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
  return {button, button->text(), contents.x(), limit, own.width()};
}

// The label font at one step of condensing.
QFont Condensed(QFont font, int step) {
  if (step > 0) font.setStretch(QFont::Unstretched - step);
  return font;
}

constexpr int kLastCondensing = QFont::Unstretched - kNarrowestStretch;

QFont OptionFont(const QFont& base, int step) {
  return step == 0 ? base : Closer(base, step);
}

}  // namespace

std::vector<OptionCaption> PlacedOptions(
    const std::vector<QAbstractButton*>& buttons) {
  std::vector<OptionCaption> placed;
  for (QAbstractButton* button : buttons) placed.push_back(Placed(button));
  return placed;
}

QString CaptionFitInputsText(const CaptionFitInputs& inputs) {
  QStringList parts{inputs.option_font.toString()};
  for (const OptionCaption& option : inputs.options) {
    parts << option.caption
          << QStringLiteral("%1,%2,%3")
                 .arg(option.left)
                 .arg(option.limit)
                 .arg(option.width);
  }
  for (const LabelCaption& label : inputs.labels) {
    parts << label.font.toString() << label.caption
          << QString::number(label.room);
  }
  return parts.join(QLatin1Char('|'));
}

CaptionFit FitCaptions(const CaptionFitInputs& inputs) {
  CaptionFit fit;
  if (!inputs.options.empty()) {
    fit.option_step = FirstFitting(kLastStep, [&](int step) {
      const QFont tried = OptionFont(inputs.option_font, step);
      return std::all_of(inputs.options.begin(), inputs.options.end(),
                         [&tried](const OptionCaption& option) {
                           return Fits(tried, option.caption,
                                       option.limit - option.left);
                         });
    });
    const QFont font = OptionFont(inputs.option_font, fit.option_step);
    for (const OptionCaption& option : inputs.options) {
      // Reach past the box only as far as the caption needs.
      const int needed = option.left + Extent(font, option.caption) + 1;
      fit.option_widths.push_back(needed > option.width
                                      ? std::min(needed, option.limit)
                                      : option.width);
    }
  }
  for (const LabelCaption& label : inputs.labels) {
    fit.label_steps.push_back(FirstFitting(kLastCondensing, [&](int step) {
      return Fits(Condensed(label.font, step), label.caption, label.room);
    }));
  }
  return fit;
}

bool SetCaptionFit(const CaptionFitInputs& inputs, const CaptionFit& fit) {
  const auto in_range = [](int value, int last) {
    return value >= 0 && value <= last;
  };
  if (fit.option_widths.size() != inputs.options.size() ||
      fit.label_steps.size() != inputs.labels.size() ||
      !in_range(fit.option_step, kLastStep) ||
      !std::all_of(fit.label_steps.begin(), fit.label_steps.end(),
                   [&](int step) { return in_range(step, kLastCondensing); })) {
    return false;
  }
  for (std::size_t i = 0; i < inputs.options.size(); ++i) {
    const OptionCaption& option = inputs.options[i];
    // As wide as placed, or as far as the caption may reach.
    if (fit.option_widths[i] < std::min(option.width, option.limit) ||
        fit.option_widths[i] > std::max(option.width, option.limit)) {
      return false;
    }
  }
  const QFont font = OptionFont(inputs.option_font, fit.option_step);
  for (std::size_t i = 0; i < inputs.options.size(); ++i) {
    QAbstractButton& button = *inputs.options[i].button;
    if (button.font() != font) button.setFont(font);
    button.resize(fit.option_widths[i], button.height());
  }
  for (std::size_t i = 0; i < inputs.labels.size(); ++i) {
    const QFont condensed =
        Condensed(inputs.labels[i].font, fit.label_steps[i]);
    QWidget& widget = *inputs.labels[i].widget;
    if (widget.font() != condensed) widget.setFont(condensed);
  }
  return true;
}

QString CaptionFitText(const CaptionFit& fit) {
  const auto numbers = [](const std::vector<int>& values) {
    QStringList texts;
    for (int value : values) texts << QString::number(value);
    return texts.join(QLatin1Char(','));
  };
  return QStringList{QString::number(fit.option_step),
                     numbers(fit.option_widths), numbers(fit.label_steps)}
      .join(QLatin1Char(' '));
}

std::optional<CaptionFit> ReadCaptionFit(QStringView text) {
  const auto number = [](QStringView digits) -> std::optional<int> {
    bool ok = false;
    const int value = digits.toInt(&ok);
    // toInt takes a sign, which a fit never holds.
    if (!ok || !digits.front().isDigit()) {
      return std::nullopt;
    }
    return value;
  };
  const auto numbers =
      [&number](QStringView list) -> std::optional<std::vector<int>> {
    std::vector<int> values;
    if (list.isEmpty()) return values;
    for (QStringView part : list.split(QLatin1Char(','))) {
      const std::optional<int> value = number(part);
      if (!value) return std::nullopt;
      values.push_back(*value);
    }
    return values;
  };
  const QList<QStringView> parts = text.split(QLatin1Char(' '));
  if (parts.size() != 3) return std::nullopt;
  const std::optional<int> step = number(parts[0]);
  std::optional<std::vector<int>> widths = numbers(parts[1]);
  std::optional<std::vector<int>> labels = numbers(parts[2]);
  if (!step || !widths || !labels) return std::nullopt;
  return CaptionFit{*step, std::move(*widths), std::move(*labels)};
}

}  // namespace hostmuster::qt
