// ReadShareLink on arbitrary bytes, as a pasted or clicked link would bring
// them. A refusal is one line; a link that is read sets up a window that
// draws, and writes back to a link that reads as the same list.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"
#include "generator/random_source.h"
#include "lists/share_link.h"
#include "window/selection.h"

namespace {

using hostmuster::fuzz::Check;
using hostmuster::fuzz::CheckRefusal;

namespace lists = hostmuster::lists;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view fragment(reinterpret_cast<const char*>(data), size);
  const lists::ShareLinkRead read = lists::ReadShareLink(fragment);
  if (!read.list) {
    CheckRefusal(read.error);
    return 0;
  }
  const lists::SharedList& list = *read.list;
  const std::string written = lists::WriteShareLink(list.inputs, list.seed);
  if (written.size() <= lists::kMaxShareLinkSize) {
    const lists::ShareLinkRead again = lists::ReadShareLink(written);
    Check(again.list.has_value());
    Check(again.list->inputs == list.inputs);
    Check(again.list->seed == list.seed);
  }
  hostmuster::generator::SeededRandom random;
  hostmuster::window::Selection window(random);
  lists::ApplySharedList(list, window);
  window.CmdGenerate.UserClick();
  return 0;
}
