/*
 * Keeps the display tree: ownership, order, transforms, touch listeners and lazily measured text.
 * A group holds its children in draw order, and an object leaves it either to another group or,
 * through removeSelf, to the engine. Each object registers with its engine when built and
 * unregisters when destroyed, so the engine must outlive it. Changes to listeners or to the tree
 * must keep the subtree listener counts right on the whole path to the root. Positions and boxes
 * are not cached but worked out from the plain fields on each call, while a text measures itself
 * again only after a change.
 */
#include "platform/display.h"

#include <algorithm>
#include <numbers>

#include "platform/engine.h"
#include "platform/events.h"

namespace pf {

std::string_view kindName(Kind k) {
    switch (k) {
        case Kind::Group: return "group";
        case Kind::Image: return "image";
        case Kind::Text: return "text";
        case Kind::Rect: return "rect";
        case Kind::RoundedRect: return "roundedRect";
        case Kind::Circle: return "circle";
        case Kind::Line: return "line";
        case Kind::Polygon: return "polygon";
    }
    return "object";
}

DisplayObject::DisplayObject(Engine& engine, Kind kind) : engine_(&engine), kind_(kind) {
    id_ = engine.registerObject(this);
}

DisplayObject::~DisplayObject() {
    // Attachments first: they may still look at the object while they go.
    attachments_.clear();
    engine_->unregisterObject(this);
}

double DisplayObject::value(std::string_view key, double fallback) const {
    for (const auto& [k, v] : values_)
        if (k == key) return *v;
    return fallback;
}

bool DisplayObject::hasValue(std::string_view key) const {
    return std::any_of(values_.begin(), values_.end(), [&](const auto& kv) { return kv.first == key; });
}

void DisplayObject::setValue(std::string_view key, double v) { *valueSlot(key) = v; }

// Each number lives in its own heap cell, so a pointer handed out earlier stays good when
// `values_` grows and moves its entries.
double* DisplayObject::valueSlot(std::string_view key) {
    for (auto& [k, v] : values_)
        if (k == key) return v.get();
    values_.emplace_back(std::string(key), std::make_unique<double>(0));
    return values_.back().second.get();
}

// Ownership goes from the parent to the engine instead of ending here, so a listener can remove
// the very object it is running on. An object without a parent is left alone.
void DisplayObject::removeSelf() {
    if (removed_ || !parent_) return;
    engine_->retire(parent_->detach(this));
}

void DisplayObject::toFront() {
    if (!parent_) return;
    auto& kids = parent_->children_;
    auto it = std::find_if(kids.begin(), kids.end(), [&](const auto& p) { return p.get() == this; });
    if (it == kids.end()) return;
    // Shifts the later siblings down by one and keeps their order: moving A in [A, B, C] gives [B,
    // C, A]. The last child is drawn on top.
    std::rotate(it, it + 1, kids.end());
}

void DisplayObject::toBack() {
    if (!parent_) return;
    auto& kids = parent_->children_;
    auto it = std::find_if(kids.begin(), kids.end(), [&](const auto& p) { return p.get() == this; });
    if (it == kids.end()) return;
    // The mirror case: moving C in [A, B, C] gives [C, A, B].
    std::rotate(kids.begin(), it, it + 1);
}

// Adds `delta` to this object and every ancestor. Whatever changes the number of listeners in a
// subtree has to go through here, or hit tests would skip a subtree that listens.
void DisplayObject::adjustListenerCount(int delta) {
    for (DisplayObject* o = this; o; o = o->parent_) o->listenersInSubtree_ += delta;
}

int DisplayObject::addTouchListener(TouchListener fn) {
    int token = nextListenerToken_++;
    touchListeners_.push_back({token, std::move(fn)});
    ++ownListeners_;
    adjustListenerCount(1);
    return token;
}

void DisplayObject::removeTouchListener(int token) {
    auto it = std::find_if(touchListeners_.begin(), touchListeners_.end(),
                           [&](const Listener& l) { return l.token == token; });
    // An unknown or already removed token changes nothing, so the counts cannot be lowered twice
    // for one listener.
    if (it == touchListeners_.end()) return;
    it->fn = nullptr;  // may be running right now; the entry is dropped below
    touchListeners_.erase(it);
    --ownListeners_;
    adjustListenerCount(-1);
}

void DisplayObject::clearTouchListeners() {
    // The number is taken before the clear, since the ancestors must be lowered by it afterwards.
    int n = static_cast<int>(touchListeners_.size());
    touchListeners_.clear();
    ownListeners_ = 0;
    if (n) adjustListenerCount(-n);
}

bool DisplayObject::dispatchTouch(const TouchEvent& e) {
    if (removed_ || touchListeners_.empty()) return false;
    // Copy: a listener may add or remove listeners (or remove this object) while it runs.
    auto listeners = touchListeners_;
    TouchEvent ev = e;
    ev.target = this;
    bool handled = false;
    for (auto& l : listeners) {
        // Stops once a listener has removed the object. The copied list otherwise decides who is
        // called: a listener added meanwhile waits for the next event.
        if (removed_) break;
        bool h = false;
        engine_->guard("touch", [&] { h = l.fn && l.fn(ev); });
        if (h) { handled = true; break; }
    }
    return handled;
}

// Scales first, then turns, then moves to (x, y). With xScale 2 and rotation 90, the own point (1,
// 0) lands 2 units below (x, y) on screen.
Affine DisplayObject::localTransform() const {
    Affine m;
    double sx = xScale, sy = yScale;
    if (rotation != 0) {
        double r = rotation * std::numbers::pi / 180.0;
        double c = std::cos(r), s = std::sin(r);
        m = Affine{c * sx, s * sx, -s * sy, c * sy, x, y};
    } else {
        m = Affine{sx, 0, 0, sy, x, y};
    }
    if (kind_ == Kind::Group) {
        const auto* g = static_cast<const Group*>(this);
        // Other kinds build the anchor into localBox, but a group's children have fixed
        // coordinates, so the anchor must go into the transform. With neither option set, the
        // group's own origin sits at (x, y) and its anchor has no effect.
        if (g->anchorBox || g->anchorChildren) {
            Bounds b = g->anchorBox ? *g->anchorBox : g->childrenBounds();
            if (!b.empty()) {
                // The shift stands on the right so that it applies before scale and rotation. For
                // a box from 10 to 30 and anchorX 0.5, `ox` is 20 and the own point 20 lands on x.
                double ox = b.xMin + anchorX * b.width(), oy = b.yMin + anchorY * b.height();
                m = m * Affine{1, 0, 0, 1, -ox, -oy};
            }
        }
    }
    return m;
}

void DisplayObject::setAnchorKeepingPosition(double ax, double ay) {
    // Where the new anchor point is now, in the parent's space, becomes the new position.
    Bounds box = localBox();
    if (kind_ == Kind::Group && static_cast<Group*>(this)->anchorBox) box = *static_cast<Group*>(this)->anchorBox;
    Point p{box.xMin + ax * box.width(), box.yMin + ay * box.height()};
    bool groupWithoutBox = kind_ == Kind::Group && !static_cast<Group*>(this)->anchorBox &&
                           !static_cast<Group*>(this)->anchorChildren;
    if (!groupWithoutBox) {
        // Needs the old anchor still in place, hence the assignments below come last. An unturned
        // image 100 wide at x = 50 with anchorX 0.5 has its left edge at own -50; moving the
        // anchor to 0 makes x = 0. A group whose anchor has no effect keeps its position.
        Point q = localTransform().apply(p.x, p.y);
        x = q.x;
        y = q.y;
    }
    anchorX = ax;
    anchorY = ay;
}

Affine DisplayObject::worldTransform() const {
    Affine m = localTransform();
    // Each parent goes on the left because its transform applies after the child's.
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->localTransform() * m;
    return m;
}

Bounds DisplayObject::localBox() const {
    double w = width(), h = height();
    // Lays the box around the anchor as origin: width 100 with anchorX 0.25 runs from -25 to 75.
    return Bounds{-anchorX * w, -anchorY * h, (1 - anchorX) * w, (1 - anchorY) * h};
}

Bounds DisplayObject::contentBounds() const { return worldTransform().transformBox(localBox()); }

bool DisplayObject::effectivelyVisible() const {
    for (const DisplayObject* o = this; o; o = o->parent_)
        if (!o->isVisible) return false;
    return true;
}

double DisplayObject::effectiveAlpha() const {
    double a = 1;
    for (const DisplayObject* o = this; o; o = o->parent_) a *= o->alpha;
    return a;
}

Point DisplayObject::contentToLocal(double cx, double cy) const {
    return worldTransform().inverse().apply(cx, cy);
}

// ---- Group -------------------------------------------------------------------------------

Group::~Group() { releaseAttachments(); }

int Group::indexOf(const DisplayObject* o) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == o) return static_cast<int>(i);
    return -1;
}

DisplayObject* Group::insert(std::unique_ptr<DisplayObject> obj, int index) {
    DisplayObject* raw = obj.get();
    raw->parent_ = this;
    if (index < 0 || index >= static_cast<int>(children_.size()))
        children_.push_back(std::move(obj));
    else
        children_.insert(children_.begin() + index, std::move(obj));
    // The object already counts its own subtree, so the sum is added from this group upwards, not
    // from the object.
    if (raw->listenersInSubtree_) adjustListenerCount(raw->listenersInSubtree_);
    return raw;
}

// Hands ownership to the caller and takes the subtree's listeners off this group and its
// ancestors. Gives null when `obj` is not a direct child.
std::unique_ptr<DisplayObject> Group::detach(DisplayObject* obj) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& p) { return p.get() == obj; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<DisplayObject> out = std::move(*it);
    children_.erase(it);
    if (out->listenersInSubtree_) adjustListenerCount(-out->listenersInSubtree_);
    out->parent_ = nullptr;
    return out;
}

void Group::adopt(DisplayObject* obj, int index) {
    if (!obj || obj == this || !obj->parent_ || obj->removed_) return;
    for (DisplayObject* p = this; p; p = p->parent_)
        if (p == obj) return;  // would make a cycle
    // The object is out of its old place before `index` is applied. Within one group, adopting A
    // of [A, B, C] at index 1 inserts into [B, C] and gives [B, A, C].
    std::unique_ptr<DisplayObject> owned = obj->parent_->detach(obj);
    if (owned) insert(std::move(owned), index);
}

void Group::removeAll() {
    while (!children_.empty()) children_.back()->removeSelf();
}

// Goes down through nested groups on each call, and invisible children count too. A group's width
// and height each repeat the walk, so keep the result when several sides are needed.
Bounds Group::childrenBounds() const {
    Bounds b;
    for (const auto& c : children_) b.add(c->localTransform().transformBox(c->localBox()));
    return b;
}

Bounds Group::localBox() const { return childrenBounds(); }

void Group::forEach(const std::function<void(DisplayObject&)>& fn) {
    fn(*this);
    // The index and the size are read afresh each round, so a child that `fn` appends to this
    // group is visited too, where iterators could go stale.
    for (size_t i = 0; i < children_.size(); ++i) {
        DisplayObject* c = children_[i].get();
        if (c->kind() == Kind::Group)
            static_cast<Group*>(c)->forEach(fn);
        else
            fn(*c);
    }
}

// ---- Image, Text, Shape ------------------------------------------------------------------

Image::Image(Engine& engine, std::string file, double w, double h)
    : DisplayObject(engine, Kind::Image), file_(std::move(file)) {
    setSize(w, h);
}

Image::Image(Engine& engine, int sheet, int frame, double w, double h)
    : DisplayObject(engine, Kind::Image), sheet_(sheet), frame_(frame) {
    setSize(w, h);
}

Text::Text(Engine& engine, std::string text, TextStyle style)
    : DisplayObject(engine, Kind::Text), text_(std::move(text)), style_(std::move(style)) {}

void Text::setText(std::string text) {
    // Setting the same text again costs no new layout, so callers may do it every frame.
    if (text == text_) return;
    text_ = std::move(text);
    dirty_ = true;
}

void Text::setFontSize(double size) {
    if (size == style_.fontSize) return;
    style_.fontSize = size;
    dirty_ = true;
}

void Text::setStyle(TextStyle style) {
    style_ = std::move(style);
    dirty_ = true;
}

// Runs from the const getters on the first read after a change, which is why the results are
// mutable.
void Text::layout() const {
    if (!dirty_) return;
    // The lines' storage goes round the measurer and back, so laying out again reuses it.
    TextLayout l;
    l.lines.swap(lines_);
    engine().textMeasurer().layoutInto(text_, style_, l);
    lines_.swap(l.lines);
    // A wrap width or box height that is set replaces the measured size: text 140 wide with
    // wrapWidth 200 reports 200.
    measuredW_ = style_.wrapWidth > 0 ? style_.wrapWidth : l.width;
    measuredH_ = style_.boxHeight > 0 ? style_.boxHeight : l.height;
    dirty_ = false;
}

const std::vector<std::string>& Text::lines() const { layout(); return lines_; }
double Text::width() const { layout(); return measuredW_; }
double Text::height() const { layout(); return measuredH_; }

Bounds Shape::localBox() const {
    // A line's box comes from its points, not from its size or anchor, widened by half the stroke:
    // (0, 0) to (10, 0) with stroke 4 spans -2 to 12 across and -2 to 2 down. Without points it
    // stays empty.
    if (kind() == Kind::Line) {
        Bounds b;
        for (const auto& p : points) b.add(p.x, p.y);
        double pad = strokeWidth / 2;
        if (!b.empty()) { b.xMin -= pad; b.yMin -= pad; b.xMax += pad; b.yMax += pad; }
        return b;
    }
    return DisplayObject::localBox();
}

}  // namespace pf
