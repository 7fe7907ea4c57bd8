// The six-tab upgrades panel `upgradesscreen`: six shop contents behind one row of tab buttons
// (the Structures panel, the structure upgrades, the Desserts panel, the Upgrades panel, the
// Themes screen and the Super Structures screen). `new` builds all six at once and shows the
// first; a tab button hides every content and shows its own, refreshed. A touch-down on the strip
// along the top fades the panel out and gives the play field back. The panel stays built.
//
// Every content offers the same two operations, reloadData and reloadBackgroundImageData, which
// do nothing where nothing applies. Contents built as tabs take no back key.
//
// Nothing in the game opens it; the screen table does.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "core/runtime.h"
#include "platform/display.h"

namespace dd::upgradesscreen {

inline constexpr const char* kModule = "upgradesscreen";
inline constexpr double kTabSpacing = 53;
inline constexpr double kFirstTabLeftOfCentre = 133;
inline constexpr double kTabsBelowTop = 95;
inline constexpr double kTabScale = 0.9;
inline constexpr double kCloseStripHeight = 68;
inline constexpr double kDimBelowTop = 66;

// One tab's content: what the panel shows and hides, and its two operations.
struct Content {
    std::string kind;
    pf::DisplayObject* group = nullptr;
    std::function<void()> reloadData;
    std::function<void()> reloadBackgroundImageData;
};

class TabButton : public pf::Attachment {
public:
    TabButton(pf::Group* group, std::string name, pf::Image* off, pf::Image* on, pf::Image* icon)
        : group_(group), name_(std::move(name)), off_(off), on_(on), icon_(icon) {}
    pf::Group* group() const { return group_; }
    const std::string& name() const { return name_; }
    bool canPress() const { return canPress_; }
    bool isOn() const { return on_->isVisible; }
    pf::Image* icon() const { return icon_; }
    // "on": lit, the icon in its own colours; any other word: unlit, the icon grey.
    void setState(std::string_view state);

private:
    friend class Panel;
    pf::Group* group_;
    std::string name_;
    pf::Image* off_;
    pf::Image* on_;
    pf::Image* icon_;
    bool canPress_ = true;
};

class Panel : public pf::Attachment {
public:
    Panel(Runtime& rt, pf::Group* group) : rt_(&rt), group_(group) {}

    pf::Group* group() const { return group_; }
    // The contents in the order they are built: building, game, cookies, struct, theme, candy.
    const std::array<Content, 6>& contents() const { return contents_; }
    const Content* content(std::string_view kind) const;
    // The buttons in row order: building, struct, cookies, game, theme, candy.
    const std::array<TabButton*, 6>& buttons() const { return buttons_; }
    TabButton* button(std::string_view kind) const;
    pf::DisplayObject* closeStrip() const { return strip_; }
    pf::DisplayObject* dimLayer() const { return dim_; }

    // reloadData of all six, in build order, shown or not.
    void forceReloadEverything();
    // reloadData of the building content.
    void forceReloadStructures();
    // While the panel shows: reloadBackgroundImageData of building, struct, cookies, game and
    // theme (never candy).
    void forceReloadPriceBackgrounds();
    // 0 while closed; otherwise the building content's alpha.
    [[nodiscard]] double checkBuildingAlpha() const;

    // What a touch-down on a tab button does while its own pop is not playing.
    void pressTab(TabButton& b);
    // What a touch-down on the close strip does.
    void close();

private:
    friend Panel& create(Runtime& rt);
    Runtime* rt_;
    pf::Group* group_;
    std::array<Content, 6> contents_{};
    std::array<TabButton*, 6> buttons_{};
    pf::DisplayObject* strip_ = nullptr;
    pf::DisplayObject* dim_ = nullptr;
};

// `new`: builds, shows and returns the panel.
Panel& create(Runtime& rt);

}  // namespace dd::upgradesscreen
