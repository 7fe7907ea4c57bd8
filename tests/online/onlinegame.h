// A game with online play switched on, talking through the real HTTP client to our own
// multiplayer service on loopback. Replies come from real sockets, so the game runs frames
// (on its virtual clock) until what a test waits for has happened, within a real-time limit.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/globals.h"
#include "core/main.h"
#include "core/settings.h"
#include "online/standin/multiplayerservice.h"
#include "support/testgame.h"

namespace dd::onlinetest {

using Service = standin::MultiplayerService;
using Route = Service::Route;
using Fault = Service::Fault;

inline constexpr double kServiceClock = 1798372800;

class OnlineGame {
public:
    // `started`: runs start-up, as the app does (its rename registers the player); otherwise
    // only the switch and the service address are set.
    explicit OnlineGame(bool started = false)
        : service_(Service::Options{.slowMs = 8000, .clock = [] { return kServiceClock; }}),
          game_(test::TestGameOptions{.realHttp = true}) {
        EXPECT_TRUE(service_.start());
        game_.config().set("multiplayerEnabled", "1");
        game_.config().set("multiplayerDomain", service_.base());
        if (started) {
            runMain(rt());
            EXPECT_TRUE(runUntil([&] { return !uid().empty(); })) << "start-up did not register the player";
            service_.clearLog();
        } else {
            rt().globals().multiplayerEnabled = true;
            rt().globals().multiplayerDomain = service_.base();
        }
    }

    Runtime& rt() { return game_.rt(); }
    test::TestGame& game() { return game_; }
    Service& service() { return service_; }

    std::string uid() { return settings::loadString(rt(), "ServerPlayerID", ""); }
    // A player the service knows, saved as ours.
    std::string registerAs(const std::string& name) {
        std::string id = service_.addPlayer(name);
        settings::saveVar(rt(), "ServerPlayerID", id);
        return id;
    }

    // Runs frames until `done` holds (false when `limit` of real time passed first).
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            game_.engine().advanceFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Runs frames for a stretch of real time (for what must not happen).
    void runFor(std::chrono::milliseconds span) {
        runUntil([] { return false; }, span);
    }
    // Waits until the service has answered `n` requests since its log was cleared.
    bool waitForRequests(size_t n) {
        return runUntil([&] { return service_.log().size() >= n; });
    }

    // The method and path of each request, and the bodies, in order.
    std::vector<std::string> requests() {
        std::vector<std::string> out;
        for (const auto& l : service_.log()) out.push_back(l.method + " " + l.path);
        return out;
    }
    std::vector<std::string> bodies() {
        std::vector<std::string> out;
        for (const auto& l : service_.log()) out.push_back(l.body);
        return out;
    }

private:
    Service service_;
    test::TestGame game_;  // after the service: the client goes first
};

}  // namespace dd::onlinetest
