// The players' own armies of a main window: read from army files, listed
// in the army selector after the thirteen, kept in the user's settings.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "window/selection.h"

class QAction;
class QMenu;
class QSettings;
class QWidget;

namespace hostmuster::qt {

// Adds File -> Open Army... and File -> Remove Army to the window. The
// settings given to KeepIn hold each army's whole file text, so that an
// army outlives its file being moved or deleted; without settings (the
// tests' windows) the armies last as long as the window.
class ArmyKeeper final : public QObject {
  Q_OBJECT

 public:
  // `show_controls` redraws the window after the armies change.
  // `selection`, `window` and `file` must outlive the keeper.
  ArmyKeeper(window::Selection& selection, QWidget& window,
             std::function<void()> show_controls, QMenu& file);

  // Adds the armies saved in `settings` to the selector; every later
  // change is saved there. A saved army that no longer reads (edited by
  // hand) is left out and named in `fault`. `settings` must outlive the
  // keeper.
  void KeepIn(QSettings& settings, QString& fault);

  // File -> Open Army... without the dialog: reads the army file at
  // `path`, lists the army (an army of the same name is replaced once
  // `replace` agrees, asked with the name) and selects it. A file that
  // cannot be read is refused with one message over the window, which
  // stays as it was.
  bool OpenArmyFile(const QString& path,
                    const std::function<bool(const QString&)>& replace);
  // File -> Remove Army: takes the selected player's army out of the
  // selector and the settings. False for a built-in army.
  bool RemoveSelectedArmy();

 private:
  void OnOpen();
  void Save();
  void Refuse(const QString& message);
  void UpdateActions();

  window::Selection& selection_;
  QWidget& window_;
  std::function<void()> show_controls_;
  QAction* remove_ = nullptr;
  QSettings* settings_ = nullptr;
};

// Asks over `window` whether an army of the name given may be replaced.
std::function<bool(const QString&)> AskToReplace(QWidget& window);

}  // namespace hostmuster::qt
