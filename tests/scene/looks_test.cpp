// Night mode's cover, the sepia look of the secrets, and the offer of a better cloud save as a
// player on an iPhone meets it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/app.h"
#include "core/blockers.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/icloudmanager.h"
#include "core/saveimport.h"
#include "core/settings.h"
#include "platform/display.h"
#include "scene/nightmode.h"
#include "scene/secrets_look.h"
#include "scene/pollworld.h"

using namespace dd;
using polltest::PollWorld;
using polltest::WorldOptions;

namespace {

// Seconds of play without a finger collect: the loop's one-second tick starts night mode's timer.
void quietSeconds(PollWorld& w, int seconds) { w.game().advance(1000.0 * seconds); }
// A second with a finger collect, as the tick meets it: the timer stops, and the quiet seconds
// after it count afresh.
void collectSecond(PollWorld& w) {
    game::stopBlackRectTimer(w.rt());
    w.game().advance(1000);
}

double coverAlpha(PollWorld& w) {
    const pf::DisplayObject* cover = w.state().display.blackRect;
    return cover ? cover->alpha : -1;
}

}  // namespace

// ---- night mode ------------------------------------------------------------------------------

TEST(NightMode, OffTheCoverNeverShows) {
    for (const char* value : {"absent", "0", "text"}) {
        SCOPED_TRACE(value);
        test::LoopbackServer server;
        polltest::SaveKeys save;
        if (std::string(value) == "0") save.emplace_back("NightModeEnabled", 0);
        if (std::string(value) == "text") save.emplace_back("NightModeEnabled", "1");
        PollWorld w(server, WorldOptions{.save = save});
        ASSERT_NE(w.state().display.blackRect, nullptr);
        quietSeconds(w, 45);
        EXPECT_EQ(coverAlpha(w), 0);
        EXPECT_NE(polltest::topAt(w, 160, 240), w.state().display.blackRect) << "at alpha 0 it takes nothing";
    }
}

TEST(NightMode, ThirtyQuietSecondsBringTheCoverDownAndATouchLiftsIt) {
    test::LoopbackServer server;
    PollWorld w(server, WorldOptions{.save = {{"NightModeEnabled", 1}}});
    pf::DisplayObject* cover = w.state().display.blackRect;
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->parent(), w.state().display.sceneGroup);
    EXPECT_EQ(w.state().display.sceneGroup->child(w.state().display.sceneGroup->numChildren() - 1), cover)
        << "above everything the scene built";
    EXPECT_GE(cover->contentBounds().width(), w.engine().maxVisibleX() - w.engine().minVisibleX() + 40);
    EXPECT_GE(cover->contentBounds().height(), w.engine().maxVisibleY() - w.engine().minVisibleY() + 40);

    // The first quiet tick starts the timer; later ticks start no other.
    quietSeconds(w, 29);
    EXPECT_EQ(coverAlpha(w), 0);
    quietSeconds(w, 2);
    EXPECT_EQ(coverAlpha(w), 1);
    w.shoot("night_cover");
    // Shown, it takes every touch, over the HUD too; the first one lifts it.
    EXPECT_EQ(polltest::topAt(w, 160, 30), cover);
    const double cookies = game::getCookieCount(w.rt());
    w.driver().tap(300, 450);  // where the Upgrades button lies beneath
    EXPECT_EQ(coverAlpha(w), 0);
    EXPECT_EQ(w.state().display.blackRect->alpha, 0);
    EXPECT_EQ(game::getCookieCount(w.rt()), cookies);
    w.game().advance(500);
    EXPECT_EQ(blockers::dimRect(w.rt())->alpha, 0) << "the touch opened no panel";

    // The next quiet half-minute brings it down again.
    quietSeconds(w, 31);
    EXPECT_EQ(coverAlpha(w), 1);
}

TEST(NightMode, ASecondWithAFingerCollectOrALeftFieldStopsTheTimer) {
    test::LoopbackServer server;
    PollWorld w(server, WorldOptions{.save = {{"NightModeEnabled", 1}}});
    quietSeconds(w, 20);
    collectSecond(w);
    quietSeconds(w, 29);
    EXPECT_EQ(coverAlpha(w), 0) << "counted from the first quiet second after the collect";
    quietSeconds(w, 2);
    EXPECT_EQ(coverAlpha(w), 1);
    w.driver().tap(160, 240);

    // A field not fully shown stops the timer at each tick.
    w.state().display.cookiesGroup->alpha = 0.5;
    quietSeconds(w, 40);
    EXPECT_EQ(coverAlpha(w), 0);
    // Without the tick: a timer that fires while the field is not fully shown shows nothing and
    // starts no other until something stops it.
    game::stopGameLoop(w.rt());
    w.state().display.cookiesGroup->alpha = 1;
    game::startBlackRectTimer(w.rt());
    w.state().display.cookiesGroup->alpha = 0.5;
    w.game().advance(30100);
    w.state().display.cookiesGroup->alpha = 1;
    game::startBlackRectTimer(w.rt());
    w.game().advance(31000);
    EXPECT_EQ(coverAlpha(w), 0) << "the fired timer is still recorded";
    game::stopBlackRectTimer(w.rt());
    game::startBlackRectTimer(w.rt());
    w.game().advance(30100);
    EXPECT_EQ(coverAlpha(w), 1);
}

TEST(NightMode, APanelStopsTheTimerAndTheWayBackToTheFieldStartsIt) {
    test::LoopbackServer server;
    PollWorld w(server, WorldOptions{.save = {{"NightModeEnabled", 1}}});
    w.game().advance(100);  // the panels come 50 ms after the scene
    game::stopGameLoop(w.rt());  // only the overlay protocol moves the timer now
    game::stopBlackRectTimer(w.rt());
    game::startBlackRectTimer(w.rt());
    w.game().advance(20000);
    ASSERT_TRUE(game::showKeptPanel(w.rt(), "structure"));
    w.game().advance(20000);
    EXPECT_EQ(coverAlpha(w), 0) << "leaving the field stopped it";
    game::returnToGameplayScreen(w.rt());
    w.game().advance(29000);
    EXPECT_EQ(coverAlpha(w), 0);
    w.game().advance(1500);
    EXPECT_EQ(coverAlpha(w), 1);
}

// ---- the sepia look --------------------------------------------------------------------------

TEST(SepiaLook, TheSecretTintsTheSceneAndWhatComesLaterUnderTheEdgeGlow) {
    test::LoopbackServer server;
    PollWorld w(server, WorldOptions{.save = {{"SepiaActive", 1}, {"SecretUnstableActive", 1}}});
    w.game().advance(1200);  // the panels are built, the glow has faded in
    EXPECT_EQ(w.state().display.sepiaActive, 1);
    EXPECT_EQ(w.state().field.secretUnstableActive, 1);
    EXPECT_EQ(display::defaultFillEffect(w.rt()), game::kSepiaEffect);
    int filled = 0;
    w.state().display.sceneGroup->forEach([&](pf::DisplayObject& o) {
        // The night cover comes after the filters: black under any tint.
        if (!o.hasFill() || &o == w.state().display.blackRect) return;
        ++filled;
        EXPECT_EQ(o.fillEffect, game::kSepiaEffect) << o.name;
        // The unstable desserts on the field flicker their intensity every frame.
        if (o.parent() != w.state().display.cookiesGroup) {
            EXPECT_DOUBLE_EQ(o.fillEffectIntensity, 0.9) << o.name;
        }
    });
    EXPECT_GT(filled, 100);
    const pf::DisplayObject* later = w.driver().firstByName("GameButtons_gameupgrades");
    ASSERT_NE(later, nullptr);
    ASSERT_NE(w.state().display.glow, nullptr);
    EXPECT_NEAR(w.state().display.glow->alpha, 0.28, 1e-9);
    w.shoot("sepia");

    // The secrets screen turning it off: the default goes, then the scene is re-tinted.
    display::setDefaultFillEffect(w.rt(), "");
    settings::saveVar(w.rt(), "SecretUnstableActive", 0);
    game::setAllSecrets(w.rt());
    w.state().display.sceneGroup->forEach([&](pf::DisplayObject& o) {
        if (o.hasFill()) {
            EXPECT_EQ(o.fillEffect, "") << o.name;
        }
    });
    EXPECT_EQ(w.state().field.secretUnstableActive, 0);
}

TEST(SepiaLook, WithoutTheSecretNothingIsTintedAndNoGlowIsMade) {
    test::LoopbackServer server;
    PollWorld w(server, WorldOptions{.save = {{"SepiaActive", "1"}}});
    EXPECT_EQ(w.state().display.sepiaActive, 0) << "a text is not the flag";
    EXPECT_EQ(display::defaultFillEffect(w.rt()), "");
    w.state().display.sceneGroup->forEach([&](pf::DisplayObject& o) { EXPECT_EQ(o.fillEffect, "") << o.name; });
    EXPECT_EQ(w.state().display.glow, nullptr);
    EXPECT_EQ(w.driver().firstByName("outerglow"), nullptr);
}

// ---- the cloud save on an iPhone -----------------------------------------------------------------

namespace {

// The desktop game with --platform ios, its cloud stand-in holding a copy from another device
// that got further, played by script lines.
class Iphone {
public:
    explicit Iphone(const std::filesystem::path& documents, std::optional<std::string> date) {
        std::filesystem::create_directories(documents);
        nlohmann::json copy = {{"DummyEntry", "1"}, {"MasterLifetimeCurrency", 5000}, {"Currency", 77}};
        if (date) copy["DateString"] = *date;
        std::ofstream(documents / "cloudstore.json") << nlohmann::json{{"MainSave", settings::encodeSaveText(copy)}};
        app::Options o;
        o.headless = true;
        o.documents = documents;
        o.platform = "ios";
        o.clock = polltest::kStart;
        app_ = std::make_unique<app::App>(o);
        app_->boot();
    }
    ~Iphone() { app_->quit(); }
    Runtime& rt() { return app_->rt(); }
    void play(const std::string& line) {
        std::string error;
        ASSERT_TRUE(app_->runScriptLine(line, error)) << line << ": " << error;
    }
    bool showing(const std::string& text) { return app_->driver().firstByText(text) != nullptr; }

private:
    std::unique_ptr<app::App> app_;
};

double savedOnDisk(const std::filesystem::path& documents, const std::string& key) {
    test::TestGame next(test::TestGameOptions{.documents = documents});
    settings::init(next.rt());
    return settings::loadNumber(next.rt(), key, -1);
}

}  // namespace

TEST(CloudPrompt, TheOfferIsAskedTwiceAndOnlyTwoYesesReplaceTheSave) {
    struct Case {
        std::vector<const char*> answers;
        bool replaced;
    } cases[] = {{{"No"}, false}, {{"Yes", "No"}, false}, {{"Yes", "Yes"}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers.size() == 1 ? "no" : c.replaced ? "yes twice" : "yes then no");
        test::TempDir dir;
        const auto docs = dir.path() / "Documents";
        {
            Iphone phone(docs, "December 26, 2026 at 09:15PM");
            phone.play("wait 1100");
            ASSERT_TRUE(phone.showing(icloudmanager::offerMessage("December 26, 2026 at 09:15PM")));
            EXPECT_TRUE(phone.rt().globals().iCloudScreenOpen);
            for (const char* answer : c.answers) {
                phone.play("wait 400");
                phone.play(std::string("tap-text ") + answer);
            }
            EXPECT_FALSE(phone.rt().globals().iCloudScreenOpen);
            EXPECT_EQ(phone.rt().globals().importingSave, c.replaced);
            EXPECT_EQ(phone.showing(icloudmanager::kImportedMessage), c.replaced);
            EXPECT_EQ(settings::loadNumber(phone.rt(), "MasterLifetimeCurrency", 0) == 5000, c.replaced);
            phone.play("wait 2000");
            phone.play("suspend");
        }
        // The file holds the cloud copy as it came: neither the suspend nor the exit wrote more.
        EXPECT_EQ(savedOnDisk(docs, "MasterLifetimeCurrency") == 5000, c.replaced);
        EXPECT_EQ(savedOnDisk(docs, "ShutdownTime") < 0, c.replaced);
    }
}

TEST(CloudPrompt, ACopyWithoutADateOrWithAnOddOneShowsItPlainly) {
    struct Case {
        std::optional<std::string> date;
        std::string shown;
    } cases[] = {{std::nullopt, "----"},
                 {std::string(""), "----"},
                 {std::string("May 1\n2026 \xFF"), "May 1 2026 \xEF\xBF\xBD"},
                 {std::string(300, 'd'), std::string(200, 'd')}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        test::TempDir dir;
        Iphone phone(dir.path() / "Documents", c.date);
        phone.play("wait 1100");
        EXPECT_TRUE(phone.showing(icloudmanager::offerMessage(c.shown)));
    }
}
