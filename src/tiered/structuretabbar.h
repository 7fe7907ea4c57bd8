// The structure tab bar: the row of tabs NORMAL, SUPER, SPECIAL and GOLD that leads between the
// tiered structure screens. Every screen that carries it builds its own bar with its own tab
// current; the others switch to their screen in place. A tab stays locked until cookies per
// second reach its threshold, read once when the tab is built, so a threshold reached while the
// screen is shown unlocks the tab only when the screen is next built.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/runtime.h"
#include "platform/fwd.h"

namespace dd::structuretabbar {

// ---- one tab ------------------------------------------------------------------------------------

// The tab picture: a picture file (every tab of the bar uses one) or a frame of an image sheet.
struct TabPicture {
    bool isSprite = false;
    std::string imgName;  // the file, when not a sheet frame
    int sheet = 0;        // engine sheet id and 1-based frame, when a sheet frame
    int img = 0;
    double imgW = 54, imgH = 54;
};

// A tab definition, as the carrying screen gives it.
struct TabDef {
    TabPicture imgTable;
    std::string mainTitle;
    std::function<void()> buttonFunction;  // empty for the current tab, which takes no touches
    double cpsNeeded = 0;
    bool isNew = false;
};

// What the carrying screen lends its tabs.
struct TabHost {
    // The list that a drag starting on a tab scrolls, when the bar stands outside it (a bar
    // inside the list hands its drags over by itself).
    pf::ScrollView* list = nullptr;
    // Whether the screen takes input now; a tab acts only then.
    std::function<bool()> takesInput{};
    double bannerWidth = 62;
    bool buildBadge = true;  // false: the tab has no NEW badge at all
};

// A tab button: the tab picture (or the grey lock), the black banner with its label across the
// picture's bottom edge and the NEW badge at its top-left corner. It lives on its group.
class TabButton : public pf::Attachment {
public:
    TabButton(Runtime& rt, pf::Group* group, TabDef def, TabHost host);

    pf::Group* group() const { return group_; }
    // true tints the picture and label grey (0.5); false gives a white picture and the label in
    // the banner colour.
    void dimButton(bool dim);
    bool locked() const { return locked_; }
    pf::Image* picture() const { return picture_; }
    pf::Text* label() const { return label_; }
    pf::Image* badge() const { return badge_; }

private:
    bool onTouch(const pf::TouchEvent& e);
    void release(int finger);

    Runtime* rt_;
    pf::Group* group_;
    TabDef def_;
    TabHost host_;
    bool locked_ = false;
    pf::Image* picture_ = nullptr;
    pf::Text* label_ = nullptr;
    pf::Image* badge_ = nullptr;
    // The touch in progress: where it went down, and whether it became a drag.
    bool pressed_ = false, draggedAway_ = false;
    double startX_ = 0, startY_ = 0;
};

// The tab-button maker: builds a tab button in `parent` at (0, 0) and returns it; the carrying
// screen places its group and dims the other tabs.
TabButton& makeTabButton(Runtime& rt, pf::Group* parent, const TabDef& def, const TabHost& host);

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
