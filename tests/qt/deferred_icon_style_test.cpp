// The window's style makes the menu bar's extension icons only when first
// drawn, and they are then the very icons of the style beneath.
#include "qt/deferred_icon_style.h"

#include <QApplication>
#include <QIcon>
#include <QStyleFactory>
#include <QtTest>
#include <memory>

namespace hostmuster::qt {

// A test class whose only data-driven slot compares a DeferredIconStyle over fusion with a plain
// fusion style, one standard icon per row.
class DeferredIconStyleTest final : public QObject {
  Q_OBJECT

 private slots:
  void iconsAreTheStylesOwn_data();
  void iconsAreTheStylesOwn();
};

// One row per standard icon: the two toolbar extension buttons, and a warning icon that must match
// as well.
void DeferredIconStyleTest::iconsAreTheStylesOwn_data() {
  QTest::addColumn<QStyle::StandardPixmap>("icon");
  QTest::newRow("horizontal extension")
      << QStyle::SP_ToolBarHorizontalExtensionButton;
  QTest::newRow("vertical extension")
      << QStyle::SP_ToolBarVerticalExtensionButton;
  QTest::newRow("any other") << QStyle::SP_MessageBoxWarning;
}

// Each row is checked for the same available sizes, the same actual size at 16 and 32, and the
// same pixels in Normal and Disabled modes.
void DeferredIconStyleTest::iconsAreTheStylesOwn() {
  QFETCH(QStyle::StandardPixmap, icon);
  const DeferredIconStyle style(QStringLiteral("fusion"));
  const std::unique_ptr<QStyle> beneath(
      QStyleFactory::create(QStringLiteral("fusion")));
  const QIcon deferred = style.standardIcon(icon);
  const QIcon own = beneath->standardIcon(icon);
  // Checked first, since two null icons would agree on sizes and pixels below.
  QVERIFY(!deferred.isNull());
  QCOMPARE(deferred.availableSizes(), own.availableSizes());
  for (const int size : {16, 32}) {
    QCOMPARE(deferred.actualSize(QSize(size, size)),
             own.actualSize(QSize(size, size)));
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
      QCOMPARE(deferred.pixmap(size, mode).toImage(),
               own.pixmap(size, mode).toImage());
    }
  }
  // A copy draws the same.
  const QIcon copy = deferred;
  // The copy is drawn after the original has already been drawn above, and must still give
  // fusion's pixels.
  QCOMPARE(copy.pixmap(16).toImage(), own.pixmap(16).toImage());
}

}  // namespace hostmuster::qt

QTEST_MAIN(hostmuster::qt::DeferredIconStyleTest)
#include "deferred_icon_style_test.moc"
