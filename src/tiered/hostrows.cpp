/*
 * Opens and closes sub-rows under the rows of a scrolling list, with the differences between
 * screens held in a table of forms. A touch on a control reaches toggle(), which runs expand() or
 * collapse(). Both take the lock first, and the lock's timer ends in refit(), so the height is
 * measured after the 200 ms shifts have landed. A control keeps a display id beside each sub-row
 * pointer and checks the id before using the pointer. Closing rows are marked as fading, which
 * keeps them out of the shifts.
 */
#include "tiered/hostrows.h"

#include <algorithm>
#include <memory>

#include "core/soundmanager.h"
#include "core/utilities.h"
#include "scene/rowparts.h"
#include "tiered/boostbuildingupgradesscreen.h"
#include "tiered/goldbuildingupgradesscreen.h"
#include "tiered/goldsuperstructupgrades.h"
#include "tiered/structupgradesscreen.h"

namespace dd::tieredhost {

std::string_view moduleOf(SubRowKind kind) {
    switch (kind) {
        case SubRowKind::Upgrade: return "structupgradesscreen";
        case SubRowKind::Gold: return "goldbuildingupgradesscreen";
        case SubRowKind::SuperGold: return "goldsuperstructupgrades";
        case SubRowKind::Boost: return "boostbuildingupgradesscreen";
    }
    return "";
}

tieredsubrow::SubRow& makeSubRow(Runtime& rt, SubRowKind kind, const std::string& structureName,
                                 tieredsubrow::OnChange onChange, pf::ScrollView* list) {
    switch (kind) {
        case SubRowKind::Upgrade:
            // A structure without an upgrade record (the Cookie Cutter) shows the bare row.
            if (!structList::findForStructure(rt, structureName))
                return structupgradesscreen::createBare(rt, structureName, std::move(onChange), list);
            return structupgradesscreen::create(rt, structureName, std::move(onChange), list);
        case SubRowKind::Gold:
            return goldbuildingupgradesscreen::create(rt, structureName, std::move(onChange), list);
        case SubRowKind::SuperGold:
            return goldsuperstructupgrades::create(rt, structureName, std::move(onChange), list);
        case SubRowKind::Boost:
            return boostbuildingupgradesscreen::create(rt, structureName, std::move(onChange), list);
    }
    // Only a value outside the enumerators gets here; it is built as an upgrade row, without the
    // record test above.
    return structupgradesscreen::create(rt, structureName, std::move(onChange), list);
}

const std::vector<HostForm>& hostForms() {
    using K = SubRowKind;
    // Built once, on the first call, so pointers from findHostForm() stay valid for the rest of
    // the run. In each form the first sub-row has the longest fade delay, which collapse() relies
    // on when it hangs the removal on that fade.
    static const std::vector<HostForm> forms = {
        {.host = "friendbuildingupgradesscreen",
         .subRows = {{K::Upgrade, 77, 50, 50}, {K::Gold, 77, 100, 25}, {K::Boost, 77, 150, 0}},
         .shift = 3,
         .stopsSubRows = true},
        {.host = "tieredbuildingscreen2015",
         .subRows = {{K::Upgrade, 77, 50, 50}, {K::Gold, 77, 100, 25}},
         .shift = 2,
         .stopsSubRows = true},
        {.host = "tieredbuildingscreen47",
         .subRows = {{K::Upgrade, 85, 50, 50}, {K::Gold, 77, 100, 25}},
         .shift = 2.5,
         .stopsSubRows = true},
        {.host = "tieredbuildingscreenold",
         .subRows = {{K::Upgrade, 85, 50, 50}, {K::Upgrade, 85, 100, 0}},
         .shift = 2,
         .stopsSubRows = false,
         .gate = ControlGate::TouchDown},
        {.host = "candyupgradesscreen", .subRows = {{K::SuperGold, 85, 50, 50}}, .shift = 1.5, .stopsSubRows = false},
    };
    return forms;
}

const HostForm* findHostForm(std::string_view host) {
    for (const HostForm& f : hostForms())
        if (f.host == host) return &f;
    return nullptr;
}

// ---- the expand control ---------------------------------------------------------------------

tieredsubrow::SubRow* ExpandControl::upgrades(int i) const {
    if (i < 0 || i >= kMaxSubRows || !upgrades_[static_cast<std::size_t>(i)]) return nullptr;
    // A sub-row the list has let go of (the host screen leaving) is no longer the row's.
    const pf::DisplayObject* g = control_->engine().findById(ids_[static_cast<std::size_t>(i)]);
    return g && !g->removed() ? upgrades_[static_cast<std::size_t>(i)] : nullptr;
}

// Counts through upgrades(), so sub-rows that the list has already removed are left out even if
// the control is still marked as expanded.
int ExpandControl::openCount() const {
    int n = 0;
    for (int i = 0; i < kMaxSubRows; ++i) n += upgrades(i) != nullptr;
    return n;
}

// ---- the host ---------------------------------------------------------------------------------

Host::Host(Runtime& rt, HostDef def) : rt_(&rt), def_(std::move(def)), listId_(def_.list->id()) {}

Host& Host::create(Runtime& rt, HostDef def) {
    // Read out before def is moved into the new Host.
    pf::ScrollView* list = def.list;
    return list->attach(std::make_unique<Host>(rt, std::move(def)));
}

ExpandControl* Host::controlOf(std::string_view structure) const {
    for (ExpandControl* c : controls_)
        if (c->mainGroup()->name == structure) return c;
    return nullptr;
}

// A host that gives no ready function counts as ready.
bool Host::takesTouch() const { return !locked_ && (!def_.ready || def_.ready()); }

ExpandControl& Host::addExpandControl(pf::DisplayObject* control, pf::Group* row) {
    ExpandControl& c = control->attach(std::make_unique<ExpandControl>(*this, control, row));
    controls_.push_back(&c);
    if (form().gate == ControlGate::TouchDown) {
        // Answers true for every phase, locked or not, but only a touch-down with the lock off
        // toggles. The ready function is not asked here.
        control->addTouchListener([this, &c](const pf::TouchEvent& e) {
            if (e.phase == pf::Phase::Began && !locked_) toggle(c);
            return true;
        });
    } else {
        // The first test covers readiness and the lock, the second the lock alone, so a screen
        // that stops being ready after the touch-down does not cancel the tap.
        tieredrows::onTapOrDrag(
            control, [this] { return takesTouch(); }, [this] { return !locked_; }, [this, &c] { toggle(c); });
    }
    return c;
}

// Does not test the lock itself; the touch handlers do that before they call.
void Host::toggle(ExpandControl& c) {
    if (c.isExpanded_)
        collapse(c);
    else
        expand(c);
}

void Host::lockFor250ms() {
    locked_ = true;
    const pf::ObjectId list = listId_;
    Runtime& rt = *rt_;
    rt.engine().performWithDelay(kLockMs, [&rt, list, this] {
        const pf::DisplayObject* l = rt.engine().findById(list);
        // The Host lives on the list, so `this` may be gone once the list is. Nothing of the Host
        // may be used before this test passes.
        if (!l || l->removed()) return;
        locked_ = false;
        refit();
    });
}

void Host::expand(ExpandControl& c) {
    Runtime& rt = *rt_;
    pf::Engine& e = rt.engine();
    soundmanager::playSound(rt, "click");
    lockFor250ms();
    c.isExpanded_ = true;
    e.transitionTo(c.control_, pf::TweenDef{.time = kTurnMs, .to = {{pf::Prop::Rotation, 180}}});
    pf::Group* row = c.mainGroup_;
    // Must run before the sub-rows are inserted: they stand below the row too and would be pushed
    // down with the rest. With the row at y 125 and a shift of 3, the next row goes from 210 to
    // 465, and offsets of 77 put the sub-rows at 202, 279 and 356.
    shiftBelow(row->y, form().shift);

    double y = row->y;
    for (std::size_t i = 0; i < form().subRows.size() && i < kMaxSubRows; ++i) {
        const SubRowSlot& slot = form().subRows[i];
        tieredsubrow::SubRow& sub =
            makeSubRow(rt, slot.kind, row->name, def_.onChange, form().passesList ? def_.list : nullptr);
        pf::Group* g = sub.group();
        y += slot.yOffset;
        g->x = row->x;
        g->y = y;
        def_.list->insert(g);
        g->xScale = g->yScale = kSubRowScale;
        g->alpha = 0;
        c.upgrades_[i] = &sub;
        c.ids_[i] = g->id();
        const pf::ObjectId id = g->id();
        // Holds the id and not the pointer, as the list may go before the delay ends. The delays
        // all count from the tap, and the longest in the table, 150 ms, falls inside the 250 ms
        // lock, so a tap cannot close the row before its last sub-row shows.
        e.performWithDelay(slot.popInMs, [&rt, id] {
            pf::DisplayObject* o = rt.engine().findById(id);
            if (!o || o->removed()) return;
            showPop(rt, o, {.amount = kPopAmount});
            o->alpha = 1;
        });
    }
}

void Host::collapse(ExpandControl& c) {
    Runtime& rt = *rt_;
    pf::Engine& e = rt.engine();
    soundmanager::playSound(rt, "click");
    lockFor250ms();
    c.isExpanded_ = false;
    e.transitionTo(c.control_, pf::TweenDef{.time = kTurnMs, .to = {{pf::Prop::Rotation, 0}}});

    // The sub-rows go as the first one's fade ends; by then the others have faded too.
    std::array<pf::ObjectId, kMaxSubRows> ids = c.ids_;
    // Copied because the control's own arrays are cleared below, before the teardown runs.
    std::array<tieredsubrow::SubRow*, kMaxSubRows> rows = c.upgrades_;
    auto teardown = [this, ids, rows, &e] {
        for (std::size_t i = 0; i < kMaxSubRows; ++i) {
            pf::DisplayObject* g = e.findById(ids[i]);
            // Passes over unused slots and sub-rows that are already gone, so the stored pointer
            // is used only while its group is still there.
            if (!g || g->removed()) continue;
            if (form().stopsSubRows) rows[i]->stop();
            std::erase(fading_, ids[i]);
            g->removeSelf();
        }
    };
    bool first = true;
    for (std::size_t i = 0; i < kMaxSubRows; ++i) {
        tieredsubrow::SubRow* sub = c.upgrades(static_cast<int>(i));
        if (!sub) continue;
        fading_.push_back(ids[i]);
        pf::TweenDef fade{.time = kFadeMs, .delay = form().subRows[i].fadeDelay, .to = {{pf::Prop::Alpha, 0}}};
        // The first live sub-row carries the teardown for them all. With delays of 50, 25 and 0 ms
        // and a fade of 50 ms, the fades end at 100, 75 and 50 ms, so the first is the last to
        // finish.
        if (first) fade.onComplete = teardown;
        first = false;
        e.transitionTo(sub->group(), std::move(fade));
    }
    // From here the control reports no open sub-rows, although their groups are still fading in
    // the list.
    c.upgrades_ = {};
    c.ids_ = {};
    // Runs after the sub-rows are marked as fading, so they stay in place while the rows below
    // come back: 465 less 3 times 85 is 210 again.
    shiftBelow(c.mainGroup_->y, -form().shift);
}

bool Host::isAnimating(const pf::DisplayObject* child) const {
    return std::find(fading_.begin(), fading_.end(), child->id()) != fading_.end();
}

void Host::shiftBelow(double rowY, double pitches) {
    pf::Group& content = def_.list->content();
    for (int i = 0; i < content.numChildren(); ++i) {
        pf::DisplayObject* child = content.child(i);
        // The row itself, at exactly rowY, stays put. Each target is worked out from the child's
        // present y, so an earlier shift must have landed first; the lock, 50 ms longer than a
        // shift, sees to that for taps.
        if (child->y <= rowY || isAnimating(child)) continue;
        rt_->engine().transitionTo(child, pf::TweenDef{.time = kShiftMs,
                                                       .easing = pf::Easing::OutQuad,
                                                       .to = {{pf::Prop::Y, child->y + kRowPitch * pitches}}});
    }
}

void Host::refit() {
    pf::Group& content = def_.list->content();
    // Starting from 0 gives an empty list a height of 70. With the lowest child at 465 the height
    // becomes 535.
    double greatest = 0;
    for (int i = 0; i < content.numChildren(); ++i) greatest = std::max(greatest, content.child(i)->y);
    def_.list->setScrollHeight(greatest + kRefitSpace);
    // A list left scrolled past its new end comes back to it.
    if (!def_.list->isDragging() && !def_.list->isMoving()) {
        const pf::Point at = def_.list->scrollPosition();
        def_.list->setScrollPosition(at.x, at.y);
    }
}

// Does nothing for an unknown structure or a closed row.
void Host::reloadPrices(std::string_view structure) {
    ExpandControl* c = controlOf(structure);
    if (!c) return;
    for (int i = 0; i < kMaxSubRows; ++i)
        if (tieredsubrow::SubRow* sub = c->upgrades(i)) sub->reloadPrice();
}

}  // namespace dd::tieredhost
