// The twenty-building screen `tieredbuildingscreenold`: twenty named buildings in one list, with
// no tiers, bought with cookies one at a time a tap, or again and again while BUY is held, and
// sold back for half their price. With the player's confirm option on, each purchase and sale
// asks first in a native alert. A row's expand control opens two levelled-upgrade rows of its
// building. Counts of 10, 50, 100 and 150 owned report achievements to the game network. The
// screen slides up from below over a dim layer; its close button leads to the menu hub.
//
// Nothing in the game opens it; the screen table does.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/buildinglist.h"
#include "core/runtime.h"
#include "platform/display.h"
#include "platform/timers.h"
#include "platform/widgets/scroll_view.h"
#include "tiered/hostrows.h"

namespace dd::tieredbuildingscreenold {

inline constexpr const char* kModule = "tieredbuildingscreenold";
inline constexpr double kPitch = 85;
inline constexpr double kFirstRowY = 48;
inline constexpr double kListTopOffset = 60;  // under the top of the visible area
inline constexpr double kRoomUnderLastRow = 20;
inline constexpr double kHoldDelayMs = 1000;
inline constexpr double kRepeatMs = 100;
inline constexpr const char* kLockMarker = "?????";

// The twenty buildings, in list order.
[[nodiscard]] const std::array<const char*, 20>& buildings();

// The BUY price of the next unit with `owned` already owned: the base cost, grown once for every
// unit owned and rounded down; no event factor, discount or quantity. The sell price is half of
// it, rounded down.
[[nodiscard]] double buyPrice(const buildingList::StructureRecord& r);
[[nodiscard]] double sellPrice(const buildingList::StructureRecord& r);
// The production text's figure: baseCps x G x A, G = 1 + owned x 0.01 with the gold version,
// A = upgradeBoostEachLevel ^ level of the building's upgrade (1 without one).
[[nodiscard]] double production(Runtime& rt, const buildingList::StructureRecord& r);
// The game-network ids a purchase reports with `owned` owned after it, in order.
[[nodiscard]] std::vector<std::string> achievementIds(Runtime& rt, const std::string& name, double owned);

class Screen;

class Row : public pf::Attachment {
public:
    Row(Runtime& rt, Screen& screen, pf::Group* group, const std::string& name);

    const std::string& name() const { return name_; }
    pf::Group* group() const { return group_; }
    buildingList::StructureRecord& record() const { return *record_; }
    bool locked() const { return forceDarkBackground_; }
    bool forceDarkBackground() const { return forceDarkBackground_; }
    double price() const { return price_; }
    double sell() const { return sell_; }

    pf::Image* background() const { return background_; }
    pf::Image* picture() const { return picture_; }
    pf::Text* buyLabel() const { return buyLabel_; }
    pf::Text* title() const { return title_; }
    pf::Text* quantity() const { return quantity_; }
    pf::Text* priceText() const { return priceText_; }
    pf::Text* productionText() const { return production_; }
    pf::Text* sellLabel() const { return sellLabel_; }
    pf::Image* expand() const { return expand_; }

    // The row's data; `previous` is the building listed before it (none for the first).
    void reloadData(const std::string* previous);
    // Dark while locked or while the balance is below the BUY price, light otherwise.
    void reloadItemBackground();

private:
    Runtime* rt_;
    pf::Group* group_;
    std::string name_;
    buildingList::StructureRecord* record_;
    bool forceDarkBackground_ = false;
    double price_ = 0, sell_ = 0;
    pf::Image* background_ = nullptr;
    pf::Image* picture_ = nullptr;
    pf::Text* buyLabel_ = nullptr;
    pf::Text* title_ = nullptr;
    pf::Text* quantity_ = nullptr;
    pf::Image* cookieIcon_ = nullptr;
    pf::Text* priceText_ = nullptr;
    pf::Text* production_ = nullptr;
    pf::Text* sellLabel_ = nullptr;
    pf::Image* expand_ = nullptr;
};

// The screen one call of `new` builds; it lives on its group.
class Screen : public pf::Attachment {
public:
    Screen(Runtime& rt, pf::Group* group) : rt_(&rt), group_(group), hold_(std::make_shared<Hold>()) {}
    // The hold's timers outlive nothing: they stop themselves at their next run.
    ~Screen() override { hold_->alive = false; }

    pf::Group* group() const { return group_; }
    pf::ScrollView* list() const { return list_; }
    pf::DisplayObject* dimLayer() const { return dim_; }
    pf::DisplayObject* closeButton() const { return close_; }
    tieredhost::Host* host() const { return host_; }
    const std::vector<Row*>& rows() const { return rows_; }
    Row* row(std::string_view name) const;
    // Whether the hold's delay or repeat is running.
    bool holding() const { return static_cast<bool>(hold_->delay) || static_cast<bool>(hold_->repeat); }

    // Every row's data in list order (the backgrounds stay as they are).
    void reloadJustData();
    // reloadJustData, then the rows 85 points apart from 48 down.
    void reloadPositions();
    // While the screen's alpha is exactly 1, every row's background.
    void reloadBackgroundImageData();
    void reloadAllData() { reloadJustData(); }
    // Slides up from below the visible area to its place, or back down; the screen goes once it
    // is down.
    void animateOn();
    void animateOff();

    // One purchase attempt of a row: the lock alert, the confirm alert, the purchase or the
    // shortage.
    void attemptPurchase(Row& row);
    // A release on SELL.
    void attemptSale(Row& row);

private:
    friend Screen& create(Runtime& rt);
    friend class Row;
    void buyOne(Row& row);
    void sellOne(Row& row);
    void onBuyTouch(Row& row, pf::DisplayObject* control, const pf::TouchEvent& e);
    void onSellTouch(Row& row, const pf::TouchEvent& e);
    void cancelHold();

    Runtime* rt_;
    pf::Group* group_;
    pf::ScrollView* list_ = nullptr;
    pf::DisplayObject* dim_ = nullptr;
    pf::DisplayObject* close_ = nullptr;
    tieredhost::Host* host_ = nullptr;
    std::vector<Row*> rows_;
    double restingY_ = 0;
    // The BUY control pressed last and where its touch went down; the hold timers.
    pf::DisplayObject* pressedBuy_ = nullptr;
    double downX_ = 0, downY_ = 0;
    bool buyDragged_ = false;
    // The hold timers, shared with their callbacks, which end themselves once the screen is gone.
    struct Hold {
        pf::TimerHandle delay{}, repeat{};
        bool alive = true;
    };
    std::shared_ptr<Hold> hold_;
    pf::DisplayObject* pressedSell_ = nullptr;
    bool sellDragged_ = false;
    double sellX_ = 0, sellY_ = 0;
};

// `new`: builds the screen, slides it in and returns it.
Screen& create(Runtime& rt);

}  // namespace dd::tieredbuildingscreenold
