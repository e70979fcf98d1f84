// Edit -> My Collection...: how many of each unit row of one army the
// player owns, and the collection file's import and export.
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "catalogue/army.h"
#include "catalogue/players_army.h"
#include "lists/collection_file.h"

class QLabel;
class QSpinBox;

namespace hostmuster::qt {

// Shows one army's unit rows, each with a box for a count from 0 to 999, or
// empty for no limit, over a copy of the whole collection: Import replaces every
// army's counts with a file's, Export writes every army's, and the caller
// takes collection() once the dialog is accepted. A refused file or a
// failed write is told in one line in a message box over the dialog, and
// changes nothing.
class CollectionDialog final : public QDialog {
  Q_OBJECT

 public:
  // The boxes' value for a row the collection does not limit.
  static constexpr int kNoLimit = -1;

  // Edits the rows of built-in army `army` (1 to 13), or of the player's
  // army `players` when one is given, in a copy of `collection`.
  CollectionDialog(const lists::Collection& collection, int army,
                   catalogue::PlayersArmyRef players = {},
                   QWidget* parent = nullptr);

  // The collection as the dialog holds it now, the spin boxes included.
  lists::Collection collection() const;

  // Import... and Export... without their file dialogs.
  bool ImportFile(const QString& path);
  bool ExportFile(const QString& path);
  // Clear: every row of the army shown back to "no limit".
  void ClearRows();

 private:
  struct RowBox {
    int row;
    QSpinBox* box;
  };

  QWidget* BuildRows();
  QWidget* BuildButtons();
  void ShowArmy();
  // What the copy holds for the army shown.
  generator::RowCounts Owned() const;
  void ReportError(const QString& message);
  // Shows, under the rows, the range of a count, after the box of `unit`
  // refused what was typed into it.
  void SayRange(const QString& unit);
  void OnImport();
  void OnExport();

  lists::Collection collection_;
  const int army_;
  // Held so that the army shown outlives its removal from the selector.
  const catalogue::PlayersArmyRef players_;
  const catalogue::Army& view_;
  std::vector<RowBox> rows_;
  QLabel* range_ = nullptr;
};

}  // namespace hostmuster::qt
