// The Mystic Portal's cookie sink `disposecookiesscreen`: while the player holds a finger on
// it, every tick of its send timer pours one send of 1, 10 or 100 units of cookies through the
// portal. A unit's price doubles with each 1,000 units sent; the units sent (`TotalDisposed`)
// give the portal level that the dark upgrades, the portal leaderboard and thirty portal
// achievements read. Its back leads to the SPECIAL list.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"
#include "platform/timers.h"
#include "prestige/disposecookiesportal.h"
#include "prestige/heldsends.h"

namespace dd::buyquantity {
class BuyQuantityButton;
}

namespace dd::disposecookiesscreen {

inline constexpr const char* kModuleName = "disposecookiesscreen";
inline constexpr const char* kUnitsKey = "TotalDisposed";
inline constexpr const char* kQuantityKey = "MysticPortalSpeed";
inline constexpr double kLevelSize = 1000;
inline constexpr double kSendTickMs = 15, kParticleTickMs = 100;
inline constexpr int kAchievementStep = 10, kLastAchievement = 300;
inline constexpr const char* kDescription =
    "In ancient times it was used by the Cookie Gods to travel through the Cookieverse - this Mystic Portal is now "
    "yours to explore!";
inline constexpr const char* kSendThrough = "Send through";
inline constexpr const char* kToLevelUp = "more cookies to level up";

// ---- the figures of U units sent, Q units a send ------------------------------------------------
// floor(U / 1,000) + 1.
[[nodiscard]] double levelOf(double units);
// 1,000 - (U - 1,000 x floor(U / 1,000)): 1 to 1,000.
[[nodiscard]] double unitsToNextLevel(double units);
// 2^floor(U / 1,000) x Q; infinite once it passes the largest double.
[[nodiscard]] double sendPrice(double units, double quantity);
// "Mystic Portal (level L)".
[[nodiscard]] std::string titleText(double units);
// The largest k of "Dispose<k>" (10, 20, ... 300) that is due at U units, 0 below 9,000.
[[nodiscard]] int lastAchievementDue(double units);
// Q as read from the save: 1, 10 or 100; anything else reads 1.
[[nodiscard]] double readQuantity(Runtime& rt);

class CookieSink : public pf::Attachment {
public:
    CookieSink(Runtime& rt, screens::FullScreen& screen);

    // The send timer (15 ms) and the particle timer (100 ms), and the particle layer shown.
    void startStuff();
    // Both timers cancelled, the finger's focus released, U stored, the particle layer hidden.
    void stopStuff();
    void showParticles() { particles_.show(); }
    void hideParticles() { particles_.hide(); }
    // Leaves to the right, or to the left with Side::Left, after stopStuff.
    void animateOff(screens::Side side = screens::Side::Right);

    // One tick of the send timer: a send while a finger is held and the balance reaches the
    // price, else the shortage float (at most once a clock second).
    void sendTick();

    double units() const { return units_; }
    double quantity() const { return quantity_; }
    double price() const { return price_; }
    bool fingerDown() const { return held_.finger().has_value(); }
    bool running() const { return held_.running(); }
    screens::FullScreen& screen() const { return *screen_; }
    pf::Image* surface() const { return surface_; }
    pf::Text* title() const { return title_; }
    pf::Text* counter() const { return counter_; }
    buyquantity::BuyQuantityButton& toggle() const { return *toggle_; }
    pf::Group* upgradeButton() const { return upgradeButton_; }
    portal::Portal& portal() const { return *portal_; }
    pf::Group* particleLayer() { return particles_.group(); }
    pf::Point swirlCentre() const { return swirlCentre_; }

    void build();

private:
    void track(const pf::TouchEvent& e);
    void refreshFigures();
    void unlockDueAchievements();
    void storeUnits();
    void pressQuantity();
    void addParticle();

    Runtime* rt_;
    screens::FullScreen* screen_;
    double units_ = 0;
    double quantity_ = 1;
    double price_ = 1;
    double shownLevel_ = 0;
    int achievedUpTo_ = 0;
    portal::ThemeCookie cookie_;
    portal::ParticleLayer particles_;
    portal::ShortageFloat shortage_;
    portal::StoreBeforeSave storeBeforeSave_;
    std::unique_ptr<portal::Portal> portal_;
    pf::Point swirlCentre_{};
    pf::Image* surface_ = nullptr;
    pf::Text* title_ = nullptr;
    pf::Text* counter_ = nullptr;
    buyquantity::BuyQuantityButton* toggle_ = nullptr;
    pf::Group* upgradeButton_ = nullptr;
    portal::HeldSends held_;
    // Expires with the screen: a flying cookie that lands later shows its price only while it lives.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// `new` (side): builds the sink and slides it in, from the left with Side::Left.
CookieSink& create(Runtime& rt, screens::Side side = screens::Side::Right);

}  // namespace dd::disposecookiesscreen
