#include "qt/list_keeper.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPalette>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "generator/generation_run.h"
#include "lists/army_file.h"
#include "lists/list_file.h"
#include "lists/read_list_file.h"
#include "lists/render.h"
#include "lists/verify.h"
#include "qt/file_name.h"
#include "qt/list_printout.h"
#include "qt/to_qstring.h"
#include "qt/typed_seed.h"
#include "qt/whole_file.h"

namespace hostmuster::qt {

namespace {

constexpr std::string_view kProgram = "hostmuster";
constexpr qint64 kLargestListFile = lists::kMaxFileBytes;

// One fixed red vanishes on either a light or a dark status bar; each of
// these keeps at least 4.5:1 against the bar of its kind (WCAG AA).
constexpr QRgb kWarningRedOnLight = 0xb00020;
constexpr QRgb kWarningRedOnDark = 0xff8a80;
constexpr int kDarkBelowLightness = 128;

// The warning's red for a status bar drawn with `palette`.
QColor WarningRed(const QPalette& palette) {
  const bool dark =
      palette.color(QPalette::Window).lightness() < kDarkBelowLightness;
  return QColor::fromRgb(dark ? kWarningRedOnDark : kWarningRedOnLight);
}

// Lists and armies apart: both are JSON, and an army's name ends in .json.
const QString kOpenFilters = QStringLiteral(
    "Hostmuster lists (*.hostmuster.json);;"
    "Hostmuster armies (*.hostmuster-army.json);;"
    "All JSON files (*.json);;All files (*)");

using SaveKind = ListKeeper::SaveKind;

// What Save As offers, in the order of its type list.
struct ExportType {
  const char* filter;
  const char* suffix;
  SaveKind kind;
};
constexpr ExportType kExportTypes[] = {
    {"List file (*.hostmuster.json)", ".hostmuster.json", SaveKind::kListFile},
    {"Plain text (*.txt)", ".txt", SaveKind::kText},
    {"Markdown (*.md)", ".md", SaveKind::kMarkdown},
    {"Web page (*.html)", ".html", SaveKind::kHtml},
    {"PDF (*.pdf)", ".pdf", SaveKind::kPdf},
};

// The type a name's ending names among those Save As offers, in any case;
// nothing for any other ending.
std::optional<SaveKind> TypedKind(const QString& path) {
  const QString lower = path.toLower();
  if (lower.endsWith(".txt")) return SaveKind::kText;
  if (lower.endsWith(".md")) return SaveKind::kMarkdown;
  if (lower.endsWith(".html") || lower.endsWith(".htm")) return SaveKind::kHtml;
  if (lower.endsWith(".pdf")) return SaveKind::kPdf;
  if (lower.endsWith(".json")) return SaveKind::kListFile;
  return std::nullopt;
}

SaveKind KindOf(const QString& path) {
  return TypedKind(path).value_or(SaveKind::kListFile);
}

// `text` as a plain name in the chosen folder: a file's army and target
// text may hold '/', "..", control characters or a leading dot.
QString PlainFileName(const QString& text) {
  constexpr qsizetype kLongestStem = 100;
  QString name;
  for (const QChar c : text) {
    const bool keep = c.isLetterOrNumber() || c == QLatin1Char('-') ||
                      c == QLatin1Char('_') || c == QLatin1Char('.');
    const QChar put = keep ? c : QLatin1Char('-');
    // A run of dots and dashes becomes its first: no "..", and one dash
    // where "/../" stood.
    const auto separator = [](QChar d) {
      return d == QLatin1Char('.') || d == QLatin1Char('-');
    };
    if (separator(put) && !name.isEmpty() && separator(name.back())) continue;
    name += put;
  }
  while (name.startsWith(QLatin1Char('.')) ||
         name.startsWith(QLatin1Char('-'))) {
    name.remove(0, 1);
  }
  name.truncate(kLongestStem);
  while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char('-'))) {
    name.chop(1);
  }
  return name.isEmpty() ? QStringLiteral("list") : name;
}

}  // namespace

ListKeeper::ListKeeper(
    window::Selection& selection, QMainWindow& window,
    std::function<void()> show_controls, QMenu& file, QMenu& edit,
    const std::unordered_map<std::string_view, QAction*>& items)
    : selection_(selection),
      window_(window),
      show_controls_(std::move(show_controls)) {
  QAction* open = items.at("MnuOpenItem");
  QAction* save = items.at("Mnusaveitem");
  QAction* save_as = items.at("MnuSaveAsitem");
  close_item_ = items.at("MnuCloseitem");
  open->setShortcut(QKeySequence::Open);
  save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  save_as->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  connect(open, &QAction::triggered, this, &ListKeeper::OnOpen);
  connect(close_item_, &QAction::triggered, this, &ListKeeper::CloseList);
  connect(save, &QAction::triggered, this, &ListKeeper::OnSave);
  connect(save_as, &QAction::triggered, this, &ListKeeper::OnSaveAs);

  // Items beyond the two menus' own, after them.
  QAction* print = file.addAction(tr("&Print..."));
  print->setObjectName(QStringLiteral("MnuPrintItem"));
  print->setShortcut(QKeySequence::Print);
  connect(print, &QAction::triggered, this, &ListKeeper::OnPrint);

  QAction* copy = edit.addAction(tr("&Copy List"));
  copy->setObjectName(QStringLiteral("MnuCopyListItem"));
  // Ctrl+C stays with the target box's own text.
  copy->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  connect(copy, &QAction::triggered, this, &ListKeeper::CopyList);
  QAction* seed = edit.addAction(tr("Draw with &Seed..."));
  seed->setObjectName(QStringLiteral("MnuDrawWithSeedItem"));
  connect(seed, &QAction::triggered, this, &ListKeeper::OnDrawWithSeed);

  // The items' shortcuts work wherever the focus is in the window.
  for (QAction* action : {open, save, save_as, print, copy}) {
    window_.addAction(action);
  }

  seed_status_ = new QLabel(&window_);
  seed_status_->setObjectName(QStringLiteral("SeedStatus"));
  seed_status_->setTextFormat(Qt::PlainText);
  warning_status_ = new QLabel(&window_);
  warning_status_->setObjectName(QStringLiteral("WarningStatus"));
  warning_status_->setTextFormat(Qt::PlainText);
  // A note longer than the bar's room takes a second line rather than
  // being cut.
  warning_status_->setWordWrap(true);
  window_.statusBar()->addWidget(seed_status_);
  window_.statusBar()->addWidget(warning_status_, 1);
  window_.statusBar()->setSizeGripEnabled(true);
  ShowListState();
}

ListKeeper::~ListKeeper() = default;

void ListKeeper::KeepDrawnList() {
  const generator::RunOutcome& press = selection_.LastPress();
  if (press.end == generator::RunEnd::kRefused ||
      press.end == generator::RunEnd::kGaveUp) {
    // Nothing was drawn: the list on show, and its file, stay. The shared
    // line says why (the command line prints it as it is); the box says
    // what it means here.
    QString line = ToQString(press.line);
    if (!line.endsWith(QLatin1Char('.'))) line += QLatin1Char('.');
    ReportError(line,
                shown_list_ ? tr("Nothing was drawn; the list on show stays.")
                            : tr("Nothing was drawn."));
    return;
  }
  shown_list_ = lists::CaptureList(selection_, kProgram);
  // A new list is not the file it replaced.
  list_path_.clear();
  if (press.end == generator::RunEnd::kRanOut) {
    ShowWarning(ToQString(press.line), Tone::kNote);
  } else {
    ShowWarning(QString());
  }
  ShowListState();
}

void ListKeeper::ShowListState() {
  close_item_->setEnabled(shown_list_.has_value());
  if (!shown_list_) {
    seed_status_->clear();
    seed_status_->setToolTip(QString());
    return;
  }
  seed_status_->setText(tr("Seed %1 · %2 · %3")
                            .arg(QString::number(shown_list_->seed),
                                 ToQString(shown_list_->army),
                                 ToQString(shown_list_->target)));
  // A long target from a file runs past the status bar's edge.
  seed_status_->setToolTip(seed_status_->text());
}

void ListKeeper::ShowWarning(const QString& warning, Tone tone) {
  warning_status_->setText(warning);
  warning_status_->setStyleSheet(
      tone == Tone::kWarning
          ? QStringLiteral("color: %1; font-weight: bold")
                .arg(WarningRed(window_.statusBar()->palette()).name())
          : QString());
  // The whole text, which a very narrow window may still clip.
  warning_status_->setToolTip(warning);
  note_inputs_.reset();
  if (tone == Tone::kNote && !warning.isEmpty()) {
    note_inputs_ = window::NextPressInputs(selection_);
  }
}

void ListKeeper::InputsChanged() {
  if (note_inputs_ && *note_inputs_ != window::NextPressInputs(selection_)) {
    ShowWarning(QString());
  }
}

void ListKeeper::ReportError(const QString& message,
                             const QString& consequence) {
  // Not exec(): the window keeps running while the message is up.
  auto* box = new QMessageBox(QMessageBox::Warning, window_.windowTitle(),
                              message, QMessageBox::Ok, &window_);
  box->setInformativeText(consequence);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

bool ListKeeper::OpenListFile(const QString& path) {
  return OpenListFile(FileName::FromPath(path));
}

bool ListKeeper::OpenListFile(const FileName& file) {
  const QString name = QFileInfo(file.path()).fileName();
  const FileBytes read_bytes = ReadRegularFile(file, kLargestListFile);
  if (!read_bytes.error.isEmpty()) {
    ReportError(tr("Cannot open %1: %2").arg(name, read_bytes.error));
    return false;
  }
  const QByteArray& bytes = read_bytes.bytes;
  const lists::ReadResult read = lists::ReadListFile(std::string_view(
      bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (!read.list) {
    if (lists::ReadArmyFile(
            std::string_view(bytes.constData(),
                             static_cast<std::size_t>(bytes.size())))
            .army) {
      OfferArmy(name, file.path());
    } else {
      ReportError(tr("Cannot open %1: %2").arg(name, ToQString(read.error)));
    }
    return false;
  }
  // A name that Qt cannot spell would be saved as another file: File ->
  // Save asks for a name instead.
  ShowListFile(*read.list, file.FitsQString() ? file.path() : QString());
  return true;
}

void ListKeeper::ShowListFile(const lists::ListFile& list,
                              const QString& path) {
  // The file's collection belongs to the file's list alone; its kept rows
  // stay kept for the presses that follow, as rows kept by hand do.
  window::ApplyControls(list.inputs, selection_);
  // By the selector's number: a player's army is 0 in the file's inputs.
  selection_.holdings().SetKept(selection_.List1.SelectedIndex() + 1,
                                list.inputs.constraints.kept);
  std::vector<int> row_counts;
  for (const lists::Unit& unit : list.units) row_counts.push_back(unit.count);
  selection_.ShowList(list.columns.names, list.columns.counts,
                      list.columns.points, std::to_string(list.total),
                      list.seed, list.inputs.points, row_counts,
                      list.inputs.constraints);
  // As the run left it, which raises the box's change handling as the
  // run's own rewrite did.
  selection_.Text1.SetText(list.target);
  shown_list_ = list;
  list_path_ = path;
  show_controls_();

  const std::optional<lists::Difference> difference = lists::Verify(list);
  ShowWarning(difference ? ToQString(difference->ForPlayer()) : QString());
  ShowListState();
}

void ListKeeper::OfferArmy(const QString& name, const QString& path) {
  auto* box =
      new QMessageBox(QMessageBox::Question, window_.windowTitle(),
                      tr("%1 is a Hostmuster army, not a list.").arg(name),
                      QMessageBox::NoButton, &window_);
  box->setObjectName(QStringLiteral("ArmyNotListBox"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  if (open_army_) {
    box->setInformativeText(tr("Open it as an army, to draw from it?"));
    QPushButton* open =
        box->addButton(tr("Open as &Army"), QMessageBox::AcceptRole);
    open->setObjectName(QStringLiteral("OpenAsArmyButton"));
    box->addButton(QMessageBox::Cancel);
    connect(open, &QPushButton::clicked, this,
            [this, path] { open_army_(path); });
  } else {
    box->addButton(QMessageBox::Ok);
  }
  box->open();
}

void ListKeeper::CloseList() {
  selection_.ForgetList();
  shown_list_.reset();
  list_path_.clear();
  ShowWarning(QString());
  show_controls_();
  ShowListState();
}

bool ListKeeper::SaveListAs(const QString& path) {
  return SaveListIn(path, KindOf(path));
}

bool ListKeeper::SaveListIn(const QString& path, SaveKind kind) {
  if (!shown_list_) {
    ShowMessage(tr("Nothing to save yet: press Generate first."), 5000);
    return false;
  }
  const QString name = QFileInfo(path).fileName();
  QByteArray bytes;
  switch (kind) {
    case SaveKind::kListFile:
      bytes = QByteArray::fromStdString(lists::WriteJson(*shown_list_));
      break;
    case SaveKind::kText:
      bytes = QByteArray::fromStdString(lists::RenderText(*shown_list_));
      break;
    case SaveKind::kMarkdown:
      bytes = QByteArray::fromStdString(lists::RenderMarkdown(*shown_list_));
      break;
    case SaveKind::kHtml:
      bytes = QByteArray::fromStdString(lists::RenderHtml(*shown_list_));
      break;
    case SaveKind::kPdf:
      bytes = ListPdf(*shown_list_, window_.windowTitle());
      break;
  }
  if (const auto reason = WriteWholeFile(path, bytes)) {
    ReportError(tr("Cannot save %1: %2").arg(name, *reason));
    return false;
  }
  if (kind == SaveKind::kListFile) list_path_ = path;
  ShowMessage(tr("Saved %1").arg(name), 5000);
  return true;
}

void ListKeeper::OnOpen() {
  const QString path = QFileDialog::getOpenFileName(&window_, tr("Open"),
                                                    QString(), kOpenFilters);
  if (!path.isEmpty()) OpenListFile(path);
}

void ListKeeper::OnSave() {
  if (list_path_.isEmpty()) {
    OnSaveAs();
  } else {
    // The file the list came from is a list file whatever its name says.
    SaveListIn(list_path_, SaveKind::kListFile);
  }
}

void ListKeeper::OnSaveAs() {
  if (!shown_list_) {
    SaveListAs(QString());
    return;
  }
  QStringList filters;
  for (const ExportType& type : kExportTypes) filters << tr(type.filter);
  QFileDialog dialog(&window_, tr("Save As"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters(filters);
  dialog.selectFile(SuggestedFileName());
  connect(&dialog, &QFileDialog::filterSelected, &dialog,
          [&dialog, &filters](const QString& filter) {
            const auto index = filters.indexOf(filter);
            QString name =
                QFileInfo(dialog.selectedFiles().value(0)).fileName();
            for (const ExportType& type : kExportTypes) {
              if (name.endsWith(QLatin1String(type.suffix))) {
                name.chop(static_cast<qsizetype>(std::strlen(type.suffix)));
                break;
              }
            }
            dialog.selectFile(name + QLatin1String(kExportTypes[index].suffix));
          });
  if (dialog.exec() != QDialog::Accepted) return;
  QString path = dialog.selectedFiles().value(0);
  if (path.isEmpty()) return;
  // A player who types an ending the dialog offers means that type;
  // otherwise the type chosen decides, and its ending is added.
  if (const std::optional<SaveKind> typed = TypedKind(path)) {
    SaveListIn(path, *typed);
    return;
  }
  const ExportType& chosen =
      kExportTypes[std::max<qsizetype>(
          0, filters.indexOf(dialog.selectedNameFilter()))];
  SaveListIn(path + QLatin1String(chosen.suffix), chosen.kind);
}

QString ListKeeper::SuggestedFileName() const {
  if (!shown_list_) return QString();
  return PlainFileName(ToQString(shown_list_->army).toLower() +
                       QLatin1Char('-') + ToQString(shown_list_->target)) +
         QStringLiteral(".hostmuster.json");
}

bool ListKeeper::SetSeedForNextPress(const QString& text) {
  const TypedSeed typed = ReadTypedSeed(text);
  if (!typed.seed) {
    ReportError(typed.fault);
    return false;
  }
  const uint64_t seed = *typed.seed;
  selection_.SetNextSeed(seed);
  ShowMessage(
      tr("The next Generate draws from seed %1.").arg(QString::number(seed)));
  return true;
}

void ListKeeper::OnDrawWithSeed() {
  bool ok = false;
  const QString text = QInputDialog::getText(
      &window_, tr("Draw with Seed"), tr("Seed for the next Generate:"),
      QLineEdit::Normal,
      shown_list_ ? QString::number(shown_list_->seed) : QString(), &ok);
  if (ok) SetSeedForNextPress(text);
}

void ListKeeper::CopyList() {
  if (!shown_list_) {
    ShowMessage(tr("Nothing to copy yet: press Generate first."), 5000);
    return;
  }
  auto* copied = new QMimeData;
  copied->setText(ToQString(lists::RenderText(*shown_list_)));
  copied->setHtml(ToQString(lists::RenderHtml(*shown_list_)));
  QApplication::clipboard()->setMimeData(copied);
  ShowMessage(tr("List copied."), 3000);
}

void ListKeeper::PrintTo(QPagedPaintDevice& device) const {
  PrintList(*shown_list_, device);
}

void ListKeeper::ShowMessage(const QString& message, int milliseconds) {
  window_.statusBar()->showMessage(message, milliseconds);
}

void ListKeeper::OnPrint() {
  if (!shown_list_) {
    ShowMessage(tr("Nothing to print yet: press Generate first."), 5000);
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  QPrintPreviewDialog preview(&printer, &window_);
  connect(&preview, &QPrintPreviewDialog::paintRequested, this,
          [this](QPrinter* target) { PrintTo(*target); });
  preview.exec();
}

}  // namespace hostmuster::qt
