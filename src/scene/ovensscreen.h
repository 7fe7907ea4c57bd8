// The Rainbow oven panel (`ovensscreen`): a full screen of the store selling ten ovens, one at a
// time, for 10,000 Rainbow Cookies each. A progress bar counts the ovens owned, each row shows an
// oven as owned ("Got it!"), too dear or for sale, and a purchase records the oven under its save
// key, feeds the piggy bank and bursts into rainbow particles. Its back leads to the store hub.
// Owning ovens changes no earnings; nothing in the game opens the panel.
#pragma once

#include <array>
#include <string>

#include "core/listkit.h"
#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"

namespace dd::progressbar {
class ProgressBar;
}

namespace dd::ovensscreen {

inline constexpr int kOvens = 10;
inline constexpr double kOvenPrice = 10000;
inline constexpr double kPiggyBankFill = 500;
inline constexpr double kRowStep = 85;
inline constexpr double kListWidth = listkit::kListWidth;
inline constexpr double kRoomBelowLastRow = 50;
inline constexpr const char* kOvenInfo =
    "Earn cookies when the game is closed!\n\nThis Oven gives you +10% of your CpS while away and +2 hours of max "
    "away time.\n\nGet all 10 Ovens to get 100% of your CpS while away for up to 20 hours!";

// `BoughtOven<n>` (n from 0): 1 when owned.
[[nodiscard]] std::string ovenKey(int n);
[[nodiscard]] bool owned(Runtime& rt, int n);
// The sum of the ten keys, read afresh.
[[nodiscard]] int ownedCount(Runtime& rt);
// "<owned>/10 Unlocked".
[[nodiscard]] std::string counterLine(int owned);

class OvenScreen;

// One oven's row: background, picture, title, price line, buy text over its button, info button.
class OvenRow : public pf::Attachment {
public:
    OvenRow(Runtime& rt, OvenScreen& screen, pf::Group* group, int n);
    // Redraws the row from the save and the Rainbow Cookie balance.
    void reloadData();

    int number() const { return n_; }
    pf::Group* group() const { return group_; }
    pf::Image* background() const { return background_; }
    pf::Text* title() const { return title_; }
    pf::Text* price() const { return price_; }
    pf::Image* priceIcon() const { return icon_; }
    pf::Text* buyText() const { return buyText_; }
    pf::Image* buyButton() const { return buyButton_; }
    pf::Image* infoButton() const { return info_; }

private:
    Runtime* rt_;
    int n_;
    pf::Group* group_;
    pf::Image* background_ = nullptr;
    pf::Text* title_ = nullptr;
    pf::Text* price_ = nullptr;
    pf::Image* icon_ = nullptr;
    pf::Image* buyButton_ = nullptr;
    pf::Text* buyText_ = nullptr;
    pf::Image* info_ = nullptr;
};

class OvenScreen : public pf::Attachment {
public:
    OvenScreen(Runtime& rt, screens::FullScreen& screen);
    void build();

    // Redraws the ten rows, the counter line and the bar.
    void reloadRows();
    void reloadCounter();
    void buy(OvenRow& row);
    void info(OvenRow& row);

    screens::FullScreen& screen() { return *screen_; }
    bool input() const { return screen_->input(); }
    pf::ScrollView* list() const { return list_; }
    OvenRow& row(int n) const { return *rows_[static_cast<std::size_t>(n)]; }
    pf::Text* counter() const { return counter_; }
    progressbar::ProgressBar& bar() const { return *bar_; }

private:
    Runtime* rt_;
    screens::FullScreen* screen_;
    pf::ScrollView* list_ = nullptr;
    progressbar::ProgressBar* bar_ = nullptr;
    pf::Text* counter_ = nullptr;
    std::array<OvenRow*, kOvens> rows_{};
};

// `new` (its side is ignored): builds the panel and slides it in from the right.
OvenScreen& create(Runtime& rt, screens::Side side = screens::Side::Right);

}  // namespace dd::ovensscreen
