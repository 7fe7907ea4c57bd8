// The time-warp overlay (`timewarpanimation`): the show after a bought time warp. A clock
// trembles harder and harder while its hands spin faster, cracks spread over it and cookies
// stream across the screen; then a white flash, a burst of cookies and "You got" with the
// amounts, and a fade back to the game. It only shows the amounts (its caller has credited
// them) and swallows every touch for its whole life.
#pragma once

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"

namespace dd::timewarpanimation {

// The timeline, in ms after `new`: a shake step every 200 ms until the burst, the four cracks
// (time, angle), the burst, and the close 4000 ms after it.
inline constexpr double kShakeEveryMs = 200;
inline constexpr std::array<std::pair<double, double>, 4> kCracks = {{{1500, 0}, {2200, 180}, {3000, 90}, {3800, 270}}};
inline constexpr double kBurstMs = 5200;
inline constexpr double kCloseAfterBurstMs = 4000;
inline constexpr double kDimAlpha = 0.85;
// How far left of an amount's left edge its picture's centre sits.
inline constexpr double kPictureGap = 20;

// A spawn counter of the per-frame step: when the count reaches the threshold something
// starts, the count goes back to 1 and the threshold falls by one, never below its floor.
struct SpawnCounter {
    int count = 1;
    int threshold = 20;
    int floor = 2;
    // One frame; true when something starts on it.
    bool tick();
};

class TimeWarpOverlay : public screens::Screen {
public:
    TimeWarpOverlay(Runtime& rt, pf::Group* group, double cookies, double darkCookies, std::function<void()> onClosed);

    void build();
    // The per-frame step starts and the dim fades in (300 ms) with input blocked.
    void open();
    // The per-frame step ends; the overlay fades out (250 ms) and the dim (280 ms), then the
    // overlay is removed and the closing callback runs.
    void close();

    struct Particle {
        pf::ObjectId object = 0;
        double vx = 0, vy = 0, spin = 0, gravity = 0;
        int age = 0, life = 0;
    };

    pf::Shape* dim() const { return dim_; }
    pf::Group* clockGroup() const { return clock_; }
    pf::Image* slowHand() const { return slowHand_; }
    pf::Image* fastHand() const { return fastHand_; }
    pf::Image* innerStarburst() const { return inner_; }
    pf::Image* outerStarburst() const { return outer_; }
    pf::Group* streakLayer() const { return streaks_; }
    pf::Text* heading() const { return heading_; }
    pf::Text* cookieAmount() const { return cookieText_; }
    pf::Image* cookiePicture() const { return cookiePicture_; }
    pf::Text* darkAmount() const { return darkText_; }
    pf::Image* darkPicture() const { return darkPicture_; }
    int cracks() const { return cracks_; }
    bool burstDone() const { return burst_; }
    int frames() const { return frames_; }
    double handSpeed() const { return handSpeed_; }
    double shakeAmount() const { return shakeAmount_; }
    const std::vector<Particle>& particles() const { return particles_; }
    int wispsStarted() const { return wisps_; }
    int cookiesStarted() const { return flyingCookies_; }
    int wooshesPlayed() const { return wooshes_; }

private:
    void step();
    void stepParticles();
    void shakeStep();
    void crack(double angle);
    void burst();
    void fly(const char* file, double w, double h, int fromMs, int toMs, bool turns);
    pf::Text* resultText(const char* name, const std::string& words, double y, double size);

    double cookies_, dark_;
    std::function<void()> onClosed_;
    pf::Shape* dim_ = nullptr;
    pf::Image* inner_ = nullptr;
    pf::Image* outer_ = nullptr;
    pf::Group* streaks_ = nullptr;
    pf::Group* clock_ = nullptr;
    pf::Image* slowHand_ = nullptr;
    pf::Image* fastHand_ = nullptr;
    pf::Group* results_ = nullptr;
    pf::Text* heading_ = nullptr;
    pf::Text* cookieText_ = nullptr;
    pf::Image* cookiePicture_ = nullptr;
    pf::Text* darkText_ = nullptr;
    pf::Image* darkPicture_ = nullptr;
    pf::Group* particleLayer_ = nullptr;
    std::vector<Particle> particles_;
    pf::TimerHandle shakeTimer_;
    pf::ListenerId frameListener_ = 0;

    double handSpeed_ = 0.05;
    double innerTurn_ = 0.2, outerTurn_ = -0.1;
    double shakeAmount_ = 0.1;
    SpawnCounter wisp_{}, cookie_{}, woosh_{.floor = 5};
    int frames_ = 0;
    int cracks_ = 0;
    bool burst_ = false;
    bool closing_ = false;
    int wisps_ = 0, flyingCookies_ = 0, wooshes_ = 0;
};

// `new`: builds the overlay above everything, plays "timewarpcharge", starts the timeline and
// opens it. A dark-cookie amount of 0 leaves out everything about dark cookies.
TimeWarpOverlay& create(Runtime& rt, double cookies, double darkCookies, std::function<void()> onClosed = {});

}  // namespace dd::timewarpanimation
