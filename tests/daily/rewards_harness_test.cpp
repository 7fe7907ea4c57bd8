// The built game with its own content server: reward codes arrive through the harness's
// open-url, and the update notes and the support gift come from the sample files.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "app/app.h"
#include "core/currencymanager.h"
#include "core/customalert.h"
#include "core/settings.h"
#include "daily/customalertnews.h"
#include "screentable.h"
#include "support/testgame.h"

using namespace dd;
using namespace std::chrono_literals;

namespace {

class BuiltGame {
public:
    BuiltGame() : app_(options()) { app_.boot(); }

    app::App& app() { return app_; }
    Runtime& rt() { return app_.rt(); }
    void run(const std::string& line) {
        std::string error;
        ASSERT_TRUE(app_.runScriptLine(line, error)) << line << ": " << error;
    }
    // Runs frames in real time (the replies come over real sockets) until `done` holds.
    bool runUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            app_.engine().advanceFrame();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    const std::vector<customalert::Shown>& alerts() { return rt().get<customalert::Log>().shown; }
    bool waitForAlerts(std::size_t n) { return runUntil([&] { return alerts().size() >= n; }); }
    const std::filesystem::path& documents() const { return dir_.path(); }

private:
    app::Options options() {
        app::Options o;
        o.headless = true;
        o.documents = dir_.path();
        o.clock = 1798372800;
        return o;
    }
    test::TempDir dir_;
    app::App app_;
};

TEST(RewardsBuiltGame, ReachRewardCodesThroughOpenUrlAndKeepTheCreditInTheSave) {
    BuiltGame g;
    ASSERT_NE(g.app().contentServer(), nullptr);
    EXPECT_EQ(g.app().services().config->get("rewardCodeDomain"), g.app().contentServer()->base());

    g.run("open-url doughdynasty://WELCOME");
    ASSERT_TRUE(g.waitForAlerts(2));
    EXPECT_EQ(g.alerts()[0].title, "Bonus Cookies!");
    EXPECT_EQ(g.alerts()[0].message, "You got 500 Magic Cookies!");
    EXPECT_EQ(g.alerts()[1].title, "Delete Response");
    EXPECT_EQ(g.alerts()[1].message, "The code has been used up. Enjoy your cookies!");

    // Spent: the service no longer knows it. Opened twice in quick succession, another pays once.
    g.run("open-url doughdynasty://WELCOME");
    g.run("open-url doughdynasty://SPRINKLES");
    g.run("open-url doughdynasty://SPRINKLES");
    // Codes it never knew, one of them with a blank, and no code at all.
    g.run("open-url doughdynasty://two words");
    g.run("open-url doughdynasty://");
    ASSERT_TRUE(g.waitForAlerts(2 + 1 + 2 + 2));
    g.run("wait 500");
    int invalid = 0, bonus = 0;
    for (const auto& a : g.alerts()) {
        invalid += a.title == "Invalid Link";
        bonus += a.title == "Bonus Cookies!";
    }
    EXPECT_EQ(invalid, 3);
    EXPECT_EQ(bonus, 2);
    EXPECT_EQ(g.alerts().size(), 7u);
    EXPECT_EQ(currencymanager::getCurrencyAvailableHard(g.rt()), 2000);

    g.run("quit");
    test::TestGame next(test::TestGameOptions{.documents = g.documents()});
    settings::init(next.rt());
    EXPECT_EQ(currencymanager::getCurrencyAvailableHard(next.rt()), 2000);
    EXPECT_EQ(settings::loadNumber(next.rt(), "StickerPackWelcome", 0), 1);
    EXPECT_EQ(settings::loadNumber(next.rt(), "StickerPackSprinkles", 0), 1);
}

TEST(RewardsBuiltGame, TheUpdateNotesAndTheSupportGiftComeFromTheSampleFiles) {
    BuiltGame g;
    ASSERT_TRUE(screentable::open(g.rt(), "customalertnews"));
    auto* popup = dynamic_cast<pf::Text*>(g.app().driver().firstByName("notesPart1"));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(g.runUntil([&] {
        auto* last = dynamic_cast<pf::Text*>(g.app().driver().firstByName("notesPart3"));
        return last && !last->text().empty();
    }));
    EXPECT_EQ(popup->text().rfind("Welcome to Dough Dynasty 1.0!", 0), 0u);

    ASSERT_TRUE(screentable::open(g.rt(), "supportgiftscreen"));
    ASSERT_TRUE(g.runUntil([&] { return g.app().driver().firstByText("You've been given") != nullptr; }));
    EXPECT_EQ(currencymanager::getCurrencyAvailableHard(g.rt()), 50);
    EXPECT_EQ(settings::loadNumber(g.rt(), "RequestNumber1", 0), 1);
}

}  // namespace
