// The audit itself: small fixtures that each break one rule, and one that breaks none, so a
// fault is reported with the text and the box it leaves.
#include <gtest/gtest.h>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/screens.h"
#include "platform/display.h"
#include "support/layoutaudit.h"

using namespace dd;

namespace {

const pf::Color kDarkCard = pf::Color::rgb255(60, 40, 30);

// A dark card of 200 x 100 at the centre with a white title; `extra` adds what the case is about.
bool card(Runtime& rt, const std::function<void(pf::Group*)>& extra) {
    pf::Group* g = display::newGroup(rt);
    g->name = "fixture";
    g->x = 160;
    g->y = 240;
    // A dark ground over the whole screen, so words that leave the card still read.
    rt.engine().newRect(g, 0, 0, 1000, 1000)->setFillColor(kDarkCard);
    pf::Shape* box = rt.engine().newRoundedRect(g, 0, 0, 200, 100, 8);
    box->name = "card";
    box->setFillColor(kDarkCard);
    display::newText(rt, g, display::TextOptions{.text = "Fresh Batch", .y = -30, .fontSize = 18,
                                                 .align = pf::TextAlign::Center});
    extra(g);
    return true;
}

pf::Text* line(Runtime& rt, pf::Group* g, const std::string& text, double x, double y, double size) {
    return display::newText(rt, g, display::TextOptions{.text = text, .x = x, .y = y, .fontSize = size,
                                                        .align = pf::TextAlign::Center});
}

TEST(LayoutAuditRules, EachBrokenRuleIsNamedWithTheTextAndItsBox) {
    struct Case {
        const char* what;
        std::function<void(Runtime&, pf::Group*)> extra;
        std::vector<std::string> expected;  // what the one reported line must say
    } cases[] = {
        {"a label widened past its card",
         [](Runtime& rt, pf::Group* g) { line(rt, g, "Tap each button to confirm, then tap again", 0, 10, 18); },
         {"text \"Tap each button to confirm, then tap again\"", "sticks out of the roundedRect named \"card\"",
          "(x 60.0..260.0, y 190.0..290.0)"}},
        {"two texts on one line",
         [](Runtime& rt, pf::Group* g) { line(rt, g, "Cookies", 0, -25, 16); },
         {"text \"Fresh Batch\"", "overlaps text \"Cookies\""}},
        {"a text beyond the right edge",
         [](Runtime& rt, pf::Group* g) { line(rt, g, "Far away", 200, 0, 16); },
         {"text \"Far away\"", "leaves the visible area (x 0.0..320.0"}},
        {"a picture that does not exist",
         [](Runtime& rt, pf::Group* g) { display::newImageRect(rt, g, "NoSuchPicture.png", 40, 40)->y = 20; },
         {"image \"NoSuchPicture.png\"", "drawn as a placeholder"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto problems = test::auditScreen(
            {.open = [&](Runtime& rt) { return card(rt, [&](pf::Group* g) { c.extra(rt, g); }); }});
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[0]);
        for (const std::string& words : c.expected) EXPECT_NE(problems[0].find(words), std::string::npos) << problems[0];
    }
}

// The rules that read what a player sees, each broken once on a small fixture: the one line
// reported names the screen, the text and the rule.
TEST(LayoutAuditRules, EachRuleOfWhatAPlayerSeesFailsWithTheScreenTheTextAndTheRule) {
    struct Case {
        const char* what;
        std::function<bool(Runtime&)> open;
        std::vector<std::string> expected;
    } cases[] = {
        {"a full screen the field shows through",
         [](Runtime& rt) {
             screens::FullScreen& s = screens::FullScreen::create(rt, {.moduleName = "fixtureScreen"});
             line(rt, s.group(), "Settings", 160, 240, 20)->setFillColor(rt.globals().priText);
             s.showInPlace();
             s.backdrop()->alpha = 0.5;
             return true;
         },
         {"the field shows through the full screen \"fixtureScreen\"", "(the field rule)"}},
        {"an arrow drawn over a number",
         [](Runtime& rt) {
             return card(rt, [&](pf::Group* g) {
                 line(rt, g, "36", 0, 20, 20);
                 pf::Image* arrow = display::newImageRect(rt, g, "GameButtons_back.png", 12, 12);
                 arrow->x = 7;  // over the 6
                 arrow->y = 20;
             });
         },
         {"text \"36\"", "lies under the image \"GameButtons_back.png\"", "(the overlap rule)"}},
        {"a number half on a picture beside it",
         [](Runtime& rt) {
             return card(rt, [&](pf::Group* g) {
                 display::newImageRect(rt, g, "GameButtons_back.png", 30, 30)->x = 40;
                 line(rt, g, "Halfway", 10, 0, 16);
             });
         },
         {"text \"Halfway\"", "runs over the image \"GameButtons_back.png\"", "(the overlap rule)"}},
        {"brown words on the brown card",
         [](Runtime& rt) {
             return card(rt, [&](pf::Group* g) {
                 line(rt, g, "Faint words", 0, 20, 14)->setFillColor(pf::Color::rgb255(90, 66, 52));
             });
         },
         {"text \"Faint words\"", "reads at", "(the contrast rule: 4.5:1 at 14 pt)"}},
        {"a label in a group scaled to half",
         [](Runtime& rt) {
             return card(rt, [&](pf::Group* g) {
                 pf::Group* small = display::newGroup(rt, g);
                 small->y = 20;
                 small->xScale = small->yScale = 0.5;
                 line(rt, small, "Tiny print", 0, 0, 16);
             });
         },
         {"text \"Tiny print\"", "is drawn at 8.00 pt", "(the size rule: none below 9 pt)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto problems = test::auditScreen({.open = c.open, .screen = "fixture"});
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[0]);
        EXPECT_EQ(problems[0].rfind("fixture: ", 0), 0u) << problems[0];
        for (const std::string& words : c.expected) EXPECT_NE(problems[0].find(words), std::string::npos) << problems[0];
    }
    // The same screen on its whole backdrop hides the field.
    auto whole = test::auditScreen({.open = [](Runtime& rt) {
        screens::FullScreen& s = screens::FullScreen::create(rt, {.moduleName = "fixtureScreen"});
        s.showInPlace();
        return true;
    }});
    for (const std::string& p : whole) ADD_FAILURE() << p;
}

// What the rules leave out: a burst flying over words on its way, a control greyed out of reach,
// and words in set colours on a strip of a set colour.
TEST(LayoutAuditRules, EffectsInPassingGreyedControlsAndSetColourPairsAreLeftOut) {
    auto problems = test::auditScreen({.open = [](Runtime& rt) {
        return card(rt, [&](pf::Group* g) {
            line(rt, g, "Bonus!", -50, 0, 16);
            pf::Image* burst = display::newImageRect(rt, g, "GameButtons_back.png", 20, 20);
            burst->x = -50;
            rt.engine().transitionTo(burst, pf::TweenDef{.time = 5000, .to = {{pf::Prop::X, 90}}});
            pf::Shape* strip = rt.engine().newRoundedRect(g, 50, 0, 80, 24, 8);
            strip->setFillColor(pf::Color::rgb255(226, 188, 156));
            line(rt, g, "Strip", 50, 0, 14);
            pf::Image* locked = display::newImageRect(rt, g, "GenericButton.png", 70, 28);
            locked->y = 32;
            locked->setFillColor(pf::Color::rgb255(150, 150, 150));
            line(rt, g, "BUY", 0, 32, 16)->setFillColor(pf::Color::rgb255(150, 150, 150));
        });
    }});
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

TEST(LayoutAuditRules, PaddedLabelsClippedRowsHiddenTextsAndShadowsPass) {
    auto problems = test::auditScreen({.open = [](Runtime& rt) {
        return card(rt, [&](pf::Group* g) {
            // A label padded with blanks wider than its button: the blanks draw nothing.
            pf::Shape* button = rt.engine().newRoundedRect(g, 0, 20, 90, 30, 6);
            button->name = "button";
            button->setFillColor(kDarkCard);
            line(rt, g, "          IMPORT          ", 0, 20, 16);
            // A row scrolled half out of its list's clip, and a label that shows only later.
            pf::Group* list = display::newGroup(rt, g);
            list->clipBox = pf::Bounds{-90, 36, 90, 48};
            line(rt, list, "Row scrolled halfway", 0, 48, 14);
            line(rt, g, "TAP HERE TO CONFIRM AND THEN SOME MORE", 0, 0, 22)->alpha = 0;
            // A letter over its grey copy set one point right and down.
            line(rt, g, "K", 81, 1, 30)->setFillColor(0.4f, 0.4f, 0.4f);
            line(rt, g, "K", 80, 0, 30);
        });
    }});
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

TEST(LayoutAuditRules, APopupOverItsDimLayerIsComparedOnlyWithItself) {
    auto open = [](Runtime& rt, double dimAlpha) {
        return card(rt, [&](pf::Group* g) {
            // A popup over the card: its words lie on the card's title, seen through the dim.
            pf::Shape* dim = rt.engine().newRect(g, 0, 0, 2000, 2000);
            dim->alpha = dimAlpha;
            pf::Shape* panel = rt.engine().newRoundedRect(g, 0, -30, 180, 40, 6);
            panel->name = "popup";
            panel->setFillColor(kDarkCard);
            line(rt, g, "Bonus Cookies!", 0, -30, 16);
        });
    };
    auto covered = test::auditScreen({.open = [&](Runtime& rt) { return open(rt, 0.5); }});
    for (const std::string& p : covered) ADD_FAILURE() << p;
    // A veil too faint to cover anything leaves both on one layer, where they overlap.
    auto faint = test::auditScreen({.open = [&](Runtime& rt) { return open(rt, 0.1); }});
    ASSERT_EQ(faint.size(), 1u);
    EXPECT_NE(faint[0].find("overlaps text \"Bonus Cookies!\""), std::string::npos) << faint[0];
}

}  // namespace
