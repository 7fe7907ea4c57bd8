// The host steps of the rows that open under a structure, played on the virtual clock in a small
// host list (a tier heading over each tier's rows) in every form of the host table: where the
// sub-rows stand and how far the rows below move, the pops and fades, the lock, taps against
// drags, rows opened inside and below other open rows, the refit of the scrolled height, and
// nothing left running once the host is gone.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tieredworld.h"
#include "tiered/boostbuildingupgradesscreen.h"
#include "tiered/hostrows.h"
#include "tiered/hostsample.h"
#include "tiered/structupgradesscreen.h"

namespace {

using namespace dd;
using tieredhost::ExpandControl;
using tieredhostsample::Sample;
using tieredtest::TieredWorld;

// The list: heading at 40, then rows 85 apart (tier 1: 125 .. 465; tier 2's heading at 550).
constexpr double kPitch = 85;

Sample& openSample(TieredWorld& w, std::string_view host, std::vector<int> tiers = {1}) {
    std::vector<std::string> keys;
    for (int t : tiers)
        for (const std::string& k : tieredhostsample::tierStructures(w.rt(), t)) keys.push_back(k);
    Sample& s = tieredhostsample::open(w.rt(), *tieredhost::findHostForm(host), keys);
    w.advance(200);  // slid in
    return s;
}

// A finger down on the row's control, a frame, and up again: the toggle happens as it lifts.
void tapControl(TieredWorld& w, const Sample& s, const std::string& structure) {
    const pf::Point c = pf::Driver::centre(*s.row(structure)->control);
    w.driver().press(c.x, c.y);
    w.rt().engine().advanceFrame();
    w.driver().release(c.x, c.y);
}

ExpandControl& controlOf(const Sample& s, const std::string& structure) { return *s.row(structure)->expand; }

// The y of every child of the list, by name, except the sub-rows.
std::map<std::string, double> rowYs(const Sample& s) {
    std::map<std::string, double> ys;
    pf::Group& content = s.list()->content();
    for (int i = 0; i < content.numChildren(); ++i) {
        const pf::DisplayObject* c = content.child(i);
        if (c->name == "heading") ys["heading@" + std::to_string(i)] = c->y;
        else if (c->name.find("Row") == std::string::npos) ys[c->name] = c->y;
    }
    return ys;
}

double greatestRowY(const Sample& s) {
    double g = 0;
    pf::Group& content = s.list()->content();
    for (int i = 0; i < content.numChildren(); ++i) g = std::max(g, content.child(i)->y);
    return g;
}

struct FormCase {
    const char* host;
    int tier;
    const char* second;  // the row opened: the second of the tier, at y 210
    std::vector<double> subRowYs;
    double shift;
};

TEST(HostRows, EachHostFormPlacesItsSubRowsMovesTheRowsBelowAndRestoresEveryYOnClosing) {
    const FormCase cases[] = {
        {"friendbuildingupgradesscreen", 1, "Baker", {287, 364, 441}, 255},
        {"tieredbuildingscreen2015", 1, "Baker", {287, 364}, 170},
        {"tieredbuildingscreen47", 1, "Baker", {295, 372}, 212.5},
        {"tieredbuildingscreenold", 1, "Baker", {295, 380}, 170},
        {"candyupgradesscreen", 101, "SuperRV", {295}, 127.5},
    };
    for (const FormCase& fc : cases) {
        SCOPED_TRACE(fc.host);
        TieredWorld w;
        Sample& s = openSample(w, fc.host, {fc.tier});
        const tieredhost::HostForm& form = *tieredhost::findHostForm(fc.host);
        const std::map<std::string, double> before = rowYs(s);
        const double lastRowY = greatestRowY(s);
        ExpandControl& c = controlOf(s, fc.second);
        const int clicks = w.played("click");

        tapControl(w, s, fc.second);
        ASSERT_TRUE(c.isExpanded());
        EXPECT_TRUE(s.host().locked());
        EXPECT_EQ(w.played("click"), clicks + 1);
        ASSERT_EQ(c.openCount(), static_cast<int>(fc.subRowYs.size()));
        for (std::size_t i = 0; i < fc.subRowYs.size(); ++i) {
            SCOPED_TRACE(i);
            const tieredsubrow::SubRow& sub = *c.upgrades(static_cast<int>(i));
            EXPECT_EQ(sub.group()->parent(), &s.list()->content());
            EXPECT_EQ(sub.group()->x, s.row(fc.second)->group->x);
            EXPECT_EQ(sub.group()->y, fc.subRowYs[i]);
            EXPECT_EQ(sub.group()->xScale, 0.95);
            EXPECT_EQ(sub.group()->alpha, 0);
            EXPECT_EQ(sub.list(), form.passesList ? s.list() : nullptr);
            EXPECT_EQ(sub.structureName(), fc.second);
        }
        // Each pops in after its delay (50 ms apart): shown, and grown by 0.1 and back.
        const double t0 = w.rt().engine().now();
        std::vector<double> shownAt(fc.subRowYs.size(), -1), largest(fc.subRowYs.size(), 0);
        while (w.rt().engine().now() < t0 + 260) {
            w.rt().engine().advanceFrame();
            for (std::size_t i = 0; i < fc.subRowYs.size(); ++i) {
                const pf::Group* g = c.upgrades(static_cast<int>(i))->group();
                if (g->alpha == 1 && shownAt[i] < 0) shownAt[i] = w.rt().engine().now() - t0;
                largest[i] = std::max(largest[i], g->xScale);
            }
        }
        for (std::size_t i = 0; i < fc.subRowYs.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(shownAt[i], form.subRows[i].popInMs, 17);
            EXPECT_NEAR(largest[i], 1.05, 0.02);
            EXPECT_DOUBLE_EQ(c.upgrades(static_cast<int>(i))->group()->xScale, 0.95);
        }
        EXPECT_FALSE(s.host().locked());
        EXPECT_EQ(c.control()->rotation, 180);
        // The rows above stay, the rows below (and the next heading) moved k pitches.
        for (const auto& [name, y] : rowYs(s))
            EXPECT_EQ(y, before.at(name) > 210 ? before.at(name) + fc.shift : before.at(name)) << name;
        EXPECT_EQ(s.list()->scrollHeight(), std::max(lastRowY + fc.shift, fc.subRowYs.back()) + 70);

        // Closing: the sub-rows fade where they are while the rows below slide back up.
        std::vector<pf::ObjectId> ids;
        for (int i = 0; i < c.openCount(); ++i) ids.push_back(c.upgrades(i)->group()->id());
        tapControl(w, s, fc.second);
        EXPECT_FALSE(c.isExpanded());
        EXPECT_EQ(w.played("click"), clicks + 2);
        w.advance(60);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const pf::DisplayObject* g = w.rt().engine().findById(ids[i]);
            ASSERT_NE(g, nullptr);
            EXPECT_TRUE(s.host().isAnimating(g));
            EXPECT_EQ(g->y, fc.subRowYs[i]);
        }
        w.advance(60);  // the first fade has ended: the sub-rows are gone
        for (pf::ObjectId id : ids) {
            const pf::DisplayObject* g = w.rt().engine().findById(id);
            EXPECT_TRUE(!g || g->removed());
        }
        EXPECT_EQ(c.openCount(), 0);
        w.advance(150);
        EXPECT_EQ(c.control()->rotation, 0);
        EXPECT_EQ(rowYs(s), before);
        EXPECT_EQ(s.list()->scrollHeight(), lastRowY + 70);
    }
}

TEST(HostRows, TheLockIgnoresEveryControlOfTheListFor250Ms) {
    TieredWorld w;
    Sample& s = openSample(w, "friendbuildingupgradesscreen");
    tapControl(w, s, "Baker");
    w.advance(100);
    // The same control again, and another row's while the first one's sub-rows pop in.
    tapControl(w, s, "Baker");
    w.advance(50);
    tapControl(w, s, "Well");
    EXPECT_TRUE(controlOf(s, "Baker").isExpanded());
    EXPECT_FALSE(controlOf(s, "Well").isExpanded());
    w.advance(150);
    tapControl(w, s, "Baker");
    EXPECT_FALSE(controlOf(s, "Baker").isExpanded());
}

TEST(HostRows, ADragScrollsTheListAndOnlyAShortStraightReleaseToggles) {
    TieredWorld w;
    Sample& s = openSample(w, "tieredbuildingscreen2015", {1, 2});
    const ExpandControl& c = controlOf(s, "Baker");
    const pf::Point at = pf::Driver::centre(*c.control());
    struct Move {
        const char* what;
        double dx, dy;
        bool toggles, scrolls;
    } moves[] = {
        {"11 points up", 0, -11, false, true},
        {"11 points sideways", 11, 0, false, false},
        {"8 right and 8 down, 11.3 away", 8, 8, false, false},
        {"9 points up", 0, -9, true, false},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        s.list()->setScrollPosition(0, 0);
        const bool was = c.isExpanded();
        w.driver().swipe(at.x, at.y, at.x + m.dx, at.y + m.dy, 100);
        EXPECT_EQ(c.isExpanded() != was, m.toggles);
        EXPECT_EQ(s.list()->scrollPosition().y < 0, m.scrolls);
        w.advance(300);
    }
}

TEST(HostRows, WhileTheScreenSlidesInNoControlTakesATouch) {
    TieredWorld w;
    Sample& s = tieredhostsample::open(w.rt(), *tieredhost::findHostForm("friendbuildingupgradesscreen"),
                                       tieredhostsample::tierStructures(w.rt(), 1));
    tapControl(w, s, "Baker");
    EXPECT_FALSE(controlOf(s, "Baker").isExpanded());
    w.advance(200);
    tapControl(w, s, "Baker");
    EXPECT_TRUE(controlOf(s, "Baker").isExpanded());
}

TEST(HostRows, RowsOpenInsideAndBelowOtherOpenRowsMoveOnlyWhatLiesBelowThem) {
    TieredWorld w;
    Sample& s = openSample(w, "friendbuildingupgradesscreen", {1, 2});
    const std::map<std::string, double> before = rowYs(s);
    // The Dispenser (295) opens first; then the Baker above it (210).
    tapControl(w, s, "Dispenser");
    w.advance(300);
    const ExpandControl& dispenser = controlOf(s, "Dispenser");
    std::vector<double> dispenserSubs;
    for (int i = 0; i < 3; ++i) dispenserSubs.push_back(dispenser.upgrades(i)->group()->y);
    EXPECT_EQ(dispenserSubs, (std::vector<double>{372, 449, 526}));
    tapControl(w, s, "Baker");
    w.advance(300);
    // The open Dispenser and its sub-rows moved down together.
    EXPECT_EQ(s.row("Dispenser")->group->y, 295 + 255);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(dispenser.upgrades(i)->group()->y, dispenserSubs[i] + 255);
    // A row under both (the Stand) opens: the rows above and their sub-rows stay.
    const ExpandControl& baker = controlOf(s, "Baker");
    const double bakerSub = baker.upgrades(0)->group()->y;
    s.list()->setScrollPosition(0, -(s.row("Stand")->group->y - 100));
    tapControl(w, s, "Stand");
    w.advance(300);
    EXPECT_EQ(baker.upgrades(0)->group()->y, bakerSub);
    EXPECT_EQ(dispenser.upgrades(2)->group()->y, dispenserSubs[2] + 255);
    EXPECT_TRUE(controlOf(s, "Stand").isExpanded());
    EXPECT_EQ(s.row("Stand")->group->y, 465 + 510);
    EXPECT_EQ(s.row("Tree")->group->y, before.at("Tree") + 765);
    EXPECT_EQ(s.list()->scrollHeight(), greatestRowY(s) + 70);
    // All three close, in another order: every y comes back exactly.
    for (const char* name : {"Baker", "Stand", "Dispenser"}) {
        const pf::DisplayObject* control = s.row(name)->control;
        s.list()->setScrollPosition(0, -(control->parent()->y - 100));
        tapControl(w, s, name);
        w.advance(300);
    }
    EXPECT_EQ(rowYs(s), before);
    EXPECT_EQ(s.list()->scrollHeight(), greatestRowY(s) + 70);
}

TEST(HostRows, OneFormActsOnTheTouchDownAndGivesItsSubRowsNoList) {
    TieredWorld w;
    Sample& s = openSample(w, "tieredbuildingscreenold");
    const pf::Point at = pf::Driver::centre(*s.row("Baker")->control);
    w.driver().press(at.x, at.y);
    EXPECT_TRUE(controlOf(s, "Baker").isExpanded());
    w.driver().move(at.x, at.y - 30);  // no drag test
    w.driver().release(at.x, at.y - 30);
    EXPECT_TRUE(controlOf(s, "Baker").isExpanded());
    // Two upgrade rows of the same structure.
    EXPECT_EQ(controlOf(s, "Baker").upgrades(0)->group()->name, "upgradeRowBaker");
    EXPECT_EQ(controlOf(s, "Baker").upgrades(1)->group()->name, "upgradeRowBaker");
}

TEST(HostRows, ClosingStopsTheSubRowsWhereTheFormSaysAndOtherwiseTheyStopThemselves) {
    TieredWorld w;
    {
        Sample& s = openSample(w, "friendbuildingupgradesscreen");
        tapControl(w, s, "Baker");
        w.advance(300);
        EXPECT_EQ(structupgradesscreen::refreshingRows(w.rt()), 1);
        EXPECT_EQ(boostbuildingupgradesscreen::refreshingRows(w.rt()), 1);
        EXPECT_EQ(boostbuildingupgradesscreen::listeningRows(w.rt()), 1);
        tapControl(w, s, "Baker");
        w.advance(110);  // the teardown at the first fade's end
        EXPECT_EQ(structupgradesscreen::refreshingRows(w.rt()), 0);
        EXPECT_EQ(boostbuildingupgradesscreen::refreshingRows(w.rt()), 0);
        EXPECT_EQ(boostbuildingupgradesscreen::listeningRows(w.rt()), 0);
        s.screen().animateOff();
        w.advance(300);
    }
    {
        // This form calls nothing on its sub-rows: each stops at its next run after it has gone.
        Sample& s = openSample(w, "tieredbuildingscreenold");
        tapControl(w, s, "Baker");
        w.advance(300);
        EXPECT_EQ(structupgradesscreen::refreshingRows(w.rt()), 2);
        tapControl(w, s, "Baker");
        w.advance(600);
        EXPECT_EQ(structupgradesscreen::refreshingRows(w.rt()), 0);
    }
}

TEST(HostRows, NothingOfTheSubRowsRunsOnOnceTheHostScreenHasGone) {
    TieredWorld w;
    Sample& s = openSample(w, "friendbuildingupgradesscreen", {1, 2});
    for (const char* name : {"Baker", "CookiePress"}) {
        tapControl(w, s, name);
        w.advance(300);
    }
    EXPECT_EQ(structupgradesscreen::refreshingRows(w.rt()), 2);
    EXPECT_EQ(boostbuildingupgradesscreen::listeningRows(w.rt()), 2);
    w.tap(s.screen().backButton());  // to the menu hub, the list leaving with the screen
    w.advance(1100);
    EXPECT_EQ(structupgradesscreen::refreshingRows(w.rt()), 0);
    EXPECT_EQ(boostbuildingupgradesscreen::refreshingRows(w.rt()), 0);
    EXPECT_EQ(boostbuildingupgradesscreen::listeningRows(w.rt()), 0);
    EXPECT_EQ(w.rt().engine().unhandledErrors(), 0);
}

TEST(HostRows, AHostThatRepricesARowReachesItsOpenUpgradeRow) {
    TieredWorld w(nlohmann::json{{"StructureBuySpeed", 1}});
    Sample& s = openSample(w, "tieredbuildingscreen47");
    tapControl(w, s, "CookiePress");
    w.advance(300);
    auto& upgrade = static_cast<structupgradesscreen::Row&>(*controlOf(s, "CookiePress").upgrades(0));
    EXPECT_EQ(upgrade.quantityPrice(), 1500);
    settings::saveVar(w.rt(), "StructureBuySpeed", 10);
    s.host().reloadPrices("CookiePress");
    EXPECT_EQ(upgrade.buyQuantity(), 10);
    EXPECT_EQ(upgrade.quantityPrice(), std::floor(1500 * (std::pow(1.6, 10) - 1) / 0.6));
}

}  // namespace
