// The showcase card with star levels played headless: its stars from the save, the turning glows
// and the snow, a level bought with Boost Tokens at an exact balance and one refused, the cards
// with no upgrade, the blocked touches while it moves, and its two ways to close on touch-down.
#include <gtest/gtest.h>

#include "catalogue/showcaselist.h"
#include "collections/customalertshowcaselevel.h"
#include "core/blockers.h"
#include "core/currencymanager.h"
#include "core/helper.h"
#include "recordworld.h"

using namespace dd;
using namespace dd::recordtest;

namespace {

// The 400 passed to open equals the 400 ms after which the last test finds the touch blockers
// released, so the card returned here can be pressed at once. The result of find is dereferenced
// unchecked, so item has to be a key the catalogue holds.
customalertshowcaselevel::Card& openCard(RecordWorld& w, const std::string& item, bool canUpgrade = true) {
    return w.open([&](Runtime& rt) -> customalertshowcaselevel::Card& {
        return customalertshowcaselevel::create(rt, *showcaseList::find(rt, item), canUpgrade);
    }, 400);
}

double tokens(RecordWorld& w) { return currencymanager::getCurrencyAvailableBoostTokens(w->rt()); }
void setTokens(RecordWorld& w, double n) { currencymanager::setCurrencyAvailableBoostTokens(w->rt(), n); }

// Both halves must hold: a star dimmed to alpha 0.5, as an unreached level shows it, already fails
// the first one.
bool lit(const pf::DisplayObject* star) { return star->alpha == 1 && star->fill == pf::Color{1, 1, 1, 1}; }

// Touch-down on the upgrade button, then "Yes" once the question has popped in; the question's
// title and message as they showed.
std::pair<std::string, std::string> upgradeAndAnswerYes(RecordWorld& w, customalertshowcaselevel::Card& card) {
    // The button acts on touch-down, so the finger is then lifted far off the picture, where the
    // release can't land on the question or its buttons.
    w->press(card.upgradeButton());
    w->driver().release(-100, -100);
    w->advance(400);
    std::pair<std::string, std::string> shown;
    // With several matches the last text wins. With none the string stays empty, so a missing
    // popup shows up as a failed comparison in the caller and not as a crash.
    for (pf::DisplayObject* o : w->driver().findByName("popupTitle"))
        if (auto* t = dynamic_cast<pf::Text*>(o)) shown.first = t->text();
    for (pf::DisplayObject* o : w->driver().findByName("popupMessage"))
        if (auto* t = dynamic_cast<pf::Text*>(o)) shown.second = t->text();
    w.tap(w->driver().firstByText("Yes"));
    w->advance(20);
    return shown;
}

}  // namespace

TEST(ShowcaseStars, TheStarsFollowTheSavedLevelAndTheGlowsTurnWhileSnowFlies) {
    // The second argument is true for just those worlds that later take a picture with shoot.
    RecordWorld w({.save = {{"ShowcaseLevelBronze1", 2}}}, true);
    customalertshowcaselevel::Card& card = openCard(w, "Bronze1");
    const showcaseList::ShowcaseItem& item = *showcaseList::find(w->rt(), "Bronze1");
    EXPECT_EQ(item.level, 2);
    // Star i is lit when i is below the level: level 2 lights stars 0 and 1 and leaves star 2 at
    // half alpha.
    EXPECT_TRUE(lit(card.star(0)));
    EXPECT_TRUE(lit(card.star(1)));
    EXPECT_FALSE(lit(card.star(2)));
    EXPECT_DOUBLE_EQ(card.star(2)->alpha, 0.5);
    EXPECT_TRUE(card.upgradeButton()->isVisible);
    std::string upper = item.displayName;
    // The card shows the name in capitals. The cast to unsigned char is needed because toupper is
    // undefined for negative char values.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(menutest::textIn(w.w(), "customalertshowcaselevel", "cardTitle"), upper);

    // The first glow turns by -1 a frame and a flake leaves the picture every fourth frame.
    pf::DisplayObject* glow = MenuWorld::child(w->named("cardGlows"), "cardGlow");
    const double before = glow->rotation;
    // Eight frames at 60 a second are about 133 ms, so the glow should turn by -8. The tolerance
    // of 1.01 allows for one frame more or less, and eight frames are enough for the four-frame
    // snow rhythm to come round.
    w->advance(1000.0 / 60 * 8);
    EXPECT_NEAR(glow->rotation, before - 8, 1.01);
    EXPECT_FALSE(w->driver().findByName("cardSnow").empty());
    w.shoot("showcasestars_fresh");
}

TEST(ShowcaseStars, ALevelIsBoughtWithBoostTokensAtAnExactBalanceAndRefusedOneShort) {
    struct Case {
        int level;
        double price;
    } cases[] = {{0, 10000}, {1, 25000}, {2, 50000}};
    // Each level starts in its own world, so a purchase can't leak into the next case. Only level
    // 2, which reaches the top, is pictured.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        RecordWorld w({.save = {{"ShowcaseLevelGold16", c.level}}}, c.level == 2);
        customalertshowcaselevel::Card& card = openCard(w, "Gold16");
        const std::string name = showcaseList::find(w->rt(), "Gold16")->displayName;

        // One short: the question, then the refusal.
        setTokens(w, c.price - 1);
        // The wording follows the level: level 0 asks about going from 3x to 4x, level 2 from 5x
        // to 6x. The last number is the balance before the purchase, here one below the price.
        const auto [title, message] = upgradeAndAnswerYes(w, card);
        const std::string question = "Increase the boost of this Showcase Item from " + std::to_string(3 + c.level) +
                                     "x to " + std::to_string(4 + c.level) + "x for " +
                                     helper::formatNumber(c.price, "Long") + " Boost Tokens?\n\nYour Boost Tokens:\n" +
                                     helper::formatNumber(c.price - 1, "Long");
        EXPECT_EQ(title, "Upgrade your " + name);
        EXPECT_EQ(message, question);
        // The refusal comes only after "Yes": the question is put even when the balance can't
        // cover the price.
        EXPECT_EQ(w->lastAlertTitle(), "Not Enough Boost Tokens");
        EXPECT_EQ(w->alerts().back().message, "Get more Boost Tokens by opening Team Gifts.");
        // A refusal must leave both the balance and the saved level as they were.
        EXPECT_DOUBLE_EQ(tokens(w), c.price - 1);
        EXPECT_DOUBLE_EQ(w->savedNumber("ShowcaseLevelGold16"), c.level);
        // The refusal has to be closed first, because the same card's upgrade button is pressed
        // again below.
        w->closeAlert();

        // Exactly enough.
        setTokens(w, c.price);
        // The sound is counted from here, so that the check below measures this purchase alone.
        const int buys = w->played("buy");
        upgradeAndAnswerYes(w, card);
        EXPECT_DOUBLE_EQ(tokens(w), 0);
        EXPECT_EQ(w->played("buy"), buys + 1);
        // The save and the catalogue record must rise together. From level 0 both become 1 and
        // only star 0 is lit, since i <= 0 holds for it alone.
        EXPECT_DOUBLE_EQ(w->savedNumber("ShowcaseLevelGold16"), c.level + 1);
        EXPECT_EQ(showcaseList::find(w->rt(), "Gold16")->level, c.level + 1);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(lit(card.star(i)), i <= c.level) << i;
        // At the top level the upgrade button goes.
        EXPECT_EQ(card.upgradeButton()->isVisible, c.level + 1 < 3);
        if (c.level == 2) {
            w->advance(300);
            w.shoot("showcasestars_top");
        }
    }
}

TEST(ShowcaseStars, NoUpgradeAtTheTopLevelOrWithoutTheFlag) {
    {
        // The card is opened with upgrades allowed, so it is the saved level of 3 alone that hides
        // the button. The close button then stands at x 0.
        RecordWorld w({.save = {{"ShowcaseLevelBronze1", 3}}});
        customalertshowcaselevel::Card& card = openCard(w, "Bronze1");
        EXPECT_FALSE(card.upgradeButton()->isVisible);
        EXPECT_TRUE(card.star(0)->isVisible);
        EXPECT_DOUBLE_EQ(card.closeButton()->x, 0);
    }
    RecordWorld w;
    customalertshowcaselevel::Card& withFlag = openCard(w, "Bronze1");
    // The height is copied as a number before the card closes, because the card and its title are
    // gone once the 400 ms have passed.
    const double titleY = MenuWorld::child(withFlag.group(), "cardTitle")->y;
    withFlag.close();
    w->advance(400);
    customalertshowcaselevel::Card& card = openCard(w, "Bronze1", false);
    EXPECT_FALSE(card.upgradeButton()->isVisible);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(card.star(i)->isVisible);
    // Without upgrades the stars are hidden and the title's y is 15 greater than on the card that
    // shows them.
    EXPECT_DOUBLE_EQ(MenuWorld::child(card.group(), "cardTitle")->y, titleY + 15);
}

TEST(ShowcaseStars, TouchesAreBlockedWhileItMovesAndTouchDownOnNoOrTheDimLayerClosesIt) {
    const char* ways[] = {"no", "dim"};
    for (const char* way : ways) {
        SCOPED_TRACE(way);
        RecordWorld w;
        // The card is created directly and not through openCard, so that the blockers can be seen
        // before any time has passed.
        customalertshowcaselevel::Card& card = customalertshowcaselevel::create(w->rt(), *showcaseList::find(w->rt(), "Bronze1"));
        EXPECT_TRUE(blockers::isActive(w->rt()));
        w->advance(400);
        EXPECT_FALSE(blockers::isActive(w->rt()));
        const int clicks = w.clicks();
        if (std::string(way) == "no") w->press(card.closeButton());
        else w->driver().press(10, 470);  // the dim layer, outside the card
        // One millisecond later, with the finger still down, the click has sounded and touches are
        // blocked again. This shows that the closing starts on touch-down and doesn't wait for the
        // release.
        w->advance(1);
        EXPECT_EQ(w.clicks(), clicks + 1);
        EXPECT_TRUE(blockers::isActive(w->rt()));
        w->driver().release(-100, -100);
        w->advance(400);
        // The card must be removed and the blockers released together; blockers left behind would
        // make the screen underneath deaf to touches.
        EXPECT_EQ(w->named("customalertshowcaselevel"), nullptr);
        EXPECT_FALSE(blockers::isActive(w->rt()));
    }
}
