// The captions' fit kept from one start to the next: a window given the
// store sets exactly what fitting would, whether it fits or reads the fit
// kept; a kept fit the fonts no longer give is mended once the window has
// painted itself; a file that holds no fit for these captions is fitted
// afresh and replaced once the window has painted.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFont>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include "qt/caption_fit_store.h"
#include "qt/main_window.h"

namespace hostmuster::qt {

class CaptionFitTest final : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void aKeptFitSetsWhatFittingWould();
  void aStaleFitIsMendedOnceTheWindowHasPainted();
  void aFileWithNoFitForTheseCaptionsIsFittedAfresh_data();
  void aFileWithNoFitForTheseCaptionsIsFittedAfresh();

 private:
  QString Path() const { return folder_.filePath(QStringLiteral("fit")); }
  QByteArray Read() const;
  void Write(const QByteArray& bytes) const;

  QTemporaryDir folder_;
  // What a window without a store shows, and the file a first start keeps.
  QStringList fitted_;
  QByteArray kept_;
};

namespace {

// Every fitted caption's font and box.
QStringList Fitted(const MainWindow& window) {
  QStringList fitted;
  for (const char* name :
       {"Check1", "Check2", "CheckTryOrb", "CheckMax", "Checkmin", "OptMaxNorm",
        "OptMaxDouble", "OptMinNorm", "OptMinHalf", "Label1", "Label2",
        "Label3", "Label4"}) {
    const auto* widget = window.findChild<QWidget*>(name);
    const QRect box = widget->geometry();
    fitted << QStringLiteral("%1 %2 %3,%4 %5x%6")
                  .arg(QLatin1String(name), widget->font().toString())
                  .arg(box.x())
                  .arg(box.y())
                  .arg(box.width())
                  .arg(box.height());
  }
  return fitted;
}

}  // namespace

QByteArray CaptionFitTest::Read() const {
  QFile file(Path());
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void CaptionFitTest::Write(const QByteArray& bytes) const {
  QFile file(Path());
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

void CaptionFitTest::initTestCase() {
  // Wider than the narrow font the layout was drawn for, so that every
  // kind of caption is fitted.
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(9);
  QApplication::setFont(font);
  fitted_ = Fitted(MainWindow(1));
  const CaptionFitStore store(Path());
  MainWindow window(1, {}, &store);
  QCOMPARE(Fitted(window), fitted_);
  // Kept once the window has painted.
  QVERIFY(Read().isEmpty());
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QTRY_VERIFY(!Read().isEmpty());
  kept_ = Read();
  QVERIFY(kept_.startsWith("hostmuster-caption-fit 1\n"));
  // Both kinds were fitted: options closed up, a label condensed.
  QVERIFY(fitted_.join('\n').contains(QLatin1String(",90,")));
  const QList<QByteArray> lines = kept_.split('\n');
  QCOMPARE(lines.size(), 4);
  QVERIFY2(lines[2].split(' ')[2] != "0,0,0,0", lines[2].constData());
}

void CaptionFitTest::aKeptFitSetsWhatFittingWould() {
  Write(kept_);
  const CaptionFitStore store(Path());
  MainWindow window(1, {}, &store);
  QCOMPARE(Fitted(window), fitted_);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QTest::qWait(50);
  QCOMPARE(Fitted(window), fitted_);
  QCOMPARE(Read(), kept_);
}

void CaptionFitTest::aStaleFitIsMendedOnceTheWindowHasPainted() {
  // The right key, and a fit as the fonts of another day gave it: the
  // options closed up as far as they go, no label condensed.
  QList<QByteArray> lines = kept_.split('\n');
  QList<QByteArray> fit = lines[2].split(' ');
  fit[0] = "40";
  fit[2] = "0,0,0,0";
  lines[2] = fit.join(' ');
  Write(lines.join('\n'));
  const CaptionFitStore store(Path());
  MainWindow window(1, {}, &store);
  QVERIFY(Fitted(window) != fitted_);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QTRY_COMPARE(Fitted(window), fitted_);
  QCOMPARE(Read(), kept_);
}

void CaptionFitTest::aFileWithNoFitForTheseCaptionsIsFittedAfresh_data() {
  QTest::addColumn<QByteArray>("file");
  const QList<QByteArray> lines = kept_.split('\n');
  const auto with = [&lines](int index, const QByteArray& line) {
    QList<QByteArray> changed = lines;
    changed[index] = line;
    return changed.join('\n');
  };
  QTest::newRow("empty") << QByteArray();
  QTest::newRow("another format") << with(0, "hostmuster-caption-fit 2");
  QTest::newRow("another key") << with(1, lines[1] + "|another font");
  QTest::newRow("no fit") << with(2, "");
  QTest::newRow("not numbers") << with(2, "24 a,b 0,0,0,0");
  QTest::newRow("too few labels")
      << with(2, lines[2].left(lines[2].lastIndexOf(',')));
  QTest::newRow("a step out of range")
      << with(2, "41" + lines[2].mid(lines[2].indexOf(' ')));
  QTest::newRow("a sign") << with(2,
                                  "+0" + lines[2].mid(lines[2].indexOf(' ')));
  QTest::newRow("more after the fit") << kept_ + "\n";
  QTest::newRow("too large") << kept_ + QByteArray(70'000, ' ');
}

void CaptionFitTest::aFileWithNoFitForTheseCaptionsIsFittedAfresh() {
  QFETCH(QByteArray, file);
  Write(file);
  const CaptionFitStore store(Path());
  MainWindow window(1, {}, &store);
  QCOMPARE(Fitted(window), fitted_);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QTRY_COMPARE(Read(), kept_);
}

}  // namespace hostmuster::qt

QTEST_MAIN(hostmuster::qt::CaptionFitTest)
#include "caption_fit_test.moc"
