// The scene as start-up builds it: its twenty layers back to front, the panels that follow
// 50 ms later and end the load screen, the HUD figures and the CpS label.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/loadscreen.h"
#include "onscreen.h"
#include "platform/display.h"

namespace {

using namespace dd;
using onscreen::Field;

// Children are read from index 0 up, which is the stacking order from back to front, so comparing
// the whole vector checks names, count and order at once.
std::vector<std::string> childNames(const pf::Group& g) {
    std::vector<std::string> out;
    for (int i = 0; i < g.numChildren(); ++i) out.push_back(g.child(i)->name);
    return out;
}

// The comparison is exact: adding, dropping or moving one layer fails it, so a deliberate change
// to the scene must be made in this list too.
TEST(SceneLayers, TwentyLayersStackBackToFrontWithTheDimBetweenFieldAndHud) {
    Field f;
    const pf::Group* scene = f.display().sceneGroup;
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->parent(), f.engine().sceneView());
    // Position relative to dimRect decides what the dim covers. The names before it, the bottom
    // bar and the CpS label among them, darken with the field; those from masterTopProgressBar on
    // are drawn over the dim.
    const std::vector<std::string> expected = {
        "bgImage", "backgroundCirclesGroup", "starburst",
        "cookieSheet", "cookieSheetBlazing", "cookieSheetText", "cookieSheetBar",
        "starGlowGroup", "fallingGroup",
        "spikeyDough1", "spikeyDough2", "spikeyDough3", "radioactiveDough", "infinityVacuum",
        "cookiesGroup", "numbersGroup", "dropsGroup", "crazyHand", "effectsGroup",
        "beamGroup", "shockBomb", "bottleOfAir",
        "bottomButtonsGroup", "cpsLabel", "dimRect",
        "masterTopProgressBar", "topProgressBarTextOverlay",
        "masterImgCurrency", "masterTxtSoftCurrency", "masterTxtSoftCurrencyIcon", "masterTxtHardCurrency",
        "GameButtons_bakery",
        "GameButtons_piggybank", "bannerPremium", "txtPremium",
        "GameButtons_boostnew", "blackRect",
    };
    EXPECT_EQ(childNames(*scene), expected);
    // The field controls, back to front, carry their pictures' names.
    EXPECT_EQ(childNames(*f.display().bottomButtonsGroup),
              (std::vector<std::string>{"GameButtons_gameupgrades", "GameButtons_events", "GameButtons_royalgift",
                                        "GameButtons_structures", "GameButtons_cookies", "GameButtons_menu",
                                        "GameButtons_videoboost", "GameButtons_gift", "GameButtons_camera"}));
    // The number pool: 100 hidden texts in their layer.
    EXPECT_EQ(f.display().cookieNumbersPool.size(), 100u);
    // The pool holds ids, so the layer is counted as well: the same 100 texts and no other child.
    EXPECT_EQ(f.controls().numbersGroup->numChildren(), 100);
    // The panels lie outside the scene, above it.
    const pf::Group& stage = f.engine().stage();
    // The scene view and the panel groups are compared as children of the stage, where a higher
    // index is drawn later and so on top.
    const int sceneAt = stage.indexOf(f.engine().sceneView());
    for (const auto* panel : {&f.display().panels.actualbuildingscreen, &f.display().panels.actualupgradescreen,
                              &f.display().panels.actualcookiescreen}) {
        // Each panel is an optional that stays empty until it is built, so this must stop the test
        // before the dereferences below.
        ASSERT_TRUE(panel->has_value());
        EXPECT_GT(stage.indexOf((*panel)->group), sceneAt);
        EXPECT_EQ((*panel)->group->alpha, 0);
    }
}

// A bare TestGame is used because Field advances 100 ms in its constructor, which would already be
// past the moment the panels arrive.
TEST(SceneLayers, ThePanelsComeFiftyMillisecondsLaterAndTheDessertsOneEndsTheLoadScreen) {
    test::TestGame g;
    runMain(g.rt());
    EXPECT_FALSE(g.rt().globals().finishedLoading);
    ASSERT_NE(loadscreen::picture(g.rt()), nullptr);
    // A press of the bottom bar before the panels exist does nothing at all.
    auto& c = game::state(g.rt()).construction;
    // Press and release are sent separately because a tap also runs frames, and that time would
    // count towards the 50 ms measured below.
    pf::Driver d(g.engine());
    const pf::Point at = pf::Driver::centre(*c.structuresButton);
    d.press(at.x, at.y);
    d.release(at.x, at.y);
    // Opening a panel would raise the dim and clear canPressButtons, so both unchanged shows that
    // the press had no effect.
    EXPECT_EQ(blockers::dimRect(g.rt())->alpha, 0);
    EXPECT_TRUE(game::state(g.rt()).display.canPressButtons);
    g.advance(30);
    // Held by reference, so the check after the next advance sees the panels once they are filled
    // in.
    const game::Panels& panels = game::state(g.rt()).display.panels;
    EXPECT_FALSE(panels.actualcookiescreen.has_value());
    // 30 + 20 makes the 50 ms since start-up.
    g.advance(20);
    ASSERT_TRUE(panels.actualcookiescreen.has_value());
    // Built in order, Structures, Upgrades, Desserts: each lies beneath the next.
    const pf::Group& stage = g.engine().stage();
    EXPECT_LT(stage.indexOf(panels.actualbuildingscreen->group), stage.indexOf(panels.actualupgradescreen->group));
    EXPECT_LT(stage.indexOf(panels.actualupgradescreen->group), stage.indexOf(panels.actualcookiescreen->group));
    EXPECT_TRUE(g.rt().globals().finishedLoading);
    EXPECT_EQ(loadscreen::picture(g.rt()), nullptr);
}

// The figure is placed by its centre, so the icon's x depends on the width: for a figure 100 wide
// it is count->x - 50 - 10, which is WIDTH / 2 - 50.
TEST(SceneHud, TheCookieIconSitsTenPointsLeftOfAShortAndALongFigure) {
    struct Case {
        double balance;
        const char* shown;
    } cases[] = {{7, "7"}, {123456, "123,456"}, {987654321098765.0, "987.65 c"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // The balance has to be in the save before start-up builds the HUD, hence a new Field for
        // each case.
        Field f({{"PlayerCurrency", c.balance}});
        f.advance(100);
        const pf::Text* count = f.display().masterTxtSoftCurrency;
        const pf::DisplayObject* icon = f.display().masterTxtSoftCurrencyIcon;
        EXPECT_EQ(count->text(), c.shown);
        EXPECT_DOUBLE_EQ(count->x, f.rt().globals().WIDTH / 2 + 10);
        EXPECT_NEAR(icon->x, count->x - count->width() / 2 - 10, 1e-9);
        // The ten points run to the icon's x, not to its right edge, so the gap between the two
        // pictures needs its own check.
        EXPECT_LT(icon->contentBounds().xMax, count->contentBounds().xMin);
        EXPECT_NEAR(icon->y, count->y + 2, 1e-9);
        // Both figures stay inside the HUD panel.
        const pf::Bounds panel = f.display().masterImgCurrency->contentBounds();
        EXPECT_GT(icon->contentBounds().xMin, panel.xMin);
        EXPECT_LT(count->contentBounds().xMax, panel.xMax);
    }
}

// The option's value, 0 or 1, doubles as the alpha expected of the label throughout.
TEST(SceneHud, TheCpsLabelFollowsItsOptionFromTheBuildOnAndUnderTheDim) {
    for (int option : {0, 1}) {
        SCOPED_TRACE(option);
        Field f({{"IncludeCookieCpS", option}, {"Owneds1", 10}});
        const pf::Text* label = f.display().cpsLabel;
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->alpha, option);
        // Theme text colour of the Normal look.
        EXPECT_EQ(label->fill, pf::Color::rgb255(35, 71, 83));
        // The text is written even when the label is hidden. Ten of s1 give 20 a second with no
        // boost running.
        EXPECT_EQ(label->text(), "20/sec");  // written by the first income recalculation
        f.advance(1100);
        EXPECT_EQ(label->text(), "20/sec");
        f.tap(f.controls().structuresButton);
        f.advance(400);
        EXPECT_NEAR(f.dim()->alpha, 0.45, 1e-9);
        // The bottom bar fades out while a panel is open, but the label keeps its own alpha and is
        // merely covered by the dim.
        EXPECT_EQ(label->alpha, option);  // shown under the dim, or hidden throughout
        (*f.display().panels.actualbuildingscreen).animateOff();
        // Long enough for the panel to shrink away and the dim to fade; the returning field must
        // not switch on a label whose option is 0.
        f.advance(400);
        EXPECT_EQ(label->alpha, option);
    }
}

}  // namespace

namespace {

TEST(SceneLayers, ANewDimensionMakesTheNumberPoolAgain) {
    Field f;
    // A copy, since the pool itself is refilled by the new dimension and the old ids would be
    // lost.
    const std::vector<pf::ObjectId> before = f.display().cookieNumbersPool;
    game::doNewDimension(f.rt());
    f.advance(100);
    const std::vector<pf::ObjectId>& after = f.display().cookieNumbersPool;
    ASSERT_EQ(after.size(), 100u);
    for (pf::ObjectId id : before) EXPECT_EQ(std::count(after.begin(), after.end(), id), 0);
    // 200 here would mean the old texts were left behind in the layer.
    EXPECT_EQ(f.controls().numbersGroup->numChildren(), 100);
    EXPECT_EQ(f.controls().cookieNumberTexts.size(), 100u);
}

}  // namespace
