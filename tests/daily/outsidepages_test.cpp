// The pages that point outside the game: the more-games panel beside the Menu popup opens a
// store page for the platform, the games page sends every other address to the URL opener and
// stays, the fan-art page follows its links, and nothing but http and https leaves the game.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "daily/outsidepages.h"
#include "daily/rewardsgame.h"
#include "menus/mainmenuscreen.h"
#include "platform/display.h"
#include "platform/nativeui/web_view.h"
#include "platform/standins/device.h"

using namespace dd;
using rewardstest::RewardsGame;

namespace {

// Addresses handed to the system's URL opener, in call order. An empty list means that nothing has
// left the game so far.
std::vector<std::string> opened(RewardsGame& g) { return g.game().services().system->openedUrls(); }
// One entry is recorded per haptic impact, so the size is the number of vibrations. The cast to
// int lets it be compared with plain int expectations without mixing signed and unsigned.
int vibrations(RewardsGame& g) { return static_cast<int>(g.game().services().haptics->impacts().size()); }

// The panel over the Menu popup, as the Menu's MORE entry opens it.
struct MorePanel {
    // The order matters twice. menu is declared before panel, so it is bound first and can be used
    // to build panel. The comma expression then moves the popup aside before create() runs with a
    // pointer to it. Both members are references, so this struct owns neither screen.
    explicit MorePanel(RewardsGame& g)
        : menu(mainmenuscreen::open(g.rt())), panel((menu.animateHalfOff(), customalertmoregames::create(g.rt(), &menu))) {}
    screens::HalfSlider& menu;
    screens::MenuPanel& panel;
};

// Each platform gets three taps on the panel: one too early and then one on each entry. Only the
// last two may count, so the expected pages are the classic one followed by the deluxe one.
TEST(MoreGamesPanel, EachEntryOpensItsStorePageForThePlatform) {
    struct Case {
        const char* platform;
        std::vector<std::string> pages;
        int vibrations;
    };
    // The simulator row expects the Android addresses, and only the iOS row expects vibrations,
    // one for each accepted tap.
    const Case cases[] = {
        {"ios", {"https://apps.example/ios/dough-dynasty-classic", "https://apps.example/ios/dough-dynasty-deluxe"}, 2},
        {"kindle",
         {"https://apps.example/kindle/dough-dynasty-classic", "https://apps.example/kindle/dough-dynasty-deluxe"}, 0},
        {"android",
         {"https://apps.example/android/dough-dynasty-classic", "https://apps.example/android/dough-dynasty-deluxe"}, 0},
        {"simulator",
         {"https://apps.example/android/dough-dynasty-classic", "https://apps.example/android/dough-dynasty-deluxe"}, 0},
    };
    for (const Case& c : cases) {
        // A fresh game for each row starts the opened addresses, clicks and vibrations from zero,
        // so no row can pass on what an earlier one left behind.
        RewardsGame g(c.platform);
        MorePanel m(g);
        // While it slides in, an entry does nothing.
        g.tap(g.driver().firstByName("entry1"));
        EXPECT_TRUE(opened(g).empty()) << c.platform;
        // Lets the slide finish; the same tap on entry1 counts from here on.
        g.advance(200);
        g.tap(g.driver().firstByName("entry1"));
        g.tap(g.driver().firstByName("entry2"));
        EXPECT_EQ(opened(g), c.pages) << c.platform;
        // Three taps but two clicks: the tap during the slide must not make a sound either.
        EXPECT_EQ(g.game().timesPlayed("click"), 2) << c.platform;
        EXPECT_EQ(vibrations(g), c.vibrations) << c.platform;
        // The panel stays.
        EXPECT_TRUE(m.panel.input()) << c.platform;
    }
}

// The two settings are put in place before the panel is built. The first replaces the classic
// page's address; the second holds a javascript: address, so tapping entry2 must open nothing.
TEST(MoreGamesPanel, StorePagesAreSettingsAndOnlyWebAddressesLeaveTheGame) {
    RewardsGame g("ios");
    g.game().config().set("storePageClassicIos", "https://store.example/app/classic");
    g.game().config().set("storePageDeluxeIos", "javascript:alert(1)");
    MorePanel m(g);
    g.advance(200);
    g.tap(g.driver().firstByName("entry1"));
    g.tap(g.driver().firstByName("entry2"));
    // One address after two taps: the second tap was dropped and did not fall back to a default
    // store page.
    EXPECT_EQ(opened(g), std::vector<std::string>{"https://store.example/app/classic"});
}

TEST(MoreGamesPanel, BackSlidesTheMenuPopupBackAndThePanelAway) {
    RewardsGame g("ios");
    MorePanel m(g);
    g.advance(200);
    EXPECT_TRUE(m.menu.isAside());
    // Press and release are sent separately here, as a single tap would hide which half of the
    // touch causes which effect.
    pf::Point back = pf::Driver::centre(*m.panel.backButton());
    g.driver().press(back.x, back.y);
    EXPECT_EQ(vibrations(g), 1);  // on touch-down
    EXPECT_EQ(g.game().timesPlayed("click"), 0);
    g.driver().release(back.x, back.y);
    // The release vibrates a second time and makes the only click, and the slide back follows from
    // it.
    EXPECT_EQ(vibrations(g), 2);
    EXPECT_EQ(g.game().timesPlayed("click"), 1);
    g.advance(200);
    EXPECT_FALSE(m.menu.isAside());
    EXPECT_EQ(g.driver().firstByName("customalertmoregames"), nullptr);
    EXPECT_EQ(g.driver().firstByName("mainmenuscreen")->x, g.rt().globals().WIDTH / 2);  // back in its place
}

// request() returns whether the view may load the address itself. Here that holds for the page's
// own address, while another web address is refused by the view and passed to the URL opener. The
// javascript: and mailto: addresses are refused and go nowhere.
TEST(WebPages, TheGamesPageSendsOtherAddressesOutsideAndStays) {
    RewardsGame g;
    WebPage& page = moregames::create(g.rt());
    pf::WebView* view = page.webView();
    // An assertion rather than an expectation, because the lines below dereference the pointer.
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->url(), "https://mossgrovegames.example/MoreGames.html");
    EXPECT_NE(g.driver().firstByText("Mossgrove Games"), nullptr);

    EXPECT_FALSE(view->request("https://games.example/pastry-panic"));
    EXPECT_FALSE(view->request("javascript:alert(1)"));
    EXPECT_FALSE(view->request("mailto:someone@example.com"));
    EXPECT_TRUE(view->request("https://mossgrovegames.example/MoreGames.html"));
    EXPECT_EQ(opened(g), std::vector<std::string>{"https://games.example/pastry-panic"});
    EXPECT_EQ(view->url(), "https://mossgrovegames.example/MoreGames.html");
    // The same group is still found under the name, so the page was neither closed nor replaced by
    // the outside link.
    EXPECT_EQ(g.driver().firstByName("moregames"), page.group());
}

// The opposite rule to the games page: another web address is accepted by the view and becomes its
// current one, and the URL opener gets nothing. The file: address is still refused.
TEST(WebPages, TheFanArtPageFollowsWebLinksInsideItsView) {
    RewardsGame g;
    g.game().config().set("fanArtPage", "https://art.example/album/7");
    WebPage& page = fanart::create(g.rt());
    pf::WebView* view = page.webView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->url(), "https://art.example/album/7");
    EXPECT_NE(g.driver().firstByText("Fan Art"), nullptr);
    EXPECT_TRUE(view->request("https://art.example/picture/3"));
    EXPECT_FALSE(view->request("file:///etc/passwd"));
    // The refused file: request leaves the view on the last accepted address, picture/3, and does
    // not send it back to album/7.
    EXPECT_EQ(view->url(), "https://art.example/picture/3");
    EXPECT_TRUE(opened(g).empty());
}

// The page can be closed by its own button or from inside the web view. Both ways must end alike:
// page gone, view gone and exactly one click.
TEST(WebPages, EitherCloseControlRemovesTheWholePage) {
    for (bool ownButton : {true, false}) {
        RewardsGame g;
        WebPage& page = moregames::create(g.rt());
        if (ownButton) {
            pf::Point c = pf::Driver::centre(*page.closeButton());
            g.driver().press(c.x, c.y);  // acts on touch-down
        } else {
            page.webView()->close();
        }
        g.advance(20);
        EXPECT_EQ(g.driver().firstByName("moregames"), nullptr) << ownButton;
        // The view is looked up separately from its page, so a view left on screen after the page
        // is removed would fail here.
        EXPECT_EQ(g.driver().firstByName("webView"), nullptr) << ownButton;
        EXPECT_EQ(g.game().timesPlayed("click"), 1) << ownButton;
    }
}

}  // namespace
