// A game whose save already holds what a test gives before the scene module loads, as on a
// phone that has played before: the catalogues and the scene read it when they are first used.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/settings.h"
#include "scene/game.h"
#include "scene/game_state.h"
#include "support/testgame.h"

namespace dd::scenetest {

// A save key, built only from a text (so a braced pair can never turn into one).
struct Key {
    Key(const char* k) : text(k) {}
    Key(std::string k) : text(std::move(k)) {}
    std::string text;
};
using SaveKeys = std::vector<std::pair<Key, nlohmann::json>>;

class SceneGame {
public:
    explicit SceneGame(const SaveKeys& save = {}, test::TestGameOptions options = {}) : game_(std::move(options)) {
        for (const auto& [key, value] : save) settings::saveVar(rt(), key.text, value);
        game::initModule(rt());
    }

    Runtime& rt() { return game_.rt(); }
    test::TestGame& game() { return game_; }
    game::GameState& state() { return game::state(rt()); }
    double cps() {
        game::recalculateCps(rt());
        return game::getCookieCps(rt());
    }

private:
    test::TestGame game_;
};

}  // namespace dd::scenetest
