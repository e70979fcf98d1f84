// ReadCollectionFile on arbitrary bytes, as another program may write
// them. Whatever is refused is refused with one line; whatever is accepted
// holds only counts a press takes, and writes back to bytes that read as
// the same collection and write the same again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/records.h"
#include "check.h"
#include "generator/constraints.h"
#include "lists/collection_file.h"

namespace {

using hostmuster::fuzz::Check;
using hostmuster::fuzz::CheckRefusal;

namespace lists = hostmuster::lists;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const lists::CollectionRead read = lists::ReadCollectionFile(bytes);
  if (!read.collection) {
    CheckRefusal(read.error);
    return 0;
  }
  Check(read.error.empty());
  Check(read.collection->owned[0].empty());
  for (int army = 1; army <= hostmuster::catalogue::kArmyCount; ++army) {
    Check(
        !hostmuster::generator::CheckOwned(army, read.collection->owned[army]));
  }
  const std::string written = lists::WriteCollectionFile(*read.collection);
  const lists::CollectionRead again = lists::ReadCollectionFile(written);
  Check(again.collection == read.collection);
  Check(lists::WriteCollectionFile(*again.collection) == written);
  return 0;
}
