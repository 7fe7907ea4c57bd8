// A started game whose content server is a loopback server of the test: each test serves the
// replies it needs per path before start-up (or between polls), the scene's polls fetch them
// through the real HTTP client, and the test reads what the player sees, hears and keeps.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "construction/onscreen.h"
#include "core/globals.h"
#include "core/main.h"
#include "core/settings.h"
#include "platform/driver.h"
#include "platform/net/curl_http.h"
#include "platform/sdl/backend.h"
#include "platform/services.h"
#include "platform/standins/device.h"
#include "scene/construction.h"
#include "scene/game.h"
#include "scene/game_state.h"
#include "support/loopbackserver.h"
#include "support/testgame.h"

namespace dd::polltest {

using SaveKeys = std::vector<std::pair<std::string, nlohmann::json>>;

struct WorldOptions {
    SaveKeys save{};
    std::string platform = "simulator";
    // Where the content server is; empty: the test's loopback server.
    std::string serverDomain{};
    std::vector<std::pair<std::string, std::string>> settings{};
};

inline constexpr double kStart = 1798372800;  // the test clock, 2026-12-27 12:00 UTC

class PollWorld {
public:
    explicit PollWorld(test::LoopbackServer& server, WorldOptions o = {})
        : server_(server), game_(test::TestGameOptions{.platform = o.platform, .realHttp = true}) {
        backend_.attach(game_.engine());
        game_.config().set("serverDomain", o.serverDomain.empty() ? server.base() : o.serverDomain);
        game_.config().set("contentServerTimeout", "0.5");
        for (const auto& [name, value] : o.settings) game_.config().set(name, value);
        for (const auto& [key, value] : o.save) settings::saveVar(rt(), key, value);
        settings::forceSave(rt());
        runMain(rt());
        settle();
    }
    ~PollWorld() { backend_.detach(game_.engine()); }

    Runtime& rt() { return game_.rt(); }
    test::TestGame& game() { return game_; }
    pf::Engine& engine() { return game_.engine(); }
    pf::Driver& driver() { return driver_; }
    game::GameState& state() { return game::state(rt()); }
    game::Construction& controls() { return state().construction; }
    const std::vector<std::string>& opened() { return rt().services().system->openedUrls(); }

    // Runs frames in real time until every request sent has had its reply.
    void settle() {
        auto* http = static_cast<pf::CurlHttp*>(game_.services().http);
        ASSERT_TRUE(test::runFramesUntil(engine(), [http] { return http->outstanding() == 0; }));
    }
    // Game time passes (timers fire, polls go out), then their replies come in.
    void advance(double ms) {
        game_.advance(ms);
        settle();
    }
    // A poll's own run, as its timer would start it.
    void run(void (*poll)(Runtime&)) {
        poll(rt());
        settle();
    }

    // The texts of a popup on screen, and its answer once it has opened.
    bool showing(const std::string& text) { return driver_.firstByText(text) != nullptr; }
    int countShowing(const std::string& text) { return static_cast<int>(driver_.findByText(text).size()); }
    void answer(const std::string& button) {
        game_.advance(400);
        ASSERT_TRUE(driver_.tapText(button)) << button;
        game_.advance(400);
    }

    // A picture of what the player sees, kept under build/screenshots/polls/.
    void shoot(const std::string& name) {
        const auto path = std::filesystem::path(DD_DEFAULT_ASSET_DIR).parent_path() / "screenshots" / "polls" /
                          (name + ".png");
        ASSERT_TRUE(backend_.screenshot(engine(), path)) << path;
    }

private:
    test::LoopbackServer& server_;
    pf::sdl::Backend backend_{pf::sdl::BackendOptions{.assetDir = onscreen::assetDir(), .fontFile = DD_DEFAULT_FONT,
                                                      .log = [](const std::string&) {}}};
    test::TestGame game_;
    pf::Driver driver_{game_.engine()};
};

// The object a touch at (x, y) reaches first, or null.
inline pf::DisplayObject* topAt(PollWorld& w, double x, double y) {
    auto hits = w.engine().hitTest(x, y);
    return hits.empty() ? nullptr : hits.front();
}

}  // namespace dd::polltest
