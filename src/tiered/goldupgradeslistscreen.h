// The list form of the Gold Structures screen, `goldupgradeslistscreen`: one row per gold
// version with its own title, price, BUY and info popup, for the named structures of tiers 1
// to 8 and then the ten super structures (the tier-9 ones are not sold here). No title, no
// heading, no platinum look and no NEW badges on the rows; it sells at the same prices under
// the same rule as the grid and shares the grid's scroll position. Nothing in the game opens it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "catalogue/buildinglist.h"
#include "core/runtime.h"
#include "tiered/goldupgradesscreen.h"
#include "tiered/listscreen.h"
#include "tiered/structuretabbar.h"

namespace dd::goldupgradeslistscreen {

inline constexpr double kRowHeight = 68;
inline constexpr double kRowPitch = 85;
inline constexpr double kFirstRowY = 48;  // the first row's centre in list coordinates
inline constexpr const char* kDarkTitle = "Buy the normal Structure first!";
inline constexpr const char* kBoughtText = "Got it!";

// The rows in screen order: the gold versions of tiers 1 to 8, then the super structures'.
[[nodiscard]] std::vector<std::string> listOrder(Runtime& rt);

class Screen;
// `new`: builds the screen and shows it in place at once.
Screen& create(Runtime& rt);

class GoldRow : public pf::Attachment {
public:
    GoldRow(Runtime& rt, Screen& screen, pf::Group* group, std::string goldKey);

    const std::string& name() const { return name_; }
    pf::Group* group() const { return group_; }
    buildingList::StructureRecord& gold() const { return *gold_; }
    buildingList::StructureRecord& base() const { return *base_; }
    pf::Image* background() const { return background_; }
    goldupgradesscreen::GoldPicture& picture() const { return *picture_; }
    pf::Text* title() const { return title_; }
    pf::Image* priceIcon() const { return priceIcon_; }
    pf::Text* priceText() const { return priceText_; }
    pf::Group* buy() const { return buy_; }
    pf::Text* buyLabel() const { return buyLabel_; }
    pf::Image* infoButton() const { return info_; }
    std::optional<double> shownPrice() const { return shownPrice_; }
    bool forceDarkBackground() const { return forceDark_; }

    void reloadData();
    void reloadItemBackground();
    // The text of the row's info popup.
    [[nodiscard]] std::string infoMessage() const;

private:
    void setTitle(const std::string& text, double size, bool centred, double y);

    Runtime* rt_;
    Screen* screen_;
    pf::Group* group_;
    std::string name_;
    buildingList::StructureRecord* gold_;
    buildingList::StructureRecord* base_;
    pf::Image* background_ = nullptr;
    goldupgradesscreen::GoldPicture* picture_ = nullptr;
    pf::Text* title_ = nullptr;
    pf::Image* priceIcon_ = nullptr;
    pf::Text* priceText_ = nullptr;
    pf::Group* buy_ = nullptr;
    pf::Text* buyLabel_ = nullptr;
    pf::Image* info_ = nullptr;
    std::optional<double> shownPrice_;
    bool forceDark_ = false;
};

class Screen : public pf::Attachment {
public:
    Screen(Runtime& rt, tieredlist::ListScreen& list) : rt_(&rt), list_(&list) {}

    tieredlist::ListScreen& list() { return *list_; }
    pf::Group* group() { return list_->group(); }
    bool isActive() const { return list_->isActive(); }
    const std::vector<GoldRow*>& rows() const { return rows_; }
    GoldRow* row(std::string_view goldKey) const;
    const structuretabbar::Bar& tabBar() const { return bar_; }

    // The full refresh of every row (each ends with its affordability look).
    void reloadAll();
    // The 500 ms refresh.
    void reloadItemBackgrounds();
    void animateOn() { list_->show(); }
    void animateOff(const std::string& side) { list_->animateOff(screens::parseSide(side)); }

    void buy(GoldRow& row);
    void info(GoldRow& row);

private:
    friend Screen& create(Runtime& rt);

    Runtime* rt_;
    tieredlist::ListScreen* list_;
    std::vector<GoldRow*> rows_;
    structuretabbar::Bar bar_;
};

}  // namespace dd::goldupgradeslistscreen
