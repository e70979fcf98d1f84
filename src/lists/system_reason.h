// The system's reason for a failed call, as one line for a message.
#pragma once

#include <cerrno>
#include <string>
#include <system_error>

namespace hostmuster::lists {

// The reason an error number stands for ("No such file or directory"), in
// the same words on every platform's standard library that shares them.
inline std::string SystemReason(int error) {
  return std::error_code(error, std::generic_category()).message();
}

// errno after a failed call, or `otherwise` for a call that failed without
// setting it. Clear errno before the call.
inline int LastError(int otherwise) { return errno != 0 ? errno : otherwise; }

}  // namespace hostmuster::lists
