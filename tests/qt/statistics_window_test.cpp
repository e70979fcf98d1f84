// Drives the Statistics window on real widgets: its numbers against the
// command line's, bad seeds, cancelling and closing mid-run, the tables and
// the exported files read back.
#include "qt/statistics/statistics_window.h"

#include <QAbstractAxis>
#include <QAbstractButton>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <sstream>

#include "catalogue/unit_rows.h"
#include "cli/cli.h"
#include "lists/army_file.h"
#include "qt/main_window.h"

using hostmuster::qt::StatisticsWindow;
using hostmuster::window::Inputs;

namespace {

// Milliseconds a single draw may take before the test fails.
constexpr int kDrawTimeout = 60000;

// Vampire with honours and Use Min: every chart applies.
Inputs EveryChart() {
  Inputs inputs;
  inputs.army = 10;
  inputs.points = "2000";
  inputs.honours = true;
  inputs.min = hostmuster::window::MinFactor::kNormal;
  return inputs;
}

// Runs the command-line program in-process with its name as argv[0] and returns its stdout. On a
// nonzero status it logs stderr but still returns whatever was printed, which callers check or
// compare.
QString CliStats(std::vector<const char*> args) {
  args.insert(args.begin(), "hostmuster-cli");
  std::ostringstream out, err;
  const int status = hostmuster::cli::Run(static_cast<int>(args.size()),
                                          args.data(), out, err);
  if (status != 0) qWarning() << err.str().c_str();
  return QString::fromStdString(out.str());
}

// The army index shared by the Orc helpers and the unit-row checks below.
constexpr int kOrc = 5;

// Orc at 3000 points owning `trolls` Trolls and keeping `kept` of them.
Inputs OrcWithTrolls(int trolls, int kept) {
  Inputs inputs;
  inputs.army = kOrc;
  inputs.points = "3000";
  // value() assumes the Orc catalogue has a Trolls row.
  const int row = hostmuster::catalogue::FindUnitRow(kOrc, "Trolls").value();
  inputs.constraints.owned.Set(row, trolls);
  // Zero kept leaves the kept constraint unset instead of setting it to 0.
  if (kept > 0) inputs.constraints.kept.Set(row, kept);
  return inputs;
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  // An unreadable file gives an empty array, which fails the comparison it feeds.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class StatisticsWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void drawsTheNumbersOfTheCommandLine();
  void everyChartHasTitledAxesAndATable();
  void tablesCopyTheirRows();
  void exportsReadBack();
  void aBadSeedStartsNothing();
  void eachMnemonicBelongsToOneControl();
  void cancelStopsMidRunAndKeepsTheLastResult();
  void closingWhileDrawingStopsCleanly();
  void theMainWindowOpensItWithItsInputs();
  void aCollectionShowsItsCapsAndTheGiveUps();
  void inputsThatCanNeverDrawAreRefused();
  void aPlayersArmyDrawsTheNumbersOfTheCommandLine();

 private:
  template <typename T>
  T* Child(const QString& name) const {
    // Aborts the whole run if the child is missing, so callers use the pointer without a null
    // check.
    T* child = window_->findChild<T*>(name);
    if (child == nullptr) qFatal("no child %s", qPrintable(name));
    return child;
  }
  // Draws `count_index` of the offered counts from `seed` and waits.
  void DrawAndWait(int count_index, const QString& seed);

  // A fresh window for each test, made in init and destroyed in cleanup; some tests replace it
  // with one built from other inputs.
  std::unique_ptr<StatisticsWindow> window_;
};

void StatisticsWindowTest::init() {
  window_ = std::make_unique<StatisticsWindow>(EveryChart());
  window_->show();
  // Waiting until the window is exposed gives the charts real on-screen sizes, which the export
  // checks compare against.
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void StatisticsWindowTest::cleanup() { window_.reset(); }

void StatisticsWindowTest::DrawAndWait(int count_index, const QString& seed) {
  Child<QComboBox>("count")->setCurrentIndex(count_index);
  auto* seed_edit = Child<QLineEdit>("seed");
  seed_edit->selectAll();
  QTest::keyClicks(seed_edit, seed);
  // The spy is made before the click, so a DrawingEnded that fires quickly is still caught. A
  // summary afterwards shows the draw ended with a result.
  QSignalSpy ended(window_.get(), &StatisticsWindow::DrawingEnded);
  QTest::mouseClick(Child<QPushButton>("draw"), Qt::LeftButton);
  QVERIFY(ended.wait(kDrawTimeout));
  QVERIFY(window_->summary().has_value());
}

void StatisticsWindowTest::drawsTheNumbersOfTheCommandLine() {
  QCOMPARE(Child<QComboBox>("count")->currentText(),
           QStringLiteral("10,000 lists"));
  DrawAndWait(0, QStringLiteral("1234"));
  // The default count is 10,000 lists, while index 0 is 1,000, as the summary confirms.
  QCOMPARE(window_->summary()->lists, 1000u);

  QTemporaryDir dir;
  const QString path = dir.filePath("stats.json");
  QString error;
  QVERIFY2(window_->ExportSummary(StatisticsWindow::TableFormat::kJson, path,
                                  &error),
           qPrintable(error));
  // The command line with the same army, points, honours, Use Min, seed and run count must print,
  // byte for byte, the JSON the window exports.
  const QString cli = CliStats(
      {"--army", "Vampire", "--points", "2000", "--honours", "--min", "normal",
       "--seed", "1234", "--runs", "1000", "--stats", "--format", "json"});
  QVERIFY(!cli.isEmpty());
  QCOMPARE(QString::fromUtf8(ReadAll(path)), cli);
  // With three jobs the same seed must give the same file, so splitting the work across threads
  // does not change the result.
  window_->SetJobs(3);
  DrawAndWait(0, QStringLiteral("1234"));
  QVERIFY(window_->ExportSummary(StatisticsWindow::TableFormat::kJson, path,
                                 &error));
  QCOMPARE(QString::fromUtf8(ReadAll(path)), cli);

  // The tables show the same numbers.
  const QJsonObject json = QJsonDocument::fromJson(cli.toUtf8()).object();
  // The second units entry matches row 1 of the units table, shown as a percentage with one
  // decimal: a share of 0.1234 shows as 12.3.
  const QJsonObject bloodline = json["units"].toArray()[1].toObject();
  auto* units = Child<QTableWidget>("table_units");
  QCOMPARE(units->item(1, 0)->text(), QStringLiteral("Any bloodline"));
  QCOMPARE(units->item(1, 1)->text(),
           QString::number(100 * bloodline["share"].toDouble(), 'f', 1));
  QVERIFY(Child<QLabel>("status")->text().contains("seed 1234"));
  // The bar ends at the number of lists drawn.
  QCOMPARE(Child<QProgressBar>("progress")->value(), 1000);
}

void StatisticsWindowTest::everyChartHasTitledAxesAndATable() {
  DrawAndWait(0, QStringLiteral("5"));
  // Chart keys come in a fixed order, and with EveryChart's inputs all seven appear.
  QCOMPARE(window_->ChartKeys(),
           (QStringList{"units", "unit_counts", "past_target", "magic",
                        "honour_titles", "bloodlines", "attempts"}));
  for (const QString& key : window_->ChartKeys()) {
    QChart* chart = Child<QChartView>("chart_" + key)->chart();
    QVERIFY(!chart->title().isEmpty());
    // Each chart needs exactly two axes, each with a title, and a table with rows and an
    // accessible name.
    QCOMPARE(chart->axes().size(), 2);
    for (QAbstractAxis* axis : chart->axes()) {
      QVERIFY2(!axis->titleText().isEmpty(), qPrintable(key));
    }
    auto* table = Child<QTableWidget>("table_" + key);
    QVERIFY(table->rowCount() > 0);
    QVERIFY(!table->accessibleName().isEmpty());
  }
  // Units and values name their unit on the value axis.
  const auto value_title = [this](const char* key) {
    // Takes the last axis over both orientations as the value axis.
    return Child<QChartView>(QStringLiteral("chart_") + key)
        ->chart()
        ->axes(Qt::Horizontal | Qt::Vertical)
        .last()
        ->titleText();
  };
  QCOMPARE(value_title("units"), QStringLiteral("Share of lists (%)"));
  QCOMPARE(value_title("unit_counts"),
           QStringLiteral("Mean count (units per list)"));

  // Without Magic, honours, Use Min or a Vampire army, those charts go.
  window_ = std::make_unique<StatisticsWindow>([] {
    Inputs dwarf;
    dwarf.magic = false;
    return dwarf;
  }());
  window_->show();
  DrawAndWait(0, QStringLiteral("5"));
  QCOMPARE(window_->ChartKeys(),
           (QStringList{"units", "unit_counts", "past_target"}));
}

void StatisticsWindowTest::tablesCopyTheirRows() {
  DrawAndWait(0, QStringLiteral("9"));
  auto* table = Child<QTableWidget>("table_bloodlines");
  // The table's first action copies. With no cell chosen it copies the whole table, tab-separated,
  // with a header line: seven lines here.
  QAction* copy = table->actions().value(0);
  QVERIFY(copy != nullptr);
  copy->trigger();
  QStringList lines =
      QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
  QCOMPARE(lines.size(), 7);
  QCOMPARE(lines[0], QStringLiteral("Bloodline\tLists\tShare of lists (%)"));
  QVERIFY(lines[1].startsWith("no Bloodline\t"));
  // With one cell current, copy takes only that cell's row below the header.
  table->setCurrentCell(3, 1);
  copy->trigger();
  lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
  QCOMPARE(lines.size(), 2);
  QVERIFY(lines[1].startsWith(table->item(3, 0)->text() + '\t'));
}

void StatisticsWindowTest::exportsReadBack() {
  QTemporaryDir dir;
  QString error;
  // Exporting before any draw fails, and the error mentions drawing.
  QVERIFY(!window_->ExportSummary(StatisticsWindow::TableFormat::kCsv,
                                  dir.filePath("early.csv"), &error));
  QVERIFY(error.contains("draw"));
  DrawAndWait(0, QStringLiteral("77"));

  QVERIFY2(window_->ExportSummary(StatisticsWindow::TableFormat::kCsv,
                                  dir.filePath("stats.csv"), &error),
           qPrintable(error));
  const QList<QByteArray> csv = ReadAll(dir.filePath("stats.csv")).split('\n');
  // Each CSV row is table, label, measure, value; the run table records seed, list count and army
  // name.
  QCOMPARE(csv.value(0), QByteArray("table,label,measure,value"));
  QVERIFY(csv.contains("run,seed,value,77"));
  QVERIFY(csv.contains("run,lists,value,1000"));
  QVERIFY(csv.contains("run,army,name,Vampire"));

  // The shown tab and one never shown.
  for (const QString key : {"units", "attempts"}) {
    const QString png = dir.filePath(key + ".png");
    QVERIFY2(window_->ExportChart(key, StatisticsWindow::ImageFormat::kPng, png,
                                  &error),
             qPrintable(error));
    const QImage image(png);
    const QSize shown = Child<QChartView>("chart_" + key)->size();
    QVERIFY(!image.isNull());
    // Dividing by the device pixel ratio compares logical pixels, so the check also holds on
    // high-density screens.
    QCOMPARE(image.size() / image.devicePixelRatio(), shown);
    QVERIFY2(shown.width() > 300 && shown.height() > 300,
             qPrintable(QStringLiteral("%1 %2x%3")
                            .arg(key)
                            .arg(shown.width())
                            .arg(shown.height())));
    // Sampling every seventh pixel, more than three colours shows something was drawn, not a flat
    // fill.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 7) {
      for (int x = 0; x < image.width(); x += 7)
        colours.insert(image.pixel(x, y));
    }
    QVERIFY2(colours.size() > 3, qPrintable(key));

    const QString svg = dir.filePath(key + ".svg");
    QVERIFY2(window_->ExportChart(key, StatisticsWindow::ImageFormat::kSvg, svg,
                                  &error),
             qPrintable(error));
    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
    // The SVG view box equals the chart's on-screen size.
    QCOMPARE(renderer.viewBox().size(), shown);
    const QByteArray text = ReadAll(svg);
    QVERIFY(text.contains(
        Child<QChartView>("chart_" + key)->chart()->title().toUtf8()));
    // Both charts exported here must carry this axis title in their SVG.
    QVERIFY(text.contains("Share of lists (%)"));
  }
  // A place that cannot be written says why and leaves nothing.
  const QString nowhere = dir.filePath("missing/stats.json");
  // The missing folder is not created, so the export fails and the error names the path.
  QVERIFY(!window_->ExportSummary(StatisticsWindow::TableFormat::kJson, nowhere,
                                  &error));
  QVERIFY(error.contains(nowhere));
}

void StatisticsWindowTest::aBadSeedStartsNothing() {
  // Each bad seed has its exact message: trailing letters, an exponent, minus zero, blank text, a
  // negative number and one past the largest 64-bit value.
  const std::pair<QString, QString> cases[] = {
      {"12x", "The seed \"12x\" is not a whole number."},
      {"1e5", "The seed \"1e5\" is not a whole number."},
      {"-0", "The seed \"-0\" is not a whole number."},
      {"  ", "The seed is empty."},
      {"-1", "The seed \"-1\" is outside 0 to 18446744073709551615."},
      {"18446744073709551616",
       "The seed \"18446744073709551616\" is outside 0 to "
       "18446744073709551615."},
  };
  for (const auto& [text, fault] : cases) {
    auto* seed = Child<QLineEdit>("seed");
    seed->setText(text);
    QTest::mouseClick(Child<QPushButton>("draw"), Qt::LeftButton);
    // A refused seed starts no draw and leaves no charts, and the status adds that nothing was
    // drawn.
    QVERIFY(!window_->IsDrawing());
    QCOMPARE(Child<QLabel>("status")->text(),
             fault + QStringLiteral(" Nothing was drawn."));
    QVERIFY(window_->ChartKeys().isEmpty());
  }
  // Spaces around the largest 64-bit value are accepted. Draw returns true, and Cancel stops the
  // run so the test does not wait on it.
  Child<QLineEdit>("seed")->setText(QStringLiteral(" 18446744073709551615 "));
  QVERIFY(window_->Draw());
  window_->Cancel();
}

// Alt+letter must reach one control only: a letter shared by two makes
// the key cycle between them instead.
void StatisticsWindowTest::eachMnemonicBelongsToOneControl() {
  // Maps each mnemonic key to the first text that claimed it.
  QMap<int, QString> owners;
  const auto claim = [&owners](const QString& text) {
    const QKeySequence mnemonic = QKeySequence::mnemonic(text);
    // Texts without a mnemonic claim nothing.
    if (mnemonic.isEmpty()) return;
    const int key = mnemonic[0].key();
    QVERIFY2(!owners.contains(key),
             qPrintable(text + " and " + owners.value(key)));
    owners.insert(key, text);
  };
  for (const QAbstractButton* button :
       window_->findChildren<QAbstractButton*>()) {
    claim(button->text());
  }
  for (const QLabel* label : window_->findChildren<QLabel*>()) {
    // A label's mnemonic counts only when it has a buddy to move focus to.
    if (label->buddy() != nullptr) claim(label->text());
  }
  for (const QTabWidget* tabs : window_->findChildren<QTabWidget*>()) {
    for (int i = 0; i < tabs->count(); ++i) claim(tabs->tabText(i));
  }
  // At least eight controls must have a mnemonic, and Alt+S must put focus on the seed field.
  QVERIFY(owners.size() >= 8);
  QTest::keyClick(window_.get(), Qt::Key_S, Qt::AltModifier);
  QCOMPARE(QApplication::focusWidget(), Child<QLineEdit>("seed"));
}

void StatisticsWindowTest::cancelStopsMidRunAndKeepsTheLastResult() {
  DrawAndWait(0, QStringLiteral("3"));
  QVERIFY(!window_->ChartKeys().isEmpty());
  // One thread, so that a million lists take long enough on any machine.
  window_->SetJobs(1);
  // Index 3 is the count the comment above calls a million lists.
  Child<QComboBox>("count")->setCurrentIndex(3);
  QSignalSpy ended(window_.get(), &StatisticsWindow::DrawingEnded);
  QTest::mouseClick(Child<QPushButton>("draw"), Qt::LeftButton);
  QVERIFY(window_->IsDrawing());
  // Draw and Save CSV stay disabled while the run lasts.
  QVERIFY(!Child<QPushButton>("draw")->isEnabled());
  QVERIFY(!Child<QPushButton>("saveCsv")->isEnabled());
  // The last result stays on show while the new one is drawn.
  const QStringList charts = window_->ChartKeys();
  QVERIFY(!charts.isEmpty());
  // Cancels only once progress shows the run has begun, so the stop happens mid-run and not before
  // it starts.
  QTRY_VERIFY_WITH_TIMEOUT(Child<QProgressBar>("progress")->value() > 0,
                           kDrawTimeout);
  QTest::mouseClick(Child<QPushButton>("cancel"), Qt::LeftButton);
  QVERIFY(ended.wait(kDrawTimeout));
  QVERIFY(!window_->IsDrawing());
  QVERIFY(window_->summary().has_value());
  // The summary and charts kept are those of the earlier seed-3 draw, not of the cancelled run.
  QCOMPARE(window_->summary()->seed, uint64_t{3});
  QCOMPARE(window_->ChartKeys(), charts);
  QVERIFY2(Child<QLabel>("status")->text().startsWith("Cancelled after") &&
               Child<QLabel>("status")->text().endsWith(
                   "the last result, of seed 3, stays."),
           qPrintable(Child<QLabel>("status")->text()));
  QVERIFY(Child<QPushButton>("draw")->isEnabled());
  QVERIFY(Child<QPushButton>("saveCsv")->isEnabled());
}

void StatisticsWindowTest::closingWhileDrawingStopsCleanly() {
  auto* owner = new QWidget;
  // The owner has no parent and is deleted by hand below. QPointer turns null when the window is
  // deleted, which is how the test sees it go.
  QPointer<StatisticsWindow> window = new StatisticsWindow(EveryChart(), owner);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->SetJobs(1);
  window->show();
  window->findChild<QComboBox*>("count")->setCurrentIndex(3);
  QVERIFY(window->Draw());
  QTRY_VERIFY_WITH_TIMEOUT(
      window->findChild<QProgressBar*>("progress")->value() > 0, kDrawTimeout);
  QVERIFY(window->close());
  // With WA_DeleteOnClose, closing deletes the window, but not always at once, so this check
  // retries until the pointer clears.
  QTRY_VERIFY(window.isNull());
  // A window still drawing when its owner goes is stopped as well.
  window = new StatisticsWindow(EveryChart(), owner);
  window->SetJobs(1);
  window->findChild<QComboBox*>("count")->setCurrentIndex(3);
  QVERIFY(window->Draw());
  // Deleting the owner deletes its child windows at once, so the pointer must be null without
  // waiting.
  delete owner;
  QVERIFY(window.isNull());
}

void StatisticsWindowTest::theMainWindowOpensItWithItsInputs() {
  hostmuster::qt::MainWindow main_window(1,
                                         hostmuster::qt::OpenStatisticsWindow);
  main_window.show();
  QStringList bar;
  for (QAction* menu : main_window.menuBar()->actions()) bar << menu->text();
  // The menu bar has exactly File, Edit and Statistics, in that order.
  QCOMPARE(bar, (QStringList{"&File", "&Edit", "&Statistics"}));
  auto* target = main_window.findChild<QLineEdit*>("Text1");
  target->selectAll();
  QTest::keyClicks(target, "2500");
  // The collection of the next press, not that of the list on show.
  hostmuster::lists::Collection collection;
  // One owned entry is set before the press and a second after it. The window must show the next
  // press's collection: two entries with one ", " between them.
  collection.owned[1].Set(3, 4);
  main_window.collection_keeper().SetCollection(collection);
  QTest::mouseClick(main_window.findChild<QPushButton*>("CmdGenerate"),
                    Qt::LeftButton);
  collection.owned[1].Set(4, 5);
  main_window.collection_keeper().SetCollection(collection);
  target->selectAll();
  QTest::keyClicks(target, "2500");
  QAction* item = main_window.findChild<QAction*>("MnuStatisticsItem");
  QVERIFY(item != nullptr);
  item->trigger();
  auto* statistics = main_window.findChild<StatisticsWindow*>();
  QVERIFY(statistics != nullptr);
  // The window is a child of the main window yet stands as its own top-level window.
  QVERIFY(statistics->isWindow());
  QCOMPARE(statistics->findChild<QLineEdit*>("input Army")->text(),
           QStringLiteral("Dwarf"));
  QCOMPARE(statistics->findChild<QLineEdit*>("input Target")->text(),
           QStringLiteral("2500"));
  QVERIFY(statistics->findChild<QLineEdit*>("input Target")->isReadOnly());
  // Drawn as what they are: no frame of a box to type in, and no empty bar
  // before the first Draw.
  QVERIFY(!statistics->findChild<QLineEdit*>("input Target")->hasFrame());
  QVERIFY(statistics->findChild<QProgressBar*>("progress")->isHidden());
  QCOMPARE(statistics->findChild<QLineEdit*>("input Magic")->text(),
           QStringLiteral("on"));
  QCOMPARE(statistics->findChild<QLineEdit*>("input Collection")->text()
               .count(QStringLiteral(", ")), 1);
  // The main window stays usable while the statistics window draws.
  QVERIFY(statistics->Draw());
  QVERIFY(!statistics->findChild<QProgressBar*>("progress")->isHidden());
  // While it draws, Generate on the main window still produces a result, seen in a non-empty,
  // nonzero Label2.
  QTest::mouseClick(main_window.findChild<QPushButton*>("CmdGenerate"),
                    Qt::LeftButton);
  QVERIFY(!main_window.findChild<QLabel*>("Label2")->text().isEmpty());
  QVERIFY(main_window.findChild<QLabel*>("Label2")->text() != "0");
  // Closed before the main window is destroyed.
  statistics->close();
}

void StatisticsWindowTest::aCollectionShowsItsCapsAndTheGiveUps() {
  window_ = std::make_unique<StatisticsWindow>(OrcWithTrolls(2, 0));
  // With two Trolls owned and none kept, the Collection field and its tooltip name the cap, and
  // Kept rows reads none.
  QCOMPARE(Child<QLineEdit>("input Collection")->text(),
           QStringLiteral("Trolls 2"));
  QCOMPARE(Child<QLineEdit>("input Collection")->toolTip(),
           QStringLiteral("Trolls 2"));
  QCOMPARE(Child<QLineEdit>("input Kept rows")->text(), QStringLiteral("none"));
  DrawAndWait(0, QStringLiteral("8"));

  auto* units = Child<QTableWidget>("table_units");
  // The third column gives each row's owned cap. Trolls shows 2, with a mean count in (0, 2].
  // Other catalogue unit rows read "no limit" and other rows are blank.
  QCOMPARE(units->horizontalHeaderItem(2)->text(), QStringLiteral("Owned"));
  bool seen = false;
  for (int row = 0; row < units->rowCount(); ++row) {
    const QString cap = units->item(row, 2)->text();
    const double mean = units->item(row, 3)->text().toDouble();
    if (units->item(row, 0)->text() == "Trolls") {
      seen = true;
      QCOMPARE(cap, QStringLiteral("2"));
      QVERIFY(mean > 0 && mean <= 2);
    } else {
      // The general, magic and honours rows are never capped.
      const bool unit_row = hostmuster::catalogue::IsUnitRow(kOrc, row);
      QCOMPARE(cap, unit_row ? QStringLiteral("no limit") : QString());
    }
  }
  QVERIFY(seen);
  // A cap of two Trolls must not make any press give up in these 1,000 lists.
  QVERIFY2(Child<QLabel>("status")->text().startsWith(
               "1,000 lists (0 presses gave up, 0.0%) drawn from seed 8"),
           qPrintable(Child<QLabel>("status")->text()));
}

void StatisticsWindowTest::inputsThatCanNeverDrawAreRefused() {
  // Kept above what the collection holds.
  window_ = std::make_unique<StatisticsWindow>(OrcWithTrolls(1, 3));
  // The status names the row that cannot be met, Draw is disabled, and calling Draw directly
  // refuses too.
  QVERIFY2(Child<QLabel>("status")->text().contains("Trolls"),
           qPrintable(Child<QLabel>("status")->text()));
  QVERIFY(!Child<QPushButton>("draw")->isEnabled());
  QVERIFY(!window_->Draw());
  QVERIFY(!window_->IsDrawing());
}

void StatisticsWindowTest::aPlayersArmyDrawsTheNumbersOfTheCommandLine() {
  // The Vampire army as a player's file, renamed, with the edition shown.
  std::string text =
      hostmuster::lists::WriteArmyFile(hostmuster::catalogue::BuiltInArmy(10));
  // Replaces the 17 characters of "name": "Vampire" with a new name and an edition.
  text.replace(text.find(R"("name": "Vampire")"), 17,
               R"("name": "Night Court", "edition": "house rules")");
  QTemporaryDir dir;
  const QString army_path = dir.filePath("court.hostmuster-army.json");
  {
    QFile file(army_path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
  }
  Inputs inputs = EveryChart();
  // Army 0 with players_army set draws from the player's army, parsed from the same text written
  // to the file.
  inputs.army = 0;
  inputs.players_army = {hostmuster::lists::ReadArmyFile(text).army};
  window_ = std::make_unique<StatisticsWindow>(inputs);
  window_->show();
  DrawAndWait(0, QStringLiteral("99"));
  const QString path = dir.filePath("stats.json");
  QString error;
  QVERIFY2(window_->ExportSummary(StatisticsWindow::TableFormat::kJson, path,
                                  &error),
           qPrintable(error));
  const std::string army_arg = army_path.toStdString();
  // The command line reads the army from disk while the window uses the parsed one. Both must give
  // the same JSON, naming the new army.
  const QString cli =
      CliStats({"--army-file", army_arg.c_str(), "--points", "2000",
                "--honours", "--min", "normal", "--seed", "99", "--runs",
                "1000", "--stats", "--format", "json"});
  QVERIFY(cli.contains("Night Court"));
  QCOMPARE(QString::fromUtf8(ReadAll(path)), cli);
}

QTEST_MAIN(StatisticsWindowTest)
#include "statistics_window_test.moc"
