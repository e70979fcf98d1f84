// The main window as Qt widgets: a thin mirror of window::Selection.
#pragma once

#include <QMainWindow>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "generator/random_source.h"
#include "qt/army_keeper.h"
#include "qt/caption_fit.h"
#include "qt/collection/collection_keeper.h"
#include "qt/collection/row_keeper.h"
#include "qt/list_keeper.h"
#include "qt/together_dialog.h"
#include "window/control_table.h"
#include "window/inputs.h"
#include "window/selection.h"

class QAction;
class QCheckBox;
class QMenu;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace hostmuster::qt {

class CaptionFitStore;
class LineList;
class ResultColumns;

// Builds its widgets from the control table and keeps them in step with the
// controls of its own Selection: every user action goes to the control
// objects first, then every widget is redrawn from them. Widgets carry the
// controls' names as object names.
// Opens a Statistics window over `parent` for `inputs`.
using StatisticsOpener =
    std::function<void(QWidget& parent, const window::Inputs& inputs)>;

class MainWindow final : public QMainWindow {
  Q_OBJECT

 public:
  // Every Generate draws from a fresh unpredictable seed. With `seed`,
  // press k draws from generator::PressSeed(seed, k) instead, as
  // `hostmuster-cli --seed` does (the documentation's screenshots and the
  // tests use that). A seed typed in Draw with Seed goes first.
  // With `open_statistics`, the menu bar ends with a Statistics menu whose
  // item opens the Statistics window for what the next press would draw;
  // the program passes one that loads the window's module when first
  // asked, so that the window's own library (and its start-up) does
  // without the charts.
  //
  // With `captions`, the captions are fitted as that store kept them for
  // the same inputs at an earlier start, then fitted again once the window
  // has painted itself: a fit that differs (the fonts changed) is set and
  // kept. Without a kept fit, the window fits and keeps its fit once it
  // has painted. The store must outlive the window.
  explicit MainWindow(std::optional<uint64_t> seed = std::nullopt,
                      StatisticsOpener open_statistics = {},
                      const CaptionFitStore* captions = nullptr,
                      QWidget* parent = nullptr);
  ~MainWindow() override;

  // The controls the widgets show.
  const window::Selection& selection() const { return selection_; }

  // The list on show and the File and Edit menus' list items.
  ListKeeper& list_keeper() { return *list_keeper_; }
  // The player's collection: Edit -> My Collection... and the settings.
  CollectionKeeper& collection_keeper() { return *collection_keeper_; }
  ArmyKeeper& army_keeper() { return *army_keeper_; }
  // File -> Draw Together...: the dialog for the next press's inputs, not
  // blocking the window, keeping its side's secrets in `secrets`. It
  // deletes itself when closed.
  TogetherDialog* OpenTogether(const QString& secrets);
  // The rows kept from the result columns, and their marks.
  RowKeeper& row_keeper() { return *row_keeper_; }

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

  void BuildMenus(StatisticsOpener open_statistics);
  void ConnectMenus();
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
  // Fits the captions, or sets the fit `store` kept for them.
  void FitCaptions(const CaptionFitStore* store);
  // Once the window has painted: fits a kept fit again, to mend it where
  // the fonts changed, and keeps a fit made or mended. Writing it waits too.
  void SettleCaptionFit(const CaptionFitStore& store);
  QString CaptionFitKey() const;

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
  void MarkPlayersArmies();
  void ShowList(ListView& view);
  void ShowLabel(const LabelView& view);
  void ShowTarget();

  generator::SeededRandom random_;
  window::Selection selection_;  // draws from random_, so declared after it
  // Built whole once the menus and columns they work on exist.
  std::unique_ptr<ListKeeper> list_keeper_;  // keeps a list of selection_
  std::unique_ptr<CollectionKeeper> collection_keeper_;
  std::unique_ptr<ArmyKeeper> army_keeper_;
  std::unique_ptr<RowKeeper> row_keeper_;  // reads list_keeper_'s list

  std::unordered_map<std::string_view, QWidget*> frames_;
  CaptionFitInputs caption_inputs_;
  CaptionFit caption_fit_;
  QString caption_key_;
  bool caption_fit_kept_ = false;
  std::vector<CheckBoxView> check_boxes_;
  std::vector<OptionView> options_;
  std::vector<ListView> lists_;
  std::vector<LabelView> labels_;
  QLineEdit* target_ = nullptr;
  LineList* army_list_ = nullptr;
  ResultColumns* result_columns_ = nullptr;

  std::unordered_map<std::string_view, QMenu*> menus_;
  std::unordered_map<std::string_view, QAction*> menu_items_;
  std::optional<uint64_t> series_seed_;
  uint64_t presses_ = 0;
};

}  // namespace hostmuster::qt
