// The bakery themes screen (`bakeryscreen`): a carousel over the twelve rotation bakeries, one
// at a time. The player buys a theme with cookies or Rainbow Cookies, reads its five level
// milestones and the boost they give, and leaves with the theme on show as the chosen bakery
// (`CurrentBakery`). Its back leads to the SPECIAL list and is refused on a theme not bought.
#pragma once

#include <string>

#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"
#include "platform/timers.h"

namespace dd::helper {
class SparkleGroup;
}

namespace dd::bakeryscreen {

inline constexpr const char* kModuleName = "bakeryscreen";
inline constexpr double kSalePrice = 20000;
inline constexpr const char* kChooseTitle = "Choose a Different Bakery";

// "Boost: +<s>%    Total: +<t>%" for a bakery.
[[nodiscard]] std::string subtitleText(Runtime& rt, const std::string& bakery);
// The milestone message of a bakery ("Reach certain levels ..." and its five lines).
[[nodiscard]] std::string milestoneText(bool limitedTime);
// A purchase date as the save keeps it: "<Month> <DD>, <YYYY>" of the device's local day.
[[nodiscard]] std::string dateText(Runtime& rt);

class BakeryScreen : public pf::Attachment {
public:
    BakeryScreen(Runtime& rt, screens::FullScreen& screen);
    ~BakeryScreen() override;
    void build();

    bool enabled() const { return screen_->input() && screen_->alive(); }
    int index() const { return index_; }
    const std::string& shown() const;
    bool bought() const;
    double price() const;

    screens::FullScreen& screen() { return *screen_; }
    pf::Text* title() const { return title_; }
    pf::Text* subtitle() const { return subtitle_; }
    pf::Image* picture() const { return picture_; }
    pf::Group* leftArrow() const { return left_; }
    pf::Group* rightArrow() const { return right_; }
    pf::Group* buyButton() const { return buy_; }
    pf::Text* priceText() const { return priceText_; }
    pf::Group* milestones() const { return strip_; }
    pf::DisplayObject* backButton() const { return back_; }
    pf::DisplayObject* infoButton() const { return info_; }

private:
    void draw();
    void recolourPrice();
    void step(int direction);
    void pressBuy();
    void record();
    void pressBack();
    void showMilestones();

    Runtime* rt_;
    screens::FullScreen* screen_;
    int index_ = 1;
    double top_ = 0;
    bool leftReady_ = true, rightReady_ = true;
    pf::Text* title_ = nullptr;
    pf::Text* subtitle_ = nullptr;
    pf::DisplayObject* info_ = nullptr;
    pf::Group* left_ = nullptr;
    pf::Group* right_ = nullptr;
    pf::DisplayObject* back_ = nullptr;
    pf::Group* drawing_ = nullptr;
    pf::Image* picture_ = nullptr;
    pf::Group* strip_ = nullptr;
    pf::Group* buy_ = nullptr;
    pf::Text* priceText_ = nullptr;
    helper::SparkleGroup* sparkle_ = nullptr;
    pf::TimerHandle priceTimer_;
    int keyListener_ = 0;
};

// `new`: builds the screen and slides it in from the right (whatever side a caller passes).
BakeryScreen& create(Runtime& rt, screens::Side side = screens::Side::Right);

}  // namespace dd::bakeryscreen
