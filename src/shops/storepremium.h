// The premium upgrades list (`storepremium`): the fourteen one-time perks, every one owned, under
// a full bar, each with its description behind an info icon. The store hub opens it sliding in
// from the right (plain mode); "none" shows it in place with a NORMAL / DARK / MILK / PREMIUM tab
// strip above the bar, its back leading to the menu hub (tab mode). It writes no save key.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/progressbar.h"
#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"
#include "scene/tabbutton.h"

namespace dd::storepremium {

// `getPremiumAmount`: the premium upgrades owned and their total (14 and 14 for every player).
struct PremiumAmount {
    int owned = 0;
    int total = 0;
};
[[nodiscard]] PremiumAmount getPremiumAmount(Runtime& rt);

// Cookies per second each tab of the strip needs.
inline constexpr double kDarkCpsNeeded = 5000000;
inline constexpr double kMilkCpsNeeded = 5000;

enum class Tab { Normal, Dark, Milk, Premium };

struct Row {
    std::string key;
    pf::Group* group = nullptr;
    pf::Text* title = nullptr;
    pf::Text* status = nullptr;  // "Got it!"
    pf::Image* info = nullptr;
};

class List : public pf::Attachment {
public:
    List(Runtime& rt, screens::FullScreen& screen, bool tabMode);
    ~List() override;

    void build();
    void animateOn();
    // Side::None removes the list at once; any other side slides it out to the right.
    void animateOff(screens::Side side);

    [[nodiscard]] bool tabMode() const { return tabMode_; }
    [[nodiscard]] screens::FullScreen& screen() const { return *screen_; }
    [[nodiscard]] pf::ScrollView* scrollView() const { return view_; }
    [[nodiscard]] progressbar::ProgressBar* bar() const { return bar_; }
    [[nodiscard]] pf::Text* barLabel() const { return barLabel_; }
    [[nodiscard]] const std::vector<Row>& rows() const { return rows_; }
    // The strip's tab (tab mode only; null otherwise).
    [[nodiscard]] structuretabbar::TabButton* tab(Tab t) const { return tabs_[static_cast<std::size_t>(t)]; }

private:
    void buildTabs(double y);
    void addRow(double y, std::string_view key);

    Runtime* rt_;
    screens::FullScreen* screen_;
    bool tabMode_;
    pf::ScrollView* view_ = nullptr;
    progressbar::ProgressBar* bar_ = nullptr;
    pf::Text* barLabel_ = nullptr;
    std::vector<Row> rows_;
    std::array<structuretabbar::TabButton*, 4> tabs_{};
};

// `new` (mode): "none" is tab mode, anything else plain mode. Builds the list and runs animateOn.
List& create(Runtime& rt, std::string_view mode = {});

// The store's full-screen list, as the store hub and this list use it: the cream backdrop over
// the visible area, behind everything, and the kit's scroll list from the top bar down to the back
// button.
[[nodiscard]] pf::ScrollView* newStoreList(Runtime& rt, pf::Group* screen, const std::string& name);
// The list on screen (also while it slides out), or null.
[[nodiscard]] List* current(Runtime& rt);

}  // namespace dd::storepremium
