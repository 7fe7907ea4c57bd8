// The scene's one way of finding a secret, as the tiered screens call it, until the scene's
// own finder is in (then this header gives way to it).
#pragma once

#include "core/runtime.h"

namespace dd::secrets {

// Finds secret n (1 to 5) while SecretFound<n> is unset or 0; true when it was found now.
bool findSecret(Runtime& rt, int n);

}  // namespace dd::secrets
