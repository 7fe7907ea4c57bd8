/*
 * Forwards requests to callbacks held in the Runtime's ScreenTable; until setScreenTable fills it,
 * no name opens.
 */
#include "core/openscreen.h"

#include <utility>

namespace dd::screens {

bool open(Runtime& rt, std::string_view name, const Opening& how) {
    const auto& fn = rt.get<ScreenTable>().open;
    // An empty std::function would throw when called, so an unset opener gives false.
    return fn && fn(rt, name, how);
}

bool open(Runtime& rt, std::string_view name, Side side) { return open(rt, name, Opening{.side = side}); }

bool opens(Runtime& rt, std::string_view name) {
    const auto& alone = rt.get<ScreenTable>().opensAlone;
    return alone && alone(name);
}

void setScreenTable(Runtime& rt, ScreenTable table) { rt.get<ScreenTable>() = std::move(table); }

}  // namespace dd::screens
