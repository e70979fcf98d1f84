#include "qt/collection/collection_keeper.h"

#include <QAction>
#include <QMenu>
#include <QSettings>
#include <utility>

#include "catalogue/records.h"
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
  // The dialog edits the thirteen armies' collections; a player's own
  // army takes its collection from a collection file, on the command line.
  connect(&edit, &QMenu::aboutToShow, this, [this, open] {
    open->setEnabled(selection_.List1.SelectedIndex() < catalogue::kArmyCount);
  });
}

void CollectionKeeper::KeepIn(QSettings& settings) {
  settings_ = &settings;
  selection_.holdings().SetAllCollections(ReadSavedCollection(settings).owned);
  show_controls_();
}

lists::Collection CollectionKeeper::collection() const {
  return {selection_.holdings().AllCollections(), players_};
}

void CollectionKeeper::SetCollection(const lists::Collection& collection) {
  selection_.holdings().SetAllCollections(collection.owned);
  players_ = collection.players;
  if (settings_ != nullptr) {
    SaveCollection(collection, *settings_);
    settings_->sync();
  }
  show_controls_();
}

CollectionDialog* CollectionKeeper::OpenDialog() {
  if (selection_.List1.SelectedIndex() >= catalogue::kArmyCount) return nullptr;
  auto* dialog = new CollectionDialog(
      collection(), selection_.List1.SelectedIndex() + 1, &window_);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this,
          [this, dialog] { SetCollection(dialog->collection()); });
  dialog->open();
  return dialog;
}

}  // namespace hostmuster::qt
