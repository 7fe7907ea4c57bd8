// The screen table's shops/ screens.
#include "app/screentable_kit.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "catalogue/gamelist.h"
#include "core/currencymanager.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/tipjarmanager.h"
#include "menus/upgradesscreennew.h"
#include "prestige/shopscreen.h"
#include "scene/construction.h"
#include "scene/game.h"
#include "scene/game_state.h"
#include "scene/income.h"
#include "shops/buildingupgradesscreen.h"
#include "shops/buyquantitytestscreen.h"
#include "shops/commoncookiesscreen.h"
#include "shops/commonstructuresscreen.h"
#include "shops/commonupgradesscreen.h"
#include "shops/cookieupgradescreen.h"
#include "shops/epiclist.h"
#include "shops/gameupgradesscreen.h"
#include "shops/shoppanel.h"
#include "shops/singlelistdesserts.h"
#include "shops/storescreen.h"
#include "shops/storetimewarppopup.h"

namespace dd::screentable {
namespace {

// An EPIC tab as the player reaches it: its panel opened from the field with EPIC chosen, as the
// game does. The samples prepare the save first: `rich` Rainbow Cookies for most rows with a few
// levels bought and one row at its top, `finished` every row at its top. The tabs read their
// levels when they are built, so a sample gets a further panel of its own. `super` (Structures
// only) opens a further panel with the older layout of the tab, the super structures, and Rainbow
// Cookies for the first few.
struct EpicTab {
    game::KeptPanel (*create)(Runtime&);
    std::span<const std::string_view> (*order)();
    game::KeptPanel (*olderLayout)(Runtime&) = nullptr;
};

game::KeptPanel superStructuresPanel(Runtime& rt) {
    return buildingupgradesscreen::create(rt, buildingupgradesscreen::EpicLayout::SuperStructures);
}

bool seedEpicSample(Runtime& rt, std::span<const std::string_view> order, const std::string& arg) {
    if (arg == "finished") {
        epiclist::finishAll(rt, order);
    } else if (arg == "rich") {
        const std::pair<std::size_t, int> levels[] = {{0, 3}, {1, 99}, {3, 2}};
        for (const auto& [row, level] : levels) {
            gameList::UpgradeRecord& r = gameList::upgrade(rt, order[row]);
            gameList::setLevel(rt, r, std::min(level, gameList::maxLevel(r)));
        }
        currencymanager::setCurrencyAvailableHard(rt, 20000);
        game::setAllGameUpgrades(rt);
        game::reloadHardCurrencyText(rt);
    } else {
        return false;
    }
    return true;
}

Entry epicTab(std::string name, EpicTab tab) {
    auto open = [tab, name](Runtime& rt, const std::string& arg) {
        if (arg.empty()) return screens::open(rt, name);
        const bool older = tab.olderLayout && arg == "super";
        if (older) {
            currencymanager::setCurrencyAvailableHard(rt, 20000);
            game::reloadHardCurrencyText(rt);
        }
        if (!older && !seedEpicSample(rt, tab.order(), arg)) return false;
        const game::KeptPanel panel = older ? tab.olderLayout(rt) : tab.create(rt);
        if (shops::ShopPanel* p = shops::ShopPanel::of(rt, panel.group)) p->chooseTab(shops::Tab::Epic);
        game::leaveFromGameplayScreen(rt);
        panel.animateOn();
        return true;
    };
    std::vector<View> views{View{}, View{.arg = "rich"}, View{.arg = "finished"},
                            View{.arg = "rich", .state = "scrolled", .steps = [](pf::Driver& d) {
                                     d.swipe(160, 400, 160, 150, 300);
                                 }}};
    if (tab.olderLayout) {
        views.push_back(View{.arg = "super"});
        views.push_back(View{.arg = "super", .state = "three bought", .steps = [](pf::Driver& d) {
                                 for (int i = 0; i < 3; ++i) tapNamed({"buyButton"})(d);
                             }});
    }
    return Entry{.name = std::move(name), .open = std::move(open), .views = std::move(views)};
}

// A buy-quantity toggle on a bare screen, on the key its argument names (none: the module's first).
template <buyquantitytestscreen::Module M>
bool openToggle(Runtime& rt, const std::string& key) {
    return buyquantitytestscreen::open(rt, M, key);
}

Entry toggle(buyquantitytestscreen::Module m, bool (*open)(Runtime&, const std::string&), std::string secondKey) {
    const auto tap = tapNamed({"buyQuantityButton"});
    std::vector<View> views{View{}, View{.state = "one tap", .steps = tap},
                            View{.state = "two taps", .steps = [tap](pf::Driver& d) {
                                     tap(d);
                                     tap(d);
                                 }}};
    if (!secondKey.empty()) views.push_back(View{.arg = std::move(secondKey)});
    return Entry{.name = buyquantitytestscreen::moduleName(m), .open = open, .views = std::move(views)};
}

// The Piggy Bank screen's samples: `full` a jar filled to its capacity at level 3 with the free
// opening used yesterday, `nonmember` the screen of a player who is not a member (start-up makes
// every player one again next time).
void seedFullJar(Runtime& rt) {
    settings::saveVar(rt, "StatTipJarOpened", 2);
    settings::saveVar(rt, "LastFreePiggyBank", static_cast<double>(rt.services().clock->epochSeconds()) - 86400);
    settings::saveVar(rt, "TipJarValue", tipjarmanager::getMaxHoldingAmount(rt));
}
void seedNonMember(Runtime& rt) { settings::saveVar(rt, "IsVIP", 0); }

// The hub's full banner as the menu hub shows it: over the hub of a bakery whose jar is full.
void openTipJarBanner(Runtime& rt) {
    settings::saveVar(rt, "TipJarValue", tipjarmanager::getMaxHoldingAmount(rt));
    (void)upgradesscreennew::create(rt);
}

// The premium list as the store hub opens it, or in tab mode with "none".
bool openStorePremium(Runtime& rt, const std::string& arg) {
    return (arg.empty() || arg == "none") && screens::open(rt, "storepremium", {.arg = arg});
}

// The time-warp offer with its own title, or the one a caller gives.
void openTimeWarpOffer(Runtime& rt, const std::string& title) { storetimewarppopup::create(rt, title, {}); }

}  // namespace

void addShopsScreens(std::vector<Entry>& t) {
    // The bottom-bar panels as the bar opens them: the scene's kept panel pops in.
    t.push_back(asInGame("buildingupgradesscreen", {{"rich", &commonstructuresscreen::seedRichSample}},
                               {View{}, View{.arg = "rich"}, View{.state = "EPIC", .steps = tapNamed({"epicTab"})},
                                View{.arg = "rich", .state = "scrolled", .steps = [](pf::Driver& d) {
                                         d.swipe(160, 400, 160, 150, 300);
                                     }}}));
    t.push_back(asInGame("gameupgradesscreen", {{"rich", &commonupgradesscreen::seedRichSample}},
                               {View{}, View{.arg = "rich"}, View{.state = "EPIC", .steps = tapNamed({"epicTab"})},
                                View{.arg = "rich", .state = "scrolled", .steps = [](pf::Driver& d) {
                                         d.swipe(160, 400, 160, 150, 300);
                                     }}}));
    t.push_back(asInGame("cookieupgradescreen", {{"rich", &commoncookiesscreen::seedRichSample}},
                               {View{}, View{.arg = "rich"}, View{.state = "EPIC", .steps = tapNamed({"epicTab"})},
                                View{.arg = "rich", .state = "scrolled", .steps = [](pf::Driver& d) {
                                         d.swipe(160, 400, 160, 150, 300);
                                     }}}));
    t.push_back(epicTab("epicstructuresscreen", {.create = &buildingupgradesscreen::create,
                                                 .order = &gameList::epicStructureTabOrder,
                                                 .olderLayout = &superStructuresPanel}));
    t.push_back(epicTab("epicupgradesscreen",
                        {.create = &gameupgradesscreen::create, .order = &gameList::epicTabOrder}));
    t.push_back(epicTab("epiccookiesscreen",
                        {.create = &cookieupgradescreen::create, .order = &gameList::epicCookieTabOrder}));
    using buyquantitytestscreen::Module;
    t.push_back(toggle(Module::GameUpgrade, &openToggle<Module::GameUpgrade>, ""));
    t.push_back(toggle(Module::Quick, &openToggle<Module::Quick>, "StructureBuySpeed"));
    t.push_back(toggle(Module::QuickSmallIncrements, &openToggle<Module::QuickSmallIncrements>, "SpecialStructSpeed"));
    // The Piggy Bank screen as the HUD's button opens it.
    t.push_back(asInGame("tipjarscreen", {{"full", seedFullJar}, {"nonmember", seedNonMember}},
                         {View{}, View{.state = "opened", .steps = tapNamed({"piggyBank"})},
                          View{.state = "two openings", .steps = tapNamedWaiting({"openButton", "openButton"}, 50)},
                          View{.arg = "full"}, View{.arg = "nonmember"},
                          View{.state = "info", .steps = tapNamed({"infoIcon"})}}));
    // storescreen:left comes in from the left; storescreen:buttons and storescreen:tallrows are
    // the two older layouts that nothing opens.
    t.push_back(Entry{.name = "storescreen",
                      .open = [](Runtime& rt, const std::string& arg) {
                          if (arg.empty() || arg == "left")
                              return screens::open(rt, "storescreen", screens::parseSide(arg));
                          if (arg == "buttons") storescreen::create(rt, screens::Side::Right, storescreen::Layout::Buttons);
                          else if (arg == "tallrows") storescreen::create(rt, screens::Side::Right, storescreen::Layout::TallRows);
                          else return false;
                          return true;
                      },
                      .views = {View{}, View{.arg = "left"},
                                View{.state = "scrolled", .steps = [](pf::Driver& d) { d.swipe(160, 300, 160, 150, 300); }},
                                View{.arg = "buttons"}, View{.arg = "tallrows"}}});
    t.push_back(Entry{.name = "storepremium",
                      .open = &openStorePremium,
                      .views = {View{}, View{.arg = "none"},
                                View{.state = "info", .steps = tapNamed({"infoIcon"})},
                                View{.arg = "none", .state = "locked tab", .steps = tapNamed({"tabDARK"})},
                                View{.state = "scrolled", .steps = [](pf::Driver& d) {
                                         d.swipe(160, 400, 160, 100, 300);
                                     }}}});
    t.push_back(withText("storetimewarppopup", "", &openTimeWarpOffer,
                         {View{}, View{.arg = "You need 1.23 B more cookies"},
                          View{.state = "14 days", .steps = tapNamedWaiting({"duration14Day"}, 200)},
                          View{.state = "no duration", .steps = tapNamedWaiting({"yesButton"}, 400)}}));
    t.push_back(plain("tipjarbanner", &openTipJarBanner,
                      {View{}, View{.state = "screen", .steps = tapNamed({"tipjarbanner"})}}));
    // shopscreen:TAB: the tabbed shop, opened from nothing, with the tab TAB pressed
    // ("dispose", "goldstructures"; the Golden Cookie tab is on as it opens).
    t.push_back(Entry{.name = "shopscreen",
                      .open = [](Runtime& rt, const std::string& arg) {
                          int tab = -1;
                          for (int i = 0; i < shopscreen::kTabCount; ++i)
                              if (arg == shopscreen::kTabNames[static_cast<std::size_t>(i)]) tab = i;
                          if (!arg.empty() && tab < 0) return false;
                          shopscreen::Shop& shop = shopscreen::create(rt);
                          if (tab > 0) shop.pressTab(tab);
                          return true;
                      },
                      .views = {View{}, View{.arg = "dispose"}, View{.arg = "goldstructures"}}});
    // commoncookiesscreen:onelist: the single-list dessert shop, opened from nothing; the audit
    // looks at it fresh, answering a bought cookie and scrolled to its end.
    t.push_back(Entry{.name = "commoncookiesscreen",
                      .open = [](Runtime& rt, const std::string& arg) {
                          if (arg != "onelist") return false;
                          (void)singlelistdesserts::create(rt);
                          return true;
                      },
                      .views = {View{.arg = "onelist"},
                                View{.arg = "onelist", .state = "a bought cookie",
                                     .steps = tapNamedWaiting({"buyLabel"}, 400)},
                                View{.arg = "onelist", .state = "scrolled", .steps = [](pf::Driver& d) {
                                         d.swipe(160, 400, 160, 60, 300);
                                         d.swipe(160, 400, 160, 60, 300);
                                     }}}});
}

}  // namespace dd::screentable
