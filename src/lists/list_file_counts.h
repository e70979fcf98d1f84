// The collection and kept rows of a list file's inputs, as written.
//
// Apart from the rest of the writer: with them in the same file, the
// compiler lays out the line writer's hot path otherwise, and every line
// of JSON, with counts or not, costs about 2% more instructions.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "catalogue/army.h"
#include "generator/constraints.h"

namespace hostmuster::lists {

// Sets `inputs["own"]` and `inputs["keep"]` of a list of army `army`, each
// only when `constraints` has such counts, as
// `[{"row": 10, "name": "Trolls", "count": 3}]` with rows ascending: the
// number for programs, the name for people, and a reader checks that both
// agree. Neither key may be in `inputs` already.
void SetConstraints(nlohmann::ordered_json& inputs, const catalogue::Army& army,
                    const generator::Constraints& constraints);

}  // namespace hostmuster::lists
