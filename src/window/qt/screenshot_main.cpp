// Saves a picture of the main window after one Generate, for the
// documentation. Usage: hostmuster-screenshot OUTPUT.png
#include <QApplication>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "window/qt/main_window.h"

namespace {

// A fixed seed keeps the picture the same from one build to the next.
constexpr uint64_t kSeed = 1;
// Long enough for the window system to map and paint the window.
constexpr int kSettleMilliseconds = 500;

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: hostmuster-screenshot OUTPUT.png\n");
    return 2;
  }
  const QString output = QString::fromLocal8Bit(argv[1]);

  hostmuster::window::qt::MainWindow window(kSeed);
  window.show();
  QTimer::singleShot(kSettleMilliseconds, &window, [&window, &output] {
    // A click on the real button, so the picture shows what the user sees.
    window.findChild<QPushButton*>(QStringLiteral("CmdGenerate"))->click();
    QTimer::singleShot(kSettleMilliseconds, &window, [&window, &output] {
      const bool saved = window.grab().save(output, "PNG");
      if (!saved) std::fprintf(stderr, "hostmuster-screenshot: cannot write %s\n",
                               qPrintable(output));
      QCoreApplication::exit(saved ? 0 : 1);
    });
  });
  return QApplication::exec();
}
