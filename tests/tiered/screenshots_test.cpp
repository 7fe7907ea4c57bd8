// Every form of the structure tab bar in a player's game past the first starts (NEW badges on),
// locked and unlocked, through the layout audit; the pictures land in build/screenshots/tiered/
// for a reviewer. (The screen table's audit looks at the same forms in a first game.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/settings.h"
#include "support/layoutaudit.h"
#include "tiered/bakerybuildingupgradesscreen.h"
#include "tiered/candyupgradesscreen.h"
#include "tiered/goldupgradeslistscreen.h"
#include "tiered/goldupgradesscreen.h"
#include "tiered/structuretabbar.h"
#include "tiered/tabbarsample.h"
#include "tiered/tieredbuildingscreen.h"

namespace {

using namespace dd;

// The folder is a sibling of the asset directory. parent_path() drops the last path element, so
// this relies on DD_DEFAULT_ASSET_DIR having no trailing slash; with one, only the slash would go
// and the pictures would land inside the assets.
std::filesystem::path shotDir() {
    return std::filesystem::path(DD_DEFAULT_ASSET_DIR).parent_path() / "screenshots" / "tiered";
}

// Runs each bar form twice, once per save. Problems are collected and reported with ADD_FAILURE,
// which does not stop the test, so one bad form still leaves the remaining forms audited and
// photographed.
TEST(TabBarScreenshots, EveryFormFitsLockedAndUnlocked) {
    struct State {
        const char* name;
        settings::Value save;
    } states[] = {
        {"locked", {{"DummyEntry", "1"}, {"PlayCount", 5}}},
        // Two billion Cookie Presses bake two billion a second: every threshold is met.
        {"unlocked", {{"DummyEntry", "1"}, {"PlayCount", 5}, {"OwnedCookiePress", 2e9}}},
    };
    for (const State& state : states) {
        for (const structuretabbar::BarForm& form : structuretabbar::barForms()) {
            const std::string label = std::string(form.carrier) + " " + state.name;
            // open is handed a Runtime that already exists, so the save cannot be planted there.
            // It goes in through prepare, which gets just the documents folder. open answers false
            // when the sample cannot show the carrier.
            auto problems = test::auditScreen(
                {.open = [&](Runtime& rt) { return tabbarsample::open(rt, form.carrier).has_value(); },
                 .prepare =
                     [&](const std::filesystem::path& docs) {
                         // The stream is a temporary: it is flushed and closed at the end of this
                         // statement, so the save is complete on disk when prepare returns. A
                         // named stream would still do so at the closing brace, but not before any
                         // later statement that reads the file.
                         std::ofstream(docs / settings::kSaveFileName) << settings::encodeSaveText(state.save);
                     },
                 .screenshot = (shotDir() / (std::string(form.carrier) + "_" + state.name + ".png")).string()});
            for (const std::string& p : problems) ADD_FAILURE() << label << ": " << p;
        }
    }
}

}  // namespace

namespace {

using namespace dd;

// A player past the first starts (NEW badges on) with cookies to spend and the first tier owned
// in part; `more` adds keys.
settings::Value playerSave(settings::Value more = settings::Value::object()) {
    settings::Value save = {{"DummyEntry", "1"},     {"PlayCount", 5},        {"PlayerCurrency", 123456789},
                            {"PlayerCurrencyHard", 250}, {"OwnedCookiePress", 12}, {"OwnedBaker", 7},
                            {"OwnedDispenser", 3},   {"MasterLifetimeCurrency", 4e6}};
    // Keys in `more` replace those above, they are not added up: passing PlayerCurrencyHard 60
    // gives a balance of 60, not 310. With the default empty object the loop does nothing.
    for (auto it = more.begin(); it != more.end(); ++it) save[it.key()] = it.value();
    return save;
}

// Shared by the tests below. `name` is both the picture's file name and the prefix of a failure,
// so two audits with the same name would overwrite each other's picture. An empty `steps` means
// the screen is looked at as it opens.
void audit(const std::string& name, const settings::Value& save, std::function<bool(Runtime&)> open,
           std::function<void(pf::Driver&)> steps = {}) {
    auto problems = test::auditScreen(
        {.open = std::move(open),
         .steps = std::move(steps),
         .prepare =
             [&](const std::filesystem::path& docs) {
                 std::ofstream(docs / settings::kSaveFileName) << settings::encodeSaveText(save);
             },
         .screenshot = (shotDir() / (name + ".png")).string()});
    for (const std::string& p : problems) ADD_FAILURE() << name << ": " << p;
}

// Tier 1 is where the screen starts, so scrolling is asked for from tier 2 on. The result is true
// in every case; whether the screen looks right is left to the audit.
bool openBuilding(Runtime& rt, int tier) {
    tieredbuildingscreen::Screen& s = tieredbuildingscreen::create(rt, "none");
    if (tier > 1) s.scrollToTier(tier);
    return true;
}

// The pictures differ by two things, the save and the tier scrolled to. The gold and platinum
// shots share one save and get their different looks from tiers 2 and 1.
TEST(TieredScreenshots, TheBuildingScreenAtItsTopWithLockedRowsAndInGoldAndPlatinum) {
    audit("building_top", playerSave(), [](Runtime& rt) { return openBuilding(rt, 1); });
    audit("building_locked_tier", playerSave(), [](Runtime& rt) { return openBuilding(rt, 2); });
    // The whole first tier golden (platinum), the Tree gold alone.
    settings::Value gold = {{"OwnedWell", 2}, {"OwnedStand", 4}, {"OwnedTree", 9}, {"BoughtTreeGold", 1},
                            {"LevelCookiePressUpgrades", 80}, {"LevelBakerUpgrades", 12}};
    // Fills in the five gold flags of tier 1, for example BoughtBakerGold. The counts owned for
    // these five come from two places: playerSave gives the first three, the literal above gives
    // Well and Stand.
    for (const char* k : {"CookiePress", "Baker", "Dispenser", "Well", "Stand"})
        gold[std::string("Bought") + k + "Gold"] = 1;
    audit("building_platinum", playerSave(gold), [](Runtime& rt) { return openBuilding(rt, 1); });
    audit("building_gold", playerSave(gold), [](Runtime& rt) { return openBuilding(rt, 2); });
    audit("building_new_tier", playerSave(), [](Runtime& rt) { return openBuilding(rt, 9); });
}

// The saves move from some super structures owned to none. The last case needs the `steps`
// argument, because the locked tab's look is reached by a tap and not by opening the screen.
TEST(TieredScreenshots, TheSuperStructuresScreenWithLockedRowsGoldAndAStillLockedTab) {
    auto open = [](Runtime& rt) {
        (void)candyupgradesscreen::create(rt);
        return true;
    };
    audit("super_top", playerSave({{"OwnedSuperGrandma", 3}, {"BoughtSuperGrandmaGold", 1}}), open);
    // Scrolled on to the first locked rows, past the last one bought.
    audit("super_locked_rows", playerSave({{"OwnedSuperGrandma", 3}, {"BoughtSuperGrandmaGold", 1}, {"OwnedSuperRV", 1}}),
          [](Runtime& rt) {
              // A negative y moves the content up by 170 points. The offset is fixed, so a change
              // in row height or order shifts which rows the picture shows.
              candyupgradesscreen::create(rt).list().list()->setScrollPosition(0, -170);
              return true;
          });
    audit("super_still_locked", playerSave(), open, [](pf::Driver& d) {
        // The tab is found by object name and tapped at its centre, the same route a player's
        // touch takes. Without an object of that name no tap is made.
        if (pf::DisplayObject* tab = d.firstByName("tabSPECIAL")) {
            const pf::Point c = pf::Driver::centre(*tab);
            d.tap(c.x, c.y);
        }
    });
}

TEST(TieredScreenshots, TheGoldGridAtItsTopAtTheSuperSectionAndWithAPlatinumTier) {
    // Tier 1 wholly golden (platinum), the Tree's gold alone, the rest of tier 2 unowned.
    settings::Value save = {{"OwnedWell", 2}, {"OwnedStand", 4}, {"OwnedTree", 9}, {"BoughtTreeGold", 1},
                            {"OwnedSuperGrandma", 3}, {"OwnedSuperRV", 1}, {"BoughtSuperGrandmaGold", 1},
                            {"PlayerCurrencyHard", 60}};
    for (const char* k : {"CookiePress", "Baker", "Dispenser", "Well", "Stand"})
        save[std::string("Bought") + k + "Gold"] = 1;
    // The 60 here replaces the 250 of playerSave, so this grid is seen with few Rainbow Cookies
    // and no gold version bought.
    audit("gold_grid_top", playerSave({{"PlayerCurrencyHard", 60}}), [](Runtime& rt) {
        (void)goldupgradesscreen::create(rt);
        return true;
    });
    audit("gold_grid_platinum", playerSave(save), [](Runtime& rt) {
        (void)goldupgradesscreen::create(rt);
        return true;
    });
    audit("gold_grid_super", playerSave(save), [](Runtime& rt) {
        goldupgradesscreen::create(rt).scrollToSuper();
        return true;
    });
}

// Baker's gold is bought and 40 Rainbow Cookies remain, which is exactly the price of the Cookie
// Press's gold version. One list therefore holds a bought row, an affordable one and, further
// down, dark ones.
TEST(TieredScreenshots, TheGoldListWithDarkAndBoughtRows) {
    const settings::Value save = playerSave({{"BoughtBakerGold", 1}, {"PlayerCurrencyHard", 40}});
    audit("gold_list", save, [](Runtime& rt) {
        (void)goldupgradeslistscreen::create(rt);
        return true;
    });
    // On to the first structures not owned.
    audit("gold_list_dark", save, [](Runtime& rt) {
        goldupgradeslistscreen::create(rt).list().list()->setScrollPosition(0, -120);
        return true;
    });
}

TEST(TieredScreenshots, TheBakeryScreenWithLockedAndAffordableRows) {
    // Two bakeries bought: the first row affordable, the second short, the rest locked.
    settings::Value save = playerSave({{"BakeryNormalDate", "2024-03-01"}, {"BakeryPirateDate", "2024-03-02"},
                                       {"PlayerCurrency", 3e12}, {"OwnedStructBakeryNormal", 4}});
    audit("bakery", save, [](Runtime& rt) {
        (void)bakerybuildingupgradesscreen::create(rt);
        return true;
    });
    audit("bakery_x25", save,
          [](Runtime& rt) {
              (void)bakerybuildingupgradesscreen::create(rt);
              return true;
          },
          [](pf::Driver& d) {
              // Two taps take the small-increment cycle from 1 to 5 to 25, which gives the picture
              // its name. The toggle is looked up again on each pass, so no pointer to it is held
              // across a tap.
              for (int i = 0; i < 2; ++i)
                  if (pf::DisplayObject* toggle = d.firstByName("buyQuantity")) {
                      const pf::Point c = pf::Driver::centre(*toggle);
                      d.tap(c.x, c.y);
                  }
          });
}

}  // namespace
