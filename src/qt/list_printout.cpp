#include "qt/list_printout.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QPageSize>
#include <QPdfWriter>
#include <QStringList>
#include <QTextDocument>
#include <cstddef>

#include "lists/render.h"
#include "qt/to_qstring.h"

namespace hostmuster::qt {

namespace {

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

QString PrintHtml(const lists::ListFile& list) {
  // Header rows of a table repeat at the top of every printed page.
  QString html = QStringLiteral(
      "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">"
      "<thead><tr><td colspan=\"3\"><b>");
  const QStringList lines = HeaderLines(list);
  html += lines.value(0).toHtmlEscaped() + QStringLiteral("</b>");
  for (qsizetype i = 1; i < lines.size(); ++i) {
    html += QStringLiteral("<br>") + lines[i].toHtmlEscaped();
  }
  html +=
      QStringLiteral("<br>") +
      QCoreApplication::translate("hostmuster::qt::ListPrintout", "Printed %1")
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

}  // namespace

void PrintList(const lists::ListFile& list, QPagedPaintDevice& device) {
  QTextDocument document;
  document.setHtml(PrintHtml(list));
  document.print(&device);
}

QByteArray ListPdf(const lists::ListFile& list, const QString& title) {
  // Laid out in memory: the PDF writer ignores a short write, so it must
  // reach the file through a writer that checks every byte.
  QByteArray pdf;
  {
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(title);
    writer.setCreator(title);
    writer.setPageSize(QPageSize(QPageSize::A4));
    PrintList(list, writer);
  }
  return pdf;
}

}  // namespace hostmuster::qt
