// File -> Draw Together...: two players make one seed that neither can
// choose, each in their own window, passing three texts between them by
// copy and paste (a chat, a mail, a message). Player A offers and reveals;
// player B answers and checks the reveal. Both end with the same two lists,
// each savable as a list file.
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <optional>

#include "lists/list_file.h"
#include "lists/together.h"
#include "lists/together_side.h"
#include "window/inputs.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace hostmuster::qt {

class TogetherDialog final : public QDialog {
  Q_OBJECT

 public:
  // `mine` are the inputs of the player who offers (the window's next
  // press); `players` the window's players' armies, which player B may be
  // given too. The side's secrets live in the file `secrets`.
  TogetherDialog(const window::Inputs& mine,
                 std::vector<catalogue::PlayersArmyRef> players,
                 const QString& secrets, QWidget* parent = nullptr);

  // The steps without their buttons, for the tests; each returns false
  // and shows its one line when refused.
  bool MakeOffer();
  bool Answer(const QString& offer);
  bool Reveal(const QString& answer);
  bool Accept(const QString& reveal);
  // What a step put up to copy: the offer, the answer or the reveal.
  QString TextToCopy() const;
  // The line the last refusal or note showed.
  QString Status() const;
  // The lists drawn, A's then B's, once a reveal is made or accepted.
  const std::array<std::optional<lists::ListFile>, 2>& Lists() const {
    return lists_;
  }
  // Save As for list `index` (0 for A, 1 for B), without its dialog.
  bool SaveList(int index, const QString& path);

 private:
  QWidget* BuildOfferTab();
  QWidget* BuildAnswerTab();
  QWidget* BuildLists();
  void SetStatus(const QString& line, bool fault);
  void ShowText(const QString& text, const QString& caption);
  void ShowLists(const lists::Reveal& reveal);
  template <typename T>
  std::optional<T> Taken(lists::Step<T> step);

  window::Inputs mine_;
  std::vector<catalogue::PlayersArmyRef> players_;
  lists::TogetherSide side_;
  std::array<std::optional<lists::ListFile>, 2> lists_;

  QTabWidget* tabs_ = nullptr;
  QComboBox* their_army_ = nullptr;
  QLineEdit* their_points_ = nullptr;
  QPlainTextEdit* pasted_answer_ = nullptr;
  QPlainTextEdit* pasted_offer_ = nullptr;
  QPlainTextEdit* pasted_reveal_ = nullptr;
  QLabel* copy_caption_ = nullptr;
  QPlainTextEdit* to_copy_ = nullptr;
  QPushButton* copy_ = nullptr;
  QLabel* status_ = nullptr;
  std::array<QPlainTextEdit*, 2> list_views_{};
  std::array<QPushButton*, 2> save_buttons_{};
};

// The file where the window keeps its side's secrets: beside the user's
// settings, in a file of its own that only the user can read.
QString TogetherSecretsPath();

}  // namespace hostmuster::qt
