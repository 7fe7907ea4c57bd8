// Offscreen pictures of the reward-code popups, the support screen granted and empty, long
// update notes, the more-games panel and a web page, written into the build tree
// (build/screenshots/) for a reviewer. Builds without the drawing backend skip them.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/main.h"
#include "daily/customalertnews.h"
#include "daily/outsidepages.h"
#include "daily/rewardsgame.h"
#include "daily/supportgiftscreen.h"
#include "menus/mainmenuscreen.h"
#include "support/layoutaudit.h"
#include "support/shots.h"

#if __has_include("platform/sdl/backend.h")
#include "platform/display.h"
#include "platform/sdl/backend.h"
#include "platform/widgets/scroll_view.h"
// Set only when the drawing backend's header is found. The fixture and all the tests hang on it,
// so without it this file still compiles but holds no tests.
#define DD_REWARD_SCREENSHOTS 1
#endif

using namespace dd;
using rewardstest::reply;

namespace {

#ifdef DD_REWARD_SCREENSHOTS

using test::assetDir;
using test::shotDir;

// Starts a real game drawn by the offscreen backend for each test. A test brings up its screen,
// answers the requests by hand, lets the virtual clock run until the screen has settled, and then
// calls shoot.
struct RewardShots : ::testing::Test {
    pf::sdl::Backend backend{pf::sdl::BackendOptions{.assetDir = assetDir(), .fontFile = DD_DEFAULT_FONT,
                                                     .log = [](const std::string&) {}}};
    test::TestGame game;  // after the backend, which must outlive it
    Runtime& rt = game.rt();

    // The backend is attached before runMain, so that start-up already runs with it in place. The
    // stage's children are noted after runMain and before a test adds its own screen; noted later,
    // that screen would be left out of the audit.
    RewardShots() {
        backend.attach(game.engine());
        runMain(rt);
        pf::Group& stage = game.engine().stage();
        for (int i = 0; i < stage.numChildren(); ++i) before.insert(stage.child(i)->id());
        game.advance(100);
        settings::saveVar(rt, "SupportCode", "Ab3dEf5hJk7mNp9qRs2u");
    }
    // The body of a destructor runs before the members are destroyed, so the game's engine still
    // exists when the backend lets go of it.
    ~RewardShots() override { backend.detach(game.engine()); }

    // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on
    // and may report further failures. The 20 ms give the game time to act on the reply, for
    // instance by sending its next request.
    void answer(const std::string& part, const pf::HttpResponse& r) {
        ASSERT_TRUE(game.fakeHttp()->answer(part, r)) << part;
        game.advance(20);
    }
    // Keeps a picture of the screen and holds it to the layout audit (texts inside the visible
    // area and their boxes, none overlapping, no placeholder picture).
    void shoot(const std::string& name) {
        // The picture is written before the audit, so a screen that breaks the layout rules can
        // still be looked at.
        auto path = shotDir() / (name + ".png");
        ASSERT_TRUE(backend.screenshot(game.engine(), path)) << path;
        EXPECT_TRUE(std::filesystem::exists(path));
        test::AuditOptions audit{.images = &backend.imageInfo(), .fonts = &backend.textMeasurer().fonts()};
        pf::Group& stage = game.engine().stage();
        // Only top-level objects added since start-up become roots. Something a test puts inside a
        // group that was already on the stage is not audited.
        for (int i = 0; i < stage.numChildren(); ++i)
            if (!before.count(stage.child(i)->id())) audit.roots.push_back(stage.child(i));
        // Each problem is its own failure, so one run lists them all.
        for (const std::string& problem : test::auditLayout(game.engine(), audit)) ADD_FAILURE() << name << ": " << problem;
    }
    // What start-up put on the stage is not ours to audit.
    std::set<pf::ObjectId> before;
};

TEST_F(RewardShots, RewardCodePopups) {
    // The link sets off the Get request. The Delete request has to be waiting by the time the
    // first popup has been pictured, or the second answer fails.
    game.engine().systemEvent(pf::SystemEvent{pf::SystemEventType::ApplicationOpen, "doughdynasty://SPRING25"});
    answer("/Codes/Get/", reply(200, R"({"magicCookies": 1500, "packType": "Winter"})"));
    game.advance(400);
    shoot("rewards_bonuscookies");
    answer("/Codes/Delete/", reply(200, "Code SPRING25 has been used and is now gone. Enjoy your cookies!"));
    game.advance(400);
    shoot("rewards_deleteresponse");
}

TEST_F(RewardShots, SupportScreenGranted) {
    (void)supportgiftscreen::create(rt);
    // The amounts run from one digit to seven and include a negative one, so the rows are laid out
    // with figures of very different widths.
    answer("/SupportRequests/", reply(200, R"({"RequestNumber": 7, "Normal": 123456, "Rainbow": 2500000,
                                              "Cupcake": 3, "Dark": 40, "Milkshake": -5})"));
    game.advance(300);
    shoot("rewards_supportgranted");
}

TEST_F(RewardShots, SupportScreenEmpty) {
    (void)supportgiftscreen::create(rt);
    // The empty state is reached through a 404 for the request, not through a reply with no
    // amounts.
    answer("/SupportRequests/", reply(404, "Not Found"));
    game.advance(300);
    shoot("rewards_supportempty");
}

TEST_F(RewardShots, LongUpdateNotes) {
    customalertnews::NewsPopup& p = customalertnews::create(rt);
    std::string notes = "What's new in 1.0\n\n";
    // Forty lines at the notes' font size of 12 need at least 480 points, more than the view's
    // height of 326, so the text has to scroll.
    for (int i = 1; i <= 40; ++i)
        notes += "- Ovens in bakery " + std::to_string(i) + " bake a little faster and smell of cinnamon.\n";
    answer("/UpdateNotes/1.0/p1.txt", reply(200, notes));
    // Parts 2, 4 and 5 are missing on purpose: the pictures show how the popup closes up around
    // absent parts. All five are answered, so none is still loading when the picture is taken.
    answer("/UpdateNotes/1.0/p2.txt", reply(404, ""));
    answer("/UpdateNotes/1.0/p3.txt", reply(200, "Thanks for baking with us!"));
    answer("/UpdateNotes/1.0/p4.txt", reply(404, ""));
    answer("/UpdateNotes/1.0/p5.txt", reply(404, ""));
    game.advance(400);
    shoot("rewards_updatenotes_top");
    // Scrolled only after the replies are in, since the bottom depends on how much text has
    // arrived.
    p.scrollView()->scrollToBottom();
    game.advance(50);
    shoot("rewards_updatenotes_end");
}

TEST_F(RewardShots, MoreGamesPanel) {
    // The panel is pictured together with the half-hidden menu, which is also new since start-up
    // and so is audited too.
    screens::HalfSlider& menu = mainmenuscreen::open(rt);
    menu.animateHalfOff();
    (void)customalertmoregames::create(rt, &menu);
    game.advance(300);
    shoot("rewards_moregamespanel");
}

TEST_F(RewardShots, GamesWebPage) {
    (void)moregames::create(rt);
    // No reply is supplied here; the picture needs only a short wait after the page is created.
    game.advance(50);
    shoot("rewards_moregamespage");
}

#endif

}  // namespace
