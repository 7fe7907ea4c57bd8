// The screen table's shops/ screens.
#include "screentable_kit.h"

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
#include "menus/upgradesscreennew.h"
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
#include "shops/shopscreen.h"
#include "shops/singlelistdesserts.h"
#include "shops/storepremium.h"
#include "shops/storescreen.h"
#include "shops/storetimewarppopup.h"
#include "shops/tipjarmanager.h"
#include "shops/tipjarscreen.h"

namespace dd::screentable {
namespace {

// A bottom-bar panel as its button opens it: the field is left and the scene's kept panel pops
// in, so the bottom bar reopens this one panel and the other screens' refreshes reach it. Asked
// for while the scene is up but its panels are still to come (they follow it by 50 ms: an
// opening at start), the kept panel pops in the frame it is built. Only with no scene at all is
// a further panel made for the opener, which closes to the field the same way.
// `samples` names the arguments the panel takes: each prepares the save before the panel opens.
using Sample = std::pair<std::string, void (*)(Runtime&)>;
Entry bottomBarPanel(std::string name, std::string kind, game::KeptPanel (*create)(Runtime&),
                     std::vector<Sample> samples = {}, std::vector<View> views = {View{}}) {
    auto open = [kind = std::move(kind), create, samples = std::move(samples)](Runtime& rt, const std::string& arg) {
        if (!arg.empty()) {
            auto it = std::find_if(samples.begin(), samples.end(), [&](const Sample& s) { return s.first == arg; });
            if (it == samples.end()) return false;
            it->second(rt);
        }
        if (game::showKeptPanel(rt, kind)) return true;
        if (game::state(rt).display.sceneGroup) {
            auto waiting = std::make_shared<pf::ListenerId>();
            *waiting = rt.engine().addFrameListener([&rt, kind, waiting](const pf::FrameEvent&) {
                if (game::showKeptPanel(rt, kind)) rt.engine().removeFrameListener(*waiting);
            });
            return true;
        }
        game::KeptPanel panel = create(rt);
        game::leaveFromGameplayScreen(rt);
        panel.animateOn();
        return true;
    };
    return Entry{.name = std::move(name), .open = std::move(open), .views = std::move(views)};
}

// An EPIC tab as the player reaches it: its panel opened from the field with EPIC chosen. The
// samples prepare the save first: `rich` Rainbow Cookies for most rows with a few levels bought
// and one row at its top, `finished` every row at its top. The tabs read their levels when they
// are built, so a sample gets a further panel of its own. `super` (Structures only) opens a
// further panel with the older layout of the tab, the super structures, and Rainbow Cookies for
// the first few.
struct EpicTab {
    std::string kind;
    game::KeptPanel (*create)(Runtime&);
    std::optional<game::KeptPanel> game::Panels::*kept;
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
        return arg.empty();
    }
    return true;
}

Entry epicTab(std::string name, EpicTab tab) {
    auto open = [tab](Runtime& rt, const std::string& arg) {
        const bool older = tab.olderLayout && arg == "super";
        if (older) {
            currencymanager::setCurrencyAvailableHard(rt, 20000);
            game::reloadHardCurrencyText(rt);
        }
        if (!older && !seedEpicSample(rt, tab.order(), arg)) return false;
        const std::optional<game::KeptPanel>& kept = game::state(rt).display.panels.*tab.kept;
        const bool useKept = kept && arg.empty();
        const game::KeptPanel panel = useKept ? *kept : older ? tab.olderLayout(rt) : tab.create(rt);
        if (shops::ShopPanel* p = shops::ShopPanel::of(rt, panel.group)) p->chooseTab(shops::Tab::Epic);
        if (useKept) return game::showKeptPanel(rt, tab.kind);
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

// The Piggy Bank screen as the HUD's button opens it; the samples prepare the save first: `full`
// a jar filled to its capacity at level 3 with the free opening used yesterday, `nonmember` the
// screen of a player who is not a member (start-up makes every player one again next time).
bool openTipJarScreen(Runtime& rt, const std::string& arg) {
    if (arg == "full") {
        settings::saveVar(rt, "StatTipJarOpened", 2);
        settings::saveVar(rt, "LastFreePiggyBank", static_cast<double>(rt.services().clock->epochSeconds()) - 86400);
        settings::saveVar(rt, "TipJarValue", tipjarmanager::getMaxHoldingAmount(rt));
    } else if (arg == "nonmember") {
        settings::saveVar(rt, "IsVIP", 0);
    } else if (!arg.empty()) {
        return false;
    }
    (void)tipjarscreen::open(rt);
    return true;
}

// The hub's full banner as the menu hub shows it: over the hub of a bakery whose jar is full.
void openTipJarBanner(Runtime& rt) {
    settings::saveVar(rt, "TipJarValue", tipjarmanager::getMaxHoldingAmount(rt));
    (void)upgradesscreennew::create(rt);
}

// The premium list as the store hub opens it, or in tab mode with "none".
bool openStorePremium(Runtime& rt, const std::string& arg) {
    if (!arg.empty() && arg != "none") return false;
    (void)storepremium::create(rt, arg);
    return true;
}

// The time-warp offer with its own title, or the one a caller gives.
void openTimeWarpOffer(Runtime& rt, const std::string& title) { storetimewarppopup::create(rt, title, {}); }

}  // namespace

void addShopsScreens(std::vector<Entry>& t) {
    t.push_back(bottomBarPanel("buildingupgradesscreen", "structure", &buildingupgradesscreen::create,
                               {{"rich", &commonstructuresscreen::seedRichSample}},
                               {View{}, View{.arg = "rich"}, View{.state = "EPIC", .steps = tapNamed({"epicTab"})},
                                View{.arg = "rich", .state = "scrolled", .steps = [](pf::Driver& d) {
                                         d.swipe(160, 400, 160, 150, 300);
                                     }}}));
    t.push_back(bottomBarPanel("gameupgradesscreen", "upgrade", &gameupgradesscreen::create,
                               {{"rich", &commonupgradesscreen::seedRichSample}},
                               {View{}, View{.arg = "rich"}, View{.state = "EPIC", .steps = tapNamed({"epicTab"})},
                                View{.arg = "rich", .state = "scrolled", .steps = [](pf::Driver& d) {
                                         d.swipe(160, 400, 160, 150, 300);
                                     }}}));
    t.push_back(bottomBarPanel("cookieupgradescreen", "cookie", &cookieupgradescreen::create,
                               {{"rich", &commoncookiesscreen::seedRichSample}},
                               {View{}, View{.arg = "rich"}, View{.state = "EPIC", .steps = tapNamed({"epicTab"})},
                                View{.arg = "rich", .state = "scrolled", .steps = [](pf::Driver& d) {
                                         d.swipe(160, 400, 160, 150, 300);
                                     }}}));
    t.push_back(epicTab("epicstructuresscreen", {.kind = "structure",
                                                 .create = &buildingupgradesscreen::create,
                                                 .kept = &game::Panels::actualbuildingscreen,
                                                 .order = &gameList::epicStructureTabOrder,
                                                 .olderLayout = &superStructuresPanel}));
    t.push_back(epicTab("epicupgradesscreen", {.kind = "upgrade",
                                               .create = &gameupgradesscreen::create,
                                               .kept = &game::Panels::actualupgradescreen,
                                               .order = &gameList::epicTabOrder}));
    t.push_back(epicTab("epiccookiesscreen", {.kind = "cookie",
                                              .create = &cookieupgradescreen::create,
                                              .kept = &game::Panels::actualcookiescreen,
                                              .order = &gameList::epicCookieTabOrder}));
    using buyquantitytestscreen::Module;
    t.push_back(toggle(Module::GameUpgrade, &openToggle<Module::GameUpgrade>, ""));
    t.push_back(toggle(Module::Quick, &openToggle<Module::Quick>, "StructureBuySpeed"));
    t.push_back(toggle(Module::QuickSmallIncrements, &openToggle<Module::QuickSmallIncrements>, "SpecialStructSpeed"));
    t.push_back(Entry{.name = "tipjarscreen",
                      .open = &openTipJarScreen,
                      .views = {View{}, View{.state = "opened", .steps = tapNamed({"piggyBank"})},
                                View{.state = "two openings", .steps = tapNamedWaiting({"openButton", "openButton"}, 50)},
                                View{.arg = "full"}, View{.arg = "nonmember"},
                                View{.state = "info", .steps = tapNamed({"infoIcon"})}}});
    // storescreen:left comes in from the left; storescreen:buttons and storescreen:tallrows are
    // the two older layouts that nothing opens.
    t.push_back(Entry{.name = "storescreen",
                      .open = [](Runtime& rt, const std::string& arg) {
                          if (arg.empty() || arg == "left") storescreen::create(rt, screens::parseSide(arg));
                          else if (arg == "buttons") storescreen::create(rt, screens::Side::Right, storescreen::Layout::Buttons);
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
