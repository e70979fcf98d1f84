// A one-line text box that takes drops as one line.
#pragma once

#include <QLineEdit>

namespace hostmuster::qt {

// A QLineEdit that refuses dropped text spanning several lines, which it
// would otherwise insert whole into the middle of its one line. A single
// line that ends in a line break is taken without the break.
class OneLineEdit final : public QLineEdit {
  Q_OBJECT

 public:
  explicit OneLineEdit(const QString& text, QWidget* parent = nullptr);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};

}  // namespace hostmuster::qt
