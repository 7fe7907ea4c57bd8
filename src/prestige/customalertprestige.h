// The prestige panel (`customalertprestige`), a menu panel beside the Menu popup: the Cupcakes
// the player holds, what a prestige would add now (refreshed every half second) and the button
// that asks once more and runs it. The panel stays open after a prestige.
//
// The cupcake picture hides secret 1: exactly 220 touches on it, then five seconds without
// another, reveal it. That timer outlives the panel; a further touch in this opening cancels it.
#pragma once

#include <string>

#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"
#include "platform/timers.h"

namespace dd::customalertprestige {

inline constexpr const char* kModuleName = "customalertprestige";
inline constexpr double kRefreshMs = 500;
inline constexpr int kSecretTaps = 220;
inline constexpr double kSecretWaitMs = 5000;
inline constexpr const char* kAskTitle = "Want to Prestige?";
inline constexpr const char* kAskMessage = "Are you sure you want to Prestige?\n\nYou CANNOT undo this.";

// "PRESTIGE and get +<offer> CUPCAKES".
[[nodiscard]] std::string buttonLabel(double offer);
// The explanation, with the boost each Cupcake gives as a plain number.
[[nodiscard]] std::string explanation(double boostPerCupcake);

class PrestigePanel : public pf::Attachment {
public:
    PrestigePanel(Runtime& rt, screens::MenuPanel& panel) : rt_(&rt), panel_(&panel) {}
    void build();
    // The balance, the offer on the button and its brightness.
    void refresh();
    screens::MenuPanel& panel() const { return *panel_; }
    int iconTaps() const { return iconTaps_; }
    bool revealPending() const { return static_cast<bool>(reveal_); }

private:
    void pressPrestige(const pf::TouchEvent& e);
    void touchIcon(const pf::TouchEvent& e);
    Runtime* rt_;
    screens::MenuPanel* panel_;
    pf::Text* balance_ = nullptr;
    pf::Text* label_ = nullptr;
    pf::Group* button_ = nullptr;
    int iconTaps_ = 0;
    pf::TimerHandle reveal_;
};

// `new` (the parent popup): builds the panel, refreshes it once and slides it in beside its
// parent, which slides back when the panel closes. No back key.
PrestigePanel& create(Runtime& rt, screens::HalfSlider* parent);

}  // namespace dd::customalertprestige
