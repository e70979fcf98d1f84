// The list a main window shows, and where it goes: a file, a printout or
// the clipboard, and back from a file.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "lists/list_file.h"
#include "window/inputs.h"
#include "window/selection.h"

class QAction;
class QLabel;
class QMainWindow;
class QMenu;
class QPagedPaintDevice;

namespace hostmuster::qt {

class FileName;

// Keeps the list on show in a main window and where it was last read or
// saved, answers the File and Edit menus' list items (Open, Close, Save,
// Save As, Print, Copy List, Draw with Seed), and shows the list's seed and
// any warning in the window's status bar. A refusal is shown to the user
// in a message box over the window, never as a dialog that blocks.
class ListKeeper final : public QObject {
  Q_OBJECT

 public:
  // The forms a list can be saved in, in the order Save As offers them.
  enum class SaveKind { kListFile, kText, kMarkdown, kHtml, kPdf };

  // `selection` holds the controls the window mirrors; `show_controls`
  // redraws the window's widgets from them, after a list is opened or
  // closed. Answers the File and Edit menus' list items among `items`
  // (named as in the menu table), adds Print to `file` and Copy List and
  // Draw with Seed to `edit`, and puts the seed and warning in the
  // window's status bar. `selection`, `window` and the menus must outlive
  // the keeper.
  ListKeeper(window::Selection& selection, QMainWindow& window,
             std::function<void()> show_controls, QMenu& file, QMenu& edit,
             const std::unordered_map<std::string_view, QAction*>& items);
  ~ListKeeper() override;

  ListKeeper(const ListKeeper&) = delete;
  ListKeeper& operator=(const ListKeeper&) = delete;

  // Follows the press of Generate that has just ended: keeps the list it
  // drew, which is no file yet, with the line of a list that ran out as a
  // warning; or, for a press that was refused or gave up, shows its line
  // in a message box and keeps the list on show.
  void KeepDrawnList();

  // File -> Open without the dialog: shows the list file at `path` with its
  // army, target and options set as a user would, and warns on screen when
  // it is not what its seed and constraints draw. The file's kept rows are
  // kept for the next presses; its collection is the shown list's alone,
  // and the next press draws with the player's own again. A file that cannot be
  // read is refused with one message, and the window stays exactly as it was.
  bool OpenListFile(const QString& path);
  // The same for a name as the system spells it, which on POSIX need not be
  // UTF-8 (the command line's argument). A name that Qt cannot spell is not
  // kept for File -> Save, which then asks for one. An army file is
  // refused as one, with an offer to open it as an army through the
  // opener OpenArmiesWith gave.
  bool OpenListFile(const FileName& file);
  // Shows `list` as OpenListFile shows a file's, with `path` as the file
  // File -> Save goes back to (empty for none).
  void ShowListFile(const lists::ListFile& list, const QString& path);
  // How an army file given to File -> Open is opened once the player
  // agrees: `open_army` takes its path. Without one, it is only refused.
  void OpenArmiesWith(std::function<bool(const QString&)> open_army) {
    open_army_ = std::move(open_army);
  }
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
  // Needs a shown list.
  void PrintTo(QPagedPaintDevice& device) const;

  // The list file the shown list came from or was last saved to, which
  // File -> Save writes as a list file whatever its name; empty if none.
  const QString& list_path() const { return list_path_; }
  // The list on show, as it would be saved; empty at start and after Close.
  const std::optional<lists::ListFile>& shown_list() const {
    return shown_list_;
  }

  // Follows a change of the window's inputs: a list's note ("The
  // collection runs out at ...") is about the inputs it was drawn with, and
  // goes once they change.
  void InputsChanged();

 private:
  // What the status bar's message is: a list's note, in the bar's own
  // colour, or a warning that the list is not what its seed draws, in red.
  enum class Tone { kNote, kWarning };

  void ShowListState();
  void ShowWarning(const QString& warning, Tone tone = Tone::kWarning);
  // A box over the window with `message` and, under it, `consequence`
  // when there is one.
  void ReportError(const QString& message, const QString& consequence = {});
  void ShowMessage(const QString& message, int milliseconds = 0);
  // Says that `name` is an army file and offers to open `path` as one.
  void OfferArmy(const QString& name, const QString& path);
  bool SaveListIn(const QString& path, SaveKind kind);
  void OnOpen();
  void OnSave();
  void OnSaveAs();
  void OnPrint();
  void OnDrawWithSeed();

  window::Selection& selection_;
  QMainWindow& window_;
  std::function<void()> show_controls_;
  std::function<bool(const QString&)> open_army_;
  QAction* close_item_ = nullptr;
  QLabel* seed_status_ = nullptr;
  QLabel* warning_status_ = nullptr;
  // The inputs a note shown is about; none while no note is shown.
  std::optional<window::Inputs> note_inputs_;
  // The list on show, as it would be saved; empty at start and after Close.
  std::optional<lists::ListFile> shown_list_;
  QString list_path_;
};

}  // namespace hostmuster::qt
