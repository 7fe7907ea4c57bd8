// The screen table's collections/ screens.
#include "app/screentable_kit.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "catalogue/collectiblelist.h"
#include "catalogue/showcaselist.h"
#include "catalogue/themelist.h"
#include "collections/achievementinfo.h"
#include "collections/collectiblesscreen.h"
#include "collections/customalertachievements.h"
#include "collections/customalertshowcaselevel.h"
#include "collections/hiddenegganimation1.h"
#include "collections/hiddensecretanimation.h"
#include "collections/hiddenshadow.h"
#include "collections/showcasescreen.h"
#include "collections/statsscreen.h"
#include "collections/themeupgradesscreen.h"
#include "core/currencymanager.h"
#include "core/settings.h"
#include "menus/customalertsettings.h"
#include "menus/mainmenuscreen.h"
#include "platform/standins/accelerometer.h"
#include "scene/balance.h"

namespace dd::screentable {
namespace {

// The shelf beside the Menu, as the Menu's SHOWCASE entry opens it.
showcasescreen::Shelf& shelfBesideTheMenu(Runtime& rt) {
    screens::HalfSlider& menu = mainmenuscreen::openFromField(rt);
    menu.animateHalfOff();
    return showcasescreen::create(rt, &menu);
}

// Steps that turn the shelf `n` pages to the right.
std::function<void(pf::Driver&)> turnPages(int n) {
    std::vector<std::string> taps(static_cast<std::size_t>(n), "arrowRight");
    return tapNamedWaiting(std::move(taps), 50);
}

// The achievement card's options as a JSON object {"entryNum": N, "found": 0 or 1}; none: the
// first record, not found.
std::optional<achievementinfo::Options> cardOptions(const std::string& arg) {
    achievementinfo::Options o;
    if (arg.empty()) return o;
    const nlohmann::json fields = nlohmann::json::parse(arg, nullptr, false);
    if (!fields.is_object()) return std::nullopt;
    const nlohmann::json n = fields.value("entryNum", nlohmann::json(1)), f = fields.value("found", nlohmann::json(0));
    if (!n.is_number_integer() || !f.is_number_integer() || (f != 0 && f != 1)) return std::nullopt;
    o.entryNum = n.get<int>();
    o.found = f.get<int>();
    return o;
}

// Marks collectibles found, in the save and in the catalogue's records.
void findCollectibles(Runtime& rt, int common, int special) {
    auto mark = [&rt](collectibleList::CollectibleTable& table, const std::vector<std::string>& order, int n,
                      const std::string& prefix) {
        for (int i = 0; i < n && i < static_cast<int>(order.size()); ++i) {
            table[order[static_cast<std::size_t>(i)]].found = 1;
            settings::saveVar(rt, prefix + order[static_cast<std::size_t>(i)], 1);
        }
    };
    mark(collectibleList::collectibleTable(rt), collectibleList::getConversionTable(rt), common, "Found");
    mark(collectibleListSpecial::collectibleTable(rt), collectibleListSpecial::getConversionTable(rt), special,
         "FoundSpecial");
}

// The record of a common or special collectible key.
const collectibleList::CollectibleRecord* collectible(Runtime& rt, const std::string& key) {
    for (collectibleList::CollectibleTable* table :
         {&collectibleList::collectibleTable(rt), &collectibleListSpecial::collectibleTable(rt)})
        if (auto it = table->find(key); it != table->end()) return &it->second;
    return nullptr;
}

// A bakery far along: every listed theme unlocked.
void unlockEveryTheme(Runtime& rt) {
    for (const std::string& key : themeupgradesscreen::listedThemes()) {
        settings::saveVar(rt, "BoughtTheme" + key, 1);
        if (themeList::ThemeRecord* r = themeList::find(rt, key)) r->bought = 1;
    }
}

// Cookies for the cheaper themes on sale, and both secret themes found.
void seedThemeSale(Runtime& rt) {
    game::modifyCookieCount(rt, 1e9 - game::getCookieCount(rt));
    settings::saveVar(rt, "SecretFound3", 1);
    settings::saveVar(rt, "SecretFound5", 1);
}

// A save with every counter of the Stats list raised, some past the comma groups.
void raiseEveryStat(Runtime& rt) {
    double n = 7;
    for (const statsscreen::Row& row : statsscreen::rows()) {
        settings::saveVar(rt, row.key, n);
        n = n * 13 + 1234;
    }
    settings::saveVar(rt, "StatFirstPlay", "December 27, 2026");
}

void findEverySecret(Runtime& rt) {
    for (int i = 1; i <= 7; ++i) settings::saveVar(rt, "SecretFound" + std::to_string(i), 1);
    settings::saveVar(rt, "SecretUnstableActive", 1);
}

// Steps that tap the first row's object of that name (the top row of the list, in view), then
// wait for the popup it opens.
std::function<void(pf::Driver&)> tapInTopRow(std::string name) {
    return [name = std::move(name)](pf::Driver& d) {
        const std::vector<pf::DisplayObject*> found = d.findByName(name);
        if (!found.empty()) {
            const pf::Point c = pf::Driver::centre(*found.front());
            d.tap(c.x, c.y);
        }
        d.wait(400);
    };
}

}  // namespace

void addCollectionsScreens(std::vector<Entry>& t) {
    // showcasescreen: the shelf beside the Menu; the audit turns to each page.
    t.push_back(plain("showcasescreen", [](Runtime& rt) { (void)shelfBesideTheMenu(rt); },
                      {{},
                       {.state = "page 2", .steps = turnPages(1)},
                       {.state = "page 3", .steps = turnPages(2)},
                       {.state = "page 4", .steps = turnPages(3)}}));
    // customalertshowcase:NAME: the card of item NAME (default Bronze1) over the shelf.
    t.push_back(Entry{.name = "customalertshowcase",
                      .open = [](Runtime& rt, const std::string& arg) {
                          showcaseList::ShowcaseItem* item = showcaseList::find(rt, arg.empty() ? "Bronze1" : arg);
                          if (!item) return false;
                          shelfBesideTheMenu(rt).openCard(*item);
                          return true;
                      },
                      .views = {{}, {.arg = "Gift1"}, {.arg = "Gold16"}}});
    // customalertshowcaselevel:NAME: the older card of item NAME (default Bronze1) with its star
    // level and the upgrade allowed, opened from nothing.
    t.push_back(Entry{.name = "customalertshowcaselevel",
                      .open = [](Runtime& rt, const std::string& arg) {
                          showcaseList::ShowcaseItem* item = showcaseList::find(rt, arg.empty() ? "Bronze1" : arg);
                          if (!item) return false;
                          (void)customalertshowcaselevel::create(rt, *item, true);
                          return true;
                      },
                      .views = {{}, {.arg = "Gold16"},
                                {.state = "the upgrade question", .steps = tapNamedWaiting({"cardUpgrade"}, 400)}}});
    // showcaselevelscreen: the restart screen as the showcase hub opens it; `rich` with the
    // Cupcakes for the first restart, `max` at the highest showcase level.
    t.push_back(asInGame("showcaselevelscreen",
                         {{"rich",
                           [](Runtime& rt) {
                               currencymanager::setCurrencyAvailablePrestige(rt, showcaseList::unlockAmounts().front());
                           }},
                          {"max",
                           [](Runtime& rt) {
                               settings::saveVar(rt, "ShowcaseLevel",
                                                 static_cast<double>(showcaseList::unlockAmounts().size()));
                           }}},
                         {{}, {.arg = "rich"}, {.arg = "max"}}));
    // achievementsscreen: the grid from the Extras list (`left`: in from the left); the audit
    // also opens the first icon's popup.
    t.push_back(asInGame("achievementsscreen",
                         {{}, {.state = "first icon tapped", .steps = tapNamedWaiting({"achievement1"}, 400)}}));
    // customalertachievements: the compact panel beside the Profile popup, which stands aside.
    t.push_back(plain("customalertachievements",
                      [](Runtime& rt) {
                          screens::HalfSlider& menu = mainmenuscreen::openFromField(rt);
                          menu.animateHalfOff();
                          customalertsettings::Profile& profile = customalertsettings::create(rt, &menu);
                          profile.slider().animateHalfOff();
                          (void)customalertachievements::create(rt, &profile.slider());
                      },
                      {{}, {.state = "first icon tapped", .steps = tapNamedWaiting({"achievement1"}, 400)}}));
    // achievementinfo:{"entryNum": N, "found": 0 or 1}: the card of record N (default the first,
    // not found).
    t.push_back(Entry{.name = "achievementinfo",
                      .open = [](Runtime& rt, const std::string& arg) {
                          const std::optional<achievementinfo::Options> o = cardOptions(arg);
                          return o && achievementinfo::create(rt, *o) != nullptr;
                      },
                      .views = {{}, {.arg = R"({"entryNum": 432, "found": 1})"}}});
    // medalsscreen: the medals over the field; the audit also opens a medal's popup and the info.
    t.push_back(asInGame("medalsscreen",
                      {{},
                       {.state = "a medal tapped", .steps = tapNamedWaiting({"medal9"}, 400)},
                       {.state = "info tapped", .steps = tapNamedWaiting({"medalsInfo"}, 400)}}));
    // journalscreen:POINTS: the journal on a bakery of that many bakery points (default: as saved).
    t.push_back(Entry{.name = "journalscreen",
                      .open = [](Runtime& rt, const std::string& arg) {
                          if (!arg.empty()) {
                              const std::optional<double> points = bagAmount(arg, 0);
                              if (!points || *points > 700) return false;
                              // Bakery points are the whole part of the natural logarithm.
                              settings::saveVar(rt, "MasterLifetimeCurrency", *points == 0 ? 0 : std::exp(*points + 0.5));
                          }
                          return screens::open(rt, "journalscreen");
                      },
                      .views = {{}, {.arg = "13"}, {.arg = "200"}}});
    // collectiblesscreen: the collectibles over the field (`some`: three common and one special
    // found, `all`: every one found); the audit also taps a collectible not found.
    t.push_back(asInGame("collectiblesscreen",
                         {{"some", [](Runtime& rt) { findCollectibles(rt, 3, 1); }},
                          {"all", [](Runtime& rt) { findCollectibles(rt, 80, 16); }}},
                         {{}, {.arg = "some"}, {.arg = "all"}}));
    // collectibleinfo:KEY: the card of collectible KEY, common or special (default Airplane).
    t.push_back(Entry{.name = "collectibleinfo",
                      .open = [](Runtime& rt, const std::string& arg) {
                          const collectibleList::CollectibleRecord* r = collectible(rt, arg.empty() ? "Airplane" : arg);
                          if (!r) return false;
                          (void)collectibleinfo::create(rt, *r);
                          return true;
                      },
                      .views = {{}, {.arg = "Pancakes", .state = "settled", .steps = [](pf::Driver& d) { d.wait(1200); }}}});

    // The hidden reveal cards, opened from nothing. hiddenegganimation1:shaken shakes the phone
    // once the egg is up (the shadow card over it); hiddenshadow:disabled opens on a save with
    // the shadow cookie switched off.
    t.push_back(Entry{.name = "hiddenegganimation1",
                      .open = [](Runtime& rt, const std::string& arg) {
                          if (!arg.empty() && arg != "shaken") return false;
                          (void)hiddenegganimation1::create(rt);
                          if (pf::Accelerometer* a = rt.services().accelerometer; a && arg == "shaken") a->shake();
                          return true;
                      },
                      .views = {{}, {.arg = "shaken"}}});
    for (int n = 1; n <= hiddensecretanimation::kCount; ++n)
        t.push_back(Entry{.name = "hiddensecretanimation" + std::to_string(n),
                          .open = [n](Runtime& rt, const std::string&) {
                              // Its argument is ignored, as the card's own is.
                              (void)hiddensecretanimation::create(rt, n);
                              return true;
                          }});
    t.push_back(asInGame("hiddenshadow", {{"disabled", [](Runtime& rt) { settings::saveVar(rt, hiddenshadow::kKey, 0); }}},
                         {{}, {.arg = "disabled"}, {.state = "toggled", .steps = tapNamed({"cardPicture"})}}));
    // themeupgradesscreen: the themes screen as the SPECIAL list's Themes row opens it; `unlocked`
    // with every theme unlocked.
    // `sell`: the older selling form, opened from nothing; `sellrich` with cookies for some themes
    // and both secret themes found.
    t.push_back(Entry{.name = "themeupgradesscreen",
                      .open = [](Runtime& rt, const std::string& arg) {
                          if (arg == "sell" || arg == "sellrich") {
                              if (arg == "sellrich") seedThemeSale(rt);
                              (void)themeupgradesscreen::create(rt, screens::Side::Right, themeupgradesscreen::Form::Selling);
                              return true;
                          }
                          if (arg == "unlocked") unlockEveryTheme(rt);
                          else if (!arg.empty()) return false;
                          return screens::open(rt, "themeupgradesscreen");
                      },
                      .views = {{},
                                {.arg = "unlocked"},
                                {.arg = "unlocked", .state = "a theme's info", .steps = tapInTopRow("infoIcon")},
                                {.arg = "sell"},
                                {.arg = "sellrich"},
                                {.arg = "sellrich", .state = "a theme bought", .steps = tapInTopRow("useHalloween")},
                                {.arg = "sellrich", .state = "scrolled", .steps = [](pf::Driver& d) {
                                     for (int i = 0; i < 6; ++i) d.swipe(160, 420, 160, 80, 200);
                                     d.wait(1500);
                                 }}}});
    // statsscreen: the Stats list as the Extras list's Stats row opens it; `rich` with every
    // counter raised.
    t.push_back(asInGame("statsscreen", {{"rich", raiseEveryStat}}, {{}, {.arg = "rich"}}));
    // secretsscreen: the Secrets list as the Extras list's Secrets row opens it; `found` with every
    // secret found.
    t.push_back(asInGame("secretsscreen", {{"found", findEverySecret}},
                         {{},
                          {.state = "a hint bar tapped", .steps = tapNamedWaiting({"secretOldSchool"}, 400)},
                          {.arg = "found"},
                          {.arg = "found", .state = "an info", .steps = tapInTopRow("infoIcon")}}));
    // anniversarytokensscreen: the one-row token list that nothing opens.
    t.push_back(asInGame("anniversarytokensscreen",
                         {{}, {.state = "the token's info", .steps = tapNamedWaiting({"infoIcon"}, 400)}}));
}

}  // namespace dd::screentable
