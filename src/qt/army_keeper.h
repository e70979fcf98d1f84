// The players' own armies of a main window: read from army files, listed
// in the army selector after the thirteen, kept in the user's settings.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "catalogue/players_army.h"
#include "lists/list_file.h"
#include "window/selection.h"

class QAction;
class QLabel;
class QMainWindow;
class QMenu;
class QSettings;
class QTimer;
class QWidget;

namespace hostmuster::qt {

class ListKeeper;

// A saved army whose text no longer reads as an army (edited by hand, or
// refused by a stricter reader): kept as it was, so that nothing is lost.
struct UnreadableArmy {
  QString text;
  QString reason;  // the reader's line
};

// Adds File -> Open Army..., File -> Remove Army and File -> Unreadable
// Armies... to the window, and the offer to undo a removal to its status
// bar. The settings given to KeepIn hold each army's whole file text, so
// that an army outlives its file being moved or deleted; without settings
// (the tests' windows) the armies last as long as the window.
//
// The list on show and the selector agree: when Open Army or Remove Army
// leaves another army selected than the shown list's, the list is closed
// (as File -> Close), and undoing the removal shows it again.
class ArmyKeeper final : public QObject {
  Q_OBJECT

 public:
  // How long the status bar offers to undo a removal.
  static constexpr int kUndoMilliseconds = 30000;

  // `show_controls` redraws the window after the armies change.
  // `selection`, `window`, `lists` and `file` must outlive the keeper.
  ArmyKeeper(window::Selection& selection, QMainWindow& window,
             ListKeeper& lists, std::function<void()> show_controls,
             QMenu& file);

  // Adds the armies saved in `settings` to the selector; every later
  // change is saved there. A saved army that no longer reads stays saved
  // and is listed by File -> Unreadable Armies... with its reason, which
  // `fault` names too. `settings` must outlive the keeper.
  void KeepIn(QSettings& settings, QString& fault);

  // File -> Open Army... without the dialog: reads the army file at
  // `path`, lists the army (an army of the same name is replaced once
  // `replace` agrees, asked with the name) and selects it. A file that
  // cannot be read is refused with one message over the window, which
  // stays as it was.
  bool OpenArmyFile(const QString& path,
                    const std::function<bool(const QString&)>& replace);
  // File -> Remove Army: takes the selected player's army out of the
  // selector and the settings, and offers Undo in the status bar for
  // kUndoMilliseconds. False for a built-in army.
  bool RemoveSelectedArmy();
  // The status bar's Undo: lists the army last removed again, selected,
  // with the list of it that the removal closed. False when there is
  // nothing to undo (the offer has gone, or was taken).
  bool UndoRemove();

  // The saved armies that no longer read, in the order saved.
  const std::vector<UnreadableArmy>& unreadable() const { return unreadable_; }
  // Writes unreadable army `index`'s text, as saved, to `path`; false,
  // with the reason in a message box, when the write fails.
  bool ExportUnreadable(std::size_t index, const QString& path);
  // Deletes unreadable army `index` from the settings.
  void RemoveUnreadable(std::size_t index);

 private:
  // What Undo brings back.
  struct Removal {
    catalogue::PlayersArmyRef army;
    std::optional<lists::ListFile> list;  // the list on show, if closed
    QString list_path;
  };

  void OnOpen();
  void OnUnreadable();
  void Save();
  void Refuse(const QString& message);
  void UpdateActions();
  void BuildUndoOffer();
  void OfferUndo(const QString& army_name);
  void WithdrawUndo();
  // Closes the list on show when the selector no longer shows its army.
  void CloseStrayList();

  window::Selection& selection_;
  QMainWindow& window_;
  ListKeeper& lists_;
  std::function<void()> show_controls_;
  QAction* remove_ = nullptr;
  QAction* unreadable_item_ = nullptr;
  QSettings* settings_ = nullptr;
  std::vector<UnreadableArmy> unreadable_;
  std::optional<Removal> removal_;
  QWidget* undo_offer_ = nullptr;
  QLabel* undo_label_ = nullptr;
  QTimer* undo_timer_ = nullptr;
};

// Asks over `window` whether an army of the name given may be replaced.
std::function<bool(const QString&)> AskToReplace(QWidget& window);

}  // namespace hostmuster::qt
