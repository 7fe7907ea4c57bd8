// The welcome-back popup `customalertovens`: what the ovens baked while the player was away,
// the ten ovens of which Efficient Ovens lights some, and two ways out that both collect:
// Continue, or "x2 (watch)" first, which doubles the amount once after a rewarded video. It has
// no other way out. While it shows, the amount is owed: every forced save and export writes it,
// and a game that ends before Continue offers it again at its next start.
#pragma once

#include <memory>
#include <vector>

#include "core/runtime.h"
#include "scene/popupform.h"

namespace dd::customalertovens {

inline constexpr const char* kTitle = "Welcome Back!";
inline constexpr const char* kDimTitle = "Oven Efficiency";
inline constexpr const char* kDimMessage =
    "Upgrade your Oven Efficiency from the Epic Upgrades screen to earn more cookies while away.";
inline constexpr const char* kNoVideoTitle = "No Videos";
inline constexpr const char* kNoVideoMessage = "There are no videos available right now. Please check back later.";
inline constexpr int kOvens = 10;
inline constexpr double kGrantDelayMs = 5000;
inline constexpr double kBurstStepMs = 100, kCloseAfterBurstsMs = 500;
// What the popup owes while it shows (see above).
inline constexpr const char* kOwedKey = "PendingOvenCookies";
inline constexpr const char* kOwedDoubledKey = "PendingOvenDoubled";

// Crumbs thrown out of an oven: each moves and turns a fixed step a frame, fades in the last
// frames of its life and is gone at its end. The welcome-back popups step theirs once a frame.
class OvenSpray {
public:
    struct Crumb {
        pf::ObjectId id = 0;
        double dx = 0, dy = 0, turn = 0, gravity = 0;
        int life = 0, age = 0;
    };
    // Each crumb loses `step` of opacity a frame in its last `lastFrames` frames, while it has
    // that much left.
    OvenSpray(int lastFrames, double step) : lastFrames_(lastFrames), step_(step) {}
    void add(const Crumb& p) { crumbs_.push_back(p); }
    void step(pf::Engine& e);
    std::size_t size() const { return crumbs_.size(); }

private:
    int lastFrames_;
    double step_;
    std::vector<Crumb> crumbs_;
};

class OvensPopup : public popupform::PopupForm {
public:
    OvensPopup(Runtime& rt, pf::Group* group);
    ~OvensPopup() override;

    // `doubled`: the x2 was already used on this amount (an offer made again).
    void build(double amount, bool doubled);
    // The global `showingOfflineOvensScreen` is set while the popup grows in; its controls act
    // once it has.
    void open();
    // Stops the bursts, pops out, then removes the popup and clears `showingOfflineOvensScreen`.
    void close();

    double amount() const { return amount_; }
    // What a game that ended now would still owe: the amount, doubled already when a video was
    // asked for (its grant is certain), and nothing once Continue has paid.
    double owed() const;
    bool doubleUsed() const { return doubleUsed_; }
    bool videoPending() const { return videoPending_; }
    bool collected() const { return collected_; }
    int lit() const { return lit_; }

    const std::vector<pf::Image*>& ovens() const { return ovens_; }
    pf::Text* amountText() const { return amountText_; }
    pf::Group* continueButton() const { return continue_; }
    pf::Group* doubleButton() const { return double_; }
    pf::Text* doubleLabel() const { return doubleLabel_; }
    std::size_t liveParticles() const { return spray_.size(); }

private:

    void buildOvens();
    void buildButtons();
    void writeAmount();
    void pressContinue();
    void pressDouble();
    void burstAt(int oven);
    // No longer the popup on screen.
    void forget();

    double amount_ = 0;
    int lit_ = 1;
    bool doubleUsed_ = false;
    bool videoPending_ = false;
    bool collected_ = false;
    std::vector<pf::Image*> ovens_;
    pf::Text* amountText_ = nullptr;
    pf::Image* amountCookie_ = nullptr;
    pf::Group* continue_ = nullptr;
    pf::Group* double_ = nullptr;
    pf::Text* doubleLabel_ = nullptr;
    OvenSpray spray_{20, 0.1};
    pf::ListenerId updater_ = 0;
    pf::TimerHandle bursts_;
    // Expires with the popup: the grant that comes after a video reaches it only while it lives.
    std::shared_ptr<int> aliveToken_ = std::make_shared<int>(0);
};

// A whole number from `from` to `to`, both included.
int randomIn(Runtime& rt, int from, int to);

// `new`: builds the popup above everything, opens it and returns it.
OvensPopup& create(Runtime& rt, double amount, bool doubled = false);
// The popup on screen, or null.
OvensPopup* showing(Runtime& rt);

}  // namespace dd::customalertovens
