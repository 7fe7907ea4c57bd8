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

#include "app/screentable.h"
#include "platform/nativeui/text_field.h"
#include "core/globals.h"
#include "core/main.h"
#include "core/settings.h"
#include "app/multiplayerservice.h"
#include "platform/driver.h"
#include "platform/nativeui/native_ui.h"
#include "support/testgame.h"
#include "support/waits.h"

namespace dd::onlinetest {

using Service = app::MultiplayerService;
using Route = Service::Route;
using Fault = Service::Fault;

inline constexpr double kServiceClock = 1798372800;

class OnlineGame {
public:
    // `started`: runs start-up, as the app does (its rename registers the player); otherwise
    // only the switch and the service address are set.
    // `beforeStart` runs just before start-up (a test attaches its drawing backend there).
    explicit OnlineGame(bool started = false, const std::function<void(test::TestGame&)>& beforeStart = {},
                        const std::string& platform = "simulator")
        : service_(Service::Options{.slowMs = 8000, .clock = [] { return kServiceClock; }}),
          game_(test::TestGameOptions{.platform = platform, .realHttp = true}) {
        EXPECT_TRUE(service_.start());
        game_.config().set("multiplayerEnabled", "1");
        game_.config().set("multiplayerDomain", service_.base());
        if (beforeStart) beforeStart(game_);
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
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = test::kReplyWait) {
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

inline pf::DisplayObject* findIn(pf::DisplayObject* o, const std::string& name) {
    if (!o) return nullptr;
    if (o->name == name) return o;
    if (auto* g = dynamic_cast<pf::Group*>(o))
        for (int i = g->numChildren() - 1; i >= 0; --i)
            if (auto* hit = findIn(g->child(i), name)) return hit;
    return nullptr;
}

// The player at the team dialogs: opens them from the team line, types, presses, and reads
// and answers the popups that follow.
struct TeamPlayer {
    explicit TeamPlayer(OnlineGame& game) : online(game), driver(game.game().engine()) {}
    OnlineGame& online;
    pf::Driver driver;

    pf::NativeUi& ui() { return *online.game().services().nativeUi; }
    // The team line, then a tap on it, as in the hub.
    void openFromLine() {
        ASSERT_TRUE(screentable::open(online.rt(), "changeteamname"));
        online.game().advance(320);
    }
    std::string line() {
        auto* t = dynamic_cast<pf::Text*>(driver.firstByName("teamLine"));
        return t ? t->text() : "(no line)";
    }
    // The topmost team dialog still on screen.
    pf::DisplayObject* dialog() {
        auto all = driver.findByName("teamDialog");
        return all.empty() ? nullptr : all.back();
    }
    pf::TextField* field() { return dynamic_cast<pf::TextField*>(findIn(dialog(), "teamDialogField")); }
    // Yes and No act as the finger goes down.
    void press(const std::string& button) {
        pf::DisplayObject* b = findIn(dialog(), button);
        ASSERT_NE(b, nullptr) << "no " << button << " on a team dialog";
        pf::Point c = pf::Driver::centre(*b);
        driver.press(c.x, c.y);
        driver.release(c.x, c.y);
    }
    void type(const std::string& text) {
        ASSERT_TRUE(ui().type(text));
        online.game().engine().advanceFrame();
        online.game().engine().advanceFrame();
    }
    // Waits for the service's answer to show as a popup with this title.
    bool shows(const std::string& title) {
        return online.runUntil([&] { return driver.firstByText(title) != nullptr; });
    }
    // Taps a popup's button once it has popped in.
    void answer(const std::string& label) {
        online.game().advance(320);
        ASSERT_TRUE(driver.tapText(label)) << label;
        online.game().advance(300);
    }
    // The message of the popup on top.
    std::string message() {
        auto all = driver.findByName("popupMessage");
        return all.empty() ? "" : dynamic_cast<pf::Text*>(all.back())->text();
    }
    void lookUp(const std::string& name) {
        openFromLine();
        type(name);
        press("yes");
    }
};

}  // namespace dd::onlinetest
