// Reading a list file's bytes strictly: every field checked for its type
// and range before any of it is believed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "lists/list_file.h"

namespace hostmuster::lists {

// A list file's bytes read strictly: either the list, or the reason it is
// unreadable as one line ("truncated", "field \"seed\" ..."), for the caller
// to print after the file's name.
struct ReadResult {
  std::optional<ListFile> list;
  std::string error;  // empty when `list` is set
};
ReadResult ReadListFile(std::string_view bytes);

}  // namespace hostmuster::lists
