// Fitting captions into the fixed boxes of the layout.
#pragma once

#include <QString>
#include <vector>

class QAbstractButton;
class QWidget;

namespace hostmuster::qt {

// Condenses the font of `widget` just enough that `caption` stays clear of
// the last pixel column of `room`, for a label whose box cannot grow.
void CondenseToFit(QWidget& widget, const QString& caption, int room);

// Gives a family of check boxes and option buttons one caption font, the
// widest that lets every caption stay whole: letters are set closer
// first, then condensed. A caption may reach past its button's box where
// nothing lies beside it in the same container, and never reaches a
// neighbour such as a frame's border. Call once, after the buttons are
// placed.
void FitOptionCaptions(const std::vector<QAbstractButton*>& buttons);

}  // namespace hostmuster::qt
