// The gift popup (`customalertdailygift`), opened by the field's gift button and by a paid Gift
// Delivery of the Boosts popup.
#pragma once

#include "core/runtime.h"

namespace dd::customalertdailygift {

// `new`: takes the streak step, builds the popup and opens it.
void create(Runtime& rt);

}  // namespace dd::customalertdailygift
