/*
 * Answers the command line and exits with that status if it asks; otherwise checks for a display,
 * starts Qt, shows the main window and runs its event loop.
 */
#include <QApplication>
#include <iostream>

#include "window/qt/main_window.h"
#include "window/qt/start_up.h"

int main(int argc, char* argv[]) {
  namespace qt = hostmuster::window::qt;
  if (const auto status =
          qt::AnswerCommandLine(argc, argv, std::cout, std::cerr)) {
    return *status;
  }
  if (!qt::DisplayNamed(std::cerr)) return 1;
  const auto app = qt::StartApplication(argc, argv);
  qt::MainWindow window;
  window.show();
  qt::EndWithWindow(window);
  return QApplication::exec();
}
