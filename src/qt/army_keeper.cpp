/*
 * Manages the player's own armies in the window: opening army files, removing one with a timed
 * undo offer in the status bar, and keeping their texts in QSettings, including saved texts that
 * no longer read. The constructor adds three File menu actions and builds the hidden undo widget.
 * KeepIn must be called before anything is saved, since Save does nothing until settings_ is set.
 * The player's armies sit in the selection after the catalogue's kArmyCount armies, numbered from
 * one against List1's zero-based index. Each change saves all of them, and opening or removing an
 * army also closes a shown list that belongs to another army.
 */
#include "qt/army_keeper.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "catalogue/armies.h"
#include "lists/army_file.h"
#include "lists/printable.h"
#include "qt/list_keeper.h"
#include "qt/to_qstring.h"
#include "qt/whole_file.h"

namespace hostmuster::qt {

namespace {

// Settings key under which the armies' texts are kept as one string list, readable and unreadable
// together.
constexpr char kArmiesKey[] = "armies/own";
// How much of an unreadable army's text its tooltip shows.
constexpr qsizetype kTextShown = 200;

}  // namespace

ArmyKeeper::ArmyKeeper(window::Selection& selection, QMainWindow& window,
                       ListKeeper& lists, std::function<void()> show_controls,
                       QMenu& file)
    : selection_(selection),
      window_(window),
      lists_(lists),
      show_controls_(std::move(show_controls)) {
  // After the menu's own items, which keep their places; each its own
  // letter, the menu's A being Save As's.
  QAction* open = file.addAction(tr("Open Ar&my..."));
  open->setObjectName(QStringLiteral("MnuOpenArmyItem"));
  remove_ = file.addAction(tr("&Remove Army"));
  remove_->setObjectName(QStringLiteral("MnuRemoveArmyItem"));
  unreadable_item_ = file.addAction(tr("&Unreadable Armies..."));
  unreadable_item_->setObjectName(QStringLiteral("MnuUnreadableArmiesItem"));
  connect(open, &QAction::triggered, this, &ArmyKeeper::OnOpen);
  connect(remove_, &QAction::triggered, this, [this] { RemoveSelectedArmy(); });
  connect(unreadable_item_, &QAction::triggered, this,
          &ArmyKeeper::OnUnreadable);
  // Enabling and visibility are refreshed each time the File menu opens, so Remove Army follows
  // whatever army is selected at that moment.
  connect(&file, &QMenu::aboutToShow, this, &ArmyKeeper::UpdateActions);
  BuildUndoOffer();
  UpdateActions();
}

void ArmyKeeper::BuildUndoOffer() {
  // The offer and its children are owned by the window through Qt's parenting; only the timer is
  // parented to this keeper.
  undo_offer_ = new QWidget(&window_);
  undo_offer_->setObjectName(QStringLiteral("UndoRemoveOffer"));
  auto* layout = new QHBoxLayout(undo_offer_);
  layout->setContentsMargins(0, 0, 0, 0);
  undo_label_ = new QLabel(undo_offer_);
  // Plain text, so an army's name is never read as markup.
  undo_label_->setTextFormat(Qt::PlainText);
  auto* undo = new QPushButton(tr("&Undo"), undo_offer_);
  undo->setObjectName(QStringLiteral("UndoRemoveButton"));
  undo->setAutoDefault(false);
  layout->addWidget(undo_label_);
  layout->addWidget(undo);
  // Permanent: a passing status message does not hide the offer.
  window_.statusBar()->addPermanentWidget(undo_offer_);
  undo_offer_->hide();
  undo_timer_ = new QTimer(this);
  undo_timer_->setSingleShot(true);
  // When the timer runs out, the offer is withdrawn and the removed army can no longer come back.
  connect(undo_timer_, &QTimer::timeout, this, &ArmyKeeper::WithdrawUndo);
  connect(undo, &QPushButton::clicked, this, [this] { UndoRemove(); });
}

void ArmyKeeper::KeepIn(QSettings& settings, QString& fault) {
  // Only a pointer is kept: `settings` must outlive this keeper, and Save writes to it from now
  // on.
  settings_ = &settings;
  const QStringList texts = settings.value(kArmiesKey).toStringList();
  for (const QString& text : texts) {
    const lists::ArmyRead read = lists::ReadArmyFile(text.toStdString());
    // A text that does not read is kept aside rather than dropped, and `fault` is left with the
    // last such reason; readable armies are added in their saved order.
    if (!read.army) {
      const QString reason = QString::fromStdString(read.error);
      unreadable_.push_back({text, reason});
      fault = tr("A saved army no longer reads (File > Unreadable Armies...): "
                 "%1")
                  .arg(reason);
      continue;
    }
    selection_.AddPlayersArmy({read.army});
  }
  UpdateActions();
  show_controls_();
}

bool ArmyKeeper::OpenArmyFile(
    const QString& path, const std::function<bool(const QString&)>& replace) {
  const lists::ArmyRead read = lists::ReadArmyFileAt(path.toStdString());
  if (!read.army) {
    Refuse(
        tr("Cannot open %1: %2")
            .arg(QString::fromStdString(lists::Printable(path.toStdString())),
                 QString::fromStdString(read.error)));
    return false;
  }
  // One army a name among the player's own: the new one takes the place
  // of the old, once the player agrees.
  const std::string_view name = read.army->view.name;
  // Only the player's own armies are scanned; one with the same name and identical text is passed
  // over and asks nothing.
  for (int army = catalogue::kArmyCount + 1; army <= selection_.ArmyCount();
       ++army) {
    const catalogue::PlayersArmyRef own = selection_.PlayersArmyAt(army);
    if (own->view.name != name || own->text == read.army->text) continue;
    // A declined replacement returns false with nothing changed.
    if (!replace(ToQString(name))) return false;
    // Only the first clash is removed; the loop stops there.
    selection_.RemovePlayersArmy(army);
    break;
  }
  // An army opened since may bear the removed one's name.
  WithdrawUndo();
  const int army = selection_.AddPlayersArmy({read.army});
  // AddPlayersArmy gives a one-based army number and List1 is zero-based, hence the minus one.
  selection_.List1.SetSelectedIndex(army - 1);
  Save();
  CloseStrayList();
  show_controls_();
  return true;
}

bool ArmyKeeper::RemoveSelectedArmy() {
  const int army = selection_.List1.SelectedIndex() + 1;
  // The army is taken before removal, so undo can add back the very same army.
  Removal removal{selection_.PlayersArmyAt(army), std::nullopt, QString()};
  if (!selection_.RemovePlayersArmy(army)) return false;
  // A shown list that no longer matches the selected army is remembered with its path, because
  // CloseStrayList below closes it and undo reshows it.
  if (lists_.shown_list() &&
      selection_.ShownArmy() != selection_.List1.SelectedIndex() + 1) {
    removal.list = lists_.shown_list();
    removal.list_path = lists_.list_path();
  }
  Save();
  CloseStrayList();
  show_controls_();
  const QString name = ToQString(removal.army->view.name);
  // A newer removal replaces the earlier one, so only the last can be undone.
  removal_ = std::move(removal);
  OfferUndo(name);
  return true;
}

bool ArmyKeeper::UndoRemove() {
  if (!removal_) return false;
  // Moved out first, because WithdrawUndo resets removal_.
  Removal removal = std::move(*removal_);
  WithdrawUndo();
  const int army = selection_.AddPlayersArmy(removal.army);
  selection_.List1.SetSelectedIndex(army - 1);
  Save();
  show_controls_();
  // The list is reshown only after its army is back and selected.
  if (removal.list) lists_.ShowListFile(*removal.list, removal.list_path);
  return true;
}

void ArmyKeeper::OfferUndo(const QString& army_name) {
  undo_label_->setText(tr("Removed %1.").arg(army_name));
  // A screen reader names the button with what it undoes.
  undo_offer_->findChild<QPushButton*>(QStringLiteral("UndoRemoveButton"))
      ->setAccessibleDescription(tr("Undo removing %1").arg(army_name));
  undo_offer_->show();
  // The timer restarts on each offer, so a second removal gets its full time.
  undo_timer_->start(kUndoMilliseconds);
}

void ArmyKeeper::WithdrawUndo() {
  removal_.reset();
  undo_timer_->stop();
  undo_offer_->hide();
}

void ArmyKeeper::CloseStrayList() {
  // ShownArmy is one-based, like army numbers, so it is compared with the selected index plus one.
  if (lists_.shown_list() &&
      selection_.ShownArmy() != selection_.List1.SelectedIndex() + 1) {
    lists_.CloseList();
  }
}

void ArmyKeeper::OnOpen() {
  const QString path = QFileDialog::getOpenFileName(
      &window_, tr("Open Army"), QString(),
      tr("Hostmuster armies (*.hostmuster-army.json);;All files (*)"));
  // An empty path means the player cancelled the dialog.
  if (path.isEmpty()) return;
  OpenArmyFile(path, AskToReplace(window_));
}

bool ArmyKeeper::ExportUnreadable(std::size_t index, const QString& path) {
  // An index past the list returns false without a message.
  if (index >= unreadable_.size()) return false;
  if (const auto reason =
          WriteWholeFile(path, unreadable_[index].text.toUtf8())) {
    Refuse(tr("Cannot save %1: %2").arg(path, *reason));
    return false;
  }
  return true;
}

void ArmyKeeper::RemoveUnreadable(std::size_t index) {
  if (index >= unreadable_.size()) return;
  // Save follows at once, so the text leaves the settings too, and UpdateActions hides the menu
  // item when the last one goes.
  unreadable_.erase(unreadable_.begin() + static_cast<std::ptrdiff_t>(index));
  Save();
  UpdateActions();
}

void ArmyKeeper::OnUnreadable() {
  auto* dialog = new QDialog(&window_);
  dialog->setObjectName(QStringLiteral("UnreadableArmiesDialog"));
  // The dialog deletes itself on close, and the connections made with it as context go with it.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(tr("Unreadable Armies"));
  auto* layout = new QVBoxLayout(dialog);
  auto* label = new QLabel(
      tr("Saved &armies that no longer read, with the reason:"), dialog);
  auto* list = new QListWidget(dialog);
  list->setObjectName(QStringLiteral("UnreadableList"));
  label->setBuddy(list);
  // fill rebuilds the rows from unreadable_, so row numbers are indices into it; with none left
  // there is no current row, which Export and Remove check.
  const auto fill = [this, list] {
    list->clear();
    for (const UnreadableArmy& army : unreadable_) {
      list->addItem(army.reason);
      // Its start, to tell two apart: the name comes early in an army.
      list->item(list->count() - 1)
          ->setToolTip(QString::fromStdString(
              lists::Printable(army.text.left(kTextShown).toStdString())));
    }
    list->setCurrentRow(0);
  };
  fill();
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
  QPushButton* save =
      buttons->addButton(tr("&Export..."), QDialogButtonBox::ActionRole);
  QPushButton* remove =
      buttons->addButton(tr("&Remove"), QDialogButtonBox::ActionRole);
  connect(save, &QPushButton::clicked, dialog, [this, dialog, list] {
    const int row = list->currentRow();
    if (row < 0) return;
    const QString path = QFileDialog::getSaveFileName(
        dialog, tr("Export Army"), QStringLiteral("army.hostmuster-army.json"));
    if (!path.isEmpty()) ExportUnreadable(static_cast<std::size_t>(row), path);
  });
  // The list is refilled after a removal so its rows match unreadable_ again.
  connect(remove, &QPushButton::clicked, dialog, [this, list, fill] {
    if (list->currentRow() < 0) return;
    RemoveUnreadable(static_cast<std::size_t>(list->currentRow()));
    fill();
  });
  connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  layout->addWidget(label);
  layout->addWidget(list);
  layout->addWidget(buttons);
  // open() returns at once, leaving the dialog window-modal rather than blocking.
  dialog->open();
}

// The lambda holds `window` by reference, so the widget must outlive the returned function.
std::function<bool(const QString&)> AskToReplace(QWidget& window) {
  return [&window](const QString& army) {
    return QMessageBox::question(
               &window, ArmyKeeper::tr("Open Army"),
               ArmyKeeper::tr("You have an army named %1 already. Replace it?")
                   .arg(army)) == QMessageBox::Yes;
  };
}

void ArmyKeeper::Save() {
  // Before KeepIn there are no settings, and nothing is saved.
  if (settings_ == nullptr) return;
  QStringList texts;
  for (int army = catalogue::kArmyCount + 1; army <= selection_.ArmyCount();
       ++army) {
    texts << QString::fromStdString(selection_.PlayersArmyAt(army)->text);
  }
  // Kept until the player removes them: a later version may read them.
  for (const UnreadableArmy& army : unreadable_) texts << army.text;
  settings_->setValue(kArmiesKey, texts);
  // sync writes the settings out now rather than at some later point.
  settings_->sync();
}

void ArmyKeeper::Refuse(const QString& message) {
  // Shown without blocking and deleted on close, so it can be raised from inside other handlers.
  auto* box = new QMessageBox(QMessageBox::Warning, window_.windowTitle(),
                              message, QMessageBox::Ok, &window_);
  box->setInformativeText(tr("The armies are as they were."));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

void ArmyKeeper::UpdateActions() {
  // Remove is enabled only when the selected army's one-based number lies past the catalogue's
  // armies, that is, when it is one of the player's own.
  remove_->setEnabled(selection_.List1.SelectedIndex() + 1 >
                      catalogue::kArmyCount);
  unreadable_item_->setVisible(!unreadable_.empty());
}

}  // namespace hostmuster::qt
