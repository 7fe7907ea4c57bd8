// What the gameplay scene's HUD shows of the balances, for tests of screens that change them.
#pragma once

#include <string>

#include "core/currencymanager.h"
#include "core/helper.h"
#include "core/numberformat.h"
#include "platform/display.h"
#include "scene/game.h"
#include "scene/game_state.h"

namespace dd::test {

// The HUD's Rainbow Cookie figure as it reads now ("" while the scene is not built).
inline std::string hudRainbowFigure(Runtime& rt) {
    const game::GameState* s = rt.find<game::GameState>();
    if (!s || !s->construction.hardCurrencyText) return {};
    return s->construction.hardCurrencyText->value()->text();
}

// Whether that figure shows the Rainbow Cookie balance as it stands.
inline bool hudShowsRainbowBalance(Runtime& rt) {
    return hudRainbowFigure(rt) == numberformat::formatNumber(currencymanager::getCurrencyAvailableHard(rt), "Long");
}

}  // namespace dd::test
