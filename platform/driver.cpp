/*
 * Plays a user against the engine: it sends touches and keys, advances frames and looks up what is
 * on the stage. Touch gestures step the engine themselves, so they have run their frames by the
 * time they return. Lookups walk the visible tree and return plain pointers that the tree still
 * owns, so look an object up again after frames that may have removed it.
 */
#include "platform/driver.h"

#include <algorithm>
#include <cmath>

#include "platform/display.h"

namespace pf {
namespace {

// Visits parents before children in draw order. A hidden or removed object ends the walk for its
// whole subtree; alpha is not considered.
template <class F>
void visitVisible(DisplayObject& o, F&& fn) {
    if (!o.isVisible || o.removed()) return;
    fn(o);
    if (o.kind() == Kind::Group) {
        auto& g = static_cast<Group&>(o);
        for (int i = 0; i < g.numChildren(); ++i) visitVisible(*g.child(i), fn);
    }
}

}  // namespace

void Driver::frames(int n) {
    for (int i = 0; i < n; ++i) engine_.advanceFrame();
}

void Driver::tap(double x, double y, int finger) {
    engine_.touch(Phase::Began, x, y, finger);
    // Puts the start and the end of the touch in different frames.
    engine_.advanceFrame();
    engine_.touch(Phase::Ended, x, y, finger);
    engine_.advanceFrame();
}

void Driver::swipe(double x1, double y1, double x2, double y2, double ms, int finger) {
    engine_.touch(Phase::Began, x1, y1, finger);
    // Rounds up to whole frames, with at least one, so a duration of 0 does not divide by zero
    // below. At the last step `t` is exactly 1, and the move reaches the end point before the
    // touch ends there.
    int steps = std::max(1, static_cast<int>(std::ceil(ms / kFrameMs)));
    for (int i = 1; i <= steps; ++i) {
        engine_.advanceFrame();
        double t = static_cast<double>(i) / steps;
        engine_.touch(Phase::Moved, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, finger);
    }
    engine_.touch(Phase::Ended, x2, y2, finger);
    engine_.advanceFrame();
}

bool Driver::key(const std::string& name) {
    bool down = engine_.key(KeyEvent{name, KeyPhase::Down});
    // The release is sent even when the press was handled, and no frame is advanced.
    bool up = engine_.key(KeyEvent{name, KeyPhase::Up});
    return down || up;
}

std::vector<DisplayObject*> Driver::findByName(const std::string& name) {
    std::vector<DisplayObject*> out;
    visitVisible(engine_.stage(), [&](DisplayObject& o) {
        if (o.name == name) out.push_back(&o);
    });
    return out;
}

std::vector<Text*> Driver::findByText(const std::string& text) {
    std::vector<Text*> out;
    visitVisible(engine_.stage(), [&](DisplayObject& o) {
        if (o.kind() == Kind::Text && static_cast<Text&>(o).text() == text) out.push_back(static_cast<Text*>(&o));
    });
    return out;
}

DisplayObject* Driver::firstByName(const std::string& name) {
    auto v = findByName(name);
    // Takes the last match in draw order, so of several objects with this name the one drawn on
    // top wins.
    return v.empty() ? nullptr : v.back();
}

Text* Driver::firstByText(const std::string& text) {
    auto v = findByText(text);
    return v.empty() ? nullptr : v.back();
}

Point Driver::centre(const DisplayObject& o) {
    Bounds b = o.contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

bool Driver::tapText(const std::string& text) {
    Text* t = firstByText(text);
    // With no visible match it gives up before any touch is sent or frame advanced.
    if (!t) return false;
    Point c = centre(*t);
    tap(c.x, c.y);
    return true;
}

}  // namespace pf
