// The hall of fame (`playerofmonthscreen`): a grid of one cell per month with the pick's first
// favourite dessert and the month, from the content server's list, downloaded anew on every
// visit. A cell opens the month's popup. No control of the game opens the screen; its back
// button returns to the community hub.
#pragma once

#include <vector>

#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"

namespace dd::playerofmonthscreen {

inline constexpr const char* kCantConnect = "Can't Connect";
inline constexpr const char* kHeading = "Hall of Fame";
inline constexpr const char* kNotice =
    "Want to be next? Be active in the Dough Dynasty community (YouTube, Instagram, Twitter, Facebook, reddit "
    "etc.)\n\nIf you're picked, your name will forever be shown to the entire world!\n\nYou'll also get an "
    "exclusive red colour for your Friend Code that everyone can see!";

// The grid: four cells a row at these middles from the list's left edge, the first row
// 95 / 1.4 points below the heading, then one every 95 points.
inline constexpr double kCellMiddles[4] = {45, 120, 195, 270};
inline constexpr double kRowPitch = 95;
inline constexpr double kHeadingY = 20;
inline constexpr double kFirstRowY = kHeadingY + kRowPitch / 1.4;

class HallScreen : public pf::Attachment {
public:
    HallScreen(Runtime& rt, screens::FullScreen& screen) : rt_(&rt), screen_(&screen) {}
    void build();
    // The download's answer for this screen: a good one hides "Can't Connect", shows the
    // heading and fills the grid.
    void downloaded(bool ok);

    screens::FullScreen& screen() const { return *screen_; }
    pf::ScrollView* list() const { return list_; }
    const std::vector<pf::Group*>& cells() const { return cells_; }
    // Whether the download has answered this screen yet.
    bool answered() const { return answered_; }

private:
    void addCells();
    Runtime* rt_;
    screens::FullScreen* screen_;
    pf::ScrollView* list_ = nullptr;
    pf::Text* cantConnect_ = nullptr;
    pf::Text* heading_ = nullptr;
    pf::Image* info_ = nullptr;
    std::vector<pf::Group*> cells_;
    bool answered_ = false;
};

// `new` (side): builds the screen, starts the download and slides in (from the left with
// Side::Left).
HallScreen& create(Runtime& rt, screens::Side side = screens::Side::Right);

}  // namespace dd::playerofmonthscreen
