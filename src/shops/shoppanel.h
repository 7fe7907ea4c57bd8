// The overlay panel the three bottom-bar shops are (Structures, Upgrades, Desserts): built once,
// hidden between uses and never destroyed, with a body that pops in and out and, outside it, the
// back button (and whatever else must not scale, such as the Structures panel's total bar).
//
// - The body is centred 30 points below the screen's centre: a 300-wide rounded card, the tab
//   strip COMMON / EPIC across its top, and the two tab lists the panel is given.
// - animateOn: the input flag goes off and every touch is blocked while the body grows from
//   0.01 to full size over 300 ms (back-out); both lists start their refresh.
// - animateOff: the same blocking while the body shrinks to 0.8 and fades over 250 ms (back-in);
//   then both lists stop refreshing, the field is given back and the panel hides.
// - The back button acts on release while the input flag is on; the tabs switch the lists by
//   alpha, and the chosen tab stays chosen from one opening to the next. No back key.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "core/screens.h"
#include "shops/shoplist.h"

namespace dd::shops {

enum class Tab { Common, Epic };

inline constexpr double kBodyWidth = 300;
inline constexpr double kBodyBelowCentre = 30;
inline constexpr double kTabOffsetX = 73, kTabBelowTop = 26, kTabW = 146, kTabH = 40;
// Where the tab lists start below the card's top edge.
inline constexpr double kCommonListBelowTop = 85, kEpicListBelowTop = 50;

struct ShopPanelDef {
    std::string moduleName;  // names the panel's group; the hidden-word hunt hears it on opening
    // Beyond the contract: as the opening starts (before the body moves), as the closing starts,
    // and when a tab is chosen.
    std::function<void(Tab shown)> onOpening;
    std::function<void()> onClosing;
    std::function<void(Tab)> onTabChosen;
    // The tab buttons act only while the input flag is on, as the back button does.
    bool tabsNeedInput = false;
    // Closing hands the field back first, before the lists stop and the blocker goes.
    bool returnBeforeUnload = false;
};

class ShopPanel : public screens::Screen {
public:
    // The panel at alpha 0 under the stage, with its body, tab strip and back button, COMMON
    // chosen; the caller builds the two lists into body() and hands them over with setLists.
    static ShopPanel& create(Runtime& rt, ShopPanelDef def);
    // The panel whose group this is (panels live for the whole run), or null.
    static ShopPanel* of(Runtime& rt, const pf::DisplayObject* group);
    ShopPanel(Runtime& rt, pf::Group* group, ShopPanelDef def);

    pf::Group* body() const { return body_; }
    pf::Shape* background() const { return background_; }
    pf::Group* backButton() const { return back_; }
    pf::Group* tabButton(Tab tab) const { return tabs_[static_cast<int>(tab)]; }
    pf::Text* tabCaption(Tab tab) const { return captions_[static_cast<int>(tab)]; }
    // The top edge of the card and where a list's left edge goes, in body coordinates.
    double cardTop() const;
    static double listLeft() { return -kListWidth / 2; }
    // The card's top in content coordinates, once the body rests.
    double cardTopOnScreen() const;
    // Where a list right under the tab strip goes (on a panel with no total bar): the tab lists'
    // own height (menuScrollviewHeight - 44), cut to end above the back button so no row ever
    // scrolls under it; it buys only while the panel rests.
    [[nodiscard]] ListPlace listPlaceUnderTabs();

    void setLists(ShopList* common, ShopList* epic);
    ShopList* list(Tab tab) const { return lists_[static_cast<int>(tab)]; }

    void animateOn();
    void animateOff();
    // As a release on a tab button: that list shows, the other hides, the captions follow.
    void chooseTab(Tab tab);
    Tab shownTab() const { return shown_; }
    // setTextState: the caption full (1) or at half opacity (0).
    void setTextState(Tab tab, int state);

private:
    ShopPanelDef def_;
    pf::Group* body_ = nullptr;
    pf::Shape* background_ = nullptr;
    pf::Group* back_ = nullptr;
    std::array<pf::Group*, 2> tabs_{};
    std::array<pf::Text*, 2> captions_{};
    std::array<ShopList*, 2> lists_{};
    Tab shown_ = Tab::Common;
};

}  // namespace dd::shops
