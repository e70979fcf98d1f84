// Saves a picture of the main window after one Generate, for the
// documentation. Usage: hostmuster-screenshot [--longest] OUTPUT.png
// With --longest the window draws the longest list there is (Orc at 18000
// points with every option) and shows its end.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "qt/main_window.h"
#include "qt/statistics/statistics_window.h"

namespace {

// A fixed seed keeps the picture the same from one build to the next.
constexpr uint64_t kSeed = 1;
// Long enough for the window system to map and paint the window.
constexpr int kSettleMilliseconds = 500;

constexpr int kOrcRow = 4;

// Sets the controls as a user would, through the widgets' own signals.
void ChooseLongestList(QWidget& window) {
  window.findChild<QListWidget*>(QStringLiteral("List1"))
      ->setCurrentRow(kOrcRow);
  auto* target = window.findChild<QLineEdit*>(QStringLiteral("Text1"));
  target->selectAll();
  target->insert(QStringLiteral("18000"));
  for (const char* name :
       {"Check2", "CheckTryOrb", "Checkmin", "CheckMax", "OptMaxDouble"}) {
    window.findChild<QAbstractButton*>(QString::fromLatin1(name))->click();
  }
}

void ShowEndOfList(QWidget& window) {
  QScrollBar* bar = window.findChild<QListWidget*>(QStringLiteral("List2"))
                        ->verticalScrollBar();
  bar->setValue(bar->maximum());
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const bool longest = argc == 3 && std::strcmp(argv[1], "--longest") == 0;
  if (argc != 2 && !longest) {
    std::fprintf(stderr,
                 "usage: hostmuster-screenshot [--longest] OUTPUT.png\n");
    return 2;
  }
  const QString output = QString::fromLocal8Bit(argv[argc - 1]);

  // The menu bar as the program shows it.
  hostmuster::qt::MainWindow window(kSeed,
                                    hostmuster::qt::OpenStatisticsWindow);
  window.show();
  QTimer::singleShot(kSettleMilliseconds, &window, [&window, &output, longest] {
    if (longest) ChooseLongestList(window);
    // A click on the real button, so the picture shows what the user sees.
    window.findChild<QPushButton*>(QStringLiteral("CmdGenerate"))->click();
    if (longest) ShowEndOfList(window);
    QTimer::singleShot(kSettleMilliseconds, &window, [&window, &output] {
      const bool saved = window.grab().save(output, "PNG");
      if (!saved)
        std::fprintf(stderr, "hostmuster-screenshot: cannot write %s\n",
                     qPrintable(output));
      QCoreApplication::exit(saved ? 0 : 1);
    });
  });
  return QApplication::exec();
}
