// The program's Statistics window comes from a module loaded the first time
// it is asked for: the module built beside the program opens it for the
// next press's inputs, and a module that is missing, is no module or comes
// from another build opens nothing and says why.
#include "qt/statistics_module.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "qt/main_window.h"

namespace hostmuster::qt {

class StatisticsModuleTest final : public QObject {
  Q_OBJECT

 private slots:
  void theBuiltModuleOpensTheWindowForTheNextPress();
  void aModuleThatCannotServeOpensNothingAndSaysWhy_data();
  void aModuleThatCannotServeOpensNothingAndSaysWhy();
};

namespace {

// Finds a visible top-level widget by its meta-object class name rather than by type, returning
// nullptr when no statistics window shows.
QWidget* StatisticsWindowShown() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (QLatin1String(widget->metaObject()->className()) ==
            QLatin1String("hostmuster::qt::StatisticsWindow") &&
        widget->isVisible()) {
      return widget;
    }
  }
  return nullptr;
}

}  // namespace

void StatisticsModuleTest::theBuiltModuleOpensTheWindowForTheNextPress() {
  QStringList faults;
  // The first path does not exist and the second is the built module. StatisticsFromModule must
  // get past the first and open from the second without reporting any fault.
  MainWindow window(
      1, StatisticsFromModule(
             {QStringLiteral("/nonexistent/module.so"),
              QStringLiteral(STATISTICS_MODULE)},
             [&faults](QWidget&, const QString& reason) { faults << reason; }));
  // Typing 2500 into Text1 sets the next press's target, which the statistics window must show.
  auto* target = window.findChild<QLineEdit*>("Text1");
  target->selectAll();
  QTest::keyClicks(target, "2500");
  QAction* item = window.findChild<QAction*>("MnuStatisticsItem");
  QVERIFY(item != nullptr);
  // Triggered twice: each time a window must open with the main window as parent. Deleting it each
  // round ensures the second window found is a new one.
  for (int time = 0; time < 2; ++time) {
    item->trigger();
    QWidget* statistics = StatisticsWindowShown();
    QVERIFY(statistics != nullptr);
    QCOMPARE(statistics->parentWidget(), &window);
    QCOMPARE(statistics->findChild<QLineEdit*>("input Target")->text(),
             QStringLiteral("2500"));
    delete statistics;
  }
  QCOMPARE(faults, QStringList());
}

void StatisticsModuleTest::aModuleThatCannotServeOpensNothingAndSaysWhy_data() {
  // Each row pairs a module path with text the fault must contain: a missing file, a file that is
  // no library, and the module from another build.
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("reason");
  QTest::newRow("missing") << QStringLiteral(
                                  "/nonexistent/hostmuster-statistics.so")
                           << QStringLiteral(
                                  "its module is not installed "
                                  "(/nonexistent/hostmuster-statistics.so)");
  QTest::newRow("not a module")
      << QStringLiteral("not-a-module.so") << QStringLiteral("not-a-module.so");
  QTest::newRow("another build") << QStringLiteral(OTHER_BUILD_MODULE)
                                 << QStringLiteral(
                                        "comes from another build of "
                                        "Hostmuster");
}

void StatisticsModuleTest::aModuleThatCannotServeOpensNothingAndSaysWhy() {
  QFETCH(QString, path);
  QFETCH(QString, reason);
  QTemporaryDir folder;
  // The not-a-module row becomes a real plain-text file in a temporary folder, so loading fails on
  // the file's content, not its absence. The fault then need only name the file.
  if (path == QLatin1String("not-a-module.so")) {
    path = folder.filePath(path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("hostmuster\n");
  }
  QStringList faults;
  MainWindow window(
      1, StatisticsFromModule({path},
                              [&faults](QWidget& parent, const QString& why) {
                                // Faults are reported against a window, not a child widget.
                                QVERIFY(parent.isWindow());
                                faults << why;
                              }));
  QAction* item = window.findChild<QAction*>("MnuStatisticsItem");
  // Asked again, it tries again and says so again.
  item->trigger();
  item->trigger();
  QCOMPARE(StatisticsWindowShown(), nullptr);
  // Two triggers give two faults: a failed load is not remembered.
  QCOMPARE(faults.size(), 2);
  QVERIFY2(faults[0].contains(reason), qPrintable(faults[0]));
  // The reason must fit on one line.
  QVERIFY(!faults[0].contains(QLatin1Char('\n')));
}

}  // namespace hostmuster::qt

QTEST_MAIN(hostmuster::qt::StatisticsModuleTest)
#include "statistics_module_test.moc"
