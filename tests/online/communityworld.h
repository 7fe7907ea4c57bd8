// A started game with online play on against our loopback service, whose save bakes past the
// 2,000 cookies per second the menu hub's Community tile needs, and a player who opens the
// community hub from the menu hub and taps what is on screen.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/customalert.h"
#include "core/seams.h"
#include "core/settings.h"
#include "menus/upgradesscreennew.h"
#include "online/communityscreen.h"
#include "platform/widgets/scroll_view.h"
#include "onlinegame.h"
#include "platform/standins/analytics.h"
#include "scene/game.h"

namespace dd::onlinetest {

// Owned structures enough for a little over 2,000 cookies per second.
inline nlohmann::json pastTwoThousandCps() { return {{"Owneds4", 2}}; }

struct WorldOptions {
    nlohmann::json save = pastTwoThousandCps();  // save keys written before start-up
    std::string platform = "simulator";
    bool online = true;  // false: the multiplayer switch stays off
};

class CommunityWorld {
public:
    explicit CommunityWorld(WorldOptions o = {}) : online_(false, {}, o.platform) {
        if (!o.online) game().config().set("multiplayerEnabled", "0");
        for (auto it = o.save.begin(); it != o.save.end(); ++it) settings::saveVar(rt(), it.key(), it.value());
        settings::forceSave(rt());
        runMain(rt());
        if (o.online) {
            EXPECT_TRUE(online_.runUntil([&] { return !online_.uid().empty(); })) << "no registration";
        }
        advance(100);
        online_.service().clearLog();
    }

    OnlineGame& online() { return online_; }
    Runtime& rt() { return online_.rt(); }
    test::TestGame& game() { return online_.game(); }
    pf::Driver& driver() { return driver_; }
    void advance(double ms) { online_.game().advance(ms); }

    // The menu hub, settled, then its Community tile.
    void openMenuHub() {
        upgradesscreennew::create(rt());
        advance(300);
    }
    void tapCommunityTile() { tapNamed("Community"); }
    // The community hub from the menu hub, settled.
    void openHub() {
        openMenuHub();
        tapCommunityTile();
        advance(300);
    }

    void tap(const pf::DisplayObject* o) {
        ASSERT_NE(o, nullptr);
        pf::Point c = pf::Driver::centre(*o);
        driver_.tap(c.x, c.y);
    }
    void tapNamed(const std::string& name) { tap(driver_.firstByName(name)); }
    // The finger goes down at `at`, moves by (dx, dy) over four frames and comes up there.
    void drag(pf::Point at, double dx, double dy) {
        driver_.press(at.x, at.y);
        game().engine().advanceFrame();
        for (int step = 1; step <= 4; ++step) {
            driver_.move(at.x + dx * step / 4, at.y + dy * step / 4);
            game().engine().advanceFrame();
        }
        driver_.release(at.x + dx, at.y + dy);
        game().engine().advanceFrame();
    }
    // The back button of the newest screen of that module on screen, and a tap on it.
    pf::DisplayObject* backButtonOf(const std::string& screen) {
        auto found = driver_.findByName(screen);
        return found.empty() ? nullptr : findIn(found.back(), "backButton");
    }
    void tapBack(const std::string& screen = "communityscreen") { tap(backButtonOf(screen)); }

    // The hub's list on screen (the newest while one slides in over another), or null.
    pf::ScrollView* list() {
        auto found = driver_.findByName("communityList");
        return found.empty() ? nullptr : dynamic_cast<pf::ScrollView*>(found.back());
    }
    // The rows of the hub's list, top to bottom, and their titles.
    std::vector<pf::Group*> rows() {
        std::vector<pf::Group*> out;
        if (pf::ScrollView* l = list())
            for (int i = 0; i < l->content().numChildren(); ++i)
                if (l->content().child(i)->name == "hubRow") out.push_back(dynamic_cast<pf::Group*>(l->content().child(i)));
        return out;
    }
    std::vector<std::string> titles() {
        std::vector<std::string> out;
        for (pf::Group* r : rows()) out.push_back(textOf(r, "rowTitle"));
        return out;
    }
    pf::Group* row(const std::string& title) {
        for (pf::Group* r : rows())
            if (textOf(r, "rowTitle") == title) return r;
        ADD_FAILURE() << "no row " << title;
        return nullptr;
    }
    // Scrolls the list so the row stands in its window, and taps the row's VIEW label.
    void view(const std::string& title) {
        pf::Group* r = row(title);
        ASSERT_NE(r, nullptr);
        list()->setScrollPosition(0, -(r->y - 150));
        tap(findIn(r, "viewLabel"));
    }
    static std::string textOf(pf::DisplayObject* o, const std::string& name) {
        auto* t = dynamic_cast<pf::Text*>(findIn(o, name));
        return t ? t->text() : "";
    }

    // The popup answered once it has popped in.
    void answer(const std::string& label) {
        advance(320);
        auto found = driver_.findByText(label);
        ASSERT_FALSE(found.empty()) << "no button " << label;
        tap(found.back());
        advance(300);
    }

    std::string lastAlertTitle() {
        const auto& shown = rt().get<customalert::Log>().shown;
        return shown.empty() ? "" : shown.back().title;
    }
    std::string lastAlertMessage() {
        const auto& shown = rt().get<customalert::Log>().shown;
        return shown.empty() ? "" : shown.back().message;
    }
    const pf::AnalyticsEvent* lastEvent(const std::string& name) { return rt().services().analytics->last(name); }
    std::string lastScreenShown() {
        const pf::AnalyticsEvent* e = lastEvent("Show_Screen");
        return e ? e->params.value("name", "") : "";
    }
    int seamCalls(const std::string& what) { return seams::count(rt(), what); }
    int played(const std::string& effect) { return online_.game().timesPlayed(effect); }
    int checkIns() {
        int n = 0;
        for (const auto& l : online_.service().log())
            if (l.path == "/CheckIn") ++n;
        return n;
    }

private:
    OnlineGame online_;
    pf::Driver driver_{online_.game().engine()};
};

}  // namespace dd::onlinetest
