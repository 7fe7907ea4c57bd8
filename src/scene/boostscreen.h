// The Boosts popup (`boostscreen`), opened by the HUD's boost button: a gift at once for
// Rainbow Cookies, the video boost that multiplies income for a while, and the time warp that
// pays three days of the recent income at once. The field plays on beneath it.
#pragma once

#include <memory>
#include <string>

#include "core/runtime.h"
#include "scene/popupform.h"

namespace dd::boostscreen {

inline constexpr double kGiftDeliveryPrice = 2500;
inline constexpr double kTimeWarpPrice = 1500;
inline constexpr double kTimeWarpSeconds = 86400.0 * 3;
inline constexpr double kRefreshMs = 500;
inline constexpr double kGrantDelayMs = 5000;

// Minutes as hours, rounded half up to one decimal and written without a zero decimal: 60 give
// "1", 65 "1.1", 75 "1.3", 240 "4".
[[nodiscard]] std::string hoursText(double minutes);
// "Watch a short video and get a <factor>x boost for <hours> <hour|hours>."
[[nodiscard]] std::string videoBoostText(double factor, double minutes);
// Whole hours (not wrapped at a day), minutes and seconds: "00:59:58", "100:00:00".
[[nodiscard]] std::string timeLeftText(double seconds);

enum class Row { GiftDelivery, VideoBoost, TimeWarp };

class BoostPopup : public popupform::PopupForm {
public:
    BoostPopup(Runtime& rt, pf::Group* group);

    void build();
    void open();
    // Stops the flashing and the refresh, then pops out and is removed.
    void close();

    pf::Group* row(Row r) const { return rows_[static_cast<int>(r)]; }
    pf::Group* button(Row r) const { return buttons_[static_cast<int>(r)]; }
    pf::Text* videoText() const { return videoText_; }
    pf::Text* watchLabel() const { return watchLabel_; }
    pf::Group* closeButton() const { return closeButton_; }
    bool flashing() const { return flashing_; }
    // The popup's copy of `BoostExpireTime`, read at build and taken from every grant.
    double boostExpireTime() const { return boostExpireTime_; }

    // The Video Boost row as the clock and the videos now stand (the 500 ms refresh).
    void refreshVideoRow();

private:
    void buildRow(Row r, const char* icon, const char* title, const std::string& text, double y);
    void pressGiftDelivery();
    void pressVideoBoost();
    void pressTimeWarp();
    void startFlashing();
    void flashStep();
    void stopFlashing();
    void grantVideoBoost();

    pf::Group* rows_[3] = {};
    pf::Group* buttons_[3] = {};
    pf::Text* videoText_ = nullptr;
    pf::Text* watchLabel_ = nullptr;
    pf::Group* closeButton_ = nullptr;
    double boostFactor_ = 1, boostMinutes_ = 60;
    double boostExpireTime_ = 0;
    double videoBoostsUsed_ = 0;
    bool flashing_ = false;
    // Expires with the popup: answers and grants that come later reach it only while it lives.
    std::shared_ptr<int> aliveToken_ = std::make_shared<int>(0);
};

// `new`: builds a fresh popup above everything and opens it; callers may drop the result.
BoostPopup& create(Runtime& rt);

}  // namespace dd::boostscreen
