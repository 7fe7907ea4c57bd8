// The Royal Gift popup (`royalgiftactual`), opened by the field's royal-gift button with the
// record the scene's royal-gift poll fetched ("RoyalGift.json").
#pragma once

#include <nlohmann/json.hpp>

#include "core/runtime.h"

namespace dd::royalgiftactual {

// `new` with the gift's record.
void create(Runtime& rt, const nlohmann::json& royalGift);

}  // namespace dd::royalgiftactual
