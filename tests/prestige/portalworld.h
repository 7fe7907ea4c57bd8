// A started game whose save holds what a test gives (as on a phone that has played before), and
// a player who opens the Mystic Portal's screens, holds or taps a finger on them and reads the
// screen and the save.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/main.h"
#include "core/settings.h"
#include "menus/mainmenuscreen.h"
#include "platform/driver.h"
#include "platform/standins/game_network.h"
#include "prestige/customalertmysticportal.h"
#include "prestige/disposecookiesscreen.h"
#include "scene/game.h"
#include "support/testgame.h"

namespace dd::portaltest {

namespace sink = disposecookiesscreen;
namespace dims = customalertmysticportal;

// Where a finger rests on each screen: the sink's panel picture above the portal, and the
// dimensions panel's card beside its title bar.
inline constexpr pf::Point kOnSink{160, 110};
inline constexpr pf::Point kOnPanel{40, 180};

// Save keys and their values, written before start-up.
using Save = std::vector<std::pair<std::string, nlohmann::json>>;

class PortalWorld {
public:
    explicit PortalWorld(const Save& save = {}, test::TestGameOptions options = {}) : game_(std::move(options)) {
        for (const auto& [key, value] : save) settings::saveVar(rt(), key, value);
        settings::forceSave(rt());
        runMain(rt());
        advance(100);
    }

    Runtime& rt() { return game_.rt(); }
    test::TestGame& game() { return game_; }
    pf::Engine& engine() { return game_.engine(); }
    pf::Driver& driver() { return driver_; }
    void advance(double ms) { game_.advance(ms); }
    void frames(int n) { driver_.frames(n); }
    double number(const std::string& key, double fallback = 0) { return settings::loadNumber(rt(), key, fallback); }
    double cookies() { return game::getCookieCount(rt()); }
    std::int64_t epochSecond() { return rt().services().clock->epochSeconds(); }

    // The sink, slid in and settled.
    sink::CookieSink& openSink(screens::Side side = screens::Side::Right) {
        sink::CookieSink& s = sink::create(rt(), side);
        advance(300);
        return s;
    }
    // The dimensions panel beside the Menu popup (slid half aside as for its other panels), settled.
    dims::DimensionsPanel& openPanel() {
        menu_ = &mainmenuscreen::open(rt());
        menu_->animateHalfOff();
        dims::DimensionsPanel& p = dims::create(rt(), menu_);
        advance(300);
        return p;
    }
    screens::HalfSlider* menu() { return menu_; }

    void press(pf::Point at, int finger = 0) { driver_.press(at.x, at.y, finger); }
    void release(pf::Point at, int finger = 0) { driver_.release(at.x, at.y, finger); }
    void tap(pf::Point at, int finger = 0) { driver_.tap(at.x, at.y, finger); }
    void tap(const pf::DisplayObject* o, int finger = 0) {
        ASSERT_NE(o, nullptr);
        const pf::Point c = pf::Driver::centre(*o);
        driver_.tap(c.x, c.y, finger);
    }
    void tapNamed(const std::string& name) { tap(driver_.firstByName(name)); }
    // Answers the newest yes/no question.
    void answer(const std::string& yesOrNo) {
        auto buttons = driver_.findByName(yesOrNo);
        ASSERT_FALSE(buttons.empty()) << "no " << yesOrNo << " button";
        tap(buttons.back());
        advance(300);
    }

    // Runs `ms` frame by frame and counts the "Not enough cookies!" floats that appear, each with
    // the clock second it appeared in.
    struct Floats {
        int count = 0;
        std::set<std::int64_t> seconds;
    };
    Floats watchFloats(double ms) {
        Floats f;
        for (double t = 0; t < ms; t += pf::kFrameMs) {
            driver_.frames(1);
            for (pf::Text* text : driver_.findByText("Not enough cookies!"))
                if (seenFloats_.insert(text->id()).second) {
                    ++f.count;
                    f.seconds.insert(epochSecond());
                }
        }
        return f;
    }

private:
    test::TestGame game_;
    pf::Driver driver_{game_.engine()};
    screens::HalfSlider* menu_ = nullptr;
    std::set<pf::ObjectId> seenFloats_;
};

}  // namespace dd::portaltest
