// A started game whose player opens the Structures, Upgrades and Desserts panels from the field's
// bottom bar: the save holds what a test gives, the real fonts and pictures measure and draw what
// shows, and the player taps, holds and drags the rows' buy buttons as on a phone.
#pragma once

#include <gtest/gtest.h>

#include <optional>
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

class ShopWorld;

// One of the Upgrades and Desserts panels as the player finds it: its field button, its COMMON
// list and the rows in it (row 0 is the first record's, under any header).
class Shop {
public:
    using Slot = std::optional<game::KeptPanel> game::Panels::*;
    Shop(ShopWorld& w, Slot slot, pf::Group* game::Construction::*button, std::string list, int firstRow)
        : w_(&w), slot_(slot), button_(button), list_(std::move(list)), firstRow_(firstRow) {}

    game::KeptPanel& kept();
    pf::DisplayObject* panel() { return kept().group; }
    pf::DisplayObject* body() { return child(panel(), "panelBody"); }
    pf::ScrollView* list() { return static_cast<pf::ScrollView*>(child(body(), list_)); }
    pf::DisplayObject* row(int i) { return list()->content().child(i + firstRow_); }
    pf::DisplayObject* buy(int i) { return child(row(i), "buyButton"); }
    pf::DisplayObject* mark(int i) { return child(row(i), "finishedMark"); }
    pf::DisplayObject* picture(int i) { return child(row(i), "rowPicture"); }
    pf::Text* title(int i) { return static_cast<pf::Text*>(child(row(i), "rowTitle")); }
    pf::Text* info(int i) { return static_cast<pf::Text*>(child(row(i), "rowInfo")); }
    pf::Text* barLabel(int i) { return static_cast<pf::Text*>(child(row(i), "barLabel")); }
    pf::Text* price(int i) { return static_cast<pf::Text*>(child(child(row(i), "priceLabel"), "currencyValue")); }
    pf::DisplayObject* priceLabel(int i) { return child(row(i), "priceLabel"); }

    // The field's button, and the panel's pop settled.
    void open();
    void close();

private:
    ShopWorld* w_;
    Slot slot_;
    pf::Group* game::Construction::*button_;
    std::string list_;
    int firstRow_;
};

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

    Shop upgrades() {
        return Shop(*this, &game::Panels::actualupgradescreen, &game::Construction::upgradesButton,
                    "commonupgradesscreen", 0);
    }
    Shop desserts() {
        return Shop(*this, &game::Panels::actualcookiescreen, &game::Construction::dessertsButton,
                    "commoncookiesscreen", 1);
    }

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

inline game::KeptPanel& Shop::kept() { return *(game::state(w_->rt()).display.panels.*slot_); }

inline void Shop::open() {
    w_->tap(game::state(w_->rt()).construction.*button_);
    w_->advance(400);
}

inline void Shop::close() {
    w_->tap(child(panel(), "close"));
    w_->advance(400);
}

}  // namespace dd::shoptest
