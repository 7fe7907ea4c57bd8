/*
 * Builds, moves and removes the containers that menus stand in. A create() makes a group and
 * attaches the kind object to it; the caller fills the group, and then show() or open() brings it
 * on and turns input_ on once it rests. Controls registered through onTap and onPress consult
 * input_ and alive_ when they are about to act, so a moving screen swallows their touches without
 * acting. Leaving turns input_ off, runs a closing tween and ends in destroy(), after which the
 * object must not be used. HalfSlider and TabList are helpers that stand beside a screen and look
 * after their own blocker or timer.
 */
#include "core/screens.h"

#include <cmath>
#include <memory>

#include "core/analytics.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/listkit.h"
#include "core/scenehooks.h"
#include "core/soundmanager.h"
#include "core/upperhooks.h"
#include "core/utilities.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/widgets/scroll_view.h"

namespace dd::screens {

// The match is case-sensitive: "Left" falls through to Right.
Side parseSide(std::string_view side) {
    if (side == "left") return Side::Left;
    if (side == "none") return Side::None;
    return Side::Right;
}

pf::Shape* newDimLayer(Runtime& rt, pf::Group* parent, double opacity) {
    pf::Engine& e = rt.engine();
    // The extra 20 points reach 10 past each edge as long as the visible area is centred on the
    // content: with 320-point content visible from -20 to 340 the width is 380, spanning -30 to
    // 350.
    double w = e.maxVisibleX() - e.minVisibleX() + 20, h = e.maxVisibleY() - e.minVisibleY() + 20;
    pf::Shape* dim = e.newRect(parent, e.contentWidth() / 2, e.contentHeight() / 2, w, h);
    dim->name = "dimLayer";
    dim->setFillColor(pf::Color::rgb255(50, 50, 50));
    dim->alpha = opacity;
    dim->addTouchListener([](const pf::TouchEvent&) { return true; });
    return dim;
}

pf::Shape* plateUnder(Runtime& rt, pf::DisplayObject* text, const PlateDef& def) {
    pf::Group* parent = text ? text->parent() : nullptr;
    if (!parent) return nullptr;
    // The radius is half the plate's height, capped at 8: a text 6 high with a margin of 4 gives
    // 7, one 20 high gives 8. It is used only when the plate is first made; a later refit changes
    // place and size alone.
    const double radius = std::min(8.0, text->height() / 2 + def.marginY);
    const std::string name = "plate:" + text->name;
    pf::Shape* plate = nullptr;
    const int at = parent->indexOf(text);
    // An earlier plate is recognised by its name and by lying directly beneath the text, so
    // nothing may be inserted between the two and the text must keep its name. The cast relies on
    // that name being given to plates only.
    if (at > 0 && parent->child(at - 1)->name == name) plate = static_cast<pf::Shape*>(parent->child(at - 1));
    // The box is taken through the text's own transform into the parent's coordinates, where the
    // plate lives, so the text's anchor and scale are already counted.
    const pf::Bounds box = text->localTransform().transformBox(text->localBox());
    const double x = (box.xMin + box.xMax) / 2, y = (box.yMin + box.yMax) / 2;
    const double w = box.width() + 2 * def.marginX, h = box.height() + 2 * def.marginY;
    if (!plate) {
        plate = rt.engine().newRoundedRect(parent, x, y, w, h, radius);
        plate->name = name;
        plate->setFillColor(def.colour);
        // Takes the text's own index, so the plate ends up just beneath it, where the lookup above
        // expects it next time.
        parent->adopt(plate, parent->indexOf(text));
    }
    plate->x = x;
    plate->y = y;
    plate->setSize(w, h);
    return plate;
}

// Sets the scale only, leaving the opacity as it was, and does not cancel transitions already
// running on `o`.
void popIn(Runtime& rt, pf::DisplayObject* o, std::function<void()> done) {
    o->xScale = o->yScale = 0.01;
    rt.engine().transitionTo(o, pf::TweenDef{.time = 300,
                                             .easing = pf::Easing::OutBack,
                                             .to = {{pf::Prop::XScale, 1}, {pf::Prop::YScale, 1}},
                                             .onComplete = std::move(done)});
}

void popOut(Runtime& rt, pf::DisplayObject* o, std::function<void()> done) {
    // Without this, a pop-in still running would keep pulling the scale back towards 1 while this
    // one shrinks it.
    rt.engine().cancelTransitions(o);
    rt.engine().transitionTo(o, pf::TweenDef{.time = 250,
                                             .easing = pf::Easing::InBack,
                                             .to = {{pf::Prop::XScale, 0.8}, {pf::Prop::YScale, 0.8}, {pf::Prop::Alpha, 0}},
                                             .onComplete = std::move(done)});
}

namespace {

// A group over its own dim layer, with a content group centred on the content area.
template <class Kind>
Kind& createDimmed(Runtime& rt, const char* name, pf::Group*& content) {
    pf::Group* g = display::newGroup(rt);
    g->name = name;
    auto& k = g->attach(std::make_unique<Kind>(rt, g));
    // Added before the content group so that it lies beneath it. It stays at full size while the
    // content pops, and so covers the field from the start.
    newDimLayer(rt, g, 0.7);
    content = display::newGroup(rt, g);
    content->x = rt.globals().WIDTH / 2;
    content->y = rt.globals().HEIGHT / 2;
    return k;
}

}  // namespace

// ---- tap or drag ---------------------------------------------------------------------------

namespace {

// Climbs from the parent, so `o` itself does not count. Null means the control stands in no list,
// and a drag on it then simply ends the press.
pf::ScrollView* scrollViewOf(pf::DisplayObject* o) {
    for (pf::DisplayObject* p = o ? o->parent() : nullptr; p; p = p->parent())
        if (auto* view = dynamic_cast<pf::ScrollView*>(p)) return view;
    return nullptr;
}

}  // namespace

void TapOrDrag::end() {
    // Cleared before the callback, so later phases of the same finger find no press and onEnd runs
    // once for it.
    down_ = false;
    if (def_.onEnd) def_.onEnd();
}

void TapOrDrag::handle(pf::DisplayObject* control, const pf::TouchEvent& e) {
    pf::Engine& engine = control->engine();
    switch (e.phase) {
        case pf::Phase::Began:
            // Later phases count only for this finger and are measured from this point; another
            // touch-down replaces both.
            finger_ = e.id;
            x_ = e.x;
            y_ = e.y;
            down_ = true;
            engine.setFocus(control, e.id);
            if (def_.onDown) def_.onDown(e);
            return;
        case pf::Phase::Moved:
            if (!down_ || e.id != finger_) return;
            // This test is per axis while the one on release is a straight line. A finger moved by
            // (8, 8) is not handed over, yet its distance of about 11.3 is no tap either, so the
            // release just ends the press.
            if (std::fabs(e.x - x_) > kTapSlop || std::fabs(e.y - y_) > kTapSlop) {
                end();
                // The focus is given up only if the control still holds it, so a focus set
                // elsewhere in the meantime is left alone. It has to go before the scroll view
                // takes the finger over.
                if (engine.focus(e.id) == control) engine.setFocus(nullptr, e.id);
                // The view follows the finger from here, as if it had just come down.
                if (pf::ScrollView* view = scrollViewOf(control)) {
                    pf::TouchEvent down = e;
                    down.xStart = e.x;
                    down.yStart = e.y;
                    view->takeOver(down);
                }
            }
            return;
        case pf::Phase::Ended: {
            if (!down_ || e.id != finger_) return;
            // takesInput is asked at the release and not at the touch-down, so what matters is
            // whether the screen rests when the finger lifts.
            const bool acts = std::hypot(e.x - x_, e.y - y_) < kTapSlop && (!def_.takesInput || def_.takesInput());
            if (engine.focus(e.id) == control) engine.setFocus(nullptr, e.id);
            // The focus is already released here, so the tap's handler may open something that
            // takes it. onEnd follows onTap, so this object has to outlive whatever the tap does.
            if (acts && def_.onTap) def_.onTap();
            end();
            return;
        }
        case pf::Phase::Cancelled:
            // A cancelled touch reports onEnd but does not act.
            if (down_ && e.id == finger_) end();
            return;
    }
}

void tapOrDrag(pf::DisplayObject* control, TapOrDragDef def) {
    // Shared because a std::function may be copied, and all copies of the listener must work on
    // the same press. The listener returns true even when the tap is refused, so the touch does
    // not pass through to what lies beneath.
    auto press = std::make_shared<TapOrDrag>(std::move(def));
    control->addTouchListener([control, press](const pf::TouchEvent& e) {
        press->handle(control, e);
        return true;
    });
}

// ---- Screen ---------------------------------------------------------------------------------

Screen::Screen(Runtime& rt, pf::Group* group) : rt_(&rt), group_(group) {}

// Covers a group that is removed without destroy(): callbacks that captured the screen must not
// run once it is gone.
Screen::~Screen() { stopTimersAndListeners(); }

pf::TimerHandle Screen::startTimer(double ms, std::function<void()> fn, int iterations) {
    pf::TimerHandle h = rt_->engine().performWithDelay(ms, std::move(fn), iterations);
    // The handle stays listed after its timer has run out, until stopTimersAndListeners() clears
    // the list.
    timers_.push_back(h);
    return h;
}

pf::ListenerId Screen::addFrameListener(std::function<void(const pf::FrameEvent&)> fn) {
    pf::ListenerId id = rt_->engine().addFrameListener(std::move(fn));
    frameListeners_.push_back(id);
    return id;
}

// Clearing both lists lets this run more than once: animateOff, destroy() and the destructor may
// all call it for one screen, and the later calls find nothing left to stop.
void Screen::stopTimersAndListeners() {
    for (auto h : timers_) rt_->engine().cancelTimer(h);
    timers_.clear();
    for (auto id : frameListeners_) rt_->engine().removeFrameListener(id);
    frameListeners_.clear();
}

void Screen::onTap(pf::DisplayObject* control, std::function<void()> fn) {
    // A press begun while the screen still slides in acts if the screen has come to rest by the
    // release. With onPress the same touch is lost, because there the flags are read at the
    // touch-down.
    tapOrDrag(control, {.takesInput = [this] { return input_ && alive_; }, .onTap = std::move(fn)});
}

void Screen::onPress(pf::DisplayObject* control, std::function<void()> fn) {
    control->addTouchListener([this, fn = std::move(fn)](const pf::TouchEvent& e) {
        if (e.phase == pf::Phase::Began && input_ && alive_) fn();
        return true;
    });
}

void Screen::beginMove() {
    input_ = false;
    // A block already held is kept when a second move starts before the first has ended, as when a
    // screen is closed while still sliding in.
    if (!moving_) moving_.emplace(*rt_);
}

void Screen::endMove() { moving_.reset(); }

void Screen::destroy() {
    alive_ = false;
    input_ = false;
    stopTimersAndListeners();
    // A leaving screen's move ends here, since its closing tween calls destroy() and not
    // endMove().
    moving_.reset();
    // Has to stay last: the object goes with its group, so no member may be touched afterwards.
    if (group_ && !group_->removed()) group_->removeSelf();
}

// ---- FullScreen -------------------------------------------------------------------------------

FullScreen::FullScreen(Runtime& rt, pf::Group* group, FullScreenDef def) : Screen(rt, group), def_(std::move(def)) {}

FullScreen::~FullScreen() {
    // The key listener is not among the lists that stopTimersAndListeners() clears, and its
    // callback holds a reference to this screen, so it is removed separately. An id of 0 means
    // none is registered.
    if (keyListener_) rt_->engine().removeKeyListener(keyListener_);
}

FullScreen& FullScreen::create(Runtime& rt, FullScreenDef def) {
    pf::Group* g = display::newGroup(rt);
    g->name = def.moduleName;
    // Attached before anything is built, because the back button's and the key listener's
    // callbacks keep the reference `s`.
    auto& s = g->attach(std::make_unique<FullScreen>(rt, g, std::move(def)));
    Globals& gl = rt.globals();
    if (s.def_.backdrop) {
        // A margin past every edge keeps the field covered while the screen shakes.
        constexpr double kMargin = 20;
        // Centred on the visible area, not the content area: visible from 0 to 320 gives x 160 and
        // width 360, which spans -20 to 340. Being the first child, it starts out beneath
        // everything added later.
        pf::Shape* back = rt.engine().newRect(g, (gl.minVisibleX + gl.maxVisibleX) / 2,
                                              (gl.minVisibleY + gl.maxVisibleY) / 2,
                                              gl.maxVisibleX - gl.minVisibleX + 2 * kMargin,
                                              gl.maxVisibleY - gl.minVisibleY + 2 * kMargin);
        back->name = kBackdropName;
        back->setFillColor(kBackdropColour);
        back->addTouchListener([](const pf::TouchEvent&) { return true; });
        s.backdrop_ = back;
    }
    if (s.def_.backButton) {
        pf::Image* back = display::newImageRect(rt, g, s.def_.backPicture, gl.menuCloseButtonSize,
                                                gl.menuCloseButtonSize);
        back->name = "backButton";
        back->x = gl.maxVisibleX - gl.menuCloseButtonOffset;
        back->y = gl.maxVisibleY - gl.menuCloseButtonOffset;
        s.backButton_ = back;
        s.onPress(back, [&s] { s.back(); });
    }
    // The back key acts like a touch-down on the back button, on the key phase screens answer.
    s.keyListener_ = rt.engine().addKeyListener([&s](const pf::KeyEvent& k) {
        std::string phase = k.phase == pf::KeyPhase::Up ? "up" : "down";
        // One press of the key has a down and an up phase; only the one named by
        // androidBackRespond counts, so a press goes back once.
        if (k.keyName != "back" || phase != s.rt().globals().androidBackRespond) return false;
        if (s.backButton_ && s.input_ && s.alive_) {
            // The touch goes to the button's centre and through its own listener, so key and
            // finger share the path through onPress to back().
            pf::TouchEvent t;
            t.phase = pf::Phase::Began;
            pf::Bounds b = s.backButton_->contentBounds();
            t.x = t.xStart = (b.xMin + b.xMax) / 2;
            t.y = t.yStart = (b.yMin + b.yMax) / 2;
            t.synthetic = true;
            s.backButton_->dispatchTouch(t);
        }
        // The key is reported as handled even when the screen is moving or has no back button, so
        // it is swallowed then.
        return true;
    });
    return s;
}

void FullScreen::keep(std::unique_ptr<pf::Attachment> object) { group_->attach(std::move(object)); }

void FullScreen::show() {
    // The caller's content was added after the button and would otherwise cover it.
    if (backButton_) backButton_->toFront();
    animateOn();
    group_->alpha = rt_->globals().menuAlpha;
    maybeFindHardCurrency(*rt_);
}

void FullScreen::showInPlace() {
    // Content set to the back while it was built still stands on the backdrop.
    if (backdrop_) backdrop_->toBack();
    if (backButton_) backButton_->toFront();
    if (def_.reportsToHiddenWord) upperhooks::goingToScreen(*rt_, def_.moduleName);
    // animateOff() puts the group back at restingX_ before it slides, so the resting place must be
    // noted here too although nothing moves.
    restingX_ = group_->x;
    input_ = true;
    group_->alpha = rt_->globals().menuAlpha;
}

void FullScreen::animateOn() {
    Globals& g = rt_->globals();
    if (backdrop_) backdrop_->toBack();
    if (def_.reportsToHiddenWord) upperhooks::goingToScreen(*rt_, def_.moduleName);
    if (def_.blocksWhileMoving) beginMove();
    // beginMove() clears this as well, but it is skipped when blocksWhileMoving is false, and the
    // screen's own controls must still wait.
    input_ = false;
    restingX_ = group_->x;
    double w = group_->width();
    // The content is laid out from x = 0, hence the different offsets. With 0 to 320 visible and a
    // group 360 wide spanning -20 to 340, the left start is -360 (spanning -380 to -20) and the
    // right start is 500 (spanning 480 to 840), both out of sight.
    group_->x = def_.side == Side::Left ? g.minVisibleX - w : g.maxVisibleX + w / 2;
    if (def_.side == Side::None) group_->x = restingX_;
    // Side::None still goes through a tween, of zero time and to where the group already is, so
    // that input comes on and the blocker is released by the same onComplete.
    rt_->engine().transitionTo(group_, pf::TweenDef{.time = def_.side == Side::None ? 0 : g.menuTransitionTime,
                                                    .easing = g.menuEasingStyleIn,
                                                    .to = {{pf::Prop::X, restingX_}},
                                                    .onComplete = [this] {
                                                        input_ = true;
                                                        endMove();
                                                    }});
}

void FullScreen::animateOff(Side side) {
    // alive_ is cleared further down, so a second call during the slide out does nothing.
    if (!alive_) return;
    Globals& g = rt_->globals();
    input_ = false;
    // Removed as the screen starts to leave and not when it is destroyed, so during the slide the
    // back key belongs to the screen that follows.
    if (keyListener_) {
        rt_->engine().removeKeyListener(keyListener_);
        keyListener_ = 0;
    }
    if (def_.blocksWhileMoving) beginMove();
    stopTimersAndListeners();
    // A slide in that is still running would otherwise finish later and turn input_ on again. The
    // group is then set at its resting place, so the slide out starts from there.
    rt_->engine().cancelTransitions(group_);
    group_->x = restingX_;
    if (side == Side::None) {
        destroy();
        // destroy() has taken the object away, so nothing below may run.
        return;
    }
    double w = group_->width();
    double to = side == Side::Left ? g.minVisibleX - w : g.maxVisibleX + w / 2;
    alive_ = false;  // no control acts once it is leaving
    pf::TweenDef slide{.time = g.menuTransitionTime,
                       .easing = g.menuEasingStyleOut,
                       .to = {{pf::Prop::X, to}},
                       .onComplete = [this] { destroy(); }};
    if (def_.fadesOut) slide.to.push_back({pf::Prop::Alpha, 0});
    rt_->engine().transitionTo(group_, std::move(slide));
}

void FullScreen::back() {
    if (!input_ || !alive_) return;
    soundmanager::playSound(*rt_, "click");
    // The module's object and the previous screen have their turn before animateOff(), because
    // leaving with Side::None destroys this screen at once.
    if (whenBack_) whenBack_();
    if (def_.onBack) def_.onBack();
    animateOff(def_.backLeavesTo);
}

void FullScreen::goTo(const std::string& label, const std::function<void()>& open) {
    if (!input_ || !alive_) return;
    soundmanager::playSound(*rt_, "click");
    // Here the order is the reverse of back(): this screen starts to leave before the next is
    // built. Both flags are now off, so a second tap cannot open another screen.
    animateOff(Side::Left);
    if (open) open();
    analytics::logEvent(*rt_, "Show_Screen", {{"name", label}});
}

// ---- BottomSheet ---------------------------------------------------------------------------------

BottomSheet::BottomSheet(Runtime& rt, pf::Group* group, BottomSheetDef def) : Screen(rt, group), def_(std::move(def)) {}

BottomSheet& BottomSheet::create(Runtime& rt, BottomSheetDef def) {
    pf::Group* g = display::newGroup(rt);
    // The group is bare, without back button, backdrop or key listener; closing depends on a
    // caller of animateOff().
    return g->attach(std::make_unique<BottomSheet>(rt, g, std::move(def)));
}

void BottomSheet::show() {
    animateOn();
    group_->alpha = rt_->globals().menuAlpha;
}

void BottomSheet::animateOn() {
    Globals& g = rt_->globals();
    beginMove();
    restingY_ = group_->y;
    // The height is read now, so the content must be complete before show(). With maxVisibleY 480
    // and a height of 300 the sheet starts at 480 + 150 + 10 = 640. It moves for one and a half
    // times the menu time: 300 ms would become 450.
    group_->y = g.maxVisibleY + group_->height() / 2 + 10;
    soundmanager::playSound(*rt_, "screenwoosh");
    rt_->engine().transitionTo(group_, pf::TweenDef{.time = g.menuTransitionTime * 1.5,
                                                    .easing = g.menuEasingStyleIn,
                                                    .to = {{pf::Prop::Y, restingY_}},
                                                    .onComplete = [this] {
                                                        input_ = true;
                                                        endMove();
                                                    }});
}

void BottomSheet::animateOff() {
    if (!alive_) return;
    Globals& g = rt_->globals();
    // Runs while the sheet is still alive and in place, before the blocker is taken and the timers
    // stop.
    if (def_.onClose) def_.onClose();
    beginMove();
    alive_ = false;
    stopTimersAndListeners();
    // Keeps an unfinished slide up from turning input_ on again. The sheet then leaves from
    // wherever it had got to, without first returning to its resting place.
    rt_->engine().cancelTransitions(group_);
    rt_->engine().transitionTo(group_, pf::TweenDef{.time = g.menuTransitionTime * 1.5,
                                                    .easing = g.menuEasingStyleOut,
                                                    .to = {{pf::Prop::Y, g.maxVisibleY + group_->height() / 2}},
                                                    .onComplete = [this] { destroy(); }});
}

// ---- HalfSlider ----------------------------------------------------------------------------------

HalfSlider::HalfSlider(Runtime& rt, Screen& owner) : rt_(&rt), owner_(&owner) {}

// Ids are kept instead of pointers, so a companion removed in the meantime is simply not found and
// is skipped.
void HalfSlider::alsoMove(pf::DisplayObject* o) { companions_.push_back(o->id()); }

void HalfSlider::moveOnly(pf::DisplayObject* o) { moved_ = o->id(); }

pf::DisplayObject* HalfSlider::panel() {
    pf::DisplayObject* part = moved_ ? rt_->engine().findById(moved_) : nullptr;
    // Falls back to the owner's whole group when no part was named or the named one no longer
    // exists.
    return part ? part : owner_->group();
}

void HalfSlider::animateHalfOff() {
    Globals& g = rt_->globals();
    pf::DisplayObject* panel = this->panel();
    if (setInput) setInput(false);
    // Noted only when not already aside; otherwise a second call would record the aside position
    // as the resting place.
    if (!aside_) restingX_ = panel->x;
    aside_ = true;
    moving_.emplace(*rt_);
    double w = panel->width();
    // A part rests on its popup's home, the content centre, so it moves by as much as a whole
    // group would (it may be set aside while its popup is still sliding in).
    double to = moved_ ? restingX_ - w - 5 : g.WIDTH / 2 - w - 5;
    // Example with WIDTH 320 and a panel 280 wide: a whole group goes from 160 to 160 - 280 - 5 =
    // -125, and a part resting at 0 goes to -285. Both travel -285, and the companions move by
    // that same distance.
    double dx = to - panel->x;
    pf::Engine& e = rt_->engine();
    companionRest_.clear();
    for (auto id : companions_)
        if (auto* o = e.findById(id)) {
            // The x before the move is stored for animateHalfOn(), which brings the companion back
            // to it.
            companionRest_.push_back({id, o->x});
            e.transitionTo(o, pf::TweenDef{.time = g.menuTransitionTime, .easing = g.menuEasingStyleOut,
                                           .to = {{pf::Prop::X, o->x + dx}}});
        }
    e.transitionTo(panel, pf::TweenDef{.time = g.menuTransitionTime,
                                       .easing = g.menuEasingStyleOut,
                                       .to = {{pf::Prop::X, to}},
                                       .onComplete = [this] {
                                           moving_.reset();  // input stays off
                                           if (onAside) onAside(true);
                                       }});
}

void HalfSlider::animateHalfOn() {
    Globals& g = rt_->globals();
    pf::DisplayObject* panel = this->panel();
    if (setInput) setInput(false);
    if (onAside) onAside(false);
    moving_.emplace(*rt_);
    pf::Engine& e = rt_->engine();
    for (auto [id, x] : companionRest_)
        if (auto* o = e.findById(id))
            e.transitionTo(o, pf::TweenDef{.time = g.menuTransitionTime, .easing = g.menuEasingStyleIn,
                                           .to = {{pf::Prop::X, x}}});
    e.transitionTo(panel, pf::TweenDef{.time = g.menuTransitionTime,
                                       .easing = g.menuEasingStyleIn,
                                       .to = {{pf::Prop::X, restingX_}},
                                       .onComplete = [this] {
                                           // Cleared on arrival and not at the start, so an
                                           // animateHalfOff() during the way back still uses the
                                           // original restingX_.
                                           aside_ = false;
                                           moving_.reset();
                                           // The owner's input returns only once the panel rests
                                           // again; it was switched off when the panel was set
                                           // aside.
                                           if (setInput) setInput(true);
                                       }});
}

// ---- MenuPanel -----------------------------------------------------------------------------------

MenuPanel::MenuPanel(Runtime& rt, pf::Group* group, MenuPanelDef def) : Screen(rt, group), def_(def) {}

MenuPanel::~MenuPanel() {
    if (keyListener_) rt_->engine().removeKeyListener(keyListener_);
}

MenuPanel& MenuPanel::create(Runtime& rt, MenuPanelDef def) {
    Globals& gl = rt.globals();
    pf::Group* g = display::newGroup(rt);
    g->x = gl.WIDTH / 2;
    g->y = gl.HEIGHT / 2 + 10;
    auto& p = g->attach(std::make_unique<MenuPanel>(rt, g, def));
    pf::Image* back = display::newImageRect(rt, g, "GameButtons_back.png", gl.menuCloseButtonSize, gl.menuCloseButtonSize);
    back->name = "backButton";
    // The group does not rest at 0, so the corner is converted to its coordinates: with
    // maxVisibleX 320, an offset of 30 and the group at 160, the button stands at 320 - 30 - 160 =
    // 130.
    back->x = gl.maxVisibleX - gl.menuCloseButtonOffset - g->x;
    back->y = gl.maxVisibleY - gl.menuCloseButtonOffset - g->y;
    p.backButton_ = back;
    p.onTap(back, [&p] {
        soundmanager::playSound(p.rt(), "click");
        p.animateOff();
    });
    if (def.mapBackKey) {
        p.keyListener_ = rt.engine().addKeyListener([&p](const pf::KeyEvent& k) {
            std::string phase = k.phase == pf::KeyPhase::Up ? "up" : "down";
            if (k.keyName != "back" || phase != p.rt().globals().androidBackRespond) return false;
            // The key closes the panel directly, without a made-up touch on the button. While the
            // panel moves the key does nothing but is still reported as handled.
            if (p.input_ && p.alive_) {
                soundmanager::playSound(p.rt(), "click");
                p.animateOff();
            }
            return true;
        });
    }
    return p;
}

void MenuPanel::show() {
    if (backButton_) backButton_->toFront();
    animateOn();
}

void MenuPanel::animateOn() {
    Globals& g = rt_->globals();
    restingX_ = group_->x;
    // The group rests at its centre, so half its width is enough to hide it: 280 wide with
    // maxVisibleX 320 gives 460, its left edge just on the screen's edge.
    group_->x = g.maxVisibleX + group_->width() / 2;
    beginMove();
    rt_->engine().transitionTo(group_, pf::TweenDef{.time = g.menuTransitionTime,
                                                    .easing = g.menuEasingStyleIn,
                                                    .to = {{pf::Prop::X, restingX_}},
                                                    .onComplete = [this] {
                                                        input_ = true;
                                                        endMove();
                                                    }});
}

void MenuPanel::animateOff() {
    if (!alive_) return;
    Globals& g = rt_->globals();
    beginMove();
    alive_ = false;
    if (keyListener_) {
        rt_->engine().removeKeyListener(keyListener_);
        keyListener_ = 0;
    }
    stopTimersAndListeners();
    // The parent starts back together with this panel's slide out, not after it. The pointer is
    // not owned, so the HalfSlider has to exist for as long as the panel can close.
    if (def_.parent) def_.parent->animateHalfOn();
    rt_->engine().transitionTo(group_, pf::TweenDef{.time = g.menuTransitionTime,
                                                    .easing = g.menuEasingStyleOut,
                                                    .to = {{pf::Prop::X, g.maxVisibleX + group_->width() / 2}},
                                                    .onComplete = [this] { destroy(); }});
}

// ---- Popup ---------------------------------------------------------------------------------------

Popup::Popup(Runtime& rt, pf::Group* group) : Screen(rt, group) {}

Popup& Popup::create(Runtime& rt) {
    pf::Group* content = nullptr;
    auto& p = createDimmed<Popup>(rt, "popup", content);
    // Set after the attach, because createDimmed() makes the Popup before its content group
    // exists.
    p.content_ = content;
    return p;
}

void Popup::open() {
    input_ = false;
    popIn(*rt_, content_, [this] {
        // A popup closed while still popping in must not take input again.
        if (!closing_) input_ = true;
    });
}

void Popup::close(std::function<void()> afterClosed) {
    // Only the first close counts; the afterClosed of a later call is dropped without running.
    if (closing_ || !alive_) return;
    closing_ = true;
    input_ = false;
    popOut(*rt_, content_, [this, after = std::move(afterClosed)] {
        // Runs before destroy(), so the callback still finds the popup and its content. The dim
        // layer also stands until then and keeps swallowing touches during the pop out.
        if (after) after();
        destroy();
    });
}

// ---- TabList -------------------------------------------------------------------------------------

TabList::TabList(Runtime& rt, std::function<void()> refresh) : rt_(&rt), refresh_(std::move(refresh)) {}

TabList::~TabList() {
    // The timer's callback captures this object, and no Screen stops it on the list's behalf.
    if (timer_) rt_->engine().cancelTimer(timer_);
}

void TabList::prepareToShow() {
    if (refresh_) refresh_();
    // Showing the list twice without unloading must not leave two timers refreshing it. The
    // refresh above is made by hand because the timer first fires after kRefreshMs.
    if (timer_) rt_->engine().cancelTimer(timer_);
    timer_ = rt_->engine().performWithDelay(listkit::kRefreshMs, [this] {
        if (refresh_) refresh_();
    }, 0);
}

void TabList::prepareToUnload() {
    if (timer_) rt_->engine().cancelTimer(timer_);
    // The emptied handle is what makes showing() false.
    timer_ = {};
    // The list must still exist when this is called, since its position is read now. Without
    // readScroll the earlier savedScroll is kept.
    if (readScroll) savedScroll = readScroll();
}

// ---- FadeCard ------------------------------------------------------------------------------------

FadeCard::FadeCard(Runtime& rt, pf::Group* group) : Screen(rt, group) {}

FadeCard& FadeCard::create(Runtime& rt) {
    pf::Group* content = nullptr;
    auto& c = createDimmed<FadeCard>(rt, "fadeCard", content);
    c.content_ = content;
    return c;
}

void FadeCard::show() {
    // The whole group fades, dim layer included, whereas a popup animates only its content.
    group_->alpha = 0;
    rt_->engine().transitionTo(group_, pf::TweenDef{.time = rt_->globals().fadeAnimationTime,
                                                    .to = {{pf::Prop::Alpha, rt_->globals().menuAlpha}},
                                                    .onComplete = [this] {
                                                        // As in Popup, a card already closing must not take
                                                        // input again.
                                                        if (!closing_) input_ = true;
                                                    }});
}

void FadeCard::close() {
    if (closing_) return;
    closing_ = true;
    input_ = false;
    // Stops a fade in that is still running, so the opacity falls from the value it had reached.
    rt_->engine().cancelTransitions(group_);
    rt_->engine().transitionTo(group_, pf::TweenDef{.time = rt_->globals().fadeAnimationTime,
                                                    .to = {{pf::Prop::Alpha, 0}},
                                                    .onComplete = [this] { destroy(); }});
}

}  // namespace dd::screens
