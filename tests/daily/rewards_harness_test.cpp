// The built game with its own content server, played headless from a script: reward codes
// arrive through open-url, and the update notes and the support gift come from the sample files.
#include <gtest/gtest.h>

#include <fstream>

#include "app/app.h"
#include "core/currencymanager.h"
#include "core/customalert.h"
#include "core/settings.h"
#include "platform/display.h"
#include "support/testgame.h"

using namespace dd;

namespace {

class ScriptedGame {
public:
    // Plays the script's lines in a headless game started at a fixed time, through to its exit.
    explicit ScriptedGame(const std::vector<std::string>& lines, const std::string& open = {}) {
        std::ofstream(dir_.path() / "script.txt") << [&] {
            std::string text;
            for (const auto& l : lines) text += l + "\n";
            return text;
        }();
        app::Options o;
        o.headless = true;
        o.documents = dir_.path() / "Documents";
        o.clock = 1798372800;
        o.script = (dir_.path() / "script.txt").string();
        o.open = open;
        app_ = std::make_unique<app::App>(o);
        code_ = app_->run();
    }
    int code() const { return code_; }
    Runtime& rt() { return app_->rt(); }
    app::App& app() { return *app_; }
    std::vector<std::string> alertTitles() {
        std::vector<std::string> out;
        for (const auto& a : rt().get<customalert::Log>().shown) out.push_back(a.title);
        return out;
    }
    const std::vector<customalert::Shown>& alerts() { return rt().get<customalert::Log>().shown; }
    // The save the run left, read by a fresh game.
    double saved(const std::string& key) {
        test::TestGame next(test::TestGameOptions{.documents = dir_.path() / "Documents"});
        settings::init(next.rt());
        return settings::loadNumber(next.rt(), key, 0);
    }

private:
    test::TempDir dir_;
    std::unique_ptr<app::App> app_;
    int code_ = -1;
};

TEST(RewardsBuiltGame, RewardCodesThroughOpenUrlEndInBothPopupsAndTheSave) {
    ScriptedGame g({"open-url doughdynasty://WELCOME", "wait 5000",
                    // Spent: the service no longer knows it.
                    "open-url doughdynasty://WELCOME", "wait 5000",
                    // Opened twice in quick succession, a code pays once.
                    "open-url doughdynasty://SPRINKLES", "open-url doughdynasty://SPRINKLES", "wait 5000",
                    // A code it never knew, with a blank in it, and no code at all.
                    "open-url doughdynasty://two words", "open-url doughdynasty://", "wait 5000", "quit"});
    ASSERT_EQ(g.code(), 0);
    EXPECT_EQ(g.alertTitles(), (std::vector<std::string>{"Bonus Cookies!", "Delete Response", "Invalid Link",
                                                         "Bonus Cookies!", "Delete Response", "Invalid Link",
                                                         "Invalid Link"}));
    EXPECT_EQ(g.alerts()[0].message, "You got 500 Magic Cookies!");
    EXPECT_EQ(g.alerts()[1].message, "The code has been used up. Enjoy your cookies!");
    EXPECT_EQ(g.alerts()[3].message, "You got 1,500 Magic Cookies!");
    EXPECT_EQ(g.saved("PlayerCurrencyHard"), 2000);
    EXPECT_EQ(g.saved("StickerPackWelcome"), 1);
    EXPECT_EQ(g.saved("StickerPackSprinkles"), 1);
}

TEST(RewardsBuiltGame, TheUpdateNotesComeFromTheSampleFiles) {
    ScriptedGame g({"wait 5000"}, "customalertnews");
    ASSERT_EQ(g.code(), 0);
    auto* first = dynamic_cast<pf::Text*>(g.app().driver().firstByName("notesPart1"));
    auto* third = dynamic_cast<pf::Text*>(g.app().driver().firstByName("notesPart3"));
    ASSERT_TRUE(first && third);
    EXPECT_EQ(first->text().rfind("Welcome to Dough Dynasty 1.0!", 0), 0u);
    EXPECT_EQ(third->text().rfind("Thank you for baking with us!", 0), 0u);
}

TEST(RewardsBuiltGame, EverySupportCodeFindsTheSampleGiftOnce) {
    ScriptedGame g({"wait 5000", "tap 297 457", "wait 500"}, "supportgiftscreen");
    ASSERT_EQ(g.code(), 0);
    EXPECT_EQ(g.saved("RequestNumber1"), 1);
    EXPECT_EQ(g.saved("PlayerCurrencyHard"), 50);
    EXPECT_EQ(g.saved("PlayerCurrencyMilkshake"), 2);
}

}  // namespace
