// The window on a dark desktop: under a dark Fusion palette every widget
// takes its colours from the palette, so no light patch is left behind and
// every text, the status bar's red warning included, stays readable. The
// warning is checked on a light palette too, where it must not fade either.
#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <memory>

#include "qt/main_window.h"
#include "qt/statistics/statistics_window.h"

using hostmuster::qt::MainWindow;
using hostmuster::qt::StatisticsWindow;

namespace {

// WCAG's threshold for normal text.
constexpr double kReadableContrast = 4.5;
// Greyed controls only need to be told apart, which WCAG sets lower.
constexpr double kGreyedContrast = 3.0;
// A window drawn dark is mostly dark: text and focus marks are light, whole
// panels are not.
constexpr double kMostLightPixels = 0.15;
// An HSL lightness on Qt's 0 to 255 scale. A grabbed pixel at or above it counts as light in
// LightShare.
constexpr int kLightFrom = 160;
// Each palette colour a widget paints its background with must have an HSL lightness under this,
// the middle of the 0 to 255 scale.
constexpr int kDarkBelowLightness = 128;
constexpr uint64_t kSeed = 42;
// Milliseconds that QSignalSpy::wait gives the Statistics window to emit DrawingEnded.
constexpr int kDrawTimeout = 60000;

// The dark scheme desktops commonly give Fusion.
QPalette DarkPalette() {
  const QColor window(0x35, 0x35, 0x35);
  const QColor base(0x2a, 0x2a, 0x2a);
  const QColor text(0xf0, 0xf0, 0xf0);
  const QColor disabled(0x90, 0x90, 0x90);
  QPalette palette;
  palette.setColor(QPalette::Window, window);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Base, base);
  palette.setColor(QPalette::AlternateBase, window);
  palette.setColor(QPalette::ToolTipBase, base);
  palette.setColor(QPalette::ToolTipText, text);
  palette.setColor(QPalette::PlaceholderText, disabled);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::Button, window);
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::BrightText, Qt::red);
  palette.setColor(QPalette::Link, QColor(0x6c, 0xb4, 0xff));
  palette.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
  palette.setColor(QPalette::Midlight, QColor(0x45, 0x45, 0x45));
  palette.setColor(QPalette::Mid, QColor(0x28, 0x28, 0x28));
  palette.setColor(QPalette::Dark, QColor(0x20, 0x20, 0x20));
  palette.setColor(QPalette::Shadow, Qt::black);
  // The setColor calls above fill every colour group. Only these four text roles get a separate
  // Disabled colour. Against Window 0x353535 it gives about 3.8:1, which passes kGreyedContrast
  // but not kReadableContrast.
  for (const auto role : {QPalette::WindowText, QPalette::Text,
                          QPalette::ButtonText, QPalette::HighlightedText}) {
    palette.setColor(QPalette::Disabled, role, disabled);
  }
  return palette;
}

// The WCAG relative luminance. Each sRGB channel is linearised, then weighted by how bright it
// looks, so white gives 1 and black gives 0.
double Luminance(const QColor& colour) {
  const auto channel = [](double value) {
    return value <= 0.04045 ? value / 12.92
                            : std::pow((value + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
         0.0722 * channel(colour.blueF());
}

// WCAG's contrast ratio, 1 to 21.
double Contrast(const QColor& one, const QColor& other) {
  // The 0.05 flare term keeps black from dividing by zero. Text 0xf0f0f0 (about 0.871) on Window
  // 0x353535 (about 0.036) gives 0.921 / 0.086, about 10.8:1.
  const double a = Luminance(one) + 0.05;
  const double b = Luminance(other) + 0.05;
  // Dividing the larger by the smaller makes the ratio the same whichever colour is passed first.
  return a > b ? a / b : b / a;
}

// The share of `widget`'s pixels, as it paints them, that are light.
double LightShare(QWidget& widget) {
  // grab() renders the widget and its children offscreen, so the pixels are what the style and any
  // custom painting really produce.
  const QImage shot = widget.grab().toImage();
  qsizetype light = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      if (QColor(shot.pixel(x, y)).lightness() >= kLightFrom) ++light;
    }
  }
  // A zero-sized grab makes this 0/0, which is NaN. Every `share <` check then fails.
  return double(light) / (double(shot.width()) * shot.height());
}

QString Describe(const QWidget& widget) {
  return QStringLiteral("%1 %2").arg(widget.metaObject()->className(),
                                     widget.objectName());
}

}  // namespace

// Each test sets the application palette before building its window, so every widget inherits it.
// cleanup tears the window and folder down between tests and data rows.
class DarkPaletteTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanup();

  void noWidgetSetsALightBackground();
  void everyTextIsReadable();
  void theWarningIsReadableOnEitherPalette_data();
  void theWarningIsReadableOnEitherPalette();
  void theStatisticsChartsAreDarkToo();
  void keptRowsStandOutAndStayReadable_data();
  void keptRowsStandOutAndStayReadable();

 private:
  // Makes the window under `palette`, draws a list and opens it again
  // tampered, so the status bar shows the seed and the red warning.
  void ShowWarnedList(const QPalette& palette);

  // Only ShowWarnedList creates the folder. keptRowsStandOutAndStayReadable leaves it null, and
  // resetting a null pointer in cleanup does nothing.
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<MainWindow> window_;
};

void DarkPaletteTest::initTestCase() {
  // Fusion draws with the palette's colours, so the tests check the palette rather than a native
  // theme. setStyle takes ownership of the created style.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void DarkPaletteTest::cleanup() {
  // The window goes first, then the temporary folder, which deletes the saved list when it is
  // destroyed.
  window_.reset();
  dir_.reset();
}

void DarkPaletteTest::ShowWarnedList(const QPalette& palette) {
  // Set before the MainWindow is built, so its widgets start out with this palette.
  QApplication::setPalette(palette);
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
  window_ = std::make_unique<MainWindow>(kSeed);
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  // Generating fills the lists, giving SaveListAs something to write.
  window_->findChild<QPushButton*>(QStringLiteral("CmdGenerate"))->click();

  const QString path = dir_->filePath(QStringLiteral("list.hostmuster.json"));
  QVERIFY(window_->list_keeper().SaveListAs(path));
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadWrite));
  QByteArray bytes = file.readAll();
  // Putting a 1 in front of the total's digits makes it disagree with the list, for example 5
  // becomes 15. If the key is written any other way, nothing is replaced and the warning check
  // below fails.
  bytes.replace("\"total\":", "\"total\":1");
  // The text only grows, so writing from offset 0 overwrites the whole old content without leaving
  // a stale tail.
  QVERIFY(file.seek(0) && file.write(bytes) == bytes.size());
  file.close();
  QVERIFY(window_->list_keeper().OpenListFile(path));
  // The save's passing message hides the bar's own labels until it ends.
  window_->statusBar()->clearMessage();
  // A non-empty warning shows the reopened file was seen as tampered.
  QVERIFY(!window_->findChild<QLabel*>(QStringLiteral("WarningStatus"))
               ->text()
               .isEmpty());
}

void DarkPaletteTest::noWidgetSetsALightBackground() {
  ShowWarnedList(DarkPalette());
  const QRegularExpression background(
      QStringLiteral("background"), QRegularExpression::CaseInsensitiveOption);
  for (const QWidget* widget : window_->findChildren<QWidget*>()) {
    QVERIFY2(!widget->styleSheet().contains(background),
             qPrintable(Describe(*widget) + ": " + widget->styleSheet()));
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button,
                            widget->backgroundRole()}) {
      QVERIFY2(widget->palette().color(role).lightness() < kDarkBelowLightness,
               qPrintable(Describe(*widget) + " has a light background"));
    }
  }

  // What the widgets really paint, custom-drawn lists included.
  const double share = LightShare(*window_);
  // The palette check cannot see colours that widgets paint themselves, so the grabbed pixels are
  // checked as well.
  QVERIFY2(
      share < kMostLightPixels,
      qPrintable(
          QStringLiteral("%1 of the window is light").arg(share, 0, 'f', 3)));
}

void DarkPaletteTest::everyTextIsReadable() {
  ShowWarnedList(DarkPalette());
  for (const QWidget* widget : window_->findChildren<QWidget*>()) {
    // Hidden widgets are skipped, since their colours never reach the screen.
    if (!widget->isVisible()) continue;
    // A disabled widget is judged on its Disabled colours against the lower greyed threshold. An
    // enabled one is judged on its Active colours.
    const QPalette::ColorGroup group =
        widget->isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QColor text =
        widget->palette().color(group, widget->foregroundRole());
    const QColor back =
        widget->palette().color(group, widget->backgroundRole());
    const double needed =
        widget->isEnabled() ? kReadableContrast : kGreyedContrast;
    QVERIFY2(Contrast(text, back) >= needed,
             qPrintable(QStringLiteral("%1: %2 on %3, %4:1")
                            .arg(Describe(*widget), text.name(), back.name())
                            .arg(Contrast(text, back), 0, 'f', 2)));
  }
}

void DarkPaletteTest::theWarningIsReadableOnEitherPalette_data() {
  QTest::addColumn<QPalette>("palette");
  QTest::newRow("dark") << DarkPalette();
  // Fusion's own standard palette serves as the light case.
  QTest::newRow("light") << QApplication::style()->standardPalette();
}

void DarkPaletteTest::theWarningIsReadableOnEitherPalette() {
  QFETCH(QPalette, palette);
  ShowWarnedList(palette);
  auto* warning = window_->findChild<QLabel*>(QStringLiteral("WarningStatus"));
  // The style sheet's colour, as the label paints it.
  const QColor red = warning->palette().color(QPalette::WindowText);
  // The label is compared with the palette's Window colour, where the status bar draws behind it,
  // not with the label's own palette.
  const QColor bar = palette.color(QPalette::Window);
  // Red must be the strongest channel, so a dark palette cannot pass simply by turning the warning
  // light grey.
  QVERIFY2(red.red() > red.green() && red.red() > red.blue(),
           qPrintable(red.name()));
  QVERIFY2(Contrast(red, bar) >= kReadableContrast,
           qPrintable(QStringLiteral("%1 on %2").arg(red.name(), bar.name())));
}

void DarkPaletteTest::theStatisticsChartsAreDarkToo() {
  QApplication::setPalette(DarkPalette());
  StatisticsWindow statistics(hostmuster::window::Inputs{});
  statistics.show();
  QVERIFY(QTest::qWaitForWindowExposed(&statistics));
  // The first count entry and the shared seed fix what gets drawn.
  statistics.findChild<QComboBox*>(QStringLiteral("count"))->setCurrentIndex(0);
  statistics.findChild<QLineEdit*>(QStringLiteral("seed"))
      ->setText(QString::number(kSeed));
  // The spy exists before Draw is called, so an emission during Draw is still recorded.
  QSignalSpy ended(&statistics, &StatisticsWindow::DrawingEnded);
  QVERIFY(statistics.Draw());
  QVERIFY(ended.wait(kDrawTimeout));
  const double share = LightShare(statistics);
  QVERIFY2(share < kMostLightPixels,
           qPrintable(QStringLiteral("%1 of the Statistics window is light")
                          .arg(share, 0, 'f', 3)));
}

void DarkPaletteTest::keptRowsStandOutAndStayReadable_data() {
  // Reuses the same dark and light rows.
  theWarningIsReadableOnEitherPalette_data();
}

void DarkPaletteTest::keptRowsStandOutAndStayReadable() {
  QFETCH(QPalette, palette);
  QApplication::setPalette(palette);
  window_ = std::make_unique<MainWindow>(kSeed);
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  window_->findChild<QPushButton*>(QStringLiteral("CmdGenerate"))->click();
  const auto& counts = window_->selection().List3.Lines();
  int row = 1;
  while (counts[row] == "0") ++row;
  QVERIFY(window_->row_keeper().ToggleRow(row));

  auto* names = window_->findChild<QListWidget*>(QStringLiteral("List2"));
  // Only the viewport is grabbed, because visualItemRect returns coordinates in the viewport.
  const QImage shot = names->viewport()->grab().toImage();
  // The row's far end, past its text.
  const QRect line = names->visualItemRect(names->item(row));
  // Two pixels in from the right edge, at mid-height, the sample lands on the row's fill rather
  // than on glyphs.
  const QColor tint(shot.pixel(line.right() - 2, line.center().y()));
  const QColor base = palette.color(QPalette::Base);
  const QColor text = palette.color(QPalette::Text);
  // If the tint equals Base, the kept row cannot be told apart from an ordinary row.
  QVERIFY2(tint != base, qPrintable(tint.name()));
  QVERIFY2(
      Contrast(text, tint) >= kReadableContrast,
      qPrintable(QStringLiteral("%1 on %2").arg(text.name(), tint.name())));
}

QTEST_MAIN(DarkPaletteTest)
#include "dark_palette_test.moc"
