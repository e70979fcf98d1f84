#include "qt/army_keeper.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QStringList>
#include <utility>

#include "catalogue/armies.h"
#include "lists/army_file.h"
#include "lists/printable.h"
#include "qt/to_qstring.h"

namespace hostmuster::qt {

namespace {

constexpr char kArmiesKey[] = "armies/own";

}  // namespace

ArmyKeeper::ArmyKeeper(window::Selection& selection, QWidget& window,
                       std::function<void()> show_controls, QMenu& file)
    : selection_(selection),
      window_(window),
      show_controls_(std::move(show_controls)) {
  // After the menu's own items, which keep their places.
  QAction* open = file.addAction(tr("Open &Army..."));
  open->setObjectName(QStringLiteral("MnuOpenArmyItem"));
  remove_ = file.addAction(tr("&Remove Army"));
  remove_->setObjectName(QStringLiteral("MnuRemoveArmyItem"));
  connect(open, &QAction::triggered, this, &ArmyKeeper::OnOpen);
  connect(remove_, &QAction::triggered, this, [this] { RemoveSelectedArmy(); });
  connect(&file, &QMenu::aboutToShow, this, &ArmyKeeper::UpdateActions);
  UpdateActions();
}

void ArmyKeeper::KeepIn(QSettings& settings, QString& fault) {
  settings_ = &settings;
  const QStringList texts = settings.value(kArmiesKey).toStringList();
  for (const QString& text : texts) {
    const lists::ArmyRead read = lists::ReadArmyFile(text.toStdString());
    if (!read.army) {
      fault = tr("A saved army was left out: %1")
                  .arg(QString::fromStdString(read.error));
      continue;
    }
    selection_.AddPlayersArmy({read.army});
  }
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
  for (int army = catalogue::kArmyCount + 1; army <= selection_.ArmyCount();
       ++army) {
    const catalogue::PlayersArmyRef own = selection_.PlayersArmyAt(army);
    if (own->view.name != name || own->text == read.army->text) continue;
    if (!replace(ToQString(name))) return false;
    selection_.RemovePlayersArmy(army);
    break;
  }
  const int army = selection_.AddPlayersArmy({read.army});
  selection_.List1.SetSelectedIndex(army - 1);
  Save();
  show_controls_();
  return true;
}

bool ArmyKeeper::RemoveSelectedArmy() {
  if (!selection_.RemovePlayersArmy(selection_.List1.SelectedIndex() + 1)) {
    return false;
  }
  Save();
  show_controls_();
  return true;
}

void ArmyKeeper::OnOpen() {
  const QString path = QFileDialog::getOpenFileName(
      &window_, tr("Open Army"), QString(),
      tr("Hostmuster armies (*.hostmuster-army.json);;All files (*)"));
  if (path.isEmpty()) return;
  OpenArmyFile(path, AskToReplace(window_));
}

std::function<bool(const QString&)> AskToReplace(QWidget& window) {
  return [&window](const QString& army) {
    return QMessageBox::question(
               &window, ArmyKeeper::tr("Open Army"),
               ArmyKeeper::tr("You have an army named %1 already. Replace it?")
                   .arg(army)) == QMessageBox::Yes;
  };
}

void ArmyKeeper::Save() {
  if (settings_ == nullptr) return;
  QStringList texts;
  for (int army = catalogue::kArmyCount + 1; army <= selection_.ArmyCount();
       ++army) {
    texts << QString::fromStdString(selection_.PlayersArmyAt(army)->text);
  }
  settings_->setValue(kArmiesKey, texts);
  settings_->sync();
}

void ArmyKeeper::Refuse(const QString& message) {
  auto* box = new QMessageBox(QMessageBox::Warning, window_.windowTitle(),
                              message, QMessageBox::Ok, &window_);
  box->setInformativeText(tr("The armies are as they were."));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

void ArmyKeeper::UpdateActions() {
  remove_->setEnabled(selection_.List1.SelectedIndex() + 1 >
                      catalogue::kArmyCount);
}

}  // namespace hostmuster::qt
