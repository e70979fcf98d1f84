// The player's collection as the main window keeps it: in the window's
// Selection for every press, in the user's settings between runs, and
// edited through Edit -> My Collection....
#pragma once

#include <QObject>
#include <functional>
#include <map>
#include <string>

#include "lists/collection_file.h"
#include "window/selection.h"

class QAction;
class QMenu;
class QSettings;
class QWidget;

namespace hostmuster::qt {

class CollectionDialog;

// Sets the collection on `selection`, and saves it in the settings given to
// KeepIn, whenever it changes. Without settings (the tests' windows) the
// collection lasts as long as the window.
class CollectionKeeper final : public QObject {
  Q_OBJECT

 public:
  // `show_controls` redraws the window after the collection changes.
  // Adds My Collection... to `edit`. `selection`, `window` and `edit` must
  // outlive the keeper.
  CollectionKeeper(window::Selection& selection, QWidget& window,
                   std::function<void()> show_controls, QMenu& edit);

  // Reads the collection saved in `settings` and sets it on the window;
  // every later change is saved there. `settings` must outlive the keeper.
  void KeepIn(QSettings& settings);

  // Every army's collection as the window holds it.
  lists::Collection collection() const;
  // Makes `collection` the player's: on the window, and in the settings.
  void SetCollection(const lists::Collection& collection);

  // Sets what the collection holds for each player's army the selector
  // lists, by the army's name: to be called whenever those armies change.
  void ShowPlayersArmies();

  // Edit -> My Collection...: opens the dialog for the selected army, a
  // built-in one or a player's own, not blocking the window; OK sets what
  // it holds. The dialog deletes itself when closed.
  CollectionDialog* OpenDialog();

 private:
  window::Selection& selection_;
  QWidget& window_;
  std::function<void()> show_controls_;
  QSettings* settings_ = nullptr;
  // What the player owns of their own armies, by the armies' names: the
  // rows are read against each army as the selector lists it.
  std::map<std::string, std::map<std::string, int>, std::less<>> players_;
};

}  // namespace hostmuster::qt
