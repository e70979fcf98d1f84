// A style with the icons it makes for widgets at start made only when
// first drawn.
#pragma once

#include <QProxyStyle>

namespace hostmuster::qt {

// The menu bar makes its extension button, with the style's icon for it,
// as the window is built, though the button shows only when the menus do
// not fit. Making that icon reads an image, which loads every image format
// plugin to tell the image's format: a cost the window's start need not
// wait for. Everything else is the default style's own.
class DeferredIconStyle final : public QProxyStyle {
 public:
  // Over the style the factory makes for `key`, such as the name of the
  // style the application chose.
  explicit DeferredIconStyle(const QString& key) : QProxyStyle(key) {}

  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace hostmuster::qt
