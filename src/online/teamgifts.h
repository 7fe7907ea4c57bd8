// The Team Gifts screen (`teamgifts`): how many team gifts the player has waiting, and the one
// it opens with a burst of light into a random number of Boost Tokens. The community hub's Team
// Gifts row and banner open it, so do the own team page's gift banner and CONTINUE; CONTINUE
// after an opening builds a fresh screen with the new count, and back returns to the hub.
//
// The gifts received in all are the `teamGifts` global (the check-in sets it); those opened
// are counted in `TeamGiftsOpened`. One screen opens at most one gift.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/helper.h"
#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"
#include "platform/random.h"

namespace dd::teamgifts {

inline constexpr const char* kTitle = "Team Gifts";
inline constexpr const char* kInfo = "Team Gifts contain Boost Tokens and unlock new Name Colors!";
inline constexpr const char* kOpenedTitle = "Congratulations!";
inline constexpr const char* kOpenedCount = "Enjoy your Boost Tokens!";
inline constexpr const char* kOpenedInfo =
    "Use Boost Tokens to upgrade Showcase Items! Go to Showcase > My Showcase Items > tap an item!";
inline constexpr const char* kNoCountTitle = "Oops!";
inline constexpr const char* kNoCountMessage =
    "Something went wrong when trying to get your Team Gifts.\n\nPlease check your connection and try again.";

// Times of the opening, in ms after the tap.
inline constexpr double kFlashMs = 1000, kPrizeMs = 1100, kFadeMs = 1000;

// The gifts waiting: received less opened, whole and never below 0; none when the gifts
// received hold no number.
[[nodiscard]] std::optional<double> waitingGifts(Runtime& rt);
// "You have 3 gifts", "You have 1 gift".
[[nodiscard]] std::string countLine(double count);
// One gift's Boost Tokens: a whole number from 100 to 1,000, and ten times that when a second
// draw from 1 to 20 comes out 2.
[[nodiscard]] double drawPrize(pf::Random& random);
// When the light beams show, in ms after the tap.
[[nodiscard]] const std::vector<double>& beamTimes();

class GiftsScreen : public pf::Attachment {
public:
    GiftsScreen(Runtime& rt, screens::FullScreen& screen);
    void build();

    // Touch-down on the gift while the screen answers: the opening, or "notenough" and a
    // shake when none is waiting.
    void pressGift();
    // After an opening: a fresh screen with the new count comes in from the right.
    void pressContinue();
    // The slide-out has started: the starbursts stop turning, the sparkle stops.
    void leaving();

    screens::FullScreen& screen() const { return *screen_; }
    double waiting() const { return waiting_; }
    // True once slid in, except from the tap on a gift until its flash has faded.
    bool answers() const { return answering_ && screen_->input(); }
    bool opened() const { return opened_; }
    double prize() const { return prize_; }
    pf::Image* gift() const { return gift_; }
    pf::Text* title() const { return title_; }
    pf::Text* count() const { return count_; }
    pf::Text* info() const { return info_; }
    pf::Group* continueButton() const { return continue_; }
    pf::Group* beams() const { return beams_; }
    pf::Group* prizeGroup() const { return prizeGroup_; }
    helper::SparkleGroup* sparkle() const { return sparkle_; }
    helper::Turner* turner() const { return turner_; }

private:
    void open();
    void addBeam();
    void flash();
    void reveal();

    Runtime* rt_;
    screens::FullScreen* screen_;
    double waiting_ = 0;
    bool answering_ = true;
    bool opened_ = false;
    double prize_ = 0;
    double giftY_ = 0;
    pf::Image* gift_ = nullptr;
    pf::Text* title_ = nullptr;
    pf::Text* count_ = nullptr;
    pf::Text* info_ = nullptr;
    pf::Group* continue_ = nullptr;
    pf::Group* beams_ = nullptr;
    pf::Group* flash_ = nullptr;
    pf::Shape* circle_ = nullptr;
    pf::Group* prizeGroup_ = nullptr;
    pf::Image* starbursts_[2] = {nullptr, nullptr};
    helper::SparkleGroup* sparkle_ = nullptr;
    helper::Turner* turner_ = nullptr;
};

// `new` (side): slides in from the left with Side::Left, else from the right.
GiftsScreen& create(Runtime& rt, screens::Side side = screens::Side::Right);

}  // namespace dd::teamgifts
