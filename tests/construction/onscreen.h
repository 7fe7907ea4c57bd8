// A started game on a phone that has played before: the save holds what a test gives, start-up
// builds the scene, and the real fonts and pictures measure and draw it, so a test can tap the
// field's controls as a player would, read what shows and keep a picture of it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "core/blockers.h"
#include "core/main.h"
#include "core/settings.h"
#include "platform/driver.h"
#include "platform/sdl/backend.h"
#include "scene/game.h"
#include "scene/game_state.h"
#include "support/testgame.h"

namespace dd::onscreen {

inline std::filesystem::path assetDir() {
    const char* env = std::getenv("DD_ASSET_DIR");
    return env && *env ? std::filesystem::path(env) : std::filesystem::path(DD_DEFAULT_ASSET_DIR);
}

inline std::filesystem::path shotDir() {
    return std::filesystem::path(DD_DEFAULT_ASSET_DIR).parent_path() / "screenshots" / "construction";
}

using SaveKeys = std::vector<std::pair<std::string, nlohmann::json>>;

// The desktop build's options for a headless run in `dir`, on the test clock.
inline app::Options headlessRun(const test::TempDir& dir) {
    app::Options o;
    o.headless = true;
    o.documents = dir.path() / "Documents";
    o.clock = 1798372800;
    return o;
}

class Field {
public:
    explicit Field(const SaveKeys& save = {}, test::TestGameOptions options = {}) : game_(std::move(options)) {
        backend_.attach(game_.engine());
        game_.services().capture = &backend_;
        for (const auto& [key, value] : save) settings::saveVar(rt(), key, value);
        settings::forceSave(rt());
        runMain(rt());
        advance(100);  // the three panels come 50 ms after the scene
    }
    ~Field() {
        game_.services().capture = nullptr;
        backend_.detach(game_.engine());
    }

    Runtime& rt() { return game_.rt(); }
    test::TestGame& game() { return game_; }
    pf::Engine& engine() { return game_.engine(); }
    pf::Driver& driver() { return driver_; }
    pf::sdl::Backend& backend() { return backend_; }
    game::GameState& state() { return game::state(rt()); }
    game::SceneDisplay& display() { return state().display; }
    game::Construction& controls() { return state().construction; }
    pf::Shape* dim() { return blockers::dimRect(rt()); }
    void advance(double ms) { game_.advance(ms); }

    // Finger down on the middle of an object, a frame, finger up, a frame.
    void tap(const pf::DisplayObject* o) {
        ASSERT_NE(o, nullptr);
        const pf::Point c = pf::Driver::centre(*o);
        driver_.tap(c.x, c.y);
    }
    // Taps a text on screen, as the player would read it.
    void tapText(const std::string& text) { ASSERT_TRUE(driver_.tapText(text)) << text; }

    // A picture of what the player sees, kept under build/screenshots/construction/.
    void shoot(const std::string& name) {
        const auto path = shotDir() / (name + ".png");
        ASSERT_TRUE(backend_.screenshot(engine(), path)) << path;
    }

private:
    pf::sdl::Backend backend_{pf::sdl::BackendOptions{.assetDir = assetDir(), .fontFile = DD_DEFAULT_FONT,
                                                      .log = [](const std::string&) {}}};
    test::TestGame game_;
    pf::Driver driver_{game_.engine()};
};

}  // namespace dd::onscreen
