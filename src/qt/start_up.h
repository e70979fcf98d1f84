// What the window program does around its window: the command line, the
// display, and ending when the window is lost.
#pragma once

#include <QApplication>
#include <QSettings>
#include <QString>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

class QWidget;

namespace hostmuster::qt {

// Answers --help (-h) and --version, takes one list FILE to open at start
// into `file`, and refuses anything else. Returns the exit status when the
// program should end here (0 after an answer on `out`, 1 when the answer
// could not be written, 2 after one line on `err`), or nothing when the
// window should open.
std::optional<int> AnswerCommandLine(int argc, const char* const* argv,
                                     std::ostream& out, std::ostream& err,
                                     std::optional<std::string>& file);

// Whether the environment names a display the window could open; if not,
// says so on `err` in one line. A platform that needs no display (such as
// QT_QPA_PLATFORM=offscreen) always passes.
bool DisplayNamed(std::ostream& err);

// Creates the application, named for the settings it keeps. When the display
// named cannot be opened after all, says so in one line and ends the program
// with status 1, rather than let the toolkit abort. `argc` must outlive the
// application.
std::unique_ptr<QApplication> StartApplication(int& argc, char** argv);

// The player's settings, or why they are left alone this session.
struct PlayerSettings {
  std::unique_ptr<QSettings> settings;  // null when `fault` is set
  QString fault;  // one line for the status bar
};

// Opens the settings under the application's names, unless a file they
// would be read from is not a regular file (a FIFO would block the start,
// a save would replace a device or a link's target): then the window keeps
// its defaults and writes no settings. Call after StartApplication.
PlayerSettings OpenPlayerSettings();

// Ends the program, as closing the window does, when the window system
// destroys `window` behind the program's back. `window` must be shown and
// outlive the application's event loop.
void EndWithWindow(QWidget& window);

}  // namespace hostmuster::qt
