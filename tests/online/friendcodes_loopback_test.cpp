// The Friend Points screen against the game's own content server on loopback: the sample
// referral count arrives, a sample friend code is entered with success, and the server kept
// each form decoded as the game sent it.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/contentserver.h"
#include "core/customalert.h"
#include "core/globals.h"
#include "core/settings.h"
#include "online/friendbonusmanager.h"
#include "online/friendbonusscreen.h"
#include "platform/driver.h"
#include "platform/nativeui/native_ui.h"
#include "platform/nativeui/text_field.h"
#include "support/testgame.h"
#include "support/waits.h"
#include "tiered/friendbuildingupgradesscreen.h"

using namespace dd;

namespace {

// Runs frames (a real millisecond each, for the sockets) until `done`, or until it never came.
bool runFramesUntil(test::TestGame& game, const std::function<bool()>& done) {
    // The deadline is real time on a clock that can't be set back, because the reply comes through
    // real sockets and doesn't depend on the number of frames.
    const auto end = std::chrono::steady_clock::now() + test::kReplyWait;
    while (!done() && std::chrono::steady_clock::now() < end) {
        game.engine().advanceFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The condition is asked once more after the loop, so a reply handled by the last frame still
    // counts even if the deadline passed meanwhile.
    return done();
}

TEST(FriendCodesLoopback, CountAndCodeEntryThroughTheContentServer) {
    test::TempDir folder;
    app::ContentServer server({.files = folder.path()});
    ASSERT_TRUE(server.start()) << server.error();
    test::TestGame game(test::TestGameOptions{.realHttp = true});
    Runtime& rt = game.rt();
    // The domain and the player's code must be in place before the screen opens, since opening it
    // starts the count download. Without a saved code that download sends nothing.
    rt.globals().serverDomain = server.base();
    settings::saveVar(rt, "PlayerServerCode", "BAKE42");
    pf::Driver driver(game.engine());
    auto runUntil = [&](const std::function<bool()>& done) { return runFramesUntil(game, done); };
    friendbonusscreen::FriendBonus& s = friendbonusscreen::create(rt);
    game.advance(600);
    // The shown count is one more than the referrals the server reports, so three sample referrals
    // read as 4 here.
    ASSERT_TRUE(runUntil([&] { return s.count()->text() == "You have 4 Friend Points (FP)"; })) << s.count()->text();
    EXPECT_EQ(settings::loadNumber(rt, "FCCount", 0), 4);

    pf::NativeUi& ui = *game.services().nativeUi;
    ui.setKeyboardFocus(s.field());
    game.advance(10);
    ASSERT_TRUE(ui.type("CRUMB7"));
    game.advance(10);
    const pf::Point c = pf::Driver::centre(*s.submit());
    driver.press(c.x, c.y);
    driver.release(c.x, c.y);
    ASSERT_TRUE(runUntil([&] { return driver.firstByText("Success!") != nullptr; }));
    // Success is saved under the friend's code itself, which lets a second try with CRUMB7 be
    // refused without asking the server.
    EXPECT_EQ(settings::loadNumber(rt, "ReferFriendCRUMB7", 0), 1);

    const auto forms = server.legacyForms();
    // Exactly two forms: the count asked by the opening screen, then the code sent by the tap. A
    // repeated request would fail here, and the indexes below rely on that order.
    ASSERT_EQ(forms.size(), 2u);
    EXPECT_EQ(forms[0].page, "/getReferCount.php");
    EXPECT_EQ(forms[1].page, "/referNewFriend.php");
    EXPECT_EQ(forms[1].fields, (std::vector<std::pair<std::string, std::string>>{{"name", "BAKE42"},
                                                                                  {"enteredName", "CRUMB7"}}));
}

TEST(FriendCodesLoopback, TheFriendStructuresScreenTakesTheCountOnlyWhileItIsUp) {
    test::TempDir folder;
    app::ContentServer server({.files = folder.path()});
    ASSERT_TRUE(server.start()) << server.error();
    // One server serves both passes, but the game is new in each, so settings saved by the first
    // pass can't reach the second.
    for (const bool leaveFirst : {false, true}) {
        SCOPED_TRACE(leaveFirst ? "gone before the reply" : "up");
        test::TestGame game(test::TestGameOptions{.realHttp = true});
        Runtime& rt = game.rt();
        rt.globals().serverDomain = server.base();
        settings::saveVar(rt, "PlayerServerCode", "BAKE42");  // three referrals: 4 Friend Points
        // Friend2 needs 3, so a saved 2 keeps it locked at first and the downloaded 4 opens it,
        // while Friend3 stays locked.
        settings::saveVar(rt, "FCCount", 2);
        auto runUntil = [&](const std::function<bool()>& done) { return runFramesUntil(game, done); };
        namespace fs = friendbuildingupgradesscreen;
        fs::Screen& s = fs::create(rt);
        pf::Text* points = s.pointsLabel();
        fs::Row* telescope = s.row("Friend2");  // 3 Friend Points
        EXPECT_FALSE(telescope->isUnlocked());
        if (leaveFirst) {
            s.list().animateOff(screens::Side::None);
            // After leaving, the wait looks at the manager's count and not at the screen, whose
            // objects may be gone. The reply still raises the saved 2 to 4; there is just no
            // current screen to show it.
            ASSERT_TRUE(runUntil([&] { return friendbonusmanager::getReferCount(rt) == 4; }));
            EXPECT_EQ(fs::current(rt), nullptr);
            continue;
        }
        ASSERT_TRUE(runUntil([&] { return points->text() == "Friend Points: 4"; })) << points->text();
        EXPECT_TRUE(telescope->isUnlocked());
        EXPECT_FALSE(s.row("Friend3")->isUnlocked());
        EXPECT_EQ(settings::loadNumber(rt, "FCCount", 0), 4);
    }
}

}  // namespace
