// The three-tap confirmation card, tapped as a player would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/confirmgamewipe.h"
#include "core/globals.h"
#include "core/seams.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "support/testgame.h"
#include "core/particles.h"

namespace {

using dd::test::TestGame;
namespace cg = dd::confirmgamewipe;

// Opens the three-toggle card in a test game and drives it with raw touch events at fixed screen
// positions, the way a finger would. Toggles are tapped first; once all three are pressed the
// confirm text shows and accepts a tap, which sends "yes" through the callback. Confirming and the
// corner button both lead to the same closing fade, after which the card's group is gone. Results
// are read from the card's own fields, the recorded answers and the count of click sounds, while
// the clock moves only when a test advances it.
constexpr double kCx = 160, kCy = 240;

// The callback captures this, so a fixture must stay where it was built: a copy or move would
// leave the card writing to the old object.
struct CardFixture {
    TestGame g;
    std::vector<std::string> answers;
    cg::Card* card = nullptr;  // lives as long as the card's group
    pf::ObjectId groupId = 0;

    explicit CardFixture(std::string currencyType = "cupcake") {
        card = &cg::create(g.rt(), {.displayName = "Start Over?",
                                    .callback = [this](const std::string& a) { answers.push_back(a); },
                                    .currencyType = std::move(currencyType)});
        // The id is taken while the card exists, because later checks need it after the group has
        // been removed.
        groupId = card->group->id();
        g.advance(200);  // faded in
    }
    void tap(double x, double y) {
        g.engine().touch(pf::Phase::Began, x, y);
        g.engine().touch(pf::Phase::Ended, x, y);
    }
    // Index 0, 1 and 2 give x 75, 160 and 245, all on the middle row.
    void tapToggle(int i) { tap(kCx + (i - 1) * 85, kCy); }
    void tapConfirm() { tap(kCx, kCy + 80); }
    int clicks() { return g.timesPlayed("click"); }
    // Looks the group up by id instead of reading card, which dangles once the group is removed.
    bool cardAlive() { return g.engine().findById(groupId) != nullptr; }
};

TEST(ConfirmGameWipe, CardLayoutAndFadeIn) {
    TestGame g;
    // A menu alpha other than 1 shows that the fade aims at this setting: halfway through the 200
    // ms it stands at 0.45, at the end at 0.9.
    g.rt().globals().menuAlpha = 0.9;
    cg::Card& c = cg::create(g.rt(), {.displayName = "Start Over?"});
    EXPECT_EQ(c.group->alpha, 0);
    g.advance(100);
    EXPECT_NEAR(c.group->alpha, 0.45, 1e-6);
    g.advance(100);
    EXPECT_DOUBLE_EQ(c.group->alpha, 0.9);

    const pf::Bounds dim = c.dim->contentBounds();
    EXPECT_DOUBLE_EQ(dim.width(), 320);
    EXPECT_DOUBLE_EQ(dim.height(), 480);
    EXPECT_EQ(c.dim->fill, pf::Color::rgb255(50, 50, 50));
    EXPECT_DOUBLE_EQ(c.dim->alpha, 0.7);

    EXPECT_EQ(c.title->text(), "Start Over?");
    EXPECT_EQ(c.title->style().fontSize, 26);
    EXPECT_EQ(c.title->fill, pf::Color::rgb255(35, 71, 83));
    const pf::Point title = c.title->worldTransform().apply(0, 0);
    EXPECT_DOUBLE_EQ(title.y, kCy - 120);
    EXPECT_EQ(c.confirmText->text(), "TAP HERE TO CONFIRM");
    EXPECT_EQ(c.confirmText->alpha, 0);
    for (int i = 0; i < 3; ++i) {
        const pf::Point at = c.toggles[i].no->worldTransform().apply(0, 0);
        EXPECT_DOUBLE_EQ(at.x, kCx + (i - 1) * 85);
        EXPECT_DOUBLE_EQ(at.y, kCy);
        EXPECT_EQ(c.toggles[i].yes->alpha, 0);
        EXPECT_FALSE(c.toggles[i].isPressed);
    }
    // Only the height is checked here; the taps in the other tests assume the corner button can be
    // hit at x 160.
    const pf::Point corner = c.cornerButton->worldTransform().apply(0, 0);
    EXPECT_DOUBLE_EQ(corner.y, kCy + 150);
}

TEST(ConfirmGameWipe, ConfirmAppearsOnlyOnceAllThreeAreTapped) {
    CardFixture f;
    f.tapConfirm();  // not shown yet: the touch falls on the dim layer
    f.tapToggle(1);
    // A repeated tap on a pressed toggle neither releases it nor counts: three toggle taps leave
    // tapped at 2 and two clicks.
    f.tapToggle(1);
    f.tapToggle(0);
    EXPECT_EQ(f.card->tapped, 2);
    EXPECT_EQ(f.clicks(), 2);
    EXPECT_EQ(f.card->confirmText->alpha, 0);
    EXPECT_TRUE(f.card->toggles[1].isPressed);
    EXPECT_EQ(f.card->toggles[1].yes->alpha, 1);
    // Two of three toggles are pressed, so a tap where the confirm text sits must still give no
    // answer.
    f.tapConfirm();
    EXPECT_TRUE(f.answers.empty());

    f.tapToggle(2);
    EXPECT_EQ(f.card->tapped, 3);
    EXPECT_EQ(f.card->confirmText->alpha, 1);
    // With all three pressed, another tap must not push the count past 3.
    f.tapToggle(2);
    EXPECT_EQ(f.card->tapped, 3);
    // Each tap pops: the scale grows a fifth over 50 ms and is back by 100 ms.
    f.g.advance(50);
    EXPECT_NEAR(f.card->confirmText->xScale, 1.2, 1e-6);
    f.g.advance(50);
    EXPECT_NEAR(f.card->confirmText->xScale, 1, 1e-9);
    EXPECT_TRUE(f.answers.empty());
}

TEST(ConfirmGameWipe, ConfirmingAnswersYesOnceWithTheCupcakeBurst) {
    CardFixture f;
    for (int i = 0; i < 3; ++i) f.tapToggle(i);
    f.g.advance(100);
    f.tapConfirm();
    // This tap arrives while the card is already closing and must add neither a second answer nor
    // a click.
    f.tapConfirm();
    EXPECT_EQ(f.answers, (std::vector<std::string>{"yes"}));
    EXPECT_EQ(f.clicks(), 3 + 2);  // the close's click and the confirm's own
    EXPECT_FALSE(dd::helper::liveParticles(f.g.rt()).empty());  // the Cupcake burst

    EXPECT_TRUE(f.card->closing);
    // The fade out takes 200 ms from alpha 1, so it is at one half here, and the group is removed
    // at the end of the second half.
    f.g.advance(100);
    EXPECT_NEAR(f.card->group->alpha, 0.5, 1e-6);
    f.g.advance(100);
    EXPECT_FALSE(f.cardAlive());
    EXPECT_EQ(f.answers.size(), 1u);
}

TEST(ConfirmGameWipe, ShowcaseConfirmAddsNoBurst) {
    CardFixture f("showcase");
    for (int i = 0; i < 3; ++i) f.tapToggle(i);
    // Tapped without waiting for the pop to finish; the answer is the same as for the cupcake
    // card, only the particles differ.
    f.tapConfirm();
    EXPECT_EQ(f.answers, (std::vector<std::string>{"yes"}));
    EXPECT_TRUE(dd::helper::liveParticles(f.g.rt()).empty());
}

TEST(ConfirmGameWipe, CornerButtonClosesOnceAndAnswersNothing) {
    CardFixture f;
    f.tap(kCx, kCy + 150);
    EXPECT_EQ(f.clicks(), 1);
    EXPECT_TRUE(f.card->closing);
    f.g.advance(100);
    // Halfway through the fade the button is still on screen, but a closing card ignores it, so
    // the click count stays at 1.
    f.tap(kCx, kCy + 150);
    EXPECT_EQ(f.clicks(), 1);
    f.g.advance(100);
    EXPECT_FALSE(f.cardAlive());
    EXPECT_TRUE(f.answers.empty());
}

TEST(ConfirmGameWipe, FingerSlidingOntoTheCornerClosesOnceWithoutClick) {
    CardFixture f;
    // The finger goes down 50 above the button and only then slides onto it, so the button sees a
    // move without a press of its own.
    f.g.engine().touch(pf::Phase::Began, kCx, kCy + 100);
    f.g.engine().touch(pf::Phase::Moved, kCx, kCy + 150);
    f.g.engine().touch(pf::Phase::Moved, kCx + 2, kCy + 150);
    f.g.engine().touch(pf::Phase::Ended, kCx + 2, kCy + 150);
    EXPECT_EQ(f.clicks(), 0);
    EXPECT_TRUE(f.card->closing);
    // The second move is also on the button; a single tween on the group shows that it did not
    // start another fade.
    EXPECT_EQ(f.g.engine().tweens().countFor(f.card->group), 1);
    f.g.advance(200);
    EXPECT_FALSE(f.cardAlive());
}

TEST(ConfirmGameWipe, ACardBeingClosedNeverConfirms) {
    CardFixture f;
    for (int i = 0; i < 3; ++i) f.tapToggle(i);
    f.tap(kCx, kCy + 150);  // closed, fading out
    // The group still exists 50 ms into the fade and all three toggles are pressed, so only the
    // closing state keeps the confirm tap from answering.
    f.g.advance(50);
    f.tapConfirm();
    EXPECT_TRUE(f.answers.empty());
}

}  // namespace
