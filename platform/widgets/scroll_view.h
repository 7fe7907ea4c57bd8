// A scroll view: a clipped window onto a content group that the finger drags, vertically,
// horizontally or both, with momentum after release and a soft bounce at the ends. A touch
// that starts on a child (a button) goes to that child until the finger has moved
// kTouchSlop points in a scrolling direction; then the child hears "cancelled" and the view
// scrolls. So a tap presses the button and a drag scrolls the list, whatever the child is.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/engine.h"
#include "platform/events.h"

namespace pf {

class ScrollView;

struct ScrollEvent {
    Phase phase = Phase::Began;  // Began, Moved, Ended (the finger); no event for momentum
    ScrollView* target = nullptr;
    double x = 0, y = 0;         // the scroll position after the move
    bool limitReached = false;   // the content hit an end while this move tried to go past it
};

struct ScrollViewDef {
    double left = 0, top = 0;  // the view's top-left corner in the parent's space
    double width = 320, height = 480;
    bool vertical = true;
    bool horizontal = false;
    // Size of the scrolled area; 0 = as far as the content's children reach.
    double scrollWidth = 0, scrollHeight = 0;
    bool hideBackground = false;
    Color backgroundColor{1, 1, 1, 1};
    bool bounces = true;
    // Share of the speed kept per 1/60 s of momentum.
    double friction = 0.972;
    std::string name = "scrollView";
    std::function<void(const ScrollEvent&)> listener{};
};

class ScrollView : public Group {
public:
    static constexpr double kTouchSlop = 10;

    ScrollView(Engine& engine, ScrollViewDef def);
    ~ScrollView() override;
    [[nodiscard]] static ScrollView* create(Engine& engine, Group* parent, ScrollViewDef def);

    // Put rows here (or hand them to insert); (0, 0) is the top-left of the scrolled area.
    Group& content() { return *content_; }
    void insert(DisplayObject* obj) { content_->adopt(obj); }

    // The content's offset: 0 at the top (left), negative as it scrolls down (right).
    Point scrollPosition() const { return {content_->x, content_->y}; }
    // Moves the content to an offset (clamped to the ends), at once or over `timeMs`.
    void setScrollPosition(double x, double y, double timeMs = 0);
    void scrollToTop(double timeMs = 0) { setScrollPosition(content_->x, 0, timeMs); }
    void scrollToBottom(double timeMs = 0) { setScrollPosition(content_->x, minY(), timeMs); }
    void setScrollHeight(double h) { def_.scrollHeight = h; }
    void setScrollWidth(double w) { def_.scrollWidth = w; }
    double scrollHeight() const;
    double scrollWidth() const;
    double viewWidth() const { return def_.width; }
    double viewHeight() const { return def_.height; }

    // Takes over a drag that began on a control outside the view (a tab fixed above a list): the
    // view holds the finger from now on, as if it had come down at the touch's start point, and
    // scrolls by the whole drag so far.
    void takeOver(const TouchEvent& e);

    bool isDragging() const { return state_ == State::Dragging; }
    bool isMoving() const { return frameListener_ != 0 || static_cast<bool>(settle_); }
    // Stops momentum and any settling move where the content is now.
    void stop();

private:
    enum class State { Idle, Pending, Dragging };
    bool onTouch(const TouchEvent& e);
    // Starts following finger e.id from (startX, startY), the content where it is now.
    void hold(const TouchEvent& e, State state, double startX, double startY);
    DisplayObject* heldChild() const;
    bool inContent(const DisplayObject* o) const;
    void forward(const TouchEvent& e);
    double minX() const { return std::min(0.0, def_.width - scrollWidth()); }
    double minY() const { return std::min(0.0, def_.height - scrollHeight()); }
    void dragTo(double fingerX, double fingerY, bool& limit);
    void release(double time);
    void startMomentum();
    void onFrame(const FrameEvent& e);
    void settle();
    void notify(Phase phase, bool limit);

    ScrollViewDef def_;
    Group* content_ = nullptr;
    Shape* background_ = nullptr;
    Group* shield_ = nullptr;
    State state_ = State::Idle;
    int finger_ = 0;
    double startX_ = 0, startY_ = 0, originX_ = 0, originY_ = 0;
    ObjectId child_ = 0;
    struct Sample {
        double time, x, y;
    };
    std::vector<Sample> samples_;
    double vx_ = 0, vy_ = 0;  // points per ms
    ListenerId frameListener_ = 0;
    TweenHandle settle_;
};

}  // namespace pf
