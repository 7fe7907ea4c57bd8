/*
 * Builds three related forms of a structure shop from one table and carries out their purchases.
 * create picks a Form, makes the list screen and adds the tab row, the tier headers and the rows,
 * which keep a pointer back to the Screen. The Screen holds the buy quantity and the discount;
 * each Row combines them with its structure record into a charged price, a shown price and a look.
 * Buying and upgrading go one unit at a time: a step that can pay changes the record and calls
 * reloadAllData(false), so the next step sees the new price. When the steps are over, the income
 * is recalculated and a full reloadAllData redraws the texts.
 */
#include "tiered/buildingvariants.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/customalert.h"
#include "core/currencymanager.h"
#include "core/displayoverrides.h"
#include "core/floats.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/settings.h"
#include "core/shake.h"
#include "core/soundmanager.h"
#include "core/tipjarmanager.h"
#include "scene/balance.h"
#include "tiered/tieredbuildingscreen.h"

namespace dd::tieredvariants {
namespace {

namespace bl = buildingList;
using enum Kind;

// Screens and rows hold pointers to these entries, which stay valid because the table is never
// changed. The gold figures are shares per unit: 0.05 rises to 0.5 once a whole tier is gold, the
// 5% and 50% that goldenBoostMessage quotes. The six-tier form uses 0.01 for both, so completing a
// tier does not change its share.
const std::vector<Form> kForms = {
    {.module = "tieredbuildingscreen48", .kind = Stepwise, .tiers = 7, .milestones = 5, .goldButton = true,
     .totalLabel = true, .gold = {.perUnit = 0.05, .perUnitAllGold = 0.5}, .fullMeasure = true,
     .reportsToHiddenWord = true},
    {.module = "tieredbuildingscreen47", .kind = SevenTier, .tiers = 7, .milestones = 5, .goldButton = true,
     .totalLabel = true, .gold = {.perUnit = 0.05, .perUnitAllGold = 0.5}, .fullMeasure = false,
     .reportsToHiddenWord = true},
    {.module = "tieredbuildingscreen2015", .kind = SixTier, .tiers = 6, .milestones = 6, .goldButton = false,
     .totalLabel = false, .gold = {.perUnit = 0.01, .perUnitAllGold = 0.01}, .fullMeasure = false,
     .reportsToHiddenWord = false},
};

constexpr double kLevelFactor = 1.65;  // the stepwise form's price growth of a level
constexpr double kListWidth = tieredlist::kListWidth;
constexpr double kBottomSpace = 50;
constexpr double kHalfW = kRowWidth / 2;
// Where the parts of a row stand, from its centre.
constexpr double kPictureX = -117, kPictureY = -8;
constexpr double kTitleX = -80, kTitleY = -26;
constexpr double kProductionRight = 146;
constexpr double kButtonsY = 21;
constexpr double kBuyX = -55, kUpgradeX = 63, kChunkOffset = 39;  // the stepwise form
constexpr double kWideBuyX = 103, kBlueX = 6;                       // the others
constexpr double kPriceIconX = -72, kPriceY = -4;
constexpr double kLockedTitleX = 32;
const pf::Color kBuyPriceColour{0.184f, 0.353f, 0.369f, 1};
const pf::Color kGrey{150 / 255.0f, 150 / 255.0f, 150 / 255.0f, 1};
const pf::Color kWhite{1, 1, 1, 1};
const pf::Color kLevelGreen{0, 0.686f, 0, 1};
const pf::Color kSixTierLit{0.255f, 0.447f, 0.129f, 1};
const pf::Color kDimPicture{0.4f, 0.4f, 0.4f, 1};
const pf::Color kDimLabel{0.5f, 0.5f, 0.5f, 1};

// The named structures of the first `tiers` tiers, in list order.
std::vector<std::string> structuresOf(Runtime& rt, int tiers) {
    // Relies on the table being in tier order with five names to a tier: 6 tiers take the first 30
    // names and 7 take 35. A shorter table gives what it has.
    const std::vector<std::string>& all = bl::tieredStructureTable(rt);
    return {all.begin(), all.begin() + std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(all.size()), tiers * 5)};
}

// The price of the next single unit, which is what a purchase step charges. With a base of 15, a
// growth of 1.15 and a factor of 1, owning 2 gives 15 x 1.3225 = 19.84, charged as 19. With none
// owned and a factor of 0.5 the charge is 7.5, fraction included.
double singlePrice(const bl::StructureRecord& r, double factor) {
    if (r.quantityOwned == 0) return r.baseCost * factor;  // the first one is charged unrounded
    return std::floor(r.baseCost * std::pow(r.costAddedEachTime, r.quantityOwned) * factor);
}

// Places a list item by its centre, so that what is put inside is measured from the middle of the
// row. That is why the backgrounds start at minus half the row's width and height.
pf::Group* centredItem(Runtime& rt, tieredlist::ListScreen& list, double y, const std::string& name) {
    pf::Group* g = display::newGroup(rt, &list.content());
    g->x = kListWidth / 2;
    g->y = y;
    g->name = name;
    return g;
}

}  // namespace

std::span<const Form> forms() { return kForms; }

// Answers null for an unknown name. The pointer refers into the static table, so it may be kept
// for as long as the program runs.
const Form* findForm(std::string_view module) {
    for (const Form& f : kForms)
        if (f.module == module) return &f;
    return nullptr;
}

const helper::ParticlePreset& sixTierBurst() {
    static const helper::ParticlePreset kBurst{.imgName = "Cookie_chocolatechip.png",
                                               .imgW = 20, .imgH = 20, .imgW2 = 35, .imgH2 = 35,
                                               .xSpeed = 10, .ySpeed = 20, .particleCount = 7,
                                               .particleDelay = 0, .particleLife1 = 40, .particleLife2 = 80,
                                               .gravity = -0.8, .rotateSpeed = 7};
    return kBurst;
}

// Returns a function instead of a text because one tier has several milestones, each with its own
// figures. The strings are captured by value, so the function can outlive this call. For tier 2
// with "25" and "3" it yields "Get at least 25 of each Tier 2 structure and then all Tier 2
// structures will get a 3x CpS boost!".
tieredmilestones::MilestoneMessage cpsBoostMessage(int tier, bool capitalStructure) {
    const std::string n = std::to_string(tier);
    const std::string word = capitalStructure ? "Structure" : "structure";
    return [n, word](const std::string& needed, const std::string& boost) {
        return "Get at least " + needed + " of each Tier " + n + " " + word + " and then all Tier " + n + " " + word +
               "s will get a " + boost + "x CpS boost!";
    };
}

// The percentages are fixed words, not read from the form, so they have to be changed together
// with the gold figures in kForms.
std::string goldenBoostMessage(int tier) {
    const std::string n = std::to_string(tier);
    return "Get the Gold version of each Tier " + n + " Structure and then all Tier " + n +
           " Golden Structures will give 10x the boost (50% per Structure owned instead of 5%)!";
}

// ---- header buttons and headers ----------------------------------------------------------------------

HeaderButton::HeaderButton(Runtime& rt, pf::Group* group, Def def, std::function<bool()> takesInput)
    : rt_(&rt), group_(group), def_(std::move(def)) {
    const Globals& gl = rt.globals();
    picture_ = display::newImageRect(rt, group_, def_.picture + ".png", def_.size, def_.size);
    picture_->name = "headerPicture";
    double labelY = 0;
    // With a banner the label moves down onto it and must fit 32 of its 38 units of width; without
    // one it stays in the middle of the picture and may use the button's size less 4.
    if (def_.banner) {
        pf::Image* banner = display::newImageRect(rt, group_, "ButtonBlackBanner.png", 38, 14);
        banner->y = def_.size / 2 + 2;
        banner->name = "headerBanner";
        labelY = banner->y;
    }
    label_ = display::newText(rt, group_,
                              display::TextOptions{.text = def_.label, .y = labelY,
                                                   .font = def_.font.empty() ? gl.FONT : def_.font,
                                                   .fontSize = def_.labelSize, .align = pf::TextAlign::Center,
                                                   .color = def_.litLabel});
    label_->name = "headerLabel";
    display::shrinkToFit(label_, def_.banner ? 32 : def_.size - 4);
    tieredrows::onTapOrDrag(group_, std::move(takesInput), [this] {
        soundmanager::playSound(*rt_, "click");
        customalertimage::show(*rt_, def_.popupTitle, def_.popupMessage,
                               {.frame = def_.picture, .width = 70, .height = 70});
    });
}

// Keeps the state as well as drawing it, because litButtons reports it later. The label returns to
// the button's own lit colour, which differs between the forms.
void HeaderButton::setButtonColour(bool lit) {
    lit_ = lit;
    picture_->setFillColor(lit ? kWhite : kDimPicture);
    label_->setFillColor(lit ? def_.litLabel : kDimLabel);
}

Header::Header(Runtime& rt, Screen& screen, pf::Group* group, int tier) : rt_(&rt), group_(group), tier_(tier) {
    const Globals& gl = rt.globals();
    const Form& form = screen.form();
    Screen* s = &screen;
    auto takesInput = [s] { return s->isActive(); };
    const std::vector<bl::Milestone> milestones =
        tieredmilestones::firstMilestones(bl::buildingTierTable(rt, tier), form.milestones);
    // This form draws its own header and returns early, so kitRow_ and gold_ stay null and only
    // buttons_ is filled. In the other forms it is the reverse, and the methods below test those
    // pointers instead of the form.
    if (form.kind == SixTier) {
        pf::Image* bg = tieredrows::newRowBackground(rt, group_, kRowWidth, kRowHeight);
        bg->x = -kHalfW;
        bg->y = -kRowHeight / 2;
        title_ = display::newText(rt, group_,
                                  display::TextOptions{.text = "Tier " + std::to_string(tier) + " Structures",
                                                       .y = -25, .font = gl.FONT, .fontSize = 14,
                                                       .align = pf::TextAlign::Center, .color = gl.priText});
        title_->name = "tierTitle";
        // Held as a double so that halving keeps the fraction: six buttons stand at -120, -72,
        // -24, 24, 72 and 120, evenly about the centre. Integer arithmetic would shift the row by
        // half a step.
        const double count = static_cast<double>(milestones.size());
        for (std::size_t k = 0; k < milestones.size(); ++k) {
            const bl::Milestone& m = milestones[k];
            const std::string needed = numberformat::numberText(m.needed);
            const std::string boost = numberformat::numberText(m.boost);
            pf::Group* g = display::newGroup(rt, group_);
            g->x = (static_cast<double>(k) - (count - 1) / 2) * 48;
            g->y = 10;
            g->name = "milestone" + std::to_string(k + 1);
            // The label does double duty: reloadData parses it back into the quantity that lights
            // the button.
            buttons_.push_back(&g->attach(std::make_unique<HeaderButton>(
                rt, g,
                HeaderButton::Def{.picture = "GameButtons_gameupgrades", .size = 45, .label = needed,
                                  .banner = false, .font = "Cookies", .labelSize = 16, .litLabel = kSixTierLit,
                                  .popupTitle = boost + "x Boost",
                                  .popupMessage = cpsBoostMessage(tier, false)(needed, boost)},
                takesInput)));
        }
        return;
    }
    // The kit's tier row (banner and milestones) with room made for the GOLD button at its right.
    pf::Group* inner = display::newGroup(rt, group_);
    // The kit lays its row out from the top left corner, while this group is placed by its centre,
    // so an inner group shifts the origin by half the width and height.
    inner->x = -kHalfW;
    inner->y = -tieredmilestones::kTierRowHeight / 2;
    kitRow_ = &tieredmilestones::makeTierRow(
        rt, inner,
        {.title = "TIER " + std::to_string(tier) + " STRUCTS",
         .milestones = milestones,
         .message = cpsBoostMessage(tier, true),
         .tierQuantity = [&rt, tier] { return bl::getTierQuantity(rt, tier); },
         .takesInput = takesInput,
         .width = kRowWidth});
    title_ = kitRow_->title();
    // One slot more than there are milestones. Five milestones make six slots at -2.5 to 2.5
    // spacings from the centre: the kit's buttons are moved into the first five and GOLD takes the
    // one at 2.5.
    const double slots = static_cast<double>(milestones.size() + 1);
    const double spacing = tieredmilestones::kButtonSpacing;
    for (std::size_t k = 0; k < kitRow_->buttons().size(); ++k)
        kitRow_->buttons()[k]->group()->x = kHalfW + (static_cast<double>(k) - (slots - 1) / 2) * spacing;
    pf::Group* g = display::newGroup(rt, inner);
    g->x = kHalfW + (slots - 1) / 2 * spacing;
    // Lines the button up with the kit's own; 48 serves only when the tier has no milestones.
    g->y = kitRow_->buttons().empty() ? 48 : kitRow_->buttons().front()->group()->y;
    g->name = "goldButton";
    gold_ = &g->attach(std::make_unique<HeaderButton>(
        rt, g,
        HeaderButton::Def{.picture = "GameButtons_gameupgradesgold", .label = "GOLD", .litLabel = gl.bannerText,
                          .popupTitle = "Golden Boost", .popupMessage = goldenBoostMessage(tier)},
        takesInput));
}

// The order is the milestones from left to right, then GOLD as the last entry where the header has
// one.
std::vector<bool> Header::litButtons() const {
    std::vector<bool> lit;
    if (kitRow_)
        for (const tieredmilestones::MilestoneButton* b : kitRow_->buttons()) lit.push_back(b->lit());
    for (const HeaderButton* b : buttons_) lit.push_back(b->lit());
    if (gold_) lit.push_back(gold_->lit());
    return lit;
}

// The index counts milestones from 0, and one past the end gives null. GOLD cannot be reached
// through it.
pf::DisplayObject* Header::milestoneControl(std::size_t i) const {
    if (kitRow_) return i < kitRow_->buttons().size() ? kitRow_->buttons()[i]->group() : nullptr;
    return i < buttons_.size() ? buttons_[i]->group() : nullptr;
}

void Header::reloadData() {
    if (kitRow_) kitRow_->reloadData();
    const double quantity = bl::getTierQuantity(*rt_, tier_);
    // The threshold comes from the label's text, so that text must begin with a plain number. stod
    // stops at the first character that does not fit: "1,000" would count as 1, and a word would
    // throw.
    for (HeaderButton* b : buttons_) b->setButtonColour(quantity >= std::stod(b->label()->text()));
    if (gold_) gold_->setButtonColour(bl::hasAllGoldForTier(*rt_, tier_));
}

// ---- a structure row ---------------------------------------------------------------------------------

Row::Row(Runtime& rt, Screen& screen, pf::Group* group, std::string name)
    : rt_(&rt),
      screen_(&screen),
      form_(&screen.form()),
      group_(group),
      name_(std::move(name)),
      record_(&bl::record(rt, name_)),
      upgrade_(structList::findForStructure(rt, name_)) {
    const Globals& gl = rt.globals();
    group_->name = name_;
    background_ = tieredrows::newRowBackground(rt, group_, kRowWidth, kRowHeight);
    background_->x = -kHalfW;
    background_->y = -kRowHeight / 2;
    picture_ = &tieredrows::makeFramedPicture(
        rt, group_, *record_, {.pictureW = record_->imgW + 2, .pictureH = record_->imgH + 2});
    picture_->group()->x = kPictureX;
    picture_->group()->y = kPictureY;
    title_ = display::newText(rt, group_, display::TextOptions{.text = record_->displayName, .font = gl.FONT,
                                                               .fontSize = gl.chunkTitleSize, .color = gl.priText});
    title_->name = "title";

    Screen* s = screen_;
    auto active = [s] { return s->isActive(); };
    // Each branch makes only its own controls and leaves the pointers of the others null. The
    // later methods often test a pointer to learn what the row has, so a control added to one
    // branch has to be tested for null wherever both forms pass.
    if (form_->kind == Stepwise) {
        production_ = &helper::makeCurrencyText(rt, group_, "normal", "+0", "/sec");
        production_->group()->anchorX = 0;
        production_->group()->x = kTitleX;
        production_->group()->y = -6;
        production_->group()->xScale = production_->group()->yScale = 0.75;
        production_->group()->name = "production";
        buyButton_ = &tieredrows::makeButton(rt, group_, {.picture = "GenericButton.png", .label = "BUY"});
        buyButton_->group()->x = kBuyX;
        buyButton_->group()->y = kButtonsY;
        buyButton_->group()->name = "buy" + name_;
        buyPrice_ = &tieredrows::makeChunkPrice(rt, group_, {.maxWidth = 34});
        buyPrice_->group()->x = kBuyX + kChunkOffset;
        buyPrice_->group()->y = kButtonsY;
        buyPrice_->group()->name = "buyPrice";
        upgradeButton_ = &tieredrows::makeButton(
            rt, group_, {.picture = "GenericButtonBlue.png", .label = "UPGRADE", .labelSize = 11});
        upgradeButton_->group()->x = kUpgradeX;
        upgradeButton_->group()->y = kButtonsY;
        upgradeButton_->group()->name = "upgrade" + name_;
        upgradePrice_ = &tieredrows::makeChunkPrice(rt, group_, {.maxWidth = 34});
        upgradePrice_->group()->x = kUpgradeX + kChunkOffset;
        upgradePrice_->group()->y = kButtonsY;
        upgradePrice_->group()->name = "upgradePrice";
        tieredrows::onTapOrDrag(buyButton_->group(), active, [s, this] { s->buy(*this); });
        tieredrows::onTapOrDrag(upgradeButton_->group(), active, [s, this] { s->upgrade(*this); });
    } else {
        if (form_->kind == SevenTier) {
            production_ = &helper::makeCurrencyText(rt, group_, "normal", "+0", "/sec");
            // Right-aligned at the end of the title line.
            production_->group()->anchorChildren = true;
            production_->group()->anchorX = 1;
            production_->group()->x = kProductionRight;
            production_->group()->y = kTitleY;
            production_->group()->xScale = production_->group()->yScale = 0.75;
            production_->group()->name = "production";
        } else {
            productionText_ = display::newText(
                rt, group_, display::TextOptions{.text = "+0 CpS", .x = kProductionRight, .y = kTitleY,
                                                 .font = gl.FONT, .fontSize = 12, .color = gl.secText});
            productionText_->anchorX = 1;
            productionText_->name = "production";
        }
        priceIcon_ = display::newImageRect(rt, group_, "Cookie_chocolatechip.png", 16, 16);
        priceIcon_->x = kPriceIconX;
        priceIcon_->y = kPriceY;
        priceIcon_->name = "priceIcon";
        priceText_ = display::newText(rt, group_,
                                      display::TextOptions{.text = "0", .x = kPriceIconX + 11, .y = kPriceY,
                                                           .font = gl.FONT, .fontSize = gl.chunkCostSize,
                                                           .color = gl.secText});
        priceText_->anchorX = 0;
        priceText_->name = "price";
        wideBuy_ = tieredrows::makeWideBuy(rt, group_, "buy" + name_);
        wideBuy_.group->x = kWideBuyX;
        wideBuy_.group->y = kButtonsY;
        // The upgrade button has a group of its own because its visibility follows a separate
        // rule: it shows only on an unlocked row whose structure is owned, whereas BUY shows on
        // any unlocked row.
        upgradeGroup_ = display::newGroup(rt, group_);
        upgradeGroup_->x = kBlueX;
        upgradeGroup_->y = kButtonsY;
        upgradeGroup_->name = "upgrade" + name_;
        upgradeBlue_ = display::newImageRect(rt, upgradeGroup_, "GenericButtonBlue.png", 90, 35);
        upgradeBlue_->name = "upgradeButton";
        upgradeLabel_ = display::newText(rt, upgradeGroup_,
                                         display::TextOptions{.text = "   UPGRADE   ", .y = -1, .font = gl.FONT,
                                                              .fontSize = 17, .align = pf::TextAlign::Center,
                                                              .color = kWhite});
        upgradeLabel_->name = "upgradeLabel";
        display::shrinkToFit(upgradeLabel_, 88);
        sell_ = display::newText(rt, group_, display::TextOptions{.text = "SELL", .x = kBlueX, .y = kButtonsY,
                                                                  .font = gl.FONT, .fontSize = 17, .color = kWhite});
        sell_->name = "sellLabel";
        sell_->isVisible = false;  // this screen sells nothing
        tieredrows::onTapOrDrag(wideBuy_.label, active, [s, this] { s->buy(*this); });
        // The host must exist before the rows do, or the upgrade label would get no expand
        // control; create makes it first for that reason.
        if (s->host()) expand_ = &s->host()->addExpandControl(upgradeLabel_, group_);
    }
}

// Gives the object that really takes the tap: the whole button group in the stepwise form, but
// only the label in the others. buy also centres its particle burst on it.
pf::DisplayObject* Row::buyControl() const {
    return buyButton_ ? static_cast<pf::DisplayObject*>(buyButton_->group()) : wideBuy_.label;
}

// Counts on makeWideBuy having put the button's picture in as the first child;
// reloadItemBackground tints the same child. An empty group gives null.
pf::DisplayObject* Row::buyButtonPicture() const {
    if (buyButton_) return buyButton_->picture();
    return wideBuy_.group->numChildren() ? wideBuy_.group->child(0) : nullptr;
}

pf::DisplayObject* Row::upgradeControl() const {
    return upgradeButton_ ? static_cast<pf::DisplayObject*>(upgradeButton_->group()) : upgradeLabel_;
}

// Works out two kinds of price. cost_ and levelCost_ are for one unit or level and are what a
// purchase step charges; the shown prices cover the whole buy quantity and serve only the display.
// With shown false just the first kind is renewed, which is enough between the steps of one
// purchase.
void Row::computePrices(bool shown) {
    const Globals& gl = rt_->globals();
    const double factor = gl.eventStructPrice * screen_->structureDiscount();
    const int n = screen_->buyQuantity();
    cost_ = singlePrice(*record_, factor);
    // An empty cost marks a locked row: buy stops on it, and the affordability test counts it as
    // too dear. The lock must therefore be settled before this method runs, as reloadData does.
    if (forceDarkBackground_) cost_.reset();
    levelCost_.reset();
    // Levels stop at the record's last one, as the building screen's do.
    const int left = upgrade_ ? std::max(0, std::min(n, upgrade_->maxLevel - upgrade_->level)) : 0;
    // The next level's price grows by 1.65 for each level reached: from a base of 1000, level 0
    // costs 1000, level 1 costs 1650 and level 2 costs 2722 after rounding down. With no level
    // left the price stays empty, which upgrade reads as the maximum.
    if (form_->kind == Stepwise && left > 0)
        levelCost_ = std::floor(upgrade_->baseCost * std::pow(kLevelFactor, upgrade_->level));
    // The shown prices of N are only redrawn, so only worked out then.
    if (!shown) return;
    shownPrice_ = tieredprices::unitsPrice(record_->baseCost, record_->costAddedEachTime, record_->quantityOwned, n,
                                           gl.eventStructPrice, screen_->structureDiscount());
    shownLevelsPrice_.reset();
    // Priced for the levels that can still be bought: with a quantity of 25 at level 98 of 100,
    // left is 2 and the figure covers two levels. With none left it stays empty and redrawTexts
    // writes "Bought".
    if (form_->kind == Stepwise && left > 0)
        shownLevelsPrice_ = tieredprices::levelsPrice(upgrade_->baseCost, upgrade_->level, left, kLevelFactor);
}

void Row::placeTitle() {
    const Globals& gl = rt_->globals();
    const bool locked = forceDarkBackground_;
    const int extra = locked ? (form_->kind == SixTier ? 0 : 2) : (form_->kind == Stepwise ? 4 : 0);
    // Both cases produce a temporary string, and binding it to a const reference keeps it alive
    // until the method ends.
    const std::string& text = locked ? std::string(tieredrows::kLockedRowTitle) : record_->displayName;
    title_->setText(text);
    // The full size is set again on each call, before the final shrinkToFit, so a title that was
    // shrunk for a long text or a narrow gap starts from its normal size.
    title_->setFontSize(gl.chunkTitleSize + extra);
    title_->anchorX = locked ? 0.5 : 0;
    title_->x = locked ? kLockedTitleX : kTitleX;
    title_->y = locked ? 0 : kTitleY;
    // A locked title is centred at 32, so its room is twice the distance from there to the right
    // edge, less 9 at each end. An unlocked one starts at the left and may run to 6 short of the
    // edge.
    double width = locked ? 2 * (kHalfW - kLockedTitleX) - 18 : kHalfW - 6 - kTitleX;
    // Measures the production text as it stands, so redrawTexts has to set that text before
    // calling here. A text 60 wide leaves 146 - 60 - 8 + 80 = 158 for the title.
    if (!locked && form_->kind != Stepwise) {
        // The production text stands at the right end of the title line.
        const pf::Bounds b = production_ ? production_->group()->contentBounds() : productionText_->contentBounds();
        width = kProductionRight - (b.xMax - b.xMin) - 8 - kTitleX;
    }
    display::shrinkToFit(title_, width);
}

void Row::redrawTexts() {
    Runtime& rt = *rt_;
    picture_->setOwned(numberformat::formatNumber(record_->quantityOwned, "Long"));
    bl::StructureRecord* gold = bl::findGold(rt, name_);
    const bool goldBought = gold && gold->bought == 1;
    // The shown production leaves out the showcase boost, and but for the stepwise form the
    // full-measure boost too.
    const double production = tieredprices::unitProduction(rt, *record_, form_->gold,
                                                           {.fullMeasure = form_->fullMeasure, .showcase = false});
    const std::string p = "+" + numberformat::formatNumber(production);
    // A locked row gets empty production texts instead of a figure. Exactly one of production_ and
    // productionText_ exists in a row, so the last branch can use the plain text without a test.
    if (forceDarkBackground_) {
        if (production_) production_->setText("", "");
        if (productionText_) productionText_->setText("");
    } else if (production_) {
        production_->setText(p, "/sec");
    } else {
        productionText_->setText(p + " CpS");
    }
    placeTitle();
    if (buyPrice_) buyPrice_->setPrice(shownPrice_);
    if (upgradePrice_) {
        if (shownLevelsPrice_) {
            upgradePrice_->setPrice(*shownLevelsPrice_);
        } else {
            upgradePrice_->setWord("Bought");
        }
    }
    if (priceText_) priceText_->setText(numberformat::formatNumber(shownPrice_));
    // The gold look: no platinum in these forms, and none at all in the six-tier form.
    if (form_->kind != SixTier)
        picture_->applyGoldLook(goldBought ? tieredrows::GoldLook::Gold : tieredrows::GoldLook::None);
}

// previous names the row above, or is null for the first one. redraw false is the cheap pass
// between purchase steps: it renews the charged prices and the look but leaves the lock, the texts
// and the shown prices as they were.
void Row::reloadData(const std::string* previous, bool redraw) {
    if (redraw) {
        // A row unlocks when at least one of the structure above it is owned. The first row has
        // nothing above it and is never locked.
        forceDarkBackground_ = previous && bl::record(*rt_, *previous).quantityOwned == 0;
        picture_->setLocked(forceDarkBackground_);
        // The seven-tier and six-tier forms keep the frame's own colour on a locked row.
        if (form_->kind != Stepwise) picture_->frame()->setFillColor(kWhite);
    }
    computePrices(redraw);
    if (redraw) redrawTexts();
    if (upgradeGroup_) upgradeGroup_->isVisible = !forceDarkBackground_ && record_->quantityOwned > 0;
    // An expanded row may have upgrade rows open beneath it, whose prices are renewed along with
    // this one; a closed row skips this.
    if (expand_ && expand_->isExpanded())
        if (tieredsubrow::SubRow* u = expand_->upgrades(0)) u->reloadPrice();
    // Comes last because it compares the balance with the costs that computePrices has just
    // stored.
    reloadItemBackground();
}

// Goes through the controls of all the forms and skips the null ones. The upgrade group of the
// wide forms is left out on purpose, since showing it here would also show it on rows with nothing
// owned.
void Row::showControls(bool show) {
    for (pf::DisplayObject* o :
         {static_cast<pf::DisplayObject*>(buyButton_ ? buyButton_->group() : nullptr),
          static_cast<pf::DisplayObject*>(buyPrice_ ? buyPrice_->group() : nullptr),
          static_cast<pf::DisplayObject*>(upgradeButton_ ? upgradeButton_->group() : nullptr),
          static_cast<pf::DisplayObject*>(upgradePrice_ ? upgradePrice_->group() : nullptr),
          static_cast<pf::DisplayObject*>(production_ ? production_->group() : nullptr),
          static_cast<pf::DisplayObject*>(productionText_), static_cast<pf::DisplayObject*>(wideBuy_.group),
          static_cast<pf::DisplayObject*>(priceIcon_), static_cast<pf::DisplayObject*>(priceText_)})
        if (o) o->isVisible = show;
}

// Also run by the periodic refresh, so it computes no price: it compares the current balance with
// the costs left by the last computePrices.
void Row::reloadItemBackground() {
    const Globals& gl = rt_->globals();
    const bool locked = forceDarkBackground_;
    showControls(!locked);
    if (locked) {
        tieredrows::setDark(background_, true);
        if (upgradeGroup_) upgradeGroup_->isVisible = false;
        return;
    }
    const double balance = game::getCookieCount(*rt_);
    // Written as a negation so that a missing cost counts as too dear as well. A balance equal to
    // the cost is enough.
    const bool short_ = !(cost_ && *cost_ <= balance);
    if (form_->kind == Stepwise) {
        tieredrows::setDark(background_, false);
        const pf::Color red{static_cast<float>(gl.cantAffordRedText), 0, 0, 1};
        buyPrice_->setColor(short_ ? red : kBuyPriceColour);
        // Must follow showControls, which has just made both visible: a structure without an
        // upgrade record has them hidden again here.
        upgradeButton_->group()->isVisible = upgrade_ != nullptr;
        upgradePrice_->group()->isVisible = upgrade_ != nullptr;
        // At the last level levelCost_ is empty, so the word "Bought" keeps the normal colour
        // whatever the balance.
        upgradePrice_->setColor(levelCost_ && balance < *levelCost_ ? red : gl.priText);
        return;
    }
    // Here a shortage darkens the whole row and greys the button, whereas the stepwise form keeps
    // its background light and reddens only the price that is out of reach.
    tieredrows::setDark(background_, short_);
    const pf::Color tint = short_ ? kGrey : kWhite;
    wideBuy_.label->setFillColor(tint);
    if (wideBuy_.group->numChildren())
        static_cast<pf::Image*>(wideBuy_.group->child(0))
            ->setFillColor(short_ ? display::whiteWordsTintGreyed(kGrey.r) : display::kWhiteWordsTint);
}

// ---- the screen ----------------------------------------------------------------------------------------

Screen::Screen(Runtime& rt, const Form& form, tieredlist::ListScreen& list) : rt_(&rt), form_(&form), list_(&list) {}

Row* Screen::row(std::string_view name) const {
    for (Row* r : rows_)
        if (r->name() == name) return r;
    return nullptr;
}

void Screen::readBuyQuantity() { buyQuantity_ = tieredprices::structureBuyQuantity(*rt_); }

// Passes each row the name of the one before it, across tier borders too, so the first structure
// of a tier is locked by the last of the tier above. rows_ must therefore stay in list order.
void Screen::reloadAllData(bool redraw) {
    const std::string* previous = nullptr;
    for (Row* r : rows_) {
        r->reloadData(previous, redraw);
        previous = &r->name();
    }
    for (Header* h : headers_) h->reloadData();
    reloadTopText();
}

void Screen::reloadBackgroundImageData() { list_->refreshOnce(); }

void Screen::reloadTopText() {
    if (total_) {
        total_->redo("normal", "Total +" + numberformat::formatNumber(game::getCookieCps(*rt_)), "/sec");
        screens::plateUnder(*rt_, total_->group());  // white words on the light backdrop
    }
}

// Tiers count from 1, and a number outside the headers is ignored. The offset is negative because
// the content moves up: for a header centred at 500 and a row height of 80 it is -(500 - 40 - 4) =
// -456, which leaves a gap of 4 above the header.
void Screen::scrollToTier(int tier) {
    if (tier < 1 || tier > static_cast<int>(headers_.size())) return;
    const pf::Group* h = headers_[static_cast<std::size_t>(tier - 1)]->group();
    list_->list()->setScrollPosition(0, -(h->y - kRowHeight / 2 - 4));
}

void Screen::animateOff(const std::string& side) {
    // The six-tier form's animateOff takes no side: it always goes at once.
    list_->animateOff(form_->kind == SixTier ? screens::Side::None : screens::parseSide(side));
}

void Screen::burstAt(const pf::DisplayObject* control) {
    const pf::Point at = tieredrows::centreOf(control);
    if (form_->kind == SixTier) {
        helper::showParticleExplosion(*rt_, sixTierBurst(), at.x, at.y);
    } else {
        helper::showParticleExplosion(*rt_, "normal", at.x, at.y);
    }
}

void Screen::buy(Row& row) {
    Runtime& rt = *rt_;
    // The quantity is bought one unit at a time, and only the final step makes a sound, a float or
    // a burst. When an earlier step cannot pay, step is set to steps - 2 and the loop's increment
    // makes the next pass the final one. With 25 chosen and money for 3, three are bought quietly,
    // the fourth fails, and the final pass shows the refusal; the three stay bought.
    const int steps = buyQuantity_;
    for (int step = 0; step < steps; ++step) {
        const bool final = step == steps - 1;
        const std::optional<double> cost = row.cost();
        if (!cost) break;  // locked: the look hides BUY, so this only guards
        if (*cost <= game::getCookieCount(rt)) {
            if (final) {
                soundmanager::playSound(rt, "buy");
                shake::cancel(rt);
            }
            // One structure, all at once: its price, the counts and their keys, the piggy bank.
            game::modifyCookieCount(rt, -*cost);
            settings::saveVar(rt, "StatTotalStructsBought", settings::loadNumber(rt, "StatTotalStructsBought", 0) + 1);
            tipjarmanager::increaseTipJarValue(rt, 1);
            bl::setQuantityOwned(rt, row.name(), row.record().quantityOwned + 1);
            if (final) {
                tieredfloats::riseCopy(rt, *row.picture().picture(), row.picture().pictureW(),
                                       row.picture().pictureH());
                burstAt(row.buyControl());
            }
            // Renews cost_ from the new quantity before the next step reads it; without this each
            // step would charge the first unit's price.
            reloadAllData(false);
        } else if (final) {
            tieredfloats::refuse(rt, row.group(), tieredfloats::kNotEnoughCookies);
        } else {
            // The balance only falls and the price only rises: no later quiet step pays either.
            step = steps - 2;
        }
    }
    tieredbuildingscreen::afterPurchase(rt, row.name());
    if (form_->kind == SixTier) {
        reloadAllData();
        reloadBackgroundImageData();
        game::recalculateCps(rt);
        return;
    }
    // The income is recalculated before the reload because reloadTopText writes it into the total
    // label. The six-tier form has no such label and can reload first.
    game::recalculateCps(rt);
    reloadAllData();
    reloadBackgroundImageData();
}

void Screen::upgrade(Row& row) {
    Runtime& rt = *rt_;
    structList::StructUpgradeRecord* u = row.upgradeRecord();
    // Only the stepwise form sells levels through this method; the other forms open their upgrades
    // under the row through the host.
    if (!u || form_->kind != Stepwise) return;
    const int steps = buyQuantity_;
    for (int step = 0; step < steps; ++step) {
        const bool final = step == steps - 1;
        const std::optional<double> cost = row.levelCost();
        // Running out of levels is handled like running out of money, by jumping to the final
        // step. With two levels left and a quantity of 5, two are bought, the third pass finds no
        // cost, and the last one shows "Max Level!".
        if (!cost) {
            // The last level is reached: nothing is charged and nothing changes.
            if (final) {
                tieredfloats::showNoticeFloat(rt, "Max Level!");
                soundmanager::playSound(rt, "buy");
            } else {
                step = steps - 2;
            }
            continue;
        }
        if (*cost <= game::getCookieCount(rt)) {
            if (final) {
                soundmanager::playSound(rt, "buy");
                shake::cancel(rt);
                burstAt(row.upgradeControl());
                // Shown before the level is raised, hence the + 1: going from level 4 to 5
                // announces "Level 5".
                tieredfloats::showFloat(rt, "Level " + std::to_string(u->level + 1), kLevelGreen);
            }
            // One level, all at once: its price, the piggy bank, the level and its key.
            game::modifyCookieCount(rt, -*cost);
            tipjarmanager::increaseTipJarValue(rt, 2);
            u->level += 1;
            settings::saveVar(rt, "Level" + u->name, u->level);
            // Sets levelCost_ for the level just reached, or empties it at the last one, which the
            // next step depends on.
            reloadAllData(false);
        } else if (final) {
            tieredfloats::refuse(rt, row.group(), tieredfloats::kNotEnoughCookies);
        } else {
            step = steps - 2;
        }
    }
    // The same order as after a purchase: the total label needs the new income before it is
    // redrawn.
    game::recalculateCps(rt);
    reloadAllData();
    reloadBackgroundImageData();
}

// module must name an entry of kForms, as the result of findForm is dereferenced at once. The
// steps depend on one another: quantity and discount come before any price is computed, the host
// before the rows, and the whole content before the first full reload and the showing of the list.
Screen& create(Runtime& rt, std::string_view module, const std::string& side) {
    const Form& form = *findForm(module);
    Globals& gl = rt.globals();
    const bool six = form.kind == SixTier;
    tieredlist::ListScreen& list = tieredlist::ListScreen::create(
        rt, {.moduleName = std::string(form.module),
             .hiddenWordName = "buildingupgradesscreen",
             .reportsToHiddenWord = form.reportsToHiddenWord,
             .side = screens::parseSide(side),
             .scrollMemory = &tieredlist::ScrollMemory::lastBuildingScrollY,
             .refreshOnlyWhenOpaque = true,
             .onBack = [&rt] { tieredlist::backToMenuHub(rt); },
             // The six-tier form goes at once while the menu hub slides in.
             .leavesAtOnceOnBack = six,
             .bottomSpace = kBottomSpace,
             .headerLine = false,
             .listTop = six ? gl.minVisibleY + 60 : gl.contentTopOfScreenOffset + gl.scrollViewTopOfScreenOffset});
    // The list takes ownership of the screen and gets its periodic refresh here. That refresh
    // touches only the affordability look, so prices and texts change through reloadAllData alone.
    Screen& s = list.own(std::make_unique<Screen>(rt, form, list), [](Screen& own) {
        for (Row* r : own.rows()) r->reloadItemBackground();
    });
    s.readBuyQuantity();
    s.structureDiscount_ = tieredprices::structureDiscount(rt);

    // A new quantity changes the shown prices, so it needs the full reload and not just a new
    // look.
    s.toggle_ = &list.addQuantityToggle([&s] {
        s.readBuyQuantity();
        s.reloadAllData();
    });

    if (form.kind != Stepwise) {
        s.host_ = &tieredhost::Host::create(rt, {.form = tieredhost::findHostForm(form.module),
                                                 .list = list.list(),
                                                 .ready = [&s] { return s.isActive(); },
                                                 .onChange =
                                                     [&s] {
                                                         s.reloadAllData();
                                                         s.reloadBackgroundImageData();
                                                     }});
    }

    // The tab row, first item of the list, centred on the screen.
    pf::Group* tabs = display::newGroup(rt, &list.content());
    // The list is narrower than the screen and centred on it, so moving left by half the
    // difference puts the tab row's zero at the screen's left edge: for a width of 400 and a list
    // of 300 that is -50.
    tabs->x = -(gl.WIDTH - kListWidth) / 2;
    tabs->name = "tabRow";
    s.bar_ = structuretabbar::buildBar(rt, tabs,
                                       {.form = structuretabbar::findForm(form.module),
                                        .leave = [&s] { s.list().animateOff(screens::Side::None); },
                                        .takesInput = [&s] { return s.isActive(); },
                                        .y = 40});
    // From here y is the centre of the next item. With a pitch of 90 the first header lands at 165
    // below a total label and at 125.5 without one.
    double y = 40;
    if (form.totalLabel) {
        pf::Group* item = centredItem(rt, list, 100, "totalItem");
        s.total_ = &helper::makeCurrencyTextLarge(rt, item, "normal", "", "");
        s.total_->group()->name = "totalLabel";
        y = 100 + 20 + kPitch / 2;
    } else {
        y = 40 + 0.95 * kPitch;
    }

    const std::vector<std::string> order = structuresOf(rt, form.tiers);
    for (int tier = 1; tier <= form.tiers; ++tier) {
        pf::Group* hg = centredItem(rt, list, y, "tier" + std::to_string(tier));
        s.headers_.push_back(&hg->attach(std::make_unique<Header>(rt, s, hg, tier)));
        y += kPitch;
        // Tier 2 covers positions 5 to 9 of the list. The upper bound is also held to the list's
        // size, so a short table leaves a tier with fewer rows and nothing is read past the end.
        for (std::size_t i = static_cast<std::size_t>(tier - 1) * 5;
             i < std::min(order.size(), static_cast<std::size_t>(tier) * 5); ++i) {
            pf::Group* rg = centredItem(rt, list, y, order[i]);
            s.rows_.push_back(&rg->attach(std::make_unique<Row>(rt, s, rg, order[i])));
            y += kPitch;
        }
    }
    // After the loop y stands one pitch beyond the last row. Going back a pitch gives that row's
    // centre, half a row height more its lower edge, and the bottom space then lets it scroll
    // clear of the screen's end.
    list.list()->setScrollHeight(y - kPitch + kRowHeight / 2 + kBottomSpace);

    // The invisible strip over the list's top edge: a touch-down scrolls the list to its start;
    // it keeps every phase of the touch.
    pf::ScrollView* scroll = list.list();
    pf::Shape* strip = rt.engine().newRect(list.group(), gl.WIDTH / 2,
                                           scroll->y + kStripHeight / 2, gl.WIDTH, kStripHeight);
    strip->name = "scrollTopStrip";
    strip->isVisible = false;
    strip->isHitTestable = true;
    strip->addTouchListener([scroll](const pf::TouchEvent& e) {
        if (e.phase == pf::Phase::Began) scroll->setScrollPosition(0, 0, kStripScrollMs);
        return true;
    });
    s.strip_ = strip;

    // The rows were built with placeholder texts such as "+0" and without prices or locks; this
    // first full pass fills them in before the refresh starts and the list is shown.
    s.reloadAllData();
    list.startRefresh();
    list.show();
    return s;
}

}  // namespace dd::tieredvariants
