// A phone that runs the desktop build headless, one game after another on the same documents
// folder: a game is started at a chosen moment of the device clock (as --clock does), played,
// sent to the background and back, and ended by a quit (the exit event runs) or by the system
// (nothing runs). Tests read the screen, the save file and the notification stand-in.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/http.h"
#include "platform/nativeui/native_ui.h"
#include "platform/standins/notifications.h"
#include "scene/construction.h"
#include "scene/customalertovens.h"
#include "scene/game.h"
#include "scene/lifecycle.h"
#include "support/samplenews.h"
#include "support/shots.h"
#include "support/testgame.h"

namespace dd::lifecycletest {

using json = nlohmann::json;

constexpr double kNoon = 1798372800;  // 2026-12-27 12:00 UTC, a Sunday

// Two structures of the first kind and four of the second: 50 cookies a second, so the ovens at
// their first level (10 %) bake 5 a second for at most an hour.
inline json fiftyPerSecond() { return {{"Owneds1", 2}, {"Owneds2", 4}}; }

// The game's transport, with a record of every address it was asked for.
class SentRequests : public pf::Http {
public:
    pf::Http* inner = nullptr;
    std::vector<std::string> urls;
    pf::HttpHandle request(pf::HttpRequest req, pf::HttpCallback cb) override {
        urls.push_back(req.url);
        return inner->request(std::move(req), std::move(cb));
    }
    void cancel(pf::HttpHandle h) override { inner->cancel(h); }
};

struct Launch {
    std::string platform = "simulator";
    std::map<std::string, std::string> settings{};
};

class Phone {
public:
    Phone() { std::filesystem::create_directories(documents()); }
    ~Phone() { app_.reset(); }

    std::filesystem::path documents() const { return dir_.path() / "Documents"; }
    std::filesystem::path saveFile() const { return documents() / settings::kSaveFileName; }

    // The save a game finds when it starts, as an earlier game left it: that game had shown the
    // news item our content server holds, so no news popup stands over what a start shows.
    void writeSave(const json& table) {
        json t = table;
        t["DummyEntry"] = "1";
        if (!t.contains("SavedNewsAlert")) t["SavedNewsAlert"] = test::sampleNews("uniqueName");
        std::ofstream(saveFile(), std::ios::binary) << settings::encodeSaveText(t);
    }
    // The save file as it is on the disk now (null when there is none).
    json savedFile() const {
        std::ifstream in(saveFile(), std::ios::binary);
        if (!in) return nullptr;
        std::stringstream text;
        text << in.rdbuf();
        return settings::decodeSaveText(text.str());
    }

    // The game starts at `clock` (epoch seconds); a game still running is quit first.
    app::App& start(double clock, const Launch& launch = {}) {
        if (app_) quit();
        app::Options o;
        o.headless = true;
        o.documents = documents();
        o.clock = clock;
        o.seed = 5;
        o.platform = launch.platform;
        o.settings = launch.settings;
        app_ = std::make_unique<app::App>(o);
        app_->services().clock->setUtcOffset(0);
        sent_.urls.clear();
        sent_.inner = app_->services().http;
        app_->services().http = &sent_;
        app_->boot();
        return *app_;
    }
    // The player closes the game: the exit event runs, then the process ends.
    void quit() {
        app_->quit();
        app_.reset();
    }
    // The system ends the game in the background: nothing more of it runs.
    void kill() { app_.reset(); }

    app::App& app() { return *app_; }
    Runtime& rt() { return app_->rt(); }
    pf::Driver& driver() { return app_->driver(); }
    void run(const std::string& line) {
        std::string error;
        ASSERT_TRUE(app_->runScriptLine(line, error)) << line << ": " << error;
    }
    void wait(double ms) { driver().wait(ms); }
    void tap(const pf::DisplayObject* o) {
        ASSERT_NE(o, nullptr);
        const pf::Point c = pf::Driver::centre(*o);
        driver().tap(c.x, c.y);
    }

    // The field's own income stops (it would blur the balance; only the ovens count here), the
    // HUD keeping the figure it shows.
    void holdIncome() {
        game::stopGameLoop(rt());
        game::writeCookieFigure(rt());
    }

    customalertovens::OvensPopup* popup() { return customalertovens::showing(rt()); }
    // The popup once it has grown in and takes touches.
    customalertovens::OvensPopup& settledPopup() {
        wait(400);
        customalertovens::OvensPopup* p = popup();
        EXPECT_NE(p, nullptr);
        if (!p) throw std::runtime_error("no welcome-back popup");
        return *p;
    }
    // How often the news check has run in this game: each asks for the platform's news file.
    int newsChecks() const {
        int n = 0;
        for (const std::string& url : sent_.urls) n += url.find("News.json?") != std::string::npos;
        return n;
    }
    double balance() { return game::getCookieCount(rt()); }
    double number(const std::string& key, double fallback = -1) { return settings::loadNumber(rt(), key, fallback); }
    pf::Notifications& notifications() { return *app_->services().notifications; }
    std::vector<pf::ScheduledNotification> pending() { return notifications().pending(); }
    // The alerts of the phone's own dialogs, as the player saw them.
    std::vector<pf::ModalRecord> alerts(const std::string& title) {
        std::vector<pf::ModalRecord> out;
        for (const pf::ModalRecord& m : app_->services().nativeUi->modalLog())
            if (m.title == title) out.push_back(m);
        return out;
    }

    void shoot(const std::string& name) {
        const auto path = test::shotDir() / "lifecycle" / (name + ".png");
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(app_->screenshot(path.string())) << path;
    }

private:
    test::TempDir dir_;
    SentRequests sent_;  // outlives the game that sends through it
    std::unique_ptr<app::App> app_;
};

}  // namespace dd::lifecycletest
