// Fitting captions into the fixed boxes of the layout.
#pragma once

#include <QFont>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

class QAbstractButton;
class QWidget;

namespace hostmuster::qt {

// A label's caption, which must stay clear of the last pixel column of
// `room`: its box cannot grow. `font` is the font it starts with.
struct LabelCaption {
  QWidget* widget;
  QString caption;
  int room;
  QFont font;
};

// A check box or option button as placed: its caption, where the caption
// starts and how far its ink may reach (both in the button's own
// coordinates), and its width.
struct OptionCaption {
  QAbstractButton* button;
  QString caption;
  int left;
  int limit;
  int width;
};

// The buttons as they are placed now. A caption may reach as far as its
// container's border, or the first widget shown that starts to its right
// on the same lines.
std::vector<OptionCaption> PlacedOptions(
    const std::vector<QAbstractButton*>& buttons);

// What fitting works from: a family of check boxes and option buttons with
// the font they start with, and the labels.
struct CaptionFitInputs {
  std::vector<OptionCaption> options;
  QFont option_font;
  std::vector<LabelCaption> labels;
};

// The inputs as text, for telling whether a kept fit was made for them.
QString CaptionFitInputsText(const CaptionFitInputs& inputs);

// What fitting decided: the step of closing up that the options share and
// the width each ended with, and each label's step of condensing, in the
// inputs' order. Every step tried loads a font, which the window's start
// waits for; a fit kept from an earlier start is set again without trying
// any.
struct CaptionFit {
  int option_step = 0;
  std::vector<int> option_widths;
  std::vector<int> label_steps;

  bool operator==(const CaptionFit&) const = default;
};

// Fits without changing any widget. The options get one caption font, the
// widest that lets every caption stay whole: letters are set closer first,
// then condensed. A caption may reach past its button's box up to its
// limit. A label's font is condensed just enough.
CaptionFit FitCaptions(const CaptionFitInputs& inputs);

// Sets a fit's fonts and widths; one that is not for these inputs (other
// counts, steps or widths out of range) sets nothing and returns false.
bool SetCaptionFit(const CaptionFitInputs& inputs, const CaptionFit& fit);

// A fit as a line of text, and back; nullopt for anything else.
QString CaptionFitText(const CaptionFit& fit);
std::optional<CaptionFit> ReadCaptionFit(QStringView text);

}  // namespace hostmuster::qt
