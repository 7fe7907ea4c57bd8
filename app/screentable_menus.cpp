// The screen table's menus/ screens.
#include "app/screentable_kit.h"

#include <algorithm>
#include <string>

#include "catalogue/buildinglist.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/tipjarmanager.h"
#include "menus/customalertsecrets.h"
#include "menus/customalertsettings.h"
#include "menus/customalertstats.h"
#include "menus/extrasscreen.h"
#include "menus/mainmenuscreen.h"
#include "menus/settingsscreen.h"
#include "menus/upgradesscreennew.h"
#include "online/teamdialog.h"
#include "platform/nativeui/native_ui.h"
#include "platform/widgets/scroll_view.h"
#include "scene/balance.h"
#include "scene/construction.h"
#include "scene/income.h"

namespace dd::screentable {
namespace {

// A bakery far along: every tile unlocked, and the piggy bank full.
void seedUnlockedHub(Runtime& rt) {
    buildingList::setQuantityOwned(rt, "s20", 200);
    game::recalculateCps(rt);
    settings::saveVar(rt, "TipJarValue", tipjarmanager::getMaxHoldingAmount(rt));
}

// An Extras list whose version has been rated once, on a save with every secret found.
void seedRatedExtras(Runtime& rt) {
    settings::saveVar(rt, "RateCount", 1);
    settings::saveVar(rt, extrasscreen::ratedKey(rt), 1);
    for (int i = 1; i <= 7; ++i) settings::saveVar(rt, "SecretFound" + std::to_string(i), 1);
}

// The Profile popup beside the Menu, which stands aside as its PROFILE entry leaves it.
customalertsettings::Profile& profileBesideTheMenu(Runtime& rt) {
    screens::HalfSlider& menu = mainmenuscreen::openFromField(rt);
    menu.animateHalfOff();
    return customalertsettings::create(rt, &menu);
}

// The Settings list and its scroll view.
pf::ScrollView* openSettingsList(Runtime& rt) {
    screens::FullScreen& s = settingsscreen::open(rt);
    pf::ScrollView* list = nullptr;
    s.group()->forEach([&](pf::DisplayObject& o) {
        if (!list && o.name == "settingsList") list = dynamic_cast<pf::ScrollView*>(&o);
    });
    return list;
}

// The Settings list scrolled to a share of its length (0 the top, 1 the end).
void openSettingsScrolled(Runtime& rt, double share) {
    if (pf::ScrollView* list = openSettingsList(rt))
        list->setScrollPosition(0, std::min(0.0, list->viewHeight() - list->scrollHeight()) * share);
}

// A tap on the info icon of the Music row, near the list's top.
void tapMusicInfo(pf::Driver& d) {
    auto* row = dynamic_cast<pf::Group*>(d.firstByName("Music"));
    pf::DisplayObject* icon = nullptr;
    if (row)
        row->forEach([&](pf::DisplayObject& o) {
            if (!icon && o.name == "infoIcon") icon = &o;
        });
    if (!icon) return;
    const pf::Point c = pf::Driver::centre(*icon);
    d.tap(c.x, c.y);
    d.wait(400);
}

// Steps for the support code's "Copied!": a touch on the code at the list's end, then the list
// moved so that the words, which float at the screen's middle, lie over the lower half of the
// Export Save row, clear of its texts, as a player may well see them.
void copySupportCode(pf::Driver& d) {
    pf::DisplayObject* code = d.firstByName("supportCode");
    auto* list = dynamic_cast<pf::ScrollView*>(d.firstByName("settingsList"));
    pf::DisplayObject* row = d.firstByName("Export Save");
    if (!code || !list || !row) return;
    const pf::Point c = pf::Driver::centre(*code);
    d.press(c.x, c.y);
    d.wait(100);
    constexpr double kRowLowerHalf = 18, kMiddle = 240;
    list->setScrollPosition(0, list->scrollPosition().y + kMiddle - kRowLowerHalf - pf::Driver::centre(*row).y);
}

// A menu hub with a start screen: the game's hub opens one the game's table holds itself; one that
// only the harness opens (a sample, a screen that needs its caller's) opens as the hub slides away.
void openWithStartScreen(Runtime& rt, const std::string& start,
                         upgradesscreennew::Hub* (*hub)(Runtime&, std::string_view start)) {
    const Request r = parse(start);
    if (r.arg.empty() && screens::opens(rt, r.name)) {
        (void)hub(rt, start);
        return;
    }
    upgradesscreennew::Hub* shown = hub(rt, {});
    if (open(rt, start)) shown->animateOff();
}

}  // namespace

void addMenusScreens(std::vector<Entry>& t) {
    // mainmenuscreen:ENTRY presses that entry once the Menu has popped in (Profile, More,
    // Showcase, Prestige); mainmenuscreen:full opens it with the piggy bank at its cap.
    t.push_back(Entry{.name = "mainmenuscreen",
                      .open = [](Runtime& rt, const std::string& arg) {
                          if (arg == "full") {
                              settings::saveVar(rt, "TipJarValue", tipjarmanager::getMaxHoldingAmount(rt));
                              (void)mainmenuscreen::openFromField(rt);
                              return true;
                          }
                          bool known = arg.empty();
                          for (std::string_view name : mainmenuscreen::kEntryNames) known = known || arg == name;
                          if (!known) return false;
                          (void)mainmenuscreen::openFromField(rt, arg);
                          return true;
                      },
                      // The banner wiggles once as it comes; it is looked at when it has settled.
                      .views = {{}, {.arg = "full", .state = "banner settled", .steps = [](pf::Driver& d) { d.wait(1000); }}}});
    t.push_back(plain("customalertsettings", [](Runtime& rt) { (void)profileBesideTheMenu(rt); }));
    // The Stats panel, with the values of the secret's pattern lit in one view.
    std::vector<std::string> pattern;
    for (int n = 1; n <= customalertstats::kRows; ++n)
        if (customalertstats::kPattern[static_cast<std::size_t>(n - 1)]) pattern.push_back("statTap" + std::to_string(n));
    t.push_back(plain("customalertstats",
                      [](Runtime& rt) {
                          customalertsettings::Profile& profile = profileBesideTheMenu(rt);
                          profile.slider().animateHalfOff();
                          (void)customalertstats::create(rt, &profile.slider());
                      },
                      {{}, {.state = "secret found", .steps = tapNamed(pattern)}}));
    // customalertsecrets:N shows secret N (1 to 4) found.
    t.push_back(Entry{.name = "customalertsecrets",
                      .open = [](Runtime& rt, const std::string& arg) {
                          if (!arg.empty()) {
                              if (arg.size() != 1 || arg[0] < '1' || arg[0] > '4') return false;
                              settings::saveVar(rt, "SecretFound" + arg, 1);
                          }
                          customalertsettings::Profile& profile = profileBesideTheMenu(rt);
                          profile.slider().animateHalfOff();
                          (void)customalertsecrets::create(rt, &profile.slider());
                          return true;
                      },
                      .views = {{}, {.arg = "3"}}});
    // upgradesscreennew: the menu hub as a back button builds it (`left`: in from the left),
    // `rich` on a bakery far along with the piggy bank full, `online` with online play on; any
    // other argument is a start screen, opened at once as the hub slides away.
    t.push_back(Entry{.name = "upgradesscreennew",
                      .open = [](Runtime& rt, const std::string& arg) {
                          if (arg == "rich") seedUnlockedHub(rt);
                          if (arg == "online") rt.globals().multiplayerEnabled = true;
                          if (arg.empty() || arg == "left" || arg == "rich" || arg == "online")
                              return screens::open(rt, "upgradesscreennew", screens::parseSide(arg));
                          if (!find(parse(arg).name)) return false;
                          openWithStartScreen(rt, arg, [](Runtime& r, std::string_view start) {
                              return &upgradesscreennew::create(r, screens::Side::Right, start);
                          });
                          return true;
                      },
                      .views = {{},
                                {.arg = "rich"},
                                {.arg = "online"},
                                {.state = "a locked tile tapped", .steps = tapNamedWaiting({"Showcase"}, 400)}}});
    // upgradesscreennewalt: the older menu hub, which nothing opens (`rich`: far along, with
    // three Friend Points); any other argument is a start screen, as for the hub.
    t.push_back(Entry{.name = "upgradesscreennewalt",
                      .open = [](Runtime& rt, const std::string& arg) {
                          if (arg == "rich") {
                              seedUnlockedHub(rt);
                              settings::saveVar(rt, "FCCount", 3);
                          }
                          if (arg.empty() || arg == "rich") return screens::open(rt, "upgradesscreennewalt");
                          if (!find(parse(arg).name)) return false;
                          openWithStartScreen(rt, arg, [](Runtime& r, std::string_view start) {
                              return &upgradesscreennew::createOlder(r, start);
                          });
                          return true;
                      },
                      .views = {{}, {.arg = "rich"},
                                {.state = "a locked tile tapped", .steps = tapNamedWaiting({"Extras"}, 400)}}});
    // changebakeryname:TEXT, over the menu hub: the dialog as its bakery label opens it, the hub
    // hearing its closes, with TEXT typed in (the field raised above the keyboard).
    t.push_back(Entry{.name = "changebakeryname",
                      .open = [](Runtime& rt, const std::string& typed) {
                          teamdialog::Dialog& d = upgradesscreennew::create(rt).nameBakery();
                          pf::NativeUi* ui = rt.services().nativeUi;
                          if (!typed.empty() && ui && d.field()) {
                              ui->setKeyboardFocus(d.field());
                              ui->typeText(typed);
                          }
                          return true;
                      },
                      .views = {{}, {.arg = "Sprinkle Bakery"}}});
    // secondarystructscreen: the SPECIAL list as the hub's Special tile opens it (`left`: in from
    // the left, as the back buttons of its screens bring it), `rich` on a bakery far along.
    t.push_back(asInGame("secondarystructscreen", {{"rich", seedUnlockedHub}},
                         {{},
                          {.arg = "rich"},
                          {.state = "a locked row tapped", .steps = tapNamedWaiting({"BakeryView"}, 400)}}));
    // settingsscreen: the Settings list as the Extras list opens it (`left`: in from the left, as
    // the support gifts' back brings it); `middle` and `end` scrolled halfway and to its footer.
    t.push_back(Entry{.name = "settingsscreen",
                      .open = [](Runtime& rt, const std::string& arg) {
                          if (arg == "middle" || arg == "end") {
                              openSettingsScrolled(rt, arg == "end" ? 1 : 0.5);
                              return true;
                          }
                          return (arg.empty() || arg == "left") &&
                                 screens::open(rt, "settingsscreen", screens::parseSide(arg));
                      },
                      .views = {{},
                                {.arg = "middle"},
                                {.state = "an info icon tapped", .steps = tapMusicInfo},
                                {.arg = "end"},
                                {.arg = "end", .state = "the support code copied", .steps = copySupportCode}}});
    // extrasscreen: the Extras list as the hub's Profile tile opens it (`left`: in from the left),
    // `rated` once this version is rated, with every secret found.
    t.push_back(asInGame("extrasscreen", {{"rated", seedRatedExtras}},
                         {{},
                          {.arg = "rated"},
                          {.state = "the rating question", .steps = tapNamedWaiting({"FeedbackView"}, 400)}}));
}

}  // namespace dd::screentable
