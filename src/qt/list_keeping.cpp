// The File and Edit menus: a drawn list leaves the window as a file, a
// printout or the clipboard, and comes back from a file.
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QColor>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPageLayout>
#include <QPalette>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QTextDocument>
#include <cstring>
#include <string>

#include "lists/list_file.h"
#include "lists/read_list_file.h"
#include "lists/render.h"
#include "lists/verify.h"
#include "qt/file_name.h"
#include "qt/line_list.h"
#include "qt/main_window.h"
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

const QString kListFileFilter =
    QStringLiteral("Hostmuster lists (*.hostmuster.json *.json)");
const QString kAllFilesFilter = QStringLiteral("All files (*)");

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

using SaveKind = MainWindow::SaveKind;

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

SaveKind KindOf(const QString& path) {
  const QString lower = path.toLower();
  if (lower.endsWith(".txt")) return SaveKind::kText;
  if (lower.endsWith(".md")) return SaveKind::kMarkdown;
  if (lower.endsWith(".html") || lower.endsWith(".htm")) return SaveKind::kHtml;
  if (lower.endsWith(".pdf")) return SaveKind::kPdf;
  return SaveKind::kListFile;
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

// The header of the plain-text rendering: the lines before its first blank
// line, so a printout says what the saved files say.
QStringList HeaderLines(const lists::ListFile& list) {
  QStringList header;
  for (const QString& line : ToQString(lists::RenderText(list)).split('\n')) {
    if (line.trimmed().isEmpty()) break;
    header << line;
  }
  return header;
}

// Escaped for HTML, with runs of spaces kept as they are in the window
// ("Banner of Steadfastness  30pts" has two).
QString KeepSpaces(const QString& text) {
  return text.toHtmlEscaped().replace(QStringLiteral("  "),
                                      QStringLiteral(" &#160;"));
}

}  // namespace

void MainWindow::ConnectMenus() {
  const auto item = [this](std::string_view name) {
    return menu_items_.at(name);
  };
  item("MnuOpenItem")->setShortcut(QKeySequence::Open);
  item("Mnusaveitem")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  item("MnuSaveAsitem")
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  item("MnuExitItem")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(item("MnuOpenItem"), &QAction::triggered, this, &MainWindow::OnOpen);
  connect(item("MnuCloseitem"), &QAction::triggered, this,
          &MainWindow::CloseList);
  connect(item("MnuExitItem"), &QAction::triggered, this,
          [this] { selection_.CmdExt.UserClick(); });
  connect(item("Mnusaveitem"), &QAction::triggered, this, &MainWindow::OnSave);
  connect(item("MnuSaveAsitem"), &QAction::triggered, this,
          &MainWindow::OnSaveAs);
  connect(item("MnuSetPointsItem"), &QAction::triggered, this, [this] {
    target_->setFocus(Qt::ShortcutFocusReason);
    target_->selectAll();
  });
  connect(item("mnuSetArmyitem"), &QAction::triggered, this,
          [this] { army_list_->setFocus(Qt::ShortcutFocusReason); });

  // Items beyond the two menus' own, after them.
  QMenu* file = menus_.at("MnuFile");
  QAction* print = file->addAction(tr("&Print..."));
  print->setObjectName(QStringLiteral("MnuPrintItem"));
  print->setShortcut(QKeySequence::Print);
  connect(print, &QAction::triggered, this, &MainWindow::OnPrint);

  QMenu* edit = menus_.at("MnuEdit");
  QAction* copy = edit->addAction(tr("&Copy List"));
  copy->setObjectName(QStringLiteral("MnuCopyListItem"));
  // Ctrl+C stays with the target box's own text.
  copy->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  connect(copy, &QAction::triggered, this, &MainWindow::CopyList);
  QAction* seed = edit->addAction(tr("Draw with &Seed..."));
  seed->setObjectName(QStringLiteral("MnuDrawWithSeedItem"));
  connect(seed, &QAction::triggered, this, &MainWindow::OnDrawWithSeed);

  // The menu items' shortcuts work wherever the focus is in the window.
  for (QAction* action :
       {item("MnuOpenItem"), item("Mnusaveitem"), item("MnuSaveAsitem"),
        item("MnuExitItem"), print, copy}) {
    addAction(action);
  }

  seed_status_ = new QLabel(this);
  seed_status_->setObjectName(QStringLiteral("SeedStatus"));
  seed_status_->setTextFormat(Qt::PlainText);
  warning_status_ = new QLabel(this);
  warning_status_->setObjectName(QStringLiteral("WarningStatus"));
  warning_status_->setTextFormat(Qt::PlainText);
  warning_status_->setStyleSheet(
      QStringLiteral("color: %1; font-weight: bold")
          .arg(WarningRed(warning_status_->palette()).name()));
  statusBar()->addWidget(seed_status_);
  statusBar()->addWidget(warning_status_, 1);
  statusBar()->setSizeGripEnabled(true);
  ShowListState();
}

void MainWindow::AfterGenerate() {
  shown_list_ = lists::CaptureList(selection_, kProgram);
  // A new list is not the file it replaced.
  list_path_.clear();
  ShowWarning(QString());
  ShowListState();
}

void MainWindow::ShowListState() {
  menu_items_.at("MnuCloseitem")->setEnabled(shown_list_.has_value());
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

void MainWindow::ShowWarning(const QString& warning) {
  warning_status_->setText(warning);
  // The whole text, which the status bar may clip.
  warning_status_->setToolTip(warning);
}

void MainWindow::ReportError(const QString& message) {
  last_error_ = message;
  // Not exec(): the window keeps running while the message is up.
  auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), message,
                              QMessageBox::Ok, this);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

bool MainWindow::OpenListFile(const QString& path) {
  return OpenListFile(FileName::FromPath(path));
}

bool MainWindow::OpenListFile(const FileName& file) {
  const QString name = QFileInfo(file.path()).fileName();
  // One byte past the limit, so an oversized file is told apart without
  // reading all of it.
  const FileBytes read_bytes = ReadRegularFile(file, kLargestListFile + 1);
  if (!read_bytes.error.isEmpty()) {
    ReportError(tr("Cannot open %1: %2").arg(name, read_bytes.error));
    return false;
  }
  const QByteArray& bytes = read_bytes.bytes;
  const lists::ReadResult read = lists::ReadListFile(std::string_view(
      bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (!read.list) {
    ReportError(tr("Cannot open %1: %2").arg(name, ToQString(read.error)));
    return false;
  }
  const lists::ListFile& list = *read.list;

  window::ApplyInputs(list.inputs, selection_);
  selection_.ShowList(list.columns.names, list.columns.counts,
                      list.columns.points, std::to_string(list.total),
                      list.seed, list.inputs.points);
  // As the run left it, which raises the box's change handling as the
  // run's own rewrite did.
  selection_.Text1.SetText(list.target);
  shown_list_ = list;
  // A name that Qt cannot spell would be saved as another file: File ->
  // Save asks for a name instead.
  list_path_ = file.FitsQString() ? file.path() : QString();
  ShowControls();

  const std::optional<lists::Difference> difference = lists::Verify(list);
  ShowWarning(difference ? ToQString(difference->ForPlayer()) : QString());
  ShowListState();
  return true;
}

void MainWindow::CloseList() {
  selection_.ForgetList();
  shown_list_.reset();
  list_path_.clear();
  ShowWarning(QString());
  ShowControls();
  ShowListState();
}

bool MainWindow::SaveListAs(const QString& path) {
  return SaveListIn(path, KindOf(path));
}

bool MainWindow::SaveListIn(const QString& path, SaveKind kind) {
  if (!shown_list_) {
    statusBar()->showMessage(tr("Nothing to save yet: press Generate first."),
                             5000);
    return false;
  }
  const QString name = QFileInfo(path).fileName();
  if (kind == SaveKind::kPdf) return WritePdf(path);

  std::string bytes;
  switch (kind) {
    case SaveKind::kListFile:
      bytes = lists::WriteJson(*shown_list_);
      break;
    case SaveKind::kText:
      bytes = lists::RenderText(*shown_list_);
      break;
    case SaveKind::kMarkdown:
      bytes = lists::RenderMarkdown(*shown_list_);
      break;
    case SaveKind::kHtml:
      bytes = lists::RenderHtml(*shown_list_);
      break;
    case SaveKind::kPdf:
      break;
  }
  if (const auto reason =
          WriteWholeFile(path, QByteArray::fromStdString(bytes))) {
    ReportError(tr("Cannot save %1: %2").arg(name, *reason));
    return false;
  }
  if (kind == SaveKind::kListFile) list_path_ = path;
  statusBar()->showMessage(tr("Saved %1").arg(name), 5000);
  return true;
}

void MainWindow::OnOpen() {
  const QString path = QFileDialog::getOpenFileName(
      this, tr("Open"), QString(), kListFileFilter + ";;" + kAllFilesFilter);
  if (!path.isEmpty()) OpenListFile(path);
}

void MainWindow::OnSave() {
  if (list_path_.isEmpty()) {
    OnSaveAs();
  } else {
    // The file the list came from is a list file whatever its name says.
    SaveListIn(list_path_, SaveKind::kListFile);
  }
}

void MainWindow::OnSaveAs() {
  if (!shown_list_) {
    SaveListAs(QString());
    return;
  }
  QStringList filters;
  for (const ExportType& type : kExportTypes) filters << tr(type.filter);
  QFileDialog dialog(this, tr("Save As"));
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
  // A name typed without a known ending gets the chosen type's ending.
  const auto chosen = filters.indexOf(dialog.selectedNameFilter());
  const QString lower = path.toLower();
  bool known = false;
  for (const char* suffix : {".json", ".txt", ".md", ".html", ".htm", ".pdf"}) {
    known = known || lower.endsWith(QLatin1String(suffix));
  }
  if (!known && chosen >= 0) path += QLatin1String(kExportTypes[chosen].suffix);
  // The type chosen decides the format, whatever ending the name was given.
  SaveListIn(path, chosen >= 0 ? kExportTypes[chosen].kind : KindOf(path));
}

QString MainWindow::SuggestedFileName() const {
  if (!shown_list_) return QString();
  return PlainFileName(ToQString(shown_list_->army).toLower() +
                       QLatin1Char('-') + ToQString(shown_list_->target)) +
         QStringLiteral(".hostmuster.json");
}

bool MainWindow::SetSeedForNextPress(const QString& text) {
  const TypedSeed typed = ReadTypedSeed(text);
  if (!typed.seed) {
    ReportError(typed.fault);
    return false;
  }
  const uint64_t seed = *typed.seed;
  selection_.SetNextSeed(seed);
  statusBar()->showMessage(
      tr("The next Generate draws from seed %1.").arg(QString::number(seed)));
  return true;
}

void MainWindow::OnDrawWithSeed() {
  bool ok = false;
  const QString text = QInputDialog::getText(
      this, tr("Draw with Seed"), tr("Seed for the next Generate:"),
      QLineEdit::Normal,
      shown_list_ ? QString::number(shown_list_->seed) : QString(), &ok);
  if (ok) SetSeedForNextPress(text);
}

void MainWindow::CopyList() {
  if (!shown_list_) {
    statusBar()->showMessage(tr("Nothing to copy yet: press Generate first."),
                             5000);
    return;
  }
  auto* copied = new QMimeData;
  copied->setText(ToQString(lists::RenderText(*shown_list_)));
  copied->setHtml(ToQString(lists::RenderHtml(*shown_list_)));
  QApplication::clipboard()->setMimeData(copied);
  statusBar()->showMessage(tr("List copied."), 3000);
}

QString MainWindow::PrintHtml() const {
  // Header rows of a table repeat at the top of every printed page.
  const lists::ListFile& list = *shown_list_;
  QString html = QStringLiteral(
      "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">"
      "<thead><tr><td colspan=\"3\"><b>");
  const QStringList lines = HeaderLines(list);
  html += lines.value(0).toHtmlEscaped() + QStringLiteral("</b>");
  for (qsizetype i = 1; i < lines.size(); ++i) {
    html += QStringLiteral("<br>") + lines[i].toHtmlEscaped();
  }
  html += QStringLiteral("<br>") +
          tr("Printed %1")
              .arg(QLocale().toString(QDateTime::currentDateTime(),
                                      QLocale::LongFormat))
              .toHtmlEscaped();
  html += QStringLiteral("</td></tr></thead><tbody>");
  const auto& names = list.columns.names;
  for (std::size_t row = 0; row < names.size(); ++row) {
    const QString count = row < list.columns.counts.size()
                              ? ToQString(list.columns.counts[row])
                              : QString();
    const QString paid = row < list.columns.points.size()
                             ? ToQString(list.columns.points[row])
                             : QString();
    html += QStringLiteral(
                "<tr><td align=\"right\" width=\"10%\">%1</td>"
                "<td>%2</td>"
                "<td align=\"right\" width=\"15%\">%3</td></tr>")
                .arg(count.toHtmlEscaped(), KeepSpaces(ToQString(names[row])),
                     paid.toHtmlEscaped());
  }
  html += QStringLiteral("</tbody></table>");
  return html;
}

void MainWindow::PrintTo(QPagedPaintDevice& device) const {
  QTextDocument document;
  document.setHtml(PrintHtml());
  document.print(&device);
}

bool MainWindow::WritePdf(const QString& path) {
  // Laid out in memory first: the PDF writer ignores a short write, so it
  // must reach the file through the writer that checks every byte.
  QByteArray pdf;
  {
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(windowTitle());
    writer.setCreator(windowTitle());
    writer.setPageSize(QPageSize(QPageSize::A4));
    PrintTo(writer);
  }
  if (const auto reason = WriteWholeFile(path, pdf)) {
    ReportError(
        tr("Cannot save %1: %2").arg(QFileInfo(path).fileName(), *reason));
    return false;
  }
  statusBar()->showMessage(tr("Saved %1").arg(QFileInfo(path).fileName()),
                           5000);
  return true;
}

void MainWindow::OnPrint() {
  if (!shown_list_) {
    statusBar()->showMessage(tr("Nothing to print yet: press Generate first."),
                             5000);
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  QPrintPreviewDialog preview(&printer, this);
  connect(&preview, &QPrintPreviewDialog::paintRequested, this,
          [this](QPrinter* target) { PrintTo(*target); });
  preview.exec();
}

}  // namespace hostmuster::qt
