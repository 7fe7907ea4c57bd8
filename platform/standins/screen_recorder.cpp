/*
 * Dumps the kept requests as a JSON array in call order; stops carry empty options.
 */
#include "platform/standins/screen_recorder.h"

namespace pf {

nlohmann::json ScreenRecorder::toJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& r : requests_) list.push_back({{"action", r.action}, {"options", r.options}});
    return list;
}

}  // namespace pf
