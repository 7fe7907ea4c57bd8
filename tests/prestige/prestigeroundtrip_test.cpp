// A prestige from each of its doors on a save far along, then the save loaded into a second
// game: what a prestige keeps is unchanged key by key, what it resets is reset, and both games
// bake the same cookies per second.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "catalogue/buildinglist.h"
#include "catalogue/cookielist.h"
#include "catalogue/gamelist.h"
#include "core/main.h"
#include "core/settings.h"
#include "cupcakesworld.h"
#include "menus/secondarystructscreen.h"
#include "scene/income.h"
#include "support/testgame.h"

namespace dd {
namespace {

using cupcakestest::World;
using nlohmann::json;

// Structures, upgrades of every kind, Rainbow and dark cookies, milk and set levels, bakery
// dates and showcase items.
onscreen::SaveKeys farAlong() {
    onscreen::SaveKeys s = {
        {"PlayerCurrency", 4e14},        {"PlayerCurrencyBakery", 2e14},   {"CurrentPrestigeCurrency", 7.5e13},
        {"PlayerCurrencyPrestige", 300}, {"LifetimeCurrencyPrestige", 900}, {"PlayerCurrencyHard", 4321},
        {"PlayerCurrencyDark", 55},      {"PlayerCurrencyMilkshake", 12},  {"CurrentActiveBakery", 5},
        {"LevelNormalMilk", 3},          {"LevelCookied5", 2},             {"BakeryPirateDate", "May 02, 2026"},
        {"OwnedStructBakeryPirate", 1},  {"UnlockedShowcaseSilver3", 1},   {"UnlockedShowcaseGift2", 1},
        {"ShowcaseLevel", 1},            {"StatTotalPrestiges", 4},        {"StatBakeryUpgrades", 9},
        {"GameLevelEpicCupcakeBoost", 6}, {"GameLevelEpicCupcakeEarning", 4}, {"GameLevelEpicCookieBoost2", 3},
        {"GameLevelCupcakeBoost", 4},    {"GameLevelRainbowStormAmount", 3}, {"Collectedd3", 25},
        {"BoughtThemeHalloween", 1},     {"SecretFound2", 1},
    };
    for (int i = 1; i <= 48; ++i) s.push_back({"Owneds" + std::to_string(i), 5 + i});
    for (int i = 2; i <= 30; ++i) s.push_back({"Boughtd" + std::to_string(i), 1});
    for (std::string_view k : gameList::commonResetKeys()) s.push_back({gameList::levelKey(k), 3});
    for (std::string_view k : gameList::darkScreenOrder()) s.push_back({gameList::levelKey(k), 2});
    return s;
}

using Table = std::map<std::string, json>;
Table snapshot(Runtime& rt) {
    Table t;
    for (const auto& [k, v] : settings::saveTable(rt).items()) t[k] = v;
    return t;
}

// What a prestige puts back over a save (the Cupcakes it adds aside): structures, desserts and
// common upgrades to their start, the run's cookies to 0, the first bakery, one more prestige
// and bakery restart.
Table resetValues(Runtime& rt, const onscreen::SaveKeys& save) {
    Table w;
    for (const std::string& s : buildingList::externalBuildingTable(rt)) w["Owned" + s] = 0;
    for (const std::string& d : cookieList::masterCookieOrder(rt)) w["Bought" + d] = d == "ChocolateChip" ? 1 : 0;
    for (std::string_view k : gameList::commonResetKeys()) w[gameList::levelKey(k)] = 1;
    w["PlayerCurrency"] = 0;
    w["PlayerCurrencyBakery"] = 0;
    w["CurrentPrestigeCurrency"] = 0;
    w["CurrentActiveBakery"] = 1;
    for (const auto& [k, v] : save)
        if (k == "StatTotalPrestiges" || k == "StatBakeryUpgrades") w[k] = v.get<double>() + 1;
    return w;
}

// Kept keys that play itself moves while the test taps (the collectors, the dark-cookie income,
// the run's Cupcakes growing with its cookies): checked across the load only.
const std::set<std::string, std::less<>> kMovedByPlay = {"PlayerCurrencyDark", "Collectedd3", "PlayerCurrencyPrestige",
                                                         "LifetimeCurrencyPrestige"};

// Ten of the first structure again, so the income has something to multiply.
double cpsWithTenOfTheFirst(Runtime& rt) {
    buildingList::record(rt, "s1").quantityOwned = 10;
    game::recalculateCps(rt);
    return game::getCookieCps(rt);
}

void throughThePanel(World& w) {
    w.openPrestigePanel();
    w.tapNamed("prestigeButton");
    w.answer("yes");
}

void throughTheCupcakesScreen(World& w) {
    game::state(w.rt()).income.cookieCps = 1e9;  // the SPECIAL list's Cupcakes row open
    (void)secondarystructscreen::create(w.rt());
    w.advance(200);
    w.tapNamed("CupcakesView");
    w.advance(300);
    w.pressDown("restartButtonPicture");
    w.answer("yes");
    w.confirmCard();
}

TEST(PrestigeRoundTrip, EachDoorKeepsWhatAPrestigeKeepsAcrossASaveAndLoad) {
    const std::pair<const char*, std::function<void(World&)>> doors[] = {{"the prestige panel", throughThePanel},
                                                                         {"the Cupcakes screen", throughTheCupcakesScreen}};
    for (const auto& [door, prestige] : doors) {
        SCOPED_TRACE(door);
        test::TempDir dir;
        test::TestGameOptions options;
        options.documents = dir.path() / "Documents";
        const onscreen::SaveKeys save = farAlong();
        Table saved;
        double cps = 0, earned = 0;
        {
            World first(save, options);
            earned = first.offer();
            ASSERT_GT(earned, 0);
            prestige(first);
            EXPECT_EQ(first.number("StatTotalPrestiges"), 5) << "one prestige";
            cps = cpsWithTenOfTheFirst(first.rt());
            settings::forceSave(first.rt());
            saved = snapshot(first.rt());
        }
        // A plain start on the saved folder (a world seeded with keys would save over it first).
        test::TestGame second(options);
        runMain(second.rt());
        const Table after = snapshot(second.rt());
        const Table reset = resetValues(second.rt(), save);
        for (const auto& [key, value] : save) {
            SCOPED_TRACE(key);
            ASSERT_TRUE(after.count(key));
            EXPECT_EQ(after.at(key), saved.at(key)) << "across the load";
            if (reset.count(key)) {
                EXPECT_EQ(after.at(key), reset.at(key)) << "reset";
            } else if (!kMovedByPlay.count(key)) {
                EXPECT_EQ(after.at(key), value) << "kept";
            }
        }
        for (const auto& [key, value] : reset) {
            if (after.count(key)) {
                EXPECT_EQ(after.at(key), value) << key;
            }
        }
        // The run's Cupcakes, at least what was on offer when the door opened, and the lifetime
        // total raised by as many.
        const double gained = after.at("PlayerCurrencyPrestige").get<double>() - 300;
        EXPECT_GE(gained, earned);
        EXPECT_EQ(after.at("LifetimeCurrencyPrestige").get<double>() - 900, gained);
        ASSERT_GT(cps, 0);
        second.advance(100);
        EXPECT_DOUBLE_EQ(cpsWithTenOfTheFirst(second.rt()), cps);
    }
}

}  // namespace
}  // namespace dd
