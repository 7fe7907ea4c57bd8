// Support gifts: the player's gift file is asked for under the support code, granted once per
// request number with signed amounts, shown row by row, and every failed or unusable reply
// reads "No support requests found".
#include <gtest/gtest.h>

#include "core/currencymanager.h"
#include "daily/dailywordmanager.h"
#include "daily/rewardsgame.h"
#include "daily/supportgiftscreen.h"
#include "platform/display.h"
#include "scene/game_state.h"
#include "support/hud.h"

using namespace dd;
using rewardstest::reply;
using rewardstest::RewardsGame;
using rewardstest::transportError;

namespace {

namespace cm = currencymanager;

// The brace lists in the tests fill these fields by position, so their order is fixed: Normal,
// Rainbow, Cupcake, Dark, Milkshake in the gift file's terms. The defaulted comparison is exact,
// which suits the whole-number amounts used here.
struct Balances {
    double cookies, rainbow, cupcakes, dark, milkshakes;
    bool operator==(const Balances&) const = default;
};

// A started game whose player has a support code.
struct SupportWorld {
    // The member g is built before this body runs, even though it is declared last. The code has
    // to be saved before any screen is created, because creating the screen sends the request and
    // its address contains the code.
    SupportWorld() { settings::saveVar(g.rt(), "SupportCode", "Ab3dEf5hJk7mNp9qRs2u"); }

    // Opens the screen and answers its request with `r`.
    screens::FullScreen& openWith(const pf::HttpResponse& r) {
        // Creating the screen is what puts the request on its way, so the answer can only follow
        // it. The check is an EXPECT because an ASSERT cannot be used in a function that returns a
        // value. The 200 ms let the slide-in finish; until then the screen ignores its back
        // button.
        auto& screen = supportgiftscreen::create(g.rt());
        EXPECT_TRUE(g.answer("/SupportRequests/", r));
        g.advance(200);
        return screen;
    }
    std::string status() {
        // The cast gives null both when nothing has that name and when the object is not a text,
        // and the marker string then makes the failed comparison readable.
        auto* t = dynamic_cast<pf::Text*>(g.driver().firstByName("supportStatus"));
        return t ? t->text() : "<no status>";
    }
    // The five rows as shown, or empty while they are hidden.
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        // A row that is not on screen is skipped rather than reported as blank. Hidden rows
        // therefore give an empty list, and a partly shown set gives a shorter list that fails the
        // comparison. The order is that of kAmounts.
        for (const auto& a : supportgiftscreen::kAmounts) {
            auto* t = dynamic_cast<pf::Text*>(g.driver().firstByName(std::string("supportAmount") + a.field));
            if (t) out.push_back(t->text());
        }
        return out;
    }
    // The getters are listed in the field order of Balances: Hard reads the Rainbow amount and
    // Prestige the Cupcake amount.
    Balances balances() {
        Runtime& rt = g.rt();
        return {cm::getCurrencyAvailable(rt), cm::getCurrencyAvailableHard(rt), cm::getCurrencyAvailablePrestige(rt),
                cm::getCurrencyAvailableDark(rt), cm::getCurrencyAvailableMilkshake(rt)};
    }

    RewardsGame g;
};

// The helpers live in a plain struct so that a test can use them on the fixture's own game or
// build further separate worlds inside a loop.
struct SupportGifts : ::testing::Test, SupportWorld {};

TEST_F(SupportGifts, AGiftIsGrantedOnceShownInTheShortStyleAndTheHudIsRedrawn) {
    (void)supportgiftscreen::create(g.rt());
    EXPECT_EQ(status(), "Checking support requests...");
    EXPECT_TRUE(rows().empty());
    const auto asked = g.requested("/SupportRequests/");
    // This stops the test before asked[0] is read from an empty list, and also shows that opening
    // the screen sends a single request.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "https://content.doughdynasty.example/SupportRequests/Ab3dEf5hJk7mNp9qRs2u.json?timeStamp=1798372800");

    ASSERT_TRUE(g.answer("/SupportRequests/", reply(200, R"({"RequestNumber": 7, "Normal": 123456, "Rainbow": 2500000,
                                                              "Cupcake": 3, "Dark": 40, "Milkshake": 5})")));
    EXPECT_EQ(status(), "You've been given");
    EXPECT_EQ(rows(), (std::vector<std::string>{"123,456", "2.500 a", "3", "40", "5"}));
    // The game starts with nothing, so the balances equal the gift. The same Rainbow amount reads
    // "2.500 a" in the row but "2,500,000" in the HUD, so the two use different number styles.
    EXPECT_EQ(balances(), (Balances{123456, 2500000, 3, 40, 5}));
    EXPECT_EQ(cm::getMasterLifetimeCurrency(g.rt()), 123456);
    EXPECT_EQ(cm::getLifetimeCurrencyDark(g.rt()), 40);
    // The saved variable is the word RequestNumber followed by the number, and its value 1 marks
    // that request as granted.
    EXPECT_EQ(g.number("RequestNumber7"), 1);
    EXPECT_EQ(test::hudRainbowFigure(g.rt()), "2,500,000");

    // The same file again, as text this time: nothing more.
    (void)openWith(reply(200, R"({"RequestNumber": "7", "Rainbow": 99})"));
    // The text "7" leads to the same RequestNumber7 mark as the number 7. Had the reply been
    // granted, Rainbow would have become 2,500,099.
    EXPECT_EQ(status(), "No support requests found");
    EXPECT_EQ(balances(), (Balances{123456, 2500000, 3, 40, 5}));
}

TEST_F(SupportGifts, ReadingTheGiftFile) {
    struct Case {
        const char* what;
        const char* body;
        const char* status;
        std::vector<std::string> rows;
        Balances after;  // from 1,000 of each
        // Null where the reply has no usable request number, so there is no mark to look up.
        const char* key;
    };
    // An unusable request number rejects the whole gift, while an unusable amount merely counts as
    // 0 and the request is still marked as granted. Numeric texts are accepted: " 12 " loses its
    // spaces and gives RequestNumber12, and "1e3" adds 1,000, taking Dark from 1,000 to 2,000.
    // Negative amounts subtract, so -1,000 leaves 0.
    const Case cases[] = {
        {"only Rainbow Cookies", R"({"RequestNumber": 3, "Rainbow": 50})", "You've been given",
         {"0", "50", "0", "0", "0"}, {1000, 1050, 1000, 1000, 1000}, "RequestNumber3"},
        {"numbers as texts", R"({"RequestNumber": " 12 ", "Normal": "250", "Dark": "1e3"})", "You've been given",
         {"250", "0", "0", "1,000", "0"}, {1250, 1000, 1000, 2000, 1000}, "RequestNumber12"},
        {"negative amounts", R"({"RequestNumber": 4, "Normal": -500, "Rainbow": -20, "Cupcake": -1, "Dark": -999,
                                 "Milkshake": -1000})", "You've been given",
         {"-500", "-20", "-1", "-999", "-1,000"}, {500, 980, 999, 1, 0}, "RequestNumber4"},
        {"amounts that are no numbers", R"({"RequestNumber": 5, "Normal": "lots", "Rainbow": true, "Cupcake": [2],
                                            "Dark": null, "Milkshake": "7 shakes"})", "You've been given",
         {"0", "0", "0", "0", "0"}, {1000, 1000, 1000, 1000, 1000}, "RequestNumber5"},
        {"a request number of 0", R"({"RequestNumber": 0, "Rainbow": 1})", "You've been given",
         {"0", "1", "0", "0", "0"}, {1000, 1001, 1000, 1000, 1000}, "RequestNumber0"},
        {"no request number", R"({"Rainbow": 50})", "No support requests found", {}, {1000, 1000, 1000, 1000, 1000},
         nullptr},
        {"a request number that is not whole", R"({"RequestNumber": 7.5, "Rainbow": 50})",
         "No support requests found", {}, {1000, 1000, 1000, 1000, 1000}, nullptr},
        {"a request number that is no number", R"({"RequestNumber": "seven", "Rainbow": 50})",
         "No support requests found", {}, {1000, 1000, 1000, 1000, 1000}, nullptr},
        {"a request number that is a record", R"({"RequestNumber": {"n": 7}, "Rainbow": 50})",
         "No support requests found", {}, {1000, 1000, 1000, 1000, 1000}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Balances and granted marks would otherwise carry over from one case to the next. The
        // fixture's own game stays unused in this test.
        SupportWorld fresh;  // a game of its own per case
        RewardsGame& game = fresh.g;
        Runtime& rt = game.rt();
        // Balances start at 1,000 so that negative gifts have something to take away. Setting them
        // this way leaves the lifetime totals at 0: a Rainbow gift of 50 must then give a lifetime
        // total of 50, and one of -20 must give 0.
        cm::setCurrencyAvailable(rt, 1000);
        cm::setCurrencyAvailableHard(rt, 1000);
        cm::setCurrencyAvailablePrestige(rt, 1000);
        cm::setCurrencyAvailableDark(rt, 1000);
        cm::setCurrencyAvailableMilkshake(rt, 1000);
        (void)fresh.openWith(reply(200, c.body));
        EXPECT_EQ(fresh.status(), c.status);
        EXPECT_EQ(fresh.rows(), c.rows);
        EXPECT_EQ(fresh.balances(), c.after);
        if (c.key) {
            EXPECT_EQ(game.number(c.key), 1);
        }
        // A gift that lowers a balance raises no lifetime total.
        EXPECT_EQ(cm::getLifetimeCurrencyHard(rt), std::max(0.0, c.after.rainbow - 1000));
    }
}

TEST_F(SupportGifts, ARequestAlreadyGrantedIsNotGrantedAgainWhateverFormItsNumberTakes) {
    // The mark is written by hand, as if an earlier visit had granted request 7. All three rounds
    // share this one game so that the mark stays in force.
    settings::saveVar(g.rt(), "RequestNumber7", 1);
    for (const char* body : {R"({"RequestNumber": 7, "Rainbow": 50})", R"({"RequestNumber": "7", "Rainbow": 50})",
                             R"({"RequestNumber": 7.0, "Rainbow": 50})"}) {
        auto& screen = openWith(reply(200, body));
        EXPECT_EQ(status(), "No support requests found") << body;
        EXPECT_TRUE(rows().empty()) << body;
        EXPECT_EQ(balances().rainbow, 0) << body;
        // The screen has to be left and gone before the next round, since status() and rows() look
        // objects up by name and could otherwise find those of the old screen.
        g.tap(screen.backButton());
        g.advance(300);
    }
}

TEST_F(SupportGifts, EveryFailedReplyFindsNothing) {
    // The reply with status 500 carries a gift that would be valid under 200, so the status alone
    // must reject it. The others arrive with 200 but are not a JSON record at the top level; even
    // a list holding a proper gift is refused.
    const pf::HttpResponse replies[] = {
        transportError(),
        reply(404, "Not Found"),
        reply(500, R"({"RequestNumber": 9, "Rainbow": 50})"),
        reply(200, "<?xml version=\"1.0\"?><Error><Code>NoSuchKey</Code></Error>"),
        reply(200, "<!DOCTYPE html><html></html>"),
        reply(200, "RequestNumber=9"),
        reply(200, R"([{"RequestNumber": 9, "Rainbow": 50}])"),
        reply(200, ""),
    };
    for (const auto& r : replies) {
        SupportWorld fresh;
        (void)fresh.openWith(r);
        EXPECT_EQ(fresh.status(), "No support requests found") << r.body;
        EXPECT_TRUE(fresh.rows().empty()) << r.body;
        EXPECT_EQ(fresh.balances(), (Balances{0, 0, 0, 0, 0})) << r.body;
        // A number never saved reads as 0, so this shows that no mark was left behind.
        EXPECT_EQ(fresh.g.number("RequestNumber9"), 0);
    }
}

TEST_F(SupportGifts, TheSupportCodeIsOnePathSegment) {
    settings::saveVar(g.rt(), "SupportCode", "a b/../c?d#e");
    (void)supportgiftscreen::create(g.rt());
    const auto asked = g.requested("/SupportRequests/");
    ASSERT_EQ(asked.size(), 1u);
    // Unescaped, the slash would split the path and the question mark or hash would end it. Each
    // is percent-encoded, as is the space, while the dots stay as they are. The one bare question
    // mark is the one before timeStamp.
    EXPECT_NE(asked[0].find("/SupportRequests/a%20b%2F..%2Fc%3Fd%23e.json?timeStamp="), std::string::npos) << asked[0];
}

TEST_F(SupportGifts, BackReturnsToTheSettingsListFromTheLeftAndTheHiddenWordNeverHears) {
    // A letter of the hidden word shows: a screen that reported to the hunt would take it away.
    game::state(g.rt()).income.cookieCps = dailywordmanager::kMinCookieCps;
    dailywordmanager::pickNewWord(g.rt());
    // Visits the first screen that holds a letter, which brings the letter tile up. The settings
    // list is passed over because Back opens it later in this test.
    for (const auto& slot : dailywordmanager::possibleScreens(g.rt()))
        if (slot.letter != 0 && slot.name != "settingsscreen") {
            dailywordmanager::goingToScreen(g.rt(), slot.name);
            break;
        }
    // Without a visible tile, the later check that it survives would prove nothing.
    ASSERT_NE(dailywordmanager::letterTile(g.rt()), nullptr);

    auto& screen = supportgiftscreen::create(g.rt());
    g.tap(screen.backButton());  // still sliding in: nothing
    EXPECT_EQ(g.driver().firstByName("settingsscreen"), nullptr);
    g.advance(200);
    EXPECT_NE(dailywordmanager::letterTile(g.rt()), nullptr);
    g.tap(screen.backButton());
    // Looked up before any frame has run, so the list is still at its starting place left of the
    // screen.
    pf::DisplayObject* settingsList = g.driver().firstByName("settingsscreen");
    ASSERT_NE(settingsList, nullptr);
    EXPECT_LT(settingsList->x, 0) << "in from the left";
    // One click for two taps: the tap during the slide-in made no sound either.
    EXPECT_EQ(g.game().timesPlayed("click"), 1);
    g.advance(300);
    EXPECT_EQ(g.driver().firstByName("supportStatus"), nullptr);
    EXPECT_NE(g.driver().firstByText("General Settings"), nullptr);

    // A gift file that arrives after the player left grants nothing; the next visit asks again.
    ASSERT_TRUE(g.answer("/SupportRequests/", reply(200, R"({"RequestNumber": 8, "Rainbow": 50})")));
    // The request outlives the screen, so its reply still has to be answered here. With no mark
    // saved, request 8 remains open to be granted on a later visit.
    EXPECT_EQ(balances().rainbow, 0);
    EXPECT_EQ(g.number("RequestNumber8"), 0);
}

TEST_F(SupportGifts, TheAndroidBackKeyActsAsTheBackButton) {
    (void)supportgiftscreen::create(g.rt());
    // The wait brings the screen to rest first, as the back button needs.
    g.advance(200);
    EXPECT_TRUE(g.driver().key("back"));
    EXPECT_NE(g.driver().firstByName("settingsscreen"), nullptr);
}

}  // namespace
