// Offscreen pictures of the Settings list for a reviewer, written into the build tree
// (build/screenshots/settings_*.png): its top with the NEW badge of a player past the first
// plays, the middle with a few switches turned, the footer, and the support code just copied.
// Builds without the drawing backend skip them.
#include <gtest/gtest.h>

#include <memory>

#include "settingsworld.h"
#include "support/shots.h"

#if __has_include("platform/sdl/backend.h")
#include "platform/sdl/backend.h"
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
    void start(nlohmann::json save = nlohmann::json::object()) {
        w = std::make_unique<MenuWorld>(
            WorldOptions{.save = std::move(save), .beforeStart = [this](test::TestGame& g) { backend.attach(g.engine()); }});
        (void)openSettings(*w);
    }
    ~SettingsShots() override {
        if (w) backend.detach(w->game().engine());
    }
    void shoot(const std::string& name) {
        auto path = test::shotDir() / ("settings_" + name + ".png");
        ASSERT_TRUE(backend.screenshot(w->game().engine(), path)) << path;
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
}

TEST_F(SettingsShots, TheMiddleWithSwitchesTurned) {
    start();
    for (const char* row : {"Hammer", "Clockwork", "Crazy Hand"}) {
        pressRow(*w, row);
        w->advance(150);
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
    shoot("copied");
}

#endif

}  // namespace
