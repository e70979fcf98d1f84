#include <iostream>

#include "cli/cli.h"

#ifdef _WIN32
#include <io.h>
#include <stdio.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace {

// A standard stream the caller closed (">&-") is held on /dev/null opened
// for reading, so writes to it fail with EBADF instead of landing in the
// next file the program opens under the same descriptor.
void HoldClosedStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor is this one: the lower ones are open.
    const int held = open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
    if (held >= 0 && held != fd) close(held);
  }
}

}  // namespace
#endif

int main(int argc, char** argv) {
#ifndef _WIN32
  HoldClosedStandardStreams();
  // Past the file-size limit a write then fails with EFBIG, reported as one
  // line with the temporary removed, instead of the signal ending the
  // process with a core and the temporary left behind.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  // Progress is for a person watching; a script reading standard error
  // gets exactly the notes.
#ifdef _WIN32
  const bool terminal = _isatty(_fileno(stderr)) != 0;
#else
  const bool terminal = isatty(STDERR_FILENO) == 1;
#endif
  return hostmuster::cli::Run(
      argc, argv, std::cout, std::cerr,
      terminal ? std::optional(hostmuster::cli::ProgressTiming{})
               : std::nullopt);
}
