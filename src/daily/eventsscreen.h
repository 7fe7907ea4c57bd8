// The events hub `eventsscreen`: the daily features (the gift calendar, the hidden word, the
// loot bags) and the week's seven weekday events on one scrolling screen, with a countdown to
// the end of the day and a reminder bell on each weekday. The gift calendar, the word screen
// and the loot bags lead back to it; its own Back schedules the reminders the player asked for
// and returns to the menu hub.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"

namespace dd::eventsscreen {

// The save key that holds whether the player wants that weekday's reminder (1) or not.
[[nodiscard]] std::string reminderKey(std::string_view weekday);
// "05h 03m 09s remaining" for 18189 seconds; a negative count reads as 0.
[[nodiscard]] std::string countdownText(int seconds);

// The row of one weekday: its picture, title, event line and reminder bell.
struct DayRow {
    std::string day;
    pf::DisplayObject* background = nullptr;
    pf::Image* picture = nullptr;
    pf::Text* title = nullptr;
    pf::Text* subtitle = nullptr;
    pf::Image* bell = nullptr;
};

class Hub : public pf::Attachment {
public:
    Hub(Runtime& rt, screens::FullScreen& screen);
    ~Hub() override;

    screens::FullScreen& screen() const { return *screen_; }
    pf::ScrollView* scrollView() const { return view_; }
    pf::Text* countdownLine() const { return countdown_; }
    pf::Text* specialHeader() const { return special_; }
    // The three link rows' VIEW buttons: the gift calendar, the hidden word, the loot bags.
    pf::DisplayObject* viewButton(int i) const { return viewButtons_[static_cast<std::size_t>(i)]; }
    pf::Text* lootBagsTitle() const { return lootBagsTitle_; }
    // Monday (0) to Sunday (6).
    const DayRow& row(int i) const { return rows_[static_cast<std::size_t>(i)]; }
    int secondsLeft() const { return secondsLeft_; }
    // The weekday the server answered, empty before (or without) an answer.
    const std::string& currentDay() const { return currentDay_; }

    void build();

private:
    void addLinkRow(double y, int index, const char* picture, const std::string& title, const char* subtitle);
    void addDayRow(double y, int index);
    void refreshRows();
    void layOutDayRow(DayRow& r);
    void askReminder(int index);
    void paintBell(int index);
    void tick();
    void startRequests();
    // A request's answer reaches the hub only while it is on screen and not leaving.
    bool listening() const;

    Runtime* rt_;
    screens::FullScreen* screen_;
    pf::ScrollView* view_ = nullptr;
    pf::Text* countdown_ = nullptr;
    pf::Text* special_ = nullptr;
    pf::Text* lootBagsTitle_ = nullptr;
    std::array<pf::DisplayObject*, 3> viewButtons_{};
    std::array<DayRow, 7> rows_{};
    std::string currentDay_;
    nlohmann::json events_ = nlohmann::json::object();
    int secondsLeft_ = 0;
    // Shared with the request callbacks, which hold it weakly: gone with the hub.
    std::shared_ptr<Hub*> self_;
};

// `new` (side): from the left when side is "left", else from the right.
Hub& create(Runtime& rt, const std::string& side = "");
// The hub on screen (also while it slides out), or null.
Hub* current(Runtime& rt);

}  // namespace dd::eventsscreen
