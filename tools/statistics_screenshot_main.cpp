// Opens the Statistics window for a Vampire army with honours and Use Min,
// draws 10,000 lists from a fixed seed and shows one chart, for the
// documentation's screenshot. Prints "ready" once the charts are drawn and
// stays open for HOLD seconds, or saves the window itself to OUTPUT.png.
// Usage: hostmuster-statistics-screenshot TAB-KEY HOLD [OUTPUT.png]
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>

#include "qt/statistics/statistics_window.h"

namespace {

constexpr const char* kSeed = "2024";

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr,
                 "usage: hostmuster-statistics-screenshot TAB-KEY HOLD "
                 "[OUTPUT.png]\n");
    return 2;
  }
  const QString key = QString::fromLocal8Bit(argv[1]);
  const int hold_ms = QString::fromLocal8Bit(argv[2]).toInt() * 1000;
  const QString output =
      argc == 4 ? QString::fromLocal8Bit(argv[3]) : QString();

  hostmuster::window::Inputs inputs;
  inputs.army = 10;
  inputs.points = "2000";
  inputs.honours = true;
  inputs.min = hostmuster::window::MinFactor::kHalf;
  hostmuster::qt::StatisticsWindow window(inputs);
  window.move(0, 0);
  window.show();
  window.findChild<QLineEdit*>(QStringLiteral("seed"))
      ->setText(QString::fromLatin1(kSeed));
  QObject::connect(
      &window, &hostmuster::qt::StatisticsWindow::DrawingEnded, &window, [&] {
        auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("charts"));
        tabs->setCurrentIndex(
            static_cast<int>(window.ChartKeys().indexOf(key)));
        QTimer::singleShot(500, &window, [&] {
          if (!output.isEmpty()) {
            const bool saved = window.grab().save(output, "PNG");
            QCoreApplication::exit(saved ? 0 : 1);
            return;
          }
          std::printf("ready\n");
          std::fflush(stdout);
          QTimer::singleShot(hold_ms, &app, &QCoreApplication::quit);
        });
      });
  QTimer::singleShot(300, &window, [&window] { window.Draw(); });
  return QApplication::exec();
}
