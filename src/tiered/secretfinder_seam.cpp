// Seam of the scene's secret finder until it is built: records the call.
#include <string>

#include "core/seams.h"
#include "tiered/secretfinder.h"

namespace dd::secrets {

bool findSecret(Runtime& rt, int n) {
    seams::record(rt, "secrets.findSecret:" + std::to_string(n));
    return false;
}

}  // namespace dd::secrets
