// The window program's command line, answered before any application
// exists: what the process test cannot see from outside.
#include "qt/start_up.h"

#include <QtTest>
#include <sys/stat.h>
#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What one call to AnswerCommandLine leaves behind: status stays empty when the command line lets
// the program go on, as with a file name; file holds the name to open, if any; out and err hold
// what was written to each stream.
struct Answer {
  std::optional<int> status;
  std::optional<std::string> file;
  std::string out;
  std::string err;
};

// Puts the program name in front, as argv[0] would be, so callers pass only the arguments. The
// vector is taken by value, so the insert leaves the caller's list alone, and data() gives the
// argv array AnswerCommandLine takes.
Answer Run(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "hostmuster");
  Answer answer;
  std::ostringstream out;
  std::ostringstream err;
  answer.status = hostmuster::qt::AnswerCommandLine(
      static_cast<int>(arguments.size()), arguments.data(), out, err,
      answer.file);
  answer.out = out.str();
  answer.err = err.str();
  return answer;
}

}  // namespace

class StartUpTest : public QObject {
  Q_OBJECT

 private slots:
  void aFileComesBackByteForByte();
  void theFirstArgumentThatDecidesIsAnswered();
  void anAnswerThatCannotBeWrittenFails();
  void settingsThatAreNotARegularFileAreLeftAlone();
};

// Each name must come back unchanged as the file to open, whatever bytes it holds. This includes a
// lone dash that could pass for an option. There must be no status and nothing on stderr.
void StartUpTest::aFileComesBackByteForByte() {
  const char* const names[] = {"bad\xff\xfename.json", "caf\xc3\xa9.json", "-",
                               "plain.hostmuster.json"};
  for (const char* name : names) {
    const Answer answer = Run({name});
    QVERIFY(!answer.status);
    QCOMPARE(answer.file, std::optional<std::string>(name));
    QVERIFY(answer.err.empty());
  }
  // After "--" an option's spelling is a file name.
  QCOMPARE(Run({"--", "--help"}).file, std::optional<std::string>("--help"));
  // With no arguments no file is named.
  QVERIFY(!Run({}).file);
}

void StartUpTest::theFirstArgumentThatDecidesIsAnswered() {
  struct Case {
    std::vector<const char*> arguments;
    int status;
    const char* err_holds;  // empty: nothing on stderr
    const char* out_starts;
  };
  // Each case gives the arguments, the status, text stderr must hold and the start of stdout.
  // Order decides: --help before --verbose answers help, but --verbose first is refused before
  // --help is seen. A second file name is refused too. -hx and --help=1 are not taken as -h.
  const Case cases[] = {
      {{"--help", "--verbose"}, 0, "", "usage: hostmuster "},
      {{"--verbose", "--help"}, 2, "unknown argument '--verbose'", ""},
      {{"--version", "--help"}, 0, "", "hostmuster "},
      {{"a", "b", "--help"}, 2, "not also 'b'", ""},
      {{"-hx"}, 2, "unknown argument '-hx'", ""},
      {{"--help=1"}, 2, "unknown argument '--help=1'", ""},
      {{"-h"}, 0, "", "usage: hostmuster "},
  };
  for (const Case& c : cases) {
    const Answer answer = Run(c.arguments);
    // Failure messages name the case by its first argument.
    const QByteArray name = QByteArray(c.arguments.front()) + " ...";
    QVERIFY2(answer.status == c.status, name);
    // An empty err_holds is found in any string, so for those cases the check below that stderr is
    // empty does the work.
    QVERIFY2(answer.err.find(c.err_holds) != std::string::npos, name);
    // rfind from position 0 only matches at index 0, so this is a starts-with test; an empty
    // prefix always passes.
    QVERIFY2(answer.out.rfind(c.out_starts, 0) == 0, name);
    QVERIFY2(*c.err_holds != '\0' || answer.err.empty(), name);
  }
}

void StartUpTest::anAnswerThatCannotBeWrittenFails() {
  for (const char* argument : {"--help", "--version"}) {
    // A stream that has failed, as standard output on a full disk does.
    std::ostringstream out;
    // Setting badbit makes every later write to out fail, so the help or version text cannot be
    // written. The call must then return 1 and say so on err.
    out.setstate(std::ios::badbit);
    std::ostringstream err;
    std::optional<std::string> file;
    const char* const arguments[] = {"hostmuster", argument};
    QCOMPARE(hostmuster::qt::AnswerCommandLine(2, arguments, out, err, file),
             std::optional<int>(1));
    const std::string said = err.str();
    QVERIFY2(said.rfind("hostmuster: cannot write to standard output", 0) == 0,
             said.c_str());
    // The failure is reported once, on a single line.
    QCOMPARE(std::count(said.begin(), said.end(), '\n'), 1);
  }
}

// A FIFO would hold the start until someone wrote to it, and a save would
// replace whatever stands at the name; the window starts on its defaults.
void StartUpTest::settingsThatAreNotARegularFileAreLeftAlone() {
  // Pointing both XDG config variables at fresh temporary folders keeps QSettings away from the
  // real user and system settings. With organisation and application both named Hostmuster, the
  // user file is Hostmuster/Hostmuster.conf under the home folder.
  QTemporaryDir home;
  QTemporaryDir system;
  qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
  qputenv("XDG_CONFIG_DIRS", system.path().toUtf8());
  QCoreApplication::setOrganizationName("Hostmuster");
  QCoreApplication::setApplicationName("Hostmuster");
  const QString user = home.filePath("Hostmuster/Hostmuster.conf");
  QVERIFY(QDir().mkpath(home.filePath("Hostmuster")));

  // None yet, then a regular file: the settings are read.
  QVERIFY(hostmuster::qt::OpenPlayerSettings().settings != nullptr);
  {
    QFile file(user);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // In the INI file Orc\Trolls is the key Orc/Trolls inside group collection, which is why it is
    // read back below as collection/Orc/Trolls.
    file.write("[collection]\nOrc\\Trolls=3\n");
  }
  const hostmuster::qt::PlayerSettings read =
      hostmuster::qt::OpenPlayerSettings();
  QVERIFY(read.settings != nullptr);
  QCOMPARE(read.fault, QString());
  QCOMPARE(read.settings->value("collection/Orc/Trolls").toString(), "3");

  // The user file as a FIFO and as a folder, then FIFOs at two other places settings are looked
  // for. Each must leave settings null, with the same fault naming that path.
  const struct {
    QString path;
    bool fifo;  // else a folder
  } cases[] = {
      {user, true},
      {user, false},
      {home.filePath("Hostmuster.conf"), true},
      {system.filePath("Hostmuster/Hostmuster.conf"), true},
  };
  for (const auto& c : cases) {
    // Clears the user file and whatever the last case left at this path, so only this case's entry
    // stands when settings are opened.
    QFile::remove(user);
    QDir(c.path).removeRecursively();
    QVERIFY(QDir().mkpath(QFileInfo(c.path).path()));
    if (c.fifo) {
      // mkfifo returns 0 on success; the FIFO is readable and writable by its owner only.
      QCOMPARE(mkfifo(QFile::encodeName(c.path).constData(), 0600), 0);
    } else {
      QVERIFY(QDir().mkdir(c.path));
    }
    const hostmuster::qt::PlayerSettings left =
        hostmuster::qt::OpenPlayerSettings();
    QVERIFY2(left.settings == nullptr, qPrintable(c.path));
    QCOMPARE(left.fault, "Settings could not be read: " + c.path +
                             " is not a regular file; changes will not be "
                             "kept.");
    // Removes the FIFO or folder again so it cannot affect the next case.
    QFile::remove(c.path);
    QDir(c.path).removeRecursively();
  }
}

QTEST_GUILESS_MAIN(StartUpTest)
#include "start_up_test.moc"
