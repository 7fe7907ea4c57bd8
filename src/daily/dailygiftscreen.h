// The 25-day gift calendar `dailygiftscreen`: a full screen of 25 day tiles. On each local day
// the next tile opens that day's three-gift popup; a day without an opening sends the run back
// to day 1, and after day 25 it starts again and counts a completed set.
#pragma once

#include <array>
#include <string>

#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"

namespace dd::dailygiftscreen {

inline constexpr int kDays = 25;

enum class TileLook { Locked, Today, Done };

class Calendar : public pf::Attachment {
public:
    Calendar(Runtime& rt, screens::FullScreen& screen);

    screens::FullScreen& screen() const { return *screen_; }
    // The streak and today's day of the year as the screen took them when it was built.
    int streak() const { return streak_; }
    int today() const { return today_; }
    bool openedToday() const { return openedToday_; }
    // Tile of day n (1 to 25), its look, and the text on it (empty while hidden).
    pf::DisplayObject* tile(int day) const { return tiles_[static_cast<std::size_t>(day - 1)]; }
    TileLook look(int day) const { return looks_[static_cast<std::size_t>(day - 1)]; }
    pf::Text* tileText(int day) const { return texts_[static_cast<std::size_t>(day - 1)]; }
    pf::Text* completedLine() const { return completed_; }
    pf::DisplayObject* notifyButton() const { return notify_; }
    pf::DisplayObject* notifyPicture() const { return notifyPicture_; }
    pf::DisplayObject* infoButton() const { return info_; }

    void build();

private:
    void tapTile(int day);
    void setLook(int day, TileLook look);
    void askNotify();
    void paintNotify();
    Runtime* rt_;
    screens::FullScreen* screen_;
    int streak_ = 1;
    int today_ = 1;
    bool openedToday_ = false;
    std::array<pf::DisplayObject*, kDays> tiles_{};
    std::array<pf::Text*, kDays> texts_{};
    std::array<TileLook, kDays> looks_{};
    pf::Text* completed_ = nullptr;
    pf::DisplayObject* notify_ = nullptr;
    pf::DisplayObject* notifyPicture_ = nullptr;
    pf::DisplayObject* info_ = nullptr;
};

// `new` (side, ignored: the calendar always slides in from the right).
Calendar& create(Runtime& rt, const std::string& side = "");

// "Fully Completed: <count> times".
[[nodiscard]] std::string completedText(double sets);

}  // namespace dd::dailygiftscreen
