/*
 * Runs both sides of drawing two lists from a seed that two players make together, with each
 * step's text passed by copy and paste. Player A's tab builds an offer from A's inputs and B's
 * chosen army and points, then turns B's pasted answer into a reveal. Player B's tab answers a
 * pasted offer and checks A's pasted reveal. Each step goes through side_, and Taken turns any
 * failure into the status line. Text to send shows in the shared copy box, and a reveal on either
 * side draws both lists into two views, each savable as JSON.
 */
#include "qt/together_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

#include "catalogue/armies.h"
#include "catalogue/army_names.h"
#include "lists/render.h"
#include "qt/to_qstring.h"
#include "qt/whole_file.h"

namespace hostmuster::qt {

namespace {

using lists::Role;

QPlainTextEdit* TextBox(QWidget* parent, bool read_only, int lines) {
  auto* box = new QPlainTextEdit(parent);
  box->setReadOnly(read_only);
  box->setLineWrapMode(QPlainTextEdit::NoWrap);
  box->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // The height fits `lines` rows plus 12 pixels: with a 16-pixel line spacing, 8 lines give 140.
  box->setMinimumHeight(box->fontMetrics().lineSpacing() * lines + 12);
  return box;
}

}  // namespace

QString TogetherSecretsPath() {
  const QString folder =
      QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  // mkpath creates the folder and any missing parents, and succeeds if the folder already exists.
  QDir().mkpath(folder);
  return QDir(folder).filePath(QStringLiteral("together.secrets"));
}

TogetherDialog::TogetherDialog(const window::Inputs& mine,
                               std::vector<catalogue::PlayersArmyRef> players,
                               const QString& secrets, QWidget* parent)
    : QDialog(parent),
      mine_(mine),
      players_(std::move(players)),
      side_(secrets.toStdString()) {
  setObjectName(QStringLiteral("TogetherDialog"));
  setWindowTitle(tr("Draw Together"));
  auto* layout = new QVBoxLayout(this);
  auto* about = new QLabel(
      tr("Two players make one seed that neither can choose, and draw a list "
         "each from it.\nEach makes a secret on their own computer; pass the "
         "texts below between you by copy and paste."),
      this);
  layout->addWidget(about);
  tabs_ = new QTabWidget(this);
  tabs_->addTab(BuildOfferTab(), tr("I offer (player A)"));
  tabs_->addTab(BuildAnswerTab(), tr("I answer (player B)"));
  layout->addWidget(tabs_);

  copy_caption_ = new QLabel(this);
  to_copy_ = TextBox(this, true, 8);
  to_copy_->setObjectName(QStringLiteral("TextToCopy"));
  copy_ = new QPushButton(tr("&Copy"), this);
  copy_->setObjectName(QStringLiteral("CopyButton"));
  copy_->setEnabled(false);
  connect(copy_, &QPushButton::clicked, this, [this] {
    QApplication::clipboard()->setText(to_copy_->toPlainText());
    SetStatus(tr("Copied. Send it to the other player."), false);
  });
  auto* copy_row = new QHBoxLayout;
  copy_row->addWidget(copy_caption_, 1);
  copy_row->addWidget(copy_);
  layout->addLayout(copy_row);
  layout->addWidget(to_copy_);
  layout->addWidget(BuildLists(), 1);
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("TogetherStatus"));
  status_->setWordWrap(true);
  layout->addWidget(status_);
  // Until A's reveal comes, B's side says A has not revealed.
  if (const auto draws = side_.Draws(); draws.value) {
    if (const int awaiting = lists::AwaitingReveal(*draws.value)) {
      SetStatus((awaiting == 1
                     ? tr("A has not revealed yet: 1 offer you answered "
                          "awaits its reveal.")
                     : tr("A has not revealed yet: %1 offers you answered "
                          "await their reveal.")
                           .arg(awaiting)) +
                    tr(" Paste it under \"I answer\" when it comes."),
                false);
    }
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

QWidget* TogetherDialog::BuildOfferTab() {
  auto* tab = new QWidget;
  auto* form = new QFormLayout(tab);
  const catalogue::Army& army = window::ArmyOf(mine_);
  form->addRow(
      tr("You draw:"),
      new QLabel(tr("%1 at %2, with the window's options")
                     .arg(ToQString(army.name), ToQString(mine_.points)),
                 tab));
  auto* theirs = new QHBoxLayout;
  their_army_ = new QComboBox(tab);
  their_army_->setObjectName(QStringLiteral("TheirArmy"));
  // Items 0 to kArmyCount-1 are the built-in armies, numbered from 1 for ArmyName; the player's
  // own armies follow in players_ order, which MakeOffer relies on to map an index back.
  for (int index = 0; index < catalogue::kArmyCount; ++index) {
    their_army_->addItem(ToQString(catalogue::ArmyName(index + 1)));
  }
  for (const catalogue::PlayersArmyRef& own : players_) {
    their_army_->addItem(ToQString(own->view.name));
  }
  their_points_ = new QLineEdit(ToQString(mine_.points), tab);
  their_points_->setObjectName(QStringLiteral("TheirPoints"));
  theirs->addWidget(their_army_, 1);
  theirs->addWidget(new QLabel(tr("at"), tab));
  theirs->addWidget(their_points_);
  form->addRow(tr("Player B draws:"), theirs);
  auto* offer = new QPushButton(tr("Make &Offer"), tab);
  offer->setObjectName(QStringLiteral("OfferButton"));
  connect(offer, &QPushButton::clicked, this, [this] { MakeOffer(); });
  form->addRow(QString(), offer);
  pasted_answer_ = TextBox(tab, false, 3);
  pasted_answer_->setObjectName(QStringLiteral("PastedAnswer"));
  form->addRow(tr("B's answer:"), pasted_answer_);
  auto* reveal = new QPushButton(tr("&Reveal"), tab);
  reveal->setObjectName(QStringLiteral("RevealButton"));
  connect(reveal, &QPushButton::clicked, this,
          [this] { Reveal(pasted_answer_->toPlainText()); });
  form->addRow(QString(), reveal);
  return tab;
}

QWidget* TogetherDialog::BuildAnswerTab() {
  auto* tab = new QWidget;
  auto* form = new QFormLayout(tab);
  pasted_offer_ = TextBox(tab, false, 6);
  pasted_offer_->setObjectName(QStringLiteral("PastedOffer"));
  form->addRow(tr("A's offer:"), pasted_offer_);
  auto* answer = new QPushButton(tr("&Answer"), tab);
  answer->setObjectName(QStringLiteral("AnswerButton"));
  connect(answer, &QPushButton::clicked, this,
          [this] { Answer(pasted_offer_->toPlainText()); });
  form->addRow(QString(), answer);
  pasted_reveal_ = TextBox(tab, false, 6);
  pasted_reveal_->setObjectName(QStringLiteral("PastedReveal"));
  form->addRow(tr("A's reveal:"), pasted_reveal_);
  auto* accept = new QPushButton(tr("Check R&eveal"), tab);
  accept->setObjectName(QStringLiteral("AcceptButton"));
  connect(accept, &QPushButton::clicked, this,
          [this] { Accept(pasted_reveal_->toPlainText()); });
  form->addRow(QString(), accept);
  return tab;
}

QWidget* TogetherDialog::BuildLists() {
  auto* area = new QWidget(this);
  auto* grid = new QGridLayout(area);
  grid->setContentsMargins(0, 0, 0, 0);
  for (int index = 0; index < 2; ++index) {
    list_views_[index] = TextBox(area, true, 12);
    list_views_[index]->setObjectName(
        QStringLiteral("List%1").arg(index ? 'B' : 'A'));
    save_buttons_[index] = new QPushButton(
        index == 0 ? tr("Save A's List...") : tr("Save B's List..."), area);
    // Saving stays off until ShowLists draws a list for this side.
    save_buttons_[index]->setEnabled(false);
    connect(save_buttons_[index], &QPushButton::clicked, this, [this, index] {
      const QString path = QFileDialog::getSaveFileName(
          this, tr("Save List"),
          QStringLiteral("together-%1.hostmuster.json").arg(index ? 'b' : 'a'),
          tr("Hostmuster lists (*.hostmuster.json)"));
      // A cancelled dialog returns an empty path, which saves nothing.
      if (!path.isEmpty()) SaveList(index, path);
    });
    grid->addWidget(list_views_[index], 0, index);
    grid->addWidget(save_buttons_[index], 1, index);
  }
  return area;
}

void TogetherDialog::SetStatus(const QString& line, bool fault) {
  status_->setText(line);
  // Faults show in red; any other line clears the style back to the default.
  status_->setStyleSheet(fault ? QStringLiteral("color: #a4262c;") : QString());
}

void TogetherDialog::ShowText(const QString& text, const QString& caption) {
  to_copy_->setPlainText(text);
  copy_caption_->setText(caption);
  copy_->setEnabled(true);
}

// Turns a failed step into a red status line and passes the value through either way, so callers
// only test the returned optional. A failure to keep the secret says nothing was sent; any other
// failure shows its own error as a sentence.
template <typename T>
std::optional<T> TogetherDialog::Taken(lists::Step<T> step) {
  if (!step.value) {
    SetStatus(step.fault == lists::StepFault::kNotKept
                  ? tr("The secret could not be kept: %1. Nothing was sent.")
                        .arg(ToQString(step.error))
                  : ToQString(step.error) + QStringLiteral("."),
              true);
  }
  return std::move(step.value);
}

bool TogetherDialog::MakeOffer() {
  // B's inputs start as a copy of A's, so the other options match; only army, points and
  // constraints differ.
  window::Inputs theirs = mine_;
  // Adding one to the combo index gives army numbers past kArmyCount for player armies. Index
  // kArmyCount becomes kArmyCount+1, so army is set to 0 and players_[0] is chosen. Built-in picks
  // leave players_army empty.
  const int army = their_army_->currentIndex() + 1;
  theirs.army = army <= catalogue::kArmyCount ? army : 0;
  theirs.players_army = army > catalogue::kArmyCount
                            ? players_[army - catalogue::kArmyCount - 1]
                            : catalogue::PlayersArmyRef{};
  // The points text goes on as typed; whether it is acceptable is up to side_.MakeOffer, whose
  // failure shows through Taken.
  theirs.points = their_points_->text().toStdString();
  // A's collection and kept rows are A's; B draws without them.
  theirs.constraints = {};
  const auto offer = Taken(side_.MakeOffer({mine_, theirs}));
  if (!offer) return false;
  ShowText(ToQString(lists::WriteOffer(*offer)),
           tr("Your offer, for player B:"));
  SetStatus(tr("Send the offer to player B, and paste B's answer above when "
               "it comes."),
            false);
  return true;
}

bool TogetherDialog::Answer(const QString& offer_text) {
  // Text that does not parse as an offer stops here with its own error, before side_ is touched.
  const auto read = lists::ReadOffer(offer_text.toStdString());
  if (!read.value) {
    SetStatus(tr("Not an offer: %1.").arg(ToQString(read.error)), true);
    return false;
  }
  lists::Step<lists::Answer> step = side_.AnswerOffer(*read.value);
  // Read before step is moved into Taken, which consumes it.
  const bool again = step.again;
  const auto answer = Taken(std::move(step));
  if (!answer) return false;
  ShowText(ToQString(lists::WriteAnswer(*answer)),
           tr("Your answer, for player A:"));
  // An offer opened again (a second tap on its link) gets the answer kept.
  const QString before =
      again ? tr("You answered this offer before: this is the same answer "
                 "again. ")
            : QString();
  SetStatus(before + tr("Send the answer to player A. A has not revealed yet: "
                        "paste A's reveal above when it comes. A player who "
                        "does not reveal forfeits the draw."),
            false);
  return true;
}

bool TogetherDialog::Reveal(const QString& answer_text) {
  // Player A's last step: B's answer yields the reveal, which is shown for copying to B and also
  // used at once to draw both lists on A's side.
  const auto read = lists::ReadAnswer(answer_text.toStdString());
  if (!read.value) {
    SetStatus(tr("Not an answer: %1.").arg(ToQString(read.error)), true);
    return false;
  }
  const auto reveal = Taken(side_.TakeAnswer(*read.value));
  if (!reveal) return false;
  ShowText(ToQString(lists::WriteReveal(*reveal)),
           tr("Your reveal, for player B:"));
  ShowLists(*reveal);
  return true;
}

bool TogetherDialog::Accept(const QString& reveal_text) {
  // Player B's last step: a reveal that side_ accepts draws both lists on B's side.
  const auto read = lists::ReadReveal(reveal_text.toStdString());
  if (!read.value) {
    SetStatus(tr("Not a reveal: %1.").arg(ToQString(read.error)), true);
    return false;
  }
  const auto reveal = Taken(side_.CheckReveal(*read.value));
  if (!reveal) return false;
  ShowLists(*reveal);
  return true;
}

void TogetherDialog::ShowLists(const lists::Reveal& reveal) {
  QString failed;
  // Both lists are drawn even if the first fails; failed keeps the reason of the last failing
  // side, and any failure colours the status red.
  for (int index = 0; index < 2; ++index) {
    const Role role = index == 0 ? Role::kA : Role::kB;
    std::string line;
    // line receives the reason when DrawTogether returns no list.
    lists_[index] = lists::DrawTogether(reveal, role, "hostmuster", line);
    list_views_[index]->setPlainText(
        lists_[index] ? ToQString(lists::RenderText(*lists_[index]))
                      : tr("No list: %1").arg(ToQString(line)));
    save_buttons_[index]->setEnabled(lists_[index].has_value());
    if (!lists_[index]) failed = ToQString(line);
  }
  SetStatus(failed.isEmpty()
                ? tr("Both lists are drawn from the seed you made together; "
                     "the other player sees the same two.")
                : tr("A press drew no list: %1").arg(failed),
            !failed.isEmpty());
}

bool TogetherDialog::SaveList(int index, const QString& path) {
  // Nothing has been drawn for this side yet, so there is nothing to save.
  if (!lists_[index]) return false;
  const QByteArray bytes =
      QByteArray::fromStdString(lists::WriteJson(*lists_[index]));
  // WriteWholeFile returns a reason only on failure; no reason means the file was written.
  if (const auto reason = WriteWholeFile(path, bytes)) {
    SetStatus(tr("Cannot save %1: %2").arg(path, *reason), true);
    return false;
  }
  SetStatus(tr("Saved %1.").arg(path), false);
  return true;
}

// These two read back what the dialog shows: the text to send and the status line.
QString TogetherDialog::TextToCopy() const { return to_copy_->toPlainText(); }

QString TogetherDialog::Status() const { return status_->text(); }

}  // namespace hostmuster::qt
