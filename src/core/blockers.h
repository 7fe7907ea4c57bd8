// The two full-screen input blockers: `dimRect` darkens the field behind menus and swallows
// touches while it shows; `globalDispose` is invisible and swallows every touch while active,
// which is what keeps a moving screen from being touched.
#pragma once

#include "core/runtime.h"
#include "platform/fwd.h"

namespace dd::blockers {

// Creates both (start-up does this once); the scene moves dimRect into its own group.
void create(Runtime& rt);
pf::Shape* dimRect(Runtime& rt);
pf::Shape* globalDispose(Runtime& rt);

// The plain switches other modules call.
void makeActive(Runtime& rt);
void makeInactive(Runtime& rt);
bool isActive(Runtime& rt);

// Holds globalDispose active for one move of a screen. Overlapping moves share it, and it
// stays active until the last one ends, so no touch reaches either moving screen. Released by
// its destructor too, so a screen destroyed mid-move never leaves the game blocked.
class MoveBlock {
public:
    explicit MoveBlock(Runtime& rt);
    ~MoveBlock();
    MoveBlock(const MoveBlock&) = delete;
    MoveBlock& operator=(const MoveBlock&) = delete;

private:
    Runtime* rt_;
};

}  // namespace dd::blockers
