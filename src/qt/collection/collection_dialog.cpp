#include "qt/collection/collection_dialog.h"

#include <QAccessible>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>
#include <functional>
#include <string_view>
#include <tuple>
#include <utility>

#include "catalogue/armies.h"
#include "catalogue/unit_rows.h"
#include "generator/constraints.h"
#include "qt/file_name.h"
#include "qt/to_qstring.h"
#include "qt/whole_file.h"

namespace hostmuster::qt {

namespace {

const QString kCollectionFilter =
    QStringLiteral("Hostmuster collections (*.json)");
const QString kAllFilesFilter = QStringLiteral("All files (*)");

// The share of the screen's height the rows may take before they scroll.
constexpr double kMostOfScreen = 0.6;

// A count as a player types it: the digits replace what the box held, an
// empty box is no limit (shown as a grey "no limit"), and Up and Down step
// through 0 to 999; from no limit, Up starts at 1 and Down at 0.
// A key or paste that the box refuses (a fourth digit, a letter) calls
// `refused`, so that the player learns why nothing changed.
class OwnedCountBox final : public QSpinBox {
 public:
  explicit OwnedCountBox(QWidget* parent) : QSpinBox(parent) {
    setRange(CollectionDialog::kNoLimit, generator::kMostOwned);
    lineEdit()->setPlaceholderText(QObject::tr("no limit"));
  }

  std::function<void()> refused;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const QString before = lineEdit()->text();
    QSpinBox::keyPressEvent(event);
    const bool typed = !event->text().isEmpty() && event->text()[0].isPrint();
    if ((typed || event->matches(QKeySequence::Paste)) &&
        lineEdit()->text() == before && refused) {
      refused();
    }
  }

  QString textFromValue(int value) const override {
    return value == CollectionDialog::kNoLimit ? QString()
                                               : QString::number(value);
  }

  int valueFromText(const QString& text) const override {
    const QString digits = text.trimmed();
    return digits.isEmpty() ? CollectionDialog::kNoLimit : digits.toInt();
  }

  QValidator::State validate(QString& text, int&) const override {
    const QString digits = text.trimmed();
    if (digits.isEmpty()) return QValidator::Acceptable;
    bool whole = false;
    const int count = digits.toInt(&whole);
    const bool only_digits =
        std::all_of(digits.begin(), digits.end(),
                    [](QChar c) { return c >= '0' && c <= '9'; });
    return only_digits && whole && generator::IsOwnedCount(count)
               ? QValidator::Acceptable
               : QValidator::Invalid;
  }

  void stepBy(int steps) override {
    if (value() == CollectionDialog::kNoLimit) {
      setValue(steps > 0 ? 1 : 0);
    } else {
      setValue(std::clamp(value() + steps, 0, generator::kMostOwned));
    }
    selectAll();
  }

  StepEnabled stepEnabled() const override {
    if (value() == CollectionDialog::kNoLimit) {
      return StepUpEnabled | StepDownEnabled;
    }
    StepEnabled enabled = StepNone;
    if (value() < generator::kMostOwned) enabled |= StepUpEnabled;
    if (value() > 0) enabled |= StepDownEnabled;
    return enabled;
  }

  // A click into the box selects its count too, as Tab does.
  void focusInEvent(QFocusEvent* event) override {
    QSpinBox::focusInEvent(event);
    QTimer::singleShot(0, this, [this] { selectAll(); });
  }
};

}  // namespace

CollectionDialog::CollectionDialog(const lists::Collection& collection,
                                   int army, catalogue::PlayersArmyRef players,
                                   QWidget* parent)
    : QDialog(parent),
      collection_(collection),
      army_(army),
      players_(std::move(players)),
      view_(players_ ? players_->view : catalogue::BuiltInArmy(army)) {
  setObjectName(QStringLiteral("CollectionDialog"));
  const QString army_name = ToQString(view_.name);
  setWindowTitle(tr("My Collection - %1").arg(army_name));
  auto* layout = new QVBoxLayout(this);
  // Lines of its own rather than word wrap: a wrapped label asks the
  // dialog's layout for the height of one line, and the rows would then
  // run under the buttons.
  auto* about = new QLabel(
      tr("How many of each unit of the %1 army you own.\nGenerate takes no "
         "more of a unit than this; an empty box is no limit.")
          .arg(army_name),
      this);
  layout->addWidget(about);
  range_ = new QLabel(this);
  range_->setObjectName(QStringLiteral("RangeNote"));
  range_->setTextFormat(Qt::PlainText);
  range_->hide();
  layout->addWidget(BuildRows(), 1);
  layout->addWidget(range_);
  layout->addWidget(BuildButtons());
  ShowArmy();
}

QWidget* CollectionDialog::BuildRows() {
  auto* rows = new QWidget;
  auto* form = new QFormLayout(rows);
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  for (int row = 1; row < view_.magic_row; ++row) {
    if (!view_.IsUnitRow(row)) continue;
    const QString name = ToQString(view_.Row(row).Name);
    auto* box = new OwnedCountBox(rows);
    box->setObjectName(QStringLiteral("Owned%1").arg(row));
    box->setAccessibleName(name);
    box->setMinimumWidth(
        box->fontMetrics().horizontalAdvance(QStringLiteral("no limit 999")) +
        box->sizeHint().height());
    box->refused = [this, name] { SayRange(name); };
    connect(box, &QSpinBox::valueChanged, this, [this] { range_->hide(); });
    form->addRow(name, box);
    rows_.push_back({row, box});
  }

  auto* area = new QScrollArea(this);
  area->setWidget(rows);
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  // Tab goes from box to box; the area scrolls to the box with the focus.
  area->setFocusPolicy(Qt::NoFocus);
  // Every row in view where the screen has room; a scroll bar where not.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int room =
      screen == nullptr
          ? rows->sizeHint().height()
          : qRound(screen->availableGeometry().height() * kMostOfScreen);
  area->setMinimumHeight(std::min(rows->sizeHint().height(), room));
  area->setMinimumWidth(rows->sizeHint().width() +
                        area->verticalScrollBar()->sizeHint().width());
  return area;
}

void CollectionDialog::SayRange(const QString& unit) {
  range_->setText(tr("%1: a count is 0 to %2, or empty for no limit.")
                      .arg(unit)
                      .arg(generator::kMostOwned));
  range_->show();
  // Read out at once, as the line beside a refused field is.
  QAccessibleEvent alert(range_, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
}

QWidget* CollectionDialog::BuildButtons() {
  // The file buttons on a row of their own: in the button box they would
  // sit between Clear and OK, and OK beside Clear.
  auto* area = new QWidget(this);
  auto* layout = new QVBoxLayout(area);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* files = new QHBoxLayout;
  auto* buttons = new QDialogButtonBox(
      QDialogButtonBox::Ok | QDialogButtonBox::Cancel, area);
  const auto wire = [this](QPushButton* button, const char* name,
                           auto&& slot) {
    button->setObjectName(QString::fromLatin1(name));
    // Enter in a box accepts the dialog, never imports.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, slot);
  };
  wire(buttons->addButton(tr("&Clear"), QDialogButtonBox::ResetRole),
       "ClearButton", [this] { ClearRows(); });
  for (const auto& [caption, name, import] :
       {std::tuple{tr("&Import..."), "ImportButton", true},
        std::tuple{tr("&Export..."), "ExportButton", false}}) {
    auto* button = new QPushButton(caption, area);
    files->addWidget(button);
    wire(button, name, [this, import = import] {
      if (import) {
        OnImport();
      } else {
        OnExport();
      }
    });
  }
  files->addStretch(1);
  layout->addLayout(files);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  return area;
}

generator::RowCounts CollectionDialog::Owned() const {
  return players_ ? lists::PlayersOwned(collection_, view_)
                  : collection_.owned[army_];
}

void CollectionDialog::ShowArmy() {
  const generator::RowCounts owned = Owned();
  for (const RowBox& entry : rows_) {
    entry.box->setValue(owned.Get(entry.row).value_or(kNoLimit));
  }
}

lists::Collection CollectionDialog::collection() const {
  lists::Collection collection = collection_;
  generator::RowCounts owned;
  for (const RowBox& entry : rows_) {
    if (entry.box->value() != kNoLimit) {
      owned.Set(entry.row, entry.box->value());
    }
  }
  if (players_) {
    lists::SetPlayersOwned(collection, view_, owned);
  } else {
    collection.owned[army_] = owned;
  }
  return collection;
}

void CollectionDialog::ClearRows() {
  for (const RowBox& entry : rows_) entry.box->setValue(kNoLimit);
}

bool CollectionDialog::ImportFile(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  const FileBytes read =
      ReadRegularFile(FileName::FromPath(path), lists::kMaxCollectionFileBytes);
  if (!read.error.isEmpty()) {
    ReportError(tr("Cannot import %1: %2").arg(name, read.error));
    return false;
  }
  const lists::CollectionRead collection =
      lists::ReadCollectionFile(std::string_view(
          read.bytes.constData(), static_cast<std::size_t>(read.bytes.size())));
  if (!collection.collection) {
    ReportError(
        tr("Cannot import %1: %2").arg(name, ToQString(collection.error)));
    return false;
  }
  // The file is the whole collection: an army it leaves out has no limit.
  collection_ = *collection.collection;
  ShowArmy();
  return true;
}

bool CollectionDialog::ExportFile(const QString& path) {
  const QByteArray bytes =
      QByteArray::fromStdString(lists::WriteCollectionFile(collection()));
  if (const auto reason = WriteWholeFile(path, bytes)) {
    ReportError(
        tr("Cannot export %1: %2").arg(QFileInfo(path).fileName(), *reason));
    return false;
  }
  return true;
}

void CollectionDialog::ReportError(const QString& message) {
  auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), message,
                              QMessageBox::Ok, this);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

void CollectionDialog::OnImport() {
  const QString path = QFileDialog::getOpenFileName(
      this, tr("Import Collection"), QString(),
      kCollectionFilter + QStringLiteral(";;") + kAllFilesFilter);
  if (!path.isEmpty()) ImportFile(path);
}

void CollectionDialog::OnExport() {
  const QString path = QFileDialog::getSaveFileName(
      this, tr("Export Collection"), QStringLiteral("collection.json"),
      kCollectionFilter);
  if (!path.isEmpty()) ExportFile(path);
}

}  // namespace hostmuster::qt
