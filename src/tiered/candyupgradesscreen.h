// The Super Structures screen `candyupgradesscreen`: the ten super structures, sold for Rainbow
// Cookies one unit at a time at a price that grows with the number owned. Each unit adds a
// percentage to the normal structures' production; owning enough of every one lights the
// milestones of the tier row "TIER SUPER STRUCTS". The SUPER tab of the structure tab bar
// opens it in place (and the six-tab upgrades panel builds it as a tab); its back button leads
// to the menu hub.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "catalogue/buildinglist.h"
#include "core/runtime.h"
#include "scene/rowparts.h"
#include "tiered/listscreen.h"
#include "tiered/milestones.h"
#include "tiered/structuretabbar.h"

namespace dd::candyupgradesscreen {

inline constexpr double kRowHeight = 81;  // rows stand 85 points apart

class Screen;
// `new`: builds the screen and shows it in place at once, without a slide.
Screen& create(Runtime& rt);

// One super structure's row: framed picture and owned count, title, percentage, the price in
// Rainbow Cookies, BUY and the info button.
class SuperRow : public pf::Attachment {
public:
    SuperRow(Runtime& rt, Screen& screen, pf::Group* group, std::string name);

    const std::string& name() const { return name_; }
    pf::Group* group() const { return group_; }
    buildingList::StructureRecord& record() const { return *record_; }
    bool locked() const { return locked_; }
    // The price of the next unit; none while locked.
    std::optional<double> price() const { return price_; }

    pf::Image* background() const { return background_; }
    tieredrows::FramedPicture& picture() const { return *picture_; }
    pf::Text* title() const { return title_; }
    pf::Text* percentage() const { return percentage_; }
    pf::Group* priceGroup() const { return priceGroup_; }
    pf::Text* priceText() const { return priceText_; }
    tieredrows::Button& buyButton() const { return *buy_; }
    pf::Image* infoButton() const { return info_; }
    // The percentage figure the row shows ("5" for "+5% CpS").
    const std::string& figure() const { return figure_; }

    void reloadData(const buildingList::StructureRecord* previous);
    void reloadItemBackground();

private:
    void placeTitle(bool locked);

    Runtime* rt_;
    Screen* screen_;
    pf::Group* group_;
    std::string name_;
    buildingList::StructureRecord* record_;
    bool locked_ = false;
    std::optional<double> price_;
    std::string figure_;

    pf::Image* background_ = nullptr;
    tieredrows::FramedPicture* picture_ = nullptr;
    pf::Text* title_ = nullptr;
    pf::Text* percentage_ = nullptr;
    pf::Group* priceGroup_ = nullptr;
    pf::Text* priceText_ = nullptr;
    tieredrows::Button* buy_ = nullptr;
    pf::Image* info_ = nullptr;
};

// The screen that one call of `new` builds; it lives on its group.
class Screen : public pf::Attachment {
public:
    Screen(Runtime& rt, tieredlist::ListScreen& list);

    tieredlist::ListScreen& list() { return *list_; }
    pf::Group* group() { return list_->group(); }
    bool isActive() const { return list_->isActive(); }
    double structureDiscount() const { return discount_; }
    const std::vector<SuperRow*>& rows() const { return rows_; }
    SuperRow* row(std::string_view name) const;
    tieredmilestones::TierRow& tierRow() const { return *tierRow_; }
    pf::Text* header() const { return header_; }
    const structuretabbar::Bar& tabBar() const { return bar_; }

    // The full reload: the header, the tier row's colours, every row's figures and looks. The
    // six-tab upgrades panel calls it under this name.
    void reloadData();
    // The 500 ms refresh, whatever the screen's alpha: every row's affordability look.
    void reloadBackgroundImageData();
    void animateOn() { list_->show(); }
    // Any side but "none" slides the screen off to the right; "none" removes it at once.
    void animateOff(const std::string& side) { list_->animateOff(screens::parseSide(side)); }

    // Taps on a row's BUY and info buttons.
    void buy(SuperRow& row);
    void info(SuperRow& row);

private:
    friend Screen& create(Runtime& rt);

    Runtime* rt_;
    tieredlist::ListScreen* list_;
    double discount_ = 1;
    std::vector<SuperRow*> rows_;
    tieredmilestones::TierRow* tierRow_ = nullptr;
    pf::Text* header_ = nullptr;
    structuretabbar::Bar bar_;
};

}  // namespace dd::candyupgradesscreen
