// The tabbed shop (`shopscreen`): an overlay below the HUD's top strip with three tabs, each
// showing one pane: the Golden Cookie pane, the Mystic Portal's cookie sink and the gold
// structures page. A press on the top strip closes it, except while a rewarded video is on
// screen. Nothing in the game opens it; `new` does, from any caller. It is one of the shops but
// stands with the Mystic Portal, whose cookie sink it holds, above the shops and the tiered
// structures it is built from.
#pragma once

#include <array>
#include <string>

#include "core/runtime.h"
#include "platform/display.h"
#include "platform/tweens.h"

namespace dd::disposecookiesscreen {
class CookieSink;
}
namespace dd::buygoldencookiesscreen {
class Pane;
}
namespace dd::tieredpage {
class Page;
}

namespace dd::shopscreen {

inline constexpr int kTabCount = 3;
inline constexpr std::array<const char*, kTabCount> kTabNames = {"gold", "dispose", "goldstructures"};
inline constexpr double kGreyOff = 120.0 / 255;

class Shop : public pf::Attachment {
public:
    Shop(Runtime& rt, pf::Group* group);
    ~Shop() override;

    pf::Group* group() const { return group_; }
    pf::Group* tab(int i) const { return tabs_[static_cast<std::size_t>(i)].group; }
    pf::Group* pane(int i) const { return panes_[static_cast<std::size_t>(i)]; }
    bool tabOn(int i) const { return tabs_[static_cast<std::size_t>(i)].on; }
    // Off while the tab pops: a press then does nothing.
    bool tabPressable(int i) const { return tabs_[static_cast<std::size_t>(i)].pressable; }
    // The pane shown, or -1.
    int shownPane() const;
    pf::DisplayObject* closeStrip() const { return closeStrip_; }
    disposecookiesscreen::CookieSink* sink() const { return sink_; }
    buygoldencookiesscreen::Pane* goldPane() const { return gold_; }
    bool closing() const { return closing_; }

    void build();
    void fadeIn();
    // A touch-down on tab i ("gold", "dispose", "goldstructures").
    void pressTab(int i);
    // A touch-down on the close strip.
    void pressClose();

private:
    struct Tab {
        pf::Group* group = nullptr;
        pf::Image* off = nullptr;
        pf::Image* on_ = nullptr;
        pf::Image* picture = nullptr;
        bool on = false;
        bool pressable = true;
    };
    void buildTab(int i, double x, double y);
    void setTab(int i, bool on);
    void showPane(int i, bool shown);
    void stopSink();

    Runtime* rt_;
    pf::Group* group_;
    std::array<Tab, kTabCount> tabs_{};
    std::array<pf::Group*, kTabCount> panes_{};
    disposecookiesscreen::CookieSink* sink_ = nullptr;
    buygoldencookiesscreen::Pane* gold_ = nullptr;
    tieredpage::Page* goldStructures_ = nullptr;
    pf::DisplayObject* closeStrip_ = nullptr;
    int closeToken_ = 0;
    pf::TweenHandle fade_;
    bool closing_ = false;
};

// `new`: builds the overlay, fading in with the "gold" tab on and its pane shown.
Shop& create(Runtime& rt);
// The open shop, or null.
Shop* current(Runtime& rt);

}  // namespace dd::shopscreen
