#include "qt/start_up.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "lists/printable.h"
#include "lists/program_version.h"
#include "lists/system_reason.h"

namespace hostmuster::qt {

namespace {

constexpr std::string_view kProgram = "hostmuster";

// The arguments the window takes, in the order the usage lists them: its
// options (by their long names, with one short alias or none) and the file.
struct ArgumentEntry {
  std::string_view name;
  std::string_view alias;
  std::string_view help;
};
constexpr ArgumentEntry kHelp = {"--help", "h",
                                 "show this help and exit (also -h)"};
constexpr ArgumentEntry kVersion = {"--version", "",
                                    "show the version and exit"};
constexpr ArgumentEntry kFile = {
    "FILE", "", "open this list file (.hostmuster.json) at start"};
constexpr ArgumentEntry kOptions[] = {kHelp, kVersion, kFile};

constexpr std::string_view kLongPrefix = "--";

// `entry` as the parser's option: its long name without the dashes, and
// its alias.
QCommandLineOption ParserOption(const ArgumentEntry& entry) {
  QStringList names{QString::fromLatin1(entry.name.substr(kLongPrefix.size()))};
  if (!entry.alias.empty()) names << QString::fromLatin1(entry.alias);
  return QCommandLineOption(names);
}

void WriteUsage(std::ostream& out) {
  out << "usage: " << kProgram;
  for (const ArgumentEntry& option : kOptions)
    out << " [" << option.name << ']';
  out << "\n\nOpens the window that draws random army lists.\n\n";
  for (const ArgumentEntry& option : kOptions) {
    out << "  " << option.name
        << std::string(12 - std::min<std::size_t>(option.name.size(), 11), ' ')
        << option.help << '\n';
  }
}

// Ends an answer written on `out`: 0 when all of it reached its place, or
// 1 after one line on `err` saying why, so that a failed write (a full
// disk) is never reported as success.
int Answered(std::ostream& out, std::ostream& err) {
  errno = 0;
  out.flush();
  if (out) return 0;
  // The stream only says that it failed; errno, cleared before, says why.
  const int error = errno;
  err << kProgram << ": cannot write to standard output";
  if (error != 0) err << ": " << lists::SystemReason(error);
  err << '\n';
  return 1;
}

std::string Allowed() {
  std::string allowed;
  for (const ArgumentEntry& option : kOptions) {
    if (!allowed.empty()) allowed += ", ";
    allowed += option.name;
  }
  return allowed;
}

std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string_view() : std::string_view(value);
}

bool HasWayland() {
  return !Variable("WAYLAND_DISPLAY").empty() ||
         !Variable("WAYLAND_SOCKET").empty();
}

// Whether one platform the toolkit may try (a QT_QPA_PLATFORM entry, with
// or without its ":options") can start in this environment, as far as the
// environment tells.
bool PlatformUsable(std::string_view entry) {
  const std::string_view name = entry.substr(0, entry.find(':'));
  if (name == "xcb") return !Variable("DISPLAY").empty();
  if (name.substr(0, 7) == "wayland") return HasWayland();
  // offscreen, minimal, vnc, eglfs and the like bring their own output.
  return true;
}

// Messages the toolkit gives while the application starts, held back so
// that a display that cannot be opened ends the program with one line.
std::vector<std::pair<QtMsgType, QString>> held_messages;
QtMessageHandler previous_handler = nullptr;

void HoldMessage(QtMsgType type, const QMessageLogContext& /*context*/,
                 const QString& message) {
  if (type != QtFatalMsg) {
    held_messages.emplace_back(type, message);
    return;
  }
  // The only fatal error while the application starts: no platform, that
  // is no display, could be opened.
  const std::string_view display = Variable("DISPLAY");
  std::fprintf(stderr, "%s: cannot open the display%s%s\n", kProgram.data(),
               display.empty() ? "" : " ",
               display.empty() ? "" : std::string(display).c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

// DestroyNotify as the X protocol sends it, read without the xcb headers.
constexpr uint8_t kDestroyNotify = 17;
struct DestroyNotifyEvent {
  uint8_t response_type;
  uint8_t pad;
  uint16_t sequence;
  uint32_t event;
  uint32_t window;
};

// Watches the X events for the destruction of the window; the toolkit
// would carry on without it, with nothing left for the user to close.
// Belongs to the window, so it stops watching when the window goes.
class DestroyWatch final : public QObject, public QAbstractNativeEventFilter {
 public:
  explicit DestroyWatch(QWidget& window) : QObject(&window), window_(window) {}

  bool nativeEventFilter(const QByteArray& type, void* message,
                         qintptr* /*result*/) override {
    if (type != "xcb_generic_event_t") return false;
    DestroyNotifyEvent event;
    std::memcpy(&event, message, sizeof event);
    if ((event.response_type & 0x7f) != kDestroyNotify) return false;
    if (window_.internalWinId() == 0 ||
        event.window != static_cast<uint32_t>(window_.internalWinId())) {
      return false;
    }
    // Out of the event filter first: closing runs the window's own code.
    QWidget* window = &window_;
    QTimer::singleShot(0, window, [window] {
      window->close();
      QCoreApplication::quit();
    });
    return false;
  }

 private:
  QWidget& window_;
};

}  // namespace

std::optional<int> AnswerCommandLine(int argc, const char* const* argv,
                                     std::ostream& out, std::ostream& err,
                                     std::optional<std::string>& file) {
  QCommandLineParser parser;
  const QCommandLineOption help = ParserOption(kHelp);
  const QCommandLineOption version = ParserOption(kVersion);
  parser.addOption(help);
  parser.addOption(version);
  parser.addPositionalArgument(QString::fromLatin1(kFile.name),
                               QString::fromLatin1(kFile.help));
  // Each argument byte for byte (the options are ASCII), so that a file
  // name that is not UTF-8 comes back as the bytes the system gave.
  QStringList arguments{QString::fromLatin1(kProgram)};
  // Argument by argument, so that the first one that decides is answered,
  // and named in the message as it was typed.
  for (int i = 1; i < argc; ++i) {
    arguments << QString::fromLatin1(argv[i]);
    if (!parser.parse(arguments)) {
      err << kProgram << ": unknown argument '"
          << lists::PrintableCodes(argv[i]) << "' (allowed: " << Allowed()
          << ")\n";
      return 2;
    }
    if (parser.isSet(help)) {
      WriteUsage(out);
      return Answered(out, err);
    }
    if (parser.isSet(version)) {
      out << kProgram << ' ' << lists::ProgramVersion() << '\n';
      return Answered(out, err);
    }
    if (parser.positionalArguments().size() > 1) {
      err << kProgram << ": one list file at a time, not also '"
          << lists::PrintableCodes(argv[i]) << "' (allowed: " << Allowed()
          << ")\n";
      return 2;
    }
  }
  if (argc > 1 && !parser.positionalArguments().isEmpty()) {
    file = parser.positionalArguments().front().toLatin1().toStdString();
  }
  return std::nullopt;
}

bool DisplayNamed(std::ostream& err) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
  const std::string_view platforms = Variable("QT_QPA_PLATFORM");
  if (platforms.empty()) {
    if (!Variable("DISPLAY").empty() || HasWayland()) return true;
  } else {
    // The toolkit tries the entries in order, separated by ';'.
    std::size_t start = 0;
    while (start <= platforms.size()) {
      const std::size_t end =
          std::min(platforms.find(';', start), platforms.size());
      if (PlatformUsable(platforms.substr(start, end - start))) return true;
      start = end + 1;
    }
  }
  err << kProgram
      << ": no display found (set DISPLAY or WAYLAND_DISPLAY, or "
         "QT_QPA_PLATFORM=offscreen)\n";
  return false;
#else
  (void)err;
  return true;
#endif
}

std::unique_ptr<QApplication> StartApplication(int& argc, char** argv) {
  previous_handler = qInstallMessageHandler(HoldMessage);
  auto application = std::make_unique<QApplication>(argc, argv);
  // Wayland compositors match the window to its desktop entry, and so to
  // its name and icon, by this id.
  QGuiApplication::setDesktopFileName(
      QStringLiteral("org.hostmuster.Hostmuster"));
  // Where QSettings keeps the player's collection.
  QCoreApplication::setOrganizationName(QStringLiteral("Hostmuster"));
  QCoreApplication::setOrganizationDomain(QStringLiteral("hostmuster.org"));
  QCoreApplication::setApplicationName(QStringLiteral("Hostmuster"));
  qInstallMessageHandler(previous_handler);
  for (const auto& [type, message] : held_messages) {
    qt_message_output(type, QMessageLogContext(), message);
  }
  held_messages.clear();
  return application;
}

void EndWithWindow(QWidget& window) {
  QCoreApplication::instance()->installNativeEventFilter(
      new DestroyWatch(window));
}

PlayerSettings OpenPlayerSettings() {
#ifndef _WIN32
  // The files QSettings reads in the native format here: the application's
  // and the organization's, in the user's folder and then the system's.
  const QString application = QCoreApplication::applicationName();
  const QString organization = QCoreApplication::organizationName();
  for (const QString& folder :
       QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation)) {
    for (const QString& name : {organization + QLatin1Char('/') + application,
                                organization}) {
      const QString path = folder + QLatin1Char('/') + name +
                           QLatin1String(".conf");
      struct stat status {};
      if (stat(QFile::encodeName(path).constData(), &status) == 0 &&
          !S_ISREG(status.st_mode)) {
        return {nullptr,
                QCoreApplication::translate(
                    "hostmuster",
                    "Settings could not be read: %1 is not a regular file; "
                    "changes will not be kept.")
                    .arg(QString::fromStdString(lists::Printable(
                        QFile::encodeName(path).toStdString())))};
      }
    }
  }
#endif
  return {std::make_unique<QSettings>(), QString()};
}

}  // namespace hostmuster::qt
