// Screens open each other by module name: a back handler names the module it returns to, a tile
// or a row names its target's, so no screen includes another's header to open it. The names and
// their openers are one table at the top of the game, composed from the parts each folder keeps;
// it is set here when the game is put together, before start-up runs.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/runtime.h"
#include "core/screens.h"

namespace dd::screens {

// How a screen is asked to open: the side a full screen comes in from, the argument some screens'
// callers pass (a start screen of the menu hub, a cookie set's key, a title), the popup a menu
// panel opens beside (slid back as the panel closes), the record a popup shows (a royal gift), and
// what the caller does once the screen is done with (closed, or its purchase shown).
struct Opening {
    Side side = Side::Right;
    std::string arg{};
    HalfSlider* beside = nullptr;
    nlohmann::json record{};
    std::function<void()> onClose{};
};

// Opens the screen of that module name as the game's own callers do. False, with nothing opened,
// for a name the table does not hold or an opening the screen does not take (a side or an
// argument it has no use for).
bool open(Runtime& rt, std::string_view name, const Opening& how = {});
bool open(Runtime& rt, std::string_view name, Side side);
// Whether the table holds a screen of that name that opens from its name alone (as usual, with
// nothing of its caller's).
bool opens(Runtime& rt, std::string_view name);

struct ScreenTable {
    std::function<bool(Runtime&, std::string_view name, const Opening& how)> open;
    std::function<bool(std::string_view name)> opensAlone;
};
void setScreenTable(Runtime& rt, ScreenTable table);

}  // namespace dd::screens
