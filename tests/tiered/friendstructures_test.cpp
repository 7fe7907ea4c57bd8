// The quantity picker and the Friend Structures screen played from prepared saves: the picker's
// highlight, a choice read back from the save, a quick second touch, the close button and the dim
// layer; the friend screen's locks below and at their Friend Points, prices and outputs, batches
// that run short, the funnel event and the achievements, the referral count arriving while the
// screen is up and after it has gone, a row opened and closed, the quantity button, the
// recolouring gate and the way back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "catalogue/buildinglist.h"
#include "catalogue/structlist.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/settings.h"
#include "online/friendbonusmanager.h"
#include "platform/engine.h"
#include "platform/http.h"
#include "scene/game.h"
#include "tieredworld.h"
#include "scene/rowparts.h"
#include "tiered/boostbuildingupgradesscreen.h"
#include "tiered/changebuyspeed.h"
#include "tiered/friendbuildingupgradesscreen.h"
#include "tiered/goldbuildingupgradesscreen.h"
#include "tiered/structupgradesscreen.h"

namespace {

using namespace dd;
using tieredtest::TieredWorld;
namespace bl = buildingList;
namespace fs = friendbuildingupgradesscreen;
namespace cbs = changebuyspeed;

// A key missing from the save reads as 0, so an expectation of 0 holds both for a key never
// written and for one stored as 0.
double saved(TieredWorld& w, const std::string& key) { return settings::loadNumber(w.rt(), key, 0); }

// Touches down and up at the object's centre with no time between. The touch goes to a point, not
// to the object, so whatever lies on top there receives it; the dim layer case relies on this. A
// null object fails the assertion and returns from this helper only, and the calling test runs on.
void press(TieredWorld& w, const pf::DisplayObject* o) {
    ASSERT_NE(o, nullptr);
    const pf::Point c = pf::Driver::centre(*o);
    w.driver().press(c.x, c.y);
    w.driver().release(c.x, c.y);
}

// Looks the object up by id because a pointer or reference may dangle once the object has been
// destroyed. Callers take the id while the object is still up. An object still found but marked
// removed counts as gone too.
bool gone(TieredWorld& w, pf::ObjectId id) {
    const pf::DisplayObject* o = w.rt().engine().findById(id);
    return !o || o->removed();
}

// ---- the quantity picker -------------------------------------------------------------------------

const pf::Color kGreyButton = pf::Color::rgb255(90, 90, 90);
const pf::Color kGreyLabel = pf::Color::rgb255(140, 140, 140);
const pf::Color kLitLabel = pf::Color::rgb255(35, 71, 83);
const pf::Color kWhite{1, 1, 1, 1};

// Which buttons are lit, 1, 10, 100.
std::vector<bool> litButtons(cbs::Picker& p) {
    // The picture's fill alone decides whether a button counts as lit; the label must then agree
    // with it. An unlit picture must be exactly the grey, so a colour halfway between the two
    // fails instead of passing as unlit. The mismatch is reported with the button's quantity.
    std::vector<bool> lit;
    for (const cbs::SpeedButton& b : p.buttons()) {
        const bool on = b.picture->fill == kWhite;
        EXPECT_EQ(b.label->fill, on ? kLitLabel : kGreyLabel) << b.speed;
        if (!on) {
            EXPECT_EQ(b.picture->fill, kGreyButton) << b.speed;
        }
        lit.push_back(on);
    }
    return lit;
}

// A save without the key lights 1, and a stored 10 or 100 lights its own button. A stored 5
// matches none of the three, so all stay grey: the picker does not fall back to 1 or to the
// nearest quantity.
TEST(QuantityPicker, ItsDefaultsLayoutAndTheStoredQuantityLit) {
    struct Case {
        const char* stored;  // nullptr: unset
        std::vector<bool> lit;
    } cases[] = {{nullptr, {true, false, false}}, {"10", {false, true, false}}, {"100", {false, false, true}},
                 {"5", {false, false, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "unset");
        nlohmann::json save = nlohmann::json::object();
        // Stored as a JSON number, not as text. In the unset case the key is left out altogether,
        // so the default is what gets exercised.
        if (c.stored) save["StructureBuySpeed"] = std::stod(c.stored);
        TieredWorld w(save);
        // The buttons argument is ignored: one close button, none of the labels passed.
        cbs::Picker& p = cbs::create(w.rt(), {.buttons = {"Yes", "Maybe"}});
        // Long enough for the panel to finish growing. At 150 ms it is still not open, and the dim
        // layer rests at 0.7 only once the growth is over.
        w.advance(350);
        EXPECT_EQ(p.title()->text(), "Buy/Sell Quantity");
        EXPECT_EQ(p.message()->text(),
                  "Choose how many structures you buy or sell when tapping the BUY/SELL buttons.");
        EXPECT_EQ(w.driver().findByName("closeButton").size(), 1u);
        EXPECT_EQ(w.driver().firstByText("Yes"), nullptr);
        EXPECT_EQ(p.buttons()[1].group->x - p.buttons()[0].group->x, 70);
        EXPECT_EQ(p.buttons()[2].group->x - p.buttons()[1].group->x, 70);
        EXPECT_EQ(litButtons(p), c.lit);
        EXPECT_DOUBLE_EQ(p.dimLayer()->alpha, 0.7);
    }
}

// Touches are followed on a timeline that starts at the first press: a second press at 50 ms is
// swallowed, and by 150 ms the button accepts again. The saved quantity is checked right after the
// press, before any time passes, so the write cannot depend on the pop ending or the picker
// closing.
TEST(QuantityPicker, AChoiceIsSavedAtOnceAndTheSecondQuickTouchWaitsForThePop) {
    TieredWorld w;
    cbs::Picker& p = cbs::create(w.rt());
    // The buttons answer while the panel is still growing.
    w.advance(100);
    // Clicks are counted from here, so sounds played while the picker was being created do not
    // matter.
    const int clicks = w.played("click");
    press(w, p.buttons()[1].picture);
    EXPECT_EQ(saved(w, "StructureBuySpeed"), 10);
    EXPECT_EQ(litButtons(p), (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(p.buttons()[1].canPress);
    // A second touch within the pop (100 ms) is ignored; after it, "10" again pops again.
    w.advance(50);
    press(w, p.buttons()[1].picture);
    // One click for two presses: the ignored touch makes no sound either.
    EXPECT_EQ(w.played("click"), clicks + 1);
    w.advance(100);
    EXPECT_TRUE(p.buttons()[1].canPress);
    press(w, p.buttons()[1].picture);
    // Choosing the quantity that is already lit is still a full press, with its click and its pop,
    // not a no-op.
    EXPECT_EQ(w.played("click"), clicks + 2);
    EXPECT_FALSE(p.buttons()[1].canPress);
    w.advance(300);
    // "100", then it stays open and the save keeps the choice through a restart of the table.
    press(w, p.buttons()[2].picture);
    EXPECT_EQ(saved(w, "StructureBuySpeed"), 100);
    EXPECT_TRUE(p.isOpen());
    EXPECT_EQ(litButtons(p), (std::vector<bool>{false, false, true}));
}

// Follows one picker through growing, open, closing and gone. The close button works only in the
// open state, and the callback must hear a single "no" over the whole life of the picker.
TEST(QuantityPicker, CloseActsOnlyOnceOpenAndAlwaysSaysNo) {
    TieredWorld w;
    std::vector<std::string> heard;
    cbs::Picker& p = cbs::create(w.rt(), {.onClose = [&](const std::string& a) { heard.push_back(a); }});
    // Taken now because the picker is destroyed at the end of its closing animation, after which p
    // must not be used.
    const pf::ObjectId id = p.group()->id();
    // Still growing: the close button is inert.
    w.advance(150);
    EXPECT_FALSE(p.isOpen());
    EXPECT_GT(p.dimLayer()->alpha, 0.1);
    // Strictly between the two bounds shows that the fade is under way: neither still at its start
    // nor already at its resting 0.7.
    EXPECT_LT(p.dimLayer()->alpha, 0.7);
    press(w, p.closeButton());
    EXPECT_TRUE(heard.empty());
    // 150 + 200 = 350 ms since creation, the same wait the other picker tests use to reach the
    // open state.
    w.advance(200);
    ASSERT_TRUE(p.isOpen());
    press(w, p.buttons()[2].picture);
    w.advance(120);
    press(w, p.closeButton());
    // The callback is heard on the press itself, before the closing animation has run, and
    // isOpen() turns false at the same moment. That state change is what makes the next press on
    // the button inert.
    EXPECT_EQ(heard, (std::vector<std::string>{"no"}));
    EXPECT_FALSE(p.isOpen());
    // Closing: a second press does nothing; the panel shrinks and fades, then the popup goes.
    press(w, p.closeButton());
    EXPECT_EQ(heard.size(), 1u);
    w.advance(200);
    // 200 ms into the closing the panel is still there and partly faded; by 300 ms the whole popup
    // has been removed.
    EXPECT_LT(p.panel()->alpha, 1);
    EXPECT_LT(p.dimLayer()->alpha, 0.7);
    w.advance(100);
    EXPECT_TRUE(gone(w, id));
    // The "no" does not undo anything: the quantity was saved when its button was pressed.
    EXPECT_EQ(saved(w, "StructureBuySpeed"), 100);
}

// ---- the Friend Structures screen ------------------------------------------------------------

fs::Screen& openFriends(TieredWorld& w) {
    // The 600 ms let the screen finish arriving before anything is tapped. The returned reference
    // is good only while the screen is up, so tests that leave the screen take its group's id
    // first.
    fs::Screen& s = fs::create(w.rt());
    w.advance(600);
    return s;
}

// Scrolls the row to the middle of the list, then taps one of its controls.
void tapInRow(TieredWorld& w, fs::Screen& s, fs::Row& row, const pf::DisplayObject* control) {
    // Scrolling down means a negative position. A row at y 400 gives -(400 - 150) = -250, which
    // brings it to 150 in the visible part of the list. Without this a lower row could lie outside
    // the view, where its control cannot be tapped.
    s.list().list()->setScrollPosition(0, -(row.group()->y - 150));
    w.tap(control);
}

// The press is aimed at the back button's position, but the dim layer above must take it. Neither
// may react: the picker must not close as if dismissed, and the screen must not leave.
TEST(QuantityPicker, TheDimLayerTakesATouchAndTheScreenBelowHearsNothing) {
    TieredWorld w;
    fs::Screen& s = openFriends(w);
    const pf::ObjectId screen = s.group()->id();
    press(w, s.quantityButton());
    w.advance(350);
    const pf::DisplayObject* picker = w.named("changebuyspeed");
    ASSERT_NE(picker, nullptr);
    const pf::ObjectId pickerId = picker->id();
    const int clicks = w.played("click");
    // The back button lies under the dim layer, outside the panel.
    press(w, s.list().screen().backButton());
    // As long as the wait after which a back press that does get through has removed the screen,
    // so a late reaction would show by now.
    w.advance(600);
    EXPECT_FALSE(gone(w, pickerId));
    EXPECT_EQ(w.named("changebuyspeedPanel")->alpha, 1);
    EXPECT_FALSE(gone(w, screen));
    EXPECT_EQ(w.played("click"), clicks);
}

// The points are chosen around the thresholds: 1 is one short of the first, 2, 5 and 12 hit a
// threshold exactly, and 4 falls between 3 and 5 and so opens two rows. Reaching the number is
// enough; it need not be exceeded.
TEST(FriendStructures, RowsLockBelowTheirFriendPointsAndOpenAtThem) {
    // Friend1 .. Friend5 need 2, 3, 5, 8 and 12 Friend Points.
    struct Case {
        double points;
        int unlocked;
    } cases[] = {{1, 0}, {2, 1}, {4, 2}, {5, 3}, {12, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        // With 1e40 cookies price is no reason for a dark background, so a dark row here can only
        // come from its lock.
        TieredWorld w({{"FCCount", c.points}, {"PlayerCurrency", 1e40}});
        fs::Screen& s = openFriends(w);
        EXPECT_EQ(s.pointsLabel()->text(), "Friend Points: " + numberformat::numberText(c.points));
        ASSERT_EQ(s.rows().size(), 5u);
        for (int i = 0; i < 5; ++i) {
            const fs::Row& r = *s.rows()[static_cast<std::size_t>(i)];
            SCOPED_TRACE(r.name());
            // The rows stand in order of rising thresholds, so the open ones are the first
            // c.unlocked rows.
            const bool open = i < c.unlocked;
            EXPECT_EQ(r.isUnlocked(), open);
            EXPECT_EQ(r.forceDarkBackground(), !open);
            EXPECT_EQ(tieredrows::isDark(r.background()), !open);
            // A black fill leaves only the picture's silhouette, which fits the hidden name,
            // output and price below.
            EXPECT_EQ(r.picture()->fill, open ? kWhite : pf::Color(0, 0, 0, 1));
            if (open) {
                EXPECT_EQ(r.title()->text(), r.record().displayName);
                EXPECT_TRUE(r.priceIcon()->isVisible);
            } else {
                EXPECT_EQ(r.title()->text(), "???????");
                EXPECT_EQ(r.priceText()->text(), "Reach " + numberformat::numberText(*r.record().friendCount) +
                                                     " Friend Points");
                EXPECT_FALSE(r.priceIcon()->isVisible);
                EXPECT_EQ(r.cpsText()->text(), "+????? CpS");
                // A locked row has no price at all rather than a price of 0. Code that
                // dereferences price() must know that the row is unlocked.
                EXPECT_FALSE(r.price().has_value());
            }
            // Holds for open rows too: nothing is owned in these saves, and selling and upgrading
            // are offered only for structures the player has.
            EXPECT_FALSE(r.sellLabel()->isVisible);
            EXPECT_FALSE(r.upgradeLabel()->isVisible);
        }
    }
}

// The message states the gap, not the threshold: 5 needed - 1 held = 4. Cookies are plentiful, so
// the refusal comes from the points alone, and neither the owned count, the statistics nor the
// balance may move.
TEST(FriendStructures, BuyOnALockedRowSaysHowManyFriendPointsAreMissing) {
    TieredWorld w({{"FCCount", 1}, {"PlayerCurrency", 1e40}});
    fs::Screen& s = openFriends(w);
    fs::Row& lab = *s.row("Friend3");  // 5 Friend Points
    tapInRow(w, s, lab, lab.buyLabel());
    ASSERT_EQ(w.alerts().size(), 1u);
    EXPECT_EQ(w.alerts()[0].title, "Need Friend Points");
    EXPECT_EQ(w.alerts()[0].message,
              "You need 4 more Friend Points (FP) to unlock this Structure.\n\nGo to the Community screen to get "
              "more Friend Points!");
    EXPECT_EQ(w.played("notenough"), 1);
    EXPECT_EQ(saved(w, "OwnedFriend3"), 0);
    EXPECT_EQ(saved(w, "StatTotalStructsBought"), 0);
    EXPECT_EQ(game::getCookieCount(w.rt()), 1e40);
}

// Prices are compared with the formula rebuilt from the catalogue record, so a change to the
// catalogue's numbers does not break the test but a change to the formula does.
TEST(FriendStructures, PricesAndTheOutputOfOneStructure) {
    // The first costs exactly baseCost, whatever the event factor; later ones carry it.
    for (const double owned : {0.0, 1.0, 7.0}) {
        SCOPED_TRACE(owned);
        TieredWorld w({{"FCCount", 12}, {"OwnedFriend2", owned}});
        // Set before the screen is created, so the rows already work out their first prices with
        // the factor.
        w.rt().globals().eventStructPrice = 0.5;
        fs::Screen& s = openFriends(w);
        const bl::StructureRecord& r = bl::record(w.rt(), "Friend2");
        // The floor comes after the factor, so an odd price is halved first and then rounded down.
        // With nothing owned the price is baseCost itself, neither halved nor rounded.
        const double expected =
            owned == 0 ? r.baseCost : std::floor(r.baseCost * std::pow(r.costAddedEachTime, owned) * 0.5);
        EXPECT_EQ(*s.row("Friend2")->price(), expected);
        EXPECT_EQ(s.row("Friend2")->priceText()->text(), numberformat::formatNumber(expected));
        EXPECT_EQ(s.row("Friend2")->upgradeLabel()->isVisible, owned > 0);
    }
    // Output: baseCps x boost x gold (1 + owned x 0.01) x 1.27^level x the tier's milestones.
    // Ten of each reaches the first milestone (2x); gold Smuggler; its upgrade at level 3.
    TieredWorld w({{"FCCount", 12}, {"OwnedFriend1", 20}, {"OwnedFriend2", 10}, {"OwnedFriend3", 10},
                   {"OwnedFriend4", 10}, {"OwnedFriend5", 10}, {"BoughtFriend1Gold", 1},
                   {"LevelFriend1Upgrades", 3}});
    fs::Screen& s = openFriends(w);
    const bl::StructureRecord& smuggler = bl::record(w.rt(), "Friend1");
    // 20 owned gives 1.2. With 1.27^3 = 2.048 and the milestone's 2 the output is about 4.916 x
    // baseCps.
    const double g = 1 + 20 * 0.01;
    const double output = smuggler.baseCps * g * std::pow(1.27, 3) * 2;
    EXPECT_EQ(s.row("Friend1")->cpsText()->text(), "+" + numberformat::formatNumber(output, "Short") + " CpS");
    const bl::StructureRecord& scope = bl::record(w.rt(), "Friend2");
    // No gold version and no upgrade here, so only the shared milestone is left: exactly twice
    // baseCps.
    EXPECT_EQ(s.row("Friend2")->cpsText()->text(), "+" + numberformat::formatNumber(scope.baseCps * 2, "Short") + " CpS");
    // The header: the first milestone lit (10 of each), the others grey.
    std::vector<bool> lit;
    // The smallest count among the five decides the milestone. Friend1's 20 does not help while
    // the others stand at 10.
    for (const tieredvariants::HeaderButton* b : s.header().buttons()) lit.push_back(b->lit());
    EXPECT_EQ(lit, (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_EQ(s.header().title()->text(), "Friend Structures");
}

// The expected texts are built from entry 2 of the tier table, the same index as the tapped
// button, which ties the order of the header's buttons to the order of the table.
TEST(FriendStructures, AMilestoneTapOpensItsPicturePopup) {
    TieredWorld w(nlohmann::json{{"FCCount", 12}});
    fs::Screen& s = openFriends(w);
    const bl::Milestone m = bl::buildingTierTable(w.rt(), bl::kFriendTierAlias)[2];
    w.tap(s.header().buttons()[2]->picture());
    const auto& shown = w.rt().get<customalertimage::Log>().shown;
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, numberformat::numberText(m.boost) + "x Boost");
    EXPECT_EQ(shown[0].message, "Get at least " + numberformat::numberText(m.needed) +
                                    " of each Friend Structure and then all Friend Structures will get a " +
                                    numberformat::numberText(m.boost) + "x CpS boost!");
    EXPECT_EQ(shown[0].picture.frame, "GameButtons_gameupgrades");
    EXPECT_EQ(shown[0].picture.width, 70);
}

// The prices of the next `n` structures from `owned`, as BUY pays them one by one.
std::vector<double> nextPrices(const bl::StructureRecord& r, double owned, int n) {
    // The event factor is left out, so these prices hold only in worlds that do not change it.
    // From 2 owned the exponents run 2, 3, 4 and so on; from 0 the first entry is the plain
    // baseCost.
    std::vector<double> out;
    for (int i = 0; i < n; ++i) {
        const double k = owned + i;
        out.push_back(k == 0 ? r.baseCost : std::floor(r.baseCost * std::pow(r.costAddedEachTime, k)));
    }
    return out;
}

// The four cases are a batch that runs dry after 3, a batch paid in full, a single purchase that
// cannot be paid, and a batch of 100 that stops at 12. Structures bought before the money ran out
// are kept.
TEST(FriendStructures, BatchesBuyAsFarAsTheCookiesGoWithFeedbackOnlyOnTheFinalStep) {
    struct Case {
        int quantity;
        double owned;
        int affordable;
    } cases[] = {{10, 0, 3}, {10, 2, 10}, {1, 5, 0}, {100, 0, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE("x" + std::to_string(c.quantity) + " from " + std::to_string(c.owned));
        TieredWorld probe;
        // A separate world supplies the prices because the save under test needs its balance
        // before it is built. One price more than the batch is asked for: when all 10 can be paid,
        // prices[10] is still read for the remainder.
        const std::vector<double> prices = nextPrices(bl::record(probe.rt(), "Friend1"), c.owned, c.quantity + 1);
        double paid = 0;
        for (int i = 0; i < c.affordable; ++i) paid += prices[static_cast<std::size_t>(i)];
        // Half of the next price is left over, so the next purchase clearly fails and rounding
        // cannot tip the result. For 10 from 0 with 3 affordable that is the first three prices
        // plus half of the fourth.
        const double balance = paid + prices[static_cast<std::size_t>(c.affordable)] / 2;
        TieredWorld w({{"FCCount", 2}, {"StructureBuySpeed", c.quantity}, {"OwnedFriend1", c.owned},
                       {"LifeTimeQuantityFriend1", c.owned}, {"PlayerCurrency", balance}});
        // Owned structures would otherwise earn cookies while the screen opens and spoil the exact
        // balance.
        game::stopGameLoop(w.rt());
        fs::Screen& s = openFriends(w);
        fs::Row& row = *s.row("Friend1");
        tapInRow(w, s, row, row.buyLabel());

        const double owned = c.owned + c.affordable;
        // The screen subtracts the prices one at a time while this sum is subtracted at once, so
        // the two may differ in the last digits; the tolerance is relative to the balance.
        EXPECT_NEAR(game::getCookieCount(w.rt()), balance - paid, balance * 1e-12);
        EXPECT_EQ(saved(w, "OwnedFriend1"), owned);
        EXPECT_EQ(saved(w, "StatTotalStructsBought"), c.affordable);
        EXPECT_EQ(saved(w, "LifeTimeQuantityFriend1"), owned);
        // The funnel event only while the lifetime count was still 0.
        EXPECT_EQ(w.rt().services().analytics->count("Funnel_BuyFriendStruct_Friend1"), c.owned == 0 ? 1 : 0);
        // Only the last of the requested steps gives feedback. In the batch of 10 that pays for 3,
        // steps four to ten all fail, yet "notenough" plays once and "buy" not at all, although
        // three structures were bought.
        const bool finalPaid = c.affordable == c.quantity;
        EXPECT_EQ(w.played("buy"), finalPaid ? 1 : 0);
        EXPECT_EQ(w.played("notenough"), finalPaid ? 0 : 1);
        EXPECT_EQ(w.driver().firstByText("Not enough cookies!") != nullptr, !finalPaid);
        EXPECT_EQ(w.named("risingCopy") != nullptr, finalPaid);
        EXPECT_EQ(row.count()->text(), numberformat::formatNumber(owned, "Long"));
        // The price shown must already be that of the structure after the last one bought, also
        // when the batch stopped early.
        EXPECT_EQ(*row.price(), nextPrices(row.record(), owned, 1)[0]);
        EXPECT_EQ(row.upgradeLabel()->isVisible, owned > 0);
        // Two cases end at 12: 2 + 10 and 0 + 12. Ten is passed in the middle of a batch, so the
        // achievement cannot depend on landing on exactly 10 or on the final step being paid.
        EXPECT_EQ(saved(w, "ACHFriend110"), owned >= 10 ? 1 : 0);
    }
}

TEST(FriendStructures, ReachingFiftyUnlocksTheAchievementsForTenAndFifty) {
    TieredWorld w({{"FCCount", 2}, {"OwnedFriend1", 49}, {"LifeTimeQuantityFriend1", 49}, {"PlayerCurrency", 1e60}});
    fs::Screen& s = openFriends(w);
    tapInRow(w, s, *s.row("Friend1"), s.row("Friend1")->buyLabel());
    EXPECT_EQ(saved(w, "OwnedFriend1"), 50);
    // The key is the structure's name followed by the count: "Friend1" and "10" here, then "50"
    // and "100". The one for ten is granted although the count went straight from 49 to 50, so
    // lower steps missed earlier are caught up.
    EXPECT_EQ(saved(w, "ACHFriend110"), 1);
    EXPECT_EQ(saved(w, "ACHFriend150"), 1);
    EXPECT_EQ(saved(w, "ACHFriend1100"), 0);
    EXPECT_EQ(w.rt().services().analytics->count("Funnel_BuyFriendStruct_Friend1"), 0);
}

// The reply is held back until the test answers it, so it can arrive with the screen up or after
// it has gone. A reply of 4 makes 5 points, one more than the count, and replaces the saved 2. A
// failed or unreadable reply must leave that 2 alone.
TEST(FriendStructures, TheReferralCountRaisesThePointsOnlyForAScreenStillUp) {
    struct Case {
        const char* what;
        int status;
        const char* reply;
        bool leaveFirst;
        double points;  // shown afterwards (on the screen still up)
    } cases[] = {{"a count", 200, "4", false, 5},
                 {"a failure", 500, "", false, 2},
                 {"not a count", 200, "<!DOCTYPE html>", false, 2},
                 {"after the screen has gone", 200, "4", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TieredWorld w({{"FCCount", 2}, {"PlayerServerCode", "BAKE42"}, {"PlayerCurrency", 1e40}});
        fs::Screen& s = openFriends(w);
        const pf::ObjectId id = s.group()->id();
        EXPECT_FALSE(s.row("Friend3")->isUnlocked());
        if (c.leaveFirst) {
            w.tap(s.list().screen().backButton());
            w.advance(600);
            ASSERT_TRUE(gone(w, id));
            EXPECT_NE(w.named("secondarystructscreen"), nullptr);
        }
        // Must be true: it confirms that opening the screen sent the request and that it was still
        // waiting, even after the screen had gone.
        ASSERT_TRUE(w.game().fakeHttp()->answer("getReferCount", c.status, c.reply));
        w.advance(20);
        if (c.leaveFirst) {
            // The manager keeps the count; the screen that went changes nothing and nothing is left bound.
            EXPECT_EQ(friendbonusmanager::getReferCount(w.rt()), 5);
            EXPECT_EQ(fs::current(w.rt()), nullptr);
            // With no current screen this must simply return. s refers to the destroyed screen by
            // now, so the loop moves on before the checks that use it.
            fs::reloadJustData(w.rt());
            continue;
        }
        EXPECT_EQ(s.pointsLabel()->text(), "Friend Points: " + numberformat::numberText(c.points));
        // Friend3 needs 5 points, so the count of 4 opens it at once, without the screen being
        // built again.
        EXPECT_EQ(s.row("Friend3")->isUnlocked(), c.points >= 5);
        EXPECT_EQ(saved(w, "FCCount"), c.points);
    }
    // Without a code nothing is sent and the saved count stays.
    TieredWorld w(nlohmann::json{{"FCCount", 3}});
    fs::Screen& s = openFriends(w);
    // Other requests may be waiting; only the referral one must be absent.
    for (const pf::FakeHttp::Pending& p : w.game().fakeHttp()->requests())
        EXPECT_EQ(p.request.url.find("getReferCount"), std::string::npos);
    EXPECT_EQ(s.pointsLabel()->text(), "Friend Points: 3");
}

TEST(FriendStructures, UpgradeOpensTheThreeSubRowsUnderTheRowAndClosesThem) {
    TieredWorld w({{"FCCount", 12}, {"OwnedFriend2", 1}, {"PlayerCurrency", 1e40}});
    fs::Screen& s = openFriends(w);
    fs::Row& scope = *s.row("Friend2");
    // Positions are noted before expanding, since both the shift and the return are measured
    // against them.
    const double rowY = scope.group()->y;
    std::vector<double> below;
    for (const std::string n : {"Friend3", "Friend4", "Friend5"}) below.push_back(s.row(n)->group()->y);
    tapInRow(w, s, scope, scope.upgradeLabel());
    tieredhost::ExpandControl& c = *scope.expand();
    ASSERT_TRUE(c.isExpanded());
    // A second tap within 250 ms is ignored.
    w.advance(100);
    w.tap(scope.upgradeLabel());
    EXPECT_TRUE(c.isExpanded());
    // 400 ms after the first tap the opening has finished. Had the tap at 100 ms counted, the rows
    // would be closed by now.
    w.advance(300);
    ASSERT_EQ(c.openCount(), 3);
    // Upgrade, gold version and boost, 77 apart under the row.
    EXPECT_NE(dynamic_cast<structupgradesscreen::Row*>(c.upgrades(0)), nullptr);
    EXPECT_NE(dynamic_cast<goldbuildingupgradesscreen::Row*>(c.upgrades(1)), nullptr);
    EXPECT_NE(dynamic_cast<boostbuildingupgradesscreen::Row*>(c.upgrades(2)), nullptr);
    for (int i = 0; i < 3; ++i) {
        // The sub-rows lie at rowY + 77, + 154 and + 231.
        EXPECT_EQ(c.upgrades(i)->group()->y, rowY + 77 * (i + 1));
        EXPECT_EQ(c.upgrades(i)->structureName(), "Friend2");
    }
    // Rows below move by 255, which is 3 x 77 + 24, so a gap remains after the last sub-row. Index
    // 2 + i is used because the list of lower rows starts at Friend3. The row that was opened
    // stays where it is.
    for (std::size_t i = 0; i < below.size(); ++i) EXPECT_EQ(s.rows()[2 + i]->group()->y, below[i] + 255);
    EXPECT_EQ(c.control()->rotation, 180);

    tapInRow(w, s, scope, scope.upgradeLabel());
    w.advance(400);
    EXPECT_FALSE(c.isExpanded());
    EXPECT_EQ(c.openCount(), 0);
    // The rows return through animated moves, so a tiny rounding difference is allowed.
    for (std::size_t i = 0; i < below.size(); ++i) EXPECT_NEAR(s.rows()[2 + i]->group()->y, below[i], 1e-9);

    // Back: the SPECIAL list comes in from the left and this screen goes.
    const pf::ObjectId id = s.group()->id();
    w.tap(s.list().screen().backButton());
    w.advance(600);
    EXPECT_TRUE(gone(w, id));
    EXPECT_NE(w.named("secondarystructscreen"), nullptr);
}

// The purchase happens in a sub-row, yet the parent row's output must change in the same tap: no
// time is advanced between the purchase and the checks.
TEST(FriendStructures, ASubRowPurchaseRefreshesTheRowsThroughTheScreenBuiltLast) {
    TieredWorld w({{"FCCount", 12}, {"OwnedFriend1", 5}, {"PlayerCurrency", 1e40}, {"PlayerCurrencyHard", 1e6}});
    fs::Screen& s = openFriends(w);
    fs::Row& smuggler = *s.row("Friend1");
    const std::string before = smuggler.cpsText()->text();
    tapInRow(w, s, smuggler, smuggler.upgradeLabel());
    w.advance(300);
    tieredsubrow::SubRow& gold = *smuggler.expand()->upgrades(1);
    ASSERT_NE(gold.buyLabel(), nullptr);
    w.tap(gold.buyLabel());
    EXPECT_EQ(saved(w, "BoughtFriend1Gold"), 1);
    // The gold version gives 1 + 5 x 0.01 at once.
    const bl::StructureRecord& r = bl::record(w.rt(), "Friend1");
    EXPECT_EQ(smuggler.cpsText()->text(), "+" + numberformat::formatNumber(r.baseCps * 1.05, "Short") + " CpS");
    // The short format could round a 5 % gain away; this makes sure the displayed text really
    // changed.
    EXPECT_NE(smuggler.cpsText()->text(), before);
}

// The screen keeps its own copy of the quantity. The picker writes the save, and the screen takes
// the value over when the picker closes.
TEST(FriendStructures, TheQuantityButtonOpensThePickerAndClosingSetsTheBuyQuantity) {
    TieredWorld w({{"FCCount", 2}, {"PlayerCurrency", 1e60}});
    fs::Screen& s = openFriends(w);
    EXPECT_EQ(s.buyQuantity(), 1);
    press(w, s.quantityButton());
    w.advance(350);
    ASSERT_NE(w.named("changebuyspeedPanel"), nullptr);
    press(w, w.named("speed10"));
    w.advance(120);
    EXPECT_EQ(s.buyQuantity(), 1);  // read again only when the picker closes
    press(w, w.named("closeButton"));
    w.advance(300);
    EXPECT_EQ(s.buyQuantity(), 10);
    tapInRow(w, s, *s.row("Friend1"), s.row("Friend1")->buyLabel());
    // One tap buys ten, which shows that the row uses the new quantity and not the one it was
    // opened with.
    EXPECT_EQ(saved(w, "OwnedFriend1"), 10);

    // A picker that closes after its screen has gone changes nothing.
    press(w, s.quantityButton());
    w.advance(350);
    const pf::ObjectId screen = s.group()->id();
    // With Side::None the screen is removed at once, with no animation to wait for, while the
    // picker above it stays up and usable.
    s.list().animateOff(screens::Side::None);
    ASSERT_TRUE(gone(w, screen));
    press(w, w.named("speed100"));
    press(w, w.named("closeButton"));
    w.advance(300);
    // The picker closes normally and its choice is saved, although the screen that opened it is no
    // longer there to read it.
    EXPECT_EQ(w.named("changebuyspeed"), nullptr);
    EXPECT_EQ(saved(w, "StructureBuySpeed"), 100);
}

// The background depends on whether the next structure can be paid for. The regular pass over the
// rows is skipped unless menuAlpha is exactly 1, whereas a purchase recolours its row at any
// alpha.
TEST(FriendStructures, TheRecolouringWaitsForAnOpaqueScreenButPurchasesStillRecolour) {
    for (const double alpha : {1.0, 0.9}) {
        SCOPED_TRACE(alpha);
        TieredWorld w(nlohmann::json{{"FCCount", 2}});
        // Keeps income out, so the balance starts at 0 and changes only by what is added below.
        game::stopGameLoop(w.rt());
        w.rt().globals().menuAlpha = alpha;
        fs::Screen& s = openFriends(w);
        fs::Row& row = *s.row("Friend1");
        EXPECT_TRUE(tieredrows::isDark(row.background()));
        game::modifyCookieCount(w.rt(), row.record().baseCost * 3);
        w.advance(600);
        // At 0.9 the row stays dark although it can be paid for: the new balance has not been
        // taken into its colour yet.
        EXPECT_EQ(tieredrows::isDark(row.background()), alpha != 1);
        tapInRow(w, s, row, row.buyLabel());
        EXPECT_EQ(saved(w, "OwnedFriend1"), 1);
        // The purchase leaves two of the three base costs, enough for the second structure, so the
        // row must be light in both cases.
        EXPECT_FALSE(tieredrows::isDark(row.background()));
    }
}

}  // namespace
