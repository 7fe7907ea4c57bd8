/*
 * Runs a display tree on a virtual clock and passes frames, touches, keys and app events to
 * listeners. advanceFrame(), touch(), key() and systemEvent() raise dispatchDepth_ while callbacks
 * run. Objects removed meanwhile wait in retired_, and releaseRetired() frees them once the depth
 * is back at 0, so a dispatch can go on using its pointers. Removed listeners are marked dead and
 * swept at the end of an outermost frame. The engine's own listener lists run inside guard(),
 * which records exceptions. Other threads hand in work through post(), whose queue has its own
 * mutex.
 */
#include "platform/engine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <utility>

#include "platform/display.h"

namespace pf {

Engine::Engine(ContentConfig config) : config_(config) {
    stage_ = std::unique_ptr<Group>(new Group(*this));
    stage_->name = "stage";
    stage_->anchorX = 0;
    stage_->anchorY = 0;
    stage_->anchorBox = Bounds{0, 0, config_.width, config_.height};
    // Lets the timer and tween services run callbacks through guard(). It captures this, which
    // stays right because an Engine cannot be copied.
    timerGuard_ = [this](const char* where, const std::function<void()>& fn) { guard(where, fn); };
    recomputeVisibleArea();
}

Engine::~Engine() {
    // Objects unregister themselves while they die, so they go before the registry does.
    retired_.clear();
    stage_.reset();
    timers_.cancelAll();
    tweens_.cancelEverything();
}

void Engine::reset() {
    // Sources of callbacks go first and objects last. The clock, the id counters, the sheets, the
    // system flags and the picture requests are kept, so object and listener ids from before are
    // not handed out again.
    timers_.cancelAll();
    tweens_.cancelEverything();
    for (auto* l : {&frameListeners_.entries}) l->clear();
    runtimeTouch_.entries.clear();
    keyListeners_.entries.clear();
    systemListeners_.entries.clear();
    errorListener_ = nullptr;
    scenes_.clear();
    sceneName_.clear();
    sceneView_ = nullptr;
    // Must come before the tree is emptied: with no finger records left, objectRemoved() finds no
    // focus and sends no "cancelled" touches into a game that is going away.
    fingers_.clear();
    {
        std::lock_guard<std::mutex> lock(postMutex_);
        posted_.clear();
    }
    // The raised depth keeps retire() from starting a release of its own while removeAll() is
    // still at work.
    ++dispatchDepth_;
    stage_->removeAll();
    --dispatchDepth_;
    // The batch is moved to a local first, so retired_ is empty and usable while the destructors
    // run.
    std::vector<std::unique_ptr<DisplayObject>> dead = std::move(retired_);
    retired_.clear();
    dead.clear();
    tweens_.update(now_, timerGuard_);  // reclaims the cancelled records
}

// ---- registry ------------------------------------------------------------------------

ObjectId Engine::registerObject(DisplayObject* o) {
    // Ids count up from 1 and are not reused, so an old id cannot come to mean a newer object.
    ObjectId id = nextId_++;
    objects_.emplace(id, o);
    return id;
}

void Engine::unregisterObject(DisplayObject* o) { objects_.erase(o->id()); }

DisplayObject* Engine::findById(ObjectId id) const {
    auto it = objects_.find(id);
    // A removed object stays registered until it is destroyed, so the lookup has to treat it as
    // gone already.
    if (it == objects_.end() || it->second->removed()) return nullptr;
    return it->second;
}

void Engine::objectRemoved(DisplayObject* o) {
    // The touch this object holds ends for it, then the object hears nothing more.
    for (auto& f : fingers_) {
        if (f.focus == o) {
            DisplayObject* holder = f.focus;
            // Cleared before the listener runs, so a removal started from inside it does not send
            // a second "cancelled" for this finger.
            f.focus = nullptr;
            TouchEvent e;
            e.phase = Phase::Cancelled;
            e.x = e.xStart = f.xStart;
            e.y = e.yStart = f.yStart;
            e.id = f.id;
            e.time = now_;
            holder->dispatchTouch(e);
        }
    }
    o->removed_ = true;
    tweens_.cancelAll(o);
    if (o->kind() == Kind::Group) {
        auto* g = static_cast<Group*>(o);
        // Children leave with their group, so each one gets the same treatment: its touch
        // cancelled, its flag set, its tweens stopped.
        for (auto& c : g->children_) objectRemoved(c.get());
    }
}

void Engine::retire(std::unique_ptr<DisplayObject> o) {
    if (!o) return;
    // "Cancelled" listeners run inside objectRemoved(). Raising the depth stops anything they do
    // from freeing objects while the subtree is still being walked.
    ++dispatchDepth_;
    objectRemoved(o.get());
    --dispatchDepth_;
    retired_.push_back(std::move(o));
    // Limits the backlog when many objects are removed between frames: outside a dispatch, the
    // 257th waiting object sets off a release.
    if (dispatchDepth_ == 0 && retired_.size() > 256) releaseRetired();
}

void Engine::releaseRetired() {
    if (dispatchDepth_ != 0) return;
    // Destroying an object may retire more (its destructor runs none of our code, but be safe).
    // The two lists trade places and keep their storage, so releasing allocates nothing.
    while (!retired_.empty()) {
        releasing_.swap(retired_);
        releasing_.clear();
    }
}

// ---- factories -------------------------------------------------------------------------

template <class T>
T* Engine::place(Group* parent, std::unique_ptr<T> obj) {
    // Ownership passes to the parent group. The pointer handed back is borrowed and lasts until
    // the object is removed and then released.
    Group* p = parent ? parent : stage_.get();
    return static_cast<T*>(p->insert(std::move(obj)));
}

Group* Engine::newGroup(Group* parent) {
    auto g = std::make_unique<Group>(*this);
    g->anchorX = 0;
    g->anchorY = 0;
    return place(parent, std::move(g));
}

Image* Engine::newImage(Group* parent, std::string file, double w, double h) {
    return place(parent, std::make_unique<Image>(*this, std::move(file), w, h));
}

Image* Engine::newImage(Group* parent, std::string file) {
    double w = 0, h = 0;
    // Without an image backend w and h stay 0. The file name is read here, before the next line
    // moves it away.
    if (imageInfo_) imageInfo_->naturalSize(file, w, h);
    return newImage(parent, std::move(file), w, h);
}

Image* Engine::newSheetImage(Group* parent, int sheetId, int frame, double w, double h) {
    return place(parent, std::make_unique<Image>(*this, sheetId, frame, w, h));
}

Text* Engine::newText(Group* parent, std::string text, TextStyle style) {
    return place(parent, std::make_unique<Text>(*this, std::move(text), std::move(style)));
}

Shape* Engine::newRect(Group* parent, double x, double y, double w, double h) {
    auto s = std::make_unique<Shape>(*this, Kind::Rect, w, h);
    s->x = x;
    s->y = y;
    return place(parent, std::move(s));
}

Shape* Engine::newRoundedRect(Group* parent, double x, double y, double w, double h, double radius) {
    auto s = std::make_unique<Shape>(*this, Kind::RoundedRect, w, h);
    s->x = x;
    s->y = y;
    s->cornerRadius = radius;
    return place(parent, std::move(s));
}

Shape* Engine::newCircle(Group* parent, double x, double y, double radius) {
    auto s = std::make_unique<Shape>(*this, Kind::Circle, radius * 2, radius * 2);
    s->x = x;
    s->y = y;
    s->cornerRadius = radius;
    return place(parent, std::move(s));
}

Shape* Engine::newLine(Group* parent, std::vector<Point> points) {
    auto s = std::make_unique<Shape>(*this, Kind::Line, 0, 0);
    if (!points.empty()) {
        // The loop subtracts s->x and s->y, not points.front(), because the front point itself
        // becomes (0, 0) on the first pass. Points (10, 20) and (40, 60) give an object at (10,
        // 20) with points (0, 0) and (30, 40) and a size of 30 x 40.
        s->x = points.front().x;
        s->y = points.front().y;
        for (auto& p : points) p = {p.x - s->x, p.y - s->y};
    }
    s->points = std::move(points);
    s->strokeWidth = 1;
    Bounds b;
    for (const auto& p : s->points) b.add(p.x, p.y);
    s->setSize(b.width(), b.height());
    return place(parent, std::move(s));
}

Shape* Engine::newPolygon(Group* parent, double x, double y, std::vector<Point> vertices) {
    Bounds b;
    for (const auto& p : vertices) b.add(p.x, p.y);
    // The centre is that of the bounding box, not the mean of the vertices. For (0, 0), (10, 0),
    // (0, 20) it is (5, 10), and the vertices become (-5, -10), (5, -10), (-5, 10).
    double cx = (b.xMin + b.xMax) / 2, cy = (b.yMin + b.yMax) / 2;
    for (auto& p : vertices) p = {p.x - cx, p.y - cy};
    auto s = std::make_unique<Shape>(*this, Kind::Polygon, b.width(), b.height());
    s->x = x;
    s->y = y;
    s->points = std::move(vertices);
    return place(parent, std::move(s));
}

// ---- content area ----------------------------------------------------------------------

void Engine::setWindowSize(int w, int h) {
    // At least one pixel each way, so the scale stays above zero and recomputeVisibleArea() can
    // divide by it.
    config_.windowWidth = std::max(1, w);
    config_.windowHeight = std::max(1, h);
    recomputeVisibleArea();
}

void Engine::recomputeVisibleArea() {
    double sx = config_.windowWidth / config_.width, sy = config_.windowHeight / config_.height;
    contentScale_ = std::min(sx, sy);  // letterbox: the whole content area stays visible
    double visibleW = config_.windowWidth / contentScale_, visibleH = config_.windowHeight / contentScale_;
    // The spare room is split evenly on both sides, so the minimum is zero or negative. A 320 x
    // 480 content area in a 640 x 1136 window has scale 2 and a visible height of 568, so y runs
    // from -44 to 524.
    minVisibleX_ = -(visibleW - config_.width) / 2;
    minVisibleY_ = -(visibleH - config_.height) / 2;
    maxVisibleX_ = config_.width - minVisibleX_;
    maxVisibleY_ = config_.height - minVisibleY_;
}

const char* Engine::imageSuffix() const {
    if (contentScale_ >= 3.2) return "@4x";
    if (contentScale_ >= 1.6) return "@2x";
    return "";
}

// ---- time ------------------------------------------------------------------------------

TimerHandle Engine::performWithDelay(double ms, TimerService::Callback cb, int iterations) {
    return timers_.start(now_, ms, std::move(cb), iterations);
}

TimerHandle Engine::performWithDelay(double ms, std::function<void()> cb, int iterations) {
    // Wraps the plain function in one that takes the timer event and drops it.
    return timers_.start(now_, ms, [fn = std::move(cb)](const TimerEvent&) { fn(); }, iterations);
}

ListenerId Engine::addFrameListener(std::function<void(const FrameEvent&)> fn) {
    return frameListeners_.add(std::move(fn), nextListener_++);
}

// The entry is marked dead, not erased, since a loop over the list may be running. advanceFrame()
// sweeps it later.
void Engine::removeFrameListener(ListenerId id) { frameListeners_.remove(id); }

void Engine::advanceFrame(double ms) {
    ++dispatchDepth_;
    now_ += ms;
    ++frame_;

    // Work handed in by other threads (network completions), in the order it came.
    for (;;) {
        std::function<void()> fn;
        {
            std::lock_guard<std::mutex> lock(postMutex_);
            if (posted_.empty()) break;
            // Taken out under the lock but run after it is released, so the work may call post()
            // itself without deadlocking. What it posts is picked up by this same loop, in this
            // frame.
            fn = std::move(posted_.front());
            posted_.pop_front();
        }
        guard("posted", fn);
    }

    // Timers run before tweens, so transitions that a timer callback starts or cancels are already
    // known to tweens_ when it updates in this frame.
    timers_.service(now_, timerGuard_);
    tweens_.update(now_, timerGuard_);

    FrameEvent fe{now_, ms, frame_};
    // The count is fixed up front: a listener added by another one first runs in the next frame.
    // One removed during the loop is skipped by its live flag.
    const size_t n = frameListeners_.entries.size();
    for (size_t i = 0; i < n; ++i) {
        auto& entry = frameListeners_.entries[i];
        if (!entry.live) continue;
        guard("enterFrame", [&] { entry.fn(fe); });
    }
    --dispatchDepth_;

    // The depth is still above 0 when a callback ran this frame. Erasing entries then would shift
    // them under the outer loop and destroy a function that is still running.
    if (dispatchDepth_ == 0) {
        frameListeners_.compact();
        runtimeTouch_.compact();
        keyListeners_.compact();
        systemListeners_.compact();
        releaseRetired();
    }
}

void Engine::advance(double ms) {
    // The small allowance absorbs rounding in the summed frame times. Asking for 100 ms should
    // take 6 frames; a sum a hair short of 100 would otherwise cost a seventh.
    double target = now_ + ms - 1e-6;
    while (now_ < target) advanceFrame(kFrameMs);
}

bool Engine::advanceUntil(const std::function<bool()>& pred, double maxMs) {
    double target = now_ + maxMs;
    // The condition is checked before the first frame and again before the time limit, so one that
    // comes true in the last frame still counts.
    while (!pred()) {
        if (now_ >= target) return false;
        advanceFrame(kFrameMs);
    }
    return true;
}

// ---- input -----------------------------------------------------------------------------

Engine::FingerState& Engine::finger(int id) {
    // A finger's record is made on first use and kept after it lifts. Adding a new one may move
    // the vector, so a returned reference must not be used across a callback.
    for (auto& f : fingers_)
        if (f.id == id) return f;
    fingers_.push_back(FingerState{id});
    return fingers_.back();
}

DisplayObject* Engine::focus(int id) const {
    for (const auto& f : fingers_)
        if (f.id == id) return f.focus;
    return nullptr;
}

// A removed object is refused, because it may be freed soon and the finger would be left with a
// dangling pointer.
void Engine::setFocus(DisplayObject* o, int id) { finger(id).focus = (o && !o->removed()) ? o : nullptr; }

ListenerId Engine::addRuntimeTouchListener(std::function<bool(const TouchEvent&)> fn) {
    return runtimeTouch_.add(std::move(fn), nextListener_++);
}

void Engine::removeRuntimeTouchListener(ListenerId id) { runtimeTouch_.remove(id); }

namespace {

void collectHits(DisplayObject* o, const Affine& parentM, bool parentHidden, double x, double y,
                 std::vector<DisplayObject*>& out) {
    // Skips whole branches in which nothing listens, which keeps hit-testing cheap on large trees.
    if (o->removed() || o->listenersInSubtreeForHit() == 0) return;
    // Hidden state is passed down instead of ending the search, because an object marked
    // isHitTestable can be hit even when it or a parent is hidden.
    bool hidden = parentHidden || !o->isVisible || o->alpha <= 0;
    Affine m = parentM * o->localTransform();
    if (o->kind() == Kind::Group) {
        auto* g = static_cast<Group*>(o);
        // Children clipped away are out of sight, so out of reach too.
        bool clippedOut = false;
        if (g->clipBox) {
            if (!m.invertible()) return;
            // The clip box is in the group's own space, so the point is brought there. A point
            // outside it rules out the children, while the group itself is still tested below.
            Point p = m.inverse().apply(x, y);
            clippedOut = !g->clipBox->contains(p.x, p.y);
        }
        if (!clippedOut)
            for (int i = g->numChildren() - 1; i >= 0; --i) collectHits(g->child(i), m, hidden, x, y, out);
    }
    if (!o->hasTouchListener() || (hidden && !o->isHitTestable)) return;
    Bounds box = o->localBox();
    if (m.b == 0 && m.c == 0) {
        // Neither turned nor skewed (the common case): compare against the scaled box directly.
        if (m.a == 0 || m.d == 0) return;
        double x0 = m.tx + m.a * box.xMin, x1 = m.tx + m.a * box.xMax;
        double y0 = m.ty + m.d * box.yMin, y1 = m.ty + m.d * box.yMax;
        // A negative scale swaps the edges, hence the min and max. With a = -2, tx = 100 and a box
        // from -10 to 10, x0 is 120 and x1 is 80, and x is accepted from 80 to 120.
        if (x >= std::min(x0, x1) && x <= std::max(x0, x1) && y >= std::min(y0, y1) && y <= std::max(y0, y1))
            out.push_back(o);
        return;
    }
    if (!m.invertible()) return;
    Point p = m.inverse().apply(x, y);
    if (box.contains(p.x, p.y)) out.push_back(o);
}

}  // namespace

std::vector<DisplayObject*> Engine::hitTest(double x, double y) {
    std::vector<DisplayObject*> out;
    collectHits(stage_.get(), Affine{}, false, x, y, out);
    return out;
}

void Engine::dispatchTouchTo(DisplayObject* o, const TouchEvent& e) { o->dispatchTouch(e); }

void Engine::touch(Phase phase, double x, double y, int id) {
    ++dispatchDepth_;
    FingerState& f = finger(id);
    if (phase == Phase::Began) {
        f.xStart = x;
        f.yStart = y;
        f.down = true;
        // A new press starts free, whatever the finger's last touch left behind.
        f.focus = nullptr;
    }
    TouchEvent e;
    e.phase = phase;
    e.x = x;
    e.y = y;
    e.xStart = f.xStart;
    e.yStart = f.yStart;
    e.id = id;
    e.time = now_;

    DisplayObject* held = f.focus;
    if (held && (held->removed() || !held->effectivelyVisible())) {
        // The holder went away or was hidden: it hears "cancelled" and lets go.
        f.focus = nullptr;
        if (!held->removed()) {
            TouchEvent c = e;
            c.phase = Phase::Cancelled;
            held->dispatchTouch(c);
        }
        held = nullptr;
        // The move or release that found the holder hidden is dropped here and does not go to
        // whatever lies beneath it.
        if (phase != Phase::Began) {
            --dispatchDepth_;
            return;
        }
    }
    // The holder gets the event wherever the finger is. Its answer is not looked at, and neither
    // other objects nor runtime listeners hear it.
    if (held) {
        held->dispatchTouch(e);
    } else {
        hitScratch_.clear();
        collectHits(stage_.get(), Affine{}, false, x, y, hitScratch_);
        auto hits = hitScratch_;  // listeners may hit-test again
        bool handled = false;
        for (DisplayObject* o : hits) {
            // An earlier listener may have removed this one. The pointer can still be read because
            // the raised depth holds back its release.
            if (o->removed()) continue;
            if (o->dispatchTouch(e)) { handled = true; break; }
        }
        if (!handled) {
            // Runtime listeners come last, oldest first, until one answers true. If one throws,
            // handled stays false and the next gets its turn.
            const size_t n = runtimeTouch_.entries.size();
            for (size_t i = 0; i < n && !handled; ++i) {
                auto& entry = runtimeTouch_.entries[i];
                if (!entry.live) continue;
                guard("touch", [&] { handled = entry.fn(e); });
            }
        }
    }
    // Looked up again, since a callback may have added a finger and moved the vector, leaving f
    // dangling.
    FingerState& after = finger(id);
    if (phase == Phase::Ended || phase == Phase::Cancelled) {
        after.focus = nullptr;
        after.down = false;
    }
    --dispatchDepth_;
    if (dispatchDepth_ == 0) releaseRetired();
}

ListenerId Engine::addKeyListener(std::function<bool(const KeyEvent&)> fn) {
    return keyListeners_.add(std::move(fn), nextListener_++);
}

void Engine::removeKeyListener(ListenerId id) { keyListeners_.remove(id); }

bool Engine::key(const KeyEvent& e) {
    ++dispatchDepth_;
    bool handled = false;
    const size_t n = keyListeners_.entries.size();
    // Testing before decrementing keeps the unsigned index from wrapping: with two listeners it
    // visits 1, then 0. Listeners added during the loop do not hear this key.
    for (size_t i = n; i-- > 0 && !handled;) {
        auto& entry = keyListeners_.entries[i];
        if (!entry.live) continue;
        guard("key", [&] { handled = entry.fn(e); });
    }
    --dispatchDepth_;
    if (dispatchDepth_ == 0) releaseRetired();
    return handled;
}

// ---- app events ------------------------------------------------------------------------

ListenerId Engine::addSystemListener(std::function<void(const SystemEvent&)> fn) {
    return systemListeners_.add(std::move(fn), nextListener_++);
}

void Engine::removeSystemListener(ListenerId id) { systemListeners_.remove(id); }

void Engine::systemEvent(const SystemEvent& e) {
    ++dispatchDepth_;
    // Oldest first, and no listener can consume the event.
    const size_t n = systemListeners_.entries.size();
    for (size_t i = 0; i < n; ++i) {
        auto& entry = systemListeners_.entries[i];
        if (!entry.live) continue;
        guard("system", [&] { entry.fn(e); });
    }
    --dispatchDepth_;
    if (dispatchDepth_ == 0) releaseRetired();
}

// ---- errors ----------------------------------------------------------------------------

void Engine::setUnhandledErrorListener(std::function<bool(const std::string&)> fn) { errorListener_ = std::move(fn); }

void Engine::guard(const char* where, const std::function<void()>& fn) {
    // Success returns from inside the try, so the code after it runs for failures alone. An
    // exception saying "no slot" from a key listener is counted and kept as "key: no slot".
    std::string message;
    try {
        fn();
        return;
    } catch (const std::exception& ex) {
        message = ex.what();
    } catch (...) {
        message = "unknown error";
    }
    ++unhandledErrors_;
    lastError_ = std::string(where) + ": " + message;
    bool handled = false;
    if (errorListener_) {
        try {
            handled = errorListener_(lastError_);
        } catch (...) {
            // An error listener that throws counts as not having handled the error, so the message
            // still goes to stderr.
            handled = false;
        }
    }
    if (!handled) std::fprintf(stderr, "Runtime error in %s\n", lastError_.c_str());
}

// ---- other threads ---------------------------------------------------------------------

void Engine::post(std::function<void()> fn) {
    {
        std::lock_guard<std::mutex> lock(postMutex_);
        posted_.push_back(std::move(fn));
    }
    // Notified after the lock is released, so the woken thread does not run straight into a held
    // mutex.
    postedChanged_.notify_all();
}

bool Engine::waitForPosted(double maxMs) {
    std::unique_lock<std::mutex> lock(postMutex_);
    // This waits but runs nothing; the next advanceFrame() does that. The predicate covers work
    // queued earlier and wake-ups without cause, and a negative limit counts as 0.
    return postedChanged_.wait_for(lock, std::chrono::duration<double, std::milli>(std::max(0.0, maxMs)),
                                   [this] { return !posted_.empty(); });
}

// ---- scenes ----------------------------------------------------------------------------

void Engine::registerScene(const std::string& name, SceneFactory factory) { scenes_[name] = std::move(factory); }

bool Engine::gotoScene(const std::string& name) {
    auto it = scenes_.find(name);
    // An unknown name leaves the current scene in place.
    if (it == scenes_.end()) return false;
    if (sceneView_) sceneView_->removeSelf();
    sceneView_ = newGroup(nullptr);
    sceneView_->name = "scene:" + name;
    // newGroup() put the view on top; at the back it stays beneath other objects placed directly
    // on the stage.
    sceneView_->toBack();
    sceneName_ = name;
    // Works on a copy, because the factory may register a scene under its own name and so replace
    // the function while it is running.
    SceneFactory factory = it->second;
    factory(*sceneView_);
    return true;
}

// ---- sheets ----------------------------------------------------------------------------

int Engine::newImageSheet(SheetInfo sheet) {
    sheets_.push_back(std::move(sheet));
    // The id is the sheet's index, starting at 0.
    return static_cast<int>(sheets_.size()) - 1;
}

void Engine::expectPicture(const std::string& file) {
    // expectedEver_ outlives takeExpectedPictures(), so a file already handed over is not asked
    // for again.
    if (file.empty() || std::find(expectedEver_.begin(), expectedEver_.end(), file) != expectedEver_.end()) return;
    expectedEver_.push_back(file);
    expected_.push_back(file);
}

std::vector<std::string> Engine::takeExpectedPictures() { return std::exchange(expected_, {}); }

void Engine::expectShown(const DisplayObject& o) {
    // Repeats are dropped only while the request is waiting; once it has been taken, the same
    // object can be asked for again. Keeping ids instead of pointers means the object may die in
    // the meantime.
    if (std::find(expectedShown_.begin(), expectedShown_.end(), o.id()) == expectedShown_.end())
        expectedShown_.push_back(o.id());
}

const SheetInfo* Engine::sheet(int id) const {
    if (id < 0 || id >= static_cast<int>(sheets_.size())) return nullptr;
    // Points into the vector, so it is valid until the next newImageSheet() call, which may move
    // the sheets.
    return &sheets_[static_cast<size_t>(id)];
}

}  // namespace pf
