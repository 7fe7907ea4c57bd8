// The game's openers of the core/ screens.
#include "openers_kit.h"

#include "core/customalertcloudsave.h"
#include "core/fakeloading.h"
#include "core/importsavescreen.h"

namespace dd::screentable {

// Adds three screens that open only the usual way: from the right, with no argument, parent,
// record or close callback. Any other request returns false and creates nothing.
void addCoreOpeners(std::vector<Opener>& t) {
    t.push_back(plainOpener("customalertcloudsave", [](Runtime& rt) { (void)customalertcloudsave::create(rt); }));
    t.push_back(plainOpener("importsavescreen", [](Runtime& rt) { (void)importsavescreen::create(rt); }));
    t.push_back(plainOpener("fakeloading", [](Runtime& rt) { (void)fakeloading::create(rt); }));
}

}  // namespace dd::screentable
