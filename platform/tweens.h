// Transitions are data: a target, the properties with their end values, a duration, a delay
// and an easing curve. Start values are taken when the transition begins (after its delay).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/easing.h"
#include "platform/fwd.h"

namespace pf {

enum class Prop { X, Y, XScale, YScale, Rotation, Alpha, Width, Height, Custom };

struct PropTarget {
    Prop prop;
    double value;
    std::string custom;  // name of the custom value when prop == Custom
};

struct TweenDef {
    double time = 500;
    double delay = 0;
    Easing easing = Easing::Linear;
    std::vector<PropTarget> to;
    std::function<void()> onStart;
    std::function<void()> onComplete;
    std::string tag;  // optional group name for pause/cancel by tag
};

struct TweenHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    bool operator==(const TweenHandle&) const = default;
};

class TweenService {
public:
    using Guard = std::function<void(const char*, const std::function<void()>&)>;

    TweenHandle to(double now, DisplayObject* target, TweenDef def);
    // Sets the object to the given values now and moves it back to where it was.
    TweenHandle from(double now, DisplayObject* target, TweenDef def);
    // A transition of a plain value, handed to `apply` each frame.
    TweenHandle value(double now, double from, double to, std::function<void(double)> apply, TweenDef def);

    bool cancel(TweenHandle h);
    void cancelAll(DisplayObject* target);  // no completion callbacks
    void cancelTag(const std::string& tag);
    void cancelEverything();
    bool pause(double now, TweenHandle h);
    bool resume(double now, TweenHandle h);
    void pauseAll(double now, DisplayObject* target);
    void resumeAll(double now, DisplayObject* target);
    bool isActive(TweenHandle h) const;
    int count() const;
    int countFor(const DisplayObject* target) const;
    // Each object a running transition moves or fades (its x, y or alpha), once per transition,
    // with how far it has still to go in its parent's units.
    void forEachComing(const std::function<void(const DisplayObject&, double dx, double dy)>& visit) const;

    void update(double now, const Guard& guard);

    static double read(const DisplayObject& o, const PropTarget& p);
    static void write(DisplayObject& o, const PropTarget& p, double v);

private:
    struct Tween {
        std::uint32_t generation = 0;
        bool live = false;
        bool started = false;
        bool paused = false;
        double startAt = 0;     // when the move begins (after the delay)
        double pausedAt = 0;
        DisplayObject* target = nullptr;
        std::vector<PropTarget> to;
        std::vector<double> start;
        double fromValue = 0, toValue = 0;
        std::function<void(double)> apply;
        TweenDef def;
    };
    TweenHandle add(Tween t);
    Tween* get(TweenHandle h);
    const Tween* get(TweenHandle h) const;
    void kill(std::uint32_t slot);
    std::deque<Tween> tweens_;  // deque: callbacks may add transitions while one runs
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> order_;  // slots in creation order; later ones govern a property
    bool orderDirty_ = false;
};

}  // namespace pf
