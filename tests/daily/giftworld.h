// A started game for the gift calendar, the loot bags and their popups: the clock on a chosen
// local day, a save prepared before start-up, and a player who taps what is on screen.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "core/customalert.h"
#include "core/main.h"
#include "core/seams.h"
#include "core/settings.h"
#include "platform/display.h"
#include "platform/driver.h"
#include "platform/standins/analytics.h"
#include "support/testgame.h"

namespace dd::gifttest {

// Noon UTC (the tests' zone) of day `yday` of `year`.
inline double noonOf(int year, int yday) {
    const std::map<int, double> firstNoon = {
        {2026, 1767268800}, {2027, 1798804800}, {2028, 1830340800}, {2029, 1861963200}};
    return firstNoon.at(year) + (yday - 1) * 86400.0;
}

class GiftWorld {
public:
    explicit GiftWorld(double epoch = noonOf(2026, 100), const nlohmann::json& save = nlohmann::json::object(),
                       std::filesystem::path documents = {})
        : game_(test::TestGameOptions{.epochSeconds = epoch, .documents = std::move(documents)}) {
        for (auto it = save.begin(); it != save.end(); ++it) settings::saveVar(rt(), it.key(), it.value());
        if (!save.empty()) settings::forceSave(rt());
        runMain(rt());
        advance(100);
    }

    Runtime& rt() { return game_.rt(); }
    test::TestGame& game() { return game_; }
    pf::Driver& driver() { return driver_; }
    void advance(double ms) { game_.advance(ms); }

    // A finger down on the object's middle, one frame, up again, one frame.
    void tap(const pf::DisplayObject* o) {
        ASSERT_NE(o, nullptr);
        pf::Point c = pf::Driver::centre(*o);
        driver_.tap(c.x, c.y);
    }
    // The one-button popup on top closed by its button.
    void closeAlert() {
        advance(320);
        pf::Text* close = driver_.findByText("Close").empty() ? nullptr : driver_.findByText("Close").back();
        ASSERT_NE(close, nullptr) << "no popup with Close";
        tap(close);
        advance(300);
    }
    void answer(const std::string& label) {
        advance(320);
        auto found = driver_.findByText(label);
        ASSERT_FALSE(found.empty()) << "no button " << label;
        tap(found.back());
        advance(300);
    }
    bool shows(const std::string& text) { return !driver_.findByText(text).empty(); }

    double number(const std::string& key, double fallback = -1) { return settings::loadNumber(rt(), key, fallback); }
    const std::vector<customalert::Shown>& alerts() { return rt().get<customalert::Log>().shown; }
    std::string lastAlertTitle() { return alerts().empty() ? "" : alerts().back().title; }
    std::string lastAlertMessage() { return alerts().empty() ? "" : alerts().back().message; }
    const pf::AnalyticsEvent* lastEvent(const std::string& name) { return rt().services().analytics->last(name); }
    int seamCalls(const std::string& what) { return seams::count(rt(), what); }
    int played(const std::string& effect) { return game_.timesPlayed(effect); }

private:
    test::TestGame game_;
    pf::Driver driver_{game_.engine()};
};

}  // namespace dd::gifttest
