// A started game whose player opens the Structures panel from the field's bottom bar: the save
// holds what a test gives, the real fonts and pictures measure and draw what shows, and the
// player taps, holds and drags the rows' buy buttons as on a phone.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/globals.h"
#include "core/main.h"
#include "core/settings.h"
#include "platform/driver.h"
#include "platform/sdl/backend.h"
#include "platform/standins/device.h"
#include "platform/widgets/scroll_view.h"
#include "scene/construction.h"
#include "scene/game.h"
#include "scene/game_state.h"
#include "support/shots.h"
#include "support/testgame.h"

namespace dd::shoptest {

using SaveKeys = std::vector<std::pair<std::string, nlohmann::json>>;

// The first child of a group with that name, or null.
inline pf::DisplayObject* child(const pf::DisplayObject* o, const std::string& name) {
    if (!o || o->kind() != pf::Kind::Group) return nullptr;
    const auto* g = static_cast<const pf::Group*>(o);
    for (int i = 0; i < g->numChildren(); ++i)
        if (g->child(i)->name == name) return g->child(i);
    return nullptr;
}

class ShopWorld {
public:
    explicit ShopWorld(const SaveKeys& save = {}, test::TestGameOptions options = {}) : game_(std::move(options)) {
        backend_.attach(game_.engine());
        for (const auto& [key, value] : save) settings::saveVar(rt(), key, value);
        settings::forceSave(rt());
        runMain(rt());
        advance(100);  // the panels come 50 ms after the scene
    }
    ~ShopWorld() { backend_.detach(game_.engine()); }

    Runtime& rt() { return game_.rt(); }
    test::TestGame& game() { return game_; }
    pf::Engine& engine() { return game_.engine(); }
    pf::Driver& driver() { return driver_; }
    pf::sdl::Backend& backend() { return backend_; }
    void advance(double ms) { game_.advance(ms); }

    game::KeptPanel& kept() { return *game::state(rt()).display.panels.actualbuildingscreen; }
    pf::DisplayObject* panel() { return kept().group; }
    pf::DisplayObject* body() { return child(panel(), "panelBody"); }
    pf::ScrollView* common() { return static_cast<pf::ScrollView*>(child(body(), "commonstructuresscreen")); }
    pf::ScrollView* epic() { return static_cast<pf::ScrollView*>(child(body(), "epicstructuresscreen")); }
    pf::DisplayObject* row(int i) { return common()->content().child(i); }
    pf::DisplayObject* buy(int i) { return child(row(i), "buyButton"); }
    pf::Text* title(int i) { return static_cast<pf::Text*>(child(row(i), "rowTitle")); }
    pf::Text* info(int i) { return static_cast<pf::Text*>(child(row(i), "rowInfo")); }
    pf::Text* barLabel(int i) { return static_cast<pf::Text*>(child(row(i), "barLabel")); }
    pf::Text* price(int i) { return static_cast<pf::Text*>(child(child(row(i), "priceLabel"), "currencyValue")); }
    pf::DisplayObject* totalBar() { return child(panel(), "totalBar"); }
    pf::Text* total() { return static_cast<pf::Text*>(child(child(panel(), "totalText"), "currencyPrefix")); }

    double number(const std::string& key) { return settings::loadNumber(rt(), key, -1); }
    double cookies() { return game::getCookieCount(rt()); }
    int played(const std::string& effect) { return game_.timesPlayed(effect); }
    int shortageTexts() { return static_cast<int>(driver_.findByText("Not enough cookies!").size()); }
    int haptics() { return static_cast<int>(game_.services().haptics->impacts().size()); }

    // The field's Structures button, and the panel's pop settled.
    void openStructures() {
        tap(game::state(rt()).construction.structuresButton);
        advance(400);
    }
    void close() {
        tap(child(panel(), "close"));
        advance(400);
    }
    // Finger down on the middle of an object, a frame, finger up, a frame.
    void tap(const pf::DisplayObject* o) {
        ASSERT_NE(o, nullptr);
        const pf::Point c = pf::Driver::centre(*o);
        driver_.tap(c.x, c.y);
    }
    pf::Point at(const pf::DisplayObject* o) { return pf::Driver::centre(*o); }

    // A picture of what the player sees, kept under build/screenshots/shops/.
    void shoot(const std::string& name) {
        const auto path = test::shotDir() / "shops" / (name + ".png");
        ASSERT_TRUE(backend_.screenshot(engine(), path)) << path;
    }

private:
    pf::sdl::Backend backend_{pf::sdl::BackendOptions{.assetDir = test::assetDir(), .fontFile = DD_DEFAULT_FONT,
                                                      .log = [](const std::string&) {}}};
    test::TestGame game_;
    pf::Driver driver_{game_.engine()};
};

}  // namespace dd::shoptest
