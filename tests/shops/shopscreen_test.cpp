// The tabbed shop played as a player meets it: opened by its module name over the field, its
// three tabs pressed (again, and while they pop), the free boost row's video through the
// rewarded-video stand-in, its info alert, and the close strip (also while a video is on screen).
#include <gtest/gtest.h>

#include <string>

#include "app/screentable.h"
#include "catalogue/boostlist.h"
#include "catalogue/boostmanager.h"
#include "core/currencymanager.h"
#include "core/globals.h"
#include "menus/popupworld.h"
#include "platform/engine.h"
#include "platform/nativeui/native_ui.h"
#include "prestige/disposecookiesscreen.h"
#include "prestige/shopscreen.h"
#include "scene/game.h"
#include "shops/buygoldencookiesscreen.h"

namespace dd {
namespace {

using popuptest::PopupWorld;

// Adds the tabbed shop's gestures to the popup world. shop() looks up the current shop on each
// call and dereferences it, so call it only while the overlay is up: once closed, current() is
// null.
class ShopScreenWorld : public PopupWorld {
public:
    explicit ShopScreenWorld(const onscreen::SaveKeys& save = {}) : PopupWorld(save) {}
    // An empty argument opens plain "shopscreen"; any other goes after a colon, so "dispose"
    // becomes "shopscreen:dispose" and starts on pane 1. The reference is taken after 300 ms and
    // holds until the shop closes.
    shopscreen::Shop& open(const std::string& arg = "") {
        EXPECT_TRUE(screentable::open(rt(), arg.empty() ? "shopscreen" : "shopscreen:" + arg));
        advance(300);
        return *shopscreen::current(rt());
    }
    shopscreen::Shop& shop() { return *shopscreen::current(rt()); }
    void pressTab(int i) {
        tap(shop().tab(i));
    }
    // Sums the stock of the first three boosts in kBoostOrder. The free boost is random, so a test
    // compares totals: one grant raises the sum by 1 whichever boost it was.
    double boosts() {
        double n = 0;
        for (std::size_t i = 0; i < 3; ++i) n += boostmanager::getBoostAvailable(rt(), boostList::kBoostOrder[i]);
        return n;
    }
    pf::NativeUi& ui() { return *game().services().nativeUi; }
    // A fixed screen point near the top left. It hits the close strip while the shop is open and
    // the bare field once it has gone, which the close test relies on.
    void tapStrip() { driver().tap(60, 30); }
    // Pictures go to a "shops" folder beside the usual one, made here if absent. A failed ASSERT
    // leaves this helper only; the calling test runs on.
    void shopShot(const std::string& name) {
        const auto dir = onscreen::shotDir().parent_path() / "shops";
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(backend().screenshot(engine(), dir / (name + ".png")));
    }
};

TEST(TabbedShop, OpensOnTheGoldenPaneAndEachTabShowsOnePane) {
    ShopScreenWorld w({{"PlayerCurrencyGolden", 1234}});
    shopscreen::Shop& shop = w.open();
    EXPECT_DOUBLE_EQ(shop.group()->alpha, w.rt().globals().menuAlpha);
    EXPECT_EQ(shop.shownPane(), 0);
    EXPECT_TRUE(shop.tabOn(0));
    EXPECT_FALSE(shop.tabOn(1));
    EXPECT_EQ(w.textOf("youHave"), "You have");
    EXPECT_EQ(w.textOf("balanceAmount"), "1,234");
    EXPECT_EQ(w.textOf("packTitle"), "Free Random Boost!");
    EXPECT_EQ(w.textOf("packPrice"), "FREE!");
    EXPECT_EQ(w.textOf("packBuy"), "BUY");
    EXPECT_FALSE(shop.sink()->running());
    w.shopShot("shopscreen_gold");

    const char* shots[] = {"shopscreen_gold", "shopscreen_dispose", "shopscreen_goldstructures"};
    // Pane 0 comes last because it is shown already: it has to be left first for its tab press to
    // prove anything.
    for (int i : {1, 2, 0}) {
        SCOPED_TRACE(i);
        w.pressTab(i);
        w.advance(200);
        EXPECT_EQ(shop.shownPane(), i);
        for (int k = 0; k < shopscreen::kTabCount; ++k) {
            EXPECT_EQ(shop.tabOn(k), k == i);
            // The shown tab's picture keeps full brightness, 1; the other two are dimmed to
            // 120/255, about 0.47. Reading the red channel is enough to tell them apart.
            const float grey = k == i ? 1.0f : 120.0f / 255;
            EXPECT_FLOAT_EQ(static_cast<pf::Group*>(shop.tab(k))->child(2)->fill.r, grey);
        }
        // The sink belongs to pane 1: it starts when that pane comes up and has stopped again by
        // the time pane 2 or 0 shows.
        EXPECT_EQ(shop.sink()->running(), i == 1);
        // The golden pane was photographed before the loop, so its turn is skipped here.
        if (i != 0) w.shopShot(shots[i]);
    }
}

TEST(TabbedShop, ATabPressedAgainRestartsItsPaneAndAPressWhilePoppingIsIgnored) {
    ShopScreenWorld w;
    shopscreen::Shop& shop = w.open("dispose");
    w.advance(200);
    ASSERT_TRUE(shop.sink()->running());
    // Counted after opening, so the sums below hold just the presses made here: one for the first,
    // none for the press during the pop, two after the third.
    const int clicks = w.game().timesPlayed("click");
    // Down on the shown tab: the sink stops and starts again, the pane stays shown.
    shop.pressTab(1);
    EXPECT_FALSE(shop.tabPressable(1));
    EXPECT_TRUE(shop.sink()->running());
    EXPECT_EQ(shop.shownPane(), 1);
    // A second press while it pops: nothing, not even a click.
    shop.pressTab(1);
    EXPECT_EQ(w.game().timesPlayed("click"), clicks + 1);
    // 150 ms outlasts the pop, after which the tab takes presses again.
    w.advance(150);
    EXPECT_TRUE(shop.tabPressable(1));
    shop.pressTab(1);
    EXPECT_EQ(w.game().timesPlayed("click"), clicks + 2);
    // Another tab while one pops answers at once.
    shop.pressTab(2);
    // Tab 1 is still popping from the press just before, so the lock is held per tab and not for
    // the whole strip.
    EXPECT_EQ(shop.shownPane(), 2);
    EXPECT_FALSE(shop.sink()->running());
}

TEST(TabbedShop, TheCloseStripRunsItsStepsAndTheOverlayGoes) {
    ShopScreenWorld w;
    shopscreen::Shop& shop = w.open("dispose");
    // Dimmed by hand, so that an alpha of 1 after the close shows that closing restores the field,
    // and not that nobody had touched it.
    game::getCookiesGroup(w.rt())->alpha = 0.2;
    const int clicks = w.game().timesPlayed("click");
    w.tapStrip();
    // Closing begins within the tap: the flag is set and the sink stopped before more time passes,
    // while the overlay itself is gone after the next 300 ms.
    EXPECT_TRUE(shop.closing());
    EXPECT_FALSE(shop.sink()->running());
    EXPECT_EQ(w.game().timesPlayed("click"), clicks + 1);
    w.advance(300);
    EXPECT_EQ(shopscreen::current(w.rt()), nullptr);
    EXPECT_EQ(w.named("shopscreen"), nullptr);
    EXPECT_DOUBLE_EQ(game::getCookiesGroup(w.rt())->alpha, 1);
    // Touches reach the field again.
    w.tapStrip();
    EXPECT_EQ(w.game().timesPlayed("click"), clicks + 1);
}

TEST(TabbedShop, TheFreeBoostGrantsOnlyOnARewardAndTheStripWaitsForTheVideo) {
    struct Case {
        const char* result;
        bool granted;
    };
    for (const Case c : {Case{"reward", true}, Case{"fail", false}}) {
        SCOPED_TRACE(c.result);
        ShopScreenWorld w;
        w.game().config().set("video.result", c.result);
        shopscreen::Shop& shop = w.open();
        const double before = w.boosts();
        w.tap(shop.goldPane()->packPicture());
        EXPECT_TRUE(w.rt().globals().showingSpotreelPopup);
        // While the video is on screen the strip does nothing.
        w.tapStrip();
        EXPECT_FALSE(shop.closing());
        // Six seconds of game time see the video through to its end, whichever result it has.
        w.advance(6000);
        EXPECT_FALSE(w.rt().globals().showingSpotreelPopup);
        // A reward adds exactly one boost to the earlier total; a failed video leaves the total as
        // it was.
        EXPECT_DOUBLE_EQ(w.boosts(), before + (c.granted ? 1 : 0));
        // The callback redrew the balance: a new group.
        EXPECT_NE(w.named("goldenBalance"), nullptr);
        while (w.ui().hasOpenModal()) w.ui().answer(1);
        w.advance(400);
        // Only the granted case brings the reward popup. It is closed before the strip is tapped
        // again.
        if (c.granted) {
            EXPECT_EQ(w.textOf("popupTitle"), "Awww Yeah!");
            w.tapNamed("no");  // the reward popup's Close
        }
        w.advance(400);
        w.tapStrip();
        EXPECT_TRUE(shop.closing());
    }
}

TEST(TabbedShop, TheBuyLabelActsOnReleaseAndADragActsNot) {
    ShopScreenWorld w;
    shopscreen::Shop& shop = w.open();
    const pf::Point at = pf::Driver::centre(*shop.goldPane()->buyLabel());
    // The finger starts on the label and lifts 60 points higher, 200 ms later. The plain tap below
    // starts the video from the same label, so it was the movement that held it back.
    w.driver().swipe(at.x, at.y, at.x, at.y - 60, 200);
    w.advance(50);
    EXPECT_FALSE(w.rt().globals().showingSpotreelPopup);
    w.tap(shop.goldPane()->buyLabel());
    EXPECT_TRUE(w.rt().globals().showingSpotreelPopup);
}

TEST(TabbedShop, TheInfoButtonOpensANativeAlertWithDismiss) {
    ShopScreenWorld w;
    shopscreen::Shop& shop = w.open();
    w.tap(shop.goldPane()->infoButton());
    // An ASSERT, because the lines below dereference the modal.
    ASSERT_NE(w.ui().topModal(), nullptr);
    EXPECT_EQ(w.ui().topModal()->title, "Free Random Boost!");
    EXPECT_EQ(w.ui().topModal()->message, "Watch a short video and get a random Boost!");
    EXPECT_EQ(w.ui().topModal()->buttons, (std::vector<std::string>{"Dismiss"}));
}

TEST(TabbedShop, ReloadAllDataRedrawsTheBalance) {
    ShopScreenWorld w;
    w.open();
    EXPECT_EQ(w.textOf("balanceAmount"), "0");
    // The balance changes while the shop is already drawn. No time is advanced before the text is
    // read, so reloadAllData has to redraw within the call.
    currencymanager::modifyCurrencyAvailableGolden(w.rt(), 5000000);
    buygoldencookiesscreen::reloadAllData(w.rt());
    EXPECT_EQ(w.textOf("balanceAmount"), "5,000,000");
}

}  // namespace
}  // namespace dd
