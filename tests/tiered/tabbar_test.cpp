// The structure tab bar in its carrying list, as a player meets it: locks by cookies per second,
// the "Still Locked" popup and shake, the switch to each tab's screen, the NEW badges, drags that
// scroll the list, and every form the carrying screens give it.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/shake.h"
#include "platform/display.h"
#include "platform/widgets/scroll_view.h"
#include "tieredworld.h"
#include "tiered/structuretabbar.h"
#include "tiered/tabbarsample.h"
#include "support/menuhub.h"

namespace {

using namespace dd;
using structuretabbar::Tab;
using tieredtest::TieredWorld;

// A game whose cookies per second are `cps` (that many Cookie Presses bake one each).
nlohmann::json bakingAt(double cps) { return cps > 0 ? nlohmann::json{{"OwnedCookiePress", cps}} : nlohmann::json::object(); }

tabbarsample::Sample openBar(TieredWorld& w, std::string_view carrier) {
    std::optional<tabbarsample::Sample> s = tabbarsample::open(w.rt(), carrier);
    EXPECT_TRUE(s.has_value()) << carrier;
    w.advance(300);  // slid in
    return s.value_or(tabbarsample::Sample{});
}

bool isGrey(pf::Color c, float level) {
    return std::fabs(c.r - level) < 1e-3 && std::fabs(c.g - level) < 1e-3 && std::fabs(c.b - level) < 1e-3;
}

TEST(StructureTabBar, EachTabStaysLockedUntilCookiesPerSecondReachItsThreshold) {
    struct Row {
        double cps;
        Tab tab;
        bool locked;
        const char* label;
    } rows[] = {
        {0, Tab::Normal, false, "NORMAL"},
        {19999, Tab::Super, true, "20,000 CpS"},
        {20000, Tab::Super, false, "SUPER"},
        {99999, Tab::Gold, true, "100,000 CpS"},
        {100000, Tab::Gold, false, "GOLD"},
        // Too long for its banner in the Long form: the game's short form reads at its size.
        {1999999999, Tab::Special, true, "2 b CpS"},
        {2000000000, Tab::Special, false, "SPECIAL"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        TieredWorld w(bakingAt(row.cps));
        ASSERT_EQ(game::getCookieCps(w.rt()), row.cps);
        tabbarsample::Sample s = openBar(w, "tieredbuildingscreen");
        const structuretabbar::TabButton* b = s.bar.button(row.tab);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->locked(), row.locked);
        EXPECT_EQ(b->label()->text(), row.label);
        EXPECT_EQ(b->picture()->file() == "GameButtons_locked.png", row.locked);
        // Every tab but the current NORMAL one is dimmed, locked or not.
        const bool current = row.tab == Tab::Normal;
        EXPECT_TRUE(isGrey(b->picture()->fill, current ? 1.0f : 0.5f));
        if (current) {
            EXPECT_EQ(b->label()->fill, w.rt().globals().bannerText);
        } else {
            EXPECT_TRUE(isGrey(b->label()->fill, 0.5f));
        }
    }
}

TEST(StructureTabBar, ALockedTabSaysWhatItNeedsPlaysNotEnoughAndShakes) {
    struct Row {
        Tab tab;
        const char* needed;
    } rows[] = {{Tab::Super, "20,000"}, {Tab::Special, "2,000,000,000"}, {Tab::Gold, "100,000"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.needed);
        TieredWorld w;
        tabbarsample::Sample s = openBar(w, "tieredbuildingscreen");
        structuretabbar::TabButton* b = s.bar.button(row.tab);
        const double restingX = b->group()->x;
        w.tap(b->picture());
        ASSERT_EQ(w.alerts().size(), 1u);
        EXPECT_EQ(w.alerts().back().title, "Still Locked");
        EXPECT_EQ(w.alerts().back().message,
                  std::string("Your Cookies per Second (CpS) needs to be at least ") + row.needed + " to unlock this.");
        EXPECT_EQ(w.played("notenough"), 1);
        EXPECT_TRUE(shake::isRunning(w.rt()));
        w.advance(100);
        EXPECT_NE(b->group()->x, restingX);  // shaking sideways
        w.advance(400);
        EXPECT_EQ(b->group()->x, restingX);
        // The carrying screen stays, and nothing else opened.
        EXPECT_NE(w.named("structuretabbar"), nullptr);
        EXPECT_EQ(w.rt().services().analytics->count("Show_Screen"), 0);
    }
}

TEST(StructureTabBar, AnUnlockedTabClosesTheScreenAndOpensItsOwnInPlace) {
    struct Row {
        const char* carrier;
        Tab tab;
        const char* module;
        const char* shown;  // "Show_Screen" name
    } rows[] = {
        {"candyupgradesscreen", Tab::Normal, "tieredbuildingscreen", "Super Structs from Structs"},
        {"tieredbuildingscreen", Tab::Super, "candyupgradesscreen", "Super Structs from Structs"},
        {"tieredbuildingscreen", Tab::Special, "bakerybuildingupgradesscreen", "Bakery Structs from Structs"},
        {"bakerybuildingupgradesscreen", Tab::Gold, "goldupgradesscreen", "Gold from Structs"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.module);
        TieredWorld w(bakingAt(2e9));
        tabbarsample::Sample s = openBar(w, row.carrier);
        const int clicks = w.played("click");
        w.tap(s.bar.button(row.tab)->picture());
        EXPECT_EQ(w.named("structuretabbar"), nullptr);  // gone at once, without a slide
        pf::DisplayObject* target = w.named(row.module);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->x, 0);  // in place at once
        EXPECT_EQ(w.played("click"), clicks + 1);
        ASSERT_NE(w.lastEvent("Show_Screen"), nullptr);
        EXPECT_EQ(w.lastEvent("Show_Screen")->params.value("name", ""), row.shown);
        EXPECT_TRUE(w.alerts().empty());
        // The screen's back button (or its stand-in's) leads on to the menu hub.
        w.advance(100);
        w.tap(w.named("backButton"));
        EXPECT_EQ(test::menuHubsBuilt(w.rt()), 1);
    }
}

TEST(StructureTabBar, TheCurrentTabTakesNoTouchesEvenWhileLocked) {
    TieredWorld w;
    tabbarsample::Sample s = openBar(w, "candyupgradesscreen");
    structuretabbar::TabButton* super = s.bar.button(Tab::Super);
    EXPECT_TRUE(super->locked());
    EXPECT_EQ(super->picture()->file(), "GameButtons_locked.png");
    EXPECT_EQ(super->label()->text(), "20,000 CpS");
    EXPECT_TRUE(isGrey(super->picture()->fill, 90.0f / 255.0f));  // the lock's own grey, not dimmed
    EXPECT_FALSE(super->group()->hasTouchListener());
    w.tap(super->picture());
    EXPECT_TRUE(w.alerts().empty());
    EXPECT_EQ(w.played("notenough"), 0);
    // The other tabs are dimmed, the locked ones to the same grey.
    for (Tab t : {Tab::Normal, Tab::Special, Tab::Gold}) EXPECT_TRUE(isGrey(s.bar.button(t)->picture()->fill, 0.5f));
}

TEST(StructureTabBar, NewBadgesShowOnTheFormsTabsOnlyWhileTheOptionIsOn) {
    struct Row {
        const char* carrier;
        std::vector<Tab> shown;
        bool built;
    } rows[] = {
        {"tieredbuildingscreen", {Tab::Normal, Tab::Special, Tab::Gold}, true},
        {"candyupgradesscreen", {Tab::Normal, Tab::Special, Tab::Gold}, true},
        {"goldupgradeslistscreen", {Tab::Normal}, true},
        {"tieredbuildingscreen48", {}, true},
        {"tieredbuildingscreen2015", {}, false},
    };
    for (bool option : {true, false}) {
        // Past the first three starts, the saved option decides.
        TieredWorld w({{"PlayCount", 5}, {"ShowNewBadges", option ? 1 : 0}});
        ASSERT_EQ(w.rt().globals().showNewBadges, option);
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.carrier) + (option ? " on" : " off"));
            tabbarsample::Sample s = openBar(w, row.carrier);
            for (std::size_t i = 0; i < s.bar.tabs.size(); ++i) {
                const pf::Image* badge = s.bar.buttons[i]->badge();
                EXPECT_EQ(badge != nullptr, row.built);
                const bool listed = std::find(row.shown.begin(), row.shown.end(), s.bar.tabs[i]) != row.shown.end();
                if (badge) {
                    EXPECT_EQ(badge->isVisible, option && listed) << i;
                }
            }
            pf::DisplayObject* screen = w.named("structuretabbar");
            ASSERT_NE(screen, nullptr);
            screen->removeSelf();
            w.advance(20);
        }
    }
}

TEST(StructureTabBar, ADragFromATabScrollsTheListAndSwitchesNothing) {
    // A bar fixed above the list hands the drag over; a bar inside it goes with the list.
    for (const char* carrier : {"tieredbuildingscreen", "tieredbuildingscreen48"}) {
        SCOPED_TRACE(carrier);
        TieredWorld w;
        tabbarsample::Sample s = openBar(w, carrier);
        pf::Point c = pf::Driver::centre(*s.bar.button(Tab::Super)->picture());
        pf::Driver& d = w.driver();
        d.press(c.x, c.y);
        w.advance(17);
        d.move(c.x, c.y - 11);
        w.advance(17);
        EXPECT_EQ(s.list->scrollPosition().y, -11);
        d.move(c.x, c.y - 30);
        w.advance(17);
        EXPECT_EQ(s.list->scrollPosition().y, -30);
        d.release(c.x, c.y - 30);
        w.advance(500);
        EXPECT_TRUE(w.alerts().empty());
        EXPECT_EQ(w.played("notenough"), 0);

        // A release 9 points from the touch-down is still a tap.
        s.list->setScrollPosition(0, 0);
        w.advance(20);
        c = pf::Driver::centre(*s.bar.button(Tab::Super)->picture());
        d.press(c.x, c.y);
        w.advance(17);
        d.move(c.x + 9, c.y);
        w.advance(17);
        d.release(c.x + 9, c.y);
        w.advance(17);
        ASSERT_EQ(w.alerts().size(), 1u);
        EXPECT_EQ(w.alerts().back().title, "Still Locked");
    }
}

TEST(StructureTabBar, EachFormBuildsItsTabsInOneCentredRow) {
    TieredWorld w(bakingAt(2e9));
    const Globals& gl = w.rt().globals();
    ASSERT_EQ(structuretabbar::barForms().size(), 8u);
    for (const structuretabbar::BarForm& form : structuretabbar::barForms()) {
        SCOPED_TRACE(std::string(form.carrier));
        tabbarsample::Sample s = openBar(w, form.carrier);
        ASSERT_EQ(s.bar.buttons.size(), form.tabs.size());
        double sum = 0;
        for (std::size_t i = 0; i < s.bar.buttons.size(); ++i) {
            const structuretabbar::TabButton& b = *s.bar.buttons[i];
            const pf::Bounds box = b.picture()->contentBounds();
            sum += (box.xMin + box.xMax) / 2;
            EXPECT_NEAR(box.width(), form.pictureSize, 1e-6);
            EXPECT_NEAR(box.height(), form.pictureSize, 1e-6);
            if (i > 0) {
                const pf::Bounds before = s.bar.buttons[i - 1]->picture()->contentBounds();
                EXPECT_NEAR(box.xMin - before.xMin, form.spacing, 1e-6);
            }
            // The banner lies across the picture's bottom edge, its label inside it.
            const pf::DisplayObject* banner = b.group()->child(1);
            const pf::Bounds bb = banner->contentBounds();
            EXPECT_NEAR(bb.width(), form.bannerWidth, 1e-6);
            EXPECT_NEAR((bb.yMin + bb.yMax) / 2, box.yMax, 1e-6);
            EXPECT_LE(b.label()->contentBounds().width(), form.bannerWidth);
            EXPECT_EQ(b.group()->hasTouchListener(), s.bar.tabs[i] != form.current);
        }
        EXPECT_NEAR(sum / static_cast<double>(s.bar.buttons.size()), gl.WIDTH / 2, 1e-6);
        // Fixed bars stand at the screen's tab height over a thin grey line; the others belong
        // to the list.
        const pf::DisplayObject* first = s.bar.buttons.front()->group();
        bool inList = false;
        for (const pf::DisplayObject* p = first; p; p = p->parent()) inList = inList || p == &s.list->content();
        EXPECT_EQ(inList, form.inList);
        EXPECT_EQ(w.named("tabBarLine") != nullptr, !form.inList);
        if (!form.inList) {
            EXPECT_EQ(first->y, gl.topOfScreenButtonOffset);
        }
        w.named("structuretabbar")->removeSelf();
        w.advance(20);
    }
}

}  // namespace
