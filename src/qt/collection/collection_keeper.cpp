#include "qt/collection/collection_keeper.h"

#include <QAction>
#include <QMenu>
#include <QSettings>
#include <utility>

#include "catalogue/armies.h"
#include "qt/collection/collection_dialog.h"
#include "qt/collection/saved_collection.h"

namespace hostmuster::qt {

CollectionKeeper::CollectionKeeper(window::Selection& selection,
                                   QWidget& window,
                                   std::function<void()> show_controls,
                                   QMenu& edit)
    : selection_(selection),
      window_(window),
      show_controls_(std::move(show_controls)) {
  QAction* open = edit.addAction(tr("&My Collection..."));
  open->setObjectName(QStringLiteral("MnuCollectionItem"));
  connect(open, &QAction::triggered, this, [this] { OpenDialog(); });
}

void CollectionKeeper::KeepIn(QSettings& settings) {
  settings_ = &settings;
  const lists::Collection saved = ReadSavedCollection(settings);
  for (int army = 1; army <= catalogue::kArmyCount; ++army) {
    selection_.holdings().SetCollection(army, saved.owned[army]);
  }
  show_controls_();
}

lists::Collection CollectionKeeper::collection() const {
  lists::Collection collection;
  for (int army = 1; army <= catalogue::kArmyCount; ++army) {
    collection.owned[army] = selection_.holdings().Collection(army);
  }
  return collection;
}

void CollectionKeeper::SetCollection(const lists::Collection& collection) {
  for (int army = 1; army <= catalogue::kArmyCount; ++army) {
    selection_.holdings().SetCollection(army, collection.owned[army]);
  }
  if (settings_ != nullptr) {
    SaveCollection(collection, *settings_);
    settings_->sync();
  }
  show_controls_();
}

CollectionDialog* CollectionKeeper::OpenDialog() {
  auto* dialog = new CollectionDialog(
      collection(), selection_.List1.SelectedIndex() + 1, &window_);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this,
          [this, dialog] { SetCollection(dialog->collection()); });
  dialog->open();
  return dialog;
}

}  // namespace hostmuster::qt
