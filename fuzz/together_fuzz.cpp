// The texts of drawing together on arbitrary bytes, as a chat or a link
// would bring them: each reader refuses with one line, or reads a text
// that its writer writes back to one that reads the same. The secrets
// records are read the same way.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "check.h"
#include "lists/together.h"

namespace {

using hostmuster::fuzz::Check;
using hostmuster::fuzz::CheckRefusal;

namespace lists = hostmuster::lists;

template <typename T, typename Read, typename Write>
void RoundTrip(std::string_view text, Read read, Write write) {
  const lists::TextRead<T> first = read(text);
  if (!first.value) {
    CheckRefusal(first.error);
    return;
  }
  const std::string written = write(*first.value);
  const lists::TextRead<T> again = read(written);
  Check(again.value.has_value());
  Check(write(*again.value) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  RoundTrip<lists::Offer>(text, lists::ReadOffer, lists::WriteOffer);
  RoundTrip<lists::Answer>(text, lists::ReadAnswer, lists::WriteAnswer);
  RoundTrip<lists::Reveal>(text, lists::ReadReveal, lists::WriteReveal);
  const auto game = lists::ReadGame(text);
  if (game.value) {
    Check(lists::GameText(*game.value) == text);
  } else {
    CheckRefusal(game.error);
  }
  const auto kept = lists::ReadKeptDraws(text);
  if (!kept.value) CheckRefusal(kept.error);
  return 0;
}
