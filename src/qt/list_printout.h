// A drawn list on paper: the printout and the PDF.
#pragma once

#include <QByteArray>
#include <QString>

#include "lists/list_file.h"

class QPagedPaintDevice;

namespace hostmuster::qt {

// Lays `list` out on `device`: the header (with the date printed) above
// the three columns, repeated at the top of every page.
void PrintList(const lists::ListFile& list, QPagedPaintDevice& device);

// The same printout as an A4 PDF document titled `title`.
QByteArray ListPdf(const lists::ListFile& list, const QString& title);

}  // namespace hostmuster::qt
