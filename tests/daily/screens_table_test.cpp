// The screen table opens each screen of the rewards and outside pages by its module name, as
// `--open NAME` does.
#include <gtest/gtest.h>

#include "app/screentable.h"
#include "platform/display.h"
#include "daily/rewardsgame.h"

using namespace dd;
using rewardstest::RewardsGame;

namespace {

TEST(RewardScreens, EachOpensByItsModuleName) {
    struct Case {
        const char* name;
        const char* shows;  // a text on screen once it has come in
    };
    const Case cases[] = {
        {"supportgiftscreen", "Checking support requests..."},
        {"customalertnews", "Getting update notes..."},
        {"customalertmoregames", "More Cookie Games"},
        {"moregames", "Mossgrove Games"},
        {"fanart", "Fan Art"},
    };
    for (const Case& c : cases) {
        RewardsGame g;
        ASSERT_TRUE(screentable::open(g.rt(), c.name)) << c.name;
        g.advance(400);
        EXPECT_NE(g.driver().firstByText(c.shows), nullptr) << c.name;
    }
    // The panel comes in beside the Menu popup, which has slid half aside.
    RewardsGame g;
    ASSERT_TRUE(screentable::open(g.rt(), "customalertmoregames"));
    g.advance(400);
    ASSERT_NE(g.driver().firstByName("mainmenuscreen"), nullptr);
    EXPECT_LT(g.driver().firstByName("mainmenuscreen")->x, 0);
}

}  // namespace
