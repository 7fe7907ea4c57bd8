// The random jitter (`shakenew`): every 16 ms the target is placed on a circle around its
// resting place, optionally with a radius that decays, for duration x 60 steps. One shake at
// a time; a request while one is under way is dropped.
#pragma once

#include "core/runtime.h"
#include "core/shake_target.h"
#include "platform/fwd.h"
#include "platform/timers.h"

namespace dd::shakenew {

struct ShakeDef {
    double duration = 0;  // seconds
    double amount = 0;    // points
    bool autoSlowDown = false;
    double slowSpeed = 0.95;
    pf::DisplayObject* group = nullptr;  // null: the stage
};

struct State {
    double steps = 0;  // N = duration x 60
    double amount = 0;
    int counter = 1;   // 1 while no shake is under way
    shaketarget::Target target;
    double angle = 0;
    bool autoSlowDown = false;
    double slowSpeed = 0.95;
    bool running = false;
    pf::TimerHandle stepTimer, endTimer;
};

// Starts a shake when the duration is not 0 and none is under way; otherwise does nothing.
void create(Runtime& rt, const ShakeDef& def);
// Ends a shake under way with the target at its resting place.
void cancel(Runtime& rt);
// Clears the running mark and puts the target at its resting place.
void recenter(Runtime& rt);
// Both do nothing: the jitter cannot be held.
void pause(Runtime& rt);
void resume(Runtime& rt);
bool isUnderWay(Runtime& rt);

}  // namespace dd::shakenew
