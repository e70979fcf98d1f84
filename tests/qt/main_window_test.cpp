// Drives the real widgets of the main window, as a user would, and checks
// what the user would see.
#include "qt/main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QSettings>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <QtTest>
#include <memory>
#include <string>

#include "catalogue/armies.h"
#include "catalogue/magic_items.h"
#include "qt/collection/collection_dialog.h"
#include "qt/line_list.h"

using hostmuster::qt::LineList;
using hostmuster::qt::MainWindow;
namespace cat = hostmuster::catalogue;

namespace {

// Every window here is made with seed 7, so a press draws the same list on every run.
constexpr uint64_t kSeed = 7;
// The last names line of a finished list: eight spaces, then TOTAL.
const QString kTotalLine = QStringLiteral("        TOTAL");

// The check boxes and option buttons, whose states the option tests compare.
const QStringList kOptionControls = {
    "Check1",     "Check2",       "CheckTryOrb", "CheckMax",  "Checkmin",
    "OptMaxNorm", "OptMaxDouble", "OptMinNorm",  "OptMinHalf"};

// The lines a list shows, without the blank rows that only keep the
// result columns the same length.
QStringList Lines(const QListWidget& list) {
  QStringList lines;
  for (int row = 0; row < list.count(); ++row) {
    // Stops at the first row with no flags at all, the first of the padding rows.
    if (list.item(row)->flags() == Qt::NoItemFlags) break;
    lines << list.item(row)->text();
  }
  return lines;
}

// The model's lines as QStrings, to compare with what the widgets show.
QStringList Lines(const std::vector<std::string>& lines) {
  QStringList out;
  for (const std::string& line : lines) out << QString::fromStdString(line);
  return out;
}

// The letter that `text` underlines, lower case; none without one ("&&" is
// an ampersand).
QChar Mnemonic(const QString& text) {
  // Looks at each character and the one after it; "&&" skips both. "Save&As" gives 'a', "A&&B"
  // gives none, and a trailing '&' gives none.
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    if (text[i + 1] != QLatin1Char('&')) return text[i + 1].toLower();
    ++i;
  }
  return {};
}

// The captions that share a letter among `captions`, as "a: Save&As, Open
// &Army"; empty when each letter reaches one.
QStringList SharedMnemonics(const QStringList& captions) {
  // QMap keeps letters in order, so the report lists them in that order.
  QMap<QChar, QStringList> by_letter;
  for (const QString& caption : captions) {
    const QChar letter = Mnemonic(caption);
    if (!letter.isNull()) by_letter[letter] << caption;
  }
  QStringList shared;
  for (auto it = by_letter.cbegin(); it != by_letter.cend(); ++it) {
    // Only a letter shared by two or more captions is reported.
    if (it.value().size() > 1) {
      shared << QString(it.key()) + ": " + it.value().join(", ");
    }
  }
  return shared;
}

// The captions that Alt+letter can reach in `dialog` as it shows now:
// buttons, group boxes, labels that name a control, tabs.
QStringList ShownCaptions(const QWidget& dialog) {
  QStringList captions;
  for (const auto* button : dialog.findChildren<QAbstractButton*>()) {
    // isVisibleTo the dialog, so controls on hidden tab pages are left out even before the dialog
    // is shown.
    if (button->isVisibleTo(&dialog)) captions << button->text();
  }
  for (const auto* box : dialog.findChildren<QGroupBox*>()) {
    if (box->isVisibleTo(&dialog)) captions << box->title();
  }
  for (const auto* label : dialog.findChildren<QLabel*>()) {
    if (label->buddy() != nullptr && label->isVisibleTo(&dialog)) {
      captions << label->text();
    }
  }
  // Tab titles are reachable whichever page shows, so all of them count.
  for (const auto* tabs : dialog.findChildren<QTabWidget*>()) {
    for (int tab = 0; tab < tabs->count(); ++tab) {
      captions << tabs->tabText(tab);
    }
  }
  return captions;
}

// SharedMnemonics of `dialog` with each page of its tabs shown in turn.
QStringList SharedMnemonicsOf(QWidget& dialog) {
  // The captions as first shown, then each tab page in turn with the tab titles; a clash seen on
  // several pages is reported once.
  QStringList shared = SharedMnemonics(ShownCaptions(dialog));
  for (auto* tabs : dialog.findChildren<QTabWidget*>()) {
    for (int tab = 0; tab < tabs->count(); ++tab) {
      tabs->setCurrentIndex(tab);
      shared << SharedMnemonics(ShownCaptions(dialog));
    }
  }
  shared.removeDuplicates();
  return shared;
}

// Clicks the indicator, which every style counts as part of the button.
void ClickIndicator(QAbstractButton* button,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  // 7 pixels in, at half the height: on the indicator rather than the caption.
  QTest::mouseClick(button, Qt::LeftButton, modifiers,
                    QPoint(7, button->height() / 2));
}

void ClickRow(QListWidget* list, int row,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  // The centre of the row's rectangle in the viewport, which takes the list's mouse events.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                    list->visualItemRect(list->item(row)).center());
}

// The font the tests draw with, at every dpi they run at.
QFont TestFont(qreal points = 9) {
  // initTestCase checks the family is really installed, so every measurement below uses it.
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(points);
  return font;
}

// The widest line the names column can be asked to show: a unit name, an
// honour line of any troop unit with any title, a magic item or a
// bloodline.
QString WidestNameLine(const QFontMetrics& metrics) {
  QString widest;
  const auto consider = [&](std::string_view text) {
    const QString line = QString::fromUtf8(text.data(), qsizetype(text.size()));
    // Widest by measured advance in the given metrics, not by character count.
    if (metrics.horizontalAdvance(line) > metrics.horizontalAdvance(widest)) {
      widest = line;
    }
  };
  // Indexes 1 to kArmyCount of kCatalogue.
  for (int army = 1; army <= cat::kArmyCount; ++army) {
    for (const cat::UnitEntry& entry : cat::kCatalogue[army]) {
      consider(entry.Name);
      // Only infantry and cavalry get honour lines, built as name, joint and title.
      if (entry.Kind != cat::kKindInfantry && entry.Kind != cat::kKindCavalry) {
        continue;
      }
      for (std::string_view title : cat::kHonourTitles) {
        consider(std::string(entry.Name) + std::string(cat::kHonourJoint) +
                 std::string(title));
      }
    }
  }
  for (const cat::MagicItem& item : cat::kMagicItems) consider(item.Name);
  for (const cat::BloodlineEntry& line : cat::kBloodlines) consider(line.Name);
  return widest;
}

// The gap the style leaves between a row's edge and its text.
int TextMargin(const QWidget* list) {
  // The style's focus frame margin plus one pixel.
  return list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr,
                                    list) +
         1;
}

int RowTopInWindow(const QListWidget* list, int row) {
  const QRect rect = list->visualItemRect(list->item(row));
  // Window coordinates, so rows of different lists can be compared directly.
  return list->viewport()->mapTo(list->window(), rect.topLeft()).y();
}

// The widgets drawn over `widget`: its later siblings that overlap it.
QList<QRect> CoveringSiblings(const QWidget* widget) {
  QList<QRect> covers;
  const QObjectList& siblings = widget->parentWidget()->children();
  // Later children are painted over earlier ones, so only siblings after widget can cover it.
  for (qsizetype i = siblings.indexOf(widget) + 1; i < siblings.size(); ++i) {
    const auto* above = qobject_cast<const QWidget*>(siblings[i]);
    // Hidden siblings paint nothing.
    if (above != nullptr && above->isVisible()) covers << above->geometry();
  }
  return covers;
}

// Every character of every number shown lies inside the list's viewport,
// inside the room its row leaves for text (or it would be cut short), and
// clear of the widgets drawn over the list.
void ExpectNumbersWhole(const LineList* list) {
  // Measured in the list's own line font.
  const QFontMetricsF metrics(list->LineFont());
  const int margin = TextMargin(list);
  const QRect view = list->viewport()->rect();
  const QList<QRect> covers = CoveringSiblings(list);
  for (int row = 0; row < list->count(); ++row) {
    const QString line = list->item(row)->text();
    const QRect item = list->visualItemRect(list->item(row));
    // Blank rows, and rows whose centre is out of view, are skipped.
    if (line.trimmed().isEmpty() || !view.contains(item.center())) continue;
    // The room for text is the row, less the margin on each side, clipped to the viewport.
    const QRectF room = QRectF(item.adjusted(margin, 0, -margin, 0) & view);
    qreal left = item.left() + margin;
    for (const QChar digit : line) {
      // Each character's box joins its advance and its ink over the row's height, so ink that
      // overhangs the advance is caught too.
      const QRectF ink = metrics.boundingRect(digit).translated(left, 0);
      const QRectF box = QRectF(left, item.top(),
                                metrics.horizontalAdvance(digit), item.height())
                             .united(QRectF(ink.left(), item.top(), ink.width(),
                                            item.height()));
      const QString where = QStringLiteral("%1 row %2 '%3'")
                                .arg(list->objectName())
                                .arg(row)
                                .arg(line);
      QVERIFY2(room.contains(box), qPrintable(where));
      // Moved to the parent's coordinates, where the siblings' geometry is given.
      const QRectF in_parent = box.translated(
          list->viewport()->mapTo(list->parentWidget(), QPoint(0, 0)));
      for (const QRect& cover : covers) {
        QVERIFY2(!in_parent.intersects(QRectF(cover)), qPrintable(where));
      }
      // The next character starts one advance on, as for text drawn from the left margin.
      left += metrics.horizontalAdvance(digit);
    }
  }
}

// The pixels of its container that `button`'s caption paints: the
// container drawn with the caption against drawn without it.
QList<QPoint> CaptionInk(QAbstractButton& button) {
  QWidget& container = *button.parentWidget();
  // Grabbed with the caption, then without it, and the text is put back; every pixel that differs
  // belongs to the caption.
  const QImage with = container.grab().toImage();
  const QString caption = button.text();
  button.setText(QString());
  const QImage without = container.grab().toImage();
  button.setText(caption);
  QList<QPoint> ink;
  for (int y = 0; y < with.height(); ++y) {
    for (int x = 0; x < with.width(); ++x) {
      if (with.pixel(x, y) != without.pixel(x, y)) ink << QPoint(x, y);
    }
  }
  return ink;
}

// `button`'s container as it looks without the button.
QImage WithoutButton(QAbstractButton& button) {
  // Hidden for the grab only, then shown again.
  button.hide();
  const QImage image = button.parentWidget()->grab().toImage();
  button.show();
  return image;
}

// The colour most pixels of `image` inside `area` have.
QRgb CommonColour(const QImage& image, const QRect& area) {
  QHash<QRgb, int> counts;
  // Clipped to the image, so an area reaching past it reads no pixel outside.
  const QRect inside = area & image.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      ++counts[image.pixel(x, y)];
    }
  }
  // Zero when the area holds no pixels.
  QRgb common = 0;
  int most = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    // Strictly greater, so on a tie the colour met first in the hash's order wins.
    if (it.value() > most) {
      most = it.value();
      common = it.key();
    }
  }
  return common;
}

QColor TextColour(const QWidget* widget) {
  // The widget's own palette, so a colour set on the control itself is what is compared.
  return widget->palette().color(QPalette::Active, QPalette::WindowText);
}

QColor GreyText() {
  // The application's disabled text colour: the grey a withdrawn option should show.
  return QApplication::palette().color(QPalette::Disabled,
                                       QPalette::WindowText);
}

}  // namespace

// Tests that drive the real widgets. Each test gets a new window made with kSeed and shown active;
// cleanup drops it and restores the test font.
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void startsWithDefaults();
  void placesControlsAtTheirTwips();
  void captionsFitTheirBoxes();
  void tabsInTabIndexOrder_data();
  void tabsInTabIndexOrder();
  void menusKeepTheirItemsFirstWithNewOnesAfter();
  void noTwoItemsOfAMenuOrDialogShareAMnemonic();
  void generateFillsResultColumns();
  void generateRewritesTargetIntoTheBox();
  void optionClicksFollowTheControls_data();
  void optionClicksFollowTheControls();
  void targetBelowThousandBarsUseMin();
  void typingKeepsTheCaret();
  void enterInTargetDoesNotGenerate();
  void armyListAlwaysKeepsOneArmy();
  void resultLinesDragOutAsText();
  void listsTakeNoDrops();
  void longestListKeepsEveryDigitInView_data();
  void longestListKeepsEveryDigitInView();
  void resultColumnsScrollInStep_data();
  void resultColumnsScrollInStep();
  void longLinesShowInFullAsTooltips();
  void optionCaptionsShareOneFont();
  void focusShowsOnEmptyResultLists();
  void targetTakesDropsAsOneLine_data();
  void targetTakesDropsAsOneLine();
  void iconIsBlackOnWhiteInBothSizes();
  // Last: it runs the application's own event loop.
  void exitEndsTheEventLoop();

 private:
  template <typename Widget>
  Widget* Child(const char* name) {
    // Every caller dereferences the result, so a missing widget ends the whole run with qFatal.
    auto* widget = window_->findChild<Widget*>(QString::fromLatin1(name));
    if (widget == nullptr) qFatal("no widget named %s", name);
    return widget;
  }
  QLineEdit* Target() { return Child<QLineEdit>("Text1"); }
  void ReplaceTarget(const QString& text) {
    // Focus, select all, then type, so the keys replace the text as a user's would.
    Target()->setFocus();
    Target()->selectAll();
    QTest::keyClicks(Target(), text);
  }
  // The option controls for which a QAbstractButton predicate holds.
  QSet<QString> OptionControlsWhere(bool (QAbstractButton::*test)() const);
  void OpenWindow();
  void GenerateLongestList();
  void ExpectColumnsInStep();
  // List3 holds the counts, List2 the names and List4 the points.
  LineList* Counts() { return Child<LineList>("List3"); }
  LineList* Names() { return Child<LineList>("List2"); }
  LineList* Points() { return Child<LineList>("List4"); }

  std::unique_ptr<MainWindow> window_;
};

void MainWindowTest::initTestCase() {
  QApplication::setFont(TestFont());
  // QFontInfo gives the family actually used, so a substituted font fails here instead of skewing
  // every measurement.
  QCOMPARE(QFontInfo(QApplication::font()).family(),
           QStringLiteral("DejaVu Sans"));
}

void MainWindowTest::init() { OpenWindow(); }

void MainWindowTest::cleanup() {
  window_.reset();
  // Restores 9 pt after a test that changed the size.
  QApplication::setFont(TestFont());
}

void MainWindowTest::OpenWindow() {
  window_ = std::make_unique<MainWindow>(kSeed);
  window_->show();
  // Waits for an active window, so focus and keys reach it.
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

// The longest list the catalogue can produce: Orc at the highest target,
// with every option that adds lines.
void MainWindowTest::GenerateLongestList() {
  // Row 4 is Orc.
  ClickRow(Child<QListWidget>("List1"), 4);
  ReplaceTarget("18000");
  for (const char* name :
       {"Check2", "CheckTryOrb", "Checkmin", "CheckMax", "OptMaxDouble"}) {
    // Each click toggles from the start state, where only Check1 is checked.
    ClickIndicator(Child<QAbstractButton>(name));
  }
  // Magic items stay on, since Check1 is on from the start and is not clicked.
  QVERIFY(Child<QCheckBox>("Check1")->isChecked());
  QTest::mouseClick(Child<QPushButton>("CmdGenerate"), Qt::LeftButton);
  QCOMPARE(Lines(*Names()).last(), kTotalLine);
  // Long enough to scroll, once the lists have laid out their rows.
  QTRY_VERIFY(Names()->verticalScrollBar()->maximum() > 0);
}

// One scroll position, and every row's count, name and points on one line.
void MainWindowTest::ExpectColumnsInStep() {
  const int value = Names()->verticalScrollBar()->value();
  // All three columns at one scroll position.
  QCOMPARE(Counts()->verticalScrollBar()->value(), value);
  QCOMPARE(Points()->verticalScrollBar()->value(), value);
  for (LineList* list : {Counts(), Points()}) {
    QCOMPARE(list->count(), Names()->count());
    // Columns of equal length and equal visible height.
    QCOMPARE(list->viewport()->height(), Names()->viewport()->height());
  }
  for (int row = 0; row < Names()->count(); ++row) {
    // Each row's top matches its names row, window to window.
    QCOMPARE(RowTopInWindow(Counts(), row), RowTopInWindow(Names(), row));
    QCOMPARE(RowTopInWindow(Points(), row), RowTopInWindow(Names(), row));
  }
}

QSet<QString> MainWindowTest::OptionControlsWhere(
    bool (QAbstractButton::*test)() const) {
  QSet<QString> names;
  for (const QString& name : kOptionControls) {
    // &QWidget::isEnabled also fits this parameter, since a pointer to a base's member converts to
    // one of the derived class.
    if ((Child<QAbstractButton>(name.toLatin1().constData())->*test)()) {
      names << name;
    }
  }
  return names;
}

void MainWindowTest::startsWithDefaults() {
  QCOMPARE(window_->windowTitle(), QStringLiteral("Hostmuster"));

  auto* armies = Child<QListWidget>("List1");
  // 13 armies, exactly one of them chosen.
  QCOMPARE(armies->count(), 13);
  QCOMPARE(armies->selectedItems().size(), 1);
  QCOMPARE(armies->selectedItems().front()->text(), QStringLiteral("Dwarf"));

  QCOMPARE(Target()->text(), QStringLiteral("1000"));
  // The focus starts in the target box.
  QCOMPARE(QApplication::focusWidget(), Target());

  QCOMPARE(OptionControlsWhere(&QAbstractButton::isChecked),
           QSet<QString>{"Check1"});
  for (const char* name :
       {"Check1", "Check2", "CheckTryOrb", "CheckMax", "Checkmin"}) {
    QVERIFY2(Child<QCheckBox>(name)->isEnabled(), name);
  }
  for (const char* name :
       {"OptMaxNorm", "OptMaxDouble", "OptMinNorm", "OptMinHalf"}) {
    auto* option = Child<QRadioButton>(name);
    QVERIFY2(!option->isEnabled(), name);
    // A withdrawn option reads in the application's grey.
    QCOMPARE(TextColour(option), GreyText());
  }

  for (const char* name : {"List2", "List3", "List4"}) {
    QCOMPARE(Child<QListWidget>(name)->count(), 0);
  }
  // Label2 is the total: 0 before any list is drawn.
  QCOMPARE(Child<QLabel>("Label2")->text(), QStringLiteral("0"));
  QCOMPARE(Child<QLabel>("Label3")->text(),
           QStringLiteral(" Actual Army Size = "));
}

void MainWindowTest::placesControlsAtTheirTwips() {
  // The expected pixels hold at 96 dpi only.
  if (window_->logicalDpiX() != 96 || window_->logicalDpiY() != 96) {
    QSKIP("the pixel positions below are for 96 dpi");
  }
  // 15 twips to the pixel; inner controls are placed inside their frame.
  QCOMPARE(window_->centralWidget()->size(), QSize(736, 459));
  // 440 pixels are 6600 twips at 15 to the pixel.
  QCOMPARE(Child<QWidget>("List2")->geometry(), QRect(440, 8, 209, 381));
  QCOMPARE(Child<QWidget>("Text1")->geometry(), QRect(184, 352, 57, 25));
  auto* frame = Child<QGroupBox>("Frame3");
  // Frame3, which has no title, sits inside the Options frame.
  QCOMPARE(frame->parentWidget()->objectName(), QStringLiteral("Frame1"));
  QCOMPARE(frame->geometry(), QRect(80, 160, 89, 57));
  QCOMPARE(frame->title(), QString());
  QCOMPARE(Child<QGroupBox>("Frame1")->title(), QStringLiteral("Options"));
  auto* doubled = Child<QWidget>("OptMaxDouble");
  QCOMPARE(doubled->parentWidget(), frame);
  // OptMaxDouble is placed within Frame3, not the window.
  QCOMPARE(doubled->geometry(), QRect(8, 32, 57, 17));

  for (const char* name : {"Label1", "Label2", "Label3", "Label4"}) {
    const QFont font = Child<QLabel>(name)->font();
    // The labels are all in MS Sans Serif at 9.75 pt, bold.
    QCOMPARE(font.family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(font.pointSizeF(), 9.75);
    QCOMPARE(font.weight(), QFont::Bold);
  }
  QCOMPARE(Child<QWidget>("List1")->toolTip(),
           QStringLiteral("Select your army"));

  // Enlarging the window moves nothing.
  window_->resize(window_->size() + QSize(300, 200));
  // A short wait lets the resize be handled before the geometry is read again.
  QTest::qWait(10);
  QCOMPARE(Child<QWidget>("List2")->geometry(), QRect(440, 8, 209, 381));
  QCOMPARE(Child<QWidget>("Text1")->geometry(), QRect(184, 352, 57, 25));
}

void MainWindowTest::captionsFitTheirBoxes() {
  // The boxes cannot grow, and a font wider than the one the layout was
  // drawn for cuts captions off at the right: ink in the last column.
  for (const char* name :
       {"Check1", "Check2", "CheckTryOrb", "CheckMax", "Checkmin", "OptMaxNorm",
        "OptMaxDouble", "OptMinNorm", "OptMinHalf", "Label1", "Label2",
        "Label3", "Label4"}) {
    // Each control grabbed alone; its rightmost column must be one colour from top to bottom.
    const QImage image = Child<QWidget>(name)->grab().toImage();
    const int last = image.width() - 1;
    for (int y = 1; y < image.height(); ++y) {
      QVERIFY2(image.pixel(last, y) == image.pixel(last, 0), name);
    }
  }
}

void MainWindowTest::tabsInTabIndexOrder_data() {
  QTest::addColumn<QStringList>("clicks");
  QTest::addColumn<QStringList>("order");
  // Disabled option buttons take no focus, so they join the chain only once Use Max and Use Min
  // are checked.
  QTest::newRow("factor options disabled")
      << QStringList{}
      << QStringList{"CmdGenerate", "CmdExt",   "List1", "Check1",
                     "Check2",      "Checkmin", "List2", "List3",
                     "CheckTryOrb", "CheckMax", "List4", "Text1"};
  QTest::newRow("factor options offered")
      << QStringList{"CheckMax", "Checkmin"}
      << QStringList{"CmdGenerate",  "CmdExt",     "List1",      "Check1",
                     "Check2",       "Checkmin",   "List2",      "List3",
                     "CheckTryOrb",  "CheckMax",   "OptMinNorm", "OptMinHalf",
                     "OptMaxDouble", "OptMaxNorm", "List4",      "Text1"};
}

void MainWindowTest::tabsInTabIndexOrder() {
  QFETCH(QStringList, clicks);
  QFETCH(QStringList, order);
  for (const QString& name : clicks) {
    ClickIndicator(Child<QAbstractButton>(name.toLatin1().constData()));
  }
  // Starting from the target, last in the order, the first Tab goes round to CmdGenerate and the
  // last comes back to the target.
  Target()->setFocus();

  QStringList visited;
  for (qsizetype i = 0; i < order.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // One Tab per expected widget, recording where the focus lands.
    visited << QApplication::focusWidget()->objectName();
  }
  QCOMPARE(visited, order);
}

void MainWindowTest::menusKeepTheirItemsFirstWithNewOnesAfter() {
  QStringList bar;
  for (QAction* menu : window_->menuBar()->actions()) bar << menu->text();
  // Only File and Edit on the bar.
  QCOMPARE(bar, (QStringList{"&File", "&Edit"}));

  const auto items = [this](const char* menu_name) {
    return Child<QMenu>(menu_name)->actions();
  };
  QStringList file;
  for (QAction* item : items("MnuFile")) file << item->text();
  // The first items in their order, then the newer ones after them.
  QCOMPARE(file, (QStringList{"&Open", "&Close", "E&xit", "&save", "Save&As",
                              "&Print...", "Open Ar&my...", "&Remove Army",
                              "&Unreadable Armies...", "Draw &Together..."}));
  QStringList edit;
  for (QAction* item : items("MnuEdit")) edit << item->text();
  QCOMPARE(edit, (QStringList{"Set&Points", "SetA&Rmy", "&Copy List",
                              "Draw with &Seed...", "&My Collection...",
                              "&Keep Row"}));

  // Close and Keep wait for a list, Remove Army for a player's army;
  // Unreadable Armies shows only when a saved army no longer reads.
  QList<QAction*> all = items("MnuFile") + items("MnuEdit");
  for (QAction* item : all) {
    // Unreadable Armies is the only hidden item; of the shown items, only Close, Keep Row and
    // Remove Army are greyed.
    QCOMPARE(item->isVisible(),
             item->objectName() != "MnuUnreadableArmiesItem");
    if (!item->isVisible()) continue;
    QCOMPARE(item->isEnabled(), item->objectName() != "MnuCloseitem" &&
                                    item->objectName() != "MnuKeepRowItem" &&
                                    item->objectName() != "MnuRemoveArmyItem");
  }
}

void MainWindowTest::noTwoItemsOfAMenuOrDialogShareAMnemonic() {
  QStringList bar;
  for (QAction* menu : window_->menuBar()->actions()) {
    bar << menu->text();
    QStringList items;
    for (QAction* item : menu->menu()->actions()) items << item->text();
    // Each menu's items are checked within that menu, and the menu titles among themselves below.
    const QStringList shared = SharedMnemonics(items);
    QVERIFY2(shared.isEmpty(), qPrintable(shared.join("; ")));
  }
  QVERIFY2(SharedMnemonics(bar).isEmpty(), qPrintable(bar.join(", ")));

  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  // OpenTogether is given a path inside the temporary folder and returns its dialog.
  QList<QWidget*> dialogs = {window_->OpenTogether(dir.filePath("secrets"))};
  window_->findChild<QAction*>("MnuCollectionItem")->trigger();
  dialogs << window_->findChild<hostmuster::qt::CollectionDialog*>();
  // Unreadable Armies... shows only with a saved army that does not read.
  QSettings settings(dir.filePath("settings.ini"), QSettings::IniFormat);
  // One own army stored as "{}" in a settings file in the temporary folder; the keeper is then
  // kept in these settings, with any fault reported into fault.
  settings.setValue("armies/own", QStringList{"{}"});
  QString fault;
  window_->army_keeper().KeepIn(settings, fault);
  window_->findChild<QAction*>("MnuUnreadableArmiesItem")->trigger();
  dialogs << window_->findChild<QDialog*>("UnreadableArmiesDialog");
  for (QWidget* dialog : dialogs) {
    // A dialog that was not found fails here.
    QVERIFY(dialog != nullptr);
    const QStringList shared = SharedMnemonicsOf(*dialog);
    QVERIFY2(shared.isEmpty(),
             qPrintable(dialog->windowTitle() + ": " + shared.join("; ")));
    // Each dialog is closed once checked.
    dialog->close();
  }
  // The keeper must not outlive the settings it saves to.
  window_.reset();
}

void MainWindowTest::generateFillsResultColumns() {
  auto* names = Child<QListWidget>("List2");
  auto* counts = Child<QListWidget>("List3");
  auto* points = Child<QListWidget>("List4");
  // The second press replaces the first list rather than adding to it.
  for (int press = 0; press < 2; ++press) {
    QTest::mouseClick(Child<QPushButton>("CmdGenerate"), Qt::LeftButton);

    // The counts are filled in each time.
    QVERIFY(counts->count() > 0);
    QCOMPARE(Lines(*names).last(), kTotalLine);
    // The total label equals the last line of the points column.
    QCOMPARE(Child<QLabel>("Label2")->text(), Lines(*points).last());
    const auto& selection = window_->selection();
    // Each column shows exactly the model's lines.
    QCOMPARE(Lines(*names), Lines(selection.List2.Lines()));
    QCOMPARE(Lines(*counts), Lines(selection.List3.Lines()));
    QCOMPARE(Lines(*points), Lines(selection.List4.Lines()));
  }
}

void MainWindowTest::generateRewritesTargetIntoTheBox() {
  ReplaceTarget("500");
  // 500 is below 1000, so Use Min is barred before the run.
  QVERIFY(!Child<QCheckBox>("Checkmin")->isEnabled());

  QTest::mouseClick(Child<QPushButton>("CmdGenerate"), Qt::LeftButton);

  // The run raised a too-small target to the default; the box shows it and
  // the target's own handling offered "Use Min" again.
  QCOMPARE(Target()->text(), QStringLiteral("1000"));
  QVERIFY(Child<QCheckBox>("Checkmin")->isEnabled());
  QVERIFY(!Child<QCheckBox>("Checkmin")->isChecked());
}

void MainWindowTest::optionClicksFollowTheControls_data() {
  QTest::addColumn<QStringList>("clicks");
  QTest::addColumn<QStringList>("checked");
  QTest::addColumn<QStringList>("disabled");
  // The pairs greyed while their check box is off.
  const QStringList max_off = {"OptMaxNorm", "OptMaxDouble"};
  const QStringList min_off = {"OptMinNorm", "OptMinHalf"};

  // Each row: clicks in order, then exactly the option controls checked and exactly those disabled
  // afterwards.
  QTest::newRow("use max selects normal")
      << QStringList{"CheckMax"}
      << QStringList{"Check1", "CheckMax", "OptMaxNorm"} << min_off;
  QTest::newRow("double after use max")
      << QStringList{"CheckMax", "OptMaxDouble"}
      << QStringList{"Check1", "CheckMax", "OptMaxDouble"} << min_off;
  // Qt would untoggle a clicked option; the control keeps it selected.
  QTest::newRow("double clicked twice stays double")
      << QStringList{"CheckMax", "OptMaxDouble", "OptMaxDouble"}
      << QStringList{"Check1", "CheckMax", "OptMaxDouble"} << min_off;
  // Use Max clicked off and on again starts over at Normal.
  QTest::newRow("use max again forgets double")
      << QStringList{"CheckMax", "OptMaxDouble", "CheckMax", "CheckMax"}
      << QStringList{"Check1", "CheckMax", "OptMaxNorm"} << min_off;
  QTest::newRow("use max off")
      << QStringList{"CheckMax", "OptMaxDouble", "CheckMax"}
      << QStringList{"Check1"} << max_off + min_off;
  QTest::newRow("half after use min")
      << QStringList{"Checkmin", "OptMinHalf"}
      << QStringList{"Check1", "Checkmin", "OptMinHalf"} << max_off;
  QTest::newRow("disabled option ignores a click")
      << QStringList{"OptMaxNorm"} << QStringList{"Check1"}
      << max_off + min_off;
  // Turning magic off withdraws Try for Orb but keeps its check.
  QTest::newRow("magic off greys a checked try for orb")
      << QStringList{"CheckTryOrb", "Check1"} << QStringList{"CheckTryOrb"}
      << QStringList{"CheckTryOrb"} + max_off + min_off;
  QTest::newRow("magic on again offers try for orb still checked")
      << QStringList{"CheckTryOrb", "Check1", "Check1"}
      << QStringList{"Check1", "CheckTryOrb"} << max_off + min_off;
}

void MainWindowTest::optionClicksFollowTheControls() {
  QFETCH(QStringList, clicks);
  QFETCH(QStringList, checked);
  QFETCH(QStringList, disabled);
  for (const QString& name : clicks) {
    ClickIndicator(Child<QAbstractButton>(name.toLatin1().constData()));
  }

  // Exactly the checked set, no more.
  QCOMPARE(OptionControlsWhere(&QAbstractButton::isChecked),
           QSet<QString>(checked.begin(), checked.end()));
  const QSet<QString> enabled = OptionControlsWhere(&QWidget::isEnabled);
  // The disabled set is every option control less the enabled ones.
  QCOMPARE(
      QSet<QString>(kOptionControls.begin(), kOptionControls.end()) - enabled,
      QSet<QString>(disabled.begin(), disabled.end()));

  // An offered option reads in window text, "Try for Orb" in button text,
  // anything withdrawn in grey.
  const QPalette palette = QApplication::palette();
  for (const char* name :
       {"OptMaxNorm", "OptMaxDouble", "OptMinNorm", "OptMinHalf"}) {
    auto* option = Child<QRadioButton>(name);
    // Each option is compared with the colour it should have in its present state.
    QCOMPARE(TextColour(option), option->isEnabled()
                                     ? palette.color(QPalette::WindowText)
                                     : GreyText());
  }
  auto* orb = Child<QCheckBox>("CheckTryOrb");
  QCOMPARE(TextColour(orb),
           orb->isEnabled() ? palette.color(QPalette::ButtonText) : GreyText());
}

void MainWindowTest::targetBelowThousandBarsUseMin() {
  auto* use_min = Child<QCheckBox>("Checkmin");
  ClickIndicator(use_min);
  // Half is chosen first, so the test can see that choice dropped.
  ClickIndicator(Child<QRadioButton>("OptMinHalf"));

  ReplaceTarget("999");
  // The model takes the text as typed.
  QCOMPARE(window_->selection().Text1.Text(), "999");
  QVERIFY(!use_min->isEnabled());
  QVERIFY(!use_min->isChecked());
  for (const char* name : {"OptMinNorm", "OptMinHalf"}) {
    QVERIFY2(!Child<QRadioButton>(name)->isEnabled(), name);
    QVERIFY2(!Child<QRadioButton>(name)->isChecked(), name);
  }

  // One key at a time into an emptied box: barred until the fourth digit.
  Target()->clear();
  // 1, 10 and 100 are all below 1000.
  for (const char* key : {"1", "0", "0"}) {
    QTest::keyClicks(Target(), key);
    QVERIFY2(!use_min->isEnabled(), qPrintable(Target()->text()));
  }
  // The fourth digit makes 1000.
  QTest::keyClicks(Target(), "0");
  QVERIFY(use_min->isEnabled());
  QVERIFY(!use_min->isChecked());

  // Deleting the whole text at once leaves "Use Min" as it was.
  Target()->selectAll();
  QTest::keyClick(Target(), Qt::Key_Delete);
  // The model's text is empty, yet Use Min stays enabled.
  QCOMPARE(window_->selection().Text1.Text(), "");
  QVERIFY(use_min->isEnabled());
}

void MainWindowTest::typingKeepsTheCaret() {
  Target()->setFocus();
  // Home then Right puts the caret after the 1 of 1000; typing 57 there gives 157000, so no update
  // moved the caret to the end.
  QTest::keyClick(Target(), Qt::Key_Home);
  QTest::keyClick(Target(), Qt::Key_Right);
  QTest::keyClicks(Target(), "57");
  QCOMPARE(Target()->text(), QStringLiteral("157000"));
  QCOMPARE(window_->selection().Text1.Text(), "157000");
}

void MainWindowTest::enterInTargetDoesNotGenerate() {
  Target()->setFocus();
  // Both the main Return key and the keypad's Enter.
  QTest::keyClick(Target(), Qt::Key_Return);
  QTest::keyClick(Target(), Qt::Key_Enter);
  QCOMPARE(Child<QListWidget>("List2")->count(), 0);
  QCOMPARE(Child<QLabel>("Label2")->text(), QStringLiteral("0"));
  // The focus stays in the box.
  QCOMPARE(QApplication::focusWidget(), Target());
}

void MainWindowTest::armyListAlwaysKeepsOneArmy() {
  auto* armies = Child<QListWidget>("List1");
  const auto shown = [armies] {
    const QList<QListWidgetItem*> chosen = armies->selectedItems();
    return chosen.size() == 1 ? chosen.front()->text() : QString();
  };
  const auto& model = window_->selection().List1;

  ClickRow(armies, 4);
  QCOMPARE(shown(), QStringLiteral("Orc"));
  // The model follows the widget's row.
  QCOMPARE(model.SelectedIndex(), 4);

  // A control-click would deselect in a plain single-selection list.
  ClickRow(armies, 4, Qt::ControlModifier);
  QCOMPARE(shown(), QStringLiteral("Orc"));
  QCOMPARE(model.SelectedIndex(), 4);

  // 20 pixels below the last of the 13 rows: empty space under the list's items.
  const QRect last = armies->visualItemRect(armies->item(12));
  QTest::mouseClick(armies->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(last.center().x(), last.bottom() + 20));
  QCOMPARE(shown(), QStringLiteral("Orc"));
  QCOMPARE(model.SelectedIndex(), 4);

  // Down moves the choice to the next row, High Elf.
  QTest::keyClick(armies, Qt::Key_Down);
  QCOMPARE(shown(), QStringLiteral("High Elf"));
  QCOMPARE(model.SelectedIndex(), 5);
}

void MainWindowTest::resultLinesDragOutAsText() {
  QTest::mouseClick(Child<QPushButton>("CmdGenerate"), Qt::LeftButton);
  for (const char* name : {"List2", "List3", "List4"}) {
    auto* list = Child<QListWidget>(name);
    QVERIFY(list->dragEnabled());
    // A drag that may move takes the lines out of the list when it ends.
    QCOMPARE(list->model()->supportedDragActions(),
             Qt::DropActions(Qt::CopyAction));
    // Row 2, then a control-click adds row 0; the dragged text lists them in row order, joined by
    // a newline.
    ClickRow(list, 2);
    ClickRow(list, 0, Qt::ControlModifier);
    const std::unique_ptr<QMimeData> dragged(
        list->model()->mimeData(list->selectionModel()->selectedIndexes()));
    QCOMPARE(dragged->text(),
             list->item(0)->text() + "\n" + list->item(2)->text());

    // A shift-click from row 0 to row 3 selects rows 0 to 3.
    ClickRow(list, 3, Qt::ShiftModifier);
    QCOMPARE(list->selectedItems().size(), 4);
  }
}

void MainWindowTest::listsTakeNoDrops() {
  QTest::mouseClick(Child<QPushButton>("CmdGenerate"), Qt::LeftButton);
  // Rows as another item view would drag them, which a list model accepts.
  QListWidget source;
  source.addItem("Dropped line");
  // Encoded as Qt's item model data, which a list with drops turned on would insert.
  const std::unique_ptr<QMimeData> payload(
      source.model()->mimeData({source.model()->index(0, 0)}));

  for (const char* name : {"List1", "List2", "List3", "List4"}) {
    auto* list = Child<QListWidget>(name);
    const QStringList before = Lines(*list);
    const QPointF at = list->visualItemRect(list->item(0)).center();
    // A drag enter, then a drop, sent to the viewport as a drag would send them.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction,
                          payload.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &enter);
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, payload.get(),
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &drop);
    // Refused, and the list's lines are unchanged.
    QVERIFY2(!drop.isAccepted(), name);
    QCOMPARE(Lines(*list), before);
  }
}

void MainWindowTest::longestListKeepsEveryDigitInView_data() {
  // The same checks at 9 pt and at 12 pt.
  QTest::addColumn<qreal>("points");
  QTest::newRow("DejaVu Sans 9 pt") << qreal(9);
  QTest::newRow("DejaVu Sans 12 pt") << qreal(12);
}

void MainWindowTest::longestListKeepsEveryDigitInView() {
  QFETCH(qreal, points);
  // The window is made again after the font change, so its layout uses the new size.
  window_.reset();
  QApplication::setFont(TestFont(points));
  OpenWindow();
  // Three presses; each list is checked at the top and again scrolled to the end.
  for (int press = 0; press < 3; ++press) {
    GenerateLongestList();
    ExpectNumbersWhole(Counts());
    ExpectNumbersWhole(Points());

    QScrollBar* bar = Names()->verticalScrollBar();
    bar->setValue(bar->maximum());
    ExpectColumnsInStep();
    ExpectNumbersWhole(Counts());
    ExpectNumbersWhole(Points());
    // The total's row is in full view beside its label.
    const int last = Points()->count() - 1;
    // The last points line is the total that Label2 shows.
    QCOMPARE(Points()->item(last)->text(), Child<QLabel>("Label2")->text());
    for (LineList* list : {Names(), Points()}) {
      const QRect row = list->visualItemRect(list->item(last));
      QVERIFY2(list->viewport()->rect().contains(row),
               qPrintable(list->objectName()));
    }
  }
}

void MainWindowTest::resultColumnsScrollInStep_data() {
  QTest::addColumn<QString>("list");
  QTest::addColumn<QString>("action");
  QTest::addColumn<bool>("from_end");
  // Wheel down from the top and wheel up from the end in each column, so there is always room to
  // move.
  for (const char* list : {"List3", "List2", "List4"}) {
    QTest::addRow("wheel down on %s", list) << list << "wheel down" << false;
    QTest::addRow("wheel up on %s", list) << list << "wheel up" << true;
  }
  // The remaining rows cover the keys and the scroll bar.
  QTest::newRow("End in names") << "List2"
                                << "End" << false;
  QTest::newRow("Page Down in points") << "List4"
                                       << "PageDown" << false;
  // The focus lands on the first count, out of view; the next key brings
  // the count it moves to into view.
  QTest::newRow("Down in counts") << "List3"
                                  << "Down" << true;
  QTest::newRow("bar of names") << "List2"
                                << "bar" << false;
}

void MainWindowTest::resultColumnsScrollInStep() {
  QFETCH(QString, list);
  QFETCH(QString, action);
  QFETCH(bool, from_end);
  GenerateLongestList();
  QScrollBar* names_bar = Names()->verticalScrollBar();
  // Rows marked from_end start at the bottom.
  if (from_end) names_bar->setValue(names_bar->maximum());
  ExpectColumnsInStep();
  // The scroll position before the action, to show that it moved.
  const int before = names_bar->value();

  auto* target = Child<LineList>(list.toLatin1().constData());
  if (action.startsWith("wheel")) {
    const QPoint at = target->viewport()->rect().center();
    // 120 is one notch of a standard wheel; a negative value scrolls down.
    QWheelEvent wheel(at, target->viewport()->mapToGlobal(at), QPoint(),
                      QPoint(0, action == "wheel up" ? 120 : -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target->viewport(), &wheel);
  } else if (action == "bar") {
    // Into the trough below the handle, which pages down.
    QScrollBar* bar = names_bar;
    QTest::mouseClick(
        bar, Qt::LeftButton, Qt::NoModifier,
        QPoint(bar->width() / 2, bar->height() - 2 * bar->width()));
  } else {
    target->setFocus();
    const Qt::Key key = action == "End"        ? Qt::Key_End
                        : action == "PageDown" ? Qt::Key_PageDown
                                               : Qt::Key_Down;
    // Page Down is pressed twice, the other keys once.
    if (key == Qt::Key_PageDown) QTest::keyClick(target, key);
    QTest::keyClick(target, key);
  }

  // The action moved the columns, and they stay in step.
  QVERIFY(names_bar->value() != before);
  ExpectColumnsInStep();
  // Selection stays per column.
  for (LineList* other : {Counts(), Names(), Points()}) {
    // Only the column acted on may have a selection.
    if (other != target) QVERIFY(other->selectedItems().isEmpty());
  }
}

void MainWindowTest::longLinesShowInFullAsTooltips() {
  GenerateLongestList();
  LineList* names = Names();
  // The widest line, measured in the names list's own font.
  const QString widest = WidestNameLine(QFontMetrics(names->font()));
  // Shown as the run would show it, among the honour lines.
  const int row = static_cast<int>(Lines(*Counts()).size()) + 1;
  names->item(row)->setText(widest);
  names->scrollToItem(names->item(row));
  // Lets the scroll and layout events run.
  QTest::qWait(0);

  // Nothing reaches past the list, so no column needs a scroll bar across
  // its bottom and the rows stay in step down to the total.
  for (LineList* list : {Counts(), names, Points()}) {
    QVERIFY(!list->horizontalScrollBar()->isVisible());
  }
  ExpectColumnsInStep();
  const QRect rect = names->visualItemRect(names->item(row));
  // The row ends inside the viewport, so nothing scrolls sideways.
  QVERIFY(rect.right() <= names->viewport()->rect().right());

  // Sends a tooltip help event at a row's centre and reads the tip shown; hiding first keeps an
  // earlier tip from answering.
  const auto tooltip_at = [names](const QRect& row_rect) {
    QToolTip::hideText();
    const QPoint at = row_rect.center();
    QHelpEvent help(QEvent::ToolTip, at, names->viewport()->mapToGlobal(at));
    QApplication::sendEvent(names->viewport(), &help);
    return QToolTip::text();
  };
  // The over-long line shows whole in its tooltip.
  QCOMPARE(tooltip_at(rect), widest);
  // A line that fits shows the column's own tooltip.
  QCOMPARE(tooltip_at(names->visualItemRect(names->item(0))), names->toolTip());
  // A drag still carries the whole line.
  const std::unique_ptr<QMimeData> dragged(
      names->model()->mimeData({names->model()->index(row, 0)}));
  QCOMPARE(dragged->text(), widest);
}

void MainWindowTest::optionCaptionsShareOneFont() {
  // Check1's font, taken as the font every option control must share.
  const QFont font = Child<QAbstractButton>("Check1")->font();
  // The size of the window's other text.
  QCOMPARE(QFontInfo(font).pixelSize(),
           QFontInfo(Target()->font()).pixelSize());
  // Closed up, never squeezed past reading.
  QVERIFY(font.letterSpacing() == 0 || font.letterSpacing() >= 90);
  // Zero means the spacing or stretch is left unset.
  QVERIFY(font.stretch() == 0 || font.stretch() >= 85);

  for (const QString& name : kOptionControls) {
    auto* button = Child<QAbstractButton>(name.toLatin1().constData());
    // Every option control uses the same font.
    QCOMPARE(button->font(), font);
    // Where the caption's ink and the column after it lie, the frame
    // without the button shows nothing: no border, no neighbour.
    const QList<QPoint> ink = CaptionInk(*button);
    QVERIFY2(!ink.isEmpty(), qPrintable(name));
    const QImage others = WithoutButton(*button);
    // The most common colour in the button's area, taken as the background.
    const QRgb background = CommonColour(others, button->geometry());
    for (const QPoint& at : ink) {
      // Each ink pixel and the one to its right.
      for (const QPoint& clear : {at, at + QPoint(1, 0)}) {
        QVERIFY2(others.pixel(clear) == background,
                 qPrintable(QStringLiteral("%1 reaches (%2, %3)")
                                .arg(name)
                                .arg(clear.x())
                                .arg(clear.y())));
      }
    }
  }
}

void MainWindowTest::focusShowsOnEmptyResultLists() {
  for (const char* name : {"List2", "List3", "List4"}) {
    auto* list = Child<LineList>(name);
    QCOMPARE(list->count(), 0);
    // The list's picture before it has focus.
    const QImage unfocused = list->grab().toImage();
    Target()->setFocus();
    // Tabs from the target until the list has focus, as a user would reach it.
    while (QApplication::focusWidget() != list) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Focus changes how even an empty list looks.
    QVERIFY2(list->grab().toImage() != unfocused, name);
  }
}

void MainWindowTest::targetTakesDropsAsOneLine_data() {
  QTest::addColumn<QString>("dropped");
  QTest::addColumn<bool>("taken");
  QTest::addColumn<QString>("shown");
  // Dropped after the text "1000", so a taken "500" gives "1000500"; one trailing break is
  // dropped, and any other break refuses the whole drop.
  QTest::newRow("one line") << "500" << true << "1000500";
  QTest::newRow("one line and its break") << "500\n" << true << "1000500";
  QTest::newRow("one line and a Windows break") << "500\r\n"
                                                << true << "1000500";
  QTest::newRow("name lines")
      << "Orc Boss\nOrc Hero\nOrc Shamam" << false << "1000";
  QTest::newRow("a break inside") << "5\r\n00" << false << "1000";
  QTest::newRow("a paragraph separator inside")
      << QString("5") + QChar::ParagraphSeparator + "00" << false << "1000";
  QTest::newRow("a break alone") << "\n" << false << "1000";
}

void MainWindowTest::targetTakesDropsAsOneLine() {
  QFETCH(QString, dropped);
  QFETCH(bool, taken);
  QFETCH(QString, shown);
  QMimeData payload;
  payload.setText(dropped);
  // After the text, where a user aims to add to it.
  const QPoint at(Target()->width() - 4, Target()->height() / 2);

  QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &payload,
                        Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Target(), &enter);
  // Refused already at drag enter when not taken.
  QCOMPARE(enter.isAccepted(), taken);
  QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &payload, Qt::LeftButton,
                  Qt::NoModifier);
  QApplication::sendEvent(Target(), &drop);

  QCOMPARE(drop.isAccepted(), taken);
  QCOMPARE(Target()->text(), shown);
  // The model holds exactly what the box shows.
  QCOMPARE(QString::fromStdString(window_->selection().Text1.Text()), shown);
}

void MainWindowTest::iconIsBlackOnWhiteInBothSizes() {
  const QIcon icon = window_->windowIcon();
  for (int size : {16, 32}) {
    // Both 16 and 32 pixel sizes are offered.
    QVERIFY(icon.availableSizes().contains(QSize(size, size)));
    const QImage image = icon.pixmap(size, size)
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(size, size));
    QSet<QRgb> colours;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const QRgb pixel = image.pixel(x, y);
        // Every fully transparent pixel counts as 0, whatever its colour bits.
        colours << (qAlpha(pixel) == 0 ? 0 : pixel);
      }
    }
    // Transparent, black and white only: the hand and the sheet stay
    // crisp at these sizes.
    QCOMPARE(colours, (QSet<QRgb>{0, qRgb(0, 0, 0), qRgb(255, 255, 255)}));
  }
}

void MainWindowTest::exitEndsTheEventLoop() {
  // The click happens inside exec, once the loop runs.
  QTimer::singleShot(0, window_.get(), [this] {
    QTest::mouseClick(Child<QPushButton>("CmdExt"), Qt::LeftButton);
  });
  QTimer guard;
  guard.setSingleShot(true);
  // Ends the loop with 1 after 10 seconds if the button has not.
  connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  guard.start(10000);

  // exec returns 0 only if the button ended the loop, and the window is then hidden.
  QCOMPARE(QApplication::exec(), 0);
  QVERIFY(!window_->isVisible());
}

// Builds main with a QApplication, which the widget tests need.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
