#include "cli/options.h"

#include "catalogue/armies.h"
#include "window/inputs.h"
#include "window/selection.h"

namespace hostmuster::cli {

}  // namespace hostmuster::cli
