// The news ticker `newsticker`: a strip along the bottom of the menu hub on which one line
// scrolls from right to left. The line invites the player to the news, announces news waiting,
// or advertises the weekend deal; a touch on the strip opens the news popup, or during the
// weekend deal the weekend-boost popup (`customalertweekendboost`). A new ticker starts its
// line where the last one stopped, so the line seems to run on between visits to the hub.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/runtime.h"
#include "platform/fwd.h"

namespace dd::newsticker {

inline constexpr const char* kPlainLine = "Tap here to view the latest Dough Dynasty news!";
inline constexpr const char* kWeekendLine = "SPECIAL DEAL UNTIL SUNDAY! Tap here to check it out!";
inline constexpr const char* kNewsLine = "INCOMING NEWS! Tap here to get the inside scoop on Dough Dynasty!";

// Hears what the news popup is about to leave for: "screen" or "url".
using Action = std::function<void(const std::string&)>;

class Ticker : public pf::Attachment {
public:
    Ticker(Runtime& rt, pf::Group* group, Action action);
    ~Ticker() override;

    // Moves the line once a frame from now on.
    void startScroll();
    // Keeps the line's position for the next ticker and stops moving it.
    void stopScroll();
    bool scrolling() const { return frameListener_ != 0; }

    pf::Group* group() const { return group_; }
    pf::Shape* strip() const { return strip_; }
    pf::Text* text() const { return text_; }
    const std::string& line() const { return line_; }
    double speed() const { return speed_; }  // points per frame
    bool pulsing() const { return pulse_; }

    void build();

private:
    void onFrame();
    void touched();
    void paintStrip();

    Runtime* rt_;
    pf::Group* group_;
    Action action_;
    pf::Shape* strip_ = nullptr;
    pf::Text* text_ = nullptr;
    std::string line_;
    double speed_ = 1;
    bool pulse_ = false;
    double pulseStep_ = 0.02;
    pf::ListenerId frameListener_ = 0;
};

// `new` (action): the ticker in `parent` (the stage when null), at opacity menuAlpha, not moving yet.
Ticker& create(Runtime& rt, Action action, pf::Group* parent = nullptr);
// Where the line's left edge stood when the last ticker stopped; nothing before the first stop.
std::optional<double> lastNewsTickerX(Runtime& rt);

}  // namespace dd::newsticker
