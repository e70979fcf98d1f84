/*
 * Builds the main window from the tables of menus and controls and keeps each widget in step with
 * the control of the Selection it is bound to. A user action goes to the bound control first (a
 * click, the target text, the army row), and ShowControls then redraws every widget from the
 * controls, with the widget's signals blocked so the redraw does not come back as another action.
 * The constructor's order matters: the controls must exist before captions are fitted and the
 * result columns are found by name, and ConnectMenus must create the keepers before the first
 * ShowControls calls them. A caption fit from the store is checked again once the window has first
 * been painted.
 */
#include "qt/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

#include "qt/caption_fit.h"
#include "qt/caption_fit_store.h"
#include "qt/covered_edges.h"
#include "qt/line_list.h"
#include "qt/one_line_edit.h"
#include "qt/result_columns.h"
#include "qt/to_qstring.h"
#include "qt/window_icon.h"
#include "window/control_bindings.h"

namespace hostmuster::qt {

namespace {

// The control of the window's Selection that the widget named `name`
// mirrors; the layout's every name has one (window/control_bindings.h).
template <typename Control, std::size_t N>
Control& Bound(window::Selection& selection,
               const window::ControlBinding<Control> (&table)[N],
               std::string_view name) {
  // Returns the bound control by reference, so its address can be stored in the views and captured
  // by the widgets' click handlers.
  return *window::BoundControl(selection, table, name);
}

// A system colour as the application's palette shows its role.
QColor ResolveColour(window::SystemColour colour) {
  // Reads the application's palette, not a widget's own, so every control resolves a colour the
  // same way.
  const QPalette palette = QApplication::palette();
  switch (colour) {
    case window::SystemColour::kWindowText:
      return palette.color(QPalette::Active, QPalette::WindowText);
    case window::SystemColour::kGreyText:
      return palette.color(QPalette::Disabled, QPalette::WindowText);
    case window::SystemColour::kButtonText:
      return palette.color(QPalette::Active, QPalette::ButtonText);
  }
  // Reached only for a value outside the three cases, which then shows as ordinary window text.
  return palette.color(QPalette::Active, QPalette::WindowText);
}

// Buttons draw their captions in the window text role. The disabled group
// keeps the style's grey, which a disabled control shows whatever its
// colour.
void ShowTextColour(QWidget& widget, window::SystemColour colour) {
  // Returns early when the colour is already right, so a redraw does not set a palette on every
  // widget each time.
  const QColor wanted = ResolveColour(colour);
  if (widget.palette().color(QPalette::Active, QPalette::WindowText) ==
      wanted) {
    return;
  }
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Active, QPalette::WindowText, wanted);
  palette.setColor(QPalette::Inactive, QPalette::WindowText, wanted);
  widget.setPalette(palette);
}

QFont LabelFont() {
  QFont font(ToQString(window::kLabelFontFamily));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(window::kLabelFontPoints);
  font.setWeight(QFont::Bold);
  return font;
}

// The client area: positions are absolute, so it only has to ask for the
// size the layout was drawn at.
class ClientArea final : public QWidget {
 public:
  ClientArea(QSize size, QWidget* parent) : QWidget(parent), size_(size) {}
  // The main window's resize(sizeHint()) in the constructor takes its size from this hint through
  // the central widget.
  QSize sizeHint() const override { return size_; }

  // Calls `call` once, as soon as the event loop is free after the area's
  // first painting: the player sees the window before it runs.
  void AfterFirstPaint(std::function<void()> call) {
    // Replaces any earlier call; it runs only if a paint happens after this is set.
    after_first_paint_ = std::move(call);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QWidget::paintEvent(event);
    if (after_first_paint_) {
      // std::exchange empties the member, so later paints schedule nothing; a zero-delay timer
      // with this area as context runs once the event loop is free and is dropped if the area is
      // destroyed first.
      QTimer::singleShot(0, this, std::exchange(after_first_paint_, {}));
    }
  }

 private:
  QSize size_;
  std::function<void()> after_first_paint_;
};

}  // namespace

MainWindow::MainWindow(std::optional<uint64_t> seed,
                       StatisticsOpener open_statistics,
                       const CaptionFitStore* captions, QWidget* parent)
    : QMainWindow(parent), selection_(random_), series_seed_(seed) {
  setWindowTitle(ToQString(window::kWindowCaption));
  setWindowIcon(MakeWindowIcon());
  // The Exit menu item clicks CmdExt, and the Selection ends that click here.
  selection_.on_exit = [this] { OnExit(); };

  BuildMenus(std::move(open_statistics));
  // Converts the layout's twips into pixels at the screen's logical DPI; for example, with 1440
  // twips per inch, a 9600-twip width at 96 DPI gives 640 pixels.
  const QSize client_size(qRound(window::kClientWidth * logicalDpiX() /
                                 double{window::kTwipsPerInch}),
                          qRound(window::kClientHeight * logicalDpiY() /
                                 double{window::kTwipsPerInch}));
  auto* client = new ClientArea(client_size, this);
  // Must come before FitCaptions, which reads the check boxes, option buttons and labels this
  // creates, along with their geometry.
  BuildControls(client);
  FitCaptions(captions);
  // Without a store the fit is never saved, so nothing has to be settled after painting.
  if (captions != nullptr) {
    client->AfterFirstPaint([this, captions] { SettleCaptionFit(*captions); });
  }
  std::vector<LineList*> lists;
  for (const ListView& view : lists_) lists.push_back(view.widget);
  ClearCoveredEdges(lists);
  // ResultList finds these widgets by object name, which BuildControls has just set.
  result_columns_ = new ResultColumns(ResultList(window::kCountsList),
                                      ResultList(window::kNamesList),
                                      ResultList(window::kPointsList), this);
  setCentralWidget(client);
  // Creates the keepers that ShowControls calls, so it has to run before the first ShowControls
  // below.
  ConnectMenus();
  resize(sizeHint());

  // Each list view starts with a version no control has, so this first pass fills every list.
  ShowControls();
  target_->setFocus(Qt::OtherFocusReason);
}

MainWindow::~MainWindow() = default;

// A table entry with an empty parent becomes a top-level menu; any other entry becomes an item of
// the menu named as its parent, which must come earlier in the table or menus_.at throws.
void MainWindow::BuildMenus(StatisticsOpener open_statistics) {
  for (const window::MenuEntry& entry : window::kMenus) {
    if (entry.parent.empty()) {
      QMenu* menu = menuBar()->addMenu(ToQString(entry.caption));
      menu->setObjectName(ToQString(entry.name));
      // The menu's action carries the same name as the menu itself.
      menu->menuAction()->setObjectName(ToQString(entry.name));
      menu->setEnabled(entry.enabled);
      menus_[entry.name] = menu;
    } else {
      QAction* item =
          menus_.at(entry.parent)->addAction(ToQString(entry.caption));
      item->setObjectName(ToQString(entry.name));
      item->setEnabled(entry.enabled);
      menu_items_[entry.name] = item;
    }
  }
  // The Statistics menu exists only when an opener was given.
  if (!open_statistics) return;
  QMenu* statistics = menuBar()->addMenu(QStringLiteral("&Statistics"));
  statistics->setObjectName(QStringLiteral("MnuStatistics"));
  statistics->menuAction()->setObjectName(QStringLiteral("MnuStatistics"));
  QAction* open =
      statistics->addAction(QStringLiteral("&Statistics of this army..."));
  open->setObjectName(QStringLiteral("MnuStatisticsItem"));
  connect(open, &QAction::triggered, this,
          [this, open_statistics = std::move(open_statistics)] {
            // Each trigger passes the inputs the next Generate would use, not those of the list
            // now shown.
            open_statistics(*this, window::NextPressInputs(selection_));
          });
}

// The keepers are built in dependency order: ArmyKeeper and RowKeeper take the ListKeeper, and the
// lambdas read collection_keeper_ and army_keeper_ only when they run, after all of them exist.
void MainWindow::ConnectMenus() {
  QAction* exit = menu_items_.at("MnuExitItem");
  exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  // Works wherever the focus is in the window.
  addAction(exit);
  connect(exit, &QAction::triggered, this,
          [this] { selection_.CmdExt.UserClick(); });
  connect(menu_items_.at("MnuSetPointsItem"), &QAction::triggered, this,
          [this] {
            target_->setFocus(Qt::ShortcutFocusReason);
            target_->selectAll();
          });
  connect(menu_items_.at("mnuSetArmyitem"), &QAction::triggered, this,
          [this] { army_list_->setFocus(Qt::ShortcutFocusReason); });
  const auto show_controls = [this] { ShowControls(); };
  // A list file or Open Army may add a player's army to the selector, whose
  // collection then comes from the player's by its name.
  const auto show_armies = [this] {
    collection_keeper_->ShowPlayersArmies();
    ShowControls();
  };
  QMenu& edit = *menus_.at("MnuEdit");
  list_keeper_ = std::make_unique<ListKeeper>(
      selection_, *this, show_armies, *menus_.at("MnuFile"), edit, menu_items_);
  collection_keeper_ = std::make_unique<CollectionKeeper>(
      selection_, *this, show_controls, edit);
  army_keeper_ = std::make_unique<ArmyKeeper>(
      selection_, *this, *list_keeper_, show_armies, *menus_.at("MnuFile"));
  // Set only after army_keeper_ exists, since the ListKeeper was built before it.
  list_keeper_->OpenArmiesWith([this](const QString& path) {
    return army_keeper_->OpenArmyFile(path, AskToReplace(*this));
  });
  QAction* together = menus_.at("MnuFile")->addAction(tr("Draw &Together..."));
  together->setObjectName(QStringLiteral("MnuTogetherItem"));
  connect(together, &QAction::triggered, this,
          [this] { OpenTogether(TogetherSecretsPath()); });
  row_keeper_ = std::make_unique<RowKeeper>(
      selection_, *list_keeper_, *this, show_controls, edit,
      std::array<LineList*, 3>{ResultList(window::kCountsList),
                               ResultList(window::kNamesList),
                               ResultList(window::kPointsList)});
}

void MainWindow::BuildControls(QWidget* client) {
  std::vector<std::pair<int, QWidget*>> focus_chain;
  for (const window::ControlEntry& entry : window::kControls) {
    QWidget* container =
        entry.container.empty() ? client : frames_.at(entry.container);
    QWidget* widget = BuildControl(entry, container);
    widget->setObjectName(ToQString(entry.name));
    // The geometry is relative to the container, in twips converted by ToPixels.
    widget->setGeometry(ToPixels(entry));
    if (!entry.tooltip.empty()) widget->setToolTip(ToQString(entry.tooltip));
    if (widget->focusPolicy() != Qt::NoFocus) {
      focus_chain.emplace_back(entry.tab_index, widget);
    }
  }
  std::sort(focus_chain.begin(), focus_chain.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 1; i < focus_chain.size(); ++i) {
    setTabOrder(focus_chain[i - 1].second, focus_chain[i].second);
  }
}

QWidget* MainWindow::BuildControl(const window::ControlEntry& entry,
                                  QWidget* container) {
  switch (entry.kind) {
    case window::ControlKind::kListBox:
      return BuildListBox(entry, container);
    case window::ControlKind::kFrame: {
      // Stored by name so later entries can be placed inside it; a frame never takes focus, so it
      // stays out of the tab chain.
      auto* frame = new QGroupBox(ToQString(entry.caption), container);
      frame->setFocusPolicy(Qt::NoFocus);
      frames_[entry.name] = frame;
      return frame;
    }
    case window::ControlKind::kOptionButton:
      return BuildOptionButton(entry, container);
    case window::ControlKind::kCheckBox:
      return BuildCheckBox(entry, container);
    case window::ControlKind::kCommandButton:
      return BuildCommandButton(entry, container);
    case window::ControlKind::kTextBox:
      return BuildTextBox(entry, container);
    case window::ControlKind::kLabel:
      return BuildLabel(entry, container);
  }
  Q_UNREACHABLE();
}

QWidget* MainWindow::BuildListBox(const window::ControlEntry& entry,
                                  QWidget* container) {
  auto* list = new LineList(container);
  window::ListBox& control = Bound(selection_, window::kListBoxes, entry.name);
  // Only the army list reports its selection to the Selection; the result lists' selections stay
  // with the widget and can be dragged out.
  if (entry.name == window::kArmyList) {
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    army_list_ = list;
    connect(list, &QListWidget::itemSelectionChanged, this,
            &MainWindow::OnArmySelectionChanged);
  } else {
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->AllowDragOut();
  }
  // A version no control ever has, so the first showing fills the list.
  lists_.push_back({&control, list, std::numeric_limits<uint64_t>::max()});
  return list;
}

QWidget* MainWindow::BuildCheckBox(const window::ControlEntry& entry,
                                   QWidget* container) {
  auto* box = new QCheckBox(ToQString(entry.caption), container);
  window::CheckBox& control =
      Bound(selection_, window::kCheckBoxes, entry.name);
  // `clicked`, not `toggled`: only the user's clicks go to the control, and
  // the box then shows whatever the control made of them.
  connect(box, &QCheckBox::clicked, this,
          [this, &control] { OnCheckBoxClicked(control); });
  check_boxes_.push_back({&control, box});
  return box;
}

QWidget* MainWindow::BuildOptionButton(const window::ControlEntry& entry,
                                       QWidget* container) {
  auto* button = new QRadioButton(ToQString(entry.caption), container);
  // The controls group the pairs themselves; Qt's own exclusivity would
  // refuse to show a pair with neither button selected.
  button->setAutoExclusive(false);
  window::OptionButton& control =
      Bound(selection_, window::kOptionButtons, entry.name);
  connect(button, &QRadioButton::clicked, this,
          [this, &control] { OnOptionClicked(control); });
  options_.push_back({&control, button});
  return button;
}

QWidget* MainWindow::BuildCommandButton(const window::ControlEntry& entry,
                                        QWidget* container) {
  auto* button = new QPushButton(ToQString(entry.caption), container);
  // Enter in the target box must not press Generate.
  button->setAutoDefault(false);
  button->setDefault(false);
  window::CommandButton& control =
      Bound(selection_, window::kCommandButtons, entry.name);
  connect(button, &QPushButton::clicked, this,
          [this, &control] { OnCommandClicked(control); });
  return button;
}

QWidget* MainWindow::BuildTextBox(const window::ControlEntry& entry,
                                  QWidget* container) {
  // The entry's caption becomes the box's starting text.
  auto* edit = new OneLineEdit(ToQString(entry.caption), container);
  // Lifts QLineEdit's default limit of 32767 characters, so a long target from a file is not cut
  // short.
  edit->setMaxLength(std::numeric_limits<int>::max());
  // textEdited, not textChanged: the control raises its own Change, and
  // text set from the control must not come back to it.
  connect(edit, &QLineEdit::textEdited, this, &MainWindow::OnTargetEdited);
  target_ = edit;
  return edit;
}

QWidget* MainWindow::BuildLabel(const window::ControlEntry& entry,
                                QWidget* container) {
  auto* label = new QLabel(container);
  // Plain text, so a caption holding '<' or '&' shows as written.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setFont(LabelFont());
  label->setFocusPolicy(Qt::NoFocus);
  labels_.push_back({&Bound(selection_, window::kLabels, entry.name), label});
  return label;
}

// Works only after BuildControls has named the widgets; a name with no list reaches Q_UNREACHABLE.
LineList* MainWindow::ResultList(std::string_view name) const {
  for (const ListView& view : lists_) {
    if (view.widget->objectName() == ToQString(name)) return view.widget;
  }
  Q_UNREACHABLE();
}

// Each coordinate is rounded on its own; for example, with 1440 twips per inch at 96 DPI, a left
// of 1440 twips becomes x = 96.
QRect MainWindow::ToPixels(const window::ControlEntry& entry) const {
  const double x_scale = logicalDpiX() / double{window::kTwipsPerInch};
  const double y_scale = logicalDpiY() / double{window::kTwipsPerInch};
  return QRect(qRound(entry.left * x_scale), qRound(entry.top * y_scale),
               qRound(entry.width * x_scale), qRound(entry.height * y_scale));
}

void MainWindow::FitCaptions(const CaptionFitStore* store) {
  std::vector<QAbstractButton*> options;
  for (const CheckBoxView& view : check_boxes_) options.push_back(view.widget);
  for (const OptionView& view : options_) options.push_back(view.widget);
  // Check boxes come first and then option buttons; front() below needs at least one of them to
  // exist.
  caption_inputs_.options = PlacedOptions(options);
  caption_inputs_.option_font = options.front()->font();
  for (const LabelView& view : labels_) {
    caption_inputs_.labels.push_back(
        {view.widget, QString::fromStdString(view.control->Caption()),
         view.widget->contentsRect().width(), view.widget->font()});
  }
  if (store != nullptr) {
    // Built after the inputs are gathered, because the key includes their text.
    caption_key_ = CaptionFitKey();
    if (std::optional<CaptionFit> kept = store->Kept(caption_key_);
        kept && SetCaptionFit(caption_inputs_, *kept)) {
      caption_fit_ = std::move(*kept);
      caption_fit_kept_ = true;
      return;
    }
  }
  caption_fit_ = qt::FitCaptions(caption_inputs_);
  SetCaptionFit(caption_inputs_, caption_fit_);
}

// A kept fit is computed again once the window has been painted. If the result matches, nothing
// changes and nothing is stored; if it differs, the new fit is shown and stored. A fit computed at
// start-up is stored as it is.
void MainWindow::SettleCaptionFit(const CaptionFitStore& store) {
  if (caption_fit_kept_) {
    CaptionFit fit = qt::FitCaptions(caption_inputs_);
    if (fit == caption_fit_) return;
    SetCaptionFit(caption_inputs_, fit);
    caption_fit_ = std::move(fit);
  }
  store.Keep(caption_key_, caption_fit_);
}

QString MainWindow::CaptionFitKey() const {
  const QStyle* drawing = style();
  // The key names the style that actually draws, looking through a proxy to its base.
  if (const auto* proxy = qobject_cast<const QProxyStyle*>(drawing)) {
    drawing = proxy->baseStyle();
  }
  // Any change in version, platform, style, DPI, pixel ratio or caption inputs gives a different
  // key, so a fit stored under the old key is not reused.
  return QStringList{QStringLiteral(HOSTMUSTER_VERSION),
                     QString::fromLatin1(qVersion()),
                     QGuiApplication::platformName(),
                     drawing->name(),
                     QString::number(logicalDpiX()),
                     QString::number(logicalDpiY()),
                     QString::number(devicePixelRatio()),
                     CaptionFitInputsText(caption_inputs_)}
      .join(QLatin1Char('|'));
}

void MainWindow::OnCheckBoxClicked(window::CheckBox& control) {
  control.UserClick();
  ShowControls();
}

void MainWindow::OnOptionClicked(window::OptionButton& control) {
  control.UserClick();
  ShowControls();
}

void MainWindow::OnCommandClicked(window::CommandButton& control) {
  if (&control == &selection_.CmdGenerate) {
    // Counts Generate presses. With a series seed, a press that has no seed already queued (for
    // example, from Draw with Seed) draws from the seed derived for its press number, so the third
    // press uses PressSeed(seed, 3).
    ++presses_;
    if (series_seed_ && !selection_.NextSeed()) {
      selection_.SetNextSeed(generator::PressSeed(*series_seed_, presses_));
    }
  }
  control.UserClick();
  // Runs after UserClick, so it keeps the list this click drew.
  if (&control == &selection_.CmdGenerate) list_keeper_->KeepDrawnList();
  ShowControls();
}

void MainWindow::OnTargetEdited(const QString& text) {
  selection_.Text1.SetText(text.toStdString());
  ShowControls();
}

void MainWindow::OnArmySelectionChanged() {
  const QList<QListWidgetItem*> chosen = army_list_->selectedItems();
  // A click that leaves nothing selected (a control-click on the selected
  // army, a click below the last) keeps the army: the redraw reselects it.
  if (chosen.size() == 1) {
    selection_.List1.SetSelectedIndex(army_list_->row(chosen.front()));
  }
  ShowControls();
}

void MainWindow::OnExit() {
  // The window closes first, and then the event loop is told to stop.
  close();
  QCoreApplication::quit();
}

void MainWindow::ShowControls() {
  for (const CheckBoxView& view : check_boxes_) ShowCheckBox(view);
  for (const OptionView& view : options_) ShowOption(view);
  // The lists are filled before Align and the RowKeeper run, since both work on the rows the lists
  // hold.
  for (ListView& view : lists_) ShowList(view);
  result_columns_->Align();
  row_keeper_->Show();
  list_keeper_->InputsChanged();
  for (const LabelView& view : labels_) ShowLabel(view);
  ShowTarget();
}

void MainWindow::ShowCheckBox(const CheckBoxView& view) {
  // setChecked would emit toggled; blocking keeps the redraw from reaching any handler.
  const QSignalBlocker blocker(view.widget);
  view.widget->setChecked(view.control->Checked());
  view.widget->setEnabled(view.control->Enabled);
  ShowTextColour(*view.widget, view.control->TextColour);
}

void MainWindow::ShowOption(const OptionView& view) {
  const QSignalBlocker blocker(view.widget);
  view.widget->setChecked(view.control->Selected());
  view.widget->setEnabled(view.control->Enabled);
  ShowTextColour(*view.widget, view.control->TextColour);
}

void MainWindow::ShowList(ListView& view) {
  const QSignalBlocker blocker(view.widget);
  // A list is refilled only when the control's version has moved, which keeps the user's selection
  // in the result lists between redraws.
  if (view.shown_version != view.control->Version()) {
    view.widget->clear();
    for (const std::string& line : view.control->Lines()) {
      view.widget->addItem(QString::fromStdString(line));
    }
    view.shown_version = view.control->Version();
    // Clearing the list drops the item fonts and tooltips, so the player's armies are marked again
    // after each refill.
    if (view.widget == army_list_) MarkPlayersArmies();
  }
  // The result lists' selections belong to the user alone.
  if (view.widget != army_list_) return;
  const int index = view.control->SelectedIndex();
  const QList<QListWidgetItem*> chosen = view.widget->selectedItems();
  // Leaves a matching selection alone, so the redraw does not reset the current row.
  if (chosen.size() == 1 && view.widget->row(chosen.front()) == index) return;
  if (index < 0 || index >= view.widget->count()) {
    view.widget->clearSelection();
  } else {
    // ClearAndSelect keeps this a single selection even if the widget held another row.
    view.widget->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
  }
}

void MainWindow::MarkPlayersArmies() {
  // A player's army reads apart from the thirteen, and says whose it is.
  for (int row = catalogue::kArmyCount; row < army_list_->count(); ++row) {
    QListWidgetItem* item = army_list_->item(row);
    QFont font = item->font();
    font.setItalic(true);
    item->setFont(font);
    const catalogue::Army& army = selection_.ArmyAt(row + 1);
    item->setToolTip(
        army.edition.empty()
            ? tr("Your own army")
            : tr("Your own army: %1").arg(ToQString(army.edition)));
  }
}

void MainWindow::ShowLabel(const LabelView& view) {
  const QString caption = QString::fromStdString(view.control->Caption());
  if (view.widget->text() != caption) view.widget->setText(caption);
}

void MainWindow::ShowTarget() {
  // Only a real change: setting the same text would move the caret while
  // the user types.
  const QString text = QString::fromStdString(selection_.Text1.Text());
  if (target_->text() == text) return;
  const QSignalBlocker blocker(target_);
  target_->setText(text);
}

TogetherDialog* MainWindow::OpenTogether(const QString& secrets) {
  std::vector<catalogue::PlayersArmyRef> players;
  // Armies are numbered from 1, and the player's come after the catalogue's kArmyCount.
  for (int army = catalogue::kArmyCount + 1; army <= selection_.ArmyCount();
       ++army) {
    players.push_back(selection_.PlayersArmyAt(army));
  }
  auto* dialog = new TogetherDialog(window::NextPressInputs(selection_),
                                    std::move(players), secrets, this);
  // The dialog deletes itself when closed, so the returned pointer is valid only while it is open.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->show();
  return dialog;
}

}  // namespace hostmuster::qt
