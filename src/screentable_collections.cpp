// The screen table's collections/ screens.
#include "screentable_kit.h"

#include <string>

#include "catalogue/showcaselist.h"
#include "collections/hiddenegganimation1.h"
#include "collections/hiddensecretanimation.h"
#include "collections/hiddenshadow.h"
#include "collections/showcaselevelscreen.h"
#include "collections/showcasescreen.h"
#include "core/currencymanager.h"
#include "core/settings.h"
#include "menus/mainmenuscreen.h"
#include "platform/standins/accelerometer.h"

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
}

}  // namespace dd::screentable
