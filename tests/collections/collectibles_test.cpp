// The collectibles screen and a collectible's card over the field: the figures for what the save
// holds, the grids' order, taps, drags and releases on cells, the headings' notices, the links
// out, and the fades in and out.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/collectiblelist.h"
#include "collections/collectiblesscreen.h"
#include "collectionsworld.h"
#include "core/settings.h"
#include "platform/nativeui/native_ui.h"
#include "platform/services.h"
#include "platform/standins/device.h"
#include "scene/game.h"

namespace dd {
namespace {

using collectionstest::World;

// The first `common` common and `special` special collectibles found, as the save holds them
// when the game starts.
onscreen::SaveKeys found(int common, int special) {
    onscreen::SaveKeys keys;
    const char* commons[] = {"Airplane", "AlienGreen", "AlienPurple"};
    // Only three names are listed, so a larger number still gives three. Likewise any positive
    // number of specials gives just the Pancakes.
    for (int i = 0; i < common && i < 3; ++i) keys.push_back({std::string("Found") + commons[i], 1});
    if (special > 0) keys.push_back({"FoundSpecialPancakes", 1});
    return keys;
}

// Opens the collectibles screen and scrolls its list, so that tests can tap cells that start
// outside the view.
class CollectiblesWorld : public World {
public:
    using World::World;
    // Waits out the fade in. The screen is returned by reference for tests that watch its group
    // while it closes.
    screens::FadeCard& open() {
        screens::FadeCard& s = collectiblesscreen::create(rt());
        advance(250);
        return s;
    }
    // Brings a cell into the list's view (the list is scrolled so the cell stands in its middle).
    void showCell(const std::string& name) {
        // The cast gives null when the named object is missing or is not a scroll view, and the
        // assertion below then leaves this helper before either pointer is used.
        auto* view = dynamic_cast<pf::ScrollView*>(named("collectiblesList"));
        pf::DisplayObject* cell = named(name);
        ASSERT_TRUE(view && cell);
        // The scroll position is the negative of how far the content has moved. A cell at y 1000
        // in a view 400 high gives -(1000 - 200) = -800, which puts the cell in the middle.
        view->setScrollPosition(0, -(cell->y - view->viewHeight() / 2));
        advance(20);
    }
    pf::SystemUi& system() { return *rt().services().system; }
};

// A common collectible adds 2% and a special one 10%, so three and one give 3 * 2 + 10 = 16%. With
// everything found, 80 common and 16 special make 160 + 160 = 320%.
TEST(CollectiblesScreen, FiguresForWhatTheSaveHolds) {
    struct Case {
        const char* what;
        int common, special;
        const char* foundLine;
        const char* boostLine;
    } cases[] = {{"nothing", 0, 0, "Collectibles Found: 0/96", "Cookie Boost: +0%"},
                 {"three common and one special", 3, 1, "Collectibles Found: 4/96", "Cookie Boost: +16%"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The keys go in through the constructor, so the game starts with them already in its
        // save.
        CollectiblesWorld w(found(c.common, c.special));
        (void)w.open();
        EXPECT_EQ(w.textOf("collectiblesFound"), c.foundLine);
        EXPECT_EQ(w.textOf("collectiblesBoost"), c.boostLine);
        EXPECT_EQ(w.image("common_Airplane")->file(),
                  c.common ? "Collectibles/Collectible_airplane.png" : "Collectibles/Collectible_notfound.png");
        EXPECT_EQ(w.image("common_Sword")->file(), "Collectibles/Collectible_notfound.png");
        EXPECT_EQ(w.named("common_Sword")->fill, (pf::Color{0.85f, 0.85f, 0.85f, 1}));
        const pf::Color lit{1, 1, 1, 1}, grey{0.85f, 0.85f, 0.85f, 1};
        EXPECT_EQ(w.named("special_Pancakes")->fill, c.special ? lit : grey);
        if (c.special) w.shotOf("collectibles_some");
    }
    // Everything found.
    onscreen::SaveKeys all;
    // This first game serves only to read the catalogue's names. The save has to be complete
    // before the game under test is built, so that one cannot supply them itself.
    CollectiblesWorld probe;
    for (const auto& k : collectibleList::getConversionTable(probe.rt())) all.push_back({"Found" + k, 1});
    for (const auto& k : collectibleListSpecial::getConversionTable(probe.rt())) all.push_back({"FoundSpecial" + k, 1});
    CollectiblesWorld w(all);
    (void)w.open();
    EXPECT_EQ(w.textOf("collectiblesFound"), "Collectibles Found: 96/96");
    EXPECT_EQ(w.textOf("collectiblesBoost"), "Cookie Boost: +320%");
    EXPECT_EQ(w.image("common_Sword")->fill, (pf::Color{1, 1, 1, 1}));
}

TEST(CollectiblesScreen, GridsRunInReverseCatalogueOrderFourToARow) {
    CollectiblesWorld w;
    (void)w.open();
    pf::DisplayObject* sword = w.named("common_Sword");
    pf::DisplayObject* airplane = w.named("common_Airplane");
    pf::DisplayObject* pancakes = w.named("special_Pancakes");
    pf::DisplayObject* snowballs = w.named("special_Snowballs");
    ASSERT_TRUE(sword && airplane && pancakes && snowballs);
    // Sword takes the top-left cell of the common grid: nothing common stands above or left of it.
    for (const auto& k : collectibleList::getConversionTable(w.rt())) {
        pf::DisplayObject* cell = w.named("common_" + k);
        ASSERT_NE(cell, nullptr) << k;
        EXPECT_GE(cell->y, sword->y) << k;
        EXPECT_LE(cell->y, airplane->y) << k;
        // Within the top row no cell may be left of Sword, and within the bottom row none may be
        // right of Airplane. Together with the row checks this puts the two at opposite corners of
        // the grid.
        if (cell->y == sword->y) {
            EXPECT_GE(cell->x, sword->x) << k;
        }
        if (cell->y == airplane->y) {
            EXPECT_LE(cell->x, airplane->x) << k;
        }
    }
    // 80 common cells at four to a row make 20 rows, so the last stands 19 * 68 = 1292 points
    // below the first. Three columns across make 204.
    EXPECT_DOUBLE_EQ(airplane->y - sword->y, 19 * 68);
    EXPECT_DOUBLE_EQ(airplane->x - sword->x, 3 * 68);
    // 16 special cells make four rows, hence three steps down from the first cell to the last.
    EXPECT_DOUBLE_EQ(snowballs->y - pancakes->y, 3 * 68);
    EXPECT_DOUBLE_EQ(snowballs->x - pancakes->x, 3 * 68);
    EXPECT_GT(pancakes->y, airplane->y + 68) << "the special grid starts on a row of its own, below its heading";
    EXPECT_EQ(w.image("common_Sword")->width(), 60);
}

TEST(CollectiblesScreen, ACellNotFoundSaysSoAndShakes) {
    CollectiblesWorld w;
    (void)w.open();
    const int notenough = w.played("notenough");
    pf::DisplayObject* cell = w.named("common_Sword");
    // The resting place is noted before the tap, because the shake moves the cell itself and has
    // to bring it back to exactly this x.
    const double x = cell->x;
    w.tap(cell);
    EXPECT_EQ(w.played("notenough"), notenough + 1);
    EXPECT_EQ(w.textOf("shortageText"), "Not Found!");
    EXPECT_EQ(w.named("shortageText")->fill, pf::Color::rgb255(200, 0, 0));
    w.advance(60);
    EXPECT_NE(cell->x, x) << "the cell shakes";
    w.advance(300);
    EXPECT_DOUBLE_EQ(cell->x, x);
    EXPECT_EQ(w.named("collectibleinfo"), nullptr);
    // By now 2460 ms have passed since the tap, and the notice has removed itself.
    w.advance(2100);
    EXPECT_EQ(w.named("shortageText"), nullptr);
}

TEST(CollectiblesScreen, DragsAndReleasesElsewhereOpenNothing) {
    CollectiblesWorld w(found(3, 1));
    (void)w.open();
    w.showCell("common_Airplane");
    // The later check needs the movement of the list, not its position, since showCell has already
    // scrolled it.
    const double before = w.scrolled("collectiblesList");
    // Six points down hands the touch to the list: nothing opens, though a control's usual
    // ten points would still count it as a tap.
    w.drag(w.named("common_Airplane"), 0, 6);
    w.advance(300);
    EXPECT_EQ(w.named("collectibleinfo"), nullptr);
    // The list follows the finger from the hand-over on.
    const pf::Point start = pf::Driver::centre(*w.named("common_Airplane"));
    w.driver().press(start.x, start.y);
    w.advance(17);
    // Small steps, one for each 17 ms, let the list take over close to the six-point limit. One
    // big jump would blur where the hand-over happened.
    for (int dy = 2; dy <= 40; dy += 2) {
        w.driver().move(start.x, start.y + dy);
        w.advance(17);
    }
    // The first 6 of the 40 points are spent before the list takes the touch, so it moves by the
    // remaining 34.
    EXPECT_NEAR(w.scrolled("collectiblesList") - before, 34, 2);
    w.driver().release(start.x, start.y + 40);
    w.advance(600);
    EXPECT_EQ(w.named("collectibleinfo"), nullptr);
    // Down on one cell and up on its neighbour: nothing, though both are found.
    w.showCell("common_AlienGreen");
    pf::DisplayObject* from = w.named("common_AlienGreen");
    pf::DisplayObject* to = w.named("common_Airplane");
    const pf::Point a = pf::Driver::centre(*from), b = pf::Driver::centre(*to);
    // Both cells have to be in one row, so that the move is purely sideways and the list has no
    // reason to scroll.
    ASSERT_DOUBLE_EQ(a.y, b.y);
    w.driver().press(a.x, a.y);
    w.advance(17);
    w.driver().move(b.x, b.y);
    w.advance(17);
    w.driver().release(b.x, b.y);
    w.advance(300);
    EXPECT_EQ(w.named("collectibleinfo"), nullptr);
    // Five points is still a tap.
    w.drag(w.named("common_Airplane"), 0, 5);
    w.advance(300);
    EXPECT_NE(w.named("collectibleinfo"), nullptr);
}

TEST(CollectiblesScreen, HeadingsExplainThemselvesAndTheButtonOpensTheGamesPage) {
    // Runs as Android with the page's address in the configuration, which is where the button's
    // link is expected to come from.
    CollectiblesWorld w({}, popuptest::on("android"));
    w.game().config().set("moreGamesPage", "https://games.test/more");
    (void)w.open();
    w.tapNamed("commonHeadingInfo");
    const pf::ModalRecord* alert = w.rt().services().nativeUi->topModal();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title, "Common");
    EXPECT_EQ(alert->message,
              "Common Collectibles will randomly fly past the screen every now and then. Tap on them when they go by. "
              "Each Collectible you find will give you a permanent 2% cookie boost.");
    EXPECT_EQ(alert->buttons, std::vector<std::string>{"Dismiss"});
    // The notice is answered before the next heading is tapped, and the record is then fetched
    // again instead of reusing the old pointer.
    w.rt().services().nativeUi->answer(1);
    // The special heading lies below the whole common grid, so it must be scrolled into view
    // before it can be tapped.
    w.showCell("specialHeadingInfo");
    w.tapNamed("specialHeadingInfo");
    alert = w.rt().services().nativeUi->topModal();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title, "Special");
    EXPECT_EQ(alert->message,
              "Special Collectibles can only be found in daily gifts. Each Special Collectible you find will give you a "
              "permanent 10% cookie boost.");
    w.rt().services().nativeUi->answer(1);

    w.showCell("moreGamesButton");
    const int clicks = w.played("click");
    w.tapNamed("moreGamesButton");
    EXPECT_EQ(w.played("click"), clicks + 1);
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(w.system().openedUrls().empty());
    EXPECT_EQ(w.system().openedUrls().back(), "https://games.test/more");
}

TEST(CollectiblesScreen, TheBandClosesItAndTheFieldComesBack) {
    CollectiblesWorld w;
    pf::Group* cookies = game::getCookiesGroup(w.rt());
    ASSERT_NE(cookies, nullptr);
    // The cookies are hidden before the screen opens, so any visibility found after closing has to
    // come from the close itself.
    cookies->alpha = 0;
    screens::FadeCard& s = w.open();
    EXPECT_NEAR(s.group()->alpha, 1, 1e-9);
    // The dim layer leaves the top 66 points clear.
    const pf::Bounds dim = w.named("dimLayer")->contentBounds();
    EXPECT_NEAR(dim.yMin, 66, 1e-9);
    EXPECT_NEAR(w.named("dimLayer")->alpha, 0.45, 1e-9);
    const int clicks = w.played("click");
    w.driver().tap(40, 30);  // the band, away from its picture
    // No time passes between the two taps, so the second arrives while the screen is already
    // closing and must not count.
    w.driver().tap(40, 30);
    EXPECT_EQ(w.played("click"), clicks + 1) << "the band answers once";
    w.advance(100);
    // At 100 ms both fades are under way, the cookies coming in while the screen goes out. By 250
    // ms the cookies are fully back and the screen is removed.
    EXPECT_GT(cookies->alpha, 0);
    EXPECT_LT(s.group()->alpha, 1);
    w.advance(150);
    EXPECT_NEAR(cookies->alpha, 1, 1e-9);
    EXPECT_EQ(w.named("collectiblesscreen"), nullptr);
}

TEST(CollectibleCard, AFoundCellOpensItsCardOverTheScreenWithItsSource) {
    CollectiblesWorld w(found(3, 1));
    (void)w.open();
    w.showCell("common_Airplane");
    const int clicks = w.played("click");
    w.tapNamed("common_Airplane");
    EXPECT_EQ(w.played("click"), clicks + 1);
    ASSERT_NE(w.named("collectibleinfo"), nullptr);
    EXPECT_EQ(w.textOf("collectibleName"), "Airplane");
    EXPECT_EQ(w.textOf("comesFrom"), "This collectible comes from");
    // The expected source and picture are looked up in the catalogue, so the test checks that the
    // card matches the record and does not depend on its details.
    const collectibleList::CollectibleRecord& airplane = collectibleList::collectibleTable(w.rt()).at("Airplane");
    EXPECT_EQ(w.textOf("sourceTitle"), collectibleList::getSource(airplane.gameName).title);
    EXPECT_EQ(w.image("collectiblePicture")->file(), airplane.imgName);
    w.advance(1200);
    w.shotOf("collectible_card_common");
    // Closing the card shows the screen again.
    w.driver().tap(40, 30);
    w.advance(250);
    EXPECT_EQ(w.named("collectibleinfo"), nullptr);
    // The card lies over the screen and does not replace it, so the same kind of tap on the band
    // closes the card alone.
    EXPECT_NE(w.named("collectiblesscreen"), nullptr);
}

TEST(CollectibleCard, SourceRowsAndTheirStoreLinks) {
    struct Case {
        const char* platform;
        const char* store;
    } cases[] = {{"ios", "Ios"}, {"android", "Android"}, {"kindle", "Kindle"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        World w({}, popuptest::on(c.platform));
        // Each platform has its own key, for example "collectibleSourceDLWKindle". Since the
        // address ends in the platform's name, a link taken from the wrong key would show.
        w.game().config().set(std::string("collectibleSourceDLW") + c.store, std::string("https://store.test/dlw/") + c.platform);
        // A special collectible comes from the "DLW" row.
        const collectibleList::CollectibleRecord& pancakes = collectibleListSpecial::collectibleTable(w.rt()).at("Pancakes");
        (void)collectibleinfo::create(w.rt(), pancakes);
        w.advance(250);
        EXPECT_EQ(w.textOf("sourceTitle"), collectibleList::getSource("DLW").title);
        EXPECT_EQ(w.image("sourceIcon")->file(), "Collectibles/Source_dlw.png");
        const int clicks = w.played("click");
        w.tapNamed("sourceIcon");
        EXPECT_EQ(w.played("click"), clicks + 1);
        const auto& urls = w.rt().services().system->openedUrls();
        ASSERT_FALSE(urls.empty());
        EXPECT_EQ(urls.back(), std::string("https://store.test/dlw/") + c.platform);
        if (std::string(c.platform) == "ios") w.shotOf("collectible_card_special");
    }
    // A record without a source shows the "Regular" row, with the catalogue's own link.
    World w;
    // The record names no game, which is what makes the card fall back to the "Regular" row.
    collectibleList::CollectibleRecord plain{.name = "Mystery", .displayName = "Mystery",
                                             .imgName = "Collectibles/Collectible_notfound.png", .found = 1};
    (void)collectibleinfo::create(w.rt(), plain);
    w.advance(250);
    EXPECT_EQ(w.textOf("sourceTitle"), collectibleList::getSource("Regular").title);
    w.tapNamed("sourceIcon");
    // No link is configured for this world, so the address has to be the one in the catalogue.
    EXPECT_EQ(w.rt().services().system->openedUrls().back(), collectibleList::getSource("Regular").iosLink);
}

TEST(CollectibleCard, TheStarburstTurnsOncePerFiftySecondsAndTheIconWigglesOnce) {
    World w;
    const collectibleList::CollectibleRecord& r = collectibleList::collectibleTable(w.rt()).at("Sword");
    screens::FadeCard& card = collectibleinfo::create(w.rt(), r);
    pf::DisplayObject* burst = w.named("starburst");
    pf::DisplayObject* icon = w.named("sourceIcon");
    EXPECT_DOUBLE_EQ(icon->xScale, 1);
    w.advance(300);
    // The icon reaches its peak at 300 ms, a quarter larger and turned by 20 degrees. By 420 ms it
    // has swung to the other side, and that check has a wider margin because the swing need not
    // end on an exact frame.
    EXPECT_NEAR(icon->xScale, 1.25, 1e-9);
    EXPECT_NEAR(icon->rotation, 20, 1e-9);
    w.advance(120);
    EXPECT_NEAR(icon->rotation, -20, 1.5);
    w.advance(1000);
    EXPECT_NEAR(icon->xScale, 1, 1e-9);
    EXPECT_NEAR(icon->rotation, 0, 1e-9);
    // 300 + 120 + 1000 = 1420 ms are already gone, so this brings the total to 25 seconds: half of
    // a fifty-second turn, or 180 degrees.
    w.advance(25000 - 1420);
    EXPECT_NEAR(burst->rotation, 180, 1);
    // Closing stops the turn; the card fades out and goes.
    w.driver().tap(40, 30);
    // Read straight after the tap, so any turning during the next 100 ms of the fade would show as
    // a difference.
    const double stopped = burst->rotation;
    w.advance(100);
    EXPECT_DOUBLE_EQ(burst->rotation, stopped);
    EXPECT_FALSE(card.input());
    w.advance(150);
    EXPECT_EQ(w.named("collectibleinfo"), nullptr);
}

}  // namespace
}  // namespace dd
