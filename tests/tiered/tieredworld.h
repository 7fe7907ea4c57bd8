// A started game for the tiered structure screens: a save prepared before start-up (the counts
// that set the cookies per second the tabs read), and a player who taps and drags what is shown.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/customalert.h"
#include "core/main.h"
#include "core/seams.h"
#include "core/settings.h"
#include "platform/driver.h"
#include "platform/standins/analytics.h"
#include "scene/game.h"
#include "support/testgame.h"

namespace dd::tieredtest {

class TieredWorld {
public:
    explicit TieredWorld(const nlohmann::json& save = nlohmann::json::object(), test::TestGameOptions options = {})
        : game_(std::move(options)) {
        for (auto it = save.begin(); it != save.end(); ++it) settings::saveVar(rt(), it.key(), it.value());
        if (!save.empty()) settings::forceSave(rt());
        runMain(rt());
        advance(100);
    }

    Runtime& rt() { return game_.rt(); }
    test::TestGame& game() { return game_; }
    pf::Driver& driver() { return driver_; }
    void advance(double ms) { game_.advance(ms); }

    void tap(const pf::DisplayObject* o) {
        ASSERT_NE(o, nullptr);
        pf::Point c = pf::Driver::centre(*o);
        driver_.tap(c.x, c.y);
    }
    const std::vector<customalert::Shown>& alerts() { return rt().get<customalert::Log>().shown; }
    const pf::AnalyticsEvent* lastEvent(const std::string& name) { return rt().services().analytics->last(name); }
    int seamCalls(const std::string& what) { return seams::count(rt(), what); }
    int played(const std::string& effect) { return game_.timesPlayed(effect); }
    pf::DisplayObject* named(const std::string& name) { return driver_.firstByName(name); }

private:
    test::TestGame game_;
    pf::Driver driver_{game_.engine()};
};

}  // namespace dd::tieredtest
