// The game's openers of the tiered/ screens.
#include "openers_kit.h"

#include "tiered/bakerybuildingupgradesscreen.h"
#include "tiered/buildingvariants.h"
#include "tiered/candyupgradesscreen.h"
#include "tiered/changebuyspeed.h"
#include "tiered/friendbuildingupgradesscreen.h"
#include "tiered/goldupgradeslistscreen.h"
#include "tiered/goldupgradesscreen.h"
#include "tiered/tieredbuildingscreen.h"
#include "tiered/tieredbuildingscreenold.h"
#include "tiered/upgradesscreen.h"

namespace dd::screentable {

// Adds the tiered openers to the end of the caller's table; no screen is opened while it runs, as
// each lambda waits for its opener to be called.
void addTieredOpeners(std::vector<Opener>& t) {
    // The building screens in place, as the NORMAL tab opens them.
    t.push_back(
        plainOpener("tieredbuildingscreen", [](Runtime& rt) { (void)tieredbuildingscreen::create(rt, "none"); }));
    // One opener is made for each entry of forms(), so a form added there gets its opener without
    // a change here. The lambda keeps its own module member instead of a reference to f, because
    // it runs after the loop variable is gone.
    for (const tieredvariants::Form& f : tieredvariants::forms())
        t.push_back(Opener{.name = std::string(f.module),
                           .open = [module = f.module](Runtime& rt, const screens::Opening& how) {
                               // The check stands before create, so a refused opening returns
                               // false with no screen made.
                               if (!usual(how)) return false;
                               (void)tieredvariants::create(rt, module, "none");
                               return true;
                           }});
    // This entry and the next take their names from the screens' own kModule constants, so a
    // renamed module and its opener stay in step.
    t.push_back(
        plainOpener(tieredbuildingscreenold::kModule, [](Runtime& rt) { (void)tieredbuildingscreenold::create(rt); }));
    t.push_back(plainOpener(upgradesscreen::kModule, [](Runtime& rt) { (void)upgradesscreen::create(rt); }));
    t.push_back(plainOpener("changebuyspeed", [](Runtime& rt) { (void)changebuyspeed::create(rt); }));
    t.push_back(plainOpener("friendbuildingupgradesscreen",
                            [](Runtime& rt) { (void)friendbuildingupgradesscreen::create(rt); }));
    t.push_back(plainOpener("candyupgradesscreen", [](Runtime& rt) { (void)candyupgradesscreen::create(rt); }));
    t.push_back(plainOpener("goldupgradesscreen", [](Runtime& rt) { (void)goldupgradesscreen::create(rt); }));
    t.push_back(plainOpener("goldupgradeslistscreen", [](Runtime& rt) { (void)goldupgradeslistscreen::create(rt); }));
    t.push_back(plainOpener("bakerybuildingupgradesscreen",
                            [](Runtime& rt) { (void)bakerybuildingupgradesscreen::create(rt); }));
}

}  // namespace dd::screentable
