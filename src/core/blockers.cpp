#include "core/blockers.h"

#include "core/globals.h"

namespace dd::blockers {
namespace {

struct State {
    pf::Shape* dim = nullptr;
    pf::Shape* dispose = nullptr;
    int disposeListener = 0;
    bool manual = false;  // makeActive without a matching makeInactive yet
    int moves = 0;        // MoveBlocks alive
};

State& st(Runtime& rt) { return rt.get<State>(); }

pf::Shape* fullScreenRect(Runtime& rt) {
    pf::Engine& e = rt.engine();
    double w = e.maxVisibleX() - e.minVisibleX() + 20, h = e.maxVisibleY() - e.minVisibleY() + 20;
    return e.newRect(nullptr, e.contentWidth() / 2, e.contentHeight() / 2, w, h);
}

void refresh(Runtime& rt) {
    State& s = st(rt);
    if (!s.dispose || s.dispose->removed()) return;
    bool want = s.manual || s.moves > 0;
    if (want && !s.disposeListener) {
        s.disposeListener = s.dispose->addTouchListener([](const pf::TouchEvent&) { return true; });
    } else if (!want && s.disposeListener) {
        s.dispose->removeTouchListener(s.disposeListener);
        s.disposeListener = 0;
    }
    if (want) s.dispose->toFront();
}

}  // namespace

void create(Runtime& rt) {
    State& s = st(rt);
    s.dim = fullScreenRect(rt);
    s.dim->name = "dimRect";
    s.dim->setFillColor(pf::Color::rgb255(32, 144, 183));
    s.dim->alpha = 0;  // at 0 it takes no touches; once it shows it swallows them all
    s.dim->addTouchListener([](const pf::TouchEvent&) { return true; });

    s.dispose = fullScreenRect(rt);
    s.dispose->name = "globalDispose";
    s.dispose->alpha = 0;
    s.dispose->isHitTestable = true;
}

pf::Shape* dimRect(Runtime& rt) { return st(rt).dim; }
pf::Shape* globalDispose(Runtime& rt) { return st(rt).dispose; }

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
