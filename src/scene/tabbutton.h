// One tab of a tab strip, as the structure screens, the dark and milk upgrade screens and the
// premium list build theirs: the picture (or the grey lock while cookies per second stay below
// the tab's threshold), the black banner with its label and the NEW badge. A strip's table
// writes its tabs as literals; a tab that leads to a screen names its module.
#pragma once

#include <functional>
#include <string>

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

// A tab as a strip's table writes it: the picture file, the name, the cookies per second it
// needs and whether it carries NEW.
struct TabLiteral {
    const char* picture;
    const char* title;
    double cpsNeeded;
    bool isNew;
};

// The definition of the tab `lit`, its picture `pictureSize` square. With a `target` (a screen's
// module name), a tap first runs `leave` (when given), plays "click", then opens the target by
// its name; without one the tab takes no touches.
[[nodiscard]] TabDef tabToScreen(Runtime& rt, const TabLiteral& lit, double pictureSize, std::string target,
                                 std::function<void()> leave);

}  // namespace dd::structuretabbar
