// Writing a whole file or nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hostmuster::lists {

// Writes `bytes` to a new file in the folder of `path`, then renames it
// over `path`, so a reader sees the old file or the new one, never a part.
// On failure the temporary file is removed, any old file stays as it was,
// and the reason comes back as one line ("No space left on device"). A
// link is followed; a folder or device is refused, never replaced.
std::optional<std::string> WriteFileAtomically(const std::string& path,
                                               std::string_view bytes);

}  // namespace hostmuster::lists
