// The Gold Structures screen `goldupgradesscreen`: the gold versions of the 45 named structures
// and of the ten super structures, sold once each for Rainbow Cookies while at least one of the
// structure is owned. A grid of three cells a row shows them, the bought ones without a button;
// once every gold version of a tier is bought the whole tier turns platinum. The GOLD tab of the
// structure tab bar opens it in place; its back button leads to the menu hub.
//
// The list form of the same shop (goldupgradeslistscreen.h) shares the gold picture, the
// purchase and the scroll position kept in lastGoldStructScrollY.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/buildinglist.h"
#include "core/helper.h"
#include "core/runtime.h"
#include "tiered/listscreen.h"
#include "tiered/structuretabbar.h"

namespace dd::goldupgradesscreen {

// ---- what both gold screens share -------------------------------------------------------------

inline constexpr double kRingSize = 66;
inline constexpr int kSparkles = 3;
inline constexpr double kSparkleSize = 20;
inline constexpr double kSparkleReach = 24;  // from the picture's centre, left or right and up or down
inline constexpr double kPiggyBankGift = 1000;
inline constexpr const char* kGoldRing = "circle-gold";
inline constexpr const char* kPlatinumRing = "circle-mediumblue";
inline const pf::Color kGoldTint = pf::Color::rgb255(231, 193, 17);
inline const pf::Color kPlatinumTint = pf::Color::rgb255(202, 217, 231);

// A gold version's picture: the base structure's picture in a monotone gold (or platinum) tint
// on its 66 x 66 ring, with three sparkle stars over it, each placed, sized and turned once from
// the game's random generator. Centred on its group's origin.
class GoldPicture : public pf::Attachment {
public:
    GoldPicture(Runtime& rt, pf::Group* group, const buildingList::StructureRecord& base);
    pf::Group* group() const { return group_; }
    pf::Image* ring() const { return ring_; }
    pf::Image* picture() const { return picture_; }
    const std::array<pf::Image*, kSparkles>& sparkles() const { return sparkles_; }
    bool platinum() const { return platinum_; }
    bool dark() const { return dark_; }

    // A new ring behind the picture, gold or platinum; the picture's tint follows.
    void setPlatinum(bool platinum);
    // Dark (base structure not owned): a black picture on a dark grey ring, the sparkles hidden;
    // otherwise the gold or platinum look with the sparkles.
    void setDark(bool dark);

private:
    void applyLook();
    Runtime* rt_;
    pf::Group* group_;
    pf::Image* ring_ = nullptr;
    pf::Image* picture_ = nullptr;
    pf::Image* lock_ = nullptr;  // over the silhouette while none of the base is owned
    std::array<pf::Image*, kSparkles> sparkles_{};
    bool platinum_ = false, dark_ = false;
};

GoldPicture& makeGoldPicture(Runtime& rt, pf::Group* parent, const buildingList::StructureRecord& base);

// What a tap on a gold version's buy control came to.
enum class Purchase {
    Bought,         // paid, marked bought (Bought<structure>Gold = 1), 1000 to the piggy bank
    Short,          // Rainbow Cookies short of the price: nothing changed
    NotOwned,       // none of the base structure owned: nothing happens
    AlreadyBought,  // nothing left to buy
};
// The gold purchase both screens make, all or nothing: the sound "buy", any shake stopped, the
// price, the flag and its save key and the piggy bank's gift (1000 here; the gold rows under a
// structure give less) together, then the HUD's Rainbow Cookie figure. The caller refreshes,
// recalculates and bursts (or refuses) after it.
Purchase purchase(Runtime& rt, buildingList::StructureRecord& gold, double piggyBankGift = kPiggyBankGift);

// The base structure of a gold version.
[[nodiscard]] buildingList::StructureRecord& baseOf(Runtime& rt, const buildingList::StructureRecord& gold);
// Whether the gold versions of a base structure's whole tier are bought (tier 101: the super ones).
[[nodiscard]] bool wholeTierGold(Runtime& rt, const buildingList::StructureRecord& base);

// The note that ends every gold version's info popup.
inline constexpr const char* kKeepNote = "You DON'T lose Golden Structures when you restart your game for Cupcakes.";
// A gold version's info text: its own line (the tier-boost line once every gold version of the
// base's tier is bought, on the screens that tell of it), a blank line, the note.
[[nodiscard]] std::string infoMessage(Runtime& rt, const buildingList::StructureRecord& gold,
                                      const buildingList::StructureRecord& base, bool tellsTierBoost);

// ---- the grid ---------------------------------------------------------------------------------

// Cell centres across the grid, as wide as the list, rows 85 apart from 80 down.
inline constexpr std::array<double, 3> kColumns{60, 155, 250};
inline constexpr double kRowPitch = 85;
inline constexpr double kFirstRowY = 80;
inline constexpr double kSuperHeadingGap = 42.5;  // below where the next row's centre would have been
inline constexpr double kSuperFirstRowGap = 64;   // from the heading to the first super row
inline constexpr double kPictureDy = -10;         // from the cell's centre to its picture's
inline constexpr double kButtonDy = 26;           // and to its button's
inline constexpr double kButtonScale = 0.85;
inline constexpr double kPriceScale = 0.75;

// The cells in screen order: the 45 named structures' gold versions, tier by tier, then the ten
// super structures'.
[[nodiscard]] std::vector<std::string> gridOrder(Runtime& rt);
// The centre of cell i in grid coordinates (i from 0; 45 and on are the super cells).
[[nodiscard]] pf::Point cellCentre(int index);
// The y of the "Gold Super Structures" heading in grid coordinates.
[[nodiscard]] double superHeadingY();

inline constexpr const char* kTitle = "Gold Structures";
inline constexpr const char* kSuperTitle = "Gold Super Structures";
[[nodiscard]] std::string titleInfoMessage();
[[nodiscard]] std::string superInfoMessage();

class Screen;
// `new`: builds the screen and shows it in place at once, taking touches from the start.
Screen& create(Runtime& rt);

// One gold version's cell: the gold picture, the NEW badge of the tier-9 cells, and the buy
// button with the price on it.
class GoldCell : public pf::Attachment {
public:
    GoldCell(Runtime& rt, Screen& screen, pf::Group* group, std::string goldKey, bool isNew);

    const std::string& name() const { return name_; }
    pf::Group* group() const { return group_; }
    buildingList::StructureRecord& gold() const { return *gold_; }
    buildingList::StructureRecord& base() const { return *base_; }
    GoldPicture& picture() const { return *picture_; }
    pf::Image* badge() const { return badge_; }
    pf::Group* button() const { return button_; }
    pf::Image* buttonPicture() const { return buttonPicture_; }
    // The price text on the button: the Rainbow Cookie text, or the empty text once bought.
    pf::Group* priceGroup() const { return priceGroup_; }
    helper::CurrencyText* price() const { return price_; }
    // The price shown: the cost, or none once bought ("Bought").
    std::optional<double> shownPrice() const { return shownPrice_; }
    bool forceDarkBackground() const { return forceDark_; }

    void reloadData();
    void reloadItemBackground();

private:
    Runtime* rt_;
    Screen* screen_;
    pf::Group* group_;
    std::string name_;
    buildingList::StructureRecord* gold_;
    buildingList::StructureRecord* base_;
    GoldPicture* picture_ = nullptr;
    pf::Image* badge_ = nullptr;
    pf::Group* button_ = nullptr;
    pf::Image* buttonPicture_ = nullptr;
    pf::Group* priceGroup_ = nullptr;
    helper::CurrencyText* price_ = nullptr;
    std::optional<double> shownPrice_;
    bool forceDark_ = false;
};

// The screen that one call of `new` builds; it lives on its group.
class Screen : public pf::Attachment {
public:
    Screen(Runtime& rt, tieredlist::ListScreen& list) : rt_(&rt), list_(&list) {}

    tieredlist::ListScreen& list() { return *list_; }
    pf::Group* group() { return list_->group(); }
    bool isActive() const { return list_->isActive(); }
    const std::vector<GoldCell*>& cells() const { return cells_; }
    GoldCell* cell(std::string_view goldKey) const;
    pf::Text* title() const { return title_; }
    pf::Image* titleInfo() const { return titleInfo_; }
    pf::Text* superTitle() const { return superTitle_; }
    pf::Image* superInfo() const { return superInfo_; }
    const structuretabbar::Bar& tabBar() const { return bar_; }

    // The full refresh: reloadData of every cell, then reloadItemBackground of every cell.
    void reloadAll();
    // The 500 ms refresh: every cell's affordability look.
    void reloadItemBackgrounds();
    // Scrolls the grid so the super section's heading stands at its top.
    void scrollToSuper();
    void animateOn() { list_->show(); }
    // Any side but "none" slides the screen off to the right; "none" removes it at once.
    void animateOff(const std::string& side) { list_->animateOff(screens::parseSide(side)); }

    // Taps on a cell's button.
    void buy(GoldCell& cell);

private:
    friend Screen& create(Runtime& rt);

    Runtime* rt_;
    tieredlist::ListScreen* list_;
    std::vector<GoldCell*> cells_;
    pf::Text* title_ = nullptr;
    pf::Image* titleInfo_ = nullptr;
    pf::Text* superTitle_ = nullptr;
    pf::Image* superInfo_ = nullptr;
    structuretabbar::Bar bar_;
};

}  // namespace dd::goldupgradesscreen
