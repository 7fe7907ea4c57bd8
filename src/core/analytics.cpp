/*
 * Records each event as one line of text through seams, service or not, then passes the same
 * parameters as JSON to the analytics service if present.
 */
#include "core/analytics.h"

#include "core/seams.h"
#include "platform/standins/analytics.h"

namespace dd::analytics {

void logEvent(Runtime& rt, const std::string& name, const Params& params) {
    std::string line = "analytics:" + name;
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, v] : params) {
        line += " " + k + "=" + v;
        j[k] = v;
    }
    seams::record(rt, line);
    if (pf::Analytics* a = rt.services().analytics) a->logEvent(name, std::move(j));
}

}  // namespace dd::analytics
