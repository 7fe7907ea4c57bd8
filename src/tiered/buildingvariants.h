// Three further building screens, one screen in three forms. Each lists the named structures
// tier by tier with the tab bar and (but in the six-tier form) the total label as the first
// items of the list, an invisible strip over the list's top edge that scrolls it back to its
// start, and BUY as one structure at a time, N times over (N the saved buy quantity), each at
// the single price of that moment:
//
//   tieredbuildingscreen48    35 structures in seven tiers; tier headers of five milestones and a
//                             GOLD button; UPGRADE buys levels one at a time at 1.65 a level.
//   tieredbuildingscreen47    35 structures in seven tiers; the tabs NORMAL, SUPER and SPECIAL; a
//                             row the balance cannot pay is dark with a grey BUY; UPGRADE opens
//                             the structure's upgrade and gold rows under its row.
//   tieredbuildingscreen2015  30 structures in six tiers; the tabs NORMAL and SUPER, no total;
//                             "Tier <n> Structures" headers of six milestones; rows open as in
//                             the seven-tier form; back takes the screen away at once.
//
// Between the steps of one tap only prices, the prices each control carries and the colours are
// refreshed; the texts are rebuilt once, after the tap. No game control opens these screens.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/buildinglist.h"
#include "catalogue/structlist.h"
#include "core/helper.h"
#include "core/particles.h"
#include "core/runtime.h"
#include "scene/rowparts.h"
#include "shops/changebuyspeedquick.h"
#include "tiered/hostrows.h"
#include "tiered/listscreen.h"
#include "tiered/milestones.h"
#include "tiered/prices.h"
#include "tiered/structuretabbar.h"

namespace dd::tieredvariants {

inline constexpr double kPitch = 85;  // between the centres of consecutive items of the list
inline constexpr double kRowWidth = 310, kRowHeight = 81;
inline constexpr double kStripHeight = 15;
inline constexpr double kStripScrollMs = 200;

enum class Kind {
    Stepwise,   // tieredbuildingscreen48
    SevenTier,  // tieredbuildingscreen47
    SixTier,    // tieredbuildingscreen2015
};

// What sets one form apart.
struct Form {
    std::string_view module;
    Kind kind;
    int tiers;
    std::size_t milestones;  // per tier header
    bool goldButton;         // the header's GOLD button
    bool totalLabel;
    tieredprices::GoldBonus gold;  // the gold factor of the production shown
    bool fullMeasure;              // whether the production shown counts fullMeasureBoost
    bool reportsToHiddenWord;
};
[[nodiscard]] std::span<const Form> forms();
[[nodiscard]] const Form* findForm(std::string_view module);

// The BUY burst of the six-tier form: 7 cookies at once, 20 and 35 points, flung up to 10
// sideways and 20 up or down, living 40 to 80 frame units, rising (gravity -0.8), spinning up
// to 7.
[[nodiscard]] const helper::ParticlePreset& sixTierBurst();

// The message of the six-tier form's milestone popups.
[[nodiscard]] tieredmilestones::MilestoneMessage cpsBoostMessage(int tier, bool capitalStructure);
// The GOLD button's popup message.
[[nodiscard]] std::string goldenBoostMessage(int tier);

class Screen;
// `new` of the screen `module` (a form's name) with its side: "none" in place at once, "left"
// from the left, anything else from the right.
Screen& create(Runtime& rt, std::string_view module, const std::string& side = "");

// A button of a tier header that opens a picture popup: a milestone of the six-tier form (its
// count in the "Cookies" face over the picture) or a GOLD button (its label on a banner).
class HeaderButton : public pf::Attachment {
public:
    struct Def {
        std::string picture;  // without ".png"
        double size = 34;
        std::string label;
        bool banner = true;
        std::string font;
        double labelSize = 10;
        pf::Color litLabel{1, 1, 1, 1};
        std::string popupTitle, popupMessage;
    };
    HeaderButton(Runtime& rt, pf::Group* group, Def def, std::function<bool()> takesInput);
    pf::Group* group() const { return group_; }
    pf::Image* picture() const { return picture_; }
    pf::Text* label() const { return label_; }
    bool lit() const { return lit_; }
    // Lit: own colours and the label's lit colour; else the picture grey (0.4), the label (0.5).
    void setButtonColour(bool lit);

private:
    Runtime* rt_;
    pf::Group* group_;
    Def def_;
    pf::Image* picture_ = nullptr;
    pf::Text* label_ = nullptr;
    bool lit_ = true;
};

// A tier header, centred on its group's position.
class Header : public pf::Attachment {
public:
    Header(Runtime& rt, Screen& screen, pf::Group* group, int tier);
    pf::Group* group() const { return group_; }
    int tier() const { return tier_; }
    pf::Text* title() const { return title_; }
    // The milestone buttons' lit flags, left to right, then the GOLD button's where there is one.
    [[nodiscard]] std::vector<bool> litButtons() const;
    [[nodiscard]] pf::DisplayObject* milestoneControl(std::size_t i) const;
    HeaderButton* goldButton() const { return gold_; }
    void reloadData();

private:
    Runtime* rt_;
    pf::Group* group_;
    int tier_;
    pf::Text* title_ = nullptr;
    tieredmilestones::TierRow* kitRow_ = nullptr;  // the seven-tier forms' banner and milestones
    std::vector<HeaderButton*> buttons_;           // the six-tier form's milestones
    HeaderButton* gold_ = nullptr;
};

// One structure's row, centred on its group's position; the group is named by the structure's key.
class Row : public pf::Attachment {
public:
    Row(Runtime& rt, Screen& screen, pf::Group* group, std::string name);

    const std::string& name() const { return name_; }
    pf::Group* group() const { return group_; }
    buildingList::StructureRecord& record() const { return *record_; }
    structList::StructUpgradeRecord* upgradeRecord() const { return upgrade_; }
    bool locked() const { return forceDarkBackground_; }
    // What the next single structure costs (the picture's `cost`); none while locked ("?????").
    std::optional<double> cost() const { return cost_; }
    // The stepwise form's next level (the UPGRADE button's `cost`); none at the last level.
    std::optional<double> levelCost() const { return levelCost_; }
    // The shown prices, of N structures and of N levels (the levels left, at most), as last
    // redrawn.
    double shownPrice() const { return shownPrice_; }
    std::optional<double> shownLevelsPrice() const { return shownLevelsPrice_; }

    pf::Image* background() const { return background_; }
    tieredrows::FramedPicture& picture() const { return *picture_; }
    pf::Text* title() const { return title_; }
    // The production text: a currency text (seven-tier forms) or a plain text (six tiers).
    helper::CurrencyText* productionCurrency() const { return production_; }
    pf::Text* productionText() const { return productionText_; }
    // BUY: the stepwise form's button, the others' wide label (which takes the touches).
    pf::DisplayObject* buyControl() const;
    pf::DisplayObject* buyButtonPicture() const;
    tieredrows::ChunkPrice* buyChunkPrice() const { return buyPrice_; }
    pf::Text* priceText() const { return priceText_; }
    pf::Image* priceIcon() const { return priceIcon_; }
    // UPGRADE: the stepwise form's button, the others' label (the expand control) and blue button.
    pf::DisplayObject* upgradeControl() const;
    pf::Image* upgradeButtonPicture() const { return upgradeBlue_; }
    tieredrows::ChunkPrice* upgradeChunkPrice() const { return upgradePrice_; }
    pf::Text* sellLabel() const { return sell_; }
    tieredhost::ExpandControl* expand() const { return expand_; }

    // Recomputes the prices; with `redraw` also the lock (given the structure before this one)
    // and every text. Then the colours.
    void reloadData(const std::string* previous, bool redraw = true);
    // The lock look or the colours of affordability.
    void reloadItemBackground();

private:
    friend Screen& create(Runtime&, std::string_view, const std::string&);
    void computePrices(bool shown);
    void redrawTexts();
    void placeTitle();
    void showControls(bool show);

    Runtime* rt_;
    Screen* screen_;
    const Form* form_;
    pf::Group* group_;
    std::string name_;
    buildingList::StructureRecord* record_;
    structList::StructUpgradeRecord* upgrade_;
    bool forceDarkBackground_ = false;
    std::optional<double> cost_, levelCost_;
    double shownPrice_ = 0;
    std::optional<double> shownLevelsPrice_;

    pf::Image* background_ = nullptr;
    tieredrows::FramedPicture* picture_ = nullptr;
    pf::Text* title_ = nullptr;
    helper::CurrencyText* production_ = nullptr;
    pf::Text* productionText_ = nullptr;
    tieredrows::Button* buyButton_ = nullptr;
    tieredrows::ChunkPrice* buyPrice_ = nullptr;
    tieredrows::Button* upgradeButton_ = nullptr;
    tieredrows::ChunkPrice* upgradePrice_ = nullptr;
    tieredrows::WideBuy wideBuy_{};
    pf::Image* priceIcon_ = nullptr;
    pf::Text* priceText_ = nullptr;
    pf::Group* upgradeGroup_ = nullptr;
    pf::Image* upgradeBlue_ = nullptr;
    pf::Text* upgradeLabel_ = nullptr;
    pf::Text* sell_ = nullptr;
    tieredhost::ExpandControl* expand_ = nullptr;
};

// The screen one call of `new` builds; it lives on its group.
class Screen : public pf::Attachment {
public:
    Screen(Runtime& rt, const Form& form, tieredlist::ListScreen& list);

    const Form& form() const { return *form_; }
    tieredlist::ListScreen& list() { return *list_; }
    pf::Group* group() { return list_->group(); }
    bool isActive() const { return list_->isActive(); }
    int buyQuantity() const { return buyQuantity_; }
    double structureDiscount() const { return structureDiscount_; }
    const std::vector<Row*>& rows() const { return rows_; }
    Row* row(std::string_view name) const;
    const std::vector<Header*>& headers() const { return headers_; }
    const structuretabbar::Bar& tabBar() const { return bar_; }
    helper::CurrencyText* totalLabel() const { return total_; }
    buyquantity::BuyQuantityButton& quantityToggle() const { return *toggle_; }
    pf::DisplayObject* scrollTopStrip() const { return strip_; }
    tieredhost::Host* host() const { return host_; }

    // Every row in list order (each given the structure before it and `redraw`), the tier
    // headers, then the total label.
    void reloadAllData(bool redraw = true);
    // The 500 ms refresh run once: while the alpha is exactly 1, every row's colours.
    void reloadBackgroundImageData();
    void reloadTopText();
    // Jumps the list to a tier's header.
    void scrollToTier(int tier);
    void animateOn() { list_->show(); }
    void animateOff(const std::string& side);

    // A tap on a row's BUY, and on the stepwise form's UPGRADE.
    void buy(Row& row);
    void upgrade(Row& row);

private:
    friend Screen& create(Runtime&, std::string_view, const std::string&);
    void readBuyQuantity();
    void burstAt(const pf::DisplayObject* control);

    Runtime* rt_;
    const Form* form_;
    tieredlist::ListScreen* list_;
    int buyQuantity_ = 1;
    double structureDiscount_ = 1;
    std::vector<Row*> rows_;
    std::vector<Header*> headers_;
    structuretabbar::Bar bar_;
    helper::CurrencyText* total_ = nullptr;
    buyquantity::BuyQuantityButton* toggle_ = nullptr;
    pf::DisplayObject* strip_ = nullptr;
    tieredhost::Host* host_ = nullptr;
};

}  // namespace dd::tieredvariants
