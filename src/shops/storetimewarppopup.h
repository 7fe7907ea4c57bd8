// The Time Warp offer `storetimewarppopup`: Rainbow Cookies for a jump of one, seven or fourteen
// days of income. The income rate is read once, when the offer opens; a bought warp credits the
// cookies and dark cookies at once, writes the save file and plays the time-warp show. Screens
// open it when the player is short of what a purchase costs.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"

namespace dd::storetimewarppopup {

struct Offer {
    const char* key;      // "1Day"
    const char* caption;  // "1 DAY"
    int days;
    double cost;     // Rainbow Cookies
    double seconds;  // of income
};
inline constexpr std::array<Offer, 3> kOffers = {{{"1Day", "1 DAY", 1, 3000, 86400},
                                                  {"7Day", "7 DAYS", 7, 15000, 604800},
                                                  {"14Day", "14 DAYS", 14, 25000, 1209600}}};
inline constexpr const char* kDefaultTitle = "Time warp into the future and earn cookies!";
inline constexpr double kOpenMs = 300, kCloseMs = 250, kDimAlpha = 0.7;

class Popup : public screens::Screen {
public:
    Popup(Runtime& rt, pf::Group* group, std::string title, std::function<void()> onDone);
    ~Popup() override;

    void build();
    void open();
    void close();

    // A press of a duration button (0, 1 or 2) and of Yes and No, as the buttons do them.
    void choose(int offer);
    void pressYes();
    void pressNo();

    [[nodiscard]] double rate() const { return rate_; }
    [[nodiscard]] int chosenDays() const { return chosen_ < 0 ? 0 : kOffers[static_cast<std::size_t>(chosen_)].days; }
    [[nodiscard]] pf::Shape* dim() const { return dim_; }
    [[nodiscard]] pf::Group* body() const { return body_; }
    [[nodiscard]] pf::Text* title() const { return title_; }
    [[nodiscard]] pf::Text* prompt() const { return prompt_; }
    [[nodiscard]] pf::Text* cookiesText() const { return cookies_; }
    [[nodiscard]] pf::Text* darkText() const { return dark_; }
    [[nodiscard]] pf::Text* costText() const { return cost_; }
    [[nodiscard]] pf::DisplayObject* button(int offer) const { return buttons_[static_cast<std::size_t>(offer)]; }

private:
    void buy(const Offer& offer);
    pf::Text* amountLine(double y, const char* icon, const char* name, pf::Image*& picture);
    void placeAmount(pf::Text* text, pf::Image* picture);

    std::string titleText_;
    bool titleGiven_;
    std::function<void()> onDone_;
    double rate_ = 0;
    int chosen_ = -1;
    bool closing_ = false;
    pf::Shape* dim_ = nullptr;
    pf::Group* body_ = nullptr;
    pf::Text* title_ = nullptr;
    pf::Text* prompt_ = nullptr;
    pf::Group* result_ = nullptr;
    pf::Text* cookies_ = nullptr;
    pf::Text* dark_ = nullptr;
    pf::Text* cost_ = nullptr;
    pf::Image* cookiesIcon_ = nullptr;
    pf::Image* darkIcon_ = nullptr;
    pf::Image* costIcon_ = nullptr;
    std::array<pf::DisplayObject*, 3> buttons_{};
};

// `new`: opens the offer as a popup with `title` (the offer's own title when empty); its No
// closes it and calls onDone, and a purchase hands onDone to the time-warp show.
void create(Runtime& rt, const std::string& title, std::function<void()> onDone);
// The offer on screen (also while it closes), or null.
[[nodiscard]] Popup* current(Runtime& rt);

}  // namespace dd::storetimewarppopup
