// A started game for the menu hub and the bakery-name dialog: the save prepared before start-up,
// cookies per second set as a test needs them, and a player who taps, types and reads the
// screen, the save and the stand-ins' records.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/customalert.h"
#include "core/globals.h"
#include "core/main.h"
#include "core/seams.h"
#include "core/settings.h"
#include "menus/upgradesscreennew.h"
#include "platform/driver.h"
#include "platform/nativeui/native_ui.h"
#include "platform/standins/analytics.h"
#include "scene/game.h"
#include "scene/game_state.h"
#include "support/testgame.h"

namespace dd::menutest {

struct WorldOptions {
    nlohmann::json save = nlohmann::json::object();
    test::TestGameOptions game{};
    int windowW = 0, windowH = 0;  // 0: the content size
    std::function<void(test::TestGame&)> beforeStart{};
};

class MenuWorld {
public:
    explicit MenuWorld(WorldOptions o = {}) : game_(o.game) {
        if (o.windowW > 0) game_.engine().setWindowSize(o.windowW, o.windowH);
        if (o.beforeStart) o.beforeStart(game_);
        for (auto it = o.save.begin(); it != o.save.end(); ++it) settings::saveVar(rt(), it.key(), it.value());
        if (!o.save.empty()) settings::forceSave(rt());
        runMain(rt());
        advance(100);
    }

    Runtime& rt() { return game_.rt(); }
    test::TestGame& game() { return game_; }
    pf::Driver& driver() { return driver_; }
    Globals& gl() { return rt().globals(); }
    void advance(double ms) { game_.advance(ms); }

    void setCps(double cps) { game::state(rt()).income.cookieCps = cps; }
    // The hub with cookies per second at `cps`, settled.
    upgradesscreennew::Hub& openHub(double cps, screens::Side side = screens::Side::Right) {
        setCps(cps);
        upgradesscreennew::Hub& hub = upgradesscreennew::create(rt(), side);
        advance(200);
        return hub;
    }

    void press(const pf::DisplayObject* o) {
        ASSERT_NE(o, nullptr);
        const pf::Point c = pf::Driver::centre(*o);
        driver_.press(c.x, c.y);
    }
    void tap(const pf::DisplayObject* o) {
        ASSERT_NE(o, nullptr);
        const pf::Point c = pf::Driver::centre(*o);
        driver_.tap(c.x, c.y);
    }
    pf::DisplayObject* named(const std::string& name) { return driver_.firstByName(name); }
    // The child of that name anywhere under `parent`.
    static pf::DisplayObject* child(pf::DisplayObject* parent, const std::string& name) {
        auto* g = dynamic_cast<pf::Group*>(parent);
        pf::DisplayObject* hit = nullptr;
        if (g)
            g->forEach([&](pf::DisplayObject& o) {
                if (!hit && o.name == name) hit = &o;
            });
        return hit;
    }
    int hubsOnScreen() { return static_cast<int>(driver_.findByName("upgradesscreennew").size()); }

    pf::NativeUi& ui() { return *rt().services().nativeUi; }
    const std::vector<customalert::Shown>& alerts() { return rt().get<customalert::Log>().shown; }
    std::string lastAlertTitle() { return alerts().empty() ? std::string() : alerts().back().title; }
    // Closes the topmost one-button popup as the player does, and lets it go.
    void closeAlert() {
        advance(350);
        tap(driver_.firstByText("Close"));
        advance(300);
    }
    int seamCalls(const std::string& what) { return seams::count(rt(), what); }
    int played(const std::string& effect) { return game_.timesPlayed(effect); }
    const pf::AnalyticsEvent* lastEvent(const std::string& name) { return rt().services().analytics->last(name); }
    int events(const std::string& name) { return rt().services().analytics->count(name); }
    std::optional<std::string> savedText(const std::string& key) { return settings::loadString(rt(), key); }
    double savedNumber(const std::string& key) { return settings::loadNumber(rt(), key, 0); }

private:
    test::TestGame game_;
    pf::Driver driver_{game_.engine()};
};

}  // namespace dd::menutest
