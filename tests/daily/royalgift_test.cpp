// The royal gift popup: its opening on the virtual clock, the prize of each category, the
// record read by type, the gift kept aside until it is paid, and the built game playing the
// served gift through to the save.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "app/app.h"
#include "app/screentable.h"
#include "catalogue/cookielist.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/shakenew.h"
#include "core/spritemanager.h"
#include "daily/giftworld.h"
#include "daily/newsalert.h"
#include "daily/royalgiftactual.h"
#include "support/testgame.h"
#include "support/hud.h"

using namespace dd;
using gifttest::GiftWorld;

namespace {

const nlohmann::json kGift = {{"UniqueName", "FirstFrost"}, {"message", "A present from the palace ovens."},
                              {"category", "rainbowcookie"}, {"value", 500}, {"cookieItemName", "GiftRainbow"},
                              {"imgW", 64}, {"imgH", 64}};

nlohmann::json giftWith(const nlohmann::json& fields) {
    nlohmann::json g = kGift;
    g.update(fields);
    return g;
}

struct RoyalWorld : GiftWorld {
    using GiftWorld::GiftWorld;
    royalgiftactual::RoyalGiftPopup& build(const nlohmann::json& record = kGift) {
        return royalgiftactual::create(rt(), record);
    }
    bool popupShown() { return driver().firstByName("royalgiftactual") != nullptr; }
    nlohmann::json pending() { return settings::loadVar(rt(), royalgiftactual::kPendingKey); }
    // Opens the gift and waits for the reveal.
    void openAndReveal(royalgiftactual::RoyalGiftPopup& p) {
        advance(320);
        tap(p.gift());
        advance(4400);
    }
};

TEST(RoyalGift, TheOpeningRunsToItsTimelineAndIgnoresEveryEarlyTouch) {
    RoyalWorld w;
    auto& p = w.build();
    // Built: counted and kept aside before anything is tapped.
    EXPECT_EQ(w.number("StatRoyalGiftOpen"), 1);
    EXPECT_TRUE(w.shows("Royal Gift"));
    EXPECT_TRUE(w.shows("A present from the palace ovens."));
    EXPECT_EQ(w.pending(), (nlohmann::json{{"UniqueName", "FirstFrost"}, {"category", "rainbowcookie"}, {"value", 500}}));
    EXPECT_FALSE(p.closeButton()->isVisible);

    // The gift answers during the pop-in, once; the dim layer and the hidden close button do
    // not answer before the reveal.
    // Times in the comments are from the first touch on the gift; a tap takes two frames.
    w.advance(100);
    w.tap(p.gift());
    ASSERT_TRUE(p.tapped());
    w.tap(p.gift());
    w.driver().tap(10, 10);
    w.tap(p.closeButton());
    w.advance(4017);  // 4167 ms
    EXPECT_EQ(w.driver().findByName("beam").size(), 16u) << "every beam is up before the flash";
    EXPECT_EQ(w.played("burstimpact"), 16);
    EXPECT_FALSE(p.closeButton()->isVisible);
    EXPECT_EQ(w.played("burstexplosion"), 0);
    EXPECT_GT(p.gift()->xScale, 0.5);
    EXPECT_LT(p.gift()->xScale, 0.53) << "shrunk towards half its size, slowly at first";
    EXPECT_EQ(w.number("PlayerCurrencyHard", 0), 0);

    // 4200 ms: the flash, its sounds and the stage's shake; the close button shows but does
    // not answer yet, and nothing is paid.
    w.advance(100);  // 4267 ms
    EXPECT_TRUE(p.closeButton()->isVisible);
    EXPECT_EQ(w.played("burstexplosion"), 1);
    EXPECT_EQ(w.played("opengift"), 1);
    const shakenew::State& shake = w.rt().get<shakenew::State>();
    EXPECT_TRUE(shake.running);
    EXPECT_LT(shake.amount, 7);
    EXPECT_GT(shake.amount, 7 * std::pow(0.96, 8)) << "slowing by 0.96 a step";
    EXPECT_EQ(w.number("PlayerCurrencyHard", 0), 0);
    EXPECT_EQ(w.pending()["value"], 500);

    // 4300 ms: the reveal, paid once, and the gift no longer kept aside.
    w.advance(100);  // 4367 ms
    EXPECT_EQ(p.message()->text(), "Congratulations!");
    EXPECT_TRUE(w.shows("+500"));
    EXPECT_EQ(w.number("PlayerCurrencyHard"), 500);
    EXPECT_EQ(test::hudRainbowFigure(w.rt()), "500");
    EXPECT_TRUE(w.pending().is_null());
    EXPECT_TRUE(w.driver().findByName("beam").empty()) << "the beams are hidden";
    w.tap(p.closeButton());  // 4400 ms: the white circle still fades
    EXPECT_TRUE(w.popupShown());

    // The stage's shake ends after 78 steps of 16 ms (a frame each), 1.3 s after the flash.
    w.advance(900);  // 5300 ms
    EXPECT_TRUE(shake.running);
    w.advance(500);  // 5800 ms
    EXPECT_FALSE(shake.running);

    // 6300 ms: the circle is gone and the popup can be closed, here by the dim layer.
    w.advance(400);  // 6200 ms
    EXPECT_FALSE(p.input());
    w.advance(150);  // 6350 ms
    ASSERT_TRUE(p.input());
    EXPECT_EQ(w.driver().firstByName("flashCircle"), nullptr);
    w.driver().tap(10, 10);
    EXPECT_EQ(w.played("click"), 1);
    w.advance(260);
    EXPECT_FALSE(w.popupShown());
    EXPECT_EQ(w.number("PlayerCurrencyHard"), 500);
    EXPECT_EQ(w.number("StatRoyalGiftOpen"), 1);
}

TEST(RoyalGift, TheGiftWigglesOnceAfterItIsBuilt) {
    RoyalWorld w;
    auto& p = w.build();
    std::vector<double> turns;
    double biggest = 0;
    for (int frame = 0; frame < 90; ++frame) {
        w.advance(1000.0 / 60);
        biggest = std::max(biggest, p.gift()->xScale);
        const double r = p.gift()->rotation;
        if (std::abs(std::abs(r) - 20) < 1e-9 && (turns.empty() || turns.back() != r)) turns.push_back(r);
    }
    EXPECT_EQ(turns, (std::vector<double>{20, -20, 20, -20, 20}));
    EXPECT_DOUBLE_EQ(biggest, 1.25);
    EXPECT_EQ(p.gift()->rotation, 0);
    EXPECT_EQ(p.gift()->xScale, 1);
}

TEST(RoyalGift, EachCategoryOfTheRoyalColumnIsPaidAndTheRevealShowsWhateverComes) {
    struct Case {
        nlohmann::json fields;
        const char* raised;  // the one key that changes, or none
        double by;
        const char* shown;
    } cases[] = {
        {{{"category", "rainbowcookie"}, {"value", 7}}, "PlayerCurrencyHard", 7, "+7"},
        {{{"category", "candy"}, {"value", 7}}, "PlayerCurrencyCandy", 7, "+7"},
        {{{"category", "goldcookie"}, {"value", 3}}, "BoostGoldCookie", 3, "+3"},
        {{{"category", "silvercookie"}, {"value", 3}}, "BoostSilverCookie", 3, "+3"},
        {{{"category", "bronzecookie"}, {"value", 3}}, "BoostBronzeCookie", 3, "+3"},
        {{{"category", "diamondcookie"}, {"value", 3}}, "BoostDiamondCookie", 3, "+3"},
        {{{"category", "platinumcookie"}, {"value", 3}}, "BoostPlatinumCookie", 3, "+3"},
        // Words outside the royal column, and values that are not finite numbers, pay nothing.
        {{{"category", "crystalcookie"}, {"value", 3}}, nullptr, 0, "+3"},
        {{{"category", "RainbowCookie"}, {"value", 3}}, nullptr, 0, "+3"},
        {{{"category", 5}, {"value", 3}}, nullptr, 0, "+3"},
        {{{"value", 0}}, nullptr, 0, "+0"},
        {{{"value", "500"}}, nullptr, 0, "+0"},
        {{{"value", std::numeric_limits<double>::infinity()}}, nullptr, 0, "+0"},
        {{{"value", nullptr}}, nullptr, 0, "+0"},
    };
    const char* keys[] = {"PlayerCurrencyHard", "PlayerCurrencyCandy", "BoostGoldCookie", "BoostSilverCookie",
                          "BoostBronzeCookie", "BoostDiamondCookie", "BoostPlatinumCookie", "BoostCrystalCookie"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields.dump());
        RoyalWorld w;
        auto& p = w.build(giftWith(c.fields));
        w.openAndReveal(p);
        EXPECT_TRUE(w.shows(c.shown));
        EXPECT_EQ(p.message()->text(), "Congratulations!");
        for (const char* key : keys) EXPECT_EQ(w.number(key, 0), c.raised && key == std::string(c.raised) ? c.by : 0) << key;
        EXPECT_TRUE(test::hudShowsRainbowBalance(w.rt())) << "the figure is redrawn all the same";
        EXPECT_TRUE(w.pending().is_null());
        w.advance(2000);
        ASSERT_TRUE(p.input()) << "and the popup can be closed";
    }
}

TEST(RoyalGift, TheRecordIsReadByTypeWithItsMessageBoundedAndThePictureFallingBack) {
    const std::string e = "\xC3\xA9";  // two bytes
    std::string longMessage;
    while (longMessage.size() < 300) longMessage += e;
    struct Case {
        nlohmann::json fields;
        std::string message;
        std::string picture;  // the dessert whose frame the reveal draws
        double size;
    } cases[] = {
        {nlohmann::json::object(), "A present from the palace ovens.", "GiftRainbow", 64},
        {{{"cookieItemName", "d5"}, {"imgW", 90}, {"imgH", 80}}, "A present from the palace ovens.", "d5", 90},
        // A dessert the catalogue lacks, or a size that is missing or not positive: the Rainbow
        // Cookie at 64 x 64.
        {{{"cookieItemName", "NoSuchDessert"}, {"imgW", 90}, {"imgH", 90}}, "A present from the palace ovens.",
         "GiftRainbow", 64},
        {{{"cookieItemName", "d5"}, {"imgW", nullptr}}, "A present from the palace ovens.", "GiftRainbow", 64},
        {{{"cookieItemName", "d5"}, {"imgH", -20}}, "A present from the palace ovens.", "GiftRainbow", 64},
        {{{"cookieItemName", "d5"}, {"imgW", "90"}}, "A present from the palace ovens.", "GiftRainbow", 64},
        // Messages: plain text, repaired, at most 200 bytes cut on a whole character; none shows nothing.
        {{{"message", nullptr}}, "", "GiftRainbow", 64},
        {{{"message", 42}}, "", "GiftRainbow", 64},
        {{{"message", "Bad \xFF byte"}}, "Bad \xEF\xBF\xBD byte", "GiftRainbow", 64},
        {{{"message", "x" + longMessage}}, "x" + longMessage.substr(0, 198), "GiftRainbow", 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace));
        RoyalWorld w;
        nlohmann::json record = giftWith(c.fields);
        for (auto it = c.fields.begin(); it != c.fields.end(); ++it)
            if (it->is_null()) record.erase(it.key());
        auto& p = w.build(record);
        w.advance(320);
        EXPECT_EQ(p.message()->text(), c.message);
        EXPECT_LE(p.message()->y + p.message()->height(), p.gift()->y - 60) << "the message stays above the gift";
        w.openAndReveal(p);
        auto* picture = static_cast<pf::Image*>(w.driver().firstByName("prizePicture"));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width(), c.size);
        const cookieList::CookieRecord* shown = cookieList::find(w.rt(), c.picture);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(picture->sheet(), spritemanager::getCookieSheet(w.rt(), shown->sheetNumber).value_or(-1));
        EXPECT_EQ(picture->frame(), spritemanager::getCookieSheetImage(w.rt(), shown->imgName, shown->sheetNumber));
    }
}

// ---- a gift opened but not yet paid --------------------------------------------------------

TEST(RoyalGiftPending, AStartPaysAGiftLeftAsideOnceAndForgetsIt) {
    struct Case {
        nlohmann::json pending;
        const char* raised;
        double by;
    } cases[] = {
        {{{"UniqueName", "A"}, {"category", "rainbowcookie"}, {"value", 500}}, "PlayerCurrencyHard", 500},
        {{{"UniqueName", "B"}, {"category", "goldcookie"}, {"value", 4}}, "BoostGoldCookie", 4},
        {{{"UniqueName", "C"}, {"category", "crystalcookie"}, {"value", 4}}, nullptr, 0},
        {{{"UniqueName", "D"}, {"category", "rainbowcookie"}, {"value", "500"}}, nullptr, 0},
        {"not a record", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pending.dump());
        test::TempDir docs;
        {
            GiftWorld w(gifttest::noonOf(2026, 100), {{"PendingRoyalGift", c.pending}}, docs.path());
            EXPECT_TRUE(settings::loadVar(w.rt(), royalgiftactual::kPendingKey).is_null());
            for (const char* key : {"PlayerCurrencyHard", "BoostGoldCookie", "BoostCrystalCookie"})
                EXPECT_EQ(w.number(key, 0), c.raised && key == std::string(c.raised) ? c.by : 0) << key;
            settings::forceSave(w.rt());
        }
        GiftWorld again(gifttest::noonOf(2026, 100), {}, docs.path());
        for (const char* key : {"PlayerCurrencyHard", "BoostGoldCookie"})
            EXPECT_EQ(again.number(key, 0), c.raised && key == std::string(c.raised) ? c.by : 0) << "paid once: " << key;
    }
}

// ---- the built game ----------------------------------------------------------------------------

// The desktop game, headless on its virtual clock, with its own content server; a run ends as
// closing the window does, and the game saves.
class BuiltGame {
public:
    explicit BuiltGame(const std::filesystem::path& documents, std::string open = {}) {
        app::Options o;
        o.headless = true;
        o.documents = documents;
        o.clock = 1798372800;
        o.open = std::move(open);
        app_ = std::make_unique<app::App>(o);
        app_->boot();
    }
    ~BuiltGame() { app_->quit(); }
    Runtime& rt() { return app_->rt(); }
    void play(const std::string& line) {
        std::string error;
        ASSERT_TRUE(app_->runScriptLine(line, error)) << line << ": " << error;
    }
    bool popupShown() { return app_->driver().firstByName("royalgiftactual") != nullptr; }

private:
    std::unique_ptr<app::App> app_;
};

// A key of the save on disk, read as the next start reads it.
double saved(const std::filesystem::path& documents, const std::string& key) {
    test::TestGame next(test::TestGameOptions{.documents = documents});
    settings::init(next.rt());
    return settings::loadNumber(next.rt(), key, 0);
}
bool savedPending(const std::filesystem::path& documents) {
    test::TestGame next(test::TestGameOptions{.documents = documents});
    settings::init(next.rt());
    return !settings::loadVar(next.rt(), royalgiftactual::kPendingKey).is_null();
}

TEST(RoyalGiftBuiltGame, TheServedGiftIsPaidOnceAtItsRevealAsTheSaveShows) {
    test::TempDir dir;
    const auto docs = dir.path() / "Documents";
    {
        BuiltGame g(docs);
        // The gift as the scene's poll fetches it from the content server.
        std::optional<std::string> reply;
        bool heard = false;
        newsalert::checkSpecificFile(g.rt(), g.rt().globals().serverDomain + "/RoyalGift.json?timeStamp=1",
                                     [&](const std::optional<std::string>& r) { reply = r, heard = true; });
        for (int i = 0; i < 50 && !heard; ++i) g.play("wait 100");
        ASSERT_TRUE(reply.has_value());
        const nlohmann::json gift = nlohmann::json::parse(*reply);
        EXPECT_EQ(gift["UniqueName"], "FirstFrost2026");
        (void)royalgiftactual::create(g.rt(), gift);

        g.play("wait 400");
        g.play("tap 10 10");    // the dim layer: ignored
        g.play("tap 160 290");  // the gift
        g.play("wait 4150");
        g.play("suspend");  // the game saves: not paid yet, kept aside
        EXPECT_EQ(saved(docs, "PlayerCurrencyHard"), 0);
        EXPECT_TRUE(savedPending(docs));
        g.play("resume");
        g.play("wait 150");
        g.play("suspend");  // just after the reveal
        EXPECT_EQ(saved(docs, "PlayerCurrencyHard"), 500);
        EXPECT_FALSE(savedPending(docs));
        g.play("resume");
        g.play("tap 10 10");  // the circle still fades
        EXPECT_TRUE(g.popupShown());
        g.play("wait 2100");
        g.play("tap 10 10");
        g.play("wait 300");
        EXPECT_FALSE(g.popupShown());
    }
    EXPECT_EQ(saved(docs, "PlayerCurrencyHard"), 500);
    EXPECT_EQ(saved(docs, "StatRoyalGiftOpen"), 1);
    { BuiltGame next(docs); }
    EXPECT_EQ(saved(docs, "PlayerCurrencyHard"), 500) << "nothing more at the next start";
}

TEST(RoyalGiftBuiltGame, AGameEndedBeforeTheRevealPaysTheGiftAtTheNextStartOnce) {
    test::TempDir dir;
    const auto docs = dir.path() / "Documents";
    {
        BuiltGame g(docs, "royalgiftactual");
        g.play("wait 400");
        g.play("tap 160 290");
        g.play("wait 2000");  // mid build-up: the game is closed
    }
    EXPECT_EQ(saved(docs, "PlayerCurrencyHard"), 0);
    EXPECT_TRUE(savedPending(docs));
    { BuiltGame next(docs); }
    EXPECT_EQ(saved(docs, "PlayerCurrencyHard"), 500);
    EXPECT_FALSE(savedPending(docs));
    { BuiltGame third(docs); }
    EXPECT_EQ(saved(docs, "PlayerCurrencyHard"), 500);
    EXPECT_EQ(saved(docs, "StatRoyalGiftOpen"), 1);
}

TEST(RoyalGiftScreens, TheTableOpensTheSampleOrItWithFieldsReplaced) {
    GiftWorld w;
    EXPECT_FALSE(screentable::open(w.rt(), "royalgiftactual:not json"));
    EXPECT_FALSE(screentable::open(w.rt(), "royalgiftactual:[1, 2]"));
    EXPECT_EQ(w.number("StatRoyalGiftOpen", 0), 0) << "nothing was built";
    ASSERT_TRUE(screentable::open(w.rt(), R"(royalgiftactual:{"category": "candy", "value": 9})"));
    w.advance(320);
    w.tap(w.driver().firstByName("gift"));
    w.advance(4400);
    EXPECT_TRUE(w.shows("+9"));
    EXPECT_EQ(w.number("PlayerCurrencyCandy"), 9);
}

}  // namespace
