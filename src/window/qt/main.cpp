#include <QApplication>

#include "window/qt/main_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  hostmuster::window::qt::MainWindow window;
  window.show();
  return QApplication::exec();
}
