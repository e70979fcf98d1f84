// The window's icon, drawn at start-up rather than shipped as image files.
#pragma once

#include <QIcon>
#include <QImage>

namespace hostmuster::qt {

// A hand holding a sheet with lines of writing, black on white on a
// transparent background. `size` is 16 or 32; other sizes are scaled from
// the nearer of the two drawings.
QImage DrawWindowIcon(int size);

// Both drawings in one icon, so the window system picks the size it shows.
QIcon MakeWindowIcon();

}  // namespace hostmuster::qt
