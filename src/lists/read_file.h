// Reading a file named by someone else: only a regular file, and only as
// much of it as a reader needs.
#pragma once

#include <cstddef>
#include <string>

#include "lists/read_list_file.h"

namespace hostmuster::lists {

// What ReadRegularFile found: the bytes, or why there are none as one line
// ("not a regular file", "cannot open: No such file or directory").
struct FileBytes {
  std::string bytes;
  std::string error;  // empty when the file was read
  // The system's reason alone ("No such file or directory"), or "not a
  // regular file", for a caller that words its own message around it.
  std::string reason;
};

// Reads the file at `path` whole, or its first `limit` + 1 bytes when it is
// longer, so a caller sees that it is too long without reading it all.
// Anything that is not a regular file (a folder, a FIFO, a device) is
// refused before it is opened, so the call never waits on a pipe.
FileBytes ReadRegularFile(const std::string& path, std::size_t limit);

// The list file at `path`, read by ReadRegularFile and ReadListFile.
ReadResult ReadListFileAt(const std::string& path);

}  // namespace hostmuster::lists
