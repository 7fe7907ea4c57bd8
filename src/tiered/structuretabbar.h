// The structure tab bar: the row of tabs NORMAL, SUPER, SPECIAL and GOLD that leads between the
// tiered structure screens. Every screen that carries it builds its own bar with its own tab
// current; the others switch to their screen in place. A tab stays locked until cookies per
// second reach its threshold, read once when the tab is built, so a threshold reached while the
// screen is shown unlocks the tab only when the screen is next built. The tab button itself
// (scene/tabbutton.h) is shared with the upgrades tab bar and the premium list.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/runtime.h"
#include "platform/fwd.h"
#include "scene/tabbutton.h"

namespace dd::structuretabbar {

// ---- the bar --------------------------------------------------------------------------------------

enum class Tab { Normal, Super, Special, Gold };

// The analytics name each tab logs as "Show_Screen" when it opens its screen.
[[nodiscard]] std::string_view showScreenName(Tab tab);

// How one carrying screen builds its bar.
struct BarForm {
    std::string_view carrier;  // the carrying screen's module name
    Tab current;
    std::vector<Tab> tabs;  // built, left to right
    double spacing = 74;    // between tab centres
    double pictureSize = 54;
    double bannerWidth = 62;
    std::vector<Tab> newBadges;  // tabs whose definition carries isNew
    bool buildBadges = true;
    bool inList = false;  // the first item of the scrolling list, else fixed above it
};

// The forms of the eight carrying screens.
[[nodiscard]] std::span<const BarForm> barForms();
[[nodiscard]] const BarForm* findForm(std::string_view carrier);

struct BarDef {
    const BarForm* form = nullptr;
    // The carrying screen's animateOff("none"): it goes at once, before the next screen is built.
    std::function<void()> leave;
    std::function<bool()> takesInput{};
    pf::ScrollView* list = nullptr;  // the list under a fixed bar
    double y = 0;                    // where the row of tabs stands in `parent`
};

struct Bar {
    std::vector<TabButton*> buttons;  // left to right
    TabButton* button(Tab tab) const;
    std::vector<Tab> tabs;
};

// The definition of one of the four tabs as the bar's carrying screens give it: its picture,
// label, threshold and NEW flag, and (unless current) its action: the carrying screen leaves,
// "click", the tab's screen is built in place, "Show_Screen".
[[nodiscard]] TabDef standardTab(Runtime& rt, const BarForm& form, Tab tab, std::function<void()> leave);

// Builds the bar into `parent`: its tabs in one row centred on the screen, the current one at full
// colour and the others dimmed. A fixed bar also draws its thin grey line across the visible width
// at topOfScreenLineOffset.
Bar buildBar(Runtime& rt, pf::Group* parent, const BarDef& def);

}  // namespace dd::structuretabbar
