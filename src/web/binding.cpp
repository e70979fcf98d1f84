// The embind surface of the page: a window the script drives by control
// name, its state as a plain object, and the control table. Seeds cross
// as decimal strings, since a JavaScript number cannot hold 64 bits.
#include <emscripten/bind.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <optional>
#include <string>

#include "generator/constraints.h"
#include "generator/generation_run.h"
#include "generator/random_source.h"
#include "generator/seed_text.h"
#include "lists/program_version.h"
#include "web/constraints_value.h"
#include "web/web_window.h"
#include "window/control_table.h"
#include "window/controls.h"

namespace hostmuster::web {
namespace {

using emscripten::val;

val Lines(const std::vector<std::string>& lines) {
  val array = val::array();
  for (const std::string& line : lines) array.call<void>("push", line);
  return array;
}

bool Grey(window::SystemColour colour) {
  return colour == window::SystemColour::kGreyText;
}

val CheckState(const window::CheckBox& box) {
  val state = val::object();
  state.set("checked", box.Checked());
  state.set("enabled", box.Enabled);
  state.set("grey", Grey(box.TextColour));
  return state;
}

val OptionState(const window::OptionButton& button) {
  val state = val::object();
  state.set("checked", button.Selected());
  state.set("enabled", button.Enabled);
  state.set("grey", Grey(button.TextColour));
  return state;
}

const char* EndName(generator::RunEnd end) {
  switch (end) {
    case generator::RunEnd::kNone:
      return "none";
    case generator::RunEnd::kListed:
      return "listed";
    case generator::RunEnd::kRanOut:
      return "ranOut";
    case generator::RunEnd::kRefused:
      return "refused";
    case generator::RunEnd::kGaveUp:
      return "gaveUp";
  }
  return "";
}

// Everything the page shows, keyed by the window's control names, and
// how the last press ended with the rows kept for the next.
val State(const WebWindow& web) {
  const window::Selection& w = web.selection();
  val state = val::object();
  state.set("List1", Lines(w.List1.Lines()));
  state.set("army", w.List1.SelectedIndex());
  state.set("List2", Lines(w.List2.Lines()));
  state.set("List3", Lines(w.List3.Lines()));
  state.set("List4", Lines(w.List4.Lines()));
  state.set("Check1", CheckState(w.Check1));
  state.set("Check2", CheckState(w.Check2));
  state.set("CheckTryOrb", CheckState(w.CheckTryOrb));
  state.set("CheckMax", CheckState(w.CheckMax));
  state.set("Checkmin", CheckState(w.Checkmin));
  state.set("OptMaxNorm", OptionState(w.OptMaxNorm));
  state.set("OptMaxDouble", OptionState(w.OptMaxDouble));
  state.set("OptMinNorm", OptionState(w.OptMinNorm));
  state.set("OptMinHalf", OptionState(w.OptMinHalf));
  state.set("Text1", w.Text1.Text());
  state.set("Label1", w.Label1.Caption());
  state.set("Label2", w.Label2.Caption());
  state.set("Label3", w.Label3.Caption());
  state.set("Label4", w.Label4.Caption());
  state.set("seed", web.SeedText());
  val press = val::object();
  press.set("end", std::string(EndName(w.LastPress().end)));
  press.set("line", w.LastPress().line);
  state.set("press", press);
  val keepable = val::array();
  for (int row : web.KeepableRows()) keepable.call<void>("push", row);
  state.set("keepable", keepable);
  // What the next press reads besides the controls, each [{row, count}]:
  // the selected army's collection and the rows kept.
  const generator::Constraints next = w.NextPressConstraints();
  state.set("owned", CountsValue(next.owned));
  state.set("kept", CountsValue(next.kept));
  // "2 rows kept · collection caps 7 rows", as the window's status bar says it.
  state.set("keepStatus", window::StatusLine(next));
  state.set("keepRows",
            window::StatusRows(w.ArmyAt(w.List1.SelectedIndex() + 1), next));
  return state;
}

// The collection editor's rows: [{row, name, owned}], owned null for no
// limit.
val UnitRows(const WebWindow& web, int army) {
  val rows = val::array();
  for (const UnitRow& unit : web.UnitRows(army)) {
    val item = val::object();
    item.set("row", unit.row);
    item.set("name", unit.name);
    item.set("owned", unit.owned ? val(*unit.owned) : val::null());
    rows.call<void>("push", item);
  }
  return rows;
}

// A count from the editor: null or undefined for no limit, else a whole
// number the window takes; anything else is refused.
bool SetOwned(WebWindow& web, int army, int row, const val& count) {
  if (count.isNull() || count.isUndefined()) return web.SetOwned(army, row, {});
  const std::optional<int> number = WholeNumberOf(count);
  return number && web.SetOwned(army, row, *number);
}

val OpenFragment(WebWindow& web, const std::string& fragment) {
  const Opened opened = web.OpenFragment(fragment);
  val result = val::object();
  result.set("error", opened.error);
  result.set("notices", Lines(opened.notices));
  result.set("hasSeed", opened.has_seed);
  result.set("seed", opened.seed);
  result.set("statsView", opened.stats_view);
  result.set("statsLists", static_cast<double>(opened.stats_lists));
  result.set("constraints", ConstraintsValue(opened.constraints));
  return result;
}

const char* KindName(window::ControlKind kind) {
  switch (kind) {
    case window::ControlKind::kListBox:
      return "ListBox";
    case window::ControlKind::kFrame:
      return "Frame";
    case window::ControlKind::kOptionButton:
      return "OptionButton";
    case window::ControlKind::kCheckBox:
      return "CheckBox";
    case window::ControlKind::kCommandButton:
      return "CommandButton";
    case window::ControlKind::kTextBox:
      return "TextBox";
    case window::ControlKind::kLabel:
      return "Label";
  }
  return "";
}

// The control table, positions in CSS pixels at 96 dpi.
val Controls() {
  val controls = val::array();
  for (const window::ControlEntry& control : window::kControls) {
    val entry = val::object();
    entry.set("name", std::string(control.name));
    entry.set("kind", std::string(KindName(control.kind)));
    entry.set("container", std::string(control.container));
    entry.set("caption", std::string(control.caption));
    entry.set("left", control.left / window::kTwipsPerPixelAt96Dpi);
    entry.set("top", control.top / window::kTwipsPerPixelAt96Dpi);
    entry.set("width", control.width / window::kTwipsPerPixelAt96Dpi);
    entry.set("height", control.height / window::kTwipsPerPixelAt96Dpi);
    entry.set("tabIndex", control.tab_index);
    entry.set("tooltip", std::string(control.tooltip));
    controls.call<void>("push", entry);
  }
  return controls;
}

val ClientSize() {
  val size = val::object();
  size.set("width", window::kClientWidth / window::kTwipsPerPixelAt96Dpi);
  size.set("height", window::kClientHeight / window::kTwipsPerPixelAt96Dpi);
  size.set("caption", std::string(window::kWindowCaption));
  return size;
}

// The downloads of a list: "txt" from this module, "json" from the
// module of files.
val DownloadFormats() { return Lines({"json", "txt"}); }

// Milliseconds for `presses` presses of Generate from the window's current
// inputs, press k drawing from the k-th seed of a series from `first`.
double TimePresses(WebWindow& web, const std::string& first, int presses) {
  const std::optional<uint64_t> seed = generator::ReadSeed(first).seed;
  if (!seed) return -1;
  const double start = emscripten_get_now();
  for (int k = 1; k <= presses; ++k) {
    web.selection().SetNextSeed(
        generator::PressSeed(*seed, static_cast<uint64_t>(k)));
    web.selection().CmdGenerate.UserClick();
  }
  return emscripten_get_now() - start;
}

// A seed as typed: {seed: decimal text, error: ""} or {seed: "", error:
// a phrase that completes "The seed ..."}.
val ReadSeedText(const std::string& text) {
  const generator::SeedText read = generator::ReadSeed(text);
  val result = val::object();
  result.set("seed", read.seed ? std::to_string(*read.seed) : std::string());
  result.set("error", std::string(read.error));
  return result;
}

std::string VersionText() { return std::string(lists::ProgramVersion()); }

}  // namespace
}  // namespace hostmuster::web

EMSCRIPTEN_BINDINGS(hostmuster) {
  using hostmuster::web::WebWindow;
  namespace web = hostmuster::web;
  emscripten::class_<WebWindow>("WebWindow")
      .constructor<>()
      .function("click", emscripten::optional_override(
                             [](WebWindow& w, const std::string& name) {
                               return w.Click(name);
                             }))
      .function("selectArmy", &WebWindow::SelectArmy)
      .function("typeTarget", emscripten::optional_override(
                                  [](WebWindow& w, const std::string& text) {
                                    w.TypeTarget(text);
                                  }))
      .function("generateWithSeed",
                emscripten::optional_override(
                    [](WebWindow& w, const std::string& seed) {
                      return w.GenerateWithSeed(seed);
                    }))
      .function("fragment", &WebWindow::Fragment)
      .function("nextFragment", &WebWindow::NextFragment)
      .function("fragmentFits", &WebWindow::FragmentFits)
      .function("state", &web::State)
      .function("openFragment", &web::OpenFragment)
      .function("listText", &WebWindow::ListText)
      .function("collection",
                emscripten::optional_override([](const WebWindow& w) {
                  return web::CollectionValue(w.Collection());
                }))
      .function("setCollection",
                emscripten::optional_override(
                    [](WebWindow& w, const emscripten::val& armies) {
                      w.SetCollection(web::CollectionOf(armies));
                    }))
      .function(
          "statsFragment",
          emscripten::optional_override([](const WebWindow& w,
                                           const std::string& seed,
                                           double lists,
                                           const std::string& link) {
            // A count the view offers is a whole number below 2^53;
            // anything else (NaN, fractions) writes no link.
            const bool whole =
                lists >= 0 && lists <= 1e15 &&
                static_cast<double>(static_cast<uint64_t>(lists)) == lists;
            return whole ? w.StatsFragment(seed, static_cast<uint64_t>(lists),
                                           link)
                         : std::string();
          }))
      .function("timePresses", &web::TimePresses)
      .function("setOwned", &web::SetOwned)
      .function("unitRows", &web::UnitRows)
      // Keeps a row of the list shown at its count, or stops keeping it;
      // false when the row cannot be kept.
      .function("keep", emscripten::optional_override(
                            [](WebWindow& w, int row, bool keep) {
                              hostmuster::window::Selection& s = w.selection();
                              if (s.IsShownRowKept(row) == keep) return true;
                              return s.ToggleKept(row);
                            }));
  emscripten::constant("mostOwned", hostmuster::generator::kMostOwned);
  emscripten::function("controls", &web::Controls);
  emscripten::function("clientSize", &web::ClientSize);
  emscripten::function("downloadFormats", &web::DownloadFormats);
  emscripten::function("version", &web::VersionText);
  emscripten::function("readSeed", &web::ReadSeedText);
}
