// The embind surface of the page's files: collection files read and
// written by the one strict reader and writer, the list file of a list
// on show, and the players' own armies. The page loads this module when a
// file is first needed, so the JSON reader and writer never weigh on its
// first list. The module holds the page's whole window too (binding.cpp):
// a page with players' armies draws with a window of this module, which
// reads army files and links that carry an army.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "lists/army_file.h"
#include "lists/army_link.h"
#include "lists/collection_file.h"
#include "lists/hex.h"
#include "lists/list_file.h"
#include "lists/read_list_file.h"
#include "lists/verify.h"
#include "web/constraints_value.h"
#include "web/web_window.h"

namespace hostmuster::web {
namespace {

using emscripten::val;

// {error: "", collection: [[{row, count}], ...] by army} or {error: why
// the bytes are not a collection file, collection: null}.
val ReadCollection(const std::string& bytes) {
  const lists::CollectionRead read = lists::ReadCollectionFile(bytes);
  val result = val::object();
  result.set("error", read.error);
  result.set("collection",
             read.collection ? CollectionValue(*read.collection) : val::null());
  return result;
}

std::string WriteCollection(const val& armies) {
  return lists::WriteCollectionFile(CollectionOf(armies));
}

// The list file of the list that `fragment` (the page's fragment of the
// list on show, of any length) draws: the inputs, collection and kept rows
// and seed it carries draw that same list again here. "" for a fragment
// without a seed or one that does not read.
std::string ListFile(const std::string& fragment) {
  WebWindow web;
  web.ReadArmiesInLinks(&lists::ReadArmyLinkAsFile);
  const Opened opened =
      web.OpenFragment(fragment, std::numeric_limits<std::size_t>::max());
  if (!opened.error.empty() || !opened.has_seed) return {};
  if (!web.GenerateWithSeed(opened.seed).empty()) return {};
  return web.ListJson();
}

// A window that reads links carrying a player's army; the page owns it.
WebWindow* FullWindow() {
  auto* web = new WebWindow;
  web->ReadArmiesInLinks(&lists::ReadArmyLinkAsFile);
  return web;
}

// {error, name}: an army file's text read, and the army's name.
val ReadArmy(const std::string& text) {
  const lists::ArmyRead read = lists::ReadArmyFile(text);
  val result = val::object();
  result.set("error", read.error);
  result.set("name", read.army ? std::string(read.army->view.name) : "");
  return result;
}

// Lists the army of an army file's text in `web`'s army list and returns
// its number there (14 and up); 0 when the text is no army.
int AddArmy(WebWindow& web, const std::string& text) {
  const lists::ArmyRead read = lists::ReadArmyFile(text);
  if (!read.army) return 0;
  const int army = web.selection().AddPlayersArmy({read.army});
  web.ShowPlayersArmies();
  return army;
}

bool RemoveArmy(WebWindow& web, int army) {
  return web.RemovePlayersArmy(army);
}

// The collection of a window that lists players' armies, as a collection
// file's bytes, their part included.
std::string CollectionText(const WebWindow& web) {
  return lists::WriteCollectionFile(web.WholeCollection());
}

// Reads a collection file's bytes into such a window; "" when read, else
// why not, changing nothing.
std::string ReadCollectionInto(WebWindow& web, const std::string& bytes) {
  const lists::CollectionRead read = lists::ReadCollectionFile(bytes);
  if (read.collection) web.SetWholeCollection(*read.collection);
  return read.error;
}

// {name, edition, file}: the player's army at `army` in the army list,
// with its army file's text; null for a built-in army.
val ArmyAt(const WebWindow& web, int army) {
  const catalogue::PlayersArmyRef own = web.selection().PlayersArmyAt(army);
  if (!own) return val::null();
  val result = val::object();
  result.set("name", std::string(own->view.name));
  result.set("edition", std::string(own->view.edition));
  result.set("file", own->text);
  return result;
}

// Opens a fragment of any length: the page's own, of a list on show.
val OpenWhole(WebWindow& web, const std::string& fragment) {
  const Opened opened =
      web.OpenFragment(fragment, std::numeric_limits<std::size_t>::max());
  val result = val::object();
  result.set("error", opened.error);
  result.set("hasSeed", opened.has_seed);
  result.set("seed", opened.seed);
  return result;
}

// The byte strings, as hexadecimal, that checking the chain of the list
// file `bytes` hashes: none for a file that does not read or a list not
// drawn together. The page hashes them with Web Crypto for OpenList.
val ListChainBytes(const std::string& bytes) {
  val parts = val::array();
  const lists::ReadResult read = lists::ReadListFile(bytes);
  if (!read.list) return parts;
  for (const std::string& part : lists::ChainBytes(*read.list)) {
    parts.call<void>("push", lists::HexOfBytes(part));
  }
  return parts;
}

// {error, warning, notices}: a list file's bytes read and its list shown
// in `web`, as the window's File > Open shows it, with the warning, for
// the player, when its seed does not draw it; or why the bytes are no
// list file, changing nothing. `digests` holds, as hexadecimal, the
// SHA-256 of each of ListChainBytes' strings, in order.
val OpenList(WebWindow& web, const std::string& bytes, const val& digests) {
  val result = val::object();
  const lists::ReadResult read = lists::ReadListFile(bytes);
  result.set("error", read.error);
  if (!read.list) return result;
  val notices = val::array();
  for (const std::string& notice : web.ShowListFile(*read.list)) {
    notices.call<void>("push", notice);
  }
  result.set("notices", notices);
  lists::ChainDigests chain;
  if (digests["length"].as<int>() == 2) {
    chain.commitment = lists::ReadHex32(digests[0].as<std::string>())
                           .value_or(lists::Digest{});
    chain.seed = lists::ReadHex32(digests[1].as<std::string>())
                     .value_or(lists::Digest{});
  }
  const std::optional<lists::Difference> difference =
      lists::Verify(*read.list, chain);
  result.set("warning", difference ? difference->ForPlayer() : "");
  return result;
}

// The index in the army list of the army of the list on show; -1 for
// none. A page that lists players' armies shows a list under its own army
// only.
int ShownArmy(const WebWindow& web) { return web.selection().ShownArmy() - 1; }

}  // namespace
}  // namespace hostmuster::web

EMSCRIPTEN_BINDINGS(hostmuster_files) {
  namespace web = hostmuster::web;
  emscripten::function("readCollection", &web::ReadCollection);
  emscripten::function("writeCollection", &web::WriteCollection);
  emscripten::function("listFile", &web::ListFile);
  emscripten::function("fullWindow", &web::FullWindow,
                       emscripten::allow_raw_pointers());
  emscripten::function("readArmy", &web::ReadArmy);
  emscripten::function("addArmy", &web::AddArmy);
  emscripten::function("removeArmy", &web::RemoveArmy);
  emscripten::function("armyAt", &web::ArmyAt);
  emscripten::function("openWhole", &web::OpenWhole);
  emscripten::constant("mostListBytes",
                       static_cast<double>(hostmuster::lists::kMaxFileBytes));
  emscripten::function("listTooLarge", &hostmuster::lists::TooLargeLine);
  emscripten::function("listChainBytes", &web::ListChainBytes);
  emscripten::function("openList", &web::OpenList);
  emscripten::function("shownArmy", &web::ShownArmy);
  emscripten::function(
      "forgetList",
      emscripten::optional_override([](web::WebWindow& w) { w.ForgetList(); }));
  emscripten::function("collectionText", &web::CollectionText);
  emscripten::function("readCollectionInto", &web::ReadCollectionInto);
  emscripten::function(
      "listJson", emscripten::optional_override(
                      [](const web::WebWindow& w) { return w.ListJson(); }));
}
