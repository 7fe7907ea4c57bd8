// The news check that every start and resume runs, until the server polls are built: it
// records its call (see core/seams.h) and changes nothing.
#include "core/seams.h"
#include "scene/lifecycle.h"

namespace dd::game {

void checkForNews(Runtime& rt) { seams::record(rt, "game.checkForNews"); }

}  // namespace dd::game
