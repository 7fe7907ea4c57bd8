// The themes screen played headless: the unlocked bar and the 35 rows of a new player, the two
// secret themes granted as the screen opens, USE and what it changes in the save and on the
// field, drags that scroll instead, the locked and info answers, the friend-point rule, the
// background refresh that only acts on an opaque screen, and the way back to the SPECIAL list.
#include <gtest/gtest.h>

#include "catalogue/themelist.h"
#include "collections/themeupgradesscreen.h"
#include "core/displayoverrides.h"
#include "core/shake.h"
#include "core/spritemanager.h"
#include "recordworld.h"
#include "scene/game_state.h"

using namespace dd;
using namespace dd::recordtest;

namespace {

// The defaults of create give the form with the bar and the hint rows; the selling form has to be
// asked for by name.
themeupgradesscreen::Themes& openThemes(RecordWorld& w) {
    return w.open([](Runtime& rt) -> themeupgradesscreen::Themes& { return themeupgradesscreen::create(rt); });
}

std::string row(const std::string& key) { return "theme" + key; }

// A row counts as locked only when its hint shows and its USE doesn't. A row showing neither gives
// false as well, so a false answer alone doesn't prove that USE is there.
bool locked(RecordWorld& w, const std::string& key) {
    return w.shows(row(key), "rowHint") && !w.shows(row(key), "use" + key);
}

// A key without a saved value reads as 0, which the tests below use as "not bought".
double saved(RecordWorld& w, const std::string& key) { return w->savedNumber(key); }

// Taps a row's USE once the list shows it.
void use(RecordWorld& w, const std::string& key) {
    // The row may lie outside the visible part of the list, where a tap would miss it, so the list
    // is scrolled first.
    w.scrollTo("themesList", row(key));
    w.tap(w->named("use" + key));
    w->advance(20);
}

// The upper colour of the field's background gradient stands for the theme's look, since applying
// a theme repaints it.
pf::Color fieldTop(RecordWorld& w) { return game::state(w->rt()).display.bgImage->gradient.from; }

}  // namespace

TEST(ThemesScreen, ANewPlayerSeesOneOfThirtyFiveAboveThirtyFourHintRows) {
    RecordWorld w({}, true);
    openThemes(w);
    // The bar counts Normal, which a new player owns, so it starts at 1 and not at 0.
    EXPECT_EQ(menutest::textIn(w.w(), "themeupgradesscreen", "barLabel"), "1/35 Unlocked");
    int hints = 0;
    for (const std::string& key : themeupgradesscreen::listedThemes()) {
        SCOPED_TRACE(key);
        // The loop can't go on without the row, as its parts are looked up and dereferenced below.
        ASSERT_NE(w->named(row(key)), nullptr);
        if (key == "Normal") {
            EXPECT_FALSE(locked(w, key));
            EXPECT_EQ(w.textIn(row(key), "rowTitle"), "Normal");
            continue;
        }
        // A locked row withholds its info icon and its dessert square, and its tab turns into a
        // black strip at alpha 0.35.
        EXPECT_TRUE(locked(w, key));
        EXPECT_FALSE(w.shows(row(key), "infoIcon"));
        EXPECT_FALSE(w.shows(row(key), "rowSquare"));
        const auto* tab = dynamic_cast<pf::Image*>(w.partOf(row(key), "rowBackground"));
        EXPECT_EQ(tab->fill, (pf::Color{0, 0, 0, 1}));
        EXPECT_DOUBLE_EQ(tab->alpha, 0.35);
        ++hints;
    }
    // The loop alone would also pass on a shorter list; the total of 34 fixes its length at 35
    // with Normal.
    EXPECT_EQ(hints, 34);
    EXPECT_EQ(w.textIn(row("Halloween"), "rowHint"), "This is Halloween, this is Halloween.");
    // The two secret themes give away nothing but question marks, unlike the other hints.
    EXPECT_EQ(w.textIn(row("Silly"), "rowHint"), "??????");
    EXPECT_EQ(w.textIn(row("NyanCat"), "rowHint"), "??????");
    w.shoot("themes_fresh");
}

TEST(ThemesScreen, TheSecretThemesAreGrantedBeforeTheBarCountsAtEveryOpening) {
    struct Case {
        const char* what;
        nlohmann::json save;
        bool silly, nyanCat;
    } cases[] = {
        {"no secret", {}, false, false},
        {"secret 3", {{"SecretFound3", 1}}, true, false},
        {"secret 5", {{"SecretFound5", 1}}, false, true},
        {"both", {{"SecretFound3", 1}, {"SecretFound5", 1}}, true, true},
        {"a 0 is not found", {{"SecretFound3", 0}, {"SecretFound5", 0}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordWorld w({.save = c.save});
        openThemes(w);
        // Normal makes 1 and each secret found adds 1, so "both" gives "3/35 Unlocked". A bar
        // counted before the grant would still say 1.
        const int unlocked = 1 + (c.silly ? 1 : 0) + (c.nyanCat ? 1 : 0);
        EXPECT_EQ(menutest::textIn(w.w(), "themeupgradesscreen", "barLabel"), std::to_string(unlocked) + "/35 Unlocked");
        // The grant must reach the save, not only the row on the screen.
        EXPECT_EQ(saved(w, "BoughtThemeSilly"), c.silly ? 1 : 0);
        EXPECT_EQ(saved(w, "BoughtThemeNyanCat"), c.nyanCat ? 1 : 0);
        EXPECT_EQ(locked(w, "Silly"), !c.silly);
        EXPECT_EQ(locked(w, "NyanCat"), !c.nyanCat);
    }
    // Taken away meanwhile, the secret's theme comes back at the next opening.
    RecordWorld w({.save = {{"SecretFound3", 1}}});
    openThemes(w);
    w->press(w->named("backButton"));
    // The first screen needs time to slide out and be removed before a second one is opened.
    w->advance(300);
    // The saved number and the catalogue record are both cleared; with only one of them at 0, the
    // other would still call the theme bought.
    settings::saveVar(w->rt(), "BoughtThemeSilly", 0);
    themeList::find(w->rt(), "Silly")->bought = 0;
    openThemes(w);
    EXPECT_EQ(saved(w, "BoughtThemeSilly"), 1);
    EXPECT_FALSE(locked(w, "Silly"));
}

TEST(ThemesScreen, UseMakesTheThemeTheFieldsLookAndCountsEveryPress) {
    RecordWorld w({.save = {{"BoughtThemeHalloween", 1}}}, true);
    // This refers to the live catalogue record, whose colours supply the expected look below.
    const themeList::ThemeRecord& halloween = *themeList::find(w->rt(), "Halloween");
    const pf::Color before = fieldTop(w);
    openThemes(w);
    EXPECT_EQ(menutest::textIn(w.w(), "themeupgradesscreen", "barLabel"), "2/35 Unlocked");
    // Counted after the screen has opened, so the check below sees only the click of USE.
    const int clicks = w.clicks();
    use(w, "Halloween");
    EXPECT_EQ(w->savedText("CurrentTheme"), "Halloween");
    EXPECT_EQ(saved(w, "StatThemeChange"), 1);
    EXPECT_EQ(w.clicks(), clicks + 1);
    const themeList::Rgb& top = halloween.backgroundColoursTop;
    // The catalogue keeps colours from 0 to 255, while the gradient holds them from 0 to 1, hence
    // the conversion.
    EXPECT_EQ(fieldTop(w), pf::Color::rgb255(top.r, top.g, top.b));
    // Guards against a pass without any repaint, which could happen if the old and the new top
    // colour were equal.
    EXPECT_NE(fieldTop(w), before);
    // The theme also changes the cookie used on the field, not just the background.
    EXPECT_EQ(game::state(w->rt()).construction.themeCookieName, "Cookie_ghost");
    pf::DisplayObject* notice = w->driver().firstByText("Theme Active!");
    ASSERT_NE(notice, nullptr);
    w.shoot("themes_unlocked_used");

    // Again, and on the theme in use: every press counts.
    use(w, "Halloween");
    // Halloween is already in use here, yet the count goes from 1 to 2: it counts presses, not
    // real changes of theme.
    EXPECT_EQ(saved(w, "StatThemeChange"), 2);
    use(w, "Normal");
    EXPECT_EQ(w->savedText("CurrentTheme"), "Normal");
    EXPECT_EQ(saved(w, "StatThemeChange"), 3);
    // The notices must remove themselves; one left behind would be found by its text and would lie
    // over the list.
    w->advance(2500);
    EXPECT_EQ(w->driver().firstByText("Theme Active!"), nullptr) << "the notices rose, faded and went";
}

TEST(ThemesScreen, ADragFromUseScrollsTheListAndAppliesNothing) {
    // A movement of 11 units up, down or sideways is already enough to turn the press into a drag.
    // The -30 repeats it with a longer pull.
    for (const auto& [dx, dy] : {std::pair{0.0, -11.0}, std::pair{0.0, 11.0}, std::pair{11.0, 0.0}, std::pair{0.0, -30.0}}) {
        SCOPED_TRACE(std::to_string(dx) + "," + std::to_string(dy));
        RecordWorld w({.save = {{"BoughtThemeHalloween", 1}}});
        openThemes(w);
        // Taken before the drag, so that the movement of the list can be told apart from its
        // opening position.
        const double scroll = menutest::scrolled(w.w(), "themesList");
        menutest::drag(w.w(), w->named("useHalloween"), dx, dy);
        w->advance(100);
        // Normal is the theme of a fresh save, so finding it still there shows that the release
        // over USE applied nothing.
        EXPECT_EQ(w->savedText("CurrentTheme"), "Normal");
        EXPECT_EQ(saved(w, "StatThemeChange"), 0);
        EXPECT_EQ(w->driver().firstByText("Theme Active!"), nullptr);
        // Only the upward drags check the offset: pulling up makes it smaller, so -11 and -30 must
        // both leave it below the starting value.
        if (dy < 0) {
            EXPECT_LT(menutest::scrolled(w.w(), "themesList"), scroll) << "the list followed the finger";
        }
    }
}

TEST(ThemesScreen, ALockedRowShakesWithNotEnoughAndInfoTellsTheTheme) {
    RecordWorld w;
    openThemes(w);
    pf::DisplayObject* bar = w.partOf(row("Halloween"), "rowBackground");
    // The resting place is noted before the tap, because the shake moves this same object.
    const double restX = bar->x;
    w.tap(bar);
    EXPECT_EQ(w->played("notenough"), 1);
    // Checked straight after the tap, while the shake is still running; by 300 ms it has ended.
    EXPECT_TRUE(shake::isRunning(w->rt()));
    EXPECT_TRUE(w->alerts().empty());
    w->advance(300);
    // The row must return to exactly where it was, otherwise repeated taps would push it further
    // and further aside.
    EXPECT_DOUBLE_EQ(bar->x, restX) << "the shake came to rest";
    EXPECT_EQ(saved(w, "BoughtThemeHalloween"), 0) << "nothing is written";

    const int clicks = w.clicks();
    // Normal is used because a new player owns it, and locked rows hide their info icon.
    w.tap(w.partOf(row("Normal"), "infoIcon"));
    EXPECT_EQ(w.clicks(), clicks + 1);
    EXPECT_EQ(w->lastAlertTitle(), "Normal");
    EXPECT_EQ(w->alerts().back().message, "The standard theme you know and love!");
    EXPECT_EQ(w->savedText("CurrentTheme"), "Normal");
    // The icon sits on the same row as USE, so a touch passing through to it would show up here as
    // a counted change.
    EXPECT_EQ(saved(w, "StatThemeChange"), 0) << "info is not USE";
}

TEST(ThemesScreen, EachRowShowsItsDessertOnItsTintedSquareAndTheInvisibleRowsNone) {
    RecordWorld w;
    // The saved number and the catalogue record are both set to 1 before the screen opens, so the
    // bar and the rows agree that all 35 are bought.
    for (const std::string& key : themeupgradesscreen::listedThemes()) settings::saveVar(w->rt(), "BoughtTheme" + key, 1);
    for (const std::string& key : themeupgradesscreen::listedThemes()) themeList::find(w->rt(), key)->bought = 1;
    openThemes(w);
    EXPECT_EQ(menutest::textIn(w.w(), "themeupgradesscreen", "barLabel"), "35/35 Unlocked");
    for (const std::string& key : themeupgradesscreen::listedThemes()) {
        SCOPED_TRACE(key);
        const themeList::ThemeRecord& t = *themeList::find(w->rt(), key);
        // The square exists only on unlocked rows, which is why every theme had to be bought
        // first.
        const auto* square = dynamic_cast<pf::Image*>(w.partOf(row(key), "rowSquare"));
        ASSERT_NE(square, nullptr);
        EXPECT_EQ(square->fill, pf::Color::rgb255(t.themeScreenColours.r, t.themeScreenColours.g, t.themeScreenColours.b));
        EXPECT_TRUE(w.shows(row(key), "rowStarburst"));
        const auto* picture = dynamic_cast<pf::Image*>(w.partOf(row(key), "rowPicture"));
        // These two have no dessert to draw, so the test checks that the picture is missing and
        // skips the rest. Their square and starburst were still checked above.
        if (key == "Invisible" || key == "InvisibleDark") {
            EXPECT_EQ(picture, nullptr);
            continue;
        }
        ASSERT_NE(picture, nullptr);
        // A theme that names no sheet uses sheet 0.
        const int sheet = t.cookieSheetNumber.value_or(0);
        // The sheet's own frame list decides what to expect. If it knows the cookie name, the
        // picture must be that frame of that sheet; if not, the picture must come from a file
        // named after the cookie.
        if (spritemanager::getInfoSheet(w->rt(), sheet)->getFrameIndex(t.cookieName)) {
            EXPECT_EQ(picture->sheet(), spritemanager::getCookieSheet(w->rt(), sheet));
            EXPECT_EQ(picture->frame(), spritemanager::getCookieSheetImage(w->rt(), t.cookieName, sheet));
        } else {
            EXPECT_EQ(picture->file(), t.cookieName + ".png") << "a dessert its sheet lacks is drawn from its own file";
        }
    }
    // Normal's chocolate chip is a frame of its sheet.
    EXPECT_GE(dynamic_cast<pf::Image*>(w.partOf(row("Normal"), "rowPicture"))->sheet(), 0);
}

TEST(ThemesScreen, FriendPointsUnlockAThemeWithACountAndARefreshRedrawsEachRowsState) {
    // The points step from 19 over 20 to 25, but the expected answer is worked out from the
    // record's own friendCount. Equality counts as enough, so a count of 20 would refuse 19 and
    // accept both 20 and 25.
    for (const double points : {19.0, 20.0, 25.0}) {
        SCOPED_TRACE(points);
        RecordWorld w({.save = {{"FCCount", points}}});
        const themeList::ThemeRecord& doge = *themeList::find(w->rt(), "Doge");
        // The count is optional and is dereferenced below, so the test has to stop here if Doge
        // has none.
        ASSERT_TRUE(doge.friendCount.has_value());
        openThemes(w);
        const bool enough = points >= *doge.friendCount;
        EXPECT_EQ(locked(w, "Doge"), !enough);
        // Opening the screen is enough to unlock the theme: without any tap, both the save and the
        // catalogue record read 1.
        EXPECT_EQ(saved(w, "BoughtThemeDoge"), enough ? 1 : 0);
        EXPECT_EQ(doge.bought, enough ? 1 : 0);
    }
    // A theme unlocked while the screen is open shows its USE at the next refresh, and one
    // taken away its hint again.
    RecordWorld w;
    themeupgradesscreen::Themes& t = openThemes(w);
    // Only the catalogue record is changed, not the save, which shows that reloadData goes by the
    // record.
    themeList::find(w->rt(), "Cat")->bought = 1;
    t.reloadData();
    EXPECT_FALSE(locked(w, "Cat"));
    themeList::find(w->rt(), "Cat")->bought = 0;
    t.reloadData();
    EXPECT_TRUE(locked(w, "Cat"));
    const auto* tab = dynamic_cast<pf::Image*>(w.partOf(row("Cat"), "rowBackground"));
    // The dark tab has to come back along with the hint, so the refresh restores the whole locked
    // look and not just the text.
    EXPECT_DOUBLE_EQ(tab->alpha, 0.35);
}

TEST(ThemesScreen, TheBackgroundRefreshActsOnlyOnAnOpaqueScreen) {
    for (const double menuAlpha : {0.7, 1.0}) {
        SCOPED_TRACE(menuAlpha);
        RecordWorld w({.save = {{"BoughtThemeHalloween", 1}}});
        // Set before opening, because the screen takes its alpha from this value, as the check
        // after it confirms.
        w->gl().menuAlpha = menuAlpha;
        openThemes(w);
        ASSERT_DOUBLE_EQ(w->named("themeupgradesscreen")->alpha, menuAlpha);
        auto* button = dynamic_cast<pf::Image*>(w.partOf(row("Halloween"), "useButton"));
        auto* lockedTab = dynamic_cast<pf::Image*>(w.partOf(row("Cat"), "rowBackground"));
        const pf::Color grey = pf::Color::rgb255(150, 150, 150);
        // The grey serves as a marker: a refresh that acts paints over it, and one that holds back
        // leaves it. At alpha 0.7 the button therefore stays grey, at 1.0 it gets its tint.
        button->setFillColor(grey);
        themeupgradesscreen::reloadBackgroundImageData(w->rt());
        // Its own look: the light-faced button under the tint its white words need.
        EXPECT_EQ(button->fill, (menuAlpha == 1 ? display::kWhiteWordsTint : grey));
        // This holds at both alphas: even a refresh that acts must not repaint a locked row as if
        // it were unlocked.
        EXPECT_EQ(lockedTab->fill, (pf::Color{0, 0, 0, 1})) << "locked rows keep their look";
        EXPECT_DOUBLE_EQ(lockedTab->alpha, 0.35);
    }
}

TEST(ThemesScreen, BackAndTheBackKeyBringTheSpecialListInFromTheLeft) {
    for (const bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "back button");
        RecordWorld w;
        // Created directly, since openThemes would wait for the slide that the first key press has
        // to fall into.
        themeupgradesscreen::create(w->rt());
        w->advance(20);
        // The key is taken as handled during the slide, but no list appears.
        EXPECT_TRUE(w->driver().key("back"));
        w->advance(20);
        EXPECT_EQ(w->named("secondarystructscreen"), nullptr) << "not while the screen slides in";
        w->advance(200);
        // Counted after the ignored press, so exactly one click belongs to the way back being
        // tested.
        const int clicks = w.clicks();
        if (key) EXPECT_TRUE(w->driver().key("back"));
        else w->press(w->named("backButton"));
        EXPECT_EQ(w.clicks(), clicks + 1);
        pf::DisplayObject* special = w->named("secondarystructscreen");
        // The special list must exist as soon as the press returns, and the next check
        // dereferences it.
        ASSERT_NE(special, nullptr);
        EXPECT_LT(special->x, 0) << "in from the left";
        w->advance(300);
        EXPECT_EQ(w->named("themeupgradesscreen"), nullptr);
        // current has to become null along with the screen, or later callers would be handed a
        // screen that no longer exists.
        EXPECT_EQ(themeupgradesscreen::current(w->rt()), nullptr);
    }
}
