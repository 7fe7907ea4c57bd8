// The screen table's collections/ screens.
#include "screentable_kit.h"

#include <string>

#include "catalogue/showcaselist.h"
#include "collections/customalertshowcaselevel.h"
#include "collections/hiddenegganimation1.h"
#include "collections/hiddensecretanimation.h"
#include "collections/hiddenshadow.h"
#include "catalogue/themelist.h"
#include "collections/secretsscreen.h"
#include "collections/showcaselevelscreen.h"
#include "collections/showcasescreen.h"
#include "collections/statsscreen.h"
#include "collections/themeupgradesscreen.h"
#include "core/currencymanager.h"
#include "core/settings.h"
#include "menus/mainmenuscreen.h"
#include "platform/standins/accelerometer.h"
#include "scene/game.h"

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

// A screen of this folder that takes one sample argument besides none.
Entry withSample(std::string name, std::string sample, void (*seed)(Runtime&),
                 void (*open)(Runtime&), std::vector<View> views) {
    return Entry{.name = std::move(name),
                 .open = [sample = std::move(sample), seed, open](Runtime& rt, const std::string& arg) {
                     if (arg == sample) seed(rt);
                     else if (!arg.empty()) return false;
                     open(rt);
                     return true;
                 },
                 .views = std::move(views)};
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
    t.push_back(Entry{.name = "showcaselevelscreen",
                      .open = [](Runtime& rt, const std::string& arg) {
                          if (arg == "rich")
                              currencymanager::setCurrencyAvailablePrestige(rt, showcaseList::unlockAmounts().front());
                          else if (arg == "max")
                              settings::saveVar(rt, "ShowcaseLevel", static_cast<double>(showcaseList::unlockAmounts().size()));
                          else if (!arg.empty())
                              return false;
                          (void)showcaselevelscreen::create(rt);
                          return true;
                      },
                      .views = {{}, {.arg = "rich"}, {.arg = "max"}}});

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
    t.push_back(Entry{.name = "hiddenshadow",
                      .open = [](Runtime& rt, const std::string& arg) {
                          if (arg == "disabled") settings::saveVar(rt, hiddenshadow::kKey, 0);
                          else if (!arg.empty()) return false;
                          (void)hiddenshadow::create(rt);
                          return true;
                      },
                      .views = {{}, {.arg = "disabled"}, {.state = "toggled", .steps = tapNamed({"cardPicture"})}}});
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
                          (void)themeupgradesscreen::create(rt);
                          return true;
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
    t.push_back(withSample("statsscreen", "rich", raiseEveryStat, [](Runtime& rt) { (void)statsscreen::create(rt); },
                           {{}, {.arg = "rich"}}));
    // secretsscreen: the Secrets list as the Extras list's Secrets row opens it; `found` with every
    // secret found.
    t.push_back(withSample("secretsscreen", "found", findEverySecret, [](Runtime& rt) { (void)secretsscreen::create(rt); },
                           {{},
                            {.state = "a hint bar tapped", .steps = tapNamedWaiting({"secretOldSchool"}, 400)},
                            {.arg = "found"},
                            {.arg = "found", .state = "an info", .steps = tapInTopRow("infoIcon")}}));
}

}  // namespace dd::screentable
