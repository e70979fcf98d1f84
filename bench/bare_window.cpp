// The yardstick for the window's start-up (scripts/measure-startup): the
// least a Qt Widgets program does to show a window of the same size. With
// --text it also shows one line of text, so it loads fonts before it shows
// the window, as any window with text must.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

namespace {

// The main window's size at 96 dpi, menu and status bar included.
constexpr int kWidth = 736;
constexpr int kHeight = 500;

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Bare window"));
  window.resize(kWidth, kHeight);
  if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
    (new QLabel(QStringLiteral("Army"), &window))->adjustSize();
  }
  window.show();
  return QApplication::exec();
}
