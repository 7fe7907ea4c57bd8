/*
 * Jitters a target by setting it at a new angle on a circle around its stored resting place at
 * each tick of a step timer. The ticks go on until the counter reaches the step count or the
 * radius has decayed too far, and then both timers are cancelled and the counter returns to 1. A
 * second timer marks the nominal end. A new shake needs both the counter at 1 and the running mark
 * cleared.
 */
#include "core/shakenew.h"

#include <cmath>

#include "platform/display.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/services.h"

namespace dd::shakenew {

namespace {

constexpr double kStepMs = 16;
constexpr double kSlowestRadius = 0.3;

void putTargetAtRest(Runtime& rt, State& s) {
    if (pf::DisplayObject* t = shaketarget::resolve(rt, s.target)) shaketarget::putAtRest(*t);
}

void end(Runtime& rt) {
    State& s = rt.get<State>();
    rt.engine().cancelTimer(s.stepTimer);
    rt.engine().cancelTimer(s.endTimer);
    s.stepTimer = {};
    s.endTimer = {};
    putTargetAtRest(rt, s);
    s.running = false;
    s.counter = 1;
}

void tick(Runtime& rt) {
    State& s = rt.get<State>();
    s.counter += 1;
    // A duration of 1 gives 60 steps: the counter goes from 1 to 2 on the first tick, 58 ticks
    // move the target and the 59th ends the shake, at about 944 ms.
    if (s.counter < s.steps) {
        // The angle is used as radians although it starts and steps like degrees, which
        // scatters successive points over the circle.
        if (pf::DisplayObject* t = shaketarget::resolve(rt, s.target)) {
            t->x = t->value("originalX") + s.amount * std::sin(s.angle);
            t->y = t->value("originalY") + s.amount * std::cos(s.angle);
        }
        if (s.autoSlowDown) {
            // A radius of 10 at 0.95 a tick drops below 0.3 on the 69th tick, unless the steps run
            // out first.
            s.amount *= s.slowSpeed;
            if (s.amount < kSlowestRadius) end(rt);
        }
        s.angle += 180 + rt.services().random->range(1, 60);
    } else {
        end(rt);
    }
}

// The nominal end. With frames slower than the step timer the ticks are not done yet: they
// go on to their end, and the counter keeps a new shake out until then.
void endTimerFired(Runtime& rt) {
    State& s = rt.get<State>();
    s.endTimer = {};
    putTargetAtRest(rt, s);
    s.running = false;
}

}  // namespace

void create(Runtime& rt, const ShakeDef& def) {
    State& s = rt.get<State>();
    if (def.duration == 0 || s.counter != 1 || s.running) return;

    shaketarget::Target target;
    if (def.group) {
        target = shaketarget::Target::of(*def.group);
    } else {
        target = shaketarget::Target::stage();
        shaketarget::anchorStage(rt, 0.5, 0.5);
    }
    pf::DisplayObject* t = shaketarget::resolve(rt, target);
    if (!t) return;

    s.steps = def.duration * 60;
    s.amount = def.amount;
    s.counter = 1;
    s.angle = rt.services().random->range(1, 360);
    s.autoSlowDown = def.autoSlowDown;
    s.slowSpeed = def.slowSpeed;
    s.target = target;
    if (!t->hasValue("originalX")) {
        t->setValue("originalX", t->x);
        t->setValue("originalY", t->y);
    }
    // The ticks read both fields without checking, so both must exist before the step timer
    // starts.
    if (!t->hasValue("originalY")) t->setValue("originalY", t->y);

    s.running = true;
    Runtime* r = &rt;
    s.stepTimer = rt.engine().performWithDelay(kStepMs, [r] { tick(*r); }, 0);
    s.endTimer = rt.engine().performWithDelay(def.duration * 1000, [r] { endTimerFired(*r); });
}

void cancel(Runtime& rt) {
    State& s = rt.get<State>();
    // Both tests are needed: before the first tick only the running mark is set, and after the
    // nominal end only the counter shows that ticks go on.
    if (s.counter == 1 && !s.running) return;
    end(rt);
}

void recenter(Runtime& rt) {
    State& s = rt.get<State>();
    s.running = false;
    putTargetAtRest(rt, s);
}

void pause(Runtime&) {}
void resume(Runtime&) {}

bool isUnderWay(Runtime& rt) {
    const State& s = rt.get<State>();
    return s.running || s.counter != 1;
}

}  // namespace dd::shakenew
