// Draw Together in the window: two players' dialogs, each with a secrets
// file of its own, pass the offer, the answer and the reveal, and end with
// the same two lists; each refusal shows its line; the command line's side
// reads the window's texts.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "lists/read_list_file.h"
#include "lists/together_side.h"
#include "lists/verify.h"
#include "qt/main_window.h"
#include "qt/together_dialog.h"

namespace hostmuster::qt {

class TogetherTest final : public QObject {
  Q_OBJECT

 private slots:
  void twoWindowsDrawTheSameListsAndSaveThem();
  void eachStepRefusesWhatWouldRigTheDraw();
  void theMenuOpensItForTheNextPress();

 private:
  std::unique_ptr<TogetherDialog> Dialog(const char* secrets);

  QTemporaryDir folder_;
};

std::unique_ptr<TogetherDialog> TogetherTest::Dialog(const char* secrets) {
  window::Inputs mine{5, "2000", true, false, true};
  mine.constraints.kept.Set(10, 2);  // Trolls
  return std::make_unique<TogetherDialog>(
      mine, std::vector<catalogue::PlayersArmyRef>{},
      folder_.filePath(secrets));
}

void TogetherTest::twoWindowsDrawTheSameListsAndSaveThem() {
  auto a = Dialog("a.secrets");
  auto b = Dialog("b.secrets");
  a->findChild<QComboBox*>("TheirArmy")->setCurrentIndex(1);  // Empire
  QVERIFY(a->MakeOffer());
  QVERIFY(a->TextToCopy().startsWith("hostmuster-offer 1\n"));
  QVERIFY(b->Answer(a->TextToCopy()));
  QVERIFY(b->Status().contains("A has not revealed yet"));
  // B's side says so whenever it opens, until the reveal comes.
  QVERIFY(Dialog("b.secrets")->Status().startsWith("A has not revealed yet: 1 offer"));
  QVERIFY(a->Reveal(b->TextToCopy()));
  QVERIFY(b->Accept(a->TextToCopy()));
  QCOMPARE(Dialog("b.secrets")->Status(), QString());
  for (int index = 0; index < 2; ++index) {
    QVERIFY(a->Lists()[index].has_value());
    QCOMPARE(*a->Lists()[index], *b->Lists()[index]);
    QVERIFY(!lists::Verify(*a->Lists()[index]));
  }
  QCOMPARE(a->Lists()[1]->army, std::string("Empire"));
  QCOMPARE(a->Lists()[0]->inputs.constraints.kept.Get(10),
           std::optional<int>(2));
  const QString path = folder_.filePath("b.hostmuster.json");
  QVERIFY(b->SaveList(1, path));
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const lists::ReadResult read =
      lists::ReadListFile(file.readAll().toStdString());
  QVERIFY(read.list.has_value());
  QCOMPARE(*read.list, *b->Lists()[1]);
  QCOMPARE(QFile::permissions(folder_.filePath("a.secrets")),
           QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
               QFile::WriteUser);
}

void TogetherTest::eachStepRefusesWhatWouldRigTheDraw() {
  auto a = Dialog("a2.secrets");
  auto b = Dialog("b2.secrets");
  QVERIFY(a->MakeOffer());
  const QString offer = a->TextToCopy();
  QVERIFY(!a->Answer(offer));
  QVERIFY(a->Status().contains("this offer is your own"));
  QVERIFY(b->Answer(offer));
  const QString answer = b->TextToCopy();
  // The offer opened again (a reload, a second tap) shows the answer kept.
  auto b_again = Dialog("b2.secrets");
  QVERIFY(b_again->Answer(offer));
  QCOMPARE(b_again->TextToCopy(), answer);
  QVERIFY(b_again->Status().startsWith(
      "You answered this offer before: this is the same answer again."));
  // The command line's side answers the window's offer too, second: A
  // takes the first answer only.
  const lists::TogetherSide other(folder_.filePath("c2.secrets").toStdString());
  const auto late =
      other.AnswerOffer(*lists::ReadOffer(offer.toStdString()).value);
  QVERIFY(late.value.has_value());
  QVERIFY(a->Reveal(answer));
  QVERIFY(!a->Reveal(QString::fromStdString(lists::WriteAnswer(*late.value))));
  QVERIFY(a->Status().contains("only the first answer is taken"));
  QVERIFY(!b->Accept(offer));
  QVERIFY(b->Status().startsWith("Not a reveal: this is the offer"));
  QString reveal = a->TextToCopy();
  const qsizetype at = reveal.indexOf("\na ") + 3;
  reveal.replace(at, 2, reveal.mid(at, 2) == "00" ? "11" : "00");
  QVERIFY(!b->Accept(reveal));
  QVERIFY(b->Status().contains("not the secret player A committed to"));
  QVERIFY(!b->Lists()[0].has_value());
}

void TogetherTest::theMenuOpensItForTheNextPress() {
  MainWindow window(1);
  window.findChild<QAction*>("MnuTogetherItem")->trigger();
  auto* dialog = window.findChild<TogetherDialog*>();
  QVERIFY(dialog != nullptr);
  dialog->close();
}

}  // namespace hostmuster::qt

QTEST_MAIN(hostmuster::qt::TogetherTest)
#include "together_test.moc"
