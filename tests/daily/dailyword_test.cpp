// The hidden-word hunt and its screen, played headless: start a word, walk the screens its
// letters hide on, tap the tiles, claim the prize; the word's life across midnight, relaunches
// and moved clocks; and what the save holds after each step. Screens of the slot list that are
// not built yet are stood in for by plain full screens carrying their module names, as their
// own modules will build them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "app/screentable.h"
#include "core/currencymanager.h"
#include "core/globals.h"
#include "core/screens.h"
#include "core/seams.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "daily/dailywordmanager.h"
#include "daily/dailywordscreen.h"
#include "daily/eventsscreen.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/random.h"
#include "scene/game_state.h"
#include "scene/resets.h"
#include "shops/shoppanel.h"
#include "support/layoutaudit.h"
#include "support/testgame.h"
#include "support/hud.h"

using namespace dd;
namespace hunt = dd::dailywordmanager;
using nlohmann::json;

namespace {

constexpr double kMidnight = 1798329600;  // 2026-12-27 00:00:00 UTC
constexpr double kNoon = kMidnight + 12 * 3600;

// The draw that makes Random::upTo(n) give k.
double drawFor(int k, int n) { return (k - 0.5) / n; }
int slotOf(std::string_view name) {
    const auto& l = hunt::screenList();
    return static_cast<int>(std::find(l.begin(), l.end(), name) - l.begin()) + 1;
}
// Draws that pick word `word` (1..8) and put its letters on the given screens, in order.
std::vector<double> drawsFor(int word, const std::vector<std::string>& screens) {
    std::vector<double> d{drawFor(word, hunt::kWordCount)};
    for (const auto& s : screens) d.push_back(drawFor(slotOf(s), hunt::kSlotCount));
    d.push_back(0.5);  // then tile positions
    return d;
}

std::string letters(const json& record) {
    std::string out;
    for (const auto& l : record["currentWord"]["letters"]) out += l["letter"].get<std::string>();
    return out;
}
std::vector<bool> foundFlags(const json& record) {
    std::vector<bool> out;
    for (const auto& l : record["currentWord"]["letters"]) out.push_back(l["found"].get<bool>());
    return out;
}
// Slot name -> letter position, for the slots holding one.
std::map<std::string, int> held(const json& record) {
    std::map<std::string, int> out;
    for (const auto& s : record["possibleScreens"])
        if (s["letter"].get<int>() != 0) out[s["name"].get<std::string>()] = s["letter"].get<int>();
    return out;
}

std::filesystem::path shotDir() { return std::filesystem::path(DD_DEFAULT_ASSET_DIR).parent_path() / "screenshots"; }

// ---- the module on its own ----------------------------------------------------------------

TEST(HiddenWordExpiry, OneSecondPastTheNextLocalMidnightInEveryZone) {
    struct Row {
        int h, m, s;
        int seconds;
    } rows[] = {{0, 0, 0, 86401}, {23, 59, 59, 2}, {12, 0, 0, 43201}, {18, 30, 15, 19786}, {23, 0, 0, 3601}};
    for (int offset : {0, -8 * 3600, 5 * 3600 + 1800}) {
        for (const Row& r : rows) {
            const double local = r.h * 3600 + r.m * 60 + r.s;
            test::TestGame g({.epochSeconds = kMidnight + local - offset});
            g.clock().setUtcOffset(offset);
            Runtime& rt = g.rt();
            const double now = g.clock().epochSeconds();
            ASSERT_TRUE(hunt::checkIfWordExpired(rt));
            hunt::pickNewWord(rt);
            const std::string at = std::to_string(r.h) + ":" + std::to_string(r.m) + ":" + std::to_string(r.s) +
                                   " offset " + std::to_string(offset);
            EXPECT_EQ(settings::loadVar(rt, "DailyWordInfo")["expireTime"].get<double>() - now, r.seconds) << at;
            g.clock().jump(r.seconds);
            EXPECT_FALSE(hunt::checkIfWordExpired(rt)) << at;  // the last second still counts
            g.clock().jump(1);
            EXPECT_TRUE(hunt::checkIfWordExpired(rt)) << at;
        }
    }
}

TEST(HiddenWordPick, EveryWordFillsDistinctSlotsOverManySeeds) {
    test::TestGame g;
    Runtime& rt = g.rt();
    std::set<std::string> wordsSeen;
    std::set<std::string> slotsUsed;
    const std::set<std::string> words(hunt::wordList().begin(), hunt::wordList().end());
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        pf::Random r(seed);
        g.setRandom(&r);
        settings::saveVar(rt, "DailyWordInfo", nullptr);
        hunt::pickNewWord(rt);
        json rec = settings::loadVar(rt, "DailyWordInfo");
        const std::string w = letters(rec);
        ASSERT_TRUE(words.count(w)) << w;
        wordsSeen.insert(w);
        ASSERT_EQ(rec["possibleScreens"].size(), 20u);
        std::set<int> positions;
        for (size_t i = 0; i < 20; ++i) {
            EXPECT_EQ(rec["possibleScreens"][i]["name"], hunt::screenList()[i]);
            if (int p = rec["possibleScreens"][i]["letter"]; p != 0) {
                positions.insert(p);
                slotsUsed.insert(hunt::screenList()[i].data());
            }
        }
        // One slot per letter, each letter on its own screen (COOKIE's Os too).
        EXPECT_EQ(held(rec).size(), w.size()) << "seed " << seed;
        EXPECT_EQ(positions.size(), w.size()) << "seed " << seed;
        EXPECT_EQ(*positions.begin(), 1);
        EXPECT_EQ(*positions.rbegin(), static_cast<int>(w.size()));
        for (bool f : foundFlags(rec)) EXPECT_FALSE(f);
        EXPECT_EQ(rec["collectedPrize"], false);
    }
    g.setRandom(nullptr);
    EXPECT_EQ(wordsSeen.size(), 8u);
    EXPECT_EQ(slotsUsed.size(), 20u);
}

TEST(HiddenWordPick, ARecordReadBackIsCheckedByType) {
    test::TestGame g;
    Runtime& rt = g.rt();
    hunt::pickNewWord(rt);
    const json good = settings::loadVar(rt, "DailyWordInfo");
    auto with = [&](const std::function<void(json&)>& change) {
        json j = good;
        change(j);
        return j;
    };
    const std::pair<const char*, json> bad[] = {
        {"not a record", json("BAKE")},
        {"time as text", with([](json& j) { j["expireTime"] = "tomorrow"; })},
        {"no word", with([](json& j) { j.erase("currentWord"); })},
        {"letters not a list", with([](json& j) { j["currentWord"]["letters"] = "BAKE"; })},
        {"no letters", with([](json& j) { j["currentWord"]["letters"] = json::array(); })},
        {"two-letter letter", with([](json& j) { j["currentWord"]["letters"][0]["letter"] = "BA"; })},
        {"found as number", with([](json& j) { j["currentWord"]["letters"][0]["found"] = 1; })},
        {"19 slots", with([](json& j) { j["possibleScreens"].erase(0); })},
        {"slot name a number", with([](json& j) { j["possibleScreens"][3]["name"] = 4; })},
        {"slot letter past the word", with([](json& j) { j["possibleScreens"][3]["letter"] = 7; })},
        {"slot letter a fraction", with([](json& j) { j["possibleScreens"][3]["letter"] = 1.5; })},
    };
    for (const auto& [why, record] : bad) {
        settings::saveVar(rt, "DailyWordInfo", record);
        EXPECT_TRUE(hunt::checkIfWordExpired(rt)) << why;
        hunt::pickNewWord(rt);  // starts afresh instead of taking the broken record
        json now = settings::loadVar(rt, "DailyWordInfo");
        EXPECT_EQ(now["possibleScreens"].size(), 20u) << why;
        EXPECT_FALSE(letters(now).empty()) << why;
    }
    // A claimed flag of another type reads as not claimed; the word itself stands.
    settings::saveVar(rt, "DailyWordInfo", with([](json& j) { j["collectedPrize"] = "yes"; }));
    EXPECT_FALSE(hunt::checkIfWordExpired(rt));
    hunt::pickNewWord(rt);
    EXPECT_FALSE(hunt::alreadyCollectedPrize(rt));
    EXPECT_EQ(letters(settings::loadVar(rt, "DailyWordInfo")), letters(good));
}

// ---- played headless ------------------------------------------------------------------------

struct HiddenWord : ::testing::Test {
    test::TempDir dir;
    std::unique_ptr<app::App> app;
    std::unique_ptr<pf::ScriptedRandom> scripted;
    screens::FullScreen* visiting = nullptr;

    void launch(double clock = kNoon, const std::string& open = {}) {
        visiting = nullptr;
        wordScreen = nullptr;
        app.reset();
        app::Options o;
        o.headless = true;
        o.documents = dir.path() / "Documents";
        o.clock = clock;
        o.seed = 11;
        o.open = open;
        app = std::make_unique<app::App>(o);
        app->services().clock->setUtcOffset(0);
        app->boot();
    }
    Runtime& rt() { return app->rt(); }
    pf::Driver& driver() { return app->driver(); }
    void run(const std::string& line) {
        std::string error;
        ASSERT_TRUE(app->runScriptLine(line, error)) << line << ": " << error;
    }
    // The income the formula last computed, as the scene's loop and screens read it.
    void income(double cps) { game::state(rt()).income.cookieCps = cps; }
    // Fixes the next word and where its letters go.
    void nextWord(int word, const std::vector<std::string>& screens) {
        // The field's spawns draw from the same generator; with them stopped, the word's draws are
        // the only ones.
        game::emptyField(rt());
        scripted = std::make_unique<pf::ScriptedRandom>(drawsFor(word, screens));
        app->services().random = scripted.get();
    }
    json record() { return settings::loadVar(rt(), "DailyWordInfo"); }
    int played(std::string_view effect) {
        return app->serviceSet().nullAudio()->timesPlayed(soundmanager::effectFile(effect));
    }

    // A screen of the slot list as its module builds it: a full screen with its module name.
    screens::FullScreen& visit(const std::string& name, bool reports = true) {
        if (visiting) visiting->animateOff(screens::Side::Left);
        auto& s = screens::FullScreen::create(rt(), {.moduleName = name, .reportsToHiddenWord = reports});
        pf::Shape* bg = app->engine().newRect(s.group(), 160, 240, 320, 480);
        bg->setFillColor(pf::Color::rgb255(200, 225, 240));
        bg->toBack();
        s.show();
        visiting = &s;
        driver().wait(200);
        return s;
    }
    // The word screen, built anew as every visit builds it; the one open before leaves.
    screens::FullScreen* wordScreen = nullptr;
    void openWordScreen() {
        closeWordScreen();
        wordScreen = &dailywordscreen::create(rt());
        driver().wait(200);
    }
    void closeWordScreen() {
        if (wordScreen) wordScreen->animateOff(screens::Side::Left);
        wordScreen = nullptr;
        driver().wait(200);
    }
    std::string tileLetter() {
        pf::Group* t = hunt::letterTile(rt());
        if (!t) return {};
        return static_cast<pf::Text*>(t->child(t->numChildren() - 1))->text();
    }
    void tapTile() {
        pf::Group* t = hunt::letterTile(rt());
        ASSERT_NE(t, nullptr);
        pf::Point c = pf::Driver::centre(*t);
        driver().tap(c.x, c.y);
    }
    std::vector<std::string> rowTexts() {
        std::vector<std::string> out;
        for (auto* tile : driver().findByName("letterTile")) {
            auto* g = static_cast<pf::Group*>(tile);
            out.push_back(static_cast<pf::Text*>(g->child(g->numChildren() - 1))->text());
        }
        return out;
    }
    // The popup on top fits by the layout audit's rules (the screen beneath is not its box).
    void expectPopupFits() {
        pf::DisplayObject* popup = driver().firstByName("popup");
        ASSERT_NE(popup, nullptr);
        for (const std::string& p :
             test::auditLayout(app->engine(), {.roots = {popup},
                                               .images = &app->backend().imageInfo(),
                                               .fonts = &app->backend().textMeasurer().fonts()}))
            ADD_FAILURE() << p;
    }
    void closePopup() {
        ASSERT_TRUE(driver().tapText("Close"));
        driver().wait(400);
    }
    void shoot(const std::string& name) {
        std::filesystem::create_directories(shotDir());
        EXPECT_TRUE(app->screenshot((shotDir() / (name + ".png")).string())) << name;
    }
};

TEST_F(HiddenWord, AWholeWordFromStartToClaim) {
    launch();
    openWordScreen();
    EXPECT_EQ(record(), nullptr);
    ASSERT_NE(driver().firstByText("START!"), nullptr);
    EXPECT_EQ(driver().firstByText("CLAIM!"), nullptr);
    shoot("dailyword_intro");

    // COOKIE, its two Os on the statistics and secrets screens, the C on the events hub.
    nextWord(3, {"eventsscreen", "statsscreen", "secretsscreen", "settingsscreen", "achievementsscreen",
                 "extrasscreen"});
    run("tap-text START!");
    EXPECT_EQ(played("click"), 1);
    json rec = record();
    EXPECT_EQ(letters(rec), "COOKIE");
    EXPECT_EQ(rec["expireTime"], kMidnight + 86401);
    EXPECT_EQ(rec["collectedPrize"], false);
    EXPECT_EQ(held(rec), (std::map<std::string, int>{{"eventsscreen", 1}, {"statsscreen", 2}, {"secretsscreen", 3},
                                                     {"settingsscreen", 4}, {"achievementsscreen", 5},
                                                     {"extrasscreen", 6}}));
    EXPECT_EQ(rowTexts(), std::vector<std::string>(6, "?"));
    EXPECT_EQ(driver().firstByText("START!"), nullptr);
    ASSERT_NE(driver().firstByText("CLAIM!"), nullptr);
    closeWordScreen();

    // Below 500 cookies per second the letter stays hidden; from 500 it shows and pops.
    income(499);
    visit("statsscreen");
    EXPECT_EQ(hunt::letterTile(rt()), nullptr);
    income(500);
    visit("statsscreen");
    pf::Group* tile = hunt::letterTile(rt());
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tileLetter(), "O");
    EXPECT_EQ(tile->xScale, 1);
    driver().wait(320);  // 520 ms after the screen came
    EXPECT_GT(tile->xScale, 1);
    EXPECT_EQ(app->engine().stage().child(app->engine().stage().numChildren() - 1), tile);
    driver().wait(200);
    EXPECT_NEAR(tile->xScale, 1, 1e-9);
    shoot("dailyword_tile_over_screen");
    tapTile();
    EXPECT_EQ(hunt::letterTile(rt()), nullptr);
    rec = record();
    EXPECT_EQ(foundFlags(rec), (std::vector<bool>{false, true, false, false, false, false}));
    EXPECT_EQ(held(rec).count("statsscreen"), 0u);
    visit("statsscreen");  // found letters do not come back
    EXPECT_EQ(hunt::letterTile(rt()), nullptr);

    // The second O is its own tile on its own screen.
    visit("secretsscreen");
    EXPECT_EQ(tileLetter(), "O");
    tapTile();
    for (const char* name : {"settingsscreen", "achievementsscreen", "extrasscreen"}) {
        visit(name);
        tapTile();
    }
    EXPECT_EQ(foundFlags(record()), (std::vector<bool>{false, true, true, true, true, true}));
    EXPECT_EQ(settings::loadNumber(rt(), "StatWordCompleteSets", 0), 0);

    // The events hub shows the C; the word screen leaves it up, and it is tapped there.
    eventsscreen::create(rt());
    driver().wait(200);
    EXPECT_EQ(tileLetter(), "C");
    openWordScreen();
    ASSERT_EQ(tileLetter(), "C");
    EXPECT_EQ(app->engine().stage().child(app->engine().stage().numChildren() - 1), hunt::letterTile(rt()));
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"?", "O", "O", "K", "I", "E"}));
    shoot("dailyword_part_found");
    tapTile();
    EXPECT_EQ(settings::loadNumber(rt(), "StatWordCompleteSets", 0), 1);
    driver().wait(400);
    EXPECT_NE(driver().firstByText("Word Completed!"), nullptr);
    EXPECT_NE(driver().firstByText("Go to Events > Hidden Word to claim your prize!"), nullptr);
    shoot("dailyword_completed_popup");
    expectPopupFits();
    closePopup();

    // Built again, the screen shows the whole word and CLAIM! in colour.
    openWordScreen();
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"C", "O", "O", "K", "I", "E"}));
    EXPECT_NE(driver().firstByText("Words Solved: 1"), nullptr);
    EXPECT_EQ(driver().firstByText("CLAIM!")->fill, (pf::Color{1, 1, 1, 1}));
    shoot("dailyword_solved");
    const double hard = currencymanager::getCurrencyAvailableHard(rt());
    run("tap-text CLAIM!");
    EXPECT_EQ(currencymanager::getCurrencyAvailableHard(rt()), hard + 1000);
    EXPECT_TRUE(test::hudShowsRainbowBalance(rt()));
    EXPECT_EQ(record()["collectedPrize"], true);
    EXPECT_EQ(driver().firstByText("CLAIM!"), nullptr);
    driver().wait(400);
    EXPECT_NE(driver().firstByText("Enjoy!"), nullptr);
    shoot("dailyword_enjoy_popup");
    expectPopupFits();
    closePopup();
    shoot("dailyword_claimed");

    // Claimed stays claimed: the next visit offers no CLAIM!, and nothing pays twice.
    openWordScreen();
    EXPECT_EQ(driver().firstByText("CLAIM!"), nullptr);
    EXPECT_EQ(rowTexts().size(), 6u);
    EXPECT_EQ(currencymanager::getCurrencyAvailableHard(rt()), hard + 1000);
    EXPECT_NE(driver().firstByText("Words Solved: 1"), nullptr);

    // Back leads to the events hub, which comes in from the left.
    run("key back");
    wordScreen = nullptr;  // it leaves by itself
    ASSERT_NE(eventsscreen::current(rt()), nullptr);
    EXPECT_LT(eventsscreen::current(rt())->screen().group()->x, 0);  // the hub comes in from the left
    driver().wait(300);
    EXPECT_NE(driver().firstByText("Daily"), nullptr);
    EXPECT_EQ(driver().firstByText("Words Solved: 1"), nullptr);
}

TEST_F(HiddenWord, ClaimWithLettersMissingPaysNothing) {
    launch();
    openWordScreen();
    run("tap-text START!");
    const double hard = currencymanager::getCurrencyAvailableHard(rt());
    run("tap-text CLAIM!");
    EXPECT_EQ(played("notenough"), 1);
    driver().wait(400);
    EXPECT_NE(driver().firstByText("Not Found"), nullptr);
    EXPECT_NE(driver().firstByText("Find all the letters to complete the word and then you can claim your prize!"),
              nullptr);
    shoot("dailyword_notfound_popup");
    expectPopupFits();
    EXPECT_EQ(currencymanager::getCurrencyAvailableHard(rt()), hard);
    EXPECT_EQ(record()["collectedPrize"], false);
    EXPECT_EQ(driver().firstByText("CLAIM!")->fill, (pf::Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(HiddenWord, TheLetterRowIsCentredWhateverTheWordsLength) {
    launch();
    for (int word : {1, 2}) {  // BAKE, BAKERY
        settings::saveVar(rt(), "DailyWordInfo", nullptr);
        nextWord(word, {"statsscreen", "secretsscreen", "settingsscreen", "extrasscreen", "storescreen",
                        "storepremium"});
        hunt::pickNewWord(rt());
        openWordScreen();
        auto tiles = driver().findByName("letterTile");
        const size_t n = word == 1 ? 4 : 6;
        ASSERT_EQ(tiles.size(), n);
        double left = pf::Driver::centre(*tiles.front()).x, right = pf::Driver::centre(*tiles.back()).x;
        EXPECT_DOUBLE_EQ(right - left, 38.0 * (n - 1));
        EXPECT_DOUBLE_EQ((left + right) / 2, 160);
    }
}

TEST_F(HiddenWord, WhoClearsATileAndWhoLeavesItUp) {
    launch();
    income(500);
    nextWord(7, {"statsscreen", "cookieupgradescreen", "fridgescreen", "secretsscreen"});  // MILK
    hunt::pickNewWord(rt());

    // The menu hub reports the empty name: the tile goes, its letter still to find.
    visit("statsscreen");
    ASSERT_EQ(tileLetter(), "M");
    hunt::goingToScreen(rt(), "");
    EXPECT_EQ(hunt::letterTile(rt()), nullptr);
    EXPECT_EQ(held(record()).count("statsscreen"), 1u);

    // A screen that stays quiet (the support gifts, the dark upgrades...) leaves it up.
    visit("statsscreen");
    visit("supportgiftscreen", false);
    EXPECT_EQ(tileLetter(), "M");
    // A screen whose name holds no letter takes it away (the journal, the hub by its own name).
    visit("journalscreen");
    EXPECT_EQ(hunt::letterTile(rt()), nullptr);

    // The milk screen reports itself as it appears in place on its tab strip.
    auto& milk = screens::FullScreen::create(rt(), {.moduleName = "fridgescreen", .side = screens::Side::None});
    milk.show();
    EXPECT_EQ(tileLetter(), "L");

    // A bottom-bar panel shows its letter as it pops in and clears the tile as it closes.
    auto& desserts = shops::ShopPanel::create(rt(), {.moduleName = "cookieupgradescreen"});
    desserts.animateOn();
    EXPECT_EQ(tileLetter(), "I");
    driver().wait(400);
    desserts.animateOff();
    EXPECT_EQ(hunt::letterTile(rt()), nullptr);
    driver().wait(400);
    desserts.animateOn();
    driver().wait(400);
    tapTile();
    EXPECT_EQ(foundFlags(record()), (std::vector<bool>{false, true, false, false}));
}

TEST_F(HiddenWord, TheBuiltScreensOfTheListShowTheirLetters) {
    launch();
    income(500);
    nextWord(1, {"eventsscreen", "dailygiftscreen", "dailylootbagscreen", "statsscreen"});  // BAKE
    hunt::pickNewWord(rt());
    const std::pair<const char*, const char*> built[] = {
        {"eventsscreen", "B"}, {"dailygiftscreen", "A"}, {"dailylootbagscreen", "K"}};
    for (const auto& [name, letter] : built) {
        // The events hub is still a seam outside the table; the others open as their callers do.
        if (std::string_view(name) == "eventsscreen") eventsscreen::create(rt());
        else ASSERT_TRUE(screentable::open(rt(), name)) << name;
        driver().wait(600);
        EXPECT_EQ(tileLetter(), letter) << name;
        tapTile();
    }
    EXPECT_EQ(foundFlags(record()), (std::vector<bool>{true, true, true, false}));
}

TEST_F(HiddenWord, ARelaunchStartsWithoutAWord) {
    launch(kNoon, "dailywordscreen");
    driver().wait(300);
    run("tap-text START!");
    ASSERT_NE(record(), nullptr);
    run("quit");  // saves as the phone would
    launch(kNoon + 60, "dailywordscreen");
    driver().wait(300);
    EXPECT_EQ(record(), nullptr);
    EXPECT_EQ(hunt::getCurrentWord(rt()), nullptr);
    EXPECT_NE(driver().firstByText("START!"), nullptr);
    EXPECT_TRUE(driver().findByName("letterTile").empty());
    income(500);
    for (auto name : hunt::screenList()) hunt::goingToScreen(rt(), name);
    EXPECT_EQ(hunt::letterTile(rt()), nullptr);
}

TEST_F(HiddenWord, TheClockDecidesWhenTheWordEnds) {
    // Picked at 23:59:59, the word lasts two seconds.
    launch(kMidnight - 1);
    openWordScreen();
    nextWord(1, {"statsscreen", "secretsscreen", "settingsscreen", "extrasscreen"});  // BAKE
    run("tap-text START!");
    ASSERT_EQ(record()["expireTime"], kMidnight + 1);
    closeWordScreen();
    income(500);
    visit("statsscreen");
    tapTile();

    // A clock set back keeps the word until its time.
    run("clock -7200");
    openWordScreen();
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"B", "?", "?", "?"}));
    closeWordScreen();

    // Past it, the old letters never show: no tile, and the word screen offers a new start.
    run("clock 7205");
    visit("secretsscreen");
    EXPECT_EQ(hunt::letterTile(rt()), nullptr);
    openWordScreen();
    EXPECT_NE(driver().firstByText("START!"), nullptr);
    EXPECT_TRUE(driver().findByName("letterTile").empty());

    // The new word starts from nothing, even when it is the same word.
    nextWord(1, {"extrasscreen", "storescreen", "statsscreen", "bakeryscreen"});
    run("tap-text START!");
    json rec = record();
    EXPECT_EQ(letters(rec), "BAKE");
    EXPECT_EQ(foundFlags(rec), std::vector<bool>(4, false));
    EXPECT_EQ(held(rec), (std::map<std::string, int>{{"extrasscreen", 1}, {"storescreen", 2}, {"statsscreen", 3},
                                                     {"bakeryscreen", 4}}));
    EXPECT_EQ(rec["expireTime"], kMidnight + 86400 + 1);
    EXPECT_EQ(rowTexts(), std::vector<std::string>(4, "?"));
}

TEST_F(HiddenWord, TheClockCommandNeedsOneNumber) {
    launch();
    std::string error;
    EXPECT_FALSE(app->runScriptLine("clock", error));
    EXPECT_FALSE(app->runScriptLine("clock soon", error));
    const double before = app->engine().now();
    const auto epoch = app->services().clock->epochSeconds();
    run("clock 86400");
    EXPECT_EQ(app->services().clock->epochSeconds(), epoch + 86400);
    EXPECT_EQ(app->engine().now(), before);  // no frame ran
}

TEST_F(HiddenWord, TilesLandInsideTheVisibleAreaAtWholePoints) {
    launch();
    income(500);
    hunt::pickNewWord(rt());
    const Globals& g = rt().globals();
    std::string name;
    for (const auto& s : hunt::possibleScreens(rt()))
        if (s.letter != 0) name = s.name;
    for (int i = 0; i < 200; ++i) {
        hunt::goingToScreen(rt(), name);
        pf::Group* t = hunt::letterTile(rt());
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->x, std::floor(t->x));
        EXPECT_GE(t->x, g.minVisibleX + 50);
        EXPECT_LE(t->x, g.maxVisibleX - 50);
        EXPECT_GE(t->y, g.minVisibleY + 100);
        EXPECT_LE(t->y, g.maxVisibleY - 50);
    }
    EXPECT_EQ(driver().findByName(hunt::kTileName).size(), 1u);  // never more than one
}

TEST_F(HiddenWord, TheScreenTableOpensTheWordScreenAndItsSamples) {
    launch();
    EXPECT_TRUE(screentable::open(rt(), "dailywordscreen"));
    driver().wait(300);
    EXPECT_NE(driver().firstByText("Hidden Word"), nullptr);
    EXPECT_NE(driver().firstByText("START!"), nullptr);
    EXPECT_FALSE(screentable::open(rt(), "dailywordscreen:nonsense"));

    struct Sample {
        const char* arg;
        std::vector<std::string> row;
        bool claim;
    } samples[] = {{"running", {"?", "O", "?", "K", "?", "E"}, true},
                   {"solved", {"C", "O", "O", "K", "I", "E"}, true},
                   {"claimed", {"C", "O", "O", "K", "I", "E"}, false}};
    for (const Sample& s : samples) {
        launch(kNoon, std::string("dailywordscreen:") + s.arg);
        driver().wait(300);
        EXPECT_EQ(rowTexts(), s.row) << s.arg;
        EXPECT_EQ(driver().firstByText("CLAIM!") != nullptr, s.claim) << s.arg;
        EXPECT_EQ(hunt::checkIfSolvedWord(rt()), s.row[0] == "C") << s.arg;
    }
}

}  // namespace
