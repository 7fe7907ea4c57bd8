// The four resets from a rich save: every save key each one changes, compared with the whole
// table before it (so whatever a reset must leave alone is checked too), the records in memory,
// the field and spawning afterwards, the panels' reloads, and the bad inputs that must not stop
// a reset half-way.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/achievementlist.h"
#include "catalogue/bakerylist.h"
#include "catalogue/buildinglist.h"
#include "catalogue/cookielist.h"
#include "catalogue/gamelist.h"
#include "catalogue/milklist.h"
#include "catalogue/showcaselist.h"
#include "catalogue/themelist.h"
#include "core/currencymanager.h"
#include "core/customalert.h"
#include "core/globals.h"
#include "core/seams.h"
#include "core/settings.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "scene/resets.h"
#include "scenegame.h"

namespace {

using namespace dd;
using nlohmann::json;
using scenetest::SaveKeys;
using scenetest::SceneGame;
using Table = std::map<std::string, json>;

// Seconds, not milliseconds: the save below sets its boost to end at kNow + 3600, an hour ahead,
// and its season at kNow + 86400, a day ahead. If this value and the game's clock drift apart,
// those may have run out before the test starts.
constexpr double kNow = 1798372800;  // the test game's clock
// What the Cupcakes screen's boost at level 3 adds to the percent per Cupcake.
constexpr double kOwnBoostAdded = 0.2;

// A player well into the game: structures, desserts and upgrades of every kind bought, every
// currency held, collections, secrets, a boost running and a season under way.
SaveKeys richSave(SaveKeys extra = {}) {
    // The values are picked to differ from what a reset writes, so a forgotten write shows up as a
    // key that did not change. A value already equal to the reset's, such as BoughtThemeNormal at
    // 1, can only reveal a wrong write, not a skipped one.
    SaveKeys s = {
        {"PlayerCurrency", 1e15},          {"PlayerCurrencyBakery", 5e14},   {"CurrentPrestigeCurrency", 5e12},
        {"MasterLifetimeCurrency", 1e16},  {"PlayerCurrencyHard", 5000},     {"LifetimeCurrencyHard", 9000},
        {"PlayerCurrencyPrestige", 40},    {"LifetimeCurrencyPrestige", 100}, {"PlayerCurrencyDark", 77},
        {"LifetimeCurrencyDark", 500},     {"PlayerCurrencyMilkshake", 30},  {"CurrentActiveBakery", 3},
        {"TotalDisposed", 123},            {"DimensionSends", 7},            {"UnlockedShowcaseBronze1", 1},
        {"ShowcaseLevel", 2},              {"LevelNormalMilk", 4},           {"LevelGoatMilk", 3},
        {"BoughtThemeNormal", 1},          {"BoughtThemeHalloween", 1},      {"BoughtThemeNyanCat", 1},
        {"CurrentTheme", "Halloween"},     {"PrestigeCurrencyFound", 3},     {"PrestigeInStorms", 2},
        {"PrestigeCurrencyFused", 1},      {"PrestigeCurrencyLeague", 4},    {"PrestigeCurrencyTeamGifts", 5},
        {"BakeryCollectNormal", 1000},     {"BakeryCollectPirate", 500},     {"OwnedStructBakeryPirate", 2},
        {"CurrentBakery", "Pirate"},       {"BakeryPirateDate", "March 01, 2026"}, {"PackOpenCosmic", 3},
        {"OwnedSuperUfo", 2},              {"BoughtSuperUfoGold", 1},        {"BoughtCookiePressGold", 1},
        {"TipJarValue", 999},              {"BoostBronzeCookie", 3},         {"BoostExpireTime", kNow + 3600},
        {"CurrentSeasonCollects", 77},     {"SeasonEndTime", kNow + 86400},  {"StatBakeryUpgrades", 2},
        {"StatTotalPrestiges", 1},         {"StatDailyGiftOpen", 3},         {"Collectedd5", 40},
        {"BoughtOven1", 1},                {"PremiumHammer", 1},             {"GameLevelEpicCupcakeBoost", 5},
        {"GameLevelEpicCupcakeEarning", 3}, {"GameLevelEpicCookieBoost1", 4}, {"GameLevelEpicMoreCustomers", 2},
        {"GameLevelCupcakeBoost", 3},      {"GameLevelRainbowStormSpeed", 4}, {"GameLevelRainbowStormBounce", 2},
        {"ACHs120", 1},                    {"ACHs481500", 1},
    };
    for (int n = 1; n <= 7; ++n) s.push_back({"SecretFound" + std::to_string(n), 1});
    // The quantities differ per structure, from 11 for s1 to 58 for s48.
    for (int i = 1; i <= 48; ++i) s.push_back({"Owneds" + std::to_string(i), 10 + i});
    // The first dessert has a named key instead of a number, which is why the loop after it starts
    // at 2. It is also the one dessert that stays bought through a reset.
    s.push_back({"BoughtChocolateChip", 1});
    for (int i = 2; i <= 80; ++i) s.push_back({"Boughtd" + std::to_string(i), 1});
    // The lists come from the catalogue, so an upgrade added there is covered here too. Level 2 is
    // used because a reset puts these back to 1, and a save at 1 would hide whether it did.
    for (std::string_view k : gameList::commonResetKeys()) s.push_back({gameList::levelKey(k), 2});
    for (std::string_view k : gameList::darkScreenOrder()) s.push_back({gameList::levelKey(k), 2});
    // Extras go last and may repeat a key from above, as CurrentPrestigeCurrency does in the
    // threshold cases. Those tests count on the later pair winning, so keep this after the rest.
    for (auto& kv : extra) s.push_back(std::move(kv));
    return s;
}

// Copies the values out, so a table taken before a reset keeps the old state while the reset
// changes the live one. Take it after the game has started, or the writes of start-up count as the
// reset's.
Table snapshot(Runtime& rt) {
    Table t;
    for (const auto& [k, v] : settings::saveTable(rt).items()) t[k] = v;
    return t;
}

// The entries of `table` that differ from `before` (a reset's writes that really change something).
Table differing(const Table& table, const Table& before) {
    // Works one way: it sees new and altered keys of `table`, not those that exist in `before`
    // alone. JSON numbers compare by value, so an integer 1 equals 1.0, but a string "1" would
    // count as a difference.
    Table out;
    for (const auto& [k, v] : table) {
        auto it = before.find(k);
        if (it == before.end() || it->second != v) out[k] = v;
    }
    return out;
}

// The keys whose value differs (a key that went away shows as null).
Table changes(const Table& before, const Table& after) {
    Table out = differing(after, before);
    // Adds the deletions that differing() cannot see. Null keeps a deleted key apart from one
    // reset to 0, so a reset that erases a key where 0 is expected fails the comparison.
    for (const auto& [k, v] : before)
        if (!after.count(k)) out[k] = nullptr;
    return out;
}

// A key not saved yet counts as 0, so a counter's first increment gives 1. A key that holds text
// throws instead of counting as 0.
double num(const Table& t, const std::string& k) { return t.count(k) ? t.at(k).get<double>() : 0; }

// What a bakery upgrade writes, over what was saved before; a prestige and the others add theirs.
Table bakeryUpgradeWrites(Runtime& rt, const Table& before) {
    // Holds the full list of writes, including those that repeat the old value; callers pass it
    // through differing() before comparing. CurrentPrestigeCurrency and CurrentActiveBakery are
    // left out on purpose: a plain bakery upgrade keeps both, and the longer resets add them.
    Table w;
    w["StatBakeryUpgrades"] = num(before, "StatBakeryUpgrades") + 1;
    for (const std::string& s : buildingList::externalBuildingTable(rt)) w["Owned" + s] = 0;
    // The starter dessert is written as 1, not 0, so the player has something to bake after the
    // reset. Upgrade levels likewise restart at 1, their lowest level here.
    for (const std::string& d : cookieList::masterCookieOrder(rt)) w["Bought" + d] = d == "ChocolateChip" ? 1 : 0;
    for (std::string_view k : gameList::commonResetKeys()) w[gameList::levelKey(k)] = 1;
    w["PlayerCurrency"] = 0;
    w["PlayerCurrencyBakery"] = 0;
    return w;
}

// Expects both sides already cut down to real changes; an expected write that repeats the saved
// value would be reported as missing. The first pass finds missing and wrong writes, the second
// finds extra ones. The failures are not fatal, so one run lists each key that is off.
void expectSameTable(const Table& actual, const Table& expected) {
    for (const auto& [k, v] : expected) {
        auto it = actual.find(k);
        if (it == actual.end()) ADD_FAILURE() << "the reset should write it, yet it is unchanged: " << k << " = " << v;
        else EXPECT_EQ(it->second, v) << k;
    }
    for (const auto& [k, v] : actual)
        if (!expected.count(k)) ADD_FAILURE() << "the reset should leave it alone, yet it changed: " << k << " = " << v;
}

// Checks the records the game computes with, which are held apart from the save table: a reset
// could write the right keys and still leave old quantities in play until the next start. It
// expects a game started from richSave(), because the kept levels below are that save's.
void expectRestartedRecords(Runtime& rt) {
    for (const std::string& s : buildingList::externalBuildingTable(rt))
        EXPECT_EQ(buildingList::record(rt, s).quantityOwned, 0) << s;
    for (const std::string& d : cookieList::masterCookieOrder(rt))
        EXPECT_EQ(cookieList::record(rt, d).bought, d == "ChocolateChip" ? 1 : 0) << d;
    // A reset key without an upgrade record is skipped here; its saved level is still checked
    // through the table.
    for (std::string_view k : gameList::commonResetKeys())
        if (auto* r = gameList::findUpgrade(rt, k)) {
            EXPECT_EQ(r->level, 1) << k;
        }
    // These two must survive: both were saved at 4 and belong to no list that these resets
    // restart. They catch a reset that sweeps over all upgrades.
    EXPECT_EQ(gameList::upgrade(rt, "EpicCookieBoost1").level, 4);
    EXPECT_EQ(gameList::upgrade(rt, "RainbowStormSpeed").level, 4);
    EXPECT_EQ(game::getCookieCount(rt), 0);
    EXPECT_EQ(game::getCookieCps(rt), 0);  // nothing owned bakes
    EXPECT_EQ(game::state(rt).loop.displayedCookies, 0);
}

TEST(BakeryUpgrade, WritesExactlyWhatItNamesAndStartsTheSavedBakery) {
    SceneGame g(richSave());
    Runtime& rt = g.rt();
    const Table before = snapshot(rt);
    game::doBakeryUpgrade(rt);

    // Both sides are reduced against the same `before`. ChocolateChip, for example, is written as
    // 1 over 1, so it drops out of the expected and the actual changes alike.
    expectSameTable(changes(before, snapshot(rt)), differing(bakeryUpgradeWrites(rt, before), before));
    expectRestartedRecords(rt);
    // Rotation index 3 is Ancient Egypt, whose factor is 25; Cupcakes and their factor stay.
    EXPECT_EQ(g.state().income.bakeryBoost, 25);
    EXPECT_EQ(g.state().income.bakeryEntry->name, "Egypt");
    EXPECT_EQ(currencymanager::getCurrencyAvailablePrestige(rt), 40);
    // The factor is 1 plus the Cupcakes times the percent each gives. With 40 Cupcakes, the 0.2
    // from the other boost alone adds 40 * 0.2 / 100 = 0.08.
    EXPECT_DOUBLE_EQ(g.state().income.prestigeBoost, 1 + 40 * (gameList::effectNow(gameList::upgrade(rt, "EpicCupcakeBoost")) + kOwnBoostAdded) / 100);
    EXPECT_EQ(g.state().rewards.cookieSheetAmount, 1000);
    EXPECT_EQ(g.state().rewards.cookieSheetValue, 0);
    EXPECT_EQ(rt.engine().unhandledErrors(), 0);
}

TEST(Prestige, AddsTheCupcakesOfTheRunAndRestartsInTheFirstBakery) {
    SceneGame g(richSave());
    Runtime& rt = g.rt();
    // Has to be worked out before the reset, which sets the run's cookies to 0. The assertion
    // keeps the test from passing on a gain of nothing.
    const double earned = currencymanager::calculateCurrentCupcakesCanEarn(rt);
    ASSERT_GT(earned, 0);
    const Table before = snapshot(rt);
    game::doPrestige(rt);

    // A prestige contains a whole bakery upgrade, so StatBakeryUpgrades goes from 2 to 3 here as
    // well, beside the prestige counter's own step from 1 to 2.
    Table w = bakeryUpgradeWrites(rt, before);
    w["StatTotalPrestiges"] = 2;
    w["CurrentActiveBakery"] = 1;
    w["PlayerCurrencyPrestige"] = 40 + earned;
    w["LifetimeCurrencyPrestige"] = 100 + earned;
    w["CurrentPrestigeCurrency"] = 0;
    expectSameTable(changes(before, snapshot(rt)), differing(w, before));
    expectRestartedRecords(rt);
    EXPECT_EQ(g.state().income.bakeryBoost, 1);
    // The new balance is in the income from now on.
    EXPECT_DOUBLE_EQ(g.state().income.prestigeBoost,
                     1 + (40 + earned) * (gameList::effectNow(gameList::upgrade(rt, "EpicCupcakeBoost")) + kOwnBoostAdded) / 100);
}

// Up to 500,000,000 cookies in the run earn nothing; the run restarts all the same.
TEST(Prestige, AtOrBelowTheFirstThresholdEarnsNoCupcakesAndStillRestarts) {
    // The threshold itself belongs to the side that earns nothing: 5e8 gives 0, and 1000 cookies
    // more give the first Cupcake, making the balance 41.
    struct Case {
        double runCookies, cupcakes;
    } cases[] = {{0, 0}, {5e8, 0}, {5e8 + 1000, 1}};
    for (const Case& c : cases) {
        // The earning upgrade is set to level 1 in place of the rich save's 3, so the expected
        // counts are those of the lowest level.
        SceneGame g(richSave({{"CurrentPrestigeCurrency", c.runCookies}, {"GameLevelEpicCupcakeEarning", 1}}));
        Runtime& rt = g.rt();
        game::doPrestige(rt);
        EXPECT_EQ(currencymanager::getCurrencyAvailablePrestige(rt), 40 + c.cupcakes) << c.runCookies;
        // The default of -1 tells a saved 0 from a key that is not there.
        EXPECT_EQ(settings::loadNumber(rt, "CurrentPrestigeCurrency", -1), 0);
        EXPECT_EQ(settings::loadNumber(rt, "Owneds1", -1), 0);
        EXPECT_EQ(game::getCookieCount(rt), 0);
    }
}

TEST(NewDimension, TwoInARowEachGiveTheirLegendaryItemAndRestartWithNoCupcakes) {
    SceneGame g(richSave());
    Runtime& rt = g.rt();
    // Brings the showcase factor up to date before it is read. It must be above 1, or the check at
    // the end could not tell an unchanged factor from one that was lost.
    game::recalculateCps(rt);
    const double showcase = rt.globals().showcaseBoost;
    ASSERT_GT(showcase, 1);

    // `d` is the dimension being entered. The save names none, which counts as the first, so round
    // one enters 2 and gives Legendary1, and round two enters 3 and gives Legendary2.
    for (int d = 2; d <= 3; ++d) {
        // Taken anew each round, so the second reset is measured against the state the first one
        // left. TotalDisposed, already 0 by then, drops out of the second comparison.
        const Table before = snapshot(rt);
        game::doNewDimension(rt);
        const std::string item = "Legendary" + std::to_string(d - 1);

        Table w = bakeryUpgradeWrites(rt, before);
        w["StatTotalDimensions"] = d - 1;
        w["TotalDisposed"] = 0;
        w["DimensionSends"] = 0;
        w["CurrentDimension"] = d;
        w["UnlockedShowcase" + item] = 1;
        w["CurrentActiveBakery"] = 1;
        // The balance goes to 0 and the run's cookies are lost without being turned into Cupcakes.
        // LifetimeCurrencyPrestige and StatTotalPrestiges are not listed, so the comparison also
        // proves that they stay as they were.
        w["PlayerCurrencyPrestige"] = 0;
        w["CurrentPrestigeCurrency"] = 0;
        expectSameTable(changes(before, snapshot(rt)), differing(w, before));
        expectRestartedRecords(rt);
        EXPECT_EQ(showcaseList::find(rt, item)->hasUnlocked, 1);

        // The log keeps growing over both rounds, hence the d - 1 entries with the newest at the
        // back. The size is asserted first because back() on an empty list is undefined.
        const auto& shown = rt.get<customalertimage::Log>().shown;
        ASSERT_EQ(shown.size(), static_cast<std::size_t>(d - 1));
        EXPECT_EQ(shown.back().title, "New Showcase Item!");
        EXPECT_EQ(shown.back().message, "Go to Main Menu > Showcase to see it!");
        g.game().advance(600);
    }
    // The Legendary items add nothing to the showcase factor.
    EXPECT_EQ(rt.globals().showcaseBoost, showcase);
    EXPECT_EQ(g.state().income.prestigeBoost, 1);
}

// The reset counts on its callers to stay within the dimensions that exist; past them, and from a
// damaged dimension, it still runs to its end.
TEST(NewDimension, PastTheLastLegendaryItemOrFromABadDimensionItStillRunsToItsEnd) {
    // From 8 the player still gets Legendary8, the last item; from 9 there is none left to give.
    // Zero, negatives and text count as dimension 1 and lead to 2. A fraction is kept, so 2.5
    // becomes 3.5 and matches no item.
    struct Case {
        json saved;
        double next;
        const char* discovered;  // nothing past the last item
    } cases[] = {{9, 10, nullptr}, {8, 9, "Legendary8"}, {0, 2, "Legendary1"}, {-4, 2, "Legendary1"},
                 {"two", 2, "Legendary1"}, {2.5, 3.5, nullptr}};
    for (const Case& c : cases) {
        SceneGame g(richSave({{"CurrentDimension", c.saved}}));
        Runtime& rt = g.rt();
        game::doNewDimension(rt);
        EXPECT_EQ(settings::loadNumber(rt, "CurrentDimension", -1), c.next) << c.saved;
        EXPECT_EQ(rt.get<customalertimage::Log>().shown.size(), c.discovered ? 1u : 0u) << c.saved;
        if (c.discovered) {
            EXPECT_EQ(showcaseList::find(rt, c.discovered)->hasUnlocked, 1);
        }
        // These values show that the reset got through its other steps too, whether or not an item
        // was found.
        EXPECT_EQ(currencymanager::getCurrencyAvailablePrestige(rt), 0);
        EXPECT_EQ(settings::loadNumber(rt, "Owneds48", -1), 0);
        EXPECT_EQ(settings::loadNumber(rt, "StatBakeryUpgrades", -1), 3);
        EXPECT_EQ(rt.engine().unhandledErrors(), 0);
    }
}

TEST(NewDimension, ReplacesTheHudCookieIconOnTopOfTheScene) {
    SceneGame g(richSave());
    Runtime& rt = g.rt();
    game::SceneDisplay& d = g.state().display;
    pf::Engine& e = rt.engine();
    // The HUD as the scene's construction leaves it: the figure, its icon beside it, more above.
    d.sceneGroup = e.newGroup(nullptr);
    d.masterTxtSoftCurrency = e.newText(d.sceneGroup, "1,000");
    // The new icon takes its height from the figure, 2 below it (30 gives 32), and its x of 120
    // from the icon it replaces.
    d.masterTxtSoftCurrency->y = 30;
    pf::Image* old = e.newImage(d.sceneGroup, rt.globals().mainCookieImage, 17, 17);
    old->x = 120;
    d.masterTxtSoftCurrencyIcon = old;
    (void)e.newGroup(d.sceneGroup);

    game::doNewDimension(rt);
    auto* icon = dynamic_cast<pf::Image*>(d.masterTxtSoftCurrencyIcon);
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon, old);
    EXPECT_TRUE(old->removed());
    EXPECT_EQ(icon->file(), rt.globals().mainCookieImage);
    EXPECT_EQ(icon->width(), 17);
    EXPECT_EQ(icon->x, 120);
    EXPECT_EQ(icon->y, 32);
    // The last child is drawn on top. The empty group added after the old icon makes this a real
    // check: an icon put back in the old one's place would not be last.
    EXPECT_EQ(d.sceneGroup->child(d.sceneGroup->numChildren() - 1), icon);
}

TEST(ShowcaseRestart, WipesItsWholeListThenPrestiges) {
    SceneGame g(richSave());
    Runtime& rt = g.rt();
    // Cookies not yet saved must reach the lifetime total before the wipe, or they would be lost:
    // 1e16 becomes 1e16 + 250, a sum a double holds exactly.
    g.state().loop.unsavedCookies = 250;
    const double earned = currencymanager::calculateCurrentCupcakesCanEarn(rt);
    const Table before = snapshot(rt);
    game::doSecondaryPrestige(rt);

    Table w = bakeryUpgradeWrites(rt, before);
    // The lifetime totals brought up to date first.
    w["LifetimeCurrencyDark"] = 500;
    w["MasterLifetimeCurrency"] = 1e16 + 250;
    w["PlayerCurrencyMilkshake"] = 0;
    for (const std::string& milk : milkList::milkOrder(rt)) w["Level" + milk] = 1;
    for (std::string_view k : game::prestigeCountKeys()) w[std::string(k)] = 0;
    for (const std::string& b : bakeryList::rotationCycle(rt)) {
        w["OwnedStructBakery" + b] = 0;
        w["BakeryCollect" + b] = 0;
    }
    w["CurrentBakery"] = "Normal";
    w["TotalDisposed"] = 0;
    w["DimensionSends"] = 0;
    for (std::string_view set : game::dessertSetNames()) w["PackOpen" + std::string(set)] = 0;
    for (std::string_view s : game::superStructureNames()) {
        w["Owned" + std::string(s)] = 0;
        w["Bought" + std::string(s) + "Gold"] = 0;
    }
    for (std::string_view s : game::goldStructureNames()) w["Bought" + std::string(s) + "Gold"] = 0;
    for (std::string_view k : gameList::darkScreenOrder()) w[gameList::levelKey(k)] = 1;
    // An achievement flag the save never held still counts as a change, since a new key with 0
    // differs from no key at all.
    for (const auto& a : achievementList::list(rt)) w[achievementList::flagKey(a.name)] = 0;
    for (const std::string& t : themeList::playerThemes())
        if (t != "Normal") w["BoughtTheme" + t] = 0;
    w["CurrentTheme"] = "Normal";
    w["GameLevelCupcakeBoost"] = 1;
    for (int n = 1; n <= 7; ++n) w["SecretFound" + std::to_string(n)] = 0;
    // ...and the prestige that ends it, from a Cupcake balance of 0.
    w["StatTotalPrestiges"] = 2;
    w["CurrentActiveBakery"] = 1;
    // The old 40 Cupcakes are wiped before the prestige adds its own, so the balance is the gain
    // alone, while the lifetime total keeps its 100 and grows by the same gain.
    w["PlayerCurrencyPrestige"] = earned;
    w["LifetimeCurrencyPrestige"] = 100 + earned;
    w["CurrentPrestigeCurrency"] = 0;
    expectSameTable(changes(before, snapshot(rt)), differing(w, before));

    // The lists hold what the restart names.
    EXPECT_EQ(game::dessertSetNames().size(), 13u);
    EXPECT_EQ(game::superStructureNames().size(), 10u);
    EXPECT_EQ(game::goldStructureNames().size(), 45u);
    // The expectations above loop over the same lists the reset uses, so a name dropped from a
    // list would vanish from both sides unnoticed. The fixed sizes and these keys spelled out in
    // full catch that.
    for (const char* key : {"PackOpenFrosted", "OwnedSuperTransport", "BoughtSuperGrandmaGold", "BoughtFriend3Gold",
                            "BoughtSummonerGold", "BoughtParticleAccelGold", "PrestigeCurrencyTeamGifts"})
        EXPECT_EQ(settings::loadNumber(rt, key, -1), 0) << key;

    // The records in memory follow their keys.
    expectRestartedRecords(rt);
    for (const std::string& milk : milkList::milkOrder(rt)) EXPECT_EQ(milkList::record(rt, milk).level, 1) << milk;
    for (std::string_view k : gameList::darkScreenOrder()) EXPECT_EQ(gameList::upgrade(rt, k).level, 1) << k;
    EXPECT_EQ(gameList::upgrade(rt, "CupcakeBoost").level, 1);
    EXPECT_EQ(themeList::find(rt, "Halloween")->bought, 0);
    EXPECT_EQ(themeList::find(rt, "Normal")->bought, 1);
    EXPECT_EQ(bakeryList::find(rt, "Pirate")->manualFinger, 0);
    // Left at 250, the same cookies could be added to the lifetime total a second time.
    EXPECT_EQ(g.state().loop.unsavedCookies, 0);
    EXPECT_EQ(g.state().display.themeName, std::optional<std::string>("Normal"));  // the look applied again
    EXPECT_EQ(seams::count(rt, "analytics:Did_Prestige_Secondary"), 1);
    EXPECT_EQ(rt.engine().unhandledErrors(), 0);
}

TEST(ShowcaseRestart, AMissingDarkLifetimeTotalIsSavedAsZero) {
    SaveKeys save = richSave();
    // Removes the key itself instead of setting it to 0, because a missing value is the case under
    // test.
    std::erase_if(save, [](const auto& kv) { return kv.first.text == "LifetimeCurrencyDark"; });
    SceneGame g(save);
    game::doSecondaryPrestige(g.rt());
    EXPECT_EQ(settings::loadVar(g.rt(), "LifetimeCurrencyDark"), json(0));
}

// After a restart the field is empty, the spawn timers run again at the level-1 interval, and the
// timers of before fire no more.
TEST(Resets, SpawningRestartsOnAnEmptyFieldAtLevelOneValues) {
    SceneGame g(richSave({{"GameLevelSpawnSpeed", 30}, {"GameLevelAutoCollector", 5}}));
    Runtime& rt = g.rt();
    game::GameState& s = g.state();
    // Applies the saved levels to the field, so the interval read next is that of level 30.
    game::setAllGameUpgrades(rt);
    const double fastInterval = s.field.spawnInterval;
    for (int i = 0; i < 5; ++i) {
        // A dessert on the field is recorded in three places: the display group, the list of ids
        // and the count. All are filled by hand here and all must be empty after the reset.
        pf::Image* dessert = rt.engine().newImage(s.display.cookiesGroup, "Cookie_chocolatechip.png", 64, 64);
        s.field.fieldDesserts.push_back(dessert->id());
    }
    s.field.fieldDessertCount = 5;
    int hooked = 0;
    // Adds 1 only if the group has no children at the moment of the call. A hook that ran before
    // the field was cleared would leave the count at 0.
    game::addFieldEmptiedHook(rt, [&](Runtime&) { hooked += s.display.cookiesGroup->numChildren() == 0; });

    game::doBakeryUpgrade(rt);
    EXPECT_EQ(s.display.cookiesGroup->numChildren(), 0);
    EXPECT_TRUE(s.field.fieldDesserts.empty());
    EXPECT_EQ(s.field.fieldDessertCount, 0);
    EXPECT_EQ(hooked, 1);

    const double levelOne = gameList::upgrade(rt, "SpawnSpeed").amounts[1];
    EXPECT_EQ(s.field.spawnInterval, levelOne);
    // The old timers must be the quicker ones. Otherwise a leftover timer could stay silent
    // through the wait below and the test would prove nothing.
    ASSERT_GT(levelOne, fastInterval);
    EXPECT_EQ(s.powerUps.autoCollectTime, gameList::upgrade(rt, "AutoCollector").amounts[1]);
    EXPECT_EQ(s.options.isAutoCollectEnabled, 0);
    g.game().advance(levelOne - 20);
    EXPECT_EQ(s.field.fieldDessertCount, 0);  // the fast timers of before are gone
    // The time now stands 20 ms past the first level-1 interval, so the restarted timers have
    // fired once and brought four desserts.
    g.game().advance(40);
    EXPECT_EQ(s.field.fieldDessertCount, 4);
}

// Power-ups, the video boost, the disco and the season are not the reset's to stop.
TEST(Resets, WhatRunsOverTheFieldGoesOn) {
    SceneGame g(richSave());
    Runtime& rt = g.rt();
    game::GameState& s = g.state();
    // Starts the boost from its saved end time, an hour ahead, and makes sure there is something
    // running for the resets to disturb.
    ASSERT_TRUE(game::checkVideoBoost(rt));
    const double golden = s.income.goldenBoost;
    ASSERT_GT(golden, 1);
    s.income.discoBoost = 3;
    s.powerUps.discoCounter = 40;
    pf::Image* bomb = s.powerUps.shockBomb;
    bomb->alpha = 1;
    rt.engine().transitionTo(bomb, {.time = 5000, .to = {{pf::Prop::X, 300}}});
    const double collects = s.season.currentSeasonCollects;

    // The resets run one after another on the same game with no time passing between them, so the
    // bomb's single movement must outlast all three. It then arrives at 300 once its 5000 ms are
    // over.
    for (auto reset : {&game::doBakeryUpgrade, &game::doPrestige, &game::doNewDimension}) {
        reset(rt);
        EXPECT_EQ(s.income.goldenBoost, golden);
        EXPECT_EQ(rt.globals().videoBoost, golden);
        EXPECT_EQ(s.income.discoBoost, 3);
        EXPECT_EQ(s.powerUps.discoCounter, 40);
        EXPECT_EQ(rt.engine().tweens().countFor(bomb), 1);
        EXPECT_EQ(s.season.currentSeasonCollects, collects);
    }
    g.game().advance(5100);
    EXPECT_EQ(bomb->x, 300);
}

// The panels reload after the catalogues are restarted, Upgrades first; one that fails keeps
// neither the others nor the rest of the reset from running.
TEST(Resets, ThePanelsReloadInOrderAfterTheRestartEvenWhenOneFails) {
    SceneGame g(richSave());
    Runtime& rt = g.rt();
    std::vector<std::string> reloads;
    auto panel = [&](const char* name, bool fails) {
        // Each reload notes its name, with " early" added if the structures have not yet been set
        // to 0 in the save. `name` and `fails` are captured by value because they are gone once
        // panel() returns.
        return game::KeptPanel{.reloadData = [&, name, fails] {
            reloads.push_back(std::string(name) + (settings::loadNumber(rt, "Owneds1", -1) == 0 ? "" : " early"));
            if (fails) throw std::runtime_error("a row that cannot be drawn");
        }};
    };
    // The panels are handed over in a different order from the one they reload in. The failing one
    // comes second in the reloads, so the desserts entry shows that the next panel still gets its
    // turn.
    game::keepPanels(rt, panel("structures", true), panel("upgrades", false), panel("desserts", false));

    game::doPrestige(rt);
    EXPECT_EQ(reloads, (std::vector<std::string>{"upgrades", "structures", "desserts"}));
    // The failure is counted by the engine once and does not reach the caller of the reset.
    EXPECT_EQ(rt.engine().unhandledErrors(), 1);
    EXPECT_EQ(settings::loadNumber(rt, "CurrentActiveBakery", -1), 1);
}

}  // namespace
