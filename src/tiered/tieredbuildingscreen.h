// The tiered building screen `tieredbuildingscreen`: the 45 named structures in nine tiers, each
// tier opening with a header of seven milestone buttons. A row buys its structure for cookies,
// N units a tap (BUY), and raises the structure's upgrade level, N levels a tap (UPGRADE), N
// being the saved buy quantity `StructureBuySpeed`. Each structure is offered once the one
// before it is owned, across tier borders. The NORMAL tab of the structure tab bar opens it in
// place; its back button leads to the menu hub.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "catalogue/buildinglist.h"
#include "catalogue/structlist.h"
#include "core/helper.h"
#include "core/runtime.h"
#include "scene/rowparts.h"
#include "shops/changebuyspeedquick.h"
#include "tiered/listscreen.h"
#include "tiered/milestones.h"
#include "tiered/structuretabbar.h"

namespace dd::tieredbuildingscreen {

inline constexpr double kRowHeight = 104;

class Screen;
// What follows every tap on a building screen's BUY, bought or refused: the funnel event while
// the structure's lifetime count is 0 and the lifetime count raised to the count owned, the
// achievements for 400 down to 10 owned, and secret 1 while the first tier is a 1-2-3-4-5
// staircase.
void afterPurchase(Runtime& rt, const std::string& name);
// Its first part, which the Friend Structures screen shares: `funnelEvent` logged while
// LifeTimeQuantity<name> is still 0, the lifetime count raised to the count owned, and the
// achievements <name><count> for 400, 300, 200, 100, 50 and 10 reached.
void recordLifetimeAndAchievements(Runtime& rt, const std::string& name, const std::string& funnelEvent);
// `new` (side): "none" shows the screen in place at once, "left" slides it in from the left,
// anything else from the right.
Screen& create(Runtime& rt, const std::string& side = "");

// One structure's row (`makeStructureRow`): its framed picture and owned count, title,
// production per unit, BUY with the price of N units and UPGRADE with the price of N levels.
class StructureRow : public pf::Attachment {
public:
    StructureRow(Runtime& rt, Screen& screen, pf::Group* group, std::string name, bool isNew);

    const std::string& name() const { return name_; }
    pf::Group* group() const { return group_; }
    buildingList::StructureRecord& record() const { return *record_; }
    structList::StructUpgradeRecord* upgradeRecord() const { return upgrade_; }
    bool forceDarkBackground() const { return forceDarkBackground_; }
    // The BUY price of N units; none while the row is locked (its marker "?????").
    std::optional<double> buyPrice() const { return buyPrice_; }
    // The UPGRADE price of the levels a tap buys; none once the upgrade is at its top ("Bought").
    std::optional<double> upgradePrice() const { return upgradePrice_; }
    int levelsPerTap() const { return levelsPerTap_; }

    pf::Image* background() const { return background_; }
    tieredrows::FramedPicture& picture() const { return *picture_; }
    pf::Text* title() const { return title_; }
    helper::CurrencyText& production() const { return *production_; }
    tieredrows::Button& buyButton() const { return *buy_; }
    tieredrows::ChunkPrice& buyPriceText() const { return *buyPriceText_; }
    tieredrows::Button& upgradeButton() const { return *upgradeButton_; }
    tieredrows::ChunkPrice& upgradePriceText() const { return *upgradePriceText_; }
    pf::Image* newBadge() const { return badge_; }

    // Recomputes and redraws everything; `previous` is the key of the structure before this one
    // in the list (none for the first).
    void reloadData(const std::string* previous);
    // The lock look, or the affordability colours of both prices.
    void reloadItemBackground();

private:
    void placeTitle(bool locked);

    Runtime* rt_;
    Screen* screen_;
    pf::Group* group_;
    std::string name_;
    buildingList::StructureRecord* record_;
    structList::StructUpgradeRecord* upgrade_;
    bool forceDarkBackground_ = false;
    std::optional<double> buyPrice_;
    std::optional<double> upgradePrice_;
    int levelsPerTap_ = 0;

    pf::Image* background_ = nullptr;
    tieredrows::FramedPicture* picture_ = nullptr;
    pf::Image* badge_ = nullptr;
    pf::Text* title_ = nullptr;
    helper::CurrencyText* production_ = nullptr;
    tieredrows::Button* buy_ = nullptr;
    tieredrows::ChunkPrice* buyPriceText_ = nullptr;
    tieredrows::Button* upgradeButton_ = nullptr;
    tieredrows::ChunkPrice* upgradePriceText_ = nullptr;
};

// The screen that one call of `new` builds; it lives on its group.
class Screen : public pf::Attachment {
public:
    Screen(Runtime& rt, tieredlist::ListScreen& list);

    tieredlist::ListScreen& list() { return *list_; }
    pf::Group* group() { return list_->group(); }
    bool isActive() const { return list_->isActive(); }
    int buyQuantity() const { return buyQuantity_; }
    double structureDiscount() const { return structureDiscount_; }
    const std::vector<StructureRow*>& rows() const { return rows_; }
    StructureRow* row(std::string_view name) const;
    const std::vector<tieredmilestones::TierRow*>& headers() const { return headers_; }
    const structuretabbar::Bar& tabBar() const { return bar_; }
    helper::CurrencyText& totalLabel() const { return *total_; }
    buyquantity::BuyQuantityButton& quantityToggle() const { return *toggle_; }

    // Every row in list order (each given the structure before it), then the tier headers,
    // then the total label.
    void reloadAllData();
    // The 500 ms refresh: while the screen's alpha is exactly 1, every row's reloadItemBackground.
    void reloadBackgroundImageData();
    // "Total +<cookies per second> /sec".
    void reloadTopText();
    // Jumps the list to the header of a tier (1 to 9).
    void scrollToTier(int tier);
    void animateOn() { list_->show(); }
    void animateOff(const std::string& side) { list_->animateOff(screens::parseSide(side)); }

    // A tap on a row's BUY or UPGRADE.
    void buy(StructureRow& row);
    void upgrade(StructureRow& row);

private:
    friend Screen& create(Runtime& rt, const std::string& side);
    void afterBuy(StructureRow& row);
    void readBuyQuantity();

    Runtime* rt_;
    tieredlist::ListScreen* list_;
    int buyQuantity_ = 1;
    double structureDiscount_ = 1;
    std::vector<StructureRow*> rows_;
    std::vector<tieredmilestones::TierRow*> headers_;
    structuretabbar::Bar bar_;
    helper::CurrencyText* total_ = nullptr;
    buyquantity::BuyQuantityButton* toggle_ = nullptr;
};

}  // namespace dd::tieredbuildingscreen
