// Screens by name, the game's half of the table: each screen module's name with the way the game
// opens it. Game code that names a screen (a way back, a tile, a row, the bottom bar, a news
// item's screen) reaches it through screens::open (core/openscreen.h), which start-up connects
// to this table; a name outside the table opens nothing. The harness keeps the other half, each
// screen's sample saves and the states the layout audit looks at (app/screentable.h).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/openscreen.h"
#include "core/runtime.h"

namespace dd::screentable {

// Every screen that opens by its module name, as the game's own callers open it. A screen whose
// opening needs what only its caller has (an amount, a message, an item) is not here; its caller
// builds it.
struct Opener {
    std::string name;
    // False (nothing opened) for an opening the screen does not take.
    std::function<bool(Runtime&, const screens::Opening&)> open;
    // False for a screen that opens only with something of its caller's (a record).
    bool opensAlone = true;
};

const std::vector<Opener>& openers();
const Opener* findOpener(std::string_view name);

}  // namespace dd::screentable
