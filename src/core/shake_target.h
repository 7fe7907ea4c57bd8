// What the two shake modules share about their target: a display object reached by id (so a
// target removed mid-shake is simply no longer seen), or the stage, and the resting place kept
// on the target itself in the fields `originalX` and `originalY`, which screens also set.
#pragma once

#include "core/runtime.h"
#include "platform/fwd.h"

namespace dd::shaketarget {

struct Target {
    bool isStage = false;
    pf::ObjectId id = 0;  // when not the stage

    static Target stage() { return Target{true, 0}; }
    static Target of(const pf::DisplayObject& o);
};

// The live object, or null when it has been removed (or no target was ever set).
pf::DisplayObject* resolve(Runtime& rt, const Target& t);

// Re-anchors the stage without moving anything on screen. A resting place already kept on the
// stage is carried over to the new anchor, so the other shake module's anchor choice never
// turns a stored resting place into a jump.
void anchorStage(Runtime& rt, double ax, double ay);

// Puts the target at its resting place (where a field is missing, that coordinate stays).
void putAtRest(pf::DisplayObject& o);

}  // namespace dd::shaketarget
