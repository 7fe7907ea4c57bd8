// The popup family as a player meets it: where the card, title and buttons sit for short and
// tall messages, when the buttons start to act, and that each popup answers once.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/customalert.h"
#include "core/globals.h"
#include "core/seams.h"
#include "platform/backend.h"
#include "platform/display.h"
#include "platform/driver.h"
#include "platform/standins/device.h"
#include "support/testgame.h"

using namespace dd;

namespace {

// The approximate metrics, except for messages whose laid-out height a test fixes.
class FixedHeights : public pf::TextMeasurer {
public:
    // Keyed by the exact text of a message. A text that is not listed keeps its approximate
    // height.
    std::map<std::string, double> heights;
    // Only the height is replaced; the other measurements still come from the approximate layout,
    // so titles and labels are laid out as usual.
    pf::TextLayout layout(std::string_view text, const pf::TextStyle& style) override {
        pf::TextLayout l = approx_.layout(text, style);
        auto it = heights.find(std::string(text));
        if (it != heights.end()) l.height = it->second;
        return l;
    }

private:
    pf::ApproxTextMeasurer approx_;
};

// Popups are made through rt, time is moved through the game, and what the player chose collects
// in answers in the order it was given. The measurer has to be in place before a popup is made,
// since card sizes depend on message heights.
struct Popups : ::testing::Test {
    test::TestGame game;
    pf::Driver driver{game.engine()};
    Runtime& rt = game.rt();
    FixedHeights measurer;
    std::vector<std::string> answers;

    void SetUp() override { game.engine().setTextMeasurer(&measurer); }
    // The measurer is declared after the game and so is destroyed before it. Taking it out here
    // keeps the engine from holding a pointer to a destroyed object.
    void TearDown() override { game.engine().setTextMeasurer(nullptr); }

    customalert::Answer record() {
        return [this](const std::string& a) { answers.push_back(a); };
    }
    // A message whose laid-out height is exactly `h`.
    std::string messageOfHeight(double h) {
        // The height is part of the text, so each height has its own key and several messages can
        // be registered side by side.
        std::string m = "Message laid out " + std::to_string(h) + " tall";
        measurer.heights[m] = h;
        return m;
    }
    pf::Image* picture(double w, double h) {
        pf::Image* p = game.engine().newImage(nullptr, "Cookie_goldchip.png", w, h);
        p->name = "caller picture";
        return p;
    }
    static pf::Point centre(const pf::DisplayObject* o) { return pf::Driver::centre(*o); }
    static double height(const pf::DisplayObject* o) { return o->contentBounds().height(); }
    // Opening takes 300 ms, so 320 leaves the card at full scale and the buttons active. Sizes
    // read earlier would be those of a card still growing.
    void open() { game.advance(320); }
    // Presses and releases at the button's centre without letting time pass, so it can also be
    // used to try a button that is not active yet.
    void tapButton(customalert::AlertPopup& p, const std::string& name) {
        pf::Point c = centre(p.button(name));
        driver.press(c.x, c.y);
        driver.release(c.x, c.y);
    }
};

// The middle of the 320 by 480 screen, from which the expected positions are counted.
constexpr double cx = 160, cy = 240;

TEST_F(Popups, YesNoCardGrowsOnlyForAMessageTallerThanNinetyPoints) {
    struct Case {
        // 90 is the last height that fits the small card. At 91 the card gains 50 points, 25 at
        // each end, so the title bar moves from 85 to 110 above the centre and the buttons from 70
        // to 95 below. Both keep their distance from the edges: 25 at the top, 40 at the bottom.
        double messageHeight, card, titleBarAbove, buttonsBelow;
    } cases[] = {{40, 220, 85, 70}, {90, 220, 85, 70}, {91, 270, 110, 95}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.messageHeight);
        auto& p = customalertyesno::create(rt, "Restart?", messageOfHeight(c.messageHeight), record());
        open();
        EXPECT_DOUBLE_EQ(height(p.card()), c.card);
        EXPECT_NEAR(centre(p.card()).y, cy, 1e-9);
        EXPECT_NEAR(centre(p.card()).x, cx, 1e-9);
        EXPECT_NEAR(centre(p.titleBar()).y, cy - c.titleBarAbove, 1e-9);
        EXPECT_NEAR(centre(p.title()).y, cy - c.titleBarAbove, 1e-9);
        EXPECT_NEAR(centre(p.message()).y, cy, 1e-9);  // the message does not move
        EXPECT_NEAR(centre(p.button("yes")).x, cx - 50, 1e-9);
        EXPECT_NEAR(centre(p.button("no")).x, cx + 50, 1e-9);
        EXPECT_NEAR(centre(p.button("yes")).y, cy + c.buttonsBelow, 1e-9);
        // 70 x 36 at scale 1.2.
        EXPECT_NEAR(p.button("yes")->contentBounds().width(), 84, 1e-9);
        EXPECT_NEAR(height(p.button("no")), 43.2, 1e-9);
        EXPECT_EQ(p.message()->style().wrapWidth, 250);
        // Closed and given time to go, so that the next case starts with no popup on the screen.
        p.close();
        game.advance(300);
    }
}

TEST_F(Popups, ImageYesNoCardIs240AndGrowsTo270) {
    // Half of 240 is 120, so buttons 80 below the centre again sit 40 above the bottom edge. The
    // 60 point picture reaches from 70 to 10 above the centre, and a message of 30 below it ends
    // at 30, well clear of the buttons.
    auto& small = customalertimageyesno::create(rt, "Bonus Cookies", messageOfHeight(30), picture(60, 60), record());
    open();
    EXPECT_DOUBLE_EQ(height(small.card()), 240);
    EXPECT_NEAR(centre(small.button("yes")).y, cy + 80, 1e-9);
    EXPECT_NEAR(centre(small.picture()).y, cy - 40, 1e-9);
    // The message hangs 10 points below the picture.
    EXPECT_NEAR(small.message()->contentBounds().yMin, small.picture()->contentBounds().yMax + 10, 1e-9);
    small.close();
    game.advance(300);

    // A message taller than 90 grows the card to 270, and further where the words would still
    // reach the buttons; they stay 40 above the bottom edge and the title bar 25 below the top.
    for (double h : {91.0, 95.0}) {
        SCOPED_TRACE(h);
        auto& tall = customalertimageyesno::create(rt, "Bonus Cookies", messageOfHeight(h), picture(20, 20), record());
        open();
        const pf::Bounds card = tall.card()->contentBounds();
        // Only a lower bound, because the card may grow beyond 270 when the words need it. The
        // checks that follow therefore measure from the card's real edges.
        EXPECT_GE(card.height(), 270);
        EXPECT_LE(tall.message()->contentBounds().yMax, tall.button("no")->contentBounds().yMin);
        EXPECT_NEAR(centre(tall.button("no")).y, card.yMax - 40, 1e-9);
        EXPECT_NEAR(centre(tall.titleBar()).y, card.yMin + 25, 1e-9);
        tall.close();
        game.advance(300);
    }
}

TEST_F(Popups, OneButtonAlertsPlaceCloseBelowTheCentre) {
    auto& alert = customalert::create(rt, "No Videos", messageOfHeight(60));
    open();
    EXPECT_DOUBLE_EQ(height(alert.card()), 220);
    ASSERT_EQ(alert.buttons().size(), 1u);
    // The single button is named "no" although its label reads Close, so closing gives the same
    // answer as declining.
    EXPECT_EQ(alert.buttons()[0]->name, "no");
    EXPECT_NEAR(centre(alert.button("no")).x, cx, 1e-9);
    EXPECT_NEAR(centre(alert.button("no")).y, cy + 70, 1e-9);
    EXPECT_EQ(alert.message()->style().wrapWidth, 240);
    EXPECT_NE(driver.firstByText("Close"), nullptr);
}

TEST_F(Popups, ALongMessageGrowsTheCardSoItsWordsStayClearOfTheButtons) {
    for (double h : {100.0, 200.0}) {
        SCOPED_TRACE(h);
        auto& alert = customalert::create(rt, "Gold Structures", messageOfHeight(h));
        // At 160 points the step to 270 is not enough: the buttons' tops would lie 95 - 21.6 =
        // 73.4 below the centre, while the words reach 80. The card has to grow with the message.
        auto& yesno = customalertyesno::create(rt, "Restart?", messageOfHeight(h + 60), record());
        open();
        // The two cards lie on top of each other at this point, which does no harm because only
        // positions are read.
        for (customalert::AlertPopup* p : {&alert, &yesno}) {
            const pf::Bounds card = p->card()->contentBounds();
            EXPECT_GT(card.height(), 220);
            EXPECT_NEAR(centre(p->message()).y, cy, 1e-9);  // the words keep the centre
            EXPECT_LE(p->message()->contentBounds().yMax, p->button("no")->contentBounds().yMin);
            EXPECT_LE(p->titleBar()->contentBounds().yMax, p->message()->contentBounds().yMin);
            EXPECT_NEAR(centre(p->button("no")).y, card.yMax - 40, 1e-9);
            p->close();
        }
        game.advance(300);
    }
}

TEST_F(Popups, ImagePopupGrowsOnlyToKeepALongMessageAboveClose) {
    // Unlike the yes/no card there is no fixed step at 90. The card stays at 220 while the words
    // fit and otherwise grows as far as they need.
    struct Case {
        double messageHeight;
        bool grows;
    } cases[] = {{20, false}, {200, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.messageHeight);
        auto& p = customalertimage::create(rt, "Secret Found!", messageOfHeight(c.messageHeight), picture(60, 60));
        open();
        const pf::Bounds card = p.card()->contentBounds(), close = p.button("no")->contentBounds();
        if (c.grows) EXPECT_GT(card.height(), 220);
        else EXPECT_DOUBLE_EQ(card.height(), 220);
        // The words stay clear of Close, which sits 30 above the card's bottom edge.
        EXPECT_LE(p.message()->contentBounds().yMax, close.yMin);
        EXPECT_NEAR(centre(p.button("no")).y, card.yMax - 30, 1e-9);
        // The message hangs 10 below the picture, and everything is centred on the content centre.
        EXPECT_NEAR(p.message()->contentBounds().yMin, p.picture()->contentBounds().yMax + 10, 1e-9);
        pf::Bounds all = p.panel()->contentBounds();
        // The bounds take in everything on the panel, so growth has to be shared evenly above and
        // below for the middle to stay at 240.
        EXPECT_NEAR((all.yMin + all.yMax) / 2, cy, 1e-9);
        EXPECT_EQ(p.picture()->parent(), p.panel());  // taken in, removed with the popup
        p.close();
        game.advance(300);
    }
}

TEST_F(Popups, OnAndroidTitlesAndLabelsSitLowerExceptOnThePicturePopup) {
    // Set before the popups are made, so that it is in force when their texts are placed.
    rt.globals().fontOffset = 3;
    auto& yesno = customalertyesno::create(rt, "Update Available", "Get it?", record());
    auto& image = customalertimage::create(rt, "Secret Found!", "You found it.", picture(40, 40));
    open();
    EXPECT_NEAR(centre(yesno.title()).y - centre(yesno.titleBar()).y, 3, 1e-9);
    EXPECT_NEAR(centre(image.title()).y - centre(image.titleBar()).y, 0, 1e-9);
    for (pf::Text* label : driver.findByText("Yes")) EXPECT_NEAR(centre(label).y - centre(yesno.button("yes")).y, 3, 1e-9);
    for (pf::Text* label : driver.findByText("Close")) EXPECT_NEAR(centre(label).y - centre(image.button("no")).y, 0, 1e-9);
}

TEST_F(Popups, AReleaseWhileOpeningDoesNothingAndTheAnswerComesBeforeTheCardShrinks) {
    double scaleWhenAnswered = 0;
    bool groupAliveWhenAnswered = false;
    // Declared before the popup exists so that the callback can look at it. It is assigned once
    // create returns, and the callback runs only on a later tap.
    customalert::AlertPopup* p = nullptr;
    p = &customalertyesno::create(rt, "Restart?", "Sure?", [&](const std::string& a) {
        answers.push_back(a);
        scaleWhenAnswered = p->panel()->xScale;
        groupAliveWhenAnswered = !p->group()->removed();
    });
    pf::ObjectId group = p->group()->id();
    // 100 ms short of the end of opening. A tap now must neither answer nor click, and must not be
    // kept for later.
    game.advance(200);
    EXPECT_FALSE(p->active());
    tapButton(*p, "yes");
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(game.timesPlayed("click"), 0);

    game.advance(100);  // 300 ms since it was made
    ASSERT_TRUE(p->active());
    tapButton(*p, "yes");
    EXPECT_EQ(answers, std::vector<std::string>{"yes"});
    // At the moment of the answer the panel is still at full size and its group still on the
    // stage, so a callback may read the popup. Once the callback is done the popup is no longer
    // active.
    EXPECT_EQ(scaleWhenAnswered, 1);
    EXPECT_TRUE(groupAliveWhenAnswered);
    EXPECT_EQ(game.timesPlayed("click"), 1);
    EXPECT_FALSE(p->active());

    // Halfway through closing, so the dim layer must lie strictly between 0 and 0.7. By 275 ms
    // after the tap the group is gone, and from then on only the id may be used.
    game.advance(125);
    ASSERT_NE(game.engine().findById(group), nullptr);
    EXPECT_LT(p->dimLayer()->alpha, 0.7);
    EXPECT_GT(p->dimLayer()->alpha, 0);
    game.advance(150);
    EXPECT_EQ(game.engine().findById(group), nullptr);
    EXPECT_EQ(driver.firstByName("popupPanel"), nullptr);
}

TEST_F(Popups, TwoButtonsReleasedInOneFrameGiveOneAnswer) {
    auto& p = customalertyesno::create(rt, "Restart?", "Sure?", record());
    open();
    pf::Point yes = centre(p.button("yes")), no = centre(p.button("no"));
    // Two fingers with separate touch ids hold both buttons down at once. The first release
    // decides, not the first press, so "no" wins and the later release neither answers nor clicks.
    driver.press(yes.x, yes.y, 0);
    driver.press(no.x, no.y, 1);
    driver.release(no.x, no.y, 1);
    driver.release(yes.x, yes.y, 0);
    EXPECT_EQ(answers, std::vector<std::string>{"no"});
    EXPECT_EQ(game.timesPlayed("click"), 1);
}

TEST_F(Popups, CloseAnswersNoAndWithoutACallbackOnlyClicksAndCloses) {
    auto& withCallback = customalert::create(rt, "Corrupt Save Detected", "Sorry.", record());
    open();
    tapButton(withCallback, "no");
    EXPECT_EQ(answers, std::vector<std::string>{"no"});
    game.advance(300);

    auto& plain = customalert::create(rt, "No Videos", "Try later.");
    pf::ObjectId id = plain.group()->id();
    open();
    tapButton(plain, "no");
    // A running total: one click from the popup before and one from this. The list of answers
    // stays at one entry, since this popup has no callback to tell.
    EXPECT_EQ(game.timesPlayed("click"), 2);
    game.advance(300);
    EXPECT_EQ(game.engine().findById(id), nullptr);
    EXPECT_EQ(answers.size(), 1u);

    // A yes/no popup made without a callback just closes.
    auto& mute = customalertyesno::create(rt, "Restart?", "Sure?", {});
    pf::ObjectId muteId = mute.group()->id();
    open();
    tapButton(mute, "yes");
    game.advance(300);
    EXPECT_EQ(game.engine().findById(muteId), nullptr);
}

// The second popup is made inside the first one's callback, so one is opening while the other is
// closing. The first must neither take the second away with it nor keep lying above it.
TEST_F(Popups, ACallbackThatOpensAnotherPopupLeavesItOnTopAndWorking) {
    customalert::AlertPopup* second = nullptr;
    auto& first = customalertyesno::create(rt, "Restart?", "Sure?", [&](const std::string& a) {
        answers.push_back(a);
        second = &customalert::create(rt, "Done", "Restarted.", record());
    });
    pf::ObjectId firstId = first.group()->id();
    open();
    tapButton(first, "yes");
    ASSERT_NE(second, nullptr);
    auto& stage = game.engine().stage();
    EXPECT_GT(stage.indexOf(second->group()), stage.indexOf(first.group()));
    // 260 ms are enough for the first to close but not for the second to open. The next 50 bring
    // the second to 310 ms, past the 300 it needs before its button acts.
    game.advance(260);
    EXPECT_EQ(game.engine().findById(firstId), nullptr);
    EXPECT_FALSE(second->active());  // still opening
    game.advance(50);
    ASSERT_TRUE(second->active());  // its own 300 ms have passed
    tapButton(*second, "no");
    EXPECT_EQ(answers, (std::vector<std::string>{"yes", "no"}));
}

TEST_F(Popups, ACallbackThatFailsStillClosesThePopup) {
    auto& p = customalertyesno::create(rt, "Restart?", "Sure?", [](const std::string&) {
        throw std::runtime_error("callback failed");
    });
    pf::ObjectId id = p.group()->id();
    open();
    tapButton(p, "yes");
    // The engine catches and counts the error, so the throw does not reach the test, and the
    // popup's closing still has to run.
    EXPECT_EQ(game.engine().unhandledErrors(), 1);
    game.advance(300);
    EXPECT_EQ(game.engine().findById(id), nullptr);  // nothing is left holding the screen
}

TEST_F(Popups, TheDimLayerFadesInAndBlocksTouchesFromTheStart) {
    int beneath = 0;
    pf::Shape* under = game.engine().newRect(nullptr, 160, 240, 320, 480);
    under->addTouchListener([&](const pf::TouchEvent& e) {
        // Counts only the start of a touch, so one tap adds 1 and the final check can ask for
        // exactly that.
        if (e.phase == pf::Phase::Began) ++beneath;
        return true;
    });
    auto& p = customalert::create(rt, "No Videos", "Try later.");
    EXPECT_EQ(p.dimLayer()->alpha, 0);
    driver.tap(10, 10);  // off the card, while opening
    // Moves to 150 ms on the clock whatever time the tap has used. That is half of the 300 ms
    // fade, so a linear fade stands at half of 0.7.
    game.advance(150 - game.engine().now());
    EXPECT_NEAR(p.dimLayer()->alpha, 0.35, 0.01);  // linear
    driver.tap(10, 470);
    open();
    EXPECT_NEAR(p.dimLayer()->alpha, 0.7, 1e-9);
    driver.tap(10, 10);
    EXPECT_EQ(beneath, 0);
    EXPECT_EQ(game.timesPlayed("click"), 0);
    // Dim layer: the whole visible screen plus 20, grey 50/255.
    EXPECT_NEAR(p.dimLayer()->contentBounds().width(), 340, 1e-9);
    EXPECT_NEAR(p.dimLayer()->contentBounds().height(), 500, 1e-9);
    EXPECT_EQ(p.dimLayer()->fill, pf::Color::rgb255(50, 50, 50));

    tapButton(p, "no");
    game.advance(300);
    // The same point as before. That it now reaches the rectangle shows that the dim layer was
    // what held the earlier touches back.
    driver.tap(10, 10);
    EXPECT_EQ(beneath, 1);
}

TEST_F(Popups, ButtonsVibrateOnPressAndReleaseOnlyWhenTapticIsOn) {
    pf::Haptics& device = *game.services().haptics;
    auto& on = customalert::create(rt, "A", "B");
    open();
    tapButton(on, "no");
    // One impact for the press and one for the release.
    EXPECT_EQ(device.count(pf::HapticStyle::Light), 2);  // tapticStrength
    game.advance(300);

    rt.globals().TAPTIC = false;
    auto& off = customalert::create(rt, "A", "B");
    open();
    tapButton(off, "no");
    // The count takes in the first popup, so staying at 2 means the second one added nothing. The
    // clicks go on to 2 because sound does not depend on TAPTIC.
    EXPECT_EQ(device.impacts().size(), 2u);
    EXPECT_EQ(game.timesPlayed("click"), 2);
}

// The call leaves an entry in the log kept with rt and also puts a working popup on the screen, so
// callers can be tested through either one. Tapping Close must bring back "no".
TEST_F(Popups, TheSaveStoresShowRecordsAndBuildsARealPopup) {
    bool closed = false;
    customalert::show(rt, "Corrupt Save Detected", "We restored your backup.", [&](const std::string& a) {
        closed = a == "no";
    });
    ASSERT_EQ(rt.get<customalert::Log>().shown.size(), 1u);
    EXPECT_EQ(rt.get<customalert::Log>().shown[0].title, "Corrupt Save Detected");
    open();
    ASSERT_TRUE(driver.tapText("Close"));
    EXPECT_TRUE(closed);
}

}  // namespace
