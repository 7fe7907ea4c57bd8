// Screens the desktop build can open by their module name (--open), for testing and for
// screenshots of screens that no control of the game opens yet.
#include "app/screens.h"

#include "core/confirmgamewipe.h"
#include "core/customalert.h"
#include "core/customalertcloudsave.h"
#include "core/importsavescreen.h"
#include "daily/customalertnews.h"
#include "daily/outsidepages.h"
#include "daily/supportgiftscreen.h"
#include "menus/mainmenuscreen.h"

namespace dd::app {
namespace {

struct Entry {
    const char* name;
    void (*open)(Runtime&);
};

const Entry kScreens[] = {
    {"customalert",
     [](Runtime& rt) {
         customalert::create(rt, "Fresh Batch!", "Your ovens are warm and the cookies are waiting.");
     }},
    {"customalertyesno",
     [](Runtime& rt) { customalertyesno::create(rt, "Are You Sure?", "This cannot be undone.", {}); }},
    {"customalertcloudsave", [](Runtime& rt) { (void)customalertcloudsave::create(rt); }},
    {"importsavescreen", [](Runtime& rt) { (void)importsavescreen::create(rt); }},
    {"confirmgamewipe", [](Runtime& rt) { (void)confirmgamewipe::create(rt, {.displayName = "Restart Bakery"}); }},
    {"supportgiftscreen", [](Runtime& rt) { (void)supportgiftscreen::create(rt); }},
    {"customalertnews", [](Runtime& rt) { (void)customalertnews::create(rt); }},
    {"customalertmoregames",
     [](Runtime& rt) {
         // Beside the Menu popup, which slides half aside as its MORE entry does.
         screens::HalfSlider& menu = mainmenuscreen::open(rt);
         menu.animateHalfOff();
         (void)customalertmoregames::create(rt, &menu);
     }},
    {"moregames", [](Runtime& rt) { (void)moregames::create(rt); }},
    {"fanart", [](Runtime& rt) { (void)fanart::create(rt); }},
};

}  // namespace

bool openScreen(Runtime& rt, const std::string& name) {
    for (const auto& e : kScreens)
        if (name == e.name) {
            e.open(rt);
            return true;
        }
    return false;
}

std::vector<std::string> screenNames() {
    std::vector<std::string> out;
    for (const auto& e : kScreens) out.emplace_back(e.name);
    return out;
}

}  // namespace dd::app
