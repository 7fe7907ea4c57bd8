// A started game that a test plays as a player would: a save prepared before start-up, the
// game run from its entry point, and a finger that taps what is on screen, with the logs the
// tests read (popups shown, analytics, seams reached, effects played). Each folder's world
// adds the taps and reads its screens need.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/customalert.h"
#include "core/main.h"
#include "core/seams.h"
#include "core/settings.h"
#include "platform/display.h"
#include "platform/driver.h"
#include "platform/standins/analytics.h"
#include "support/testgame.h"

namespace dd::test {

class StartedWorld {
public:
    // Every key of `save` is saved (and the save written) before the game starts; then a tenth
    // of a second runs.
    explicit StartedWorld(const nlohmann::json& save = nlohmann::json::object(), TestGameOptions options = {})
        : game_(std::move(options)) {
        for (auto it = save.begin(); it != save.end(); ++it) settings::saveVar(rt(), it.key(), it.value());
        if (!save.empty()) settings::forceSave(rt());
        runMain(rt());
        advance(100);
    }

    Runtime& rt() { return game_.rt(); }
    TestGame& game() { return game_; }
    pf::Driver& driver() { return driver_; }
    void advance(double ms) { game_.advance(ms); }

    // A finger down on the object's middle, one frame, up again, one frame.
    void tap(const pf::DisplayObject* o) {
        ASSERT_NE(o, nullptr);
        pf::Point c = pf::Driver::centre(*o);
        driver_.tap(c.x, c.y);
    }
    const std::vector<customalert::Shown>& alerts() { return rt().get<customalert::Log>().shown; }
    const pf::AnalyticsEvent* lastEvent(const std::string& name) { return rt().services().analytics->last(name); }
    int seamCalls(const std::string& what) { return seams::count(rt(), what); }
    int played(const std::string& effect) { return game_.timesPlayed(effect); }

private:
    TestGame game_;
    pf::Driver driver_{game_.engine()};
};

}  // namespace dd::test
