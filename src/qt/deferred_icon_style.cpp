/*
 * Hands the menu bar's extension button icons an engine that asks the base style for the real icon
 * only when it is first painted or measured. Every other icon goes to QProxyStyle unchanged.
 */
#include "qt/deferred_icon_style.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>

namespace hostmuster::qt {

namespace {

// Asks the style for the icon the first time anything about it is wanted.
class DeferredIconEngine final : public QIconEngine {
 public:
  DeferredIconEngine(const QStyle* style, QStyle::StandardPixmap which)
      : style_(style), which_(which) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
             QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode,
                 QIcon::State state) override {
    return Icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    // The scale is passed on as the device pixel ratio of the pixmap asked for.
    return Icon().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode,
                   QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  // Whether there is an icon at all is asked at once; the style has one.
  bool isNull() override { return false; }
  QString key() const override { return QStringLiteral("hostmuster-deferred"); }
  // A copy carries made_ and icon_ along, so a clone made after first use keeps the icon already
  // made.
  QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

 private:
  const QIcon& Icon() {
    if (!made_) {
      // The icon is made once and then cached; a style deleted meanwhile reads as null through the
      // QPointer and gives an empty icon.
      icon_ = style_ ? style_->standardIcon(which_) : QIcon();
      made_ = true;
    }
    return icon_;
  }

  QPointer<const QStyle> style_;
  QStyle::StandardPixmap which_;
  bool made_ = false;
  QIcon icon_;
};

}  // namespace

QIcon DeferredIconStyle::standardIcon(StandardPixmap icon,
                                      const QStyleOption* option,
                                      const QWidget* widget) const {
  if (icon == SP_ToolBarHorizontalExtensionButton ||
      icon == SP_ToolBarVerticalExtensionButton) {
    // The icon comes from baseStyle, the style this proxy wraps, without the option or widget
    // given here.
    return QIcon(new DeferredIconEngine(baseStyle(), icon));
  }
  return QProxyStyle::standardIcon(icon, option, widget);
}

}  // namespace hostmuster::qt
