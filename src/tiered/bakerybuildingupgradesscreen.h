// The bakery structures screen `bakerybuildingupgradesscreen`: the 21 bakery structures, one for
// each bakery theme, that bake dark cookies every second. A row stays locked until its bakery
// theme is bought; then it sells 1, 5 or 25 at a time for cookies (the x1/x5/x25 toggle at the
// bottom left). The header shows the dark cookies per second the scene pays. The SPECIAL tab of
// the structure tab bar opens it in place; its back button leads to the menu hub.
#pragma once

#include <string>
#include <vector>

#include "catalogue/buildinglist.h"
#include "core/helper.h"
#include "core/runtime.h"
#include "scene/rowparts.h"
#include "shops/changebuyspeedquick.h"
#include "tiered/listscreen.h"
#include "tiered/structuretabbar.h"

namespace dd::bakerybuildingupgradesscreen {

inline constexpr double kRowHeight = 81;
inline constexpr double kRowPitch = 85;
inline constexpr double kFirstRowY = 48;  // the first row's centre in list coordinates
inline constexpr const char* kSpeedKey = "SpecialStructSpeed";
inline constexpr double kPiggyBankPerUnit = 25;
inline constexpr int kNewRow = 12;  // StructBakeryAbandoned, counted from 1

// The buy quantity as saved: a whole number from 1 to 25 (1 when unset).
[[nodiscard]] int savedBuyQuantity(Runtime& rt);
// floor(sum for i = 0 .. q - 1 of baseCost x growth^(owned + i)): no event or sale applies.
[[nodiscard]] double batchPrice(const buildingList::StructureRecord& r, int q);
// "Buy the <bakery> Bakery!"
[[nodiscard]] std::string lockedTitle(const std::string& bakeryDisplayName);

class Screen;
// `new`: builds the screen and shows it in place at once.
Screen& create(Runtime& rt);

class BakeryRow : public pf::Attachment {
public:
    BakeryRow(Runtime& rt, Screen& screen, pf::Group* group, std::string name, bool isNew);

    const std::string& name() const { return name_; }
    pf::Group* group() const { return group_; }
    buildingList::StructureRecord& record() const { return *record_; }
    const std::string& bakery() const { return bakery_; }
    double price() const { return price_; }
    bool forceDarkBackground() const { return forceDark_; }

    pf::Image* background() const { return background_; }
    tieredrows::FramedPicture& picture() const { return *picture_; }
    pf::Image* badge() const { return badge_; }
    pf::Text* title() const { return title_; }
    pf::Image* priceIcon() const { return priceIcon_; }
    pf::Text* priceText() const { return priceText_; }
    helper::CurrencyText& production() const { return *production_; }
    pf::Group* buy() const { return buy_; }
    pf::Text* buyLabel() const { return buyLabel_; }

    void reloadData();
    void reloadItemBackground();

private:
    void placeTitle();

    Runtime* rt_;
    Screen* screen_;
    pf::Group* group_;
    std::string name_;
    buildingList::StructureRecord* record_;
    std::string bakery_;
    double price_ = 0;
    bool forceDark_ = false;

    pf::Image* background_ = nullptr;
    tieredrows::FramedPicture* picture_ = nullptr;
    pf::Image* badge_ = nullptr;
    pf::Text* title_ = nullptr;
    pf::Image* priceIcon_ = nullptr;
    pf::Text* priceText_ = nullptr;
    helper::CurrencyText* production_ = nullptr;
    pf::Group* buy_ = nullptr;
    pf::Text* buyLabel_ = nullptr;
};

class Screen : public pf::Attachment {
public:
    Screen(Runtime& rt, tieredlist::ListScreen& list) : rt_(&rt), list_(&list) {}

    tieredlist::ListScreen& list() { return *list_; }
    pf::Group* group() { return list_->group(); }
    bool isActive() const { return list_->isActive(); }
    int buyQuantity() const { return buyQuantity_; }
    const std::vector<BakeryRow*>& rows() const { return rows_; }
    BakeryRow* row(std::string_view name) const;
    helper::CurrencyText& total() const { return *total_; }
    buyquantity::BuyQuantityButton& toggle() const { return *toggle_; }
    const structuretabbar::Bar& tabBar() const { return bar_; }

    // The full refresh: every row's figures and look, then the total banner.
    void reloadAll();
    // The 500 ms refresh: every row's affordability look (the banner stays).
    void reloadItemBackgrounds();
    void animateOn() { list_->show(); }
    void animateOff(const std::string& side) { list_->animateOff(screens::parseSide(side)); }

    void buy(BakeryRow& row);

private:
    friend Screen& create(Runtime& rt);

    Runtime* rt_;
    tieredlist::ListScreen* list_;
    int buyQuantity_ = 1;
    std::vector<BakeryRow*> rows_;
    helper::CurrencyText* total_ = nullptr;
    buyquantity::BuyQuantityButton* toggle_ = nullptr;
    structuretabbar::Bar bar_;
};

}  // namespace dd::bakerybuildingupgradesscreen
