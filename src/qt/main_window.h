// The main window as Qt widgets: a thin mirror of window::Selection.
#pragma once

#include <QMainWindow>
#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "generator/random_source.h"
#include "lists/list_file.h"
#include "window/control_table.h"
#include "window/selection.h"

class QAction;
class QCheckBox;
class QMenu;
class QPagedPaintDevice;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace hostmuster::qt {

class FileName;
class LineList;
class ResultColumns;

// Builds its widgets from the control table and keeps them in step with the
// controls of its own Selection: every user action goes to the control
// objects first, then every widget is redrawn from them. Widgets carry the
// controls' names as object names.
class MainWindow final : public QMainWindow {
  Q_OBJECT

 public:
  // Every Generate draws from a fresh unpredictable seed. With `seed`,
  // press k draws from generator::PressSeed(seed, k) instead, as
  // `hostmuster-cli --seed` does (the documentation's screenshots and the
  // tests use that). A seed typed in Draw with Seed goes first.
  explicit MainWindow(std::optional<uint64_t> seed = std::nullopt,
                      QWidget* parent = nullptr);
  ~MainWindow() override;

  // The controls the widgets show.
  const window::Selection& selection() const { return selection_; }

  // File -> Open without the dialog: shows the list file at `path` with its
  // army, target and options set as a user would, and warns on screen when
  // it is not what its seed draws. A file that cannot be read is refused
  // with one message, and the window stays exactly as it was.
  bool OpenListFile(const QString& path);
  // The same for a name as the system spells it, which on POSIX need not be
  // UTF-8 (the command line's argument). A name that Qt cannot spell is not
  // kept for File -> Save, which then asks for one.
  bool OpenListFile(const FileName& file);
  // Save As without the dialog: writes the shown list atomically, in the
  // format that the name's ending says (.txt, .md, .html, .pdf; anything
  // else is a list file). A failed write leaves any earlier file whole.
  bool SaveListAs(const QString& path);
  // The name Save As offers for the shown list: its army and target as a
  // plain file name (no folders, no "..", no control characters).
  QString SuggestedFileName() const;
  // Edit -> Draw with Seed without the dialog: the next Generate draws from
  // the seed in `text`; text that is not a seed changes nothing.
  bool SetSeedForNextPress(const QString& text);
  // File -> Close.
  void CloseList();
  // Edit -> Copy List: the whole list as plain text and as HTML.
  void CopyList();
  // The printout of the shown list, as File -> Print and the PDF export
  // lay it out: the header (with the date) above the columns on every page.
  void PrintTo(QPagedPaintDevice& device) const;

  // The forms a list can be saved in, in the order Save As offers them.
  enum class SaveKind { kListFile, kText, kMarkdown, kHtml, kPdf };

  // The list file the shown list came from or was last saved to, which
  // File -> Save writes as a list file whatever its name.
  const QString& ListPath() const { return list_path_; }
  // The last error shown to the user, for tests.
  const QString& LastError() const { return last_error_; }

 private:
  struct CheckBoxView {
    window::CheckBox* control;
    QCheckBox* widget;
  };
  struct OptionView {
    window::OptionButton* control;
    QRadioButton* widget;
  };
  struct ListView {
    window::ListBox* control;
    LineList* widget;
    uint64_t shown_version;
  };
  struct LabelView {
    const window::Label* control;
    QLabel* widget;
  };

  void BuildMenus();
  void ConnectMenus();
  void AfterGenerate();
  void ShowListState();
  void ReportError(const QString& message);
  void ShowWarning(const QString& warning);
  bool SaveListIn(const QString& path, SaveKind kind);
  void OnOpen();
  void OnSave();
  void OnSaveAs();
  void OnPrint();
  void OnDrawWithSeed();
  QString PrintHtml() const;
  bool WritePdf(const QString& path);
  void BuildControls(QWidget* client);
  QWidget* BuildControl(const window::ControlEntry& entry, QWidget* container);
  QWidget* BuildListBox(const window::ControlEntry& entry, QWidget* container);
  QWidget* BuildCheckBox(const window::ControlEntry& entry, QWidget* container);
  QWidget* BuildOptionButton(const window::ControlEntry& entry,
                             QWidget* container);
  QWidget* BuildCommandButton(const window::ControlEntry& entry,
                              QWidget* container);
  QWidget* BuildTextBox(const window::ControlEntry& entry, QWidget* container);
  QWidget* BuildLabel(const window::ControlEntry& entry, QWidget* container);
  LineList* ResultList(std::string_view name) const;
  QRect ToPixels(const window::ControlEntry& entry) const;
  void FitCaptions();

  // The user's actions, forwarded to the controls.
  void OnCheckBoxClicked(window::CheckBox& control);
  void OnOptionClicked(window::OptionButton& control);
  void OnCommandClicked(window::CommandButton& control);
  void OnTargetEdited(const QString& text);
  void OnArmySelectionChanged();
  void OnExit();

  // Redraws every widget from its control, without raising widget signals.
  void ShowControls();
  void ShowCheckBox(const CheckBoxView& view);
  void ShowOption(const OptionView& view);
  void ShowList(ListView& view);
  void ShowLabel(const LabelView& view);
  void ShowTarget();

  generator::SeededRandom random_;
  window::Selection selection_;  // draws from random_, so declared after it

  std::unordered_map<std::string_view, QWidget*> frames_;
  std::vector<CheckBoxView> check_boxes_;
  std::vector<OptionView> options_;
  std::vector<ListView> lists_;
  std::vector<LabelView> labels_;
  QLineEdit* target_ = nullptr;
  LineList* army_list_ = nullptr;
  ResultColumns* result_columns_ = nullptr;

  std::unordered_map<std::string_view, QMenu*> menus_;
  std::unordered_map<std::string_view, QAction*> menu_items_;
  QLabel* seed_status_ = nullptr;
  QLabel* warning_status_ = nullptr;
  // The list on show, as it would be saved; empty at start and after Close.
  std::optional<lists::ListFile> shown_list_;
  QString list_path_;
  QString last_error_;
  std::optional<uint64_t> series_seed_;
  uint64_t presses_ = 0;
};

}  // namespace hostmuster::qt
