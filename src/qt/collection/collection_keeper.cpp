/*
 * Holds the collection in two places that collection() joins back together: the built-in armies'
 * counts in the Selection's holdings, and the players' own armies' counts in players_, keyed by
 * army name. SetCollection applies each change, saves it only once KeepIn has given settings, and
 * then redraws. OpenDialog edits a copy, which comes back only through OK.
 */
#include "qt/collection/collection_keeper.h"

#include <QAction>
#include <QMenu>
#include <QSettings>
#include <utility>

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
  selection_.holdings().SetAllCollections(saved.owned);
  players_ = saved.players;
  // The players' counts are matched to the selector's armies by name, so they are applied again
  // each time players_ is replaced.
  ShowPlayersArmies();
  show_controls_();
}

void CollectionKeeper::ShowPlayersArmies() {
  lists::ShowPlayersCollections({{}, players_}, selection_);
}

lists::Collection CollectionKeeper::collection() const {
  return {selection_.holdings().AllCollections(), players_};
}

void CollectionKeeper::SetCollection(const lists::Collection& collection) {
  selection_.holdings().SetAllCollections(collection.owned);
  players_ = collection.players;
  ShowPlayersArmies();
  if (settings_ != nullptr) {
    SaveCollection(collection, *settings_);
    // Syncing at once writes the change to storage now rather than at some later point.
    settings_->sync();
  }
  show_controls_();
}

CollectionDialog* CollectionKeeper::OpenDialog() {
  // SelectedIndex counts from 0 and armies from 1: index 0 opens army 1.
  const int army = selection_.List1.SelectedIndex() + 1;
  auto* dialog = new CollectionDialog(collection(), army,
                                      selection_.PlayersArmyAt(army), &window_);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // Only an accepted dialog's copy is applied; Cancel or closing leaves the collection as it was.
  connect(dialog, &QDialog::accepted, this,
          [this, dialog] { SetCollection(dialog->collection()); });
  dialog->open();
  return dialog;
}

}  // namespace hostmuster::qt
