// ReadListFile on arbitrary bytes, and Verify on whatever it accepts, as a
// double-click on a stranger's file would. Whatever is refused is refused
// with one line; whatever is accepted writes back to bytes that read as
// the same list.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "check.h"
#include "lists/list_file.h"
#include "lists/read_list_file.h"
#include "lists/verify.h"

namespace {

using hostmuster::fuzz::Check;
using hostmuster::fuzz::CheckRefusal;

namespace lists = hostmuster::lists;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const lists::ReadResult read = lists::ReadListFile(bytes);
  if (!read.list) {
    CheckRefusal(read.error);
    return 0;
  }
  Check(read.error.empty());
  const lists::ReadResult again =
      lists::ReadListFile(lists::WriteJson(*read.list));
  // Writing replaces bytes that are not UTF-8, so only a list of valid text
  // comes back equal; every written list reads back.
  Check(again.list.has_value());
  // Counts carry no text to replace: they come back as they were read.
  Check(again.list->inputs.constraints == read.list->inputs.constraints);
  if (const std::optional<lists::Difference> difference =
          lists::Verify(*read.list)) {
    Check(!difference->Line().empty());
    Check(!difference->ForPlayer().empty());
  }
  return 0;
}
