// The screen contract: each kind's moves, input flag, blocker and back key; the display
// overrides and the small utilities.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/blockers.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/screens.h"
#include "core/seams.h"
#include "core/utilities.h"
#include "platform/display.h"
#include "platform/driver.h"
#include "shops/shoppanel.h"
#include "support/testgame.h"

using namespace dd;

namespace {

// Members are built in the order they are declared, so game has to stay first: the driver and rt
// both refer into it.
struct ScreenWorld : ::testing::Test {
    test::TestGame game;
    pf::Driver driver{game.engine()};
    Runtime& rt = game.rt();
    // Runs before each test body, so the blocker exists before the first screen starts to move.
    void SetUp() override { blockers::create(rt); }

    // A full screen with one big button; counts how often each screen is built.
    screens::FullScreen& openStats(screens::Side side, int& built, int& previousBuilt) {
        ++built;
        // The callback holds a reference to the caller's counter, which must live as long as Back
        // can still be pressed. The returned screen is destroyed once its leaving move ends, so
        // callers must not use it after that.
        auto& s = screens::FullScreen::create(
            rt, {.moduleName = "statsscreen", .side = side, .onBack = [&previousBuilt] { ++previousBuilt; }});
        pf::Shape* bg = game.engine().newRect(s.group(), 160, 240, 320, 480);
        // The name lets a test ask later whether the screen still exists, without touching a
        // reference that may be dead.
        bg->name = "statsBackground";
        s.show();
        return s;
    }
};

TEST_F(ScreenWorld, FullScreenSlidesInBlocksWhileMovingAndTheBackKeyActsOnce) {
    int built = 0, previous = 0;
    auto& s = openStats(screens::Side::Right, built, previous);
    EXPECT_FALSE(s.input());
    EXPECT_TRUE(blockers::isActive(rt));
    EXPECT_GT(s.group()->x, 300);  // starts beyond the right edge
    game.advance(100);
    EXPECT_FALSE(s.input());  // 125 ms slide
    // 150 ms have passed in all, which is beyond the 125 ms slide.
    game.advance(50);
    EXPECT_TRUE(s.input());
    EXPECT_EQ(s.group()->x, 0);
    EXPECT_FALSE(blockers::isActive(rt));

    // The back key acts like pressing the back button; pressing it again while it leaves does nothing.
    EXPECT_TRUE(driver.key("back"));
    // Back runs the callback at once, not when the slide ends, and the blocker is active again for
    // the way out.
    EXPECT_EQ(previous, 1);
    EXPECT_TRUE(blockers::isActive(rt));
    driver.key("back");
    // The screen is still sliding out, so its button exists and can be located. Neither a second
    // key press nor a tap on it may count.
    pf::Point b = pf::Driver::centre(*s.backButton());
    driver.tap(b.x, b.y);
    EXPECT_EQ(previous, 1);
    game.advance(200);
    EXPECT_EQ(driver.firstByName("statsBackground"), nullptr);  // destroyed after its move
    EXPECT_FALSE(blockers::isActive(rt));
    EXPECT_FALSE(driver.key("back"));  // its key listener went with it
}

TEST_F(ScreenWorld, AFullScreenHandsItsOwnObjectToBackAndKeepsItsBackButtonOverItsContent) {
    // The module's object for the screen: what it saw when Back reached it, and when it died.
    struct Page : pf::Attachment {
        // The log belongs to the test and has to outlive the page, whose destructor writes to it.
        std::vector<std::string>* log;
        explicit Page(std::vector<std::string>* l) : log(l) {}
        ~Page() override { log->push_back("page gone"); }
    };
    std::vector<std::string> log;
    auto& s = screens::FullScreen::create(
        rt, {.moduleName = "statsscreen", .onBack = [&log] { log.push_back("previous built"); }});
    Page* told = nullptr;
    // The screen takes ownership and returns a typed reference. The callback gets that same object
    // when Back is pressed, and the address it stores is compared while the page is still alive.
    Page& page = s.own(std::make_unique<Page>(&log), [&told](Page& p) {
        told = &p;
        p.log->push_back("page told");
    });
    EXPECT_EQ(&s.owner<Page>(), &page);
    // Content made after the button, over the whole screen, swallowing every touch it gets.
    int contentTouches = 0;
    // Centred at (320, 480) and 2000 wide and high, it covers the whole 320 by 480 screen. It was
    // added after the back button, so it would lie above it if the order were left alone.
    pf::Shape* cover = game.engine().newRect(s.group(), 320, 480, 2000, 2000);
    cover->addTouchListener([&contentTouches](const pf::TouchEvent&) {
        ++contentTouches;
        return true;
    });
    s.show();
    // The last child of a group is drawn on top, so show() must have raised the button over the
    // cover.
    EXPECT_EQ(s.group()->child(s.group()->numChildren() - 1), s.backButton());
    game.advance(200);

    const pf::Point b = pf::Driver::centre(*s.backButton());
    driver.tap(b.x, b.y);
    EXPECT_EQ(contentTouches, 0);
    EXPECT_EQ(told, &page);
    // The page is told before the previous screen is built, so it can still act while it is the
    // current one.
    EXPECT_EQ(log, (std::vector<std::string>{"page told", "previous built"}));
    game.advance(200);
    EXPECT_EQ(log.back(), "page gone");  // it went with the screen
}

TEST_F(ScreenWorld, TheBackButtonTappedTwiceQuicklyBuildsThePreviousScreenOnce) {
    int built = 0, previous = 0;
    auto& s = openStats(screens::Side::Left, built, previous);
    EXPECT_LT(s.group()->x, 0);  // from the left
    game.advance(200);
    pf::Point b = pf::Driver::centre(*s.backButton());
    driver.press(b.x, b.y);
    driver.release(b.x, b.y);
    // No time passes between the two taps, so the second lands while the screen has only begun to
    // leave.
    driver.press(b.x, b.y);
    driver.release(b.x, b.y);
    EXPECT_EQ(previous, 1);
    // The sound also plays only once, so the second tap is ignored altogether and does not merely
    // skip the callback.
    EXPECT_EQ(game.timesPlayed("click"), 1);
}

TEST_F(ScreenWorld, OverlappingMovesLeaveTheBlockerInactiveOnlyWhenTheLastEnds) {
    int built = 0, previous = 0;
    openStats(screens::Side::Right, built, previous);
    game.advance(100);
    auto& panel = shops::ShopPanel::create(rt, {});  // a bottom-bar panel
    // The panel starts at 100 ms and ends at 400 ms, while the screen's slide ends at 125 ms.
    panel.animateOn();  // 300 ms, ends after the screen's slide
    game.advance(50);   // the screen has settled, the panel still pops
    // At 150 ms one of the two moves is over. A plain flag cleared by whichever move ended first
    // would already be off here.
    EXPECT_TRUE(blockers::isActive(rt));
    EXPECT_FALSE(panel.input());
    game.advance(300);
    EXPECT_TRUE(panel.input());
    EXPECT_FALSE(blockers::isActive(rt));
}

TEST_F(ScreenWorld, RowsActOnReleaseOnlyWhenTheFingerStayedWithinTenPoints) {
    int built = 0, previous = 0;
    auto& s = openStats(screens::Side::Right, built, previous);
    // The row is 62 high and centred at y 200, so it reaches from 169 to 231.
    pf::Shape* row = game.engine().newRect(s.group(), 160, 200, 290, 62);
    int opened = 0;
    s.onTap(row, [&] { ++opened; });
    driver.tap(160, 200);  // still sliding in: nothing
    EXPECT_EQ(opened, 0);
    game.advance(200);
    driver.tap(160, 200);
    EXPECT_EQ(opened, 1);
    driver.press(160, 200);
    // The finger ends 15 points away but still inside the row, so it is the distance that rules
    // this out and not the row's edge.
    driver.move(160, 215);
    driver.release(160, 215);  // a scroll, not a tap
    EXPECT_EQ(opened, 1);
    driver.press(160, 200);
    // Six points each way make about 8.5, inside the limit of ten. There is no move event here, so
    // the release position has to be measured too.
    driver.release(166, 206);  // 8.5 points
    EXPECT_EQ(opened, 2);
}

TEST_F(ScreenWorld, PopupPopsOverItsOwnDimLayerAndIsDestroyedAfterClosing) {
    auto& p = screens::Popup::create(rt);
    p.open();
    // The content starts almost at nothing and pops to full size, which the check after 310 ms
    // confirms.
    EXPECT_NEAR(p.content()->xScale, 0.01, 1e-9);
    int underneath = 0;
    game.engine().stage().toBack();
    // A touch target the size of the screen, placed behind the popup. It would count the tap if
    // the popup let it through.
    pf::Shape* field = game.engine().newRect(nullptr, 160, 240, 320, 480);
    field->addTouchListener([&](const pf::TouchEvent&) { ++underneath; return true; });
    field->toBack();
    driver.tap(20, 20);
    EXPECT_EQ(underneath, 0);  // the dim layer swallows
    game.advance(310);
    EXPECT_TRUE(p.isOpen());
    EXPECT_EQ(p.content()->xScale, 1);
    bool after = false;
    p.close([&] { after = true; });
    // The popup counts as closed at once, but the callback and the removal are checked only after
    // the closing move has had time to end.
    EXPECT_FALSE(p.isOpen());
    game.advance(260);
    EXPECT_TRUE(after);
    EXPECT_EQ(driver.firstByName("popup"), nullptr);
}

TEST_F(ScreenWorld, MenuPanelSlidesItsParentAsideAndBack) {
    auto& parentPopup = screens::Popup::create(rt);
    parentPopup.open();
    // The slider moves the popup it is given. The panel below keeps a pointer to it, so it has to
    // live until the panel has gone.
    screens::HalfSlider slider(rt, parentPopup);
    bool parentInput = true;
    slider.setInput = [&](bool on) { parentInput = on; };
    // Remembered so that the end of the test can check that the parent returns to exactly this
    // place.
    double rest = parentPopup.group()->x;
    // Moves the parent aside. The panel then comes in, and its back button later reverses both.
    slider.animateHalfOff();
    auto& panel = screens::MenuPanel::create(rt, {.parent = &slider});
    panel.show();
    game.advance(200);
    // While the panel is shown the parent takes no input, which it learns through the setInput
    // callback. Closing the panel turns it on again.
    EXPECT_FALSE(parentInput);
    EXPECT_TRUE(panel.input());
    EXPECT_LT(parentPopup.group()->x, rest);
    pf::Point b = pf::Driver::centre(*panel.backButton());
    driver.tap(b.x, b.y);
    game.advance(200);
    EXPECT_TRUE(parentInput);
    EXPECT_EQ(parentPopup.group()->x, rest);
    EXPECT_FALSE(blockers::isActive(rt));
}

TEST_F(ScreenWorld, TabListsRefreshEveryHalfSecondWhileShown) {
    int refreshes = 0;
    screens::TabList list(rt, [&] { ++refreshes; });
    double scroll = 42;
    list.readScroll = [&] { return scroll; };
    list.prepareToShow();
    // The first refresh happens at once, without waiting for the timer.
    EXPECT_EQ(refreshes, 1);
    // Ticks at 500 and 1000 ms bring the count to three, and the extra 10 ms keep the check clear
    // of the second tick.
    game.advance(1010);
    EXPECT_EQ(refreshes, 3);
    list.prepareToUnload();
    // Four more ticks would fit in this time, so an unchanged count shows that unloading stopped
    // the timer.
    game.advance(2000);
    EXPECT_EQ(refreshes, 3);
    // The position comes from readScroll, so a list shown again can start where it was left.
    EXPECT_EQ(list.savedScroll, 42);
}

TEST_F(ScreenWorld, FadeCardFadesToMenuAlphaAndAwayAgain) {
    // Set to a value other than 1, so the final alpha can be told from an ordinary full fade.
    rt.globals().menuAlpha = 0.7;
    auto& card = screens::FadeCard::create(rt);
    card.show();
    EXPECT_EQ(card.group()->alpha, 0);
    game.advance(210);
    EXPECT_NEAR(card.group()->alpha, 0.7, 1e-9);
    card.close();
    game.advance(210);
    EXPECT_EQ(driver.firstByName("fadeCard"), nullptr);
}

TEST_F(ScreenWorld, BottomSheetRisesWithAWooshAndCallsItsCloseCallbackFirst) {
    bool closed = false;
    auto& sheet = screens::BottomSheet::create(rt, {.onClose = [&] { closed = true; }});
    (void)game.engine().newRect(sheet.group(), 160, 240, 320, 480);
    sheet.show();
    // The screen is 480 high, so the sheet starts wholly below it and rises to y 0.
    EXPECT_GT(sheet.group()->y, 480);
    EXPECT_EQ(game.timesPlayed("screenwoosh"), 1);
    game.advance(200);
    EXPECT_EQ(sheet.group()->y, 0);
    EXPECT_TRUE(sheet.input());
    sheet.animateOff();
    // No time has passed since animateOff, so the callback runs before the sheet moves.
    EXPECT_TRUE(closed);
}

// ---- overrides and utilities ----------------------------------------------------------------

TEST(DisplayOverrides, FillEffectAndTheTwoTextForms) {
    test::TestGame g;
    Runtime& rt = g.rt();
    pf::Text* early = display::newText(rt, nullptr, "early", 10, 100, 12);
    EXPECT_EQ(early->y, 100);  // made before the overrides
    display::installOverrides(rt);
    // Once the overrides are in, the form with positional arguments places text 2 points higher,
    // so 100 becomes 98. The options form keeps the y it was given.
    EXPECT_EQ(display::newText(rt, nullptr, "pos", 10, 100, 12)->y, 98);
    EXPECT_EQ(display::newText(rt, nullptr, display::TextOptions{.text = "opts", .y = 100})->y, 100);

    // The default applies to images made after this call, and an empty name turns it off again.
    display::setDefaultFillEffect(rt, "filter.sepia");
    pf::Image* img = display::newImageRect(rt, nullptr, "Cookie_chocolatechip.png", 40, 40);
    EXPECT_EQ(img->fillEffect, "filter.sepia");
    EXPECT_EQ(img->fillEffectIntensity, 0.9);
    display::setDefaultFillEffect(rt, "");
    EXPECT_EQ(display::newImageRect(rt, nullptr, "a.png", 4, 4)->fillEffect, "");

    pf::Group* outer = display::newGroup(rt);
    pf::Group* inner = display::newGroup(rt, outer);
    pf::Text* deep = display::newText(rt, inner, "deep", 0, 0, 10);
    pf::Shape* shape = g.engine().newRect(outer, 0, 0, 4, 4);
    // The text sits one group deeper than the shape, so both change only if the walk goes down
    // through nested groups.
    display::setFilterToAll(*outer, "filter.sepia");
    EXPECT_EQ(deep->fillEffect, "filter.sepia");
    EXPECT_EQ(shape->fillEffect, "filter.sepia");
    display::setFilterToAll(*outer, "");
    EXPECT_EQ(deep->fillEffect, "");
    EXPECT_EQ(shape->fillEffect, "");
}

TEST(Utilities, UrlEncode) {
    // A space becomes a plus, and even the hyphen is escaped, which many URL encoders leave as it
    // is.
    EXPECT_EQ(urlEncode("a b-c"), "a+b%2Dc");
    EXPECT_EQ(urlEncode("Team #1"), "Team+%231");
    // A lone line feed is sent as a carriage return and line feed, the form used for submitted web
    // forms.
    EXPECT_EQ(urlEncode("line\nbreak"), "line%0D%0Abreak");
    EXPECT_EQ(urlEncode("AZaz09 "), "AZaz09+");
    // The letter is two bytes in UTF-8, and each byte is escaped separately.
    EXPECT_EQ(urlEncode("é"), "%C3%A9");
    EXPECT_FALSE(urlEncodeOptional(std::nullopt).has_value());
}

TEST(Utilities, ShowPopGrowsShrinksAndSkipsWhatIsGone) {
    test::TestGame g;
    pf::Shape* r = g.engine().newRect(nullptr, 0, 0, 10, 10);
    bool done = false;
    showPop(g.rt(), r, {.onComplete = [&] { done = true; }});
    // Stops at the peak of the default pop, at 1.2 times the size. After 110 ms the shape is back
    // to its own size and the callback has run.
    g.advance(50);
    EXPECT_NEAR(r->xScale, 1.2, 1e-9);
    g.advance(60);
    EXPECT_NEAR(r->xScale, 1.0, 1e-9);
    EXPECT_TRUE(done);

    bool gone = false;
    pf::Shape* q = g.engine().newRect(nullptr, 0, 0, 10, 10);
    showPop(g.rt(), q, {.onComplete = [&] { gone = true; }, .amount = 0.5, .time = 100});
    g.advance(30);
    // The shape is removed 30 ms into its pop. The rest of the animation must neither touch it nor
    // report completion, so the callback stays silent long after the pop would have ended.
    q->removeSelf();
    g.advance(300);
    EXPECT_FALSE(gone);
}

TEST(Utilities, PrintRAndTheCallsThatDoNothing) {
    test::TestGame g;
    std::string out = print_r(nlohmann::json{{"a", 1}, {"list", {1, "two"}}});
    EXPECT_NE(out.find("[a] => 1"), std::string::npos);
    // Lists are numbered from 1, so "two", the second item, appears under 2. The leading spaces
    // show the nesting.
    EXPECT_NE(out.find("  [2] => two"), std::string::npos);
    bool called = false;
    giveServerCode(g.rt(), [&](const std::string&) { called = true; });
    // Five seconds are enough for a delayed callback to show itself, and none may come.
    g.advance(5000);
    EXPECT_FALSE(called);
}

}  // namespace
