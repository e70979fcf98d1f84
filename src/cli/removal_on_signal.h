// Temporary files that a signal must not leave behind: an interrupted
// write (Ctrl-C, SIGTERM, a closed terminal's SIGHUP) removes them before
// the process ends as the signal says.
#pragma once

#ifndef _WIN32
#include <signal.h>
#endif

namespace hostmuster::cli {

// A registered path, or none when every slot is taken or the path is too
// long to keep.
inline constexpr int kNoSlot = -1;

// Keeps a copy of `path` where a signal handler can reach it and has it
// removed should one of those signals arrive before Disarm. A signal that
// is ignored stays ignored. Call before the first byte is written; on
// platforms without POSIX signals it does nothing and returns kNoSlot.
int ArmRemovalOnSignal(const char* path);

// The path at `slot` is no longer removed on a signal. kNoSlot is allowed.
void DisarmRemovalOnSignal(int slot);

// Holds back the signals that remove armed paths, for as long as it lives,
// on the calling thread: a file created and armed while one is held cannot
// be left behind by a signal that comes between the two, which is delivered
// when it ends. Does nothing where there are no POSIX signals.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
#ifndef _WIN32
  sigset_t previous_;
#endif
};

}  // namespace hostmuster::cli
