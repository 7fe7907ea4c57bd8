#include "core/analytics.h"

#include "core/seams.h"

namespace dd::analytics {

void logEvent(Runtime& rt, const std::string& name, const Params& params) {
    std::string line = "analytics:" + name;
    for (const auto& [k, v] : params) line += " " + k + "=" + v;
    seams::record(rt, line);
}

}  // namespace dd::analytics
