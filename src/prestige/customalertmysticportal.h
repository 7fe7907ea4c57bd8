// The Mystic Portal's dimensions panel `customalertmysticportal`, a menu panel: each tap on it
// sends one more batch of cookies through the portal, every batch twice the one before; once 60
// times the dimension's number of batches have gone through, "Use Portal" carries the player into
// the next dimension (a restart without Cupcakes, and a Legendary showcase item). In the last of
// the eight dimensions the portal shows "All Dimensions Discovered".
//
// Its batches are kept as `DimensionSends`, apart from the cookie sink's units (`TotalDisposed`),
// so neither screen's count moves the other's price; the new dimension clears both.
#pragma once

#include <memory>
#include <optional>

#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"
#include "platform/timers.h"
#include "prestige/disposecookiesportal.h"

namespace dd::customalertmysticportal {

inline constexpr const char* kModuleName = "customalertmysticportal";
inline constexpr const char* kSendsKey = "DimensionSends";
inline constexpr double kSendsPerDimension = 60;
inline constexpr double kParticleTickMs = 40;
inline constexpr const char* kTitle = "Mystic Portal";
inline constexpr const char* kTapToSend = "Tap to send through";
inline constexpr const char* kToUsePortal = "cookies to use the portal";
inline constexpr const char* kUsePortal = "Use Portal";
inline constexpr const char* kAllDiscovered = "All Dimensions Discovered";
inline constexpr const char* kAskTitle = "Use Portal?";
inline constexpr const char* kAskMessage =
    "Travel to a higher dimension created by the Cookie Gods. Upon arrival, you will be given a Legendary Showcase "
    "Item.\n\nUsing the portal requires leaving behind all current progress (except Rainbow Cookies, Showcase Items "
    "and Epic Upgrades).\n\nWant to travel to a new dimension and get a Legendary Showcase Item?";
inline constexpr const char* kSureTitle = "Are You Sure?";
inline constexpr const char* kSureMessage =
    "You will travel to a higher dimension and receive a new Legendary Showcase Item.\n\nYou cannot undo this.";

// The batches a dimension needs: 60 x D.
[[nodiscard]] double sendsNeeded(double dimension);
// The price of the batch after S batches: 2^S (infinite from S = 1,024).
[[nodiscard]] double sendPrice(double sends);

// Charging until the dimension's batches are through, then active; in the last dimension the
// portal is active for good and takes no more batches.
enum class Look { Charging, Active, AllDiscovered };

class DimensionsPanel : public pf::Attachment {
public:
    DimensionsPanel(Runtime& rt, screens::MenuPanel& panel);
    ~DimensionsPanel() override;

    // Shows the particle layer.
    void startStuff();
    // The particle timer cancelled, the finger's focus released, S stored, the layer hidden.
    void stopStuff();
    void showParticles() { particles_.show(); }
    void hideParticles() { particles_.hide(); }
    // The close: stopStuff, then the slide out; the parent slides back.
    void animateOff();

    double dimension() const { return dimension_; }
    double sends() const { return sends_; }
    double needed() const { return needed_; }
    double price() const { return price_; }
    Look look() const { return look_; }
    bool particlesRunning() const { return static_cast<bool>(particleTimer_); }
    screens::MenuPanel& panel() const { return *panel_; }
    pf::Shape* surface() const { return surface_; }
    pf::Text* counter() const { return counter_; }
    pf::Group* useButton() const { return useButton_; }
    pf::Text* allDiscoveredText() const { return allDiscovered_; }
    portal::Portal& portal() const { return *portal_; }
    pf::Group* particleLayer() { return particles_.group(); }
    pf::Point swirlCentre() const;

    void build();

private:
    void touched(const pf::TouchEvent& e);
    void send(pf::Point at);
    void runLook();
    void storeSends();
    void pressUsePortal();
    void closePressed(const pf::TouchEvent& e);
    void addParticle();

    Runtime* rt_;
    screens::MenuPanel* panel_;
    double dimension_ = 1;
    double needed_ = kSendsPerDimension;
    double sends_ = 0;
    double price_ = 1;
    bool discovered_ = false;  // the last dimension reached
    Look look_ = Look::Charging;
    std::optional<int> finger_;
    portal::ThemeCookie cookie_;
    portal::ParticleLayer particles_;
    portal::ShortageFloat shortage_;
    portal::StoreBeforeSave storeBeforeSave_;
    std::unique_ptr<portal::Portal> portal_;
    pf::Shape* surface_ = nullptr;
    pf::Group* chargingTexts_ = nullptr;
    pf::Text* counter_ = nullptr;
    pf::Group* useButton_ = nullptr;
    pf::Text* allDiscovered_ = nullptr;
    pf::TimerHandle particleTimer_;
    pf::ListenerId keyListener_ = 0;
    // Expires with the panel: flying cookies that land later, and answers given later, look at it.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// `new` (parent): builds the panel beside its parent (the Menu popup, which it slides back when
// it closes) and slides it in. Without a parent it simply slides away when it closes.
DimensionsPanel& create(Runtime& rt, screens::HalfSlider* parent);

}  // namespace dd::customalertmysticportal
