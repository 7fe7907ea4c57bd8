// The bakery upgrade popup `customalertbakery`: pages through the twelve rotation bakeries and
// starts a later one once the current bakery has drawn the customers that bakery needs. It has
// no dim layer of its own; closing it hands the field back as the bottom-bar panels do.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"

namespace dd::helper {
class CurrencyText;
}

namespace dd::customalertbakery {

inline constexpr const char* kTitle = "Bakery";
inline constexpr const char* kConfirmTitle = "Confirm Upgrade";
inline constexpr const char* kConfirmMessage =
    "You will start fresh with a new bakery but keep your Epic Upgrades, Showcase Items, Cupcakes and Rainbow "
    "Cookies.\n\nContinue?";
// What a bakery without a description shows: as the current or a previous bakery, and open.
inline constexpr const char* kInfoPlaceholder =
    "temp info actual info will go here. blah blah blah. some more stuff goes here about the bakery info.";
inline constexpr const char* kOpenInfoPlaceholder = "temp info. real info will go here and fill up this space";

// How the shown bakery looks: the one the player is in, an earlier one, one whose customers
// are not reached yet, and one that can be started.
enum class Look { Current, Previous, Locked, Open };

class BakeryPopup : public screens::Screen {
public:
    BakeryPopup(Runtime& rt, pf::Group* group);

    // Starts the 500 ms refresh and pops the content in (300 ms); input follows.
    void open();
    // Pops the content out (250 ms), then removes the popup and hands the field back.
    void close();

    int currentIndex() const { return currentIndex_; }
    int shownIndex() const { return shownIndex_; }
    Look look() const { return look_; }
    bool isOpen() const { return input_; }

    pf::Group* content() const { return content_; }
    pf::Group* leftArrow() const { return leftArrow_; }
    pf::Group* rightArrow() const { return rightArrow_; }
    pf::Group* upgradeButton() const { return upgradeButton_; }
    pf::DisplayObject* closeButton() const { return closeButton_; }
    pf::Text* customersText() const { return customers_; }
    pf::Text* nameText() const { return name_; }
    pf::Text* infoText() const { return info_; }
    pf::Text* captionText() const { return caption_; }
    pf::Text* neededText() const { return needed_; }
    pf::Image* picture() const { return picture_; }
    const std::vector<pf::Image*>& rowCookies() const { return row_; }

    void build();

private:
    void buildPage();
    void refresh();
    void recolourRow();
    void page(int direction);
    void pageLeft();
    void pageRight();
    void pressUpgrade();
    void pressClose();
    // A handler that acts on release while input is on, with the light vibration on press and
    // on release.
    std::function<void(const pf::TouchEvent&)> onRelease(void (BakeryPopup::*act)());

    pf::Group* content_ = nullptr;
    pf::Group* page_ = nullptr;
    pf::Group* leftArrow_ = nullptr;
    pf::Group* rightArrow_ = nullptr;
    pf::Group* upgradeButton_ = nullptr;
    pf::DisplayObject* closeButton_ = nullptr;
    pf::Text* customers_ = nullptr;
    pf::Text* name_ = nullptr;
    pf::Text* info_ = nullptr;
    pf::Text* caption_ = nullptr;
    pf::Text* needed_ = nullptr;
    pf::Image* picture_ = nullptr;
    helper::CurrencyText* value_ = nullptr;
    std::vector<pf::Image*> row_;
    int currentIndex_ = 1;
    int shownIndex_ = 1;
    Look look_ = Look::Current;
    bool closing_ = false;
    // Expires with the popup: the confirmation, answered later, closes it only while it lives.
    std::shared_ptr<int> aliveToken_ = std::make_shared<int>(0);
};

// `new`: builds the popup above everything, opens it and returns it.
BakeryPopup& create(Runtime& rt);

}  // namespace dd::customalertbakery
