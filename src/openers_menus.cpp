// The game's openers of the menus/ screens.
#include "openers_kit.h"

#include "menus/customalertsecrets.h"
#include "menus/customalertsettings.h"
#include "menus/customalertstats.h"
#include "menus/extrasscreen.h"
#include "menus/mainmenuscreen.h"
#include "menus/secondarystructscreen.h"
#include "menus/settingsscreen.h"
#include "menus/upgradesscreennew.h"

namespace dd::screentable {

void addMenusOpeners(std::vector<Opener>& t) {
    // The Menu popup as the field's Menu button opens it: the field is left first.
    t.push_back(plainOpener("mainmenuscreen", [](Runtime& rt) { (void)mainmenuscreen::openFromField(rt); }));
    t.push_back(besideOpener("customalertsettings", [](Runtime& rt, screens::HalfSlider* parent) {
        (void)customalertsettings::create(rt, parent);
    }));
    t.push_back(besideOpener("customalertstats", [](Runtime& rt, screens::HalfSlider* parent) {
        (void)customalertstats::create(rt, parent);
    }));
    t.push_back(besideOpener("customalertsecrets", [](Runtime& rt, screens::HalfSlider* parent) {
        (void)customalertsecrets::create(rt, parent);
    }));
    // The menu hub; an argument names a start screen, opened at once as the hub slides away.
    t.push_back(Opener{.name = "upgradesscreennew", .open = [](Runtime& rt, const screens::Opening& how) {
                           if (how.side == screens::Side::None || how.beside || !how.record.is_null() || how.onClose)
                               return false;
                           (void)upgradesscreennew::create(rt, how.side, how.arg);
                           return true;
                       }});
    t.push_back(plainOpener("upgradesscreennewalt", [](Runtime& rt) { (void)upgradesscreennew::createOlder(rt); }));
    t.push_back(sidedOpener("secondarystructscreen",
                            [](Runtime& rt, screens::Side side) { (void)secondarystructscreen::create(rt, side); }));
    t.push_back(
        sidedOpener("settingsscreen", [](Runtime& rt, screens::Side side) { (void)settingsscreen::open(rt, side); }));
    t.push_back(
        sidedOpener("extrasscreen", [](Runtime& rt, screens::Side side) { (void)extrasscreen::create(rt, side); }));
}

}  // namespace dd::screentable
