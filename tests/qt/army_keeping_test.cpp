// A player's own armies in the window as the player meets them: opened
// from a file, drawn from, opened again in a list file, removed and
// brought back.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <string>

#include "catalogue/armies.h"
#include "catalogue/unit_rows.h"
#include "lists/army_file.h"
#include "qt/main_window.h"

using hostmuster::qt::MainWindow;
namespace cat = hostmuster::catalogue;
namespace lists = hostmuster::lists;

namespace {

// Army numbers here count from 1, and the army list's row for an army is its number minus one.
constexpr uint64_t kSeed = 11;
constexpr int kOrc = 5;
// Players' own armies are numbered after the built-in ones, so the first opened lands at row
// kFirstPlayers - 1.
constexpr int kFirstPlayers = cat::kArmyCount + 1;

// The Orc army's file under another name.
std::string HordeText() {
  std::string text = lists::WriteArmyFile(cat::BuiltInArmy(kOrc));
  // 13 is the length of "name": "Orc". The written file must hold exactly that text, or find gives
  // npos and replace throws.
  text.replace(text.find(R"("name": "Orc")"), 13, R"("name": "Orc Horde")");
  return text;
}

void Write(const QString& path, const std::string& text) {
  QFile out(path);
  // QVERIFY returns only from this helper. The failure is recorded, but the caller goes on.
  QVERIFY(out.open(QIODevice::WriteOnly));
  QCOMPARE(out.write(text.data(), static_cast<qint64>(text.size())),
           static_cast<qint64>(text.size()));
}

// Answers no to whatever OpenArmyFile asks, so an army of a name already held is not replaced.
bool Never(const QString&) { return false; }

// Whether a filter of a file dialog ("Lists (*.a *.b)") shows `name`.
bool Shows(const QString& filter, const QString& name) {
  // Takes the text after the last '(' and drops the closing ')'. For "Lists (*.a *.b)" that gives
  // "*.a *.b".
  const QString patterns = filter.section('(', -1).chopped(1);
  for (const QString& pattern : patterns.split(' ', Qt::SkipEmptyParts)) {
    // wildcardToRegularExpression anchors the pattern, so it must match the whole name, not just a
    // part.
    if (QRegularExpression(
            QRegularExpression::wildcardToRegularExpression(pattern))
            .match(name)
            .hasMatch()) {
      return true;
    }
  }
  return false;
}

}  // namespace

class ArmyKeepingTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void keptRowsOfAPlayersArmySurviveOpeningTheList();
  void openGivenAnArmyFileOffersToOpenItAsOne();
  void openAndRemoveArmyCloseAListOfAnotherArmy();
  void removeArmyCanBeUndoneFromTheStatusBar();
  void aSavedArmyThatNoLongerReadsIsKept();

 private:
  void Generate() {
    window_->findChild<QAbstractButton*>("CmdGenerate")->click();
  }
  QListWidget* Armies() { return window_->findChild<QListWidget*>("List1"); }
  QString Path(const QString& name) const { return dir_->filePath(name); }
  bool OpenHorde();

  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<QSettings> settings_;
  std::unique_ptr<MainWindow> window_;
};

void ArmyKeepingTest::init() {
  // Each test gets a fresh folder and settings file, so armies kept by one test never reach the
  // next.
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
  settings_ =
      std::make_unique<QSettings>(Path("settings.ini"), QSettings::IniFormat);
  window_ = std::make_unique<MainWindow>(kSeed);
  QString fault;
  // KeepIn sets fault when saved armies fail to read. Here the settings start empty.
  window_->army_keeper().KeepIn(*settings_, fault);
  QVERIFY(fault.isEmpty());
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void ArmyKeepingTest::cleanup() {
  // Torn down in the reverse of their making: the window before the settings it was given, and the
  // folder last.
  window_.reset();
  settings_.reset();
  dir_.reset();
}

bool ArmyKeepingTest::OpenHorde() {
  Write(Path("horde.hostmuster-army.json"), HordeText());
  return window_->army_keeper().OpenArmyFile(Path("horde.hostmuster-army.json"),
                                             Never);
}

void ArmyKeepingTest::keptRowsOfAPlayersArmySurviveOpeningTheList() {
  // Orc Horde is the Orc army's text under another name, so it has the Orc unit rows that kOrc is
  // looked up with below.
  QVERIFY(OpenHorde());
  Generate();
  const auto& counts = window_->selection().List3.Lines();
  // Finds the first unit row with a count other than "0". Row 0 is passed over. If no row
  // qualifies, row ends at the size and ToggleRow must refuse it.
  int row = 1;
  while (row < static_cast<int>(counts.size()) &&
         !(cat::IsUnitRow(kOrc, row) && counts[row] != "0")) {
    ++row;
  }
  QVERIFY(window_->row_keeper().ToggleRow(row));
  Generate();
  // Generate keeps the row at its count. That count is what the saved list must bring back.
  const auto kept = window_->selection().holdings().Kept();
  QVERIFY(!kept.empty());
  QVERIFY(window_->list_keeper().SaveListAs(Path("kept.hostmuster.json")));

  window_->list_keeper().CloseList();
  // Moving to another army stops keeping, so the kept rows are empty before the list is opened.
  Armies()->setCurrentRow(0);
  QVERIFY(window_->selection().holdings().Kept().empty());
  // Opening the list selects the player's army it was drawn for and restores its kept rows as the
  // next press's constraints.
  QVERIFY(window_->list_keeper().OpenListFile(Path("kept.hostmuster.json")));
  QCOMPARE(Armies()->currentRow(), kFirstPlayers - 1);
  QCOMPARE(window_->selection().holdings().KeptArmy(), kFirstPlayers);
  QCOMPARE(window_->selection().NextPressConstraints().kept, kept);
}

void ArmyKeepingTest::openGivenAnArmyFileOffersToOpenItAsOne() {
  const QString path = Path("horde.hostmuster-army.json");
  Write(path, HordeText());
  // An army file is refused as a list and adds no army. The refusal offers the box checked next.
  QVERIFY(!window_->list_keeper().OpenListFile(path));
  QCOMPARE(Armies()->count(), cat::kArmyCount);
  auto* box = window_->findChild<QMessageBox*>("ArmyNotListBox");
  QVERIFY(box != nullptr);
  QCOMPARE(box->text(), QString("horde.hostmuster-army.json is a Hostmuster "
                                "army, not a list."));
  box->findChild<QPushButton*>("OpenAsArmyButton")->click();
  QCOMPARE(Armies()->count(), kFirstPlayers);
  QCOMPARE(Armies()->currentRow(), kFirstPlayers - 1);

  // The Open dialog shows lists and armies under filters of their own.
  QStringList filters;
  // Triggering Open blocks in the dialog, so the check is queued to run once the dialog is up. It
  // reads the filters and rejects. A failed QVERIFY inside leaves only the lambda, and the size
  // check after it also catches a lambda that never ran.
  QTimer::singleShot(0, this, [&filters] {
    auto* dialog =
        qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog != nullptr);
    filters = dialog->nameFilters();
    dialog->reject();
  });
  window_->findChild<QAction*>("MnuOpenItem")->trigger();
  QVERIFY(filters.size() > 1);
  // The first filter shows lists only. Some other filter shows armies only.
  QVERIFY(Shows(filters[0], "l.hostmuster.json"));
  QVERIFY(!Shows(filters[0], "a.hostmuster-army.json"));
  QVERIFY(std::any_of(filters.begin(), filters.end(), [](const QString& f) {
    return Shows(f, "a.hostmuster-army.json") && !Shows(f, "l.hostmuster.json");
  }));
}

// The list on show is always of the army selected: Open Army and Remove
// Army close a list of another.
void ArmyKeepingTest::openAndRemoveArmyCloseAListOfAnotherArmy() {
  // kOrc - 1 is the built-in Orc army's row.
  Armies()->setCurrentRow(kOrc - 1);
  Generate();
  QVERIFY(window_->list_keeper().shown_list());
  QVERIFY(OpenHorde());
  QCOMPARE(Armies()->currentRow(), kFirstPlayers - 1);
  QVERIFY(!window_->list_keeper().shown_list());
  QVERIFY(!window_->selection().ListSeed());

  // A list of the army itself stays while another player's army goes.
  Generate();
  std::string other = HordeText();
  // 9 is the length of "Orc Horde", renamed so that Band is a second player's army, not a
  // replacement for Horde.
  other.replace(other.find("Orc Horde"), 9, "Orc Band");
  Write(Path("band.hostmuster-army.json"), other);
  QVERIFY(window_->army_keeper().OpenArmyFile(Path("band.hostmuster-army.json"),
                                              Never));
  // Opening Band selects it, so the Horde list on show is closed.
  QVERIFY(!window_->list_keeper().shown_list());
  Armies()->setCurrentRow(kFirstPlayers - 1);
  Generate();
  // The result of SaveListAs goes unchecked. The OpenListFile check that follows fails if no file
  // was written.
  window_->list_keeper().SaveListAs(Path("horde.hostmuster.json"));
  QVERIFY(window_->list_keeper().OpenListFile(Path("horde.hostmuster.json")));
  QVERIFY(window_->list_keeper().shown_list());

  // Removing the list's army closes the list.
  QVERIFY(window_->army_keeper().RemoveSelectedArmy());
  // The selection falls back to the first built-in army, and the Horde list goes with its army.
  QCOMPARE(Armies()->currentRow(), 0);
  QVERIFY(!window_->list_keeper().shown_list());
  QVERIFY(!window_->selection().ListSeed());
}

void ArmyKeepingTest::removeArmyCanBeUndoneFromTheStatusBar() {
  QVERIFY(OpenHorde());
  Generate();
  const auto list = window_->list_keeper().shown_list();
  auto* undo = window_->findChild<QPushButton*>("UndoRemoveButton");
  QVERIFY(undo != nullptr);
  // The undo offer stays hidden until an army is removed.
  QVERIFY(!undo->isVisible());

  QVERIFY(window_->army_keeper().RemoveSelectedArmy());
  QCOMPARE(Armies()->count(), cat::kArmyCount);
  // "armies/own" holds each player's army as its file text. The removal writes the list at once.
  QVERIFY(settings_->value("armies/own").toStringList().isEmpty());
  QVERIFY(undo->isVisible());
  undo->click();
  QVERIFY(!undo->isVisible());
  QCOMPARE(Armies()->count(), kFirstPlayers);
  QCOMPARE(Armies()->currentRow(), kFirstPlayers - 1);
  // Undo restores the same text, the army's row and the selection.
  QCOMPARE(settings_->value("armies/own").toStringList(),
           QStringList{QString::fromStdString(HordeText())});
  // With the list of it that the removal closed.
  QCOMPARE(window_->list_keeper().shown_list(), list);
  // The offer can be taken only once.
  QVERIFY(!window_->army_keeper().UndoRemove());

  // An army opened after a removal ends the offer.
  QVERIFY(window_->army_keeper().RemoveSelectedArmy());
  // Opening an army after a removal drops the undo offer. The count is back to kFirstPlayers
  // because Horde itself was reopened.
  QVERIFY(OpenHorde());
  QVERIFY(!undo->isVisible());
  QVERIFY(!window_->army_keeper().UndoRemove());
  QCOMPARE(Armies()->count(), kFirstPlayers);
}

void ArmyKeepingTest::aSavedArmyThatNoLongerReadsIsKept() {
  // Bears the army format name and nothing else, so it cannot be read as an army.
  const QString unreadable = QStringLiteral(R"({"format": "hostmuster-army"})");
  window_.reset();
  // The value is written between windows, so the next window's KeepIn reads both texts at its
  // start.
  settings_->setValue(
      "armies/own",
      QStringList{unreadable, QString::fromStdString(HordeText())});
  window_ = std::make_unique<MainWindow>(kSeed);
  QString fault;
  window_->army_keeper().KeepIn(*settings_, fault);
  // Only the readable text becomes an army. The other is held aside with the reason it failed.
  QCOMPARE(Armies()->count(), kFirstPlayers);
  QVERIFY(fault.contains("no longer reads"));
  const auto& kept = window_->army_keeper().unreadable();
  QCOMPARE(kept.size(), std::size_t{1});
  QCOMPARE(kept[0].text, unreadable);
  QVERIFY(!kept[0].reason.isEmpty());
  // The fault KeepIn reports carries that same reason.
  QVERIFY(fault.contains(kept[0].reason));

  // Listed with its reason, and still saved after the armies change.
  auto* item = window_->findChild<QAction*>("MnuUnreadableArmiesItem");
  QVERIFY(item->isVisible());
  item->trigger();
  auto* list = window_->findChild<QListWidget*>("UnreadableList");
  QVERIFY(list != nullptr);
  QCOMPARE(list->item(0)->text(), kept[0].reason);
  Armies()->setCurrentRow(kFirstPlayers - 1);
  QVERIFY(window_->army_keeper().RemoveSelectedArmy());
  // Removing every readable army still writes the unreadable text back to the settings.
  QCOMPARE(settings_->value("armies/own").toStringList(),
           QStringList{unreadable});

  QVERIFY(window_->army_keeper().ExportUnreadable(0, Path("kept.json")));
  QFile exported(Path("kept.json"));
  QVERIFY(exported.open(QIODevice::ReadOnly));
  // The export writes the kept text as UTF-8, unchanged.
  QCOMPARE(exported.readAll(), unreadable.toUtf8());
  window_->army_keeper().RemoveUnreadable(0);
  QVERIFY(window_->army_keeper().unreadable().empty());
  // Removing the last unreadable entry empties the settings list and hides the menu item.
  QVERIFY(settings_->value("armies/own").toStringList().isEmpty());
  QVERIFY(!item->isVisible());
}

QTEST_MAIN(ArmyKeepingTest)
#include "army_keeping_test.moc"
