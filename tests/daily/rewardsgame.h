// A started game for the reward codes, support gifts, update notes and outside pages: the
// HTTP transport is the fake the test answers by hand, and the player reads the popups and
// taps the screen.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/customalert.h"
#include "core/main.h"
#include "core/seams.h"
#include "core/settings.h"
#include "platform/driver.h"
#include "platform/http.h"
#include "support/replies.h"
#include "support/testgame.h"

namespace dd::rewardstest {

using test::reply;
using test::transportError;

class RewardsGame {
public:
    explicit RewardsGame(std::string platform = "simulator")
        : game_(test::TestGameOptions{.platform = std::move(platform)}) {
        runMain(rt());
        game_.advance(100);
    }

    Runtime& rt() { return game_.rt(); }
    test::TestGame& game() { return game_; }
    pf::Driver& driver() { return driver_; }
    pf::FakeHttp& http() { return *game_.fakeHttp(); }
    void advance(double ms) { game_.advance(ms); }

    // A link of any scheme opened from outside while the game runs.
    void openUrl(const std::string& url) {
        game_.engine().systemEvent(pf::SystemEvent{pf::SystemEventType::ApplicationOpen, url});
    }
    // The URLs requested so far that contain `part`, oldest first.
    std::vector<std::string> requested(const std::string& part) {
        std::vector<std::string> out;
        for (const auto& p : http().requests())
            if (p.request.url.find(part) != std::string::npos) out.push_back(p.request.url);
        return out;
    }
    bool answer(const std::string& part, const pf::HttpResponse& r) {
        bool done = http().answer(part, r);
        advance(20);
        return done;
    }

    const std::vector<customalert::Shown>& alerts() { return rt().get<customalert::Log>().shown; }
    std::vector<std::string> alertTitles() {
        std::vector<std::string> out;
        for (const auto& a : alerts()) out.push_back(a.title);
        return out;
    }
    double number(const std::string& key) { return settings::loadNumber(rt(), key, 0); }
    int seamCount(const std::string& what) { return seams::count(rt(), what); }

    // Taps the middle of an object (finger down, a frame, finger up, a frame).
    void tap(const pf::DisplayObject* o) {
        ASSERT_NE(o, nullptr);
        pf::Point c = pf::Driver::centre(*o);
        driver_.tap(c.x, c.y);
    }

private:
    test::TestGame game_;
    pf::Driver driver_{game_.engine()};
};

}  // namespace dd::rewardstest
