// The piggy bank as the player meets it: purchases fill it, the Piggy Bank screen opens it into
// Rainbow Cookies (ordinary openings raise its level, a member's free one every 30 days does
// not), the full banners lead to it, and the jar button slides in and out. Read back from the
// screen, the save, the HUD, the sounds and the analytics stand-in.
#include <cmath>
#include <stdexcept>

#include "core/blockers.h"
#include "core/currencymanager.h"
#include "core/customalert.h"
#include "core/helper.h"
#include "core/tipjarmanager.h"
#include "platform/standins/analytics.h"
#include "shopworld.h"
#include "shops/tipjarbanner.h"
#include "shops/tipjarscreen.h"
#include "support/hud.h"

namespace {

using namespace dd;
using shoptest::ShopWorld;
namespace jar = tipjarmanager;

constexpr double kDay = 86400;

// A draw that fails: whatever asks for one throws.
class FailingRandom : public pf::Random {
public:
    double next() override { throw std::runtime_error("no draw"); }
};

// A started game on a phone whose save holds what the test gives (start-up makes every player a
// member); `member` false takes the membership away afterwards.
struct Jar : ShopWorld {
    explicit Jar(const shoptest::SaveKeys& save = {}, bool member = true, std::string platform = "ios")
        : ShopWorld(save, {.platform = std::move(platform)}) {
        if (!member) settings::saveVar(rt(), "IsVIP", 0);
    }
    double now() { return static_cast<double>(rt().services().clock->epochSeconds()); }
    double rainbow() { return currencymanager::getCurrencyAvailableHard(rt()); }
    double raw() { return settings::loadNumber(rt(), "TipJarValue", 0); }
    pf::Text* hudLabel() { return game::state(rt()).display.txtPremium; }

    // The HUD's piggy-bank button, and the screen's slide settled.
    void openFromHud() {
        tap(game::state(rt()).display.btnPremium);
        advance(300);
    }
    pf::Group* openDirect(std::function<void()> onClose = {}) {
        pf::Group* g = tipjarscreen::open(rt(), std::move(onClose));
        advance(300);
        return g;
    }
    // "Later", and the slide away settled.
    void later() {
        tapNamed("laterButton");
        advance(300);
    }
    bool screenShown() { return driver().firstByName("tipjarscreen") != nullptr; }
    // What the topmost Piggy Bank screen shows (null when hidden).
    pf::Text* text(const std::string& name) { return static_cast<pf::Text*>(driver().firstByName(name)); }
    std::string shown(const std::string& name) {
        pf::Text* t = text(name);
        return t ? t->text() : "(hidden)";
    }
    std::string level() { return shown("level"); }
    std::string amount() { return shown("amount"); }
    std::string openLabel() { return shown("openLabel"); }
    std::string freeLine() { return shown("freeLine"); }
    void tapNamed(const std::string& name) {
        tap(driver().firstByName(name));
        advance(20);
    }
    void tapOpen() { tapNamed("openButton"); }
    int shows() { return rt().services().analytics->count("Show_Screen"); }
};

// ---- the rules ---------------------------------------------------------------------------------

TEST(PiggyBankRules, CapacityOpenableAmountAndFullTestForEachKindOfPlayer) {
    struct Case {
        bool member;
        double n, raw;
        std::string platform;
        double capacity, openable;
        bool full;
    };
    const Case cases[] = {
        // A new save.
        {true, 0, 0, "ios", 15000, 0, false},
        {false, 0, 0, "ios", 10000, 0, false},
        // The member factor is the capacity's alone: a member's raw 5,000 opens for 5,000.
        {true, 0, 5000, "ios", 15000, 5000, false},
        {true, 0, 14999, "ios", 15000, 14999, false},
        {true, 0, 15000, "ios", 15000, 15000, true},
        {false, 0, 9999, "ios", 10000, 9999, false},
        {false, 0, 10000, "ios", 10000, 10000, true},
        // With n = 1 the level factor 1.1 makes the jar full before the raw fill reaches 18,000.
        {true, 1, 16363, "ios", 18000, 17999, false},
        {true, 1, 16364, "ios", 18000, 18000, true},
        {false, 2, 5000, "ios", 14000, 6000, false},
        {true, 5, 19999, "ios", 30000, 29998, false},
        {true, 5, 20000, "ios", 30000, 30000, true},
        {false, 10, 15000, "ios", 30000, 30000, true},
        {true, 10, 45000, "ios", 45000, 45000, true},
        // On Kindle a jar at its capacity never counts as full; the amounts are the same.
        {true, 0, 15000, "kindle", 15000, 15000, false},
        {false, 1, 12000, "kindle", 12000, 12000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.member ? "member" : "non-member") << " n=" << c.n << " raw=" << c.raw
                                        << " " << c.platform);
        Jar w({{"StatTipJarOpened", c.n}, {"TipJarValue", c.raw}}, c.member, c.platform);
        EXPECT_EQ(jar::getMaxHoldingAmount(w.rt()), c.capacity);
        EXPECT_EQ(jar::getTipJarValue(w.rt()), c.openable);
        EXPECT_EQ(jar::isTipJarFull(w.rt()), c.full);
        EXPECT_DOUBLE_EQ(jar::getMedalBonus(w.rt()), 1 + c.n / 10);
        // An opening pays exactly what the jar said it would, and empties it.
        const double before = w.rainbow();
        jar::openTipJar(w.rt());
        EXPECT_EQ(w.rainbow() - before, c.openable);
        EXPECT_EQ(w.raw(), 0);
        EXPECT_EQ(jar::getTipJarValue(w.rt()), 0);
        // The opening itself leaves the level to the screen.
        EXPECT_EQ(settings::loadNumber(w.rt(), "StatTipJarOpened", 0), c.n);
    }
}

TEST(PiggyBankRules, AFillIsDoubledForMembersAndStopsAtTheCapacity) {
    Jar member;
    jar::increaseTipJarValue(member.rt(), 7);
    EXPECT_EQ(member.raw(), 14);
    EXPECT_EQ(member.hudLabel()->text(), "14");
    jar::increaseTipJarValue(member.rt(), 7492);  // 14,998
    jar::increaseTipJarValue(member.rt(), 2);     // would be 15,002
    EXPECT_EQ(member.raw(), 15000);
    jar::increaseTipJarValue(member.rt(), 1);
    EXPECT_EQ(member.raw(), 15000);
    EXPECT_EQ(member.hudLabel()->text(), "OPEN IT!");

    Jar other({}, false);
    jar::increaseTipJarValue(other.rt(), 7);
    EXPECT_EQ(other.raw(), 7);
    jar::increaseTipJarValue(other.rt(), 20000);
    EXPECT_EQ(other.raw(), 10000);

    // After a level-raising opening the capacity follows the saved count: 18,000 for a member,
    // and the openable amount is the raw fill times 1.1.
    settings::saveVar(member.rt(), "TipJarValue", 0);
    settings::saveVar(member.rt(), "StatTipJarOpened", 1);
    jar::increaseTipJarValue(member.rt(), 5000);
    EXPECT_EQ(member.raw(), 10000);
    EXPECT_EQ(jar::getTipJarValue(member.rt()), 11000);
    jar::increaseTipJarValue(member.rt(), 5000);
    EXPECT_EQ(member.raw(), 18000);
    EXPECT_EQ(jar::getTipJarValue(member.rt()), 18000);
}

TEST(PiggyBankRules, AFillIsSavedWhenTheHudIsMissingOrItsRefreshFails) {
    // Before start-up builds the scene there is no HUD to tell.
    test::TestGame bare;
    settings::saveVar(bare.rt(), "IsVIP", 1);
    jar::increaseTipJarValue(bare.rt(), 3);
    EXPECT_EQ(settings::loadNumber(bare.rt(), "TipJarValue", 0), 6);

    // The HUD's refresh throws on the way (its burst cannot draw): the fill is saved, the error
    // goes to the error listener and the buyer carries on.
    Jar w;
    FailingRandom failing;
    pf::Random* kept = w.rt().services().random;
    w.game().setRandom(&failing);
    const int errors = w.engine().unhandledErrors();
    bool carriedOn = false;
    jar::increaseTipJarValue(w.rt(), 10);
    carriedOn = true;
    w.game().setRandom(kept);
    EXPECT_TRUE(carriedOn);
    EXPECT_EQ(w.engine().unhandledErrors(), errors + 1);
    EXPECT_EQ(w.raw(), 20);
    EXPECT_EQ(w.hudLabel()->text(), "20");  // set before the burst failed
}

// ---- the screen ----------------------------------------------------------------------------------

TEST(PiggyBankScreen, AMembersFirstOpeningOnANewSaveIsFreeAndKeepsLevelOne) {
    Jar w;
    w.tap(game::state(w.rt()).display.btnPremium);
    EXPECT_EQ(w.played("screenwoosh"), 1);
    const pf::AnalyticsEvent* shown = w.rt().services().analytics->last("Show_Screen");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->params, nlohmann::json({{"name", "TipJar"}}));
    w.advance(300);
    EXPECT_EQ(w.level(), "(level 1)");
    EXPECT_EQ(w.amount(), "0");
    EXPECT_EQ(w.openLabel(), "Free!");
    EXPECT_EQ(w.freeLine(), "You have a free Piggy Bank available!");
    w.shoot("tipjar_newsave");

    const int clicks = w.played("click");
    w.tapOpen();
    EXPECT_EQ(w.played("click"), clicks + 2);  // the button's and the opening's
    EXPECT_EQ(w.played("buy"), 1);
    EXPECT_EQ(w.rainbow(), 0);
    EXPECT_EQ(settings::loadNumber(w.rt(), "LastFreePiggyBank", -1), w.now());
    EXPECT_EQ(settings::loadNumber(w.rt(), "StatTipJarOpened", 0), 0);
    EXPECT_EQ(w.level(), "(level 1)");
    EXPECT_EQ(w.openLabel(), "Open it!");
    EXPECT_EQ(w.freeLine(), "Next free Piggy Bank in 30 days");
    EXPECT_EQ(w.driver().findByName("burstParticle").size(), 50u);
    w.advance(150);
    w.shoot("tipjar_midburst");
}

TEST(PiggyBankScreen, AnOrdinaryOpeningOfAFullJarPaysItAndRaisesTheLevel) {
    Jar w({{"TipJarValue", 15000}, {"PlayerCurrencyHard", 100}});
    settings::saveVar(w.rt(), "LastFreePiggyBank", w.now() - kDay);
    w.openFromHud();
    EXPECT_EQ(w.amount(), "15,000");
    EXPECT_EQ(w.openLabel(), "Open it!");
    EXPECT_EQ(w.freeLine(), "Next free Piggy Bank in 29 days");
    w.shoot("tipjar_full");

    w.tapOpen();
    EXPECT_EQ(w.rainbow(), 15100);
    EXPECT_EQ(w.raw(), 0);
    EXPECT_EQ(settings::loadNumber(w.rt(), "StatTipJarOpened", 0), 1);
    EXPECT_EQ(w.level(), "(level 2)");
    EXPECT_EQ(w.amount(), "0");
    EXPECT_EQ(jar::getMaxHoldingAmount(w.rt()), 18000);
    // The HUD heard of both balances.
    EXPECT_TRUE(test::hudShowsRainbowBalance(w.rt()));
    EXPECT_EQ(w.hudLabel()->text(), "0");

    // A second tap is a second opening: it pays nothing and still raises the level.
    w.tapOpen();
    EXPECT_EQ(w.rainbow(), 15100);
    EXPECT_EQ(settings::loadNumber(w.rt(), "StatTipJarOpened", 0), 2);
    EXPECT_EQ(w.level(), "(level 3)");
    EXPECT_EQ(jar::getMaxHoldingAmount(w.rt()), 21000);
}

TEST(PiggyBankScreen, ThePictureOpensTheJarAtATouchWithoutTheButtonsFeedback) {
    Jar w({{"TipJarValue", 100}});
    settings::saveVar(w.rt(), "LastFreePiggyBank", w.now() - kDay);
    w.openFromHud();
    const int clicks = w.played("click"), buzzes = w.haptics();
    const pf::Point p = w.at(w.driver().firstByName("piggyBank"));
    w.driver().press(p.x, p.y);  // acts on the touch-down
    EXPECT_EQ(w.rainbow(), 100);
    EXPECT_EQ(w.played("click"), clicks + 1);
    EXPECT_EQ(w.haptics(), buzzes);
    w.driver().release(p.x, p.y);
    EXPECT_EQ(w.level(), "(level 2)");
}

TEST(PiggyBankScreen, TheFreeLineCountsDaysFromTheLastFreeOpeningEitherWay) {
    Jar w;
    w.openDirect();
    w.tapOpen();  // the free one
    const double freeAt = w.now();
    w.later();
    ASSERT_FALSE(w.screenShown());

    struct Case {
        double sinceFree;  // seconds from the free opening to the clock
        std::string line, label;
    } cases[] = {
        {1, "Next free Piggy Bank in 30 days", "Open it!"},
        {29 * kDay + 23 * 3600, "Next free Piggy Bank in 1 days", "Open it!"},
        {30 * kDay, "You have a free Piggy Bank available!", "Free!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sinceFree);
        w.game().clock().jump(freeAt + c.sinceFree - w.now());
        w.openDirect();
        EXPECT_EQ(w.freeLine(), c.line);
        EXPECT_EQ(w.openLabel(), c.label);
        w.later();
    }

    // A time in the future counts by its distance: 10 days ahead leaves 20, 31 days ahead is free.
    settings::saveVar(w.rt(), "LastFreePiggyBank", w.now() + 10 * kDay);
    w.openDirect();
    EXPECT_EQ(w.freeLine(), "Next free Piggy Bank in 20 days");
    w.later();
    settings::saveVar(w.rt(), "LastFreePiggyBank", w.now() + 31 * kDay);
    w.openDirect();
    EXPECT_EQ(w.openLabel(), "Free!");
    // Its opening is free: the time is saved as now and the level stays.
    w.tapOpen();
    EXPECT_EQ(settings::loadNumber(w.rt(), "LastFreePiggyBank", 0), w.now());
    EXPECT_EQ(w.level(), "(level 1)");
}

TEST(PiggyBankScreen, ANonMemberSeesNoFreeLineAndEveryOpeningRaisesTheLevel) {
    Jar w({{"TipJarValue", 10000}}, false);
    w.openDirect();
    EXPECT_EQ(w.freeLine(), "(hidden)");
    EXPECT_EQ(w.openLabel(), "Open it!");
    EXPECT_EQ(w.amount(), "10,000");
    w.shoot("tipjar_nonmember");
    w.tapOpen();
    EXPECT_EQ(w.rainbow(), 10000);
    EXPECT_EQ(w.level(), "(level 2)");
    EXPECT_EQ(w.freeLine(), "(hidden)");
    EXPECT_EQ(jar::getMaxHoldingAmount(w.rt()), 12000);
}

TEST(PiggyBankScreen, LaterRunsTheCloseCallbackBeforeTheSlideAndNothingElseCloses) {
    Jar w;
    bool called = false, restingThen = false, blockedThen = true;
    pf::Group* group = w.openDirect([&] {
                            called = true;
                            restingThen = w.driver().firstByName("tipjarscreen")->y == 0;
                            blockedThen = blockers::isActive(w.rt());
                        });
    // No back key and no corner close: the screen stays.
    w.driver().key("back");
    w.advance(300);
    EXPECT_FALSE(called);
    EXPECT_TRUE(w.screenShown());
    EXPECT_EQ(shoptest::child(group, "close"), nullptr);
    EXPECT_EQ(shoptest::child(group, "backButton"), nullptr);

    const int clicks = w.played("click");
    w.tap(w.driver().firstByName("laterButton"));
    EXPECT_TRUE(called);
    EXPECT_TRUE(restingThen);
    EXPECT_FALSE(blockedThen);
    EXPECT_EQ(w.played("click"), clicks + 1);
    EXPECT_TRUE(blockers::isActive(w.rt()));  // nothing is touched while it slides
    EXPECT_GT(group->y, 0);
    w.advance(300);
    EXPECT_FALSE(w.screenShown());
    EXPECT_FALSE(blockers::isActive(w.rt()));
}

TEST(PiggyBankScreen, TheBurstAndTheStarburstsStepOncePerDisplayedFrame) {
    Jar w;
    w.openDirect();
    std::vector<pf::DisplayObject*> stars = w.driver().findByName("piggyStarburst");
    ASSERT_EQ(stars.size(), 2u);
    w.tapOpen();
    const std::vector<pf::DisplayObject*> particles = w.driver().findByName("burstParticle");
    ASSERT_EQ(particles.size(), 50u);
    // Where everything stands, and how far it goes in one frame of 250 ms and one of 5 ms.
    auto spread = [&] {
        double d = 0;
        for (pf::DisplayObject* p : particles) d += std::abs(p->x - 160) + std::abs(p->y);
        return d;
    };
    const double rest = spread(), turn0 = stars[0]->rotation, turn1 = stars[1]->rotation;
    const double scale0 = stars[0]->xScale;
    w.engine().advanceFrame(250);
    const double afterLong = spread();
    w.engine().advanceFrame(5);
    const double afterShort = spread();
    EXPECT_GT(afterLong, rest);
    EXPECT_NEAR(afterShort - afterLong, afterLong - rest, 1e-6);
    EXPECT_NEAR(stars[0]->rotation - turn0, 2 * 0.3, 1e-9);
    EXPECT_NEAR(stars[1]->rotation - turn1, -2 * 0.4, 1e-9);
    EXPECT_NEAR(std::abs(stars[0]->xScale - scale0), 2 * 0.007, 1e-9);

    // The first starburst breathes between 1.2 and 1.6, the second between 1.0 and 1.4.
    double low0 = 9, high0 = 0, low1 = 9, high1 = 0;
    for (int i = 0; i < 200; ++i) {
        w.engine().advanceFrame();
        low0 = std::min(low0, stars[0]->xScale), high0 = std::max(high0, stars[0]->xScale);
        low1 = std::min(low1, stars[1]->xScale), high1 = std::max(high1, stars[1]->xScale);
    }
    EXPECT_NEAR(low0, 1.2, 0.01);
    EXPECT_NEAR(high0, 1.6, 0.01);
    EXPECT_NEAR(low1, 1.0, 0.01);
    EXPECT_NEAR(high1, 1.4, 0.01);
    // Every particle has lived its 40 to 80 frames and gone.
    EXPECT_TRUE(w.driver().findByName("burstParticle").empty());
}

TEST(PiggyBankScreen, TheBurstFadesOverItsLastTwentyFrames) {
    Jar w;
    w.openDirect();
    // Every draw 0: the larger size, steps of -5, a turn of -15 and the shortest life, 40 frames.
    pf::ScriptedRandom zeros({0});
    pf::Random* kept = w.rt().services().random;
    w.game().setRandom(&zeros);
    w.tapOpen();
    w.game().setRandom(kept);
    std::vector<pf::DisplayObject*> particles = w.driver().findByName("burstParticle");
    ASSERT_EQ(particles.size(), 50u);
    pf::DisplayObject* p = particles[0];
    EXPECT_EQ(p->width(), 60);
    const long age = std::lround((160 - p->x) / 5);  // frames stepped since the opening
    for (long i = age; i < 19; ++i) w.engine().advanceFrame();
    EXPECT_EQ(p->alpha, 1);
    w.engine().advanceFrame();  // 20 frames left
    EXPECT_NEAR(p->alpha, 0.95, 1e-6);
    for (int i = 0; i < 19; ++i) w.engine().advanceFrame();
    EXPECT_LT(p->alpha, 0.06);
    EXPECT_EQ(w.driver().findByName("burstParticle").size(), 50u);
    w.engine().advanceFrame();  // its 40th
    EXPECT_TRUE(w.driver().findByName("burstParticle").empty());
}

TEST(PiggyBankScreen, TheInfoIconExplainsTheJar) {
    Jar w;
    w.openDirect();
    w.tapNamed("infoIcon");
    w.advance(400);
    const auto& shown = w.rt().get<customalert::Log>().shown;
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().title, "Piggy Bank");
    EXPECT_EQ(shown.back().message,
              "Fills up with Magic Cookies with each upgrade or purchase. Resets after opening.\n\n"
              "The max capacity and fill up speed will increase each time you open it.");
}

// ---- the ways in --------------------------------------------------------------------------------

TEST(PiggyBankWaysIn, TheFullBannersLeadToTheScreen) {
    Jar w({{"TipJarValue", 15000}});
    // The UI kit's banner: its OPEN IT! button, on release.
    helper::TipJarBanner& kit = helper::makeTipJarFullBanner(w.rt());
    kit.group()->x = 160;
    kit.group()->y = 240;
    w.advance(20);
    w.tap(kit.button());
    w.advance(300);
    EXPECT_TRUE(w.screenShown());
    EXPECT_EQ(w.shows(), 1);
}

TEST(PiggyBankWaysIn, TheHubBannerTakesNoTouchesAndStopsItsSparklesBeforeRemoval) {
    Jar w({{"TipJarValue", 15000}});
    tipjarbanner::Banner& b = tipjarbanner::create(w.rt());
    b.group()->x = 160;
    b.group()->y = w.rt().globals().maxVisibleY - 82;
    w.advance(1000);
    EXPECT_NEAR(b.group()->width(), 310, 1);
    EXPECT_NE(w.driver().firstByText("Your Magical Tip Jar is FULL!"), nullptr);
    EXPECT_NE(w.driver().firstByText("Claim your Rainbow Cookies!"), nullptr);
    EXPECT_NE(w.driver().firstByText("OPEN IT!"), nullptr);
    w.shoot("tipjar_hubbanner");
    // A touch passes through it to what lies beneath.
    for (pf::DisplayObject* o : w.engine().hitTest(160, b.group()->y))
        for (const pf::DisplayObject* up = o; up; up = up->parent()) EXPECT_NE(up, b.group()) << o->name;
    EXPECT_TRUE(b.sparkles()->sparkling());
    b.willRemove();
    EXPECT_FALSE(b.sparkles()->sparkling());
    b.group()->removeSelf();
}

TEST(PiggyBankWaysIn, TheJarButtonSlidesInForThreeSecondsForABakerFarAlong) {
    // e^15 cookies ever earned is 15 bakery points.
    Jar w({{"MasterLifetimeCurrency", 4e6}});
    pf::Group* button = jar::jarButton(w.rt());
    ASSERT_NE(button, nullptr);
    const Globals& g = w.rt().globals();
    const double resting = g.maxVisibleX + 100;
    EXPECT_EQ(button->x, resting);
    jar::showJar(w.rt());  // 15 points needed: 4,000,000 gives ln = 15.2
    w.advance(600);
    EXPECT_EQ(button->x, g.maxVisibleX - 40);
    auto* label = static_cast<pf::Text*>(shoptest::child(button, "tipJarLabel"));
    EXPECT_EQ(label->text(), "0");
    w.shoot("tipjar_jarbutton");
    // A second call while it shows restarts the three seconds and does not move it.
    w.advance(2000);
    jar::showJar(w.rt());
    w.advance(2000);
    EXPECT_EQ(button->x, g.maxVisibleX - 40);
    w.advance(1600);
    EXPECT_EQ(button->x, resting);

    // Touching the jar opens the screen.
    jar::showJar(w.rt());
    w.advance(600);
    settings::saveVar(w.rt(), "TipJarValue", 15000);
    jar::setAmount(w.rt(), jar::getTipJarValue(w.rt()));
    EXPECT_EQ(label->text(), "OPEN IT!");
    w.tap(shoptest::child(button, "tipJarPicture"));
    w.advance(300);
    EXPECT_TRUE(w.screenShown());
}

TEST(PiggyBankWaysIn, TheJarButtonStaysAwayWhenItMayNotShow) {
    struct Case {
        const char* why;
        shoptest::SaveKeys save;
        std::string platform;
    } cases[] = {
        {"too few bakery points", {{"MasterLifetimeCurrency", 3e6}}, "ios"},
        {"tips switched off", {{"MasterLifetimeCurrency", 4e6}, {"ShouldShowTip", 0}}, "ios"},
        {"Kindle", {{"MasterLifetimeCurrency", 4e6}}, "kindle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Jar w(c.save, true, c.platform);
        jar::showJar(w.rt());
        w.advance(600);
        EXPECT_EQ(jar::jarButton(w.rt())->x, w.rt().globals().maxVisibleX + 100);
    }
}

TEST(PiggyBankWaysIn, TheScenesLoopTurnsTheJarsStarbursts) {
    Jar w;
    std::vector<pf::DisplayObject*> bursts;
    pf::Group* button = jar::jarButton(w.rt());
    for (int i = 0; i < button->numChildren(); ++i)
        if (button->child(i)->name == "tipJarStarburst") bursts.push_back(button->child(i));
    ASSERT_EQ(bursts.size(), 2u);
    const double outer = bursts[0]->rotation, inner = bursts[1]->rotation;
    jar::frameLoop(w.rt(), 2);
    EXPECT_NEAR(bursts[1]->rotation - inner, 0.5, 1e-9);
    EXPECT_NEAR(bursts[0]->rotation - outer, -0.4, 1e-9);
}

}  // namespace
