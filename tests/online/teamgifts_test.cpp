// Team gifts opened as a player opens them, on the virtual clock with fixed random draws: the
// count, the refused tap, the opening's timeline, the Boost Tokens and `TeamGiftsOpened` read
// back from the save file, CONTINUE and the way back. The tables pin the count lines and the
// prize draw.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "core/currencymanager.h"
#include "core/customalert.h"
#include "core/globals.h"
#include "core/settings.h"
#include "online/teamgifts.h"
#include "platform/display.h"
#include "platform/driver.h"
#include "platform/random.h"
#include "support/testgame.h"

using namespace dd;

namespace {

TEST(GiftTables, TheCountLineSaysGiftOrGifts) {
    const std::pair<double, const char*> cases[] = {
        {0, "You have 0 gifts"}, {1, "You have 1 gift"}, {2, "You have 2 gifts"}, {10000, "You have 10000 gifts"}};
    for (const auto& [count, line] : cases) EXPECT_EQ(teamgifts::countLine(count), line);
}

TEST(GiftTables, WaitingGiftsAreReceivedLessOpenedNeverBelowNothing) {
    struct Case {
        double received;
        nlohmann::json opened;  // as saved
        std::optional<double> waiting;
    };
    for (const Case& c : {Case{0, nullptr, 0}, Case{3, 1, 2}, Case{1, 3, 0}, Case{3, "two", 3}, Case{2.5, 0, 2},
                          Case{NAN, 0, std::nullopt}}) {
        test::TestGame game;
        game.rt().globals().teamGifts = c.received;
        settings::saveVar(game.rt(), "TeamGiftsOpened", c.opened);
        EXPECT_EQ(teamgifts::waitingGifts(game.rt()), c.waiting) << c.received << " " << c.opened.dump();
    }
}

TEST(GiftTables, APrizeIsOneHundredToOneThousandAndTenTimesThatOnADrawOfTwoInTwenty) {
    struct Case {
        double amountDraw, tenfoldDraw, prize;
    };
    // range(m, n) is floor(draw x (n - m + 1)) + m.
    for (const Case& c : {Case{0, 0, 100}, Case{0.9999, 0.9999, 1000}, Case{0.5, 0.05, 5500}, Case{0.9999, 0.07, 10000},
                          Case{0, 0.1, 100}, Case{0.5, 0.049, 550}}) {
        pf::ScriptedRandom r({c.amountDraw, c.tenfoldDraw});
        EXPECT_EQ(teamgifts::drawPrize(r), c.prize) << c.amountDraw << " " << c.tenfoldDraw;
    }
    // Over many openings: 100 to 1,000, and about one in twenty ten times as much.
    pf::Random seeded(58);
    int tenfold = 0;
    constexpr int kOpenings = 20000;
    for (int i = 0; i < kOpenings; ++i) {
        const double prize = teamgifts::drawPrize(seeded);
        if (prize > 1000) ++tenfold;
        const bool plain = prize >= 100 && prize <= 1000;
        const bool tenTimes = prize >= 1000 && prize <= 10000 && std::fmod(prize, 10) == 0;
        EXPECT_TRUE(plain || tenTimes) << prize;
    }
    EXPECT_NEAR(tenfold / static_cast<double>(kOpenings), 0.05, 0.006);
}

// A game with `received` team gifts of which `opened` are opened, whose random draws all
// answer `draw`, and a player at the Team Gifts screen.
class GiftsWorld {
public:
    GiftsWorld(double received, double opened, double draw = 0.5) : random_({draw}), driver_(game_.engine()) {
        game_.setRandom(&random_);
        game_.rt().globals().teamGifts = received;
        if (opened > 0) settings::saveVar(rt(), "TeamGiftsOpened", opened);
    }
    Runtime& rt() { return game_.rt(); }
    test::TestGame& game() { return game_; }
    pf::Driver& driver() { return driver_; }
    void advance(double ms) { game_.advance(ms); }
    int played(const std::string& effect) { return game_.timesPlayed(effect); }

    teamgifts::GiftsScreen& open() {
        teamgifts::GiftsScreen& s = teamgifts::create(rt());
        advance(200);  // slid in
        return s;
    }
    void press(pf::DisplayObject* o) {
        ASSERT_NE(o, nullptr);
        pf::Point c = pf::Driver::centre(*o);
        driver_.press(c.x, c.y);
        driver_.release(c.x, c.y);
    }
    std::string newestCount() {
        auto found = driver_.findByName("giftsCount");
        return found.empty() ? "" : static_cast<pf::Text*>(found.back())->text();
    }
    int beams(teamgifts::GiftsScreen& s) { return s.beams()->numChildren(); }
    // What the save file on disk holds under `key`.
    nlohmann::json saved(const std::string& key) {
        std::ifstream in(game_.documents() / settings::kSaveFileName);
        std::stringstream text;
        text << in.rdbuf();
        const nlohmann::json table = settings::decodeSaveText(text.str());
        return table.is_object() && table.contains(key) ? table[key] : nlohmann::json();
    }

private:
    pf::ScriptedRandom random_;  // outlives the game that draws from it
    test::TestGame game_;
    pf::Driver driver_;
};

TEST(TeamGifts, WithNoGiftWaitingTheGiftIsDimmedAndATapOnlyRefusesAndShakes) {
    GiftsWorld w(0, 0);
    teamgifts::GiftsScreen& s = w.open();
    EXPECT_EQ(s.count()->text(), "You have 0 gifts");
    EXPECT_EQ(s.gift()->alpha, 0.5);
    const double restX = s.gift()->x;
    const int clicks = w.played("click");
    w.press(s.gift());
    EXPECT_EQ(w.played("notenough"), 1);
    EXPECT_EQ(w.played("click"), clicks);
    w.advance(60);
    EXPECT_NE(s.gift()->x, restX) << "the gift shakes";
    w.advance(400);
    EXPECT_EQ(s.gift()->x, restX);
    EXPECT_FALSE(s.opened());
    EXPECT_EQ(currencymanager::getCurrencyAvailableBoostTokens(w.rt()), 0);

    // More opened than received reads as none too.
    GiftsWorld more(1, 3);
    EXPECT_EQ(more.open().count()->text(), "You have 0 gifts");
}

TEST(TeamGifts, AGiftOpensOnTheVirtualClockIntoBoostTokensAndCountsAsOpenedInTheSave) {
    GiftsWorld w(3, 1, 0.5);  // draws of 0.5: 550 Boost Tokens, not ten times
    w.rt().globals().menuAlpha = 0.7;
    teamgifts::GiftsScreen& s = w.open();
    EXPECT_EQ(s.screen().group()->alpha, 0.7);
    EXPECT_EQ(s.count()->text(), "You have 2 gifts");
    EXPECT_EQ(s.gift()->alpha, 1);
    EXPECT_FALSE(s.continueButton()->isVisible);
    w.advance(150);  // 350 ms after the build: the wiggle has begun
    EXPECT_GT(s.gift()->xScale, 1);

    const int clicks = w.played("click");
    w.press(s.gift());
    EXPECT_EQ(w.played("click"), clicks + 1);
    EXPECT_FALSE(s.answers());
    EXPECT_EQ(s.gift()->rotation, 0) << "the wiggle gives way";
    w.advance(150);
    EXPECT_EQ(w.beams(s), 0);
    w.press(s.gift());  // a second tap does nothing
    EXPECT_TRUE(w.driver().key("back"));  // nor does the back key
    EXPECT_EQ(w.played("click"), clicks + 1);
    w.advance(100);
    EXPECT_EQ(w.beams(s), 1);
    EXPECT_LT(s.gift()->xScale, 1) << "the gift shrinks";
    w.driver().frames(43);  // 58 frames, 967 ms: seven beams so far
    EXPECT_EQ(w.beams(s), 7);
    EXPECT_EQ(w.played("burstexplosion"), 0);
    w.driver().frames(3);  // 1,017 ms: the eighth beam, then the flash
    EXPECT_EQ(w.beams(s), 8);
    EXPECT_EQ(w.played("burstimpact"), 8);
    EXPECT_EQ(w.played("burstexplosion"), 1);
    EXPECT_EQ(w.played("opengift"), 1);
    EXPECT_EQ(currencymanager::getCurrencyAvailableBoostTokens(w.rt()), 0);

    w.advance(100);  // 1,117 ms: the prize
    EXPECT_EQ(s.prize(), 550);
    EXPECT_EQ(currencymanager::getCurrencyAvailableBoostTokens(w.rt()), 550);
    EXPECT_EQ(settings::loadNumber(w.rt(), "TeamGiftsOpened", 0), 2);
    EXPECT_EQ(s.title()->text(), "Congratulations!");
    EXPECT_EQ(s.count()->text(), "Enjoy your Boost Tokens!");
    EXPECT_EQ(s.info()->text(), teamgifts::kOpenedInfo);
    EXPECT_FALSE(w.driver().findByText("+550").empty());
    EXPECT_FALSE(s.beams()->isVisible);
    EXPECT_FALSE(s.screen().backButton()->isVisible);
    EXPECT_TRUE(s.continueButton()->isVisible);
    EXPECT_TRUE(s.sparkle()->group()->isVisible);
    EXPECT_FALSE(s.answers()) << "not until the flash has faded";
    w.advance(1000);
    EXPECT_TRUE(s.answers());
    EXPECT_EQ(w.driver().firstByName("flashLayer"), nullptr);

    // The starbursts turn every frame, one each way.
    auto bursts = w.driver().findByName("starburst");
    ASSERT_EQ(bursts.size(), 2u);
    const double first = bursts[0]->rotation, second = bursts[1]->rotation;
    w.driver().frames(1);
    EXPECT_NEAR(bursts[0]->rotation - first, 0.8, 1e-9);
    EXPECT_NEAR(bursts[1]->rotation - second, -0.6, 1e-9);

    ASSERT_TRUE(settings::forceSave(w.rt()));
    EXPECT_EQ(w.saved("PlayerCurrencyBoostTokens"), 550);
    EXPECT_EQ(w.saved("TeamGiftsOpened"), 2);

    // CONTINUE: this screen slides out to the right and a fresh one with the new count comes in.
    helper::Turner* turner = s.turner();
    helper::SparkleGroup* sparkle = s.sparkle();
    w.press(s.continueButton());
    EXPECT_EQ(w.played("click"), clicks + 2);
    EXPECT_FALSE(turner->running());
    EXPECT_FALSE(sparkle->sparkling());
    auto screens = w.driver().findByName("teamgifts");
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_GT(screens[1]->x, 0) << "the fresh screen comes in from the right";
    w.advance(300);
    EXPECT_EQ(w.driver().findByName("teamgifts").size(), 1u);
    EXPECT_EQ(w.newestCount(), "You have 1 gift");
}

TEST(TeamGifts, ADrawOfTwoInTwentyPaysTenTimesAsMuch) {
    GiftsWorld w(1, 0, 0.07);  // 0.07: 163 Boost Tokens, and 2 of 20
    teamgifts::GiftsScreen& s = w.open();
    w.press(s.gift());
    w.advance(1200);
    EXPECT_EQ(currencymanager::getCurrencyAvailableBoostTokens(w.rt()), 1630);
    EXPECT_FALSE(w.driver().findByText("+1,630").empty());
}

TEST(TeamGifts, BackAndTheBackKeyLeaveForTheHubOnceTheScreenAnswers) {
    for (const bool afterOpening : {false, true}) {
        SCOPED_TRACE(afterOpening ? "after an opening" : "at once");
        GiftsWorld w(1, 0);
        teamgifts::GiftsScreen& s = w.open();
        helper::Turner* turner = s.turner();
        if (afterOpening) {
            w.press(s.gift());
            w.advance(2200);
            EXPECT_TRUE(w.driver().key("back")) << "the key still works with the button hidden";
        } else {
            w.press(s.screen().backButton());
        }
        EXPECT_FALSE(turner->running());
        pf::DisplayObject* hub = w.driver().firstByName("communityscreen");
        ASSERT_NE(hub, nullptr);
        EXPECT_LT(hub->x, 0) << "the hub comes in from the left";
        w.advance(300);
        EXPECT_TRUE(w.driver().findByName("teamgifts").empty());
    }
}

TEST(TeamGifts, ATouchThatMissesTheScreensControlsNeverReachesTheFieldBelow) {
    GiftsWorld w(1, 0);
    int reached = 0;
    pf::Shape* field = w.rt().engine().newRect(nullptr, 160, 240, 320, 480);
    field->addTouchListener([&](const pf::TouchEvent&) { return ++reached, true; });
    w.open();
    for (const auto& [x, y] : {std::pair{20.0, 450.0}, {160.0, 460.0}, {300.0, 100.0}}) w.driver().tap(x, y);
    EXPECT_EQ(reached, 0);
}

TEST(TeamGifts, GiftsReceivedWithoutANumberShowNoneAndSaySo) {
    GiftsWorld w(NAN, 0);
    teamgifts::GiftsScreen& s = w.open();
    EXPECT_EQ(s.count()->text(), "You have 0 gifts");
    EXPECT_EQ(s.gift()->alpha, 0.5);
    const auto& shown = w.rt().get<customalert::Log>().shown;
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Oops!");
    EXPECT_EQ(shown[0].message, teamgifts::kNoCountMessage);
}

}  // namespace
