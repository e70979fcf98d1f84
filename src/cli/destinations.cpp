/*
 * Gives the system's words for an error number, or empty for zero.
 */
#include "cli/destinations.h"

#include "lists/system_reason.h"

namespace hostmuster::cli {

std::string Reason(int error) {
  return error == 0 ? std::string() : lists::SystemReason(error);
}

}  // namespace hostmuster::cli
