// How long the Statistics window takes to open the first time, as the
// program opens it: loading its module, building the window and showing
// it, from the menu item's trigger to the window's exposure. Prints the
// milliseconds; scripts/measure-startup runs it in fresh processes.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>
#include <cstdio>

#include "qt/main_window.h"
#include "qt/statistics_module.h"

namespace {

QWidget* StatisticsWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (QLatin1String(widget->metaObject()->className()) ==
        QLatin1String("hostmuster::qt::StatisticsWindow")) {
      return widget;
    }
  }
  return nullptr;
}

}  // namespace

int main(int argc, char* argv[]) {
  namespace qt = hostmuster::qt;
  QApplication app(argc, argv);
  int status = 1;
  qt::MainWindow window(std::nullopt,
                        qt::StatisticsFromModule(
                            {QStringLiteral(STATISTICS_MODULE)},
                            [&status](QWidget&, const QString& reason) {
                              std::fprintf(stderr, "%s\n", qPrintable(reason));
                              status = 2;
                            }));
  window.show();
  QElapsedTimer timer;
  QTimer::singleShot(300, [&] {
    timer.start();
    window.findChild<QAction*>(QStringLiteral("MnuStatisticsItem"))->trigger();
  });
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (status == 2) QApplication::exit(status);
    const QWidget* statistics = StatisticsWindow();
    if (statistics == nullptr || statistics->windowHandle() == nullptr ||
        !statistics->windowHandle()->isExposed()) {
      return;
    }
    std::printf("%.1f\n", static_cast<double>(timer.nsecsElapsed()) / 1e6);
    status = 0;
    QApplication::exit(0);
  });
  poll.start(0);
  QTimer::singleShot(20000, [] { QApplication::exit(1); });
  return QApplication::exec() == 0 && status == 0 ? 0 : 1;
}
