// The Cupcakes screen (`prestigescreen`): what Cupcakes are, four figures about them, levels of
// the Cupcake Boost for Rainbow Cookies, and RESTART, which asks twice and then runs the
// prestige. Opened from the SPECIAL list's Cupcakes row; its back button leads there again.
//
// "After Restarting" and the RESTART question promise T, the total a restart leaves the player
// with: the Cupcakes held plus what a prestige gives now. The prestige itself adds what the run
// earned, so the balance ends at T (a little above when cookies came in meanwhile).
#pragma once

#include <string>

#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"

namespace dd::prestigescreen {

inline constexpr const char* kModuleName = "prestigescreen";
inline constexpr const char* kBoostRecord = "CupcakeBoost";
inline constexpr double kPiggyBankPerLevel = 500;

// "+" and T - B in the long form; "+-0" reads "+0".
[[nodiscard]] std::string afterRestarting(double total, double balance);
// The RESTART question's message, promising a total of T.
[[nodiscard]] std::string restartMessage(double total);
// The upgrade question's message for the next level's boost and price.
[[nodiscard]] std::string upgradeMessage(double boost, double price);

class CupcakesScreen : public pf::Attachment {
public:
    CupcakesScreen(Runtime& rt, screens::FullScreen& screen) : rt_(&rt), screen_(&screen) {}
    void build();
    // The upgrade button's level label and "Boost per Cupcake".
    void refreshBoost();
    // "Current Cupcakes", "After Restarting" and "Total Boost".
    void refreshFigures();
    screens::FullScreen& screen() const { return *screen_; }

private:
    void pressRestart();
    void restartConfirmed();
    void pressUpgrade();
    void buyLevel();
    Runtime* rt_;
    screens::FullScreen* screen_;
    pf::Text* current_ = nullptr;
    pf::Text* after_ = nullptr;
    pf::Text* perCupcake_ = nullptr;
    pf::Text* total_ = nullptr;
    pf::Text* levelLabel_ = nullptr;
};

// `new`: saves the cookies, redraws the HUD's figures, builds the screen and slides it in from
// the right (from the left with Side::Left).
CupcakesScreen& create(Runtime& rt, screens::Side side = screens::Side::Right);

}  // namespace dd::prestigescreen
