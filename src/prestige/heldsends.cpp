/*
 * Keeps one finger's position and focus for a panel beside two repeating timers. A lift clears the
 * finger but leaves both timers running; they end with stop or the destructor.
 */
#include "prestige/heldsends.h"

#include <utility>

#include "platform/engine.h"

namespace dd::portal {

HeldSends::~HeldSends() {
    pf::Engine& e = rt_->engine();
    if (sendTimer_) e.cancelTimer(sendTimer_);
    if (particleTimer_) e.cancelTimer(particleTimer_);
}

bool HeldSends::track(const pf::TouchEvent& e, bool follow) {
    pf::Engine& eng = rt_->engine();
    if (e.phase == pf::Phase::Ended || e.phase == pf::Phase::Cancelled) {
        finger_.reset();
        eng.setFocus(nullptr, e.id);
        return true;
    }
    if (!follow) return false;
    finger_ = pf::Point{e.x, e.y};
    fingerId_ = e.id;
    if (e.phase == pf::Phase::Began) eng.setFocus(surface_, e.id);
    return false;
}

void HeldSends::start(double sendMs, std::function<void()> send, double particleMs, std::function<void()> particle) {
    pf::Engine& e = rt_->engine();
    // A handle still set means that timer is running, so a second start keeps the old interval and
    // callback.
    if (!sendTimer_) sendTimer_ = e.performWithDelay(sendMs, std::move(send), 0);
    if (!particleTimer_) particleTimer_ = e.performWithDelay(particleMs, std::move(particle), 0);
}

void HeldSends::stop() {
    pf::Engine& e = rt_->engine();
    if (sendTimer_) e.cancelTimer(sendTimer_);
    if (particleTimer_) e.cancelTimer(particleTimer_);
    sendTimer_ = particleTimer_ = {};
    // The focus goes back only if the panel still holds it, so one that another object has taken
    // since stays there.
    if (finger_ && e.focus(fingerId_) == surface_) e.setFocus(nullptr, fingerId_);
    finger_.reset();
}

}  // namespace dd::portal
