/*
 * Jolts a target with short tweens, each starting the opposite one when it completes, until a
 * timer ends the chain and puts the target back at its resting place. The shared State holds the
 * timer, the tween handles and a generation number. Whatever stops the movement raises that
 * number, so a completion callback left from before cannot start another move. Pausing drops the
 * tweens but keeps the end timer, and resuming starts new chains from where the target stands.
 */
#include "core/shake.h"

#include "core/globals.h"
#include "platform/display.h"
#include "platform/engine.h"

namespace dd::shake {

namespace {

constexpr double kStepMs = 50;

// A callback that still runs after the cancelling holds the old generation and returns at once.
// New chains must be started after this call, with the number it leaves.
void stopMovements(Runtime& rt, State& s) {
    for (pf::TweenHandle* h : {&s.right, &s.left, &s.up, &s.down}) {
        rt.engine().cancelTransition(*h);
        *h = {};
    }
    ++s.generation;
}

// Each move starts where the previous one ended and is measured from there, so the target
// alternates between its start and start + amount.
void moveHorizontal(Runtime& rt, bool rightward, int generation) {
    State& s = rt.get<State>();
    if (generation != s.generation) return;
    pf::DisplayObject* t = shaketarget::resolve(rt, s.target);
    if (!t) return;
    Runtime* r = &rt;
    pf::TweenHandle& slot = rightward ? s.right : s.left;
    // From x 100 with an amount of 5 the first move goes to 105, and the next, leftward from 105,
    // back to 100.
    slot = rt.engine().transitionTo(
        t, pf::TweenDef{.time = kStepMs,
                        .to = {{pf::Prop::X, t->x + (rightward ? s.amount : -s.amount)}},
                        .onComplete = [r, rightward, generation] { moveHorizontal(*r, !rightward, generation); }});
}

void moveVertical(Runtime& rt, bool upward, int generation) {
    State& s = rt.get<State>();
    if (generation != s.generation) return;
    pf::DisplayObject* t = shaketarget::resolve(rt, s.target);
    if (!t) return;
    Runtime* r = &rt;
    pf::TweenHandle& slot = upward ? s.up : s.down;
    slot = rt.engine().transitionTo(
        t, pf::TweenDef{.time = kStepMs,
                        .to = {{pf::Prop::Y, t->y + (upward ? -s.amount : s.amount)}},
                        .onComplete = [r, upward, generation] { moveVertical(*r, !upward, generation); }});
}

void startMovements(Runtime& rt, State& s) {
    moveHorizontal(rt, true, s.generation);
    if (s.target.isStage) moveVertical(rt, true, s.generation);
}

void putTargetAtRest(Runtime& rt, State& s) {
    if (pf::DisplayObject* t = shaketarget::resolve(rt, s.target)) shaketarget::putAtRest(*t);
}

void finish(Runtime& rt) {
    State& s = rt.get<State>();
    s.endTimer = {};
    stopMovements(rt, s);
    putTargetAtRest(rt, s);
    s.running = false;
}

}  // namespace

void create(Runtime& rt, const ShakeDef& def) {
    State& s = rt.get<State>();
    if (rt.globals().testingModeShake || def.duration == 0 || s.running) return;
    if (s.paused) {
        // A held shake would otherwise keep its timer and leave its target out of place.
        rt.engine().cancelTimer(s.endTimer);
        s.endTimer = {};
        s.paused = false;
        putTargetAtRest(rt, s);
    }

    shaketarget::Target target;
    if (def.group) {
        target = shaketarget::Target::of(*def.group);
    } else {
        target = shaketarget::Target::stage();
        // The anchor comes first because changing it shifts the stage's coordinates, and the
        // resting place recorded below must be in the new ones.
        shaketarget::anchorStage(rt, 0, 0);
    }
    pf::DisplayObject* t = shaketarget::resolve(rt, target);
    if (!t) return;

    s.duration = def.duration;
    s.amount = def.amount;
    s.target = target;
    if (!t->hasValue("originalX")) t->setValue("originalX", t->x);
    t->setValue("originalY", t->y);

    stopMovements(rt, s);
    startMovements(rt, s);
    Runtime* r = &rt;
    s.endTimer = rt.engine().performWithDelay(s.duration * 1000, [r] { finish(*r); });
    s.running = true;
}

void cancel(Runtime& rt) {
    State& s = rt.get<State>();
    if (!s.running || rt.globals().testingModeShake) return;
    // Unlike in finish, the timer is still pending here; left alone, it would later cut short a
    // newer shake.
    rt.engine().cancelTimer(s.endTimer);
    s.endTimer = {};
    putTargetAtRest(rt, s);
    s.running = false;
    stopMovements(rt, s);
}

void pause(Runtime& rt) {
    State& s = rt.get<State>();
    if (!s.running) return;
    rt.engine().pauseTimer(s.endTimer);
    s.running = false;
    s.paused = true;
    stopMovements(rt, s);
}

void resume(Runtime& rt) {
    State& s = rt.get<State>();
    if (!s.paused) return;
    rt.engine().resumeTimer(s.endTimer);
    s.paused = false;
    s.running = true;
    // The first move is again rightward: held at 103 with rest at 100 and an amount of 5, the
    // target swings between 103 and 108 until finish puts it at 100.
    startMovements(rt, s);
}

void recenter(Runtime& rt) {
    shaketarget::anchorStage(rt, 0, 0);
    rt.engine().stage().x = 0;
    rt.engine().stage().y = 0;
}

bool isRunning(Runtime& rt) { return rt.get<State>().running; }

}  // namespace dd::shake
