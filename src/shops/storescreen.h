// The store hub (`storescreen`): the full screen of the shop's own offers under "Ultimate
// Upgrades": the piggy bank (the Piggy Bank screen rises over the hub, and closing it brings a
// fresh hub in) and the premium upgrades list. Opened from the menu hub's Premium tile, the
// oven panel and the premium list's back; its own back leads to the menu hub. It writes no key.
#pragma once

#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"

namespace dd::storescreen {

// How far above its place the list starts, how long it waits and how long it takes to drop in.
inline constexpr double kOpeningDrop = 400, kOpeningDelayMs = 100, kOpeningScrollMs = 500;

class Hub : public pf::Attachment {
public:
    Hub(Runtime& rt, screens::FullScreen& screen);
    ~Hub() override;

    void build();
    // Slides out (to the left with Side::Left, else to the right) and is destroyed.
    void animateOff(screens::Side side = screens::Side::Right);

    [[nodiscard]] screens::FullScreen& screen() const { return *screen_; }
    [[nodiscard]] pf::ScrollView* scrollView() const { return view_; }
    // The VIEW labels, which take the rows' touches (the piggy bank's is null on Kindle).
    [[nodiscard]] pf::Text* piggyBankView() const { return piggyView_; }
    [[nodiscard]] pf::Text* premiumView() const { return premiumView_; }
    [[nodiscard]] pf::Text* premiumTitle() const { return premiumTitle_; }

private:
    pf::Text* addRow(double y, const char* picture, const std::string& title, const char* subtitle,
                     const std::string& name);
    void openPiggyBank();
    void openPremium();

    Runtime* rt_;
    screens::FullScreen* screen_;
    pf::ScrollView* view_ = nullptr;
    pf::Text* piggyView_ = nullptr;
    pf::Text* premiumView_ = nullptr;
    pf::Text* premiumTitle_ = nullptr;
};

// `new` (side): builds the store hub and slides it in, from the left with Side::Left.
void create(Runtime& rt, screens::Side side = screens::Side::Right);
// The newest store hub (also while it slides out), or null.
[[nodiscard]] Hub* current(Runtime& rt);

}  // namespace dd::storescreen
