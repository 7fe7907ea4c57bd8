// A spinning "LOADING" overlay that swallows every touch. Nothing in the game opens it; it
// stays until its owner removes it, turning until told to stop.
#pragma once

#include "core/runtime.h"
#include "platform/fwd.h"

namespace dd::fakeloading {

constexpr double kDegreesPerFrame = 2;

class Overlay : public pf::Attachment {
public:
    Overlay(Runtime& rt, pf::Group* group, pf::Image* picture);
    pf::Group* group() const { return group_; }
    pf::Image* picture() const { return picture_; }
    // From the next frame on the picture turns by 2 degrees a frame.
    void startLoading();
    // Stops the turning; the overlay stays.
    void stopLoading();
    bool spinning() const { return listener_ != 0; }

private:
    Runtime* rt_;
    pf::Group* group_;
    pf::Image* picture_;
    pf::ListenerId listener_ = 0;
};

// Builds the overlay on top of everything and starts its spinning.
Overlay& create(Runtime& rt);

}  // namespace dd::fakeloading
