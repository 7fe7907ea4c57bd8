// Offscreen pictures of the Settings list for a reviewer, written into the build tree
// (build/screenshots/settings_*.png): its top with the NEW badge of a player past the first
// plays, the middle with a few switches turned, the footer, and the support code just copied.
// Each picture is held to the layout audit, and each test checks what its picture is for. Builds
// without the drawing backend skip them.
#include <gtest/gtest.h>

#include <memory>

#include "platform/standins/device.h"
#include "settingsworld.h"
#include "support/shots.h"

#if __has_include("platform/sdl/backend.h")
#include "platform/sdl/backend.h"
#include "support/shotaudit.h"
#define DD_SETTINGS_SCREENSHOTS 1
#endif

using namespace dd;
using namespace dd::settingstest;

namespace {

#ifdef DD_SETTINGS_SCREENSHOTS

// The backend goes first and last: the game's engine must not outlive it.
struct SettingsShots : ::testing::Test {
    pf::sdl::Backend backend{pf::sdl::BackendOptions{.assetDir = test::assetDir(), .fontFile = DD_DEFAULT_FONT,
                                                     .log = [](const std::string&) {}}};
    std::unique_ptr<MenuWorld> w;
    std::unique_ptr<test::StageSince> since;  // what the test puts up, after start-up's stage
    void start(nlohmann::json save = nlohmann::json::object()) {
        w = std::make_unique<MenuWorld>(
            WorldOptions{.save = std::move(save), .beforeStart = [this](test::TestGame& g) { backend.attach(g.engine()); }});
        since = std::make_unique<test::StageSince>(w->game().engine());
        (void)openSettings(*w);
    }
    ~SettingsShots() override {
        if (w) backend.detach(w->game().engine());
    }
    // `audited`: false for a moment when a feedback text floats over the rows by design.
    void shoot(const std::string& name, bool audited = true) {
        auto path = test::shotDir() / ("settings_" + name + ".png");
        ASSERT_TRUE(backend.screenshot(w->game().engine(), path)) << path;
        if (audited) test::expectSoundLayout(w->game().engine(), backend, name, *since);
    }
    void scrollToShare(double share) {
        pf::ScrollView* list = settingsList(*w);
        list->setScrollPosition(0, std::min(0.0, list->viewHeight() - list->scrollHeight()) * share);
        w->advance(50);
    }
};

TEST_F(SettingsShots, TheTop) {
    start({{"PlayCount", 5}});
    shoot("top");
    // Past the first plays, Falling Snow wears the one NEW badge.
    EXPECT_NE(partOf(*w, "Falling Snow", "newBadge"), nullptr);
}

TEST_F(SettingsShots, TheMiddleWithSwitchesTurned) {
    start();
    for (const char* row : {"Hammer", "Clockwork", "Crazy Hand"}) {
        const std::string before = statusOf(*w, row);
        pressRow(*w, row);
        w->advance(150);
        EXPECT_NE(statusOf(*w, row), before) << row;
    }
    scrollToShare(0.5);
    shoot("middle");
}

TEST_F(SettingsShots, TheFooterAndTheSupportCodeCopied) {
    start();
    scrollToShare(1);
    shoot("footer");
    w->press(w->named("supportCode"));
    w->advance(300);
    shoot("copied", false);
    EXPECT_NE(w->driver().firstByText("Copied!"), nullptr);
    ASSERT_FALSE(w->rt().services().clipboard->copies().empty());
    EXPECT_EQ(w->rt().services().clipboard->copies().back(), settings::loadString(w->rt(), "SupportCode", "?"));
}

#endif

}  // namespace
