// The load screen shown from early start-up until the Desserts panel is built: a picture kept
// above everything by a 1 ms repeating timer.
#pragma once

#include "core/runtime.h"
#include "platform/fwd.h"

namespace dd::loadscreen {

void show(Runtime& rt);
// Cancels the timer, removes the picture and sets finishedLoading.
void finish(Runtime& rt);
pf::Image* picture(Runtime& rt);

}  // namespace dd::loadscreen
