// The screen table's collections/ screens.
#include "screentable_kit.h"

#include <string>

#include "catalogue/showcaselist.h"
#include "collections/showcaselevelscreen.h"
#include "collections/showcasescreen.h"
#include "core/currencymanager.h"
#include "core/settings.h"
#include "menus/mainmenuscreen.h"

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
}

}  // namespace dd::screentable
