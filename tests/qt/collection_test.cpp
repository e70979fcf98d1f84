// The player's collection and kept rows as the player meets them in the
// window: Edit -> My Collection..., the settings that keep it, keeping rows
// from the result columns, their marks and the status bar, and presses
// that are refused or run out.
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>
#include <bit>
#include <memory>

#include "catalogue/army.h"
#include "catalogue/unit_rows.h"
#include "lists/army_file.h"
#include "lists/collection_file.h"
#include "qt/collection/collection_dialog.h"
#include "qt/collection/saved_collection.h"
#include "qt/line_list.h"
#include "qt/main_window.h"
#include "window/inputs.h"

using hostmuster::qt::CollectionDialog;
using hostmuster::qt::LineList;
using hostmuster::qt::MainWindow;
namespace cat = hostmuster::catalogue;
namespace lists = hostmuster::lists;

namespace {

// Army numbers count from 1, and the army list's rows from 0, hence kOrcIndex.
constexpr uint64_t kSeed = 11;
constexpr int kOrc = 5;
constexpr int kOrcIndex = kOrc - 1;
constexpr int kDwarf = 1;
// The three result columns. Keeping marks a row in all of them, and Shown joins their lines.
const char* const kColumns[] = {"List3", "List2", "List4"};

int Row(int army, const char* name) {
  // value() throws when the army has no row of that name, which fails the test.
  return cat::FindUnitRow(army, name).value();
}

QStringList Lines(const QListWidget& list) {
  QStringList lines;
  for (int row = 0; row < list.count(); ++row) lines << list.item(row)->text();
  return lines;
}

// What the message boxes shown over `parent` say, one line a box; the
// boxes are then closed, as the user would.
QString TakeWarning(QWidget& parent) {
  // Only direct children are looked at. Every box found is deleted, shown or not, so a later call
  // sees only new ones.
  QStringList texts;
  for (QMessageBox* box :
       parent.findChildren<QMessageBox*>(Qt::FindDirectChildrenOnly)) {
    if (box->isVisible()) texts << box->text();
    delete box;
  }
  return texts.join('\n');
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  // The write must take every byte, or the check fails in this helper only.
  QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  // A file that cannot be opened reads as empty, just like an empty file.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

}  // namespace

class CollectionTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void dialogEditsByKeyboardAndTheSettingsKeepIt();
  void cancelAndClear();
  void aDigitPastTheRangeIsRefusedAloud();
  void savedCountsGoByName_data();
  void savedCountsGoByName();
  void importReplacesEveryArmyAndExportWritesIt();
  void aRefusedImportSaysWhyAndChangesNothing_data();
  void aRefusedImportSaysWhyAndChangesNothing();
  void dialogFitsTheScreenForEveryArmy();
  void keepFromTheContextMenuMarksWithoutChangingText();
  void ctrlKTogglesTheCurrentRow();
  void onlyUnitRowsWithACountCanBeKept();
  void statusCountsKeptAndCappedRows();
  void armyChangeAndCloseStopKeeping();
  void aRefusedPressSaysWhyAndKeepsTheList();
  void aPressThatRanOutShowsItsListAndLine();
  void openingAFileLeavesTheSavedCollection();
  void aPlayersArmyIsListedDrawnKeptAndRemoved();

 private:
  void Generate() { Click("CmdGenerate"); }
  void Click(const char* name) {
    window_->findChild<QAbstractButton*>(name)->click();
  }
  void ChooseArmy(int army, const QString& target);
  CollectionDialog* OpenDialog();
  QSpinBox* Box(CollectionDialog& dialog, int row);
  LineList* Column(const char* name) {
    return window_->findChild<LineList*>(name);
  }
  QString Status(const char* name) {
    return window_->findChild<QLabel*>(name)->text();
  }
  QStringList Shown();
  int FirstKeepableRow();
  QAction* ContextMenuItem(const char* column, int row);
  void KeepByMenu(int row) { ContextMenuItem("List2", row)->trigger(); }
  QString Path(const QString& name) const { return dir_->filePath(name); }

  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<QSettings> settings_;
  std::unique_ptr<MainWindow> window_;
};

void CollectionTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
  settings_ =
      std::make_unique<QSettings>(Path("settings.ini"), QSettings::IniFormat);
  window_ = std::make_unique<MainWindow>(kSeed);
  // The collection keeper reads its counts from the settings and writes edits back to them, all in
  // this test's folder.
  window_->collection_keeper().KeepIn(*settings_);
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void CollectionTest::cleanup() {
  window_.reset();
  settings_.reset();
  dir_.reset();
}

void CollectionTest::ChooseArmy(int army, const QString& target) {
  // The army number counts from 1. The text in Text1 is selected first, so the keys typed replace
  // it.
  window_->findChild<QListWidget*>("List1")->setCurrentRow(army - 1);
  auto* box = window_->findChild<QLineEdit*>("Text1");
  box->selectAll();
  QTest::keyClicks(box, target);
}

CollectionDialog* CollectionTest::OpenDialog() {
  // A dialog closed before is deleted later: let it go first.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  window_->findChild<QAction*>("MnuCollectionItem")->trigger();
  auto* dialog = window_->findChild<CollectionDialog*>();
  // A dialog that never shows gives nullptr, which the callers check.
  if (dialog != nullptr && !QTest::qWaitForWindowExposed(dialog)) return {};
  return dialog;
}

QSpinBox* CollectionTest::Box(CollectionDialog& dialog, int row) {
  // Each unit row's box is named after its row number, "Owned" followed by the row.
  return dialog.findChild<QSpinBox*>(QStringLiteral("Owned%1").arg(row));
}

QStringList CollectionTest::Shown() {
  QStringList shown;
  for (const char* name : kColumns) shown << Lines(*Column(name)).join('|');
  // A snapshot of what the window shows: the three columns, one string each, then the Label2 and
  // SeedStatus texts.
  shown << Status("Label2") << Status("SeedStatus");
  return shown;
}

int CollectionTest::FirstKeepableRow() {
  const auto& counts = window_->selection().List3.Lines();
  // Starts at row 1, past the general, and takes the first unit row drawn with a count other than
  // "0". It gives -1 when there is none.
  for (int row = 1; row < static_cast<int>(counts.size()); ++row) {
    if (cat::IsUnitRow(kOrc, row) && counts[row] != "0") return row;
  }
  return -1;
}

// The one item of the context menu over `row` of `column`.
QAction* CollectionTest::ContextMenuItem(const char* column, int row) {
  LineList* list = Column(column);
  // Menus from earlier calls are deleted, so findChild finds the one this request makes.
  qDeleteAll(list->findChildren<QMenu*>("KeepMenu"));
  list->setCurrentRow(row);
  // Asks for the menu at the middle of the row's item, as a right-click there would.
  emit list->customContextMenuRequested(
      list->visualItemRect(list->item(row)).center());
  auto* menu = list->findChild<QMenu*>("KeepMenu");
  if (menu == nullptr) return nullptr;
  // The menu is hidden, so it does not stay open over the steps that follow. Its first action is
  // returned, or nullptr if it has none.
  menu->hide();
  return menu->actions().value(0);
}

void CollectionTest::dialogEditsByKeyboardAndTheSettingsKeepIt() {
  ChooseArmy(kOrc, "3000");
  CollectionDialog* dialog = OpenDialog();
  QVERIFY(dialog != nullptr);
  QVERIFY(dialog->windowTitle().contains("Orc"));
  // One box for each unit row and no other: not the general, nor the magic
  // and honours rows.
  const auto boxes = dialog->findChildren<QSpinBox*>();
  // unit_rows is a bit set of the army's unit rows, so its popcount is the number of boxes.
  QCOMPARE(boxes.size(), std::popcount(cat::BuiltInArmy(kOrc).unit_rows));
  for (QSpinBox* box : boxes) {
    // An empty box is no limit, shown by its placeholder.
    QCOMPARE(box->text(), QString());
    QCOMPARE(box->findChild<QLineEdit*>()->placeholderText(), QString("no limit"));
  }

  // The first box has the focus when the dialog opens: digits typed are
  // its count.
  dialog->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(dialog));
  auto* first = qobject_cast<QSpinBox*>(QApplication::focusWidget());
  QVERIFY(first != nullptr);
  QCOMPARE(first, boxes.front());
  QTest::keyClicks(first, "3");
  QCOMPARE(first->value(), 3);
  // The row number is read back from the box's name after "Owned".
  const int first_row = first->objectName().mid(QString("Owned").size()).toInt();
  // A click into a box, and the digits typed replace what it held.
  QSpinBox* goblins = Box(*dialog, Row(kOrc, "Goblins"));
  // Each click selects the whole text, so "20" replaces "12" instead of making 1220.
  for (const char* typed : {"12", "20"}) {
    QTest::mouseClick(goblins->findChild<QLineEdit*>(), Qt::LeftButton);
    QTRY_COMPARE(goblins->findChild<QLineEdit*>()->selectedText(), goblins->text());
    QTest::keyClicks(goblins->findChild<QLineEdit*>(), typed);
  }
  QCOMPARE(goblins->value(), 20);
  // Up and Down step through 0 to 999: from no limit Up is 1, and Down
  // stops at 0.
  QSpinBox* trolls = Box(*dialog, Row(kOrc, "Trolls"));
  trolls->setFocus();
  QTest::keyClick(trolls, Qt::Key_Up);
  QCOMPARE(trolls->value(), 1);
  QTest::keyClick(trolls, Qt::Key_Down);
  QTest::keyClick(trolls, Qt::Key_Down);
  QCOMPARE(trolls->value(), 0);
  // Enter in a box is OK.
  QTest::keyClick(trolls, Qt::Key_Return);
  // Enter accepts the dialog. It may already be hidden, or only have its result set.
  QVERIFY(dialog->isHidden() || dialog->result() == QDialog::Accepted);

  hostmuster::generator::RowCounts expected;
  expected.Set(first_row, 3);
  expected.Set(Row(kOrc, "Goblins"), 20);
  expected.Set(Row(kOrc, "Trolls"), 0);
  // Only the boxes given a value hold a count. An empty box sets nothing, and 0 is kept as a count
  // of its own.
  QCOMPARE(window_->selection().holdings().Collection(kOrc), expected);
  QCOMPARE(window_->selection().NextPressConstraints().owned, expected);
  // By name, so that a moved row keeps its count.
  QCOMPARE(settings_->value("collection/Orc/Goblins").toInt(), 20);

  // The next start reads it back.
  window_.reset();
  // A new QSettings object reads the file back from disk, as the next start would.
  settings_ =
      std::make_unique<QSettings>(Path("settings.ini"), QSettings::IniFormat);
  window_ = std::make_unique<MainWindow>(kSeed);
  window_->collection_keeper().KeepIn(*settings_);
  QCOMPARE(window_->selection().holdings().Collection(kOrc), expected);
  // Counts are kept per army, and the Dwarf army was never edited.
  QVERIFY(window_->selection().holdings().Collection(kDwarf).empty());
}

void CollectionTest::aDigitPastTheRangeIsRefusedAloud() {
  ChooseArmy(kOrc, "1000");
  CollectionDialog* dialog = OpenDialog();
  QVERIFY(dialog != nullptr);
  QSpinBox* box = Box(*dialog, Row(kOrc, "Goblins"));
  box->setFocus();
  auto* note = dialog->findChild<QLabel*>("RangeNote");
  QVERIFY(note != nullptr);
  QVERIFY(!note->isVisible());
  // "1500" keeps 150, because the fourth digit would pass 999. "15x" keeps 15. The third character
  // tells the two cases apart.
  for (const char* typed : {"1500", "15x"}) {
    box->clear();
    QTest::keyClicks(box, typed);
    QCOMPARE(box->value(), typed[2] == '0' ? 150 : 15);
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(),
             QString("Goblins: a count is 0 to 999, or empty for no limit."));
    // The next count taken clears it.
    QTest::keyClick(box, Qt::Key_Backspace);
    QVERIFY(!note->isVisible());
  }
  dialog->reject();
}

void CollectionTest::cancelAndClear() {
  lists::Collection start;
  // Row 3 of the Dwarf army is owned four times.
  start.owned[kDwarf].Set(3, 4);
  window_->collection_keeper().SetCollection(start);

  CollectionDialog* dialog = OpenDialog();
  QVERIFY(dialog != nullptr);
  // The box for row 3 shows the count from the collection set above.
  QCOMPARE(Box(*dialog, 3)->value(), 4);
  // Alt+C is Clear, and Escape is Cancel.
  dialog->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(dialog));
  // A box has the focus, not the area that scrolls them.
  QVERIFY(QApplication::focusWidget()->parentWidget() ==
          Box(*dialog, 3)->parentWidget());
  QTest::keyClick(dialog, Qt::Key_C, Qt::AltModifier);
  // The button's click follows its pressed look.
  QTRY_COMPARE(Box(*dialog, 3)->value(), CollectionDialog::kNoLimit);
  QTest::keyClick(Box(*dialog, 3), Qt::Key_Escape);
  QVERIFY(dialog->isHidden());
  // Escape cancels, so the Clear done before it never reaches the keeper.
  QCOMPARE(window_->collection_keeper().collection(), start);

  dialog = OpenDialog();
  QVERIFY(dialog != nullptr);
  dialog->findChild<QPushButton*>("ClearButton")->click();
  dialog->accept();
  QCOMPARE(window_->collection_keeper().collection(), lists::Collection{});
  // An empty collection leaves no key in the settings at all.
  QVERIFY(settings_->allKeys().isEmpty());
}

void CollectionTest::savedCountsGoByName_data() {
  QTest::addColumn<QString>("key");
  QTest::addColumn<QVariant>("value");
  // The row whose count should be read, or -1 when the entry should be passed over.
  QTest::addColumn<int>("row");  // -1: passed over
  QTest::newRow("a row by name")
      << "Trolls" << QVariant(3) << Row(kOrc, "Trolls");
  QTest::newRow("a row no longer there") << "Squigs" << QVariant(3) << -1;
  QTest::newRow("the general") << "Orc Boss" << QVariant(1) << -1;
  QTest::newRow("above 999") << "Trolls" << QVariant(1000) << -1;
  QTest::newRow("below 0") << "Trolls" << QVariant(-1) << -1;
  QTest::newRow("not a number") << "Trolls" << QVariant("many") << -1;
  // Read back from the file, every value is text.
  QTest::newRow("as the file has it")
      << "Trolls" << QVariant("3") << Row(kOrc, "Trolls");
  QTest::newRow("minus zero") << "Trolls" << QVariant("-0") << -1;
  QTest::newRow("plus sign") << "Trolls" << QVariant("+3") << -1;
  QTest::newRow("with a fraction") << "Trolls" << QVariant("3.0") << -1;
  QTest::newRow("leading zero") << "Trolls" << QVariant("03") << -1;
  QTest::newRow("blank before") << "Trolls" << QVariant(" 3") << -1;
}

void CollectionTest::savedCountsGoByName() {
  QFETCH(QString, key);
  QFETCH(QVariant, value);
  QFETCH(int, row);
  settings_->setValue("collection/Orc/" + key, value);
  const lists::Collection read =
      hostmuster::qt::ReadSavedCollection(*settings_);
  hostmuster::generator::RowCounts expected;
  // value.toInt() gives the count expected, such as 3 for both QVariant(3) and "3".
  if (row >= 0) expected.Set(row, value.toInt());
  QCOMPARE(read.owned[kOrc], expected);
}

void CollectionTest::importReplacesEveryArmyAndExportWritesIt() {
  lists::Collection before;
  before.owned[kDwarf].Set(3, 4);
  window_->collection_keeper().SetCollection(before);
  ChooseArmy(kOrc, "3000");
  // Counts go by army name and then row name. Skaven is read as army cat::kArmyCount, as the
  // Warlock check below shows.
  Write(Path("mine.json"),
        R"({"format": "hostmuster-collection", "version": 1, "armies": )"
        R"({"Orc": {"Goblins": 20, "Trolls": 3}, "Skaven": {"Warlock": 2}}})");

  CollectionDialog* dialog = OpenDialog();
  QVERIFY(dialog != nullptr);
  QVERIFY(dialog->ImportFile(Path("mine.json")));
  QCOMPARE(Box(*dialog, Row(kOrc, "Trolls"))->value(), 3);
  // The file is the whole collection, edits after the import included.
  Box(*dialog, Row(kOrc, "Trolls"))->setValue(2);
  QVERIFY(dialog->ExportFile(Path("out.json")));
  const lists::CollectionRead exported =
      lists::ReadCollectionFile(ReadAll(Path("out.json")).toStdString());
  QVERIFY2(exported.collection, exported.error.c_str());
  QCOMPARE(*exported.collection, dialog->collection());
  // The import replaced every army, so the Dwarf count set before it is gone.
  QVERIFY(exported.collection->owned[kDwarf].empty());
  QCOMPARE(exported.collection->owned[kOrc].Get(Row(kOrc, "Trolls")), 2);
  QCOMPARE(exported.collection->owned[cat::kArmyCount].Get(
               Row(cat::kArmyCount, "Warlock")),
           2);

  // Nothing reaches the window before OK.
  QCOMPARE(window_->collection_keeper().collection(), before);
  dialog->accept();
  QCOMPARE(window_->collection_keeper().collection(), *exported.collection);
}

void CollectionTest::aRefusedImportSaysWhyAndChangesNothing_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("reason");
  QTest::newRow("not JSON") << QByteArray("Goblins: 20\n") << "JSON";
  QTest::newRow("a list file")
      << QByteArray(R"({"format": "hostmuster-list", "version": 1})")
      << "not a collection";
  QTest::newRow("unknown army")
      << QByteArray(R"({"format": "hostmuster-collection", "version": 1, )"
                    R"("armies": {"Gnomes": {}}})")
      << "Gnomes";
  QTest::newRow("count above 999")
      << QByteArray(R"({"format": "hostmuster-collection", "version": 1, )"
                    R"("armies": {"Orc": {"Trolls": 1000}}})")
      << "1000";
  // The empty bytes mark the folder case: a directory stands where the file would be.
  QTest::newRow("a folder") << QByteArray() << "regular file";
}

void CollectionTest::aRefusedImportSaysWhyAndChangesNothing() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, reason);
  ChooseArmy(kOrc, "3000");
  lists::Collection before;
  before.owned[kOrc].Set(Row(kOrc, "Trolls"), 1);
  window_->collection_keeper().SetCollection(before);
  QString path = Path("bad.json");
  if (bytes.isEmpty()) {
    path = Path("folder.json");
    QVERIFY(QDir().mkdir(path));
  } else {
    Write(path, bytes);
  }

  CollectionDialog* dialog = OpenDialog();
  QVERIFY(dialog != nullptr);
  Box(*dialog, Row(kOrc, "Goblins"))->setValue(7);
  const lists::Collection editing = dialog->collection();
  QVERIFY(!dialog->ImportFile(path));
  const QString warning = TakeWarning(*dialog);
  // One line only, naming the file's fault.
  QVERIFY2(warning.startsWith("Cannot import ") && warning.contains(reason) &&
               !warning.contains('\n'),
           qPrintable(warning));
  // A refused import leaves the dialog's edits as they were, including the Goblins count set just
  // before.
  QCOMPARE(dialog->collection(), editing);
  dialog->accept();
  // Accepting then applies those edits: the Trolls count from before plus the Goblins count of 7.
  QCOMPARE(window_->collection_keeper().collection(), editing);
}

// At 96 dpi and, run again by ctest, at 192.
void CollectionTest::dialogFitsTheScreenForEveryArmy() {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  for (int army = 1; army <= cat::kArmyCount; ++army) {
    window_->findChild<QListWidget*>("List1")->setCurrentRow(army - 1);
    CollectionDialog* dialog = OpenDialog();
    QVERIFY(dialog != nullptr);
    // The frame, title bar included, must lie within the screen's available area.
    QVERIFY2(screen.contains(dialog->frameGeometry()),
             qPrintable(dialog->windowTitle()));
    // Nothing squeezed below what it shows, nor laid over the buttons.
    const auto* about =
        dialog->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    const auto* rows = dialog->findChild<QScrollArea*>();
    const auto* buttons = dialog->findChild<QDialogButtonBox*>();
    QVERIFY(about->height() >= about->sizeHint().height());
    QVERIFY(rows->height() >= rows->minimumHeight());
    const auto* files = dialog->findChild<QPushButton*>("ImportButton");
    // In dialog coordinates, the scroll area ends above the Import button, and that button ends
    // above the button box.
    QVERIFY2(rows->geometry().bottom() < files->mapTo(dialog, QPoint()).y() &&
                 files->mapTo(dialog, QPoint(0, files->height())).y() <
                     buttons->mapTo(dialog, QPoint()).y(),
             qPrintable(dialog->windowTitle()));
    for (QSpinBox* box : dialog->findChildren<QSpinBox*>()) {
      // "no limit" and three digits show whole.
      QVERIFY(box->width() >= box->minimumSizeHint().width());
    }
    // Deleted at once, so the next OpenDialog finds the new army's dialog.
    delete dialog;
  }
}

void CollectionTest::keepFromTheContextMenuMarksWithoutChangingText() {
  ChooseArmy(kOrc, "3000");
  Generate();
  const int row = FirstKeepableRow();
  QVERIFY(row > 0);
  const QString count = Column("List3")->item(row)->text();
  const QString name = Column("List2")->item(row)->text();
  const QStringList before = Shown();

  // The menu is taken from List4, the third column, while the keeping shows in all three.
  QAction* keep = ContextMenuItem("List4", row);
  QVERIFY(keep != nullptr);
  // The & marks the shortcut letter. The text names the row's count and its name.
  QCOMPARE(keep->text(), "&Keep " + count + ' ' + name);
  keep->trigger();
  QCOMPARE(window_->selection().holdings().Kept().Get(row), count.toInt());
  // Keeping marks rows but changes no text in any column or status.
  QCOMPARE(Shown(), before);
  for (const char* column : kColumns) {
    QVERIFY(Column(column)->IsMarked(row));
    // Only the row kept is marked, not its neighbour.
    QVERIFY(!Column(column)->IsMarked(row + 1));
  }

  // The next list keeps the row at its count, and its mark.
  Generate();
  // The next press draws the kept row at the same count.
  QCOMPARE(Column("List3")->item(row)->text(), count);
  QVERIFY(Column("List2")->IsMarked(row));

  QAction* stop = ContextMenuItem("List2", row);
  QCOMPARE(stop->text(), "Stop &keeping " + name);
  stop->trigger();
  QVERIFY(window_->selection().holdings().Kept().empty());
  for (const char* column : kColumns) QVERIFY(!Column(column)->IsMarked(row));
}

void CollectionTest::ctrlKTogglesTheCurrentRow() {
  ChooseArmy(kOrc, "3000");
  Generate();
  const int row = FirstKeepableRow();
  window_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  LineList* counts = Column("List3");
  counts->setFocus();
  counts->setCurrentRow(row);
  // Ctrl+K acts on the current row of the focused column, and a second press stops keeping it.
  QTest::keyClick(counts, Qt::Key_K, Qt::ControlModifier);
  QVERIFY(window_->selection().holdings().Kept().Has(row));
  QTest::keyClick(counts, Qt::Key_K, Qt::ControlModifier);
  QVERIFY(window_->selection().holdings().Kept().empty());
}

void CollectionTest::onlyUnitRowsWithACountCanBeKept() {
  ChooseArmy(kOrc, "3000");
  // Before any list is drawn there is no row to keep.
  QVERIFY(!window_->findChild<QAction*>("MnuKeepRowItem")->isEnabled());
  Generate();
  const auto& counts = window_->selection().List3.Lines();
  const int magic = cat::MagicRow(kOrc);
  int none = -1;
  // Finds the first unit row below the magic row that was drawn with a count of "0". There may be
  // none, which leaves none at -1.
  for (int row = 1; row < magic && none < 0; ++row) {
    if (counts[row] == "0") none = row;
  }
  // The general, a unit row of none, the magic row and the total line.
  for (int row : {0, none, magic, Column("List2")->count() - 1}) {
    if (row < 0) continue;
    QAction* keep = ContextMenuItem("List2", row);
    QVERIFY(keep != nullptr);
    QVERIFY2(!keep->isEnabled(), qPrintable(QString::number(row)));
    QVERIFY(!window_->row_keeper().ToggleRow(row));
    QVERIFY(!window_->findChild<QAction*>("MnuKeepRowItem")->isEnabled());
  }
  QVERIFY(window_->selection().holdings().Kept().empty());
}

void CollectionTest::statusCountsKeptAndCappedRows() {
  ChooseArmy(kOrc, "3000");
  QCOMPARE(Status("KeptStatus"), QString());
  lists::Collection collection;
  collection.owned[kOrc].Set(Row(kOrc, "Goblins"), 30);
  collection.owned[kOrc].Set(Row(kOrc, "Ogres"), 30);
  // Only the selected army's rows count toward the caps in the status.
  collection.owned[kDwarf].Set(3, 1);  // not the army selected
  window_->collection_keeper().SetCollection(collection);
  QCOMPARE(Status("KeptStatus"), QString("Collection caps 2 rows"));
  Generate();
  window_->row_keeper().ToggleRow(FirstKeepableRow());
  // Kept rows and capped rows share one status, joined by a middle dot.
  QCOMPARE(Status("KeptStatus"),
           QString("1 row kept · collection caps 2 rows"));
  window_->collection_keeper().SetCollection({});
  QCOMPARE(Status("KeptStatus"), QString("1 row kept"));
}

void CollectionTest::armyChangeAndCloseStopKeeping() {
  ChooseArmy(kOrc, "3000");
  Generate();
  const int row = FirstKeepableRow();
  QVERIFY(window_->row_keeper().ToggleRow(row));
  // A click on another army, as the user makes it.
  auto* armies = window_->findChild<QListWidget*>("List1");
  // A real click, so the army change goes through the same path the user takes.
  QTest::mouseClick(armies->viewport(), Qt::LeftButton, {},
                    armies->visualItemRect(armies->item(0)).center());
  QCOMPARE(window_->selection().List1.SelectedIndex(), 0);
  QVERIFY(window_->selection().holdings().Kept().empty());
  QVERIFY(!Column("List2")->IsMarked(row));
  QCOMPARE(Status("KeptStatus"), QString());
  // The Orc list still shown is no list to keep rows of for a Dwarf press.
  QVERIFY(!window_->row_keeper().ToggleRow(row));

  armies->setCurrentRow(kOrcIndex);
  // Back on Orc, that Orc list can keep rows again. Close then stops keeping them.
  QVERIFY(window_->row_keeper().ToggleRow(row));
  window_->findChild<QAction*>("MnuCloseitem")->trigger();
  QVERIFY(window_->selection().holdings().Kept().empty());
  QCOMPARE(Status("KeptStatus"), QString());
}

void CollectionTest::aRefusedPressSaysWhyAndKeepsTheList() {
  ChooseArmy(kOrc, "3000");
  Generate();
  const int row = FirstKeepableRow();
  QVERIFY(window_->row_keeper().ToggleRow(row));
  const int kept = window_->selection().holdings().Kept().Get(row).value();
  lists::Collection fewer;
  // The collection allows one fewer than the kept count, so the press cannot keep the row, and it
  // is refused.
  fewer.owned[kOrc].Set(row, kept - 1);
  window_->collection_keeper().SetCollection(fewer);
  const QStringList shown = Shown();

  Generate();
  // Exactly one box is shown for the refusal.
  const auto boxes = window_->findChildren<QMessageBox*>(Qt::FindDirectChildrenOnly);
  QCOMPARE(boxes.size(), 1);
  QVERIFY(boxes.front()->text().endsWith('.'));
  QCOMPARE(boxes.front()->informativeText(),
           QString("Nothing was drawn; the list on show stays."));
  const QString line = TakeWarning(*window_);
  // The refusal names the unit row whose count cannot be met.
  QVERIFY2(line.contains(QString::fromUtf8(cat::kCatalogue[kOrc][row].Name)),
           qPrintable(line));
  QCOMPARE(Shown(), shown);
  QVERIFY(Column("List2")->IsMarked(row));
}

void CollectionTest::aPressThatRanOutShowsItsListAndLine() {
  ChooseArmy(kOrc, "3000");
  lists::Collection nothing;
  // Every unit row below the magic row is owned zero times, so the press runs out before its
  // target.
  for (int row = 1; row < cat::MagicRow(kOrc); ++row) {
    if (cat::IsUnitRow(kOrc, row)) nothing.owned[kOrc].Set(row, 0);
  }
  window_->collection_keeper().SetCollection(nothing);
  Generate();
  // Running out shows no box, only a status note, and the list is still drawn with its seed.
  QCOMPARE(TakeWarning(*window_), QString());
  QVERIFY(Status("SeedStatus").startsWith("Seed "));
  QVERIFY2(Status("WarningStatus").startsWith("The collection runs out at "),
           qPrintable(Status("WarningStatus")));
  // A note, whole: in the bar's own colour, and on a second line where the
  // bar has no room for it.
  auto* note = window_->findChild<QLabel*>("WarningStatus");
  // An empty style sheet means the note has the bar's own colour.
  QCOMPARE(note->styleSheet(), QString());
  QVERIFY(note->wordWrap());
  QVERIFY(Status("WarningStatus").endsWith("; the list ends there."));
  // The status line's rows, by name.
  QVERIFY(window_->findChild<QLabel*>("KeptStatus")->toolTip().startsWith("Owned: "));
  // It is about the inputs it was drawn with: a change of them clears it.
  lists::Collection some = nothing;
  // Any change to the collection clears the note, because it described the earlier inputs.
  some.owned[kOrc].Set(Row(kOrc, "Trolls"), 2);
  window_->collection_keeper().SetCollection(some);
  QCOMPARE(Status("WarningStatus"), QString());
  window_->collection_keeper().SetCollection(nothing);
  Generate();
  QVERIFY(!Status("WarningStatus").isEmpty());
  // The next list that does reach its target clears the line.
  window_->collection_keeper().SetCollection({});
  QCOMPARE(Status("WarningStatus"), QString());
  Generate();
  QCOMPARE(Status("WarningStatus"), QString());
}

void CollectionTest::openingAFileLeavesTheSavedCollection() {
  ChooseArmy(kOrc, "3000");
  Generate();
  // This list is saved before any collection or kept row exists.
  QVERIFY(window_->list_keeper().SaveListAs(Path("list.hostmuster.json")));
  const QStringList shown = Shown();

  lists::Collection mine;
  mine.owned[kOrc].Set(Row(kOrc, "Trolls"), 1);
  window_->collection_keeper().SetCollection(mine);
  Generate();
  QVERIFY(window_->row_keeper().ToggleRow(FirstKeepableRow()));
  // The settings keys after the player's collection is written. Opening the file must leave them
  // as they are.
  const QStringList saved_keys = settings_->allKeys();

  // The file was drawn with neither: it shows and verifies as drawn, and
  // its (empty) kept rows replace the player's.
  QVERIFY(window_->list_keeper().OpenListFile(Path("list.hostmuster.json")));
  // Only the three columns are compared. The status texts may differ.
  QCOMPARE(Shown().mid(0, 3), shown.mid(0, 3));
  QCOMPARE(Status("WarningStatus"), QString());
  QVERIFY(window_->selection().holdings().Kept().empty());
  QVERIFY(
      hostmuster::window::ShownInputs(window_->selection()).constraints.empty());
  // The player's collection stays, for the next press and in the settings.
  QCOMPARE(window_->collection_keeper().collection(), mine);
  // The next press still follows the player's collection for the selected army.
  QCOMPARE(window_->selection().NextPressConstraints().owned, mine.owned[kOrc]);
  QCOMPARE(settings_->allKeys(), saved_keys);
}

void CollectionTest::aPlayersArmyIsListedDrawnKeptAndRemoved() {
  std::string text = lists::WriteArmyFile(cat::BuiltInArmy(kOrc));
  // 13 is the length of "name": "Orc", replaced here with a new name and an edition field.
  text.replace(text.find(R"("name": "Orc")"), 13,
               R"("name": "Orc Horde", "edition": "spring 2027")");
  const QString file = Path("horde.hostmuster-army.json");
  {
    // The braces close the file, so every byte is on disk before OpenArmyFile reads it.
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(text.data(), static_cast<qint64>(text.size()));
  }
  QString fault;
  window_->army_keeper().KeepIn(*settings_, fault);
  const auto never = [](const QString&) { return false; };
  QVERIFY(window_->army_keeper().OpenArmyFile(file, never));
  auto* armies = window_->findChild<QListWidget*>("List1");
  // A player's army is added after the built-in ones and selected, shown in italic with its
  // edition in the tooltip.
  QCOMPARE(armies->count(), cat::kArmyCount + 1);
  QCOMPARE(armies->currentRow(), cat::kArmyCount);
  QCOMPARE(armies->item(cat::kArmyCount)->text(), QStringLiteral("Orc Horde"));
  QVERIFY(armies->item(cat::kArmyCount)->font().italic());
  QVERIFY(armies->item(cat::kArmyCount)->toolTip().contains("spring 2027"));
  // A collection file's part for the players' armies, imported, reaches
  // the army by its name; a row it does not have is kept, not lost.
  lists::Collection imported;
  // Players' armies are counted by army name and then row name. "Giant Squigs" is not one of this
  // army's rows but is kept anyway.
  imported.players["Orc Horde"]["Goblins"] = 12;
  imported.players["Orc Horde"]["Giant Squigs"] = 4;
  window_->collection_keeper().SetCollection(imported);
  const int goblins = Row(kOrc, "Goblins");
  // The count reaches the army's Goblins row by name.
  QCOMPARE(window_->selection().NextPressConstraints().owned.Get(goblins),
           std::optional<int>(12));
  // My Collection edits it by its own rows.
  CollectionDialog* dialog = OpenDialog();
  QVERIFY(dialog != nullptr);
  QVERIFY(dialog->windowTitle().contains("Orc Horde"));
  QCOMPARE(Box(*dialog, goblins)->value(), 12);
  Box(*dialog, goblins)->setValue(7);
  Box(*dialog, Row(kOrc, "Trolls"))->setValue(2);
  dialog->accept();
  lists::Collection edited = imported;
  edited.players["Orc Horde"] = {
      {"Giant Squigs", 4}, {"Goblins", 7}, {"Trolls", 2}};
  QCOMPARE(window_->collection_keeper().collection(), edited);
  QCOMPARE(window_->selection().NextPressConstraints().owned.Get(goblins),
           std::optional<int>(7));
  // Unowned again, the army leaves nothing but the row it lacks.
  dialog = OpenDialog();
  QVERIFY(dialog != nullptr);
  dialog->ClearRows();
  dialog->accept();
  // Clearing the dialog drops only the rows the army has. The row it lacks stays.
  edited.players["Orc Horde"] = {{"Giant Squigs", 4}};
  QCOMPARE(window_->collection_keeper().collection(), edited);
  window_->collection_keeper().SetCollection({});

  // It draws the very list the Orc army draws.
  const QStringList horde_list = [&] {
    // The same seed for both presses, so the player's army and the built-in Orc must draw alike.
    window_->list_keeper().SetSeedForNextPress("77");
    Generate();
    return Shown();
  }();
  ChooseArmy(kOrc, "1000");
  window_->list_keeper().SetSeedForNextPress("77");
  Generate();
  // The columns and the total; the status names the army.
  QCOMPARE(horde_list.mid(0, 4), Shown().mid(0, 4));
  // The imported counts are set again, so the settings hold them for the next start.
  window_->collection_keeper().SetCollection(imported);

  // The settings hold the army's text: it outlives its file.
  QVERIFY(QFile::remove(file));
  // The settings object is kept across the new window, and the army file is already gone.
  window_.reset();
  window_ = std::make_unique<MainWindow>(kSeed);
  window_->army_keeper().KeepIn(*settings_, fault);
  window_->collection_keeper().KeepIn(*settings_);
  QVERIFY(fault.isEmpty());
  armies = window_->findChild<QListWidget*>("List1");
  QCOMPARE(armies->count(), cat::kArmyCount + 1);
  // and the settings what the player owns of it.
  QCOMPARE(window_->collection_keeper().collection().players, imported.players);
  armies->setCurrentRow(cat::kArmyCount);
  QCOMPARE(window_->selection().NextPressConstraints().owned.Get(goblins),
           std::optional<int>(12));

  // Another army of the same name replaces it only when the player agrees.
  text.replace(text.find("spring 2027"), 11, "autumn 2027");
  {
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(text.data(), static_cast<qint64>(text.size()));
  }
  // The same name with the answer no refuses the new file. With the answer yes it replaces the
  // army in place, so the count stays the same.
  QVERIFY(!window_->army_keeper().OpenArmyFile(file, never));
  QVERIFY(window_->army_keeper().OpenArmyFile(
      file, [](const QString&) { return true; }));
  QCOMPARE(armies->count(), cat::kArmyCount + 1);
  QVERIFY(armies->item(cat::kArmyCount)->toolTip().contains("autumn 2027"));

  // A file that is no army changes nothing and says why.
  QFile::remove(file);
  // The file was removed, so opening fails, shows a box and adds nothing.
  QVERIFY(!window_->army_keeper().OpenArmyFile(file, never));
  QCOMPARE(armies->count(), cat::kArmyCount + 1);
  auto* box = window_->findChild<QMessageBox*>();
  QVERIFY(box != nullptr);
  QVERIFY(box->text().contains("cannot open"));
  box->close();

  QVERIFY(window_->army_keeper().RemoveSelectedArmy());
  QCOMPARE(armies->count(), cat::kArmyCount);
  QCOMPARE(armies->currentRow(), 0);
  // Row 0 is a built-in army, which cannot be removed.
  QVERIFY(!window_->army_keeper().RemoveSelectedArmy());
  QVERIFY(settings_->value("armies/own").toStringList().isEmpty());
}

QTEST_MAIN(CollectionTest)
#include "collection_test.moc"
