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

// The hub as the menu hub opens it (Rows), and two older layouts that nothing opens: two
// buttons over name banners (Buttons), and taller rows with a bare VIEW (TallRows).
enum class Layout { Rows, Buttons, TallRows };

class Hub : public pf::Attachment {
public:
    Hub(Runtime& rt, screens::FullScreen& screen, Layout layout = Layout::Rows);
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
    // The Buttons layout's two buttons (the tip jar's is null on Kindle).
    [[nodiscard]] pf::Group* tipJarButton() const { return tipJarButton_; }
    [[nodiscard]] pf::Group* premiumButton() const { return premiumButton_; }
    [[nodiscard]] Layout layout() const { return layout_; }

private:
    // A row's group at y with its tab and its picture at the left.
    pf::Group* newRow(double y, const char* picture, const std::string& name, double tabW, double tabH,
                      double pictureSize, double pictureX);
    pf::Text* addRow(double y, const char* picture, const std::string& title, const char* subtitle,
                     const std::string& name);
    pf::Text* addTallRow(double y, const char* picture, const std::string& title, const char* subtitle,
                         const std::string& name);
    pf::Group* addButton(double x, double y, const char* picture, const char* label, const std::string& name);
    void buildRows(pf::Group* list);
    void buildButtons(pf::Group* list);
    void buildTallRows(pf::Group* list);
    void openPiggyBank();
    void openPremium();

    Runtime* rt_;
    screens::FullScreen* screen_;
    Layout layout_;
    pf::ScrollView* view_ = nullptr;
    pf::Group* tipJarButton_ = nullptr;
    pf::Group* premiumButton_ = nullptr;
    pf::Text* piggyView_ = nullptr;
    pf::Text* premiumView_ = nullptr;
    pf::Text* premiumTitle_ = nullptr;
};

// `new` (side): builds the store hub and slides it in, from the left with Side::Left.
void create(Runtime& rt, screens::Side side = screens::Side::Right);
// One of the layouts, built, entered and left like the hub.
void create(Runtime& rt, screens::Side side, Layout layout);
// The newest store hub (also while it slides out), or null.
[[nodiscard]] Hub* current(Runtime& rt);

}  // namespace dd::storescreen
