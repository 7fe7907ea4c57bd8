// The gift popup (`customalertdailygift`), opened by the field's gift button and by a paid Gift
// Delivery of the Boosts popup. Each opening takes a step of the popup's gift streak, whose rung
// sets the prize in Rainbow Cookies; now and then a lucky spin gives the next gift showcase
// item instead. A first gift opens with a touch, a second one with the same prize after a video.
#pragma once

#include <memory>
#include <optional>

#include "catalogue/showcaselist.h"
#include "core/runtime.h"
#include "scene/popupform.h"

namespace dd::customalertdailygift {

// The popup's own streak (the gift calendar keeps `DailyGiftStreak`).
inline constexpr const char* kStreakKey = "GiftPopupStreak";
// The prize of a popup whose gift is not opened yet: {"rainbow": amount} or {"item": name}.
inline constexpr const char* kPendingKey = "GiftPopupPendingPrize";
inline constexpr int kTopRung = 9;
inline constexpr double kSecondGiftDelayMs = 5000;

// The prize in Rainbow Cookies at a rung (0 .. 9) of the streak: 100, 200, 300, 400, then 500,
// doubled.
[[nodiscard]] double prizeAt(int rung);
// The streak after one more gift: back to 0 when more than twice the hours between gifts have
// passed since the last one (or there was none), else one higher, never above 9.
[[nodiscard]] int nextStreak(int streak, std::optional<double> secondsSinceLast, double hoursBetweenGifts);

class GiftPopup : public popupform::PopupForm {
public:
    GiftPopup(Runtime& rt, pf::Group* group);

    // Takes the streak step and the lucky spin, holds the prize as pending, then builds.
    void build();
    void open() { openForm(); }
    // Redraws the HUD's Rainbow Cookie figure, then pops out and is removed.
    void close();

    int streak() const { return streak_; }
    int rung() const { return rung_; }
    double prize() const { return prizeAt(rung_); }
    // The gift showcase item the lucky spin won, if it did.
    const showcaseList::ShowcaseItem* wonItem() const { return item_; }
    bool spinWon() const { return spinWon_; }
    int giftCount() const { return gifts_; }
    // Gifts opened so far, plus one for the video that lets the second gift open.
    int opened() const { return opened_; }

    pf::Image* gift(int i) const { return gift_[i]; }
    pf::DisplayObject* prizeLabel(int i) const { return label_[i]; }
    pf::Text* subtitle() const { return subtitle_; }
    pf::Group* collectButton() const { return collect_; }
    pf::Text* collectLabel() const { return collectLabel_; }

private:
    void takeStreakStep();
    void spin();
    void buildScreen();
    void touchGift(int i);
    void askForSecondGift();
    void openGift(int i);
    void reveal(int i);

    int streak_ = 0;
    int rung_ = 0;
    bool spinWon_ = false;
    showcaseList::ShowcaseItem* item_ = nullptr;
    int gifts_ = 2;
    int opened_ = 0;
    pf::Image* gift_[2] = {};
    pf::DisplayObject* label_[2] = {};
    pf::Text* subtitle_ = nullptr;
    pf::Group* collect_ = nullptr;
    pf::Text* collectLabel_ = nullptr;
    std::shared_ptr<int> aliveToken_ = std::make_shared<int>(0);
};

// `new`: builds the popup above everything and opens it; callers may drop the result.
GiftPopup& create(Runtime& rt);

// At start-up: the prize of a gift popup that was never opened (the game ended in between) is
// paid now, once. True when there was one.
bool payPendingPrize(Runtime& rt);

}  // namespace dd::customalertdailygift
