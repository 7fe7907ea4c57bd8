// The Friend Structures screen (`friendbuildingupgradesscreen`): the five friend structures,
// Friend1 to Friend5, which Friend Points unlock and cookies buy. Over the list stand the player's
// Friend Points ("Friend Points: <n>", from `FCCount`, refreshed from the referral server while
// the screen is up) and a header of six milestones: owning at least `needed` of each friend
// structure multiplies them all. A row shows its picture, name, count owned, price and output of
// one structure; a locked row hides them behind question marks and says how many Friend Points
// open it. BUY buys the saved buy quantity one structure at a time, each at the price of that
// moment; UPGRADE (from the first one owned) opens the structure's upgrade, gold and boost rows
// under it. The quantity button at the bottom left opens the quantity picker; back goes to the
// SPECIAL list. Nothing on the screen sells. No game control opens it.
//
// The screen slides in from the right and out to the right without blocking the rest of the
// game's touches: its own controls wait for its input flag. The rows recolour for affordability
// every 500 ms while the screen's alpha is exactly 1.
//
// reloadJustData and reloadBackgroundImageData belong to the screen built last, as long as it
// is up; the sub-rows' change callback and the referral reply reach the screens through them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "catalogue/buildinglist.h"
#include "catalogue/structlist.h"
#include "core/runtime.h"
#include "platform/display.h"
#include "tiered/buildingvariants.h"
#include "tiered/hostrows.h"
#include "tiered/listscreen.h"

namespace dd::friendbuildingupgradesscreen {

inline constexpr const char* kModule = "friendbuildingupgradesscreen";
inline constexpr double kPitch = 85;
inline constexpr double kRowWidth = 310, kRowHeight = 81;
inline constexpr double kPointsY = 20;                  // the Friend Points text, in the list
inline constexpr double kHeaderY = 48 + kPitch / 3;     // the header's centre
inline constexpr std::size_t kMilestones = 6;
inline constexpr double kGoldPerUnit = 0.01;            // a gold version's bonus per structure owned
inline constexpr const char* kLockedTitle = "???????";
inline constexpr const char* kLockedPrice = "?????";
inline constexpr const char* kLockedCps = "+????? CpS";
inline constexpr const char* kNeedPointsTitle = "Need Friend Points";

// "Friend Points: <n>".
[[nodiscard]] std::string pointsText(double points);
// The "Need Friend Points" message for `missing` more Friend Points.
[[nodiscard]] std::string needPointsMessage(double missing);
// "Reach <n> Friend Points".
[[nodiscard]] std::string reachText(double friendCount);
// A milestone popup's message.
[[nodiscard]] std::string milestoneMessage(const std::string& needed, const std::string& boost);
// The price of the next structure: baseCost for the first, then
// floor(baseCost x costAddedEachTime^owned x eventStructPrice).
[[nodiscard]] double nextPrice(Runtime& rt, const buildingList::StructureRecord& r);
// Cookies per second of one structure as its row shows it:
// baseCps x boostFactor x G x L x T (gold 1 + owned x 0.01, upgrade level, tier milestones).
[[nodiscard]] double unitOutput(Runtime& rt, const buildingList::StructureRecord& r);

class Screen;

// The header: "Friend Structures" over the six milestone buttons of the friend tier.
class Header : public pf::Attachment {
public:
    Header(Runtime& rt, Screen& screen, pf::Group* group);
    pf::Group* group() const { return group_; }
    pf::Text* title() const { return title_; }
    const std::vector<tieredvariants::HeaderButton*>& buttons() const { return buttons_; }
    // Lit while the friend tier's quantity reaches the milestone's `needed`, grey below it.
    void reloadData();

private:
    Runtime* rt_;
    pf::Group* group_;
    pf::Text* title_ = nullptr;
    std::vector<tieredvariants::HeaderButton*> buttons_;
    std::vector<double> needed_;
};

// One friend structure's row, centred on its group's position; the group is named by its key.
class Row : public pf::Attachment {
public:
    Row(Runtime& rt, Screen& screen, pf::Group* group, std::string name);

    const std::string& name() const { return name_; }
    pf::Group* group() const { return group_; }
    buildingList::StructureRecord& record() const { return *record_; }
    bool isUnlocked() const { return isUnlocked_; }
    bool forceDarkBackground() const { return forceDarkBackground_; }
    // The price BUY pays next; none while locked ("?????").
    std::optional<double> price() const { return price_; }

    pf::Image* background() const { return background_; }
    pf::Image* picture() const { return picture_; }
    pf::Text* title() const { return title_; }
    pf::Text* count() const { return count_; }
    pf::Image* priceIcon() const { return priceIcon_; }
    pf::Text* priceText() const { return priceText_; }
    pf::Text* cpsText() const { return cps_; }
    pf::Text* buyLabel() const { return buy_; }
    pf::Text* upgradeLabel() const { return upgrade_; }
    pf::Text* sellLabel() const { return sell_; }
    tieredhost::ExpandControl* expand() const { return expand_; }

    // The price, UPGRADE once one is owned; with `full` also the lock and every text. Then the
    // colours.
    void reloadData(bool full = true);
    // Bright with a tan count and a green BUY when unlocked and affordable; else dim and grey.
    void reloadItemBackground();

private:
    void redrawTexts();

    Runtime* rt_;
    Screen* screen_;
    pf::Group* group_;
    std::string name_;
    buildingList::StructureRecord* record_;
    bool isUnlocked_ = false;
    bool forceDarkBackground_ = true;
    std::optional<double> price_;

    pf::Image* background_ = nullptr;
    pf::Image* picture_ = nullptr;
    pf::Text* title_ = nullptr;
    pf::Text* count_ = nullptr;
    pf::Image* priceIcon_ = nullptr;
    pf::Text* priceText_ = nullptr;
    pf::Text* cps_ = nullptr;
    pf::Text* buy_ = nullptr;
    pf::Text* upgrade_ = nullptr;
    pf::Text* sell_ = nullptr;
    tieredhost::ExpandControl* expand_ = nullptr;
};

// The screen one call of `new` builds; it lives on its group.
class Screen : public pf::Attachment {
public:
    Screen(Runtime& rt, tieredlist::ListScreen& list);

    tieredlist::ListScreen& list() { return *list_; }
    pf::Group* group() { return list_->group(); }
    bool isActive() const { return list_->isActive(); }
    int buyQuantity() const { return buyQuantity_; }
    double friendPoints() const { return friendPoints_; }
    pf::Text* pointsLabel() const { return points_; }
    Header& header() const { return *header_; }
    const std::vector<Row*>& rows() const { return rows_; }
    Row* row(std::string_view name) const;
    pf::Image* quantityButton() const { return quantity_; }
    tieredhost::Host& host() const { return *host_; }

    // reloadData of the five rows with `full`, then the header's.
    void reloadJustData(bool full = true);
    // The rows' colours, only while the screen's alpha is exactly 1.
    void reloadBackgroundImageData();
    void reloadAllData() { reloadJustData(); }
    void animateOn() { list_->show(); }
    void animateOff() { list_->animateOff(screens::Side::Right); }

    // A tap on a row's BUY.
    void buy(Row& row);

private:
    friend Screen& create(Runtime& rt);
    void openPicker();
    void referralAnswered(bool ok);

    Runtime* rt_;
    tieredlist::ListScreen* list_;
    int buyQuantity_ = 1;
    double friendPoints_ = 1;
    pf::Text* points_ = nullptr;
    Header* header_ = nullptr;
    std::vector<Row*> rows_;
    pf::Image* quantity_ = nullptr;
    pf::Text* quantityLabel_ = nullptr;
    tieredhost::Host* host_ = nullptr;
};

// `new`: builds the screen, slides it in from the right and returns it.
Screen& create(Runtime& rt);

// The screen built last, while it is up; null once it has gone.
[[nodiscard]] Screen* current(Runtime& rt);
// The module's two operations, bound to current(); nothing happens once it has gone.
void reloadJustData(Runtime& rt, bool full = true);
void reloadBackgroundImageData(Runtime& rt);

}  // namespace dd::friendbuildingupgradesscreen
