/*
 * Looks a shake's target up afresh at each use and moves it back to the resting place stored on
 * it, which anchoring shifts along with the stage's own coordinates.
 */
#include "core/shake_target.h"

#include "platform/display.h"
#include "platform/engine.h"

namespace dd::shaketarget {

Target Target::of(const pf::DisplayObject& o) { return Target{false, o.id()}; }

pf::DisplayObject* resolve(Runtime& rt, const Target& t) {
    if (t.isStage) return &rt.engine().stage();
    if (t.id == 0) return nullptr;
    return rt.engine().findById(t.id);
}

void anchorStage(Runtime& rt, double ax, double ay) {
    pf::Group& stage = rt.engine().stage();
    const double x0 = stage.x, y0 = stage.y;
    stage.setAnchorKeepingPosition(ax, ay);
    // If the new anchor takes x from 0 to 160, a stored originalX of 0 becomes 160 too; a missing
    // field stays missing.
    const double dx = stage.x - x0, dy = stage.y - y0;
    if (stage.hasValue("originalX")) stage.setValue("originalX", stage.value("originalX") + dx);
    if (stage.hasValue("originalY")) stage.setValue("originalY", stage.value("originalY") + dy);
}

void putAtRest(pf::DisplayObject& o) {
    if (o.hasValue("originalX")) o.x = o.value("originalX");
    if (o.hasValue("originalY")) o.y = o.value("originalY");
}

}  // namespace dd::shaketarget
