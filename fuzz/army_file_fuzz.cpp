// ReadArmyFile on arbitrary bytes, as a player may write them. Whatever is
// refused is refused with one line; whatever is accepted passes the army
// check, writes back to bytes that read as the same army, and draws a list
// without hanging, whatever its rows.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "check.h"
#include "generator/army_check.h"
#include "generator/random_source.h"
#include "lists/army_file.h"
#include "window/inputs.h"
#include "window/selection.h"

namespace {

using hostmuster::fuzz::Check;
using hostmuster::fuzz::CheckRefusal;

namespace lists = hostmuster::lists;
namespace window = hostmuster::window;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const lists::ArmyRead read = lists::ReadArmyFile(bytes);
  if (!read.army) {
    CheckRefusal(read.error);
    return 0;
  }
  Check(read.error.empty());
  Check(read.army->text == bytes);
  Check(!hostmuster::generator::CheckArmy(read.army->view));
  const std::string written = lists::WriteArmyFile(read.army->view);
  const lists::ArmyRead again = lists::ReadArmyFile(written);
  Check(again.army != nullptr);
  Check(lists::WriteArmyFile(again.army->view) == written);

  hostmuster::generator::SeededRandom random;
  window::Selection selection(random);
  window::Inputs inputs;
  inputs.army = 0;
  inputs.points = "2000";
  inputs.honours = true;
  inputs.players_army = {read.army};
  window::ApplyInputs(inputs, selection);
  selection.SetNextSeed(size);
  selection.CmdGenerate.UserClick();
  const hostmuster::generator::RunEnd end = selection.LastPress().end;
  Check(end == hostmuster::generator::RunEnd::kListed ||
        end == hostmuster::generator::RunEnd::kRanOut);
  return 0;
}
