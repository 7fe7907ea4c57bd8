// The sizes, places and type the screens of the rewards and outside pages are built with,
// read from the display tree.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "daily/customalertnews.h"
#include "daily/outsidepages.h"
#include "daily/rewardsgame.h"
#include "daily/supportgiftscreen.h"
#include "menus/mainmenuscreen.h"
#include "platform/display.h"
#include "platform/nativeui/web_view.h"
#include "platform/widgets/scroll_view.h"

using namespace dd;
using rewardstest::reply;
using rewardstest::RewardsGame;

namespace {

// These helpers read contentBounds, the same box the tests below compare with the edges of the
// visible area, so sizes and places share one set of coordinates.
double w(const pf::DisplayObject* o) { return o->contentBounds().width(); }
double h(const pf::DisplayObject* o) { return o->contentBounds().height(); }
double cx(const pf::DisplayObject* o) { return pf::Driver::centre(*o).x; }
double cy(const pf::DisplayObject* o) { return pf::Driver::centre(*o).y; }
// Gives null when no object has the name or the object is not a text. The callers use the result
// unchecked, so a renamed text crashes the test instead of failing an expectation.
pf::Text* text(RewardsGame& g, const std::string& name) { return dynamic_cast<pf::Text*>(g.driver().firstByName(name)); }

TEST(RewardsLayout, SupportScreenRows) {
    RewardsGame g;
    (void)supportgiftscreen::create(g.rt());
    // The reply names only the Rainbow amount, yet the loop below wants a row for each entry of
    // kAmounts, so a row must be built even for an amount the reply leaves out.
    ASSERT_TRUE(g.answer("/SupportRequests/", reply(200, R"({"RequestNumber": 1, "Rainbow": 5})")));
    g.advance(200);
    EXPECT_EQ(text(g, "supportStatus")->style().fontSize, 20);
    double previousY = 0;
    // Matched by position with kAmounts: i moves on once per amount. A new or reordered amount
    // needs its picture changed here too, and a sixth would read past the end of this array.
    const char* pictures[] = {"Cookie_chocolatechip.png", "Cookie_goldchip.png", "Cookie_cupcakesmall.png",
                              "Cookie_darkchip.png", "Cookie_milkshake.png"};
    int i = 0;
    for (const auto& a : supportgiftscreen::kAmounts) {
        SCOPED_TRACE(a.field);
        auto* row = dynamic_cast<pf::Group*>(g.driver().firstByName(std::string("supportRow") + a.field));
        ASSERT_NE(row, nullptr);
        // The picture has to be the row's first child. Anything inserted before it that is not an
        // image makes the cast null and stops the test here.
        auto* picture = dynamic_cast<pf::Image*>(row->child(0));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->file(), pictures[i]);
        EXPECT_EQ(w(picture), 28);
        EXPECT_EQ(h(picture), 28);
        pf::Text* amount = text(g, std::string("supportAmount") + a.field);
        EXPECT_EQ(amount->style().fontSize, 24);
        EXPECT_GT(amount->contentBounds().xMin, picture->contentBounds().xMax);  // to its right
        // The first row has nothing above it to compare with. After that, centres lie 40 apart, so
        // pictures 28 high leave 12 between one and the next.
        if (i > 0) {
            EXPECT_EQ(cy(picture) - previousY, 40);
        }
        previousY = cy(picture);
        ++i;
    }
}

TEST(RewardsLayout, UpdateNotesPopup) {
    RewardsGame g;
    customalertnews::NewsPopup& p = customalertnews::create(g.rt());
    // No request is answered in this test, so the checks below concern the popup's frame and the
    // style of its text blocks, not their words.
    g.advance(400);
    pf::ScrollView* view = p.scrollView();
    EXPECT_EQ(view->viewWidth(), 320);
    EXPECT_EQ(view->viewHeight(), 326);
    EXPECT_EQ(view->scrollWidth(), 280);
    auto* background = dynamic_cast<pf::Image*>(g.driver().firstByName("notesBackground"));
    EXPECT_EQ(background->file(), "Upgrade_background.png");
    // Compared with a tiny tolerance because a width that comes from scaling need not be an exact
    // floating-point number.
    EXPECT_NEAR(w(background), 288, 1e-9);
    // Blocks are counted from 1, like the note files p1.txt to p5.txt.
    for (int k = 1; k <= 5; ++k) {
        const pf::TextStyle& st = p.block(k)->style();
        EXPECT_EQ(st.wrapWidth, 240);
        EXPECT_EQ(st.fontSize, 12);
        EXPECT_EQ(st.align, pf::TextAlign::Left);
        EXPECT_EQ(p.block(k)->fill, g.rt().globals().secText);
    }
    pf::DisplayObject* close = g.driver().firstByName("close");
    EXPECT_EQ(w(close), 50);
    // y grows downwards, so a top edge at or past the view's yMax means the button does not cover
    // the text.
    EXPECT_GE(close->contentBounds().yMin, view->contentBounds().yMax);  // below the text area
}

TEST(RewardsLayout, MoreGamesPanel) {
    RewardsGame g;
    screens::HalfSlider& menu = mainmenuscreen::open(g.rt());
    // The menu is slid half off before the panel is created, and the panel is handed the menu it
    // belongs beside.
    menu.animateHalfOff();
    (void)customalertmoregames::create(g.rt(), &menu);
    g.advance(300);
    pf::DisplayObject* panel = g.driver().firstByName("customalertmoregames");
    pf::DisplayObject* card = nullptr;
    // The name "card" may be used elsewhere on the stage, the menu included, so only one whose
    // parent is the panel counts.
    for (auto* c : g.driver().findByName("card"))
        if (c->parent() == panel) card = c;
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(w(card), 280);
    EXPECT_EQ(h(card), 195);
    EXPECT_EQ(cx(card), g.rt().globals().WIDTH / 2);
    EXPECT_EQ(text(g, "panelTitle")->style().fontSize, g.rt().globals().chunkTitleSize + 2);
    pf::DisplayObject* one = g.driver().firstByName("entry1");
    pf::DisplayObject* two = g.driver().firstByName("entry2");
    // Measured between centres: with pictures 70 wide, 50 points stay free between the two.
    EXPECT_EQ(cx(two) - cx(one), 120);
    EXPECT_EQ(w(one), 70);
    EXPECT_EQ(h(one), 70);
    for (const char* name : {"entryLabel1", "entryLabel2"}) {
        pf::Text* label = text(g, name);
        // Upper limits, not exact values: a label may be set smaller than 12, as long as it stays
        // on one line and within 100 points.
        EXPECT_LE(label->style().fontSize, 12) << name;
        EXPECT_LE(w(label), 100) << name;  // 30 points wider than the picture at most
        EXPECT_EQ(label->lines().size(), 1u) << name;
        // Both labels are held against the first picture's lower edge, with half a point of slack
        // for the text's own box.
        EXPECT_GT(label->contentBounds().yMin, one->contentBounds().yMax - 0.5) << name;  // under the picture
    }
}

TEST(RewardsLayout, WebPageBar) {
    RewardsGame g;
    WebPage& page = fanart::create(g.rt());
    const Globals& gl = g.rt().globals();
    pf::DisplayObject* bar = g.driver().firstByName("titleBar");
    EXPECT_EQ(h(bar), 30);
    // The bar starts at the edge of the visible area, not at y 0, because the two can differ.
    EXPECT_EQ(bar->contentBounds().yMin, gl.minVisibleY);
    EXPECT_EQ(w(bar), gl.maxVisibleX - gl.minVisibleX);
    EXPECT_EQ(bar->fill, (pf::Color{0.3f, 0.3f, 0.3f, 1}));
    pf::Text* title = text(g, "pageTitle");
    EXPECT_EQ(title->style().fontSize, 18);
    EXPECT_EQ(title->fill, (pf::Color{1, 1, 1, 1}));
    EXPECT_EQ(w(page.closeButton()), 30);
    EXPECT_EQ(page.closeButton()->contentBounds().xMax, gl.maxVisibleX);
    pf::Bounds view = page.webView()->contentBounds();
    // The page begins exactly where the 30-point bar ends and runs to the bottom edge, leaving
    // neither a gap nor an overlap.
    EXPECT_EQ(view.yMin, gl.minVisibleY + 30);
    EXPECT_EQ(view.yMax, gl.maxVisibleY);
}

}  // namespace
