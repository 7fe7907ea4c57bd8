// The showcase shelf and its item cards, played from the field as a player reaches them: the
// Menu's SHOWCASE entry, taps on the items and the card's buttons, the save and the HUD read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "catalogue/buildinglist.h"
#include "catalogue/showcaselist.h"
#include "collections/customalertshowcase.h"
#include "collections/showcasescreen.h"
#include "core/blockers.h"
#include "core/displayoverrides.h"
#include "core/currencymanager.h"
#include "core/globals.h"
#include "menus/popupworld.h"
#include "platform/sdl/offscreen.h"
#include "scene/balance.h"

namespace dd {
namespace {

using popuptest::PopupWorld;

// Reaches the shelf by way of the Menu and drives it by object names, on a PopupWorld that
// supplies the engine, the save and the drawing backend. openCard needs the shelf to be at rest
// and the item's page to be showing. Purchases are checked along their whole path: the balance,
// the saved unlock, the catalogue record, the boost on earnings, the picture on the shelf and the
// figure in the HUD. Some tests build the shelf or a card directly, to do without a parent, to
// view a visitor's items or to skip turning pages. The last test leaves the shelf aside and reads
// drawn pixels.
class ShelfWorld : public PopupWorld {
public:
    explicit ShelfWorld(const onscreen::SaveKeys& save = {}) : PopupWorld(save) {}
    // The wait belongs to the opening: touches made while the shelf slides in are ignored, so a
    // tap sent earlier would be lost.
    void openShelf() {
        openMenu();
        tapNamed("entryShowcase");
        advance(150);
    }
    // An item's picture, on whichever page it stands (hidden pages too).
    pf::Image* item(const std::string& name) {
        // Stays null when the shelf is not open or holds no item of that name.
        pf::Image* found = nullptr;
        if (auto* shelf = dynamic_cast<pf::Group*>(named("showcasescreen")))
            shelf->forEach([&](pf::DisplayObject& o) {
                if (o.name == "item_" + name) found = dynamic_cast<pf::Image*>(&o);
            });
        return found;
    }
    // A touch on an item picture and the card's pop-in waited out.
    void openCard(const std::string& name) {
        // item() also finds pictures on hidden pages, so the caller must first turn to the right
        // page for the touch to land.
        tap(item(name));
        advance(320);
    }
    // Answers false for a page that does not exist as well as for a hidden one.
    bool pageShown(int p) {
        pf::DisplayObject* page = named("showcasePage" + std::to_string(p));
        return page && page->isVisible;
    }
    void shotOf(const std::string& name) {
        // The pictures go to a "collections" folder beside the usual one, which is created on
        // first use.
        const auto dir = onscreen::shotDir().parent_path() / "collections";
        std::filesystem::create_directories(dir);
        // A failed ASSERT leaves this helper but not the test that called it, so the test runs on
        // with the failure recorded.
        ASSERT_TRUE(backend().screenshot(engine(), dir / (name + ".png")));
    }
};

TEST(ShowcaseShelf, OpensOnPageOneAndTheArrowsWrapBothWays) {
    ShelfWorld w;
    w.openShelf();
    ASSERT_NE(w.named("showcasescreen"), nullptr);
    EXPECT_EQ(w.textOf("pageTitle"), "Bronze");
    EXPECT_TRUE(w.pageShown(1));
    for (int p = 2; p <= 4; ++p) EXPECT_FALSE(w.pageShown(p));
    w.shotOf("shelf_page1");

    // Page 1 is the first of four, so one step left must wrap round to page 4.
    w.tapNamed("arrowLeft");
    EXPECT_EQ(w.textOf("pageTitle"), "Ingredients");
    EXPECT_TRUE(w.pageShown(4));
    EXPECT_FALSE(w.pageShown(1));
    w.tapNamed("arrowRight");
    EXPECT_EQ(w.textOf("pageTitle"), "Bronze");
    // The titles met on four steps to the right from page 1; the fourth step wraps back to the
    // start.
    const char* titles[] = {"Silver", "Gold", "Ingredients", "Bronze"};
    for (int i = 0; i < 4; ++i) {
        w.tapNamed("arrowRight");
        EXPECT_EQ(w.textOf("pageTitle"), titles[i]);
        // For i = 0, 1, 2 the page is i + 2, that is 2, 3 and 4; for i = 3 it is page 1 again.
        EXPECT_TRUE(w.pageShown(i == 3 ? 1 : i + 2));
        // Page 1 was pictured on opening, so the last step takes no second picture.
        if (i < 3) w.shotOf(std::string("shelf_page") + std::to_string(i + 2));
    }
    // The current page's dot in its own colours, the others grey.
    EXPECT_EQ(w.named("pageDot1")->fill, (pf::Color{1, 1, 1, 1}));
    EXPECT_EQ(w.named("pageDot2")->fill, (pf::Color{0.5f, 0.5f, 0.5f, 1}));

    // Closing slides the Menu back; a reopened shelf starts again on page 1.
    w.tapNamed("arrowRight");
    // Leaves from page 2, so that finding "Bronze" after reopening shows that the page was not
    // remembered.
    w.tapNamed("backButton");
    w.advance(200);
    EXPECT_EQ(w.named("showcasescreen"), nullptr);
    EXPECT_DOUBLE_EQ(w.named("mainmenuscreen")->x, 160);
    w.tapNamed("entryShowcase");
    w.advance(150);
    EXPECT_EQ(w.textOf("pageTitle"), "Bronze");
    EXPECT_TRUE(w.pageShown(1));
}

TEST(ShowcaseShelf, LockedItemsAreSilhouettesAndUnlockedOnesTakeTheirTiersLook) {
    // One unlocked item each from Bronze, Gold and the gifts; everything else stays locked,
    // Silver7 included.
    ShelfWorld w({{"UnlockedShowcaseBronze2", 1}, {"UnlockedShowcaseGold5", 1}, {"UnlockedShowcaseGift3", 1}});
    w.openShelf();
    pf::Image* locked = w.item("Silver7");
    // The fill effect replaces the picture's colours with the tint, here black, which gives the
    // silhouette.
    EXPECT_EQ(locked->fillEffect, "filter.fill");
    EXPECT_EQ(locked->fill, (pf::Color{0, 0, 0, 1}));
    EXPECT_EQ(w.item("Bronze2")->fillEffect, "filter.monotone");
    EXPECT_EQ(w.item("Bronze2")->fill, pf::Color::rgb255(183, 104, 0));
    EXPECT_EQ(w.item("Gold5")->fill, pf::Color::rgb255(231, 193, 17));
    // The ingredients keep their own colours.
    EXPECT_EQ(w.item("Gift3")->fillEffect, "");
    EXPECT_EQ(w.item("Gift3")->fill, (pf::Color{1, 1, 1, 1}));
    // Each picture stands on the grid, moved and turned by its record.
    const auto* rollingPin = showcaseList::find(w.rt(), "Bronze1");
    // Bronze1 stands in the first column, at x = -80, and its record's offset is added to that.
    // The record must carry both offsets, as they are dereferenced here.
    EXPECT_DOUBLE_EQ(w.item("Bronze1")->x, -80 + *rollingPin->xOffset);
    EXPECT_DOUBLE_EQ(w.item("Bronze1")->rotation, *rollingPin->rotationOffset);
    // Four items to a row: the sixteenth has index 15 = 3 * 4 + 3, so it stands in row 3 and
    // column 3 counted from 0. That gives y = -115 + 234 = 119 and x = -80 + 159 = 79.
    EXPECT_DOUBLE_EQ(w.item("Bronze16")->y, -115 + 3 * 78);
    EXPECT_DOUBLE_EQ(w.item("Bronze16")->x, -80 + 3 * 53);
}

TEST(ShowcaseCard, ALockedBronzeItemShowsItsBoostAndPrice) {
    ShelfWorld w;
    w.openShelf();
    const int clicks = w.game().timesPlayed("click");
    w.openCard("Bronze1");
    EXPECT_EQ(w.game().timesPlayed("click"), clicks + 1);
    ASSERT_NE(w.named("customalertshowcase"), nullptr);
    EXPECT_EQ(w.textOf("cardTitle"), "???");
    EXPECT_EQ(w.textOf("cardText"), "Gives a +10% boost to all earnings.\n\nUnlock this item with Rainbow Cookies.");
    EXPECT_EQ(w.named("cardPicture")->fillEffect, "filter.fill");
    EXPECT_TRUE(w.named("cardBuy")->isVisible);
    // With both buttons shown they stand to either side of the middle; a card without a purchase
    // has its close button at 0.
    EXPECT_DOUBLE_EQ(w.named("cardBuy")->x, -50);
    EXPECT_DOUBLE_EQ(w.named("cardClose")->x, 50);
    auto* price = dynamic_cast<pf::Group*>(w.named("cardPrice"));
    ASSERT_NE(price, nullptr);
    // The price is a group of parts, so its texts are searched for the exact figure, thousands
    // comma included.
    bool found = false;
    price->forEach([&](pf::DisplayObject& o) {
        if (auto* t = dynamic_cast<pf::Text*>(&o)) found = found || t->text() == "1,900";
    });
    EXPECT_TRUE(found);
    w.shotOf("card_locked_bronze1");
    // Touches on the dim layer neither close the card nor reach the shelf.
    w.driver().tap(10, 470);
    // Longer than the card's closing time, so a card that took the touch as a close would be gone
    // by now.
    w.advance(300);
    EXPECT_NE(w.named("customalertshowcase"), nullptr);
    EXPECT_EQ(w.textOf("pageTitle"), "Bronze");
    w.tapNamed("cardClose");
    // Still inside the closing time; the further 60 ms make 260, just past its end.
    w.advance(200);
    EXPECT_NE(w.named("customalertshowcase"), nullptr);  // 250 ms close
    w.advance(60);
    EXPECT_EQ(w.named("customalertshowcase"), nullptr);
}

TEST(ShowcaseCard, BoostTextsOfTheCatalogue) {
    struct Case {
        const char* item;
        const char* text;
    } cases[] = {{"Silver1", "Gives a +180% boost to all earnings.\n\nUnlock this item with Rainbow Cookies."},
                 {"Gold16", "Gives a +960% boost to all earnings.\n\nUnlock this item with Rainbow Cookies."},
                 {"Gift1", "Gives a +10% boost to all earnings.\n\nFind this item inside a Gift."}};
    ShelfWorld w;
    w.openShelf();
    for (const Case& c : cases) {
        auto* item = showcaseList::find(w.rt(), c.item);
        ASSERT_NE(item, nullptr);
        (void)customalertshowcase::create(w.rt(), *item);
        // Cards are made straight from the catalogue record, so the page on which the item stands
        // does not matter.
        w.advance(320);
        EXPECT_EQ(w.textOf("cardText"), c.text) << c.item;
        w.tapNamed("cardClose");
        // Waits until the card is gone, so that the next reading of "cardText" finds the new
        // card's text and not the old one's.
        w.advance(300);
    }
}

TEST(ShowcaseCard, APurchaseAtExactlyItsPriceUnlocksAndRetintsWithoutARebuild) {
    // The balance equals the price, and ten buildings give an income on which the boost can be
    // measured.
    ShelfWorld w({{"PlayerCurrencyHard", 1900}, {"Owneds1", 10}});
    w.openShelf();
    const double cpsBefore = game::getCookieCps(w.rt());
    // With no income at all, the later comparison with 1.1 times this value would hold whatever
    // the boost did.
    ASSERT_GT(cpsBefore, 0);
    // Kept to compare addresses after the purchase: the same object must still be there, retinted
    // in place.
    pf::Image* picture = w.item("Bronze1");
    w.openCard("Bronze1");
    w.tapNamed("cardBuy");
    // 1900 - 1900 = 0, so a balance equal to the price is enough.
    EXPECT_EQ(currencymanager::getCurrencyAvailableHard(w.rt()), 0);
    EXPECT_EQ(w.number("UnlockedShowcaseBronze1"), 1);
    EXPECT_EQ(showcaseList::find(w.rt(), "Bronze1")->hasUnlocked, 1);
    // One item with a +10% boost takes the factor from 1 to 1.1. Earnings per second must follow
    // at once, with a tolerance scaled to their size.
    EXPECT_NEAR(w.rt().globals().showcaseBoost, 1.1, 1e-12);
    EXPECT_NEAR(game::getCookieCps(w.rt()), cpsBefore * 1.1, cpsBefore * 1e-9);
    // The same picture, now in the bronze tint; the page did not change.
    EXPECT_EQ(w.item("Bronze1"), picture);
    EXPECT_EQ(picture->fillEffect, "filter.monotone");
    EXPECT_EQ(picture->fill, pf::Color::rgb255(183, 104, 0));
    EXPECT_EQ(w.textOf("pageTitle"), "Bronze");
    w.advance(300);
    EXPECT_EQ(w.named("customalertshowcase"), nullptr);
    // The HUD's Rainbow figure shows the new balance.
    bool zero = false;
    if (auto* hud = dynamic_cast<pf::Group*>(w.named("masterTxtHardCurrency")))
        hud->forEach([&](pf::DisplayObject& o) {
            if (auto* t = dynamic_cast<pf::Text*>(&o)) zero = zero || t->text() == "0";
        });
    EXPECT_TRUE(zero);
    w.shotOf("shelf_after_purchase");
    // Its card now reads its name and offers nothing to buy.
    w.openCard("Bronze1");
    EXPECT_EQ(w.textOf("cardTitle"), "Bronze Rolling Pin");
    // Passes whether the button was never made or is merely hidden.
    EXPECT_FALSE(w.named("cardBuy") && w.named("cardBuy")->isVisible);
    EXPECT_DOUBLE_EQ(w.named("cardClose")->x, 0);
    w.shotOf("card_unlocked_bronze1");
}

TEST(ShowcaseCard, OneShortKeepsTheCardAndSpendsNothing) {
    // One below the price of 1,900, the nearest balance that must be refused.
    ShelfWorld w({{"PlayerCurrencyHard", 1899}});
    w.openShelf();
    w.openCard("Bronze1");
    const int notEnough = w.game().timesPlayed("notenough");
    w.tapNamed("cardBuy");
    EXPECT_EQ(w.game().timesPlayed("notenough"), notEnough + 1);
    EXPECT_EQ(w.textOf("shortageText"), "Not enough rainbow cookies!");
    EXPECT_EQ(currencymanager::getCurrencyAvailableHard(w.rt()), 1899);
    // An item that was neither seeded nor bought reads -1 here, so this shows that no unlock was
    // saved.
    EXPECT_EQ(w.number("UnlockedShowcaseBronze1"), -1);
    // Twice the card's closing time, so a card on its way out would have vanished.
    w.advance(500);
    EXPECT_NE(w.named("customalertshowcase"), nullptr);
    EXPECT_EQ(w.item("Bronze1")->fillEffect, "filter.fill");
}

TEST(ShowcaseCard, AGiftItemOffersNoPurchase) {
    // Ample money, so that the missing buy button cannot be put down to the balance.
    ShelfWorld w({{"PlayerCurrencyHard", 1e6}});
    w.openShelf();
    // One step left from page 1 wraps to the ingredients, where the gift items stand.
    w.tapNamed("arrowLeft");
    w.openCard("Gift1");
    EXPECT_EQ(w.textOf("cardTitle"), "???");
    EXPECT_FALSE(w.named("cardBuy") && w.named("cardBuy")->isVisible);
    EXPECT_DOUBLE_EQ(w.named("cardClose")->x, 0);
    w.shotOf("card_gift1");
    // Where the buy button would stand nothing answers.
    w.driver().tap(160 - 60, 240 + 78);
    EXPECT_EQ(currencymanager::getCurrencyAvailableHard(w.rt()), 1e6);
    EXPECT_EQ(w.number("UnlockedShowcaseGift1"), -1);
}

TEST(ShowcaseShelf, TouchesWhileItSlidesOpenNothing) {
    ShelfWorld w;
    // Goes through the Menu by hand because openShelf would wait until the slide is over.
    w.openMenu();
    w.tapNamed("entryShowcase");
    // The picture moves with the shelf, so its centre is taken at the moment of the touch and
    // worked out anew for the second one.
    const pf::Point at = pf::Driver::centre(*w.item("Bronze6"));
    w.driver().tap(at.x, at.y);
    // Lets the slide finish before looking, so that a card opened late would be seen too.
    w.advance(150);
    EXPECT_EQ(w.named("customalertshowcase"), nullptr);
    // And while it slides out.
    w.tapNamed("backButton");
    const pf::Point again = pf::Driver::centre(*w.item("Bronze6"));
    w.driver().tap(again.x, again.y);
    w.advance(200);
    EXPECT_EQ(w.named("customalertshowcase"), nullptr);
    EXPECT_EQ(w.named("showcasescreen"), nullptr);
}

TEST(ShowcaseShelf, WithoutAParentItSlidesOutAndReleasesTheBlocker) {
    ShelfWorld w;
    (void)showcasescreen::create(w.rt(), nullptr);
    // With no parent there is no Menu to bring back, and the shelf has to end its own slide and
    // give up the blocker by itself.
    w.advance(150);
    w.tapNamed("backButton");
    w.advance(200);
    EXPECT_EQ(w.named("showcasescreen"), nullptr);
    EXPECT_FALSE(blockers::isActive(w.rt()));
}

TEST(ShowcaseShelf, AVisitorsShelfIsReadOnly) {
    // The player is rich but owns no showcase item, so an unlocked look on this shelf can come
    // from the visitor's list alone.
    ShelfWorld w({{"PlayerCurrencyHard", 1e6}});
    (void)showcasescreen::create(w.rt(), nullptr, showcasescreen::Visitor{.unlocked = {"Bronze3"}, .title = "Mila's Items"});
    w.advance(150);
    EXPECT_EQ(w.textOf("visitorTitle"), "Mila's Items");
    EXPECT_EQ(w.item("Bronze3")->fillEffect, "filter.monotone");
    w.openCard("Bronze3");
    EXPECT_EQ(w.textOf("cardTitle"), "Bronze Whisk");
    w.tapNamed("cardClose");
    w.advance(300);
    w.openCard("Bronze1");
    // The visitor lacks Bronze1 and the player could pay for it, yet the card offers no purchase.
    EXPECT_FALSE(w.named("cardBuy") && w.named("cardBuy")->isVisible);
    w.driver().tap(160 - 60, 240 + 78);
    EXPECT_EQ(currencymanager::getCurrencyAvailableHard(w.rt()), 1e6);
    EXPECT_EQ(w.number("UnlockedShowcaseBronze1"), -1);
    // The visitor's unlocked items change how the shelf looks, not the player's own catalogue
    // record.
    EXPECT_EQ(showcaseList::find(w.rt(), "Bronze3")->hasUnlocked, 0);
}

}  // namespace
}  // namespace dd

namespace dd {
namespace {

// The fill and monotone effects as drawn: a silhouette takes its tint whatever the picture's
// colours; a monotone picture shows shades of its tint only.
TEST(ShowcaseLook, FillAndMonotoneEffectsAsDrawn) {
    popuptest::PopupWorld w;
    pf::Image* picture = display::newImageRect(w.rt(), nullptr, "CategoryButtonGreen.png", 200, 100);
    picture->x = 160;
    picture->y = 240;
    pf::sdl::Offscreen* off = w.backend().offscreen(w.engine());
    // Pixels per content unit, needed because the offscreen picture may be larger than the content
    // area.
    const double scale = off->width() / w.engine().contentWidth();
    auto centre = [&] {
        // Draws afresh on each call, so the pixel reflects the effect and tint set just before.
        // The point (160, 250) lies within the picture, which is placed at y = 240 and is 100
        // high.
        off->render(w.engine());
        return off->pixel(static_cast<int>(160 * scale), static_cast<int>(250 * scale));
    };
    const SDL_Color plain = centre();
    // The comparisons below mean something only if the untouched picture is clearly green, so the
    // test stops here otherwise.
    ASSERT_GT(plain.g, plain.r + 40);  // the green button as it is

    picture->fillEffect = "filter.fill";
    picture->setFillColor(pf::Color{1, 1, 1, 1});
    const SDL_Color white = centre();
    // The lowest of the three channels is tested, which holds all of them to near full white.
    EXPECT_GE(std::min({white.r, white.g, white.b}), 250);
    picture->setFillColor(pf::Color{0, 0, 0, 1});
    const SDL_Color black = centre();
    EXPECT_LE(std::max({black.r, black.g, black.b}), 5);

    picture->fillEffect = "filter.monotone";
    picture->setFillColor(pf::Color{1, 0, 0, 1});
    const SDL_Color red = centre();
    // Some red must remain, since a black pixel would also pass the check on green and blue.
    EXPECT_GT(red.r, 40);
    EXPECT_LE(std::max(red.g, red.b), 2);
    // A grey tint gives grey: no trace of the picture's own green.
    picture->setFillColor(pf::Color{1, 1, 1, 1});
    const SDL_Color grey = centre();
    // The gap between the highest and lowest channel measures colour: 2 or less is grey at any
    // brightness.
    EXPECT_LE(std::max({grey.r, grey.g, grey.b}) - std::min({grey.r, grey.g, grey.b}), 2);
}

}  // namespace
}  // namespace dd
