// What the cookie sink and the team cookie jar share while a finger rests on their panel: the
// finger itself (followed as it moves, holding the touch focus on the panel) and the two timers
// that run while the screen is up, one that sends and one that adds a particle.
#pragma once

#include <functional>
#include <optional>

#include "core/runtime.h"
#include "platform/display.h"
#include "platform/timers.h"

namespace dd::portal {

class HeldSends {
public:
    explicit HeldSends(Runtime& rt) : rt_(&rt) {}
    // Both timers cancelled.
    ~HeldSends();
    HeldSends(const HeldSends&) = delete;
    HeldSends& operator=(const HeldSends&) = delete;

    // The panel a finger holds, once it is built.
    void setSurface(pf::DisplayObject* surface) { surface_ = surface; }

    // A touch on the panel. A lift or a cancel lets the finger go and frees its focus: true then,
    // for the caller to store what it holds. Otherwise, when `follow`, the finger is followed, and
    // a touch-down takes the focus for the panel.
    bool track(const pf::TouchEvent& e, bool follow = true);

    // Starts whichever of the two timers is not running: `send` every sendMs, `particle` every
    // particleMs, until stop.
    void start(double sendMs, std::function<void()> send, double particleMs, std::function<void()> particle);
    // Both timers cancelled, and a finger still held is let go, its focus freed where the panel
    // has it: a finger that lifts after this sends nothing when the screen starts again.
    void stop();

    const std::optional<pf::Point>& finger() const { return finger_; }
    bool running() const { return static_cast<bool>(sendTimer_); }

private:
    Runtime* rt_;
    pf::DisplayObject* surface_ = nullptr;
    std::optional<pf::Point> finger_;
    int fingerId_ = 0;
    pf::TimerHandle sendTimer_, particleTimer_;
};

}  // namespace dd::portal
