// The embind surface of the page's files: collection files read and
// written by the one strict reader and writer, and the list file of a list
// on show. The page loads this module when a file is first needed, so the
// JSON reader and writer never weigh on its first list.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstddef>
#include <limits>
#include <string>

#include "lists/collection_file.h"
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
  web.ReadArmiesInLinks(&lists::ReadArmyLink);
  const Opened opened =
      web.OpenFragment(fragment, std::numeric_limits<std::size_t>::max());
  if (!opened.error.empty() || !opened.has_seed) return {};
  if (!web.GenerateWithSeed(opened.seed).empty()) return {};
  return web.ListJson();
}

}  // namespace
}  // namespace hostmuster::web

EMSCRIPTEN_BINDINGS(hostmuster_files) {
  namespace web = hostmuster::web;
  emscripten::function("readCollection", &web::ReadCollection);
  emscripten::function("writeCollection", &web::WriteCollection);
  emscripten::function("listFile", &web::ListFile);
}
