// Saves the pictures of the README's "Drawing from your collection": the
// My Collection dialog for an Orc collection, and the main window showing
// a list with two kept rows. Usage:
// hostmuster-collection-screenshot DIALOG.png KEPT.png
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <initializer_list>

#include "catalogue/unit_rows.h"
#include "lists/collection_file.h"
#include "qt/collection/collection_dialog.h"
#include "qt/main_window.h"
#include "qt/statistics/statistics_window.h"

namespace {

namespace cat = hostmuster::catalogue;

// A fixed seed keeps the pictures the same from one build to the next.
constexpr uint64_t kSeed = 3;
// Long enough for the window system to map and paint a window.
constexpr int kSettleMilliseconds = 500;
constexpr int kOrc = 5;

struct Owned {
  const char* row;
  int count;
};
// A player's Orc models.
constexpr Owned kOrcCollection[] = {
    {"Orc Warriors", 30}, {"Black Orcs", 10},  {"Goblins", 20}, {"Trolls", 3},
    {"Ogres", 2},         {"Wolf Riders", 10}, {"Giant", 1},
};
constexpr const char* kKeptRows[] = {"Black Orcs", "Trolls"};

hostmuster::lists::Collection OrcCollection() {
  hostmuster::lists::Collection collection;
  for (const Owned& owned : kOrcCollection) {
    collection.owned[kOrc].Set(cat::FindUnitRow(kOrc, owned.row).value(),
                               owned.count);
  }
  return collection;
}

void Save(QWidget& widget, const char* path, bool& saved) {
  if (widget.grab().save(QString::fromLocal8Bit(path), "PNG")) return;
  std::fprintf(stderr, "hostmuster-collection-screenshot: cannot write %s\n",
               path);
  saved = false;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr,
                 "usage: hostmuster-collection-screenshot DIALOG.png "
                 "KEPT.png\n");
    return 2;
  }
  // The menu bar as the program shows it.
  hostmuster::qt::MainWindow window(kSeed,
                                    hostmuster::qt::OpenStatisticsWindow);
  window.findChild<QListWidget*>(QStringLiteral("List1"))
      ->setCurrentRow(kOrc - 1);
  auto* target = window.findChild<QLineEdit*>(QStringLiteral("Text1"));
  target->selectAll();
  target->insert(QStringLiteral("3000"));
  window.collection_keeper().SetCollection(OrcCollection());
  window.show();

  bool saved = true;
  auto* generate =
      window.findChild<QPushButton*>(QStringLiteral("CmdGenerate"));
  QTimer::singleShot(kSettleMilliseconds, &window, [&] {
    generate->click();
    for (const char* name : kKeptRows) {
      window.row_keeper().ToggleRow(cat::FindUnitRow(kOrc, name).value());
    }
    // The next list, drawn around the kept rows.
    generate->click();
    QTimer::singleShot(kSettleMilliseconds, &window, [&] {
      Save(window, argv[2], saved);
      hostmuster::qt::CollectionDialog* dialog =
          window.collection_keeper().OpenDialog();
      QTimer::singleShot(kSettleMilliseconds, dialog, [&, dialog] {
        Save(*dialog, argv[1], saved);
        QCoreApplication::exit(saved ? 0 : 1);
      });
    });
  });
  return QApplication::exec();
}
