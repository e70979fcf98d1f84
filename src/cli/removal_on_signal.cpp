/*
 * Lets temporary paths be removed when SIGINT, SIGTERM or SIGHUP arrives. ArmRemovalOnSignal
 * copies a path into one of eight slots and installs the handler on first use, and
 * DisarmRemovalOnSignal frees the slot. A slot goes from free to filling to armed, and the handler
 * unlinks only armed ones, so it never reads a half-copied path. SignalsHeld blocks the same
 * signals on the calling thread while it lives.
 */
#include "cli/removal_on_signal.h"

#ifndef _WIN32
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#endif

namespace hostmuster::cli {

#ifndef _WIN32
namespace {

// Written by Arm before the slot is marked armed, read by the handler, which
// may use only async-signal-safe calls: unlink, sigaction, raise.
constexpr std::size_t kSlots = 8;
constexpr std::size_t kMaxPath = 4096;
constexpr int kFree = 0;
constexpr int kFilling = 1;
constexpr int kArmed = 2;

struct Slot {
  std::atomic<int> state{kFree};
  char path[kMaxPath] = {};
};
std::array<Slot, kSlots> slots;

constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};
std::array<struct sigaction, kSignals.size()> previous;
std::once_flag installed;

static_assert(std::atomic<int>::is_always_lock_free,
              "the handler reads the slots' state");

// Every signal is blocked while this runs, so the raise at the end waits until the handler
// returns; errno is put back because unlink may change it under the interrupted code.
extern "C" void RemoveAndRaise(int signal_number) {
  const int saved_errno = errno;
  for (Slot& slot : slots) {
    if (slot.state.load(std::memory_order_acquire) == kArmed) {
      unlink(slot.path);
    }
  }
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    if (kSignals[i] == signal_number)
      sigaction(signal_number, &previous[i], nullptr);
  }
  errno = saved_errno;
  // Delivered once this handler returns, with the disposition it had
  // before, so the process ends as the signal says.
  raise(signal_number);
}

void Install() {
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    struct sigaction current {};
    sigaction(kSignals[i], nullptr, &current);
    previous[i] = current;
    // Ignored stays ignored: a background job keeps running through Ctrl-C.
    if (current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = RemoveAndRaise;
    sigfillset(&action.sa_mask);
    sigaction(kSignals[i], &action, nullptr);
  }
}

}  // namespace

int ArmRemovalOnSignal(const char* path) {
  const std::size_t length = std::strlen(path);
  // One byte must stay for the terminator: a path of 4095 characters fits, one of 4096 gets
  // kNoSlot.
  if (length >= kMaxPath) return kNoSlot;
  std::call_once(installed, Install);
  for (std::size_t i = 0; i < kSlots; ++i) {
    int free = kFree;
    // The compare-exchange claims a free slot for this caller alone; a slot that is filling or
    // armed is skipped.
    if (!slots[i].state.compare_exchange_strong(free, kFilling)) continue;
    std::memcpy(slots[i].path, path, length + 1);
    // The release pairs with the handler's acquire load, so a slot the handler sees armed holds a
    // complete path.
    slots[i].state.store(kArmed, std::memory_order_release);
    return static_cast<int>(i);
  }
  return kNoSlot;
}

void DisarmRemovalOnSignal(int slot) {
  // kNoSlot and any other index outside the slots are ignored.
  if (slot < 0 || static_cast<std::size_t>(slot) >= kSlots) return;
  slots[static_cast<std::size_t>(slot)].state.store(kFree,
                                                    std::memory_order_release);
}

SignalsHeld::SignalsHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (int signal_number : kSignals) sigaddset(&held, signal_number);
  pthread_sigmask(SIG_BLOCK, &held, &previous_);
}

SignalsHeld::~SignalsHeld() {
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

#else

int ArmRemovalOnSignal(const char*) { return kNoSlot; }
void DisarmRemovalOnSignal(int) {}
SignalsHeld::SignalsHeld() {}
SignalsHeld::~SignalsHeld() {}

#endif

}  // namespace hostmuster::cli
