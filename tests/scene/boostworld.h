// A started game for the scene's Boosts and gift popups, the time-warp overlay and the older
// Boosts screen: a save and the stand-ins' settings (is a video ready, how it ends) prepared
// before start-up, and a player who taps what is on screen. Also pictures of a state, taken
// in a headless app with the real fonts and pictures.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "core/currencymanager.h"
#include "core/customalert.h"
#include "core/main.h"
#include "core/seams.h"
#include "core/settings.h"
#include "platform/driver.h"
#include "platform/standins/analytics.h"
#include "core/helper.h"
#include "platform/display.h"
#include "scene/construction.h"
#include "scene/game.h"
#include "scene/game_state.h"
#include "support/shotaudit.h"
#include "support/shots.h"
#include "support/testgame.h"

namespace dd::boosttest {

struct WorldOptions {
    nlohmann::json save = nlohmann::json::object();
    std::string platform = "simulator";  // a video is always ready on the simulator
    std::map<std::string, std::string> config{};
    std::filesystem::path documents{};
};

class BoostWorld {
public:
    explicit BoostWorld(WorldOptions o = {})
        : game_(test::TestGameOptions{.platform = o.platform, .documents = o.documents}) {
        for (const auto& [k, v] : o.config) game_.config().set(k, v);
        for (auto it = o.save.begin(); it != o.save.end(); ++it) settings::saveVar(rt(), it.key(), it.value());
        if (!o.save.empty()) settings::forceSave(rt());
        runMain(rt());
        advance(100);
    }

    Runtime& rt() { return game_.rt(); }
    test::TestGame& game() { return game_; }
    pf::Engine& engine() { return game_.engine(); }
    pf::Driver& driver() { return driver_; }
    void advance(double ms) { game_.advance(ms); }
    double now() { return static_cast<double>(rt().services().clock->epochSeconds()); }

    void tap(const pf::DisplayObject* o) {
        ASSERT_NE(o, nullptr);
        const pf::Point c = pf::Driver::centre(*o);
        driver_.tap(c.x, c.y);
    }
    // The button with this label on the topmost popup, once it has popped in.
    void answer(const std::string& label) {
        advance(320);
        auto found = driver_.findByText(label);
        ASSERT_FALSE(found.empty()) << "no button " << label;
        tap(found.back());
        advance(300);
    }
    bool shows(const std::string& text) { return !driver_.findByText(text).empty(); }

    double number(const std::string& key, double fallback = -1) { return settings::loadNumber(rt(), key, fallback); }
    double rainbow() { return currencymanager::getCurrencyAvailableHard(rt()); }
    // A balance the HUD shows from now on, as if it had always been so.
    void setRainbow(double n) {
        currencymanager::setCurrencyAvailableHard(rt(), n);
        game::reloadHardCurrencyText(rt());
    }
    // The HUD's Rainbow Cookie figure as it is drawn now.
    std::string hudRainbow() {
        helper::CurrencyText* t = game::state(rt()).construction.hardCurrencyText;
        return t && t->value() ? t->value()->text() : "";
    }
    const std::vector<customalert::Shown>& alerts() { return rt().get<customalert::Log>().shown; }
    std::string lastAlert() { return alerts().empty() ? "" : alerts().back().title + " / " + alerts().back().message; }
    const pf::AnalyticsEvent* lastEvent(const std::string& name) { return rt().services().analytics->last(name); }
    int seamCalls(const std::string& what) { return seams::count(rt(), what); }
    int played(const std::string& effect) { return game_.timesPlayed(effect); }
    // The texts now on screen that read "Not enough ..." (the shortage float).
    int shortageFloats() { return static_cast<int>(driver_.findByName("shortageText").size()); }

private:
    test::TestGame game_;
    pf::Driver driver_{game_.engine()};
};

// A picture of a state under build/screenshots/, from a headless app with the real fonts and
// pictures: `save` written before start, `settings` as --set gives them, then `open` and `steps`.
// What was opened is held to the layout audit (unless `audited` is false: a feedback text that
// floats over the screen by design), and `check` reads the state the picture shows.
struct Shot {
    std::string file;
    nlohmann::json save = nlohmann::json::object();
    std::map<std::string, std::string> settings{};
    std::string platform = "simulator";
    std::function<void(Runtime&)> open{};
    std::function<void(app::App&)> steps{};
    std::function<void(app::App&)> check{};
    bool audited = true;
};

inline void takeShot(const Shot& s) {
    test::TempDir dir;
    app::Options o;
    o.headless = true;
    o.platform = s.platform;
    o.documents = dir.path() / "Documents";
    o.clock = 1798372800;
    o.seed = 1;
    o.settings = {{"serverDomain", "http://127.0.0.1:9"}, {"serverTimeDomain", "http://127.0.0.1:9"}};
    for (const auto& [k, v] : s.settings) o.settings[k] = v;
    std::filesystem::create_directories(o.documents);
    nlohmann::json save = s.save;
    save["DummyEntry"] = "1";
    std::ofstream(o.documents / settings::kSaveFileName) << settings::encodeSaveText(save);
    app::App game(o);
    game.boot();
    game.driver().wait(100);
    const test::StageSince since(game.engine());
    if (s.open) s.open(game.rt());
    game.driver().wait(400);
    if (s.steps) s.steps(game);
    const std::filesystem::path path = test::shotDir() / s.file;
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(game.screenshot(path.string())) << path;
    if (s.audited) test::expectSoundLayout(game.engine(), game.backend(), s.file, since);
    if (s.check) s.check(game);
}

}  // namespace dd::boosttest
