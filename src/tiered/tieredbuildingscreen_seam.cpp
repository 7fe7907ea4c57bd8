// Seam of `tieredbuildingscreen` until it is built: records the call and shows the plain stand-in
// from the side given, whose back button leads to the menu hub as the screen's own does.
#include "core/seams.h"
#include "tiered/placeholder.h"
#include "tiered/tieredbuildingscreen.h"

namespace dd::tieredbuildingscreen {

void create(Runtime& rt, const std::string& side) {
    seams::record(rt, "tieredbuildingscreen.new:" + side);
    tieredplaceholder::show(rt, {.moduleName = "tieredbuildingscreen",
                                 .side = screens::parseSide(side),
                                 .onBack = [&rt] { tieredplaceholder::openMenuHubFromLeft(rt); }});
}

}  // namespace dd::tieredbuildingscreen
