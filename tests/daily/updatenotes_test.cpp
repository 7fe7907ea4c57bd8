// The update-notes popup: five parts fetched one after another, each block under the one before,
// the fallback for a missing first part, a scroll area that grows with long notes, and a popup
// closed while parts are still on their way.
#include <gtest/gtest.h>

#include <set>

#include "daily/customalertnews.h"
#include "daily/rewardsgame.h"
#include "platform/display.h"
#include "platform/widgets/scroll_view.h"

using namespace dd;
using rewardstest::reply;
using rewardstest::RewardsGame;
using rewardstest::transportError;

namespace {

// Used on its own it matches the address of every part; with a digit added it picks out a single
// one.
constexpr const char* kPart = "/UpdateNotes/1.0/p";

// Gives the digit after the prefix, so an address with "/p3.txt" in it gives "3". One character is
// enough for parts 1 to 5. The address must contain kPart, which holds for those returned by
// requested(kPart).
std::string partOf(const std::string& url) {
    auto at = url.find(kPart);
    return url.substr(at + std::string(kPart).size(), 1);
}

// Answers the parts in order: the ones in `present` with their text, the others as missing.
void answerParts(RewardsGame& g, const std::set<int>& present, const std::string& prefix = "Part ") {
    // The order matters: a part is requested only once the one before it has been answered, so
    // answering ahead would find no request. A failed ASSERT leaves this helper but not the test
    // that called it.
    for (int k = 1; k <= 5; ++k) {
        const std::string part = std::string(kPart) + std::to_string(k) + ".txt";
        ASSERT_TRUE(g.answer(part, present.count(k) ? reply(200, prefix + std::to_string(k)) : reply(404, "Not Found")))
            << "part " << k << " was not asked for";
    }
}

pf::Bounds box(const pf::Text* t) { return t->contentBounds(); }

TEST(UpdateNotes, ThePartsAreAskedForOneAfterAnotherAndAlwaysToTheFifth) {
    RewardsGame g;
    customalertnews::NewsPopup& p = customalertnews::create(g.rt());
    // The first block doubles as the waiting message until part 1 is answered.
    EXPECT_EQ(p.block(1)->text(), "Getting update notes...");
    auto asked = g.requested(kPart);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "https://content.doughdynasty.example/UpdateNotes/1.0/p1.txt?timeStamp=1798372800");
    for (int k = 1; k <= 4; ++k) {
        // Parts 1 and 3 fail and parts 2 and 4 succeed, so the chain is seen to go on after both
        // outcomes. Once part 2 is answered, for example, three requests have been made.
        ASSERT_TRUE(g.answer(std::string(kPart) + std::to_string(k), k % 2 ? transportError() : reply(200, "x")));
        EXPECT_EQ(g.requested(kPart).size(), static_cast<std::size_t>(k + 1));  // the next one only now
    }
    ASSERT_TRUE(g.answer(std::string(kPart) + "5", reply(200, "x")));
    asked = g.requested(kPart);
    std::string order;
    for (const auto& url : asked) order += partOf(url);
    // Exactly five digits: the fifth reply starts no further request, and no part is requested
    // twice.
    EXPECT_EQ(order, "12345");
}

TEST(UpdateNotes, AnySubsetOfThePartsStacksUnderTheFirstBlock) {
    // The sets include gaps, a missing first part and no parts at all. With {2, 4} the first block
    // holds the fallback text, and block 2 must start below that.
    const std::set<int> subsets[] = {{1}, {2}, {1, 3, 5}, {2, 4}, {}, {1, 2, 3, 4, 5}};
    for (const auto& present : subsets) {
        RewardsGame g;
        customalertnews::NewsPopup& p = customalertnews::create(g.rt());
        answerParts(g, present);
        std::string which;
        for (int k : present) which += std::to_string(k);
        SCOPED_TRACE("parts " + which);
        EXPECT_EQ(p.block(1)->text(), present.count(1) ? "Part 1" : customalertnews::kNoNotes);
        for (int k = 2; k <= 5; ++k) EXPECT_EQ(p.block(k)->text(), present.count(k) ? "Part " + std::to_string(k) : "");
        // Each shown block starts where the shown block above it ends.
        const pf::Text* above = p.block(1);
        for (int k = 2; k <= 5; ++k) {
            // An empty block takes no room and does not become the new upper neighbour. With {1,
            // 3, 5}, block 3 is measured against block 1 and block 5 against block 3.
            if (p.block(k)->text().empty()) continue;
            EXPECT_NEAR(box(p.block(k)).yMin, box(above).yMax, 0.5) << "block " << k;
            above = p.block(k);
        }
    }
}

TEST(UpdateNotes, AFailedFirstPartShowsTheFallbackAndTheChainGoesOn) {
    // A reply counts as failed by its status even when it has text, and with status 200 when its
    // body is an XML or HTML page instead of notes.
    const pf::HttpResponse failures[] = {transportError(), reply(500, "p1"), reply(200, "<?xml version=\"1.0\"?>"),
                                         reply(200, "<!DOCTYPE html>")};
    for (const auto& f : failures) {
        RewardsGame g;
        customalertnews::NewsPopup& p = customalertnews::create(g.rt());
        ASSERT_TRUE(g.answer(std::string(kPart) + "1", f));
        EXPECT_EQ(p.block(1)->text(), "No update notes available.\n\nPlease check back later.") << f.body;
        EXPECT_EQ(g.requested(std::string(kPart) + "2").size(), 1u) << f.body;
    }
}

TEST(UpdateNotes, LongNotesGrowTheScrollAreaAndScrollToTheirEnd) {
    RewardsGame g;
    customalertnews::NewsPopup& p = customalertnews::create(g.rt());
    // The height before any notes arrive, which the long text below has to exceed.
    EXPECT_EQ(p.scrollView()->scrollHeight(), 900);
    std::string lines;
    for (int i = 1; i <= 60; ++i) lines += "Line " + std::to_string(i) + ": ovens bake faster now.\n";
    ASSERT_TRUE(g.answer(std::string(kPart) + "1", reply(200, lines)));
    ASSERT_TRUE(g.answer(std::string(kPart) + "2", reply(200, lines)));
    const double bottom = box(p.block(2)).yMax - box(p.block(1)).yMin;
    // Makes sure the two parts really are longer than the starting height; otherwise the next
    // check would hold without any growth.
    EXPECT_GT(bottom, 900);
    EXPECT_GE(p.scrollView()->scrollHeight(), bottom);
    p.scrollView()->scrollToBottom();
    // The last line is now inside the view.
    const pf::Bounds view = p.scrollView()->contentBounds();
    EXPECT_LE(box(p.block(2)).yMax, view.yMax + 0.5);
    // Together with the check above, this places the end of the notes between the view's top and
    // bottom, so scrolling has not run past them.
    EXPECT_GT(box(p.block(2)).yMax, view.yMin);
}

TEST(UpdateNotes, NotesAreShownAsPlainBoundedText) {
    RewardsGame g;
    customalertnews::NewsPopup& p = customalertnews::create(g.rt());
    ASSERT_TRUE(g.answer(std::string(kPart) + "1", reply(200, std::string("New \xFF\xFE oven\nLine two"))));
    ASSERT_TRUE(g.answer(std::string(kPart) + "2", reply(200, std::string(9000, 'a'))));
    // The bytes FF and FE are not valid UTF-8. Each becomes one replacement character, which is
    // the three bytes EF BF BD, while the line break is kept.
    EXPECT_EQ(p.block(1)->text(), "New \xEF\xBF\xBD\xEF\xBF\xBD oven\nLine two");
    // The 9,000 letters are cut at the limit. They take one byte each, so the cut cannot fall
    // inside a character.
    EXPECT_EQ(p.block(2)->text().size(), customalertnews::kMaxPartBytes);
}

TEST(UpdateNotes, ClosingWhilePartsAreOnTheirWayChangesNothingAndTheChainRunsOn) {
    RewardsGame g;
    // The third argument replaces the usual waiting message in the first block.
    customalertnews::NewsPopup& p = customalertnews::create(g.rt(), "", std::string("One moment"));
    EXPECT_EQ(p.block(1)->text(), "One moment");
    // The dim layer closes nothing while the popup still grows.
    g.driver().tap(10, 10);
    EXPECT_TRUE(g.driver().firstByName("customalertnews"));
    // The popup has to finish growing before it accepts a touch that closes it.
    g.advance(320);
    ASSERT_TRUE(g.answer(std::string(kPart) + "1", reply(200, "Fresh batch")));
    ASSERT_TRUE(g.answer(std::string(kPart) + "2", reply(200, "More")));
    g.tap(g.driver().firstByName("close"));
    EXPECT_EQ(g.game().timesPlayed("click"), 1);
    // After this wait the popup no longer exists, so p must not be used again; the rest of the
    // test goes through the driver and the game.
    g.advance(300);
    EXPECT_EQ(g.driver().firstByName("customalertnews"), nullptr);
    // The slow third part, and the two after it, arrive to a popup that is gone.
    ASSERT_TRUE(g.answer(std::string(kPart) + "3", reply(200, "Late")));
    // Part 4 is requested only because the late reply to part 3 still carries the chain on without
    // a popup.
    ASSERT_TRUE(g.answer(std::string(kPart) + "4", reply(200, "Later")));
    ASSERT_TRUE(g.answer(std::string(kPart) + "5", reply(200, "Latest")));
    std::string order;
    for (const auto& url : g.requested(kPart)) order += partOf(url);
    EXPECT_EQ(order, "12345");
    EXPECT_EQ(g.driver().firstByText("Late"), nullptr);
}

TEST(UpdateNotes, ATouchOnTheDimLayerClosesTheOpenPopup) {
    RewardsGame g;
    (void)customalertnews::create(g.rt());
    g.advance(320);
    // A point near the edge, outside the popup, so the touch lands on the dim layer.
    g.driver().tap(5, 470);
    g.advance(300);
    EXPECT_EQ(g.driver().firstByName("customalertnews"), nullptr);
}

}  // namespace
