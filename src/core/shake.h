// The back-and-forth jolt (`shake`) that marks a refused action: the target jumps a fixed
// distance right and back every 50 ms (the stage also up and back) for the duration, then
// sits exactly at its resting place. One shake at a time; a request while one runs is dropped.
#pragma once

#include "core/runtime.h"
#include "core/shake_target.h"
#include "platform/fwd.h"
#include "platform/timers.h"
#include "platform/tweens.h"

namespace dd::shake {

struct ShakeDef {
    double duration = 0;                // seconds
    double amount = 0;                  // points
    pf::DisplayObject* group = nullptr;  // null: the stage, which also moves vertically
};

struct State {
    double duration = 0, amount = 0;
    shaketarget::Target target;
    bool running = false;
    bool paused = false;
    pf::TimerHandle endTimer;
    pf::TweenHandle right, left, up, down;
    int generation = 0;  // movements of an earlier shake never chain on
};

// Starts a shake, or does nothing while `testingModeShake` is on, for a duration of 0, or
// while a shake runs.
void create(Runtime& rt, const ShakeDef& def);
// Ends a running shake at once with the target at its resting place.
void cancel(Runtime& rt);
// Stops the movement where it is and holds the end timer.
void pause(Runtime& rt);
// Continues a paused shake from where the target stands.
void resume(Runtime& rt);
// Anchors the stage at its top-left corner and puts it at (0, 0), leaving a shake alone.
void recenter(Runtime& rt);
bool isRunning(Runtime& rt);

}  // namespace dd::shake
