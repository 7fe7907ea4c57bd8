// The bakery upgrade popup played as a player would: paging with the arrows, the looks of a
// bakery as the customers come and go, the shortage answer, the confirmation that starts the
// chosen bakery, and closing. Each look is also audited and kept as a picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "catalogue/bakerylist.h"
#include "core/blockers.h"
#include "core/seams.h"
#include "core/settings.h"
#include "core/shake.h"
#include "platform/display.h"
#include "platform/driver.h"
#include "scene/customalertbakery.h"
#include "scenegame.h"
#include "support/layoutaudit.h"
#include "support/shots.h"

namespace {

using namespace dd;
using customalertbakery::BakeryPopup;
using customalertbakery::Look;
using scenetest::SaveKeys;
using scenetest::SceneGame;

// Cookies of this bakery that draw at least 1,000 customers (enough for Pirate) and at least
// 5,000 (Ancient Egypt as well): customers are the cookies to the power 0.18.
constexpr double kPirateCookies = 1e17;   // 1,148 customers
constexpr double kEgyptCookies = 1e21;    // 6,025 customers

// Members are built in the order they are declared, so the driver, which needs the game's engine,
// has to stay below the game. The popup pointer does not own its target: once the popup has
// closed, its group is gone from the engine and the pointer must not be used.
struct Popup {
    explicit Popup(SaveKeys save = {}) : game(std::move(save)), driver(game.game().engine()) {
        // The blockers must exist before the popup does, because the popup holds one from the
        // moment it is created until it has finished opening.
        blockers::create(game.rt());
        popup = &customalertbakery::create(game.rt());
        // Outlasts the opening, during which the arrows ignore touches; a shorter wait would make
        // the first tap of a test do nothing.
        driver.wait(350);
    }
    void tap(pf::DisplayObject* o) {
        const pf::Point c = pf::Driver::centre(*o);
        driver.tap(c.x, c.y);
    }
    void right() { tap(popup->rightArrow()); }
    void left() { tap(popup->leftArrow()); }
    // Writes the save and nothing else. An open popup notices at its next 500 ms reading or at a
    // page change, so a test has to wait or turn the page before checking the look.
    void setBakeryCookies(double cookies) { settings::saveVar(game.rt(), "PlayerCurrencyBakery", cookies); }
    SceneGame game;
    pf::Driver driver;
    BakeryPopup* popup = nullptr;
};

TEST(BakeryPopup, OpensOnTheCurrentBakeryAndTheArrowsWrapBothWays) {
    Popup p;
    BakeryPopup& b = *p.popup;
    EXPECT_EQ(b.shownIndex(), 1);
    EXPECT_EQ(b.look(), Look::Current);
    EXPECT_EQ(b.neededText()->text(), "Current bakery");
    EXPECT_FALSE(b.upgradeButton()->isVisible);
    EXPECT_FALSE(b.captionText()->isVisible);
    EXPECT_EQ(b.nameText()->text(), "Classic");
    EXPECT_EQ(b.customersText()->text(), "0");

    p.left();
    EXPECT_EQ(b.shownIndex(), 12);
    EXPECT_EQ(b.look(), Look::Locked);
    p.right();
    EXPECT_EQ(b.shownIndex(), 1);
    // Twelve steps from page 1 go once round: expected 12 gives 11 % 12 + 1 = 12, and expected 13
    // gives 12 % 12 + 1 = 1, the wrap back to the start.
    for (int expected = 2; expected <= 13; ++expected) {
        p.right();
        const int index = (expected - 1) % 12 + 1;
        ASSERT_EQ(b.shownIndex(), index);
        // The row counts from 0 and the pages from 1, hence i + 1. Checking all twelve cookies
        // also catches one left bright from the page before.
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(b.rowCookies()[i]->fill.r, i + 1 == index ? 1.0f : 0.5f) << "shown " << index << ", cookie " << i;
    }
    // One tap left, one back and the twelve of the loop: a click for each page turn, wraps
    // included.
    EXPECT_EQ(p.game.game().timesPlayed("click"), 14);
}

TEST(BakeryPopup, HiddenBakeriesNeverBoughtAreSkippedByBothArrows) {
    Popup p;
    bakeryList::BakeryRecord* pirate = bakeryList::find(p.game.rt(), "Pirate");
    // Changes the running game's catalogue record while the popup is open, so the arrows must look
    // at the record on each tap rather than at a list made on opening.
    pirate->isHidden = true;
    p.right();
    EXPECT_EQ(p.popup->shownIndex(), 3);
    p.left();
    EXPECT_EQ(p.popup->shownIndex(), 1);
    pirate->boughtDate = "March 01, 2026";  // a hidden bakery once bought shows
    p.right();
    EXPECT_EQ(p.popup->shownIndex(), 2);
}

TEST(BakeryPopup, EarlierBakeriesShowPreviousAndNoButton) {
    Popup p({{"CurrentActiveBakery", 4}});
    BakeryPopup& b = *p.popup;
    EXPECT_EQ(b.nameText()->text(), "Ice Age");
    EXPECT_EQ(b.infoText()->text(), customalertbakery::kInfoPlaceholder);
    p.left();
    EXPECT_EQ(b.shownIndex(), 3);
    EXPECT_EQ(b.look(), Look::Previous);
    EXPECT_EQ(b.neededText()->text(), "Previous bakery");
    EXPECT_FALSE(b.upgradeButton()->isVisible);
    EXPECT_EQ(b.nameText()->text(), "Ancient Egypt");
    // The same bakery shows a different placeholder when it is open for upgrade,
    // kOpenInfoPlaceholder, so the text depends on the look as well as on the bakery.
    EXPECT_EQ(b.infoText()->text(), customalertbakery::kInfoPlaceholder);
}

// The customers are read again every 500 ms, and the look follows them both ways.
TEST(BakeryPopup, TheLookFollowsTheCustomersWithinHalfASecond) {
    Popup p;
    BakeryPopup& b = *p.popup;
    p.right();
    ASSERT_EQ(b.look(), Look::Locked);
    EXPECT_EQ(b.nameText()->text(), "???");
    EXPECT_EQ(b.infoText()->text(), "???");
    EXPECT_EQ(b.neededText()->text(), "1,000");
    EXPECT_LT(b.picture()->fill.r, 0.1f);
    EXPECT_EQ(b.captionText()->fill.r, 0.8f);

    p.setBakeryCookies(kPirateCookies);
    // One full reading interval, so a reading falls within the wait wherever in the interval the
    // save was changed.
    p.driver.wait(500);
    EXPECT_EQ(b.look(), Look::Open);
    EXPECT_EQ(b.customersText()->text(), "1,148");
    EXPECT_EQ(b.nameText()->text(), "Pirate");
    EXPECT_EQ(b.infoText()->text(), *bakeryList::find(p.game.rt(), "Pirate")->displayInfo);
    EXPECT_EQ(b.picture()->fill.r, 1.0f);
    EXPECT_EQ(b.captionText()->fill.r, 1.0f);
    EXPECT_TRUE(b.upgradeButton()->isVisible);

    // Having been open does not stick: with the cookies back at 0 the customers are 0 again, below
    // the 1,000 needed, and the bakery locks.
    p.setBakeryCookies(0);
    p.driver.wait(500);
    EXPECT_EQ(b.look(), Look::Locked);

    // No wait follows on purpose. The last reading was 0 customers, so Ancient Egypt, which needs
    // 5,000, shows as open only if the page turn itself reads the 6,025.
    p.setBakeryCookies(kEgyptCookies);
    p.right();  // a page change refreshes at once
    EXPECT_EQ(b.look(), Look::Open);
    EXPECT_EQ(b.infoText()->text(), customalertbakery::kOpenInfoPlaceholder);
}

TEST(BakeryPopup, TooFewCustomersSoundAndShakeTheButtonAndChangeNothing) {
    Popup p;
    p.right();
    // The whole save is compared, not single keys, so anything a refused tap might write is
    // caught.
    const auto before = settings::saveTable(p.game.rt());
    p.tap(p.popup->upgradeButton());
    EXPECT_EQ(p.game.game().timesPlayed("notenough"), 1);
    // Checked straight after the tap, while the shake is still running; the 300 ms wait below lets
    // it end before the resting place is checked.
    EXPECT_TRUE(shake::isRunning(p.game.rt()));
    EXPECT_EQ(p.driver.firstByText(customalertbakery::kConfirmTitle), nullptr);
    p.driver.wait(300);
    EXPECT_EQ(p.popup->upgradeButton()->x, 0);  // back where it rests
    EXPECT_EQ(settings::saveTable(p.game.rt()), before);
}

TEST(BakeryPopup, AConfirmedUpgradeStartsTheChosenBakeryAndCloses) {
    // Enough customers for the third bakery, and 30 of an owned item so that its reset to 0 by the
    // upgrade can be seen.
    Popup p({{"PlayerCurrencyBakery", kEgyptCookies}, {"Owneds1", 30}});
    Runtime& rt = p.game.rt();
    // A reference, so the checks further down read the game's live flag and not the value it had
    // here.
    bool& fieldControls = p.game.state().display.canPressButtons;
    fieldControls = false;  // the field handed over while the popup shows
    p.right();
    p.right();
    ASSERT_EQ(p.popup->look(), Look::Open);

    // "No" leaves everything as it was.
    p.tap(p.popup->upgradeButton());
    ASSERT_NE(p.driver.firstByText(customalertbakery::kConfirmTitle), nullptr);
    EXPECT_NE(p.driver.firstByText(customalertbakery::kConfirmMessage), nullptr);
    p.driver.wait(350);
    ASSERT_TRUE(p.driver.tapText("No"));
    p.driver.wait(350);
    // The fallback is 1 because a save that was never upgraded may lack the key. After "Yes" the
    // fallback is -1, so there a missing key fails the test.
    EXPECT_EQ(settings::loadNumber(rt, "CurrentActiveBakery", 1), 1);
    EXPECT_TRUE(p.popup->isOpen());

    p.tap(p.popup->upgradeButton());
    p.driver.wait(350);
    // Taken before "Yes", since afterwards the popup closes and can be looked up only by its id.
    const pf::ObjectId group = p.popup->group()->id();
    ASSERT_TRUE(p.driver.tapText("Yes"));
    EXPECT_EQ(settings::loadNumber(rt, "CurrentActiveBakery", -1), 3);
    EXPECT_EQ(settings::loadNumber(rt, "StatBakeryUpgrades", -1), 1);
    EXPECT_EQ(settings::loadNumber(rt, "Owneds1", -1), 0);
    EXPECT_EQ(p.game.state().income.bakeryBoost, 25);
    // The upgrade is saved at once, but the field stays without control until the closing has run
    // its course.
    EXPECT_FALSE(fieldControls);
    p.driver.wait(300);
    EXPECT_EQ(p.game.game().engine().findById(group), nullptr);  // removed and released
    EXPECT_TRUE(fieldControls);  // closed back to the field
    EXPECT_FALSE(blockers::isActive(rt));
}

TEST(BakeryPopup, TakesInputOnlyOnceOpenAndClosesBackToTheField) {
    // Built by hand instead of with Popup, whose constructor waits until the opening is over; this
    // test needs the moments before that.
    SceneGame g;
    Runtime& rt = g.rt();
    pf::Engine& e = g.game().engine();
    pf::Driver d(e);
    blockers::create(rt);
    g.state().display.canPressButtons = false;  // the field handed over while the popup shows
    // Counted before the popup exists and compared at the end, so a timer left running after the
    // close, such as the 500 ms reading, would show.
    const int timers = e.timers().count();
    BakeryPopup& b = customalertbakery::create(rt);
    const pf::ObjectId group = b.group()->id();
    EXPECT_TRUE(blockers::isActive(rt));
    EXPECT_EQ(b.content()->xScale, 0.01);
    d.wait(100);
    // Straight to the arrow, past the blocker that holds every touch meanwhile.
    const pf::Point arrow = pf::Driver::centre(*b.rightArrow());
    // A tap is a Began and an Ended. Sent directly to the arrow, they show that the arrow itself
    // refuses input while opening, even without the blocker in front.
    for (pf::Phase phase : {pf::Phase::Began, pf::Phase::Ended})
        b.rightArrow()->dispatchTouch({.phase = phase, .x = arrow.x, .y = arrow.y, .xStart = arrow.x,
                                       .yStart = arrow.y, .target = b.rightArrow()});
    EXPECT_EQ(b.shownIndex(), 1);
    // With the 100 ms above this makes 350 ms, enough for the scale to reach 1 and the blocker to
    // be let go.
    d.wait(250);
    EXPECT_FALSE(blockers::isActive(rt));
    EXPECT_EQ(b.content()->xScale, 1);

    const pf::Point c = pf::Driver::centre(*b.closeButton());
    d.tap(c.x, c.y);
    EXPECT_EQ(g.game().timesPlayed("click"), 1);
    // The blocker returns for the closing, so the screen takes no further touches until the popup
    // is gone.
    EXPECT_TRUE(blockers::isActive(rt));
    d.wait(260);
    EXPECT_EQ(e.findById(group), nullptr);  // removed and released
    EXPECT_TRUE(g.state().display.canPressButtons);  // closed back to the field
    EXPECT_FALSE(blockers::isActive(rt));
    EXPECT_EQ(e.timers().count(), timers);
}

// ---- each look, audited and kept as a picture under build/screenshots/ ----------------------------

std::function<void(pf::Driver&)> tapNamed(std::vector<std::string> names) {
    // The names are moved into the function because it runs later, when the caller's list may no
    // longer exist.
    return [names = std::move(names)](pf::Driver& d) {
        for (const std::string& n : names) {
            pf::DisplayObject* o = d.firstByName(n);
            // A failed ASSERT returns from this function alone: the remaining taps are skipped,
            // while the audit around it carries on.
            ASSERT_NE(o, nullptr) << n;
            const pf::Point c = pf::Driver::centre(*o);
            d.tap(c.x, c.y);
            d.wait(350);
        }
    };
}

TEST(BakeryPopup, EachLookFitsAndIsKeptAsAPicture) {
    struct Case {
        const char* look;
        nlohmann::json save;
        std::vector<std::string> taps;
    } cases[] = {
        {"current", nlohmann::json::object(), {}},
        {"previous", {{"CurrentActiveBakery", 3}}, {"arrowLeft"}},
        {"locked", nlohmann::json::object(), {"arrowRight"}},
        {"open", {{"PlayerCurrencyBakery", kPirateCookies}}, {"arrowRight"}},
    };
    for (const Case& c : cases) {
        // Problems come back as texts and are added as non-fatal failures, so a look that does not
        // fit does not keep the later ones from being checked.
        auto problems = test::auditScreen(
            {.open = [](Runtime& rt) { return (void)customalertbakery::create(rt), true; },
             .steps = tapNamed(c.taps),
             .prepare =
                 [&](const std::filesystem::path& docs) {
                     nlohmann::json save = c.save;
                     // Gives the "current" and "locked" cases, whose save is an empty object, at
                     // least one entry to write.
                     save["DummyEntry"] = "1";
                     // The stream is a temporary, closed at the end of this statement, so the file
                     // is complete when the function returns.
                     std::ofstream(docs / settings::kSaveFileName) << settings::encodeSaveText(save);
                 },
             .screenshot = (test::shotDir() / ("customalertbakery_" + std::string(c.look) + ".png")).string()});
        for (const std::string& problem : problems) ADD_FAILURE() << c.look << ": " << problem;
    }
}

}  // namespace
