// The File and Edit menus as a user meets them: a drawn list saved in every
// format, opened again, closed, copied, printed to PDF and redrawn from its
// seed; files that must be refused leave the window as it was.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>

#include "lists/list_file.h"
#include "qt/file_name.h"
#include "qt/list_keeper.h"
#include "qt/main_window.h"

using hostmuster::qt::MainWindow;

namespace {

// Every row's text, top to bottom, with blank rows kept, so a row added or lost anywhere changes
// the result.
QStringList Lines(const QListWidget& list) {
  QStringList lines;
  for (int row = 0; row < list.count(); ++row) lines << list.item(row)->text();
  return lines;
}

// Everything the user sees of the window's controls and list, as text.
QStringList Seen(const MainWindow& window) {
  QStringList seen;
  // Each result column becomes one string joined by '|', so any changed, missing or extra line
  // shows in a comparison.
  for (const char* name : {"List2", "List3", "List4"}) {
    seen << Lines(*window.findChild<QListWidget*>(name)).join('|');
  }
  seen << window.findChild<QLineEdit*>("Text1")->text();
  seen << window.findChild<QLabel*>("Label2")->text();
  seen << window.findChild<QLabel*>("SeedStatus")->text();
  for (const char* name :
       {"Check1", "Check2", "CheckTryOrb", "CheckMax", "Checkmin", "OptMaxNorm",
        "OptMaxDouble", "OptMinNorm", "OptMinHalf"}) {
    const auto* button = window.findChild<QAbstractButton*>(name);
    // Each button as its name, its checked state and " grey" when disabled, so a change in
    // enablement counts as a change in what is seen.
    seen << QStringLiteral("%1=%2%3")
                .arg(name)
                .arg(button->isChecked())
                .arg(button->isEnabled() ? "" : " grey");
  }
  // The chosen army's row; QListWidget gives -1 when there is none.
  const auto* army = window.findChild<QListWidget*>("List1");
  seen << QString::number(army->currentRow());
  return seen;
}

// Looks up a menu action by its object name anywhere under the window.
QAction* Item(const MainWindow& window, const char* name) {
  return window.findChild<QAction*>(name);
}

// QAbstractButton::click emits the button's signals and toggles a checkable button as a user's
// click would, without a mouse event.
void Click(MainWindow& window, const char* name) {
  window.findChild<QAbstractButton*>(name)->click();
}

// What the message boxes shown over `window` say, one line a box; the
// boxes are then closed, as the user would.
QString TakeWarning(QWidget& window) {
  QStringList texts;
  for (QMessageBox* box :
       window.findChildren<QMessageBox*>(Qt::FindDirectChildrenOnly)) {
    // A hidden box is deleted without adding a line, so a box left from an earlier step adds
    // nothing.
    if (box->isVisible()) texts << box->text();
    // Deleting takes the box out of the window's children, so a later call sees only boxes made
    // after this one.
    delete box;
  }
  // An empty result means no box was shown; one box gives one line unless its own text holds a
  // break.
  return texts.join('\n');
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  // A file that cannot be opened reads as empty, so callers see a missing file as no bytes rather
  // than as a failed check.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// A failed check returns from this helper only; the calling test runs on but is already marked
// failed.
void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(bytes), bytes.size());
}

}  // namespace

// Tests of the File and Edit items, mostly through the window's ListKeeper. Each test gets a fresh
// window and an empty temporary folder for its files.
class ListKeepingTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void closeIsGreyUntilAListIsShown();
  void savedInEveryFormatAndOpenedAgain();
  void saveKeepsTheFormOfTheFileItCameFrom();
  void saveAsWritesTheTypeChosen();
  void refusedFilesLeaveTheWindowAsItWas_data();
  void refusedFilesLeaveTheWindowAsItWas();
  void whatIsNotARegularFileIsRefusedUnread();
  void aNameThatIsNotUtf8Opens();
  void aTamperedFileOpensWithAWarning();
  void aFilesOwnTextIsShownWholeAndNamesNoFolder();
  void aFailedSaveSaysWhyAndKeepsTheOldFile();
  void aSaveOnAFullDiskSaysWhy();
  void saveWithNothingShownSaysSo();
  void copyListPutsTextAndHtmlOnTheClipboard();
  void drawWithSeedRedrawsTheSameList();
  void badSeedTextChangesNothing();
  void pdfHoldsTheHeaderAndEveryLine();
  void editItemsMoveTheFocus();
  void exitItemEndsTheEventLoop();
  void shortcutsReachTheItems();

 private:
  // Presses Generate, drawing a new list from the controls as they stand.
  void Generate() { Click(*window_, "CmdGenerate"); }
  // The window's ListKeeper, which saves, opens and remembers the path Save goes back to; tests
  // call it directly instead of going through file dialogs.
  hostmuster::qt::ListKeeper& Keeper() { return window_->list_keeper(); }
  // A path in this test's temporary folder.
  QString Path(const QString& name) const { return dir_->filePath(name); }

  // Declared before window_, so members are destroyed window first, the same order cleanup resets
  // them in.
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<MainWindow> window_;
};

void ListKeepingTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  // Fails the test if the temporary folder could not be made.
  QVERIFY(dir_->isValid());
  window_ = std::make_unique<MainWindow>();
  window_->show();
  // Waits until the window is drawn, so the widgets and labels read below have their shown state.
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void ListKeepingTest::cleanup() {
  // Window first, then folder: the reverse of the order init made them in.
  window_.reset();
  dir_.reset();
}

void ListKeepingTest::closeIsGreyUntilAListIsShown() {
  QVERIFY(!Item(*window_, "MnuCloseitem")->isEnabled());
  // The untouched window, to check that Close returns to exactly this.
  const QStringList start = Seen(*window_);
  Generate();
  QVERIFY(Item(*window_, "MnuCloseitem")->isEnabled());
  // A drawn list puts "Seed " and its number in the seed label.
  QVERIFY(
      window_->findChild<QLabel*>("SeedStatus")->text().startsWith("Seed "));
  Item(*window_, "MnuCloseitem")->trigger();
  QVERIFY(!Item(*window_, "MnuCloseitem")->isEnabled());
  // Close clears lists and labels back to the start; the controls were never changed, so the whole
  // of Seen matches.
  QCOMPARE(Seen(*window_), start);
}

void ListKeepingTest::savedInEveryFormatAndOpenedAgain() {
  window_->findChild<QListWidget*>("List1")->setCurrentRow(8);  // Vampire
  // Options changed from the defaults (Check2, Use Max with Double, target 2500), so the reopen
  // below can show they came from the file.
  Click(*window_, "Check2");
  Click(*window_, "CheckMax");
  Click(*window_, "OptMaxDouble");
  auto* target = window_->findChild<QLineEdit*>("Text1");
  target->selectAll();
  QTest::keyClicks(target, "2500");
  Generate();
  const QStringList shown = Seen(*window_);
  // The drawn list's seed, looked for later in the text and Markdown files.
  const QString seed = QString::number(window_->selection().ListSeed().value());

  // Saved in every format in turn; on a failed save, QVERIFY2 prints any warning box text.
  for (const char* name : {"list.hostmuster.json", "list.txt", "list.md",
                           "list.html", "list.pdf"}) {
    QVERIFY2(Keeper().SaveListAs(Path(name)),
             qPrintable(TakeWarning(*window_)));
    QVERIFY2(QFile::exists(Path(name)), name);
  }
  // Text and Markdown hold the seed as digits; HTML and PDF are checked only by their first bytes.
  QVERIFY(ReadAll(Path("list.txt")).contains(seed.toUtf8()));
  QVERIFY(ReadAll(Path("list.md")).contains(seed.toUtf8()));
  QVERIFY(ReadAll(Path("list.html")).startsWith("<!DOCTYPE html>"));
  QVERIFY(ReadAll(Path("list.pdf")).startsWith("%PDF-"));
  // The list file was saved first, but it is still the path Save goes back to after the later
  // text, Markdown, HTML and PDF saves.
  QCOMPARE(Keeper().list_path(), Path("list.hostmuster.json"));

  Item(*window_, "MnuCloseitem")->trigger();
  // Close forgets the list's path too.
  QVERIFY(Keeper().list_path().isEmpty());
  Click(*window_, "CheckMax");  // the options must come back from the file
  // Opening restores the saved options, turning CheckMax back on.
  QVERIFY(Keeper().OpenListFile(Path("list.hostmuster.json")));
  // Every control, label and line is as it was when the list was saved.
  QCOMPARE(Seen(*window_), shown);
  // A file whose lines match what its seed draws raises no warning.
  QVERIFY(window_->findChild<QLabel*>("WarningStatus")->text().isEmpty());
  // Opening does not press Generate, and save goes back to the same file.
  QCOMPARE(Keeper().list_path(), Path("list.hostmuster.json"));
}

void ListKeepingTest::saveKeepsTheFormOfTheFileItCameFrom() {
  Generate();
  QVERIFY(Keeper().SaveListAs(Path("list.hostmuster.json")));
  const QByteArray list_file = ReadAll(Path("list.hostmuster.json"));
  // A list file under an ending that Save As reads as plain text.
  Write(Path("mylist.txt"), list_file);
  QVERIFY(Keeper().OpenListFile(Path("mylist.txt")));
  // Save rewrites the opened file as a list file, byte for byte, though its ending names plain
  // text.
  Item(*window_, "Mnusaveitem")->trigger();
  QCOMPARE(ReadAll(Path("mylist.txt")), list_file);
  QCOMPARE(Keeper().list_path(), Path("mylist.txt"));
  // Save As by name still writes the form that the ending says, and that
  // file is not the list file save goes back to.
  QVERIFY(Keeper().SaveListAs(Path("copy.txt")));
  // A list file starts with '{', as the list_file case of the next test expects, so copy.txt was
  // written as text.
  QVERIFY(!ReadAll(Path("copy.txt")).startsWith('{'));
  // Save As to copy.txt leaves the opened file as the one Save goes back to.
  QCOMPARE(Keeper().list_path(), Path("mylist.txt"));
}

// In the dialog a typed ending that names an offered type decides the
// format, in any case; any other name takes the chosen type and its ending.
void ListKeepingTest::saveAsWritesTheTypeChosen() {
  Generate();
  // The first bytes each format starts with; a text file opens with its "Army:" line.
  const QByteArray text = "Army:";
  const QByteArray markdown = "## ";
  const QByteArray html = "<!DOCTYPE html>";
  const QByteArray pdf = "%PDF-";
  const QByteArray list_file = "{";
  const QString kListType = "List file (*.hostmuster.json)";
  // A dialog filter, the name typed into the dialog, the name the file should land under, and its
  // expected first bytes.
  const struct {
    QString filter;
    QString typed;
    QString written;  // the name the file is written under
    QByteArray starts;
  } cases[] = {
      {kListType, "army.txt", "army.txt", text},
      {kListType, "army.md", "army.md", markdown},
      {kListType, "army.html", "army.html", html},
      {kListType, "army.htm", "army.htm", html},
      {kListType, "army.pdf", "army.pdf", pdf},
      {kListType, "ARMY.TXT", "ARMY.TXT", text},
      {kListType, "Army.Pdf", "Army.Pdf", pdf},
      {"Plain text (*.txt)", "notes.json", "notes.json", list_file},
      {"Plain text (*.txt)", "mine.hostmuster.json", "mine.hostmuster.json",
       list_file},
      {"PDF (*.pdf)", "army.MD", "army.MD", markdown},
      // No offered ending: the chosen type's is added.
      {kListType, "army", "army.hostmuster.json", list_file},
      {"Markdown (*.md)", "army.v2", "army.v2.md", markdown},
      {"Web page (*.html)", "army.doc", "army.doc.html", html},
  };
  for (const auto& c : cases) {
    const QString typed = Path(c.typed);
    // The dialog is modal, so trigger blocks in the dialog's own event loop; this zero timer fires
    // inside that loop, once the dialog is up. It captures c and typed by reference, and both
    // outlive the trigger call that runs it.
    QTimer::singleShot(0, this, [&] {
      auto* dialog =
          qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      // A QVERIFY inside the lambda returns from the lambda only.
      QVERIFY(dialog != nullptr);
      dialog->selectNameFilter(c.filter);
      dialog->selectFile(typed);
      // QFileDialog::accept, which is protected there: a press of Save.
      static_cast<QDialog*>(dialog)->accept();
    });
    Item(*window_, "MnuSaveAsitem")->trigger();
    const QByteArray written = ReadAll(Path(c.written));
    // On failure the message shows the filter, the typed name and the first 20 bytes written.
    QVERIFY2(written.startsWith(c.starts),
             qPrintable(c.filter + " " + c.typed + ": " + written.left(20)));
    // When an ending was added, no file under the bare typed name was made.
    if (c.written != c.typed) QVERIFY(!QFileInfo::exists(typed));
  }
  // Only a list file becomes the file save goes back to.
  QCOMPARE(Keeper().list_path(), Path("army.hostmuster.json"));
}

void ListKeepingTest::refusedFilesLeaveTheWindowAsItWas_data() {
  // Rows with empty bytes are built by the test itself from a freshly saved good file, picked by
  // the row's tag; reason is a part of the warning, matched in any case.
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("reason");
  // A genuine file, cut or edited below.
  QTest::newRow("not JSON") << QByteArray("army: Dwarf\n") << "JSON";
  QTest::newRow("wrong format")
      << QByteArray(R"({"format":"something-else","version":1})") << "format";
  QTest::newRow("newer version")
      << QByteArray(R"({"format":"hostmuster-list","version":5})") << "version";
  // An empty reason is in every warning, so this row checks only that the box names the file and
  // is one line.
  QTest::newRow("truncated") << QByteArray() << "";
  // One byte over kMaxFileBytes, so its size alone must refuse it.
  QTest::newRow("past the limit")
      << QByteArray(
             static_cast<qsizetype>(hostmuster::lists::kMaxFileBytes) + 1, ' ')
      << "larger than 3 MiB";
  QTest::newRow("missing field") << QByteArray() << "seed";
  // Files made to break the reader: none may end the window.
  QTest::newRow("just 1e400") << QByteArray("1e400") << "too large";
  QTest::newRow("seed 1e400") << QByteArray() << "too large";
  QTest::newRow("unknown key -1e400") << QByteArray() << "too large";
  QTest::newRow("NUL, then more") << QByteArray() << "more follows";
  QTest::newRow("key twice") << QByteArray() << "twice";
}

void ListKeepingTest::refusedFilesLeaveTheWindowAsItWas() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, reason);
  Generate();
  QVERIFY(Keeper().SaveListAs(Path("good.hostmuster.json")));
  const QByteArray good = ReadAll(Path("good.hostmuster.json"));
  const QString tag = QTest::currentDataTag();
  // The first half of a good file, cut mid-JSON.
  if (tag == "truncated") bytes = good.left(good.size() / 2);
  // The span from "seed": to the comma after its value, the comma included, so it can be removed,
  // replaced or repeated whole.
  const qsizetype seed_at = good.indexOf("\"seed\":");
  const qsizetype seed_end = good.indexOf(',', seed_at) + 1;
  if (tag == "missing field") {
    bytes = good;
    bytes.remove(seed_at, seed_end - seed_at);
  }
  if (tag == "seed 1e400") {
    bytes = good;
    bytes.replace(seed_at, seed_end - seed_at, "\"seed\":1e400,");
  }
  if (tag == "unknown key -1e400") {
    bytes = good;
    bytes.insert(seed_at, "\"extra\":-1e400,");
  }
  if (tag == "NUL, then more") {
    // A good file, a NUL byte, then the good file again: a reader that stopped at the NUL would
    // take it as good.
    bytes = good + QByteArray(1, '\0') + good;
  }
  if (tag == "key twice") {
    bytes = good;
    // The seed pair is put again right after itself, so the key appears twice.
    bytes.insert(seed_end, good.mid(seed_at, seed_end - seed_at));
  }
  Write(Path("bad.json"), bytes);

  // A change made after the save, so an open that loaded anything would show up in Seen.
  Click(*window_, "Check2");
  const QStringList before = Seen(*window_);
  QVERIFY(!Keeper().OpenListFile(Path("bad.json")));
  QCOMPARE(Seen(*window_), before);
  const QString warning = TakeWarning(*window_);
  // The box names the file it refused and says why.
  QVERIFY2(warning.contains("bad.json"), qPrintable(warning));
  QVERIFY2(warning.contains(reason, Qt::CaseInsensitive), qPrintable(warning));
  // One box, of one line.
  QVERIFY(!warning.contains('\n'));
}

// A FIFO would block the window for good and a device might never end:
// each is refused before it is opened for reading.
void ListKeepingTest::whatIsNotARegularFileIsRefusedUnread() {
  const QByteArray fifo = QFile::encodeName(Path("fifo.hostmuster.json"));
  // mkfifo makes a FIFO in the temporary folder; nothing ever opens it for writing, so opening it
  // to read would block.
  QCOMPARE(mkfifo(fifo.constData(), 0600), 0);
  // A folder whose name has a list file's ending.
  QVERIFY(QDir(dir_->path()).mkdir("folder.hostmuster.json"));
  Generate();
  const QStringList before = Seen(*window_);
  for (const QString& path :
       {Path("fifo.hostmuster.json"), Path("folder.hostmuster.json"),
        QStringLiteral("/dev/zero")}) {
    QVERIFY2(!Keeper().OpenListFile(path), qPrintable(path));
    QCOMPARE(
        TakeWarning(*window_),
        "Cannot open " + QFileInfo(path).fileName() + ": not a regular file");
    QCOMPARE(Seen(*window_), before);
  }
  // No reader ever opened the FIFO: a writer that will not wait finds none.
  const int writer = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
  // POSIX fails a nonblocking write-only open of a FIFO with ENXIO when no process has it open for
  // reading.
  QCOMPARE(writer, -1);
  QCOMPARE(errno, ENXIO);
}

// A name need not be UTF-8, which no QString can hold: the window opens it
// by its bytes, as the command line gives them, and asks for a name to save
// to rather than write to another file.
void ListKeepingTest::aNameThatIsNotUtf8Opens() {
  Generate();
  QVERIFY(Keeper().SaveListAs(Path("list.hostmuster.json")));
  // The byte 0xff is never valid in UTF-8, so this name cannot pass through a QString.
  const QByteArray name = QFile::encodeName(dir_->path()) + "/bad\xffname.json";
  // rename works on the raw bytes, so the saved list now sits under a name that is not UTF-8.
  QCOMPARE(::rename(QFile::encodeName(Path("list.hostmuster.json")).constData(),
                    name.constData()),
           0);
  // Close first, so only the open below can fill the window again.
  Item(*window_, "MnuCloseitem")->trigger();
  // FromArgument takes the bytes as a command line would give them.
  const auto argument =
      hostmuster::qt::FileName::FromArgument(name.constData());
  QVERIFY(!argument.FitsQString());
  QVERIFY2(Keeper().OpenListFile(argument), qPrintable(TakeWarning(*window_)));
  // After opening by raw bytes, list_path stays empty.
  QVERIFY(Keeper().list_path().isEmpty());
  // By contrast, a plain ASCII name fits a QString.
  QVERIFY(hostmuster::qt::FileName::FromArgument(
              QFile::encodeName(Path("plain.json")).constData())
              .FitsQString());
}

void ListKeepingTest::aTamperedFileOpensWithAWarning() {
  Generate();
  QVERIFY(Keeper().SaveListAs(Path("list.hostmuster.json")));
  QByteArray bytes = ReadAll(Path("list.hostmuster.json"));
  // The general's count, the first "count" of the units.
  const qsizetype at = bytes.indexOf("\"count\":1");
  // Greater than zero means found, and not at the file's very start.
  QVERIFY(at > 0);
  // 9 is the length of "count":1; a replacement of the same length makes the count 2.
  bytes.replace(at, 9, "\"count\":2");
  Write(Path("tampered.hostmuster.json"), bytes);

  // The open still succeeds; the mismatch is only reported.
  QVERIFY(Keeper().OpenListFile(Path("tampered.hostmuster.json")));
  const auto* warning = window_->findChild<QLabel*>("WarningStatus");
  const QString seed = QString::number(window_->selection().ListSeed().value());
  // The warning gives the unit, the file's count, the seed, and the count the seed draws.
  QCOMPARE(warning->text(),
           "General: the file says 2, seed " + seed + " draws 1");
  // The tooltip repeats the text, so the whole warning can be read even when the label is clipped.
  QCOMPARE(warning->toolTip(), warning->text());
  Item(*window_, "MnuCloseitem")->trigger();
  // Close clears both the warning text and its tooltip.
  QVERIFY(warning->text().isEmpty());
  QVERIFY(warning->toolTip().isEmpty());
}

// A file's army and target text reach the status bar, which clips them, and
// the name Save As offers, where they must not name another folder.
void ListKeepingTest::aFilesOwnTextIsShownWholeAndNamesNoFolder() {
  Generate();
  QVERIFY(Keeper().SaveListAs(Path("list.hostmuster.json")));
  QByteArray bytes = ReadAll(Path("list.hostmuster.json"));
  // A path-like target that climbs folders, made long with 300 x's.
  const QByteArray target = "../../.config/autostart/" + QByteArray(300, 'x');
  const qsizetype at = bytes.indexOf("\"target\":\"");
  QVERIFY(at > 0);
  // Replaces the target's key and value up to the next comma, leaving the comma in place.
  bytes.replace(at, bytes.indexOf(',', at) - at,
                "\"target\":\"" + target + '"');
  Write(Path("long.hostmuster.json"), bytes);

  QVERIFY(Keeper().OpenListFile(Path("long.hostmuster.json")));
  for (const char* name : {"SeedStatus", "WarningStatus"}) {
    const auto* label = window_->findChild<QLabel*>(name);
    // Each label's text and tooltip hold the whole target, however long.
    QVERIFY2(label->text().contains(target), name);
    QCOMPARE(label->toolTip(), label->text());
  }

  const QString suggested = Keeper().SuggestedFileName();
  // The army name, then the target's words joined by hyphens, with no dot or slash part left.
  QVERIFY2(suggested.startsWith("dwarf-config-autostart-xxx"),
           qPrintable(suggested));
  QVERIFY(suggested.endsWith(".hostmuster.json"));
  QVERIFY(!suggested.contains('/'));
  QVERIFY(!suggested.contains(".."));
  // The target alone is over 300 characters, so the suggested name must be cut to stay under 130.
  QVERIFY(suggested.size() < 130);
}

void ListKeepingTest::aFailedSaveSaysWhyAndKeepsTheOldFile() {
  Generate();
  // The name of a folder, and a folder that does not exist.
  QVERIFY(QDir(dir_->path()).mkdir("folder.hostmuster.json"));
  // A folder where the file would go: the save fails, the box names it, and the folder is left as
  // a folder.
  QVERIFY(!Keeper().SaveListAs(Path("folder.hostmuster.json")));
  QVERIFY(TakeWarning(*window_).contains("folder.hostmuster.json"));
  QVERIFY(QFileInfo(Path("folder.hostmuster.json")).isDir());
  // A missing parent folder: the message starts with the file name alone, not its folder.
  QVERIFY(!Keeper().SaveListAs(Path("missing/list.txt")));
  QVERIFY(TakeWarning(*window_).startsWith("Cannot save list.txt: "));
  QVERIFY(!QFile::exists(Path("missing/list.txt")));

  // A write that fails part-way (a full disk, here a file size limit that
  // holds for root too) must leave the old file as it was.
  // The system's reason, for the PDF too, whose writer ignores short
  // writes.
  const QStringList names = {"old.txt", "old.pdf"};
  // Each old file is 12 bytes, within the 16-byte limit below, so only a longer new save runs into
  // it.
  for (const QString& name : names) Write(Path(name), "the old list");
  rlimit before{};
  QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  // RLIMIT_FSIZE stops this process writing any file past 16 bytes; a write past it raises
  // SIGXFSZ.
  small.rlim_cur = 16;
  // With SIGXFSZ ignored, such a write fails with EFBIG instead of ending the process.
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  QStringList errors;
  // No check until the limit is lifted: a failed QCOMPARE here would return with the limit still
  // set, so results are gathered in errors.
  QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
  for (const QString& name : names) {
    if (Keeper().SaveListAs(Path(name))) errors << "saved";
    errors << TakeWarning(*window_);
  }
  // Limit and signal handler restored before any check.
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, old_handler);
  const QString too_large = QString::fromLocal8Bit(std::strerror(EFBIG));
  // Each save reports the system's text for EFBIG, and neither one reports success.
  QCOMPARE(errors, QStringList({"Cannot save old.txt: " + too_large,
                                "Cannot save old.pdf: " + too_large}));
  for (const QString& name : names) {
    // The old bytes are still there after each failed write.
    QCOMPARE(ReadAll(Path(name)), QByteArray("the old list"));
  }
  // Only the two old files remain, so no partial or temporary file was left beside them; entryList
  // sorts by name.
  QCOMPARE(QDir(dir_->path()).entryList(QDir::Files),
           QStringList({"old.pdf", "old.txt"}));
}

void ListKeepingTest::aSaveOnAFullDiskSaysWhy() {
  // A small file system, full: mounted in a mount namespace of this
  // program's own, so that it goes when the program ends.
  const QString disk = Path("disk");
  QVERIFY(QDir().mkpath(disk));
  const QByteArray native = QFile::encodeName(disk);
  // unshare gives this process its own mount namespace; making / private keeps the new mount out
  // of other namespaces; the 64k size lets the disk fill quickly.
  if (unshare(CLONE_NEWNS) != 0 ||
      mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("tmpfs", native.constData(), "tmpfs", 0, "size=64k") != 0) {
    // If any of the three steps is refused, the test is skipped.
    QSKIP("mounting a file system needs root");
  }
  Generate();
  const QStringList names = {"l.pdf", "l.txt", "l.hostmuster.json"};
  // The old files are written while there is still room.
  for (const QString& name : names) Write(disk + '/' + name, "the old list");
  const int fill = ::open((native + "/fill").constData(),
                          O_WRONLY | O_CREAT | O_TRUNC, 0600);
  QVERIFY(fill >= 0);
  const QByteArray block(4096, 'x');
  // Writes 4096-byte blocks until a write fails; errno then says why.
  while (::write(fill, block.constData(), block.size()) > 0) {
  }
  // Taken before close, which may change errno.
  const int full = errno;
  ::close(fill);

  QStringList errors;
  for (const QString& name : names) {
    // Every save must fail on the full disk.
    if (Keeper().SaveListAs(disk + '/' + name)) errors << "saved";
    errors << TakeWarning(*window_);
  }
  QStringList kept;
  // Read back before the unmount, after which these paths no longer reach the tmpfs.
  for (const QString& name : names) kept << ReadAll(disk + '/' + name);
  // MNT_DETACH unmounts even if something there is still open.
  umount2(native.constData(), MNT_DETACH);
  // Checks come after the unmount, so a failed one does not leave the disk mounted.
  QCOMPARE(full, ENOSPC);
  const QString why = QString::fromLocal8Bit(std::strerror(ENOSPC));
  QCOMPARE(errors, QStringList({"Cannot save l.pdf: " + why,
                                "Cannot save l.txt: " + why,
                                "Cannot save l.hostmuster.json: " + why}));
  // All three files kept their old text.
  QCOMPARE(kept, QStringList(names.size(), "the old list"));
}

void ListKeepingTest::saveWithNothingShownSaysSo() {
  // With no list drawn, Save puts a message in the status bar and stays enabled.
  Item(*window_, "Mnusaveitem")->trigger();
  QVERIFY(window_->statusBar()->currentMessage().contains("Nothing to save"));
  QVERIFY(Item(*window_, "Mnusaveitem")->isEnabled());
}

void ListKeepingTest::copyListPutsTextAndHtmlOnTheClipboard() {
  Generate();
  Item(*window_, "MnuCopyListItem")->trigger();
  const QMimeData* data = QApplication::clipboard()->mimeData();
  QVERIFY(data != nullptr);
  const auto* names = window_->findChild<QListWidget*>("List2");
  // Every non-blank names line is in the clipboard text.
  for (const QString& line : Lines(*names)) {
    if (!line.trimmed().isEmpty())
      QVERIFY2(data->text().contains(line), qPrintable(line));
  }
  // So is the total shown in Label2.
  QVERIFY(data->text().contains(window_->findChild<QLabel*>("Label2")->text()));
  QVERIFY(data->hasHtml());
}

void ListKeepingTest::drawWithSeedRedrawsTheSameList() {
  Generate();
  const QStringList first = Seen(*window_);
  // The first list's seed.
  const QString seed = QString::number(window_->selection().ListSeed().value());
  // A second press moves off the first list before its seed is set.
  Generate();
  // Spaces around the digits are accepted.
  QVERIFY(Keeper().SetSeedForNextPress(" " + seed + " "));
  Generate();
  // With the seed set and the controls unchanged, the next press redraws exactly the first list.
  QCOMPARE(Seen(*window_), first);
}

void ListKeepingTest::badSeedTextChangesNothing() {
  // Each bad text is refused with its own message; 18446744073709551615 is the largest uint64_t
  // and is accepted.
  const std::pair<const char*, const char*> cases[] = {
      {"", "The seed is empty."},
      {"12a", "The seed \"12a\" is not a whole number."},
      {"5.0", "The seed \"5.0\" is not a whole number."},
      {"-1", "The seed \"-1\" is outside 0 to 18446744073709551615."},
  };
  for (const auto& [text, fault] : cases) {
    QVERIFY2(!Keeper().SetSeedForNextPress(text), text);
    QCOMPARE(TakeWarning(*window_), QString(fault));
  }
  QVERIFY(Keeper().SetSeedForNextPress("18446744073709551615"));
  Generate();
  // The next press draws with exactly that seed.
  QCOMPARE(window_->selection().ListSeed().value(), 18446744073709551615u);
}

void ListKeepingTest::pdfHoldsTheHeaderAndEveryLine() {
  const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
  // The PDF's text is read with pdftotext, so the test needs it installed.
  if (pdftotext.isEmpty()) QSKIP("pdftotext (poppler-utils) is not installed");
  window_->findChild<QListWidget*>("List1")->setCurrentRow(4);  // Orc
  auto* target = window_->findChild<QLineEdit*>("Text1");
  target->selectAll();
  QTest::keyClicks(target, "18000");
  Click(*window_, "Check2");
  Click(*window_, "CheckTryOrb");
  // A fixed seed, so the same list is printed on every run.
  QVERIFY(Keeper().SetSeedForNextPress("6"));
  Generate();
  QVERIFY(Keeper().SaveListAs(Path("list.pdf")));
  // pdftotext with -layout keeps the page's layout, and "-" writes the text to standard output;
  // the wait is up to 30 seconds.
  const auto pdf_text = [&pdftotext](const QString& path) {
    QProcess process;
    process.start(pdftotext, {"-layout", path, "-"});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
  };
  const QString text = pdf_text(Path("list.pdf"));
  const QString seed = QString::number(window_->selection().ListSeed().value());
  // "Seed:", then any spacing, then the digits.
  QVERIFY2(text.contains(QRegularExpression("Seed:\\s+" + seed)),
           qPrintable(text.left(400)));
  QVERIFY(text.contains("Printed"));
  for (const QString& line :
       Lines(*window_->findChild<QListWidget*>("List2"))) {
    // The PDF's text keeps the words (with "ff" as a ligature); the spacing
    // between them is the layout's.
    if (!line.trimmed().isEmpty()) {
      // NFKC turns a ligature character back into its letters, and simplified collapses runs of
      // spaces on both sides.
      QVERIFY2(text.normalized(QString::NormalizationForm_KC)
                   .simplified()
                   .contains(line.simplified()),
               qPrintable(line));
    }
  }
  // Exactly one "Seed:" header in the PDF of normal size.
  QCOMPARE(text.count("Seed:"), 1);

  // On small pages the list runs over several, each with the header.
  {
    // The braces end the writer, finishing small.pdf, before pdftotext reads it.
    QPdfWriter small(Path("small.pdf"));
    small.setPageSize(QPageSize(QPageSize::A7));
    Keeper().PrintTo(small);
  }
  const QString pages = pdf_text(Path("small.pdf"));
  // At least three A7 pages, each with one "Seed:" and one "Printed", and the total on one of
  // them.
  QVERIFY2(pages.count("Seed:") >= 3, qPrintable(pages));
  QCOMPARE(pages.count("Seed:"), pages.count("Printed"));
  QVERIFY(pages.contains("TOTAL"));
}

void ListKeepingTest::editItemsMoveTheFocus() {
  window_->activateWindow();
  // Focus checks need the window active.
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  Item(*window_, "mnuSetArmyitem")->trigger();
  // Set Army puts the focus in the army list.
  QCOMPARE(QApplication::focusWidget(),
           window_->findChild<QListWidget*>("List1"));
  Item(*window_, "MnuSetPointsItem")->trigger();
  auto* target = window_->findChild<QLineEdit*>("Text1");
  QCOMPARE(QApplication::focusWidget(), target);
  // Set Points selects all the target text, ready to be typed over.
  QCOMPARE(target->selectedText(), target->text());
}

void ListKeepingTest::exitItemEndsTheEventLoop() {
  // Triggered from inside exec, once the event loop is running.
  QTimer::singleShot(0, window_.get(),
                     [this] { Item(*window_, "MnuExitItem")->trigger(); });
  QTimer watchdog;
  bool timed_out = false;
  // After 5 seconds the loop is ended with 1, so an Exit that does nothing fails rather than
  // hangs.
  watchdog.singleShot(5000, [&] {
    timed_out = true;
    QCoreApplication::exit(1);
  });
  // exec returns 0 only when Exit ended the loop.
  QCOMPARE(QCoreApplication::exec(), 0);
  QVERIFY(!timed_out);
  QVERIFY(!window_->isVisible());
}

void ListKeepingTest::shortcutsReachTheItems() {
  const QList<QPair<const char*, QKeySequence>> expected = {
      {"MnuOpenItem", QKeySequence(Qt::CTRL | Qt::Key_O)},
      {"Mnusaveitem", QKeySequence(Qt::CTRL | Qt::Key_S)},
      {"MnuSaveAsitem", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
      {"MnuPrintItem", QKeySequence(Qt::CTRL | Qt::Key_P)},
      {"MnuExitItem", QKeySequence(Qt::CTRL | Qt::Key_Q)},
      {"MnuCopyListItem", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
  };
  for (const auto& [name, keys] : expected) {
    // Each item's shortcut, checked one by one.
    QCOMPARE(Item(*window_, name)->shortcut(), keys);
  }
  // Ctrl+Shift+C copies the list even with the focus in the target box.
  Generate();
  // Cleared, so the text found below can only come from this copy.
  QApplication::clipboard()->clear();
  window_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  window_->findChild<QLineEdit*>("Text1")->setFocus();
  // Ctrl+Shift+C sent to the target box itself must still reach Copy List.
  QTest::keyClick(window_->findChild<QLineEdit*>("Text1"), Qt::Key_C,
                  Qt::ControlModifier | Qt::ShiftModifier);
  // The clipboard holds the list's TOTAL line.
  QVERIFY(QApplication::clipboard()->text().contains("TOTAL"));
}

// Builds main with a QApplication, which the widget tests need.
QTEST_MAIN(ListKeepingTest)
#include "list_keeping_test.moc"
