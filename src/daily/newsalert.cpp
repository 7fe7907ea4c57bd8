#include "daily/newsalert.h"

#include "core/seams.h"
#include "scene/game.h"

namespace dd::newsalert {

void init(Runtime& rt) {
    game::initModule(rt);
    seams::record(rt, "newsalert.init");
}

}  // namespace dd::newsalert
