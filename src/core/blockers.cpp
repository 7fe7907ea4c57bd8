#include "core/blockers.h"

#include "core/globals.h"
#include "platform/display.h"
#include "platform/engine.h"

namespace dd::blockers {
namespace {

// Held by id: screens release their blocks while the display tree is being torn down.
struct State {
    pf::ObjectId dim = 0;
    pf::ObjectId dispose = 0;
    int disposeListener = 0;
    bool manual = false;  // makeActive without a matching makeInactive yet
    int moves = 0;        // MoveBlocks alive
};

State& st(Runtime& rt) { return rt.get<State>(); }

pf::Shape* shape(Runtime& rt, pf::ObjectId id) {
    return id ? static_cast<pf::Shape*>(rt.engine().findById(id)) : nullptr;
}

pf::Shape* fullScreenRect(Runtime& rt) {
    pf::Engine& e = rt.engine();
    double w = e.maxVisibleX() - e.minVisibleX() + 20, h = e.maxVisibleY() - e.minVisibleY() + 20;
    return e.newRect(nullptr, e.contentWidth() / 2, e.contentHeight() / 2, w, h);
}

void refresh(Runtime& rt) {
    State& s = st(rt);
    pf::Shape* dispose = shape(rt, s.dispose);
    if (!dispose) return;
    bool want = s.manual || s.moves > 0;
    if (want && !s.disposeListener) {
        s.disposeListener = dispose->addTouchListener([](const pf::TouchEvent&) { return true; });
    } else if (!want && s.disposeListener) {
        dispose->removeTouchListener(s.disposeListener);
        s.disposeListener = 0;
    }
    if (want) dispose->toFront();
}

}  // namespace

void create(Runtime& rt) {
    State& s = st(rt);
    pf::Shape* dim = fullScreenRect(rt);
    dim->name = "dimRect";
    dim->setFillColor(pf::Color::rgb255(32, 144, 183));
    dim->alpha = 0;  // at 0 it takes no touches; once it shows it swallows them all
    dim->addTouchListener([](const pf::TouchEvent&) { return true; });
    s.dim = dim->id();

    pf::Shape* dispose = fullScreenRect(rt);
    dispose->name = "globalDispose";
    dispose->alpha = 0;
    dispose->isHitTestable = true;
    s.dispose = dispose->id();
    s.disposeListener = 0;
}

pf::Shape* dimRect(Runtime& rt) { return shape(rt, st(rt).dim); }
pf::Shape* globalDispose(Runtime& rt) { return shape(rt, st(rt).dispose); }

void makeActive(Runtime& rt) {
    State& s = st(rt);
    s.manual = true;
    refresh(rt);  // also brings it to the front of the whole display
}

void makeInactive(Runtime& rt) {
    st(rt).manual = false;
    refresh(rt);
}

bool isActive(Runtime& rt) { return st(rt).disposeListener != 0; }

MoveBlock::MoveBlock(Runtime& rt) : rt_(&rt) {
    ++st(rt).moves;
    refresh(rt);
}

MoveBlock::~MoveBlock() {
    State* s = rt_->find<State>();
    if (!s) return;
    if (s->moves > 0) --s->moves;
    refresh(*rt_);
}

}  // namespace dd::blockers
