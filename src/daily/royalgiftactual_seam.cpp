// Seam until the Royal Gift popup is built: records "royalgiftactual.new:<UniqueName>" and
// shows a plain popup titled with the module's name, whose Close only closes it.
#include "core/placeholders.h"
#include "core/seams.h"
#include "daily/royalgiftactual.h"

namespace dd::royalgiftactual {

void create(Runtime& rt, const nlohmann::json& royalGift) {
    const auto name = royalGift.find("UniqueName");
    seams::record(rt, "royalgiftactual.new:" +
                          (name != royalGift.end() && name->is_string() ? name->get<std::string>() : std::string()));
    placeholders::popup(rt, "royalgiftactual");
}

}  // namespace dd::royalgiftactual
