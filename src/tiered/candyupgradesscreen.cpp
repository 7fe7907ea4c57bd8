/*
 * Builds a scrolling list of purchasable rows and carries out the purchases made on it. The rows
 * are constructed with empty figures, and one full reload at the end of create fills them in. Data
 * then flows one way: SuperRow::reloadData derives each row's lock and price from the stored
 * records, and reloadItemBackground combines those with the current balance to decide what is
 * shown, so the first must have run before the second. A tap on a row goes to Screen::buy or
 * Screen::info, which read the row's cached lock and figures, and a successful purchase ends in
 * another full reload.
 */
#include "tiered/candyupgradesscreen.h"

#include <memory>

#include "core/analytics.h"
#include "core/currencymanager.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/floats.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/particles.h"
#include "core/settings.h"
#include "core/shake.h"
#include "core/soundmanager.h"
#include "core/tipjarmanager.h"
#include "scene/balance.h"
#include "tiered/prices.h"

namespace dd::candyupgradesscreen {
namespace {

namespace bl = buildingList;

// Left edge shared by the unlocked title, the percentage and the price line.
constexpr double kTitleX = 72;
constexpr double kTitleWidth = 200;
constexpr double kLockedTitleX = 187;  // centred between the picture and the row's right edge
constexpr double kLockedTitleWidth = 222;
constexpr const char* kStillLocked = "Buy the previous Super Structure to unlock this one.";

// Refusal of a purchase on a locked row. Screen::info shows the same alert without the sound and
// the shake.
void stillLocked(Runtime& rt, SuperRow& row) {
    customalert::show(rt, "Still Locked", kStillLocked);
    soundmanager::playSound(rt, "notenough");
    shake::create(rt, {.duration = 0.2, .amount = 3, .group = row.group()});
}

}  // namespace

// ---- a super structure's row ----------------------------------------------------------------------

SuperRow::SuperRow(Runtime& rt, Screen& screen, pf::Group* group, std::string name)
    : rt_(&rt), screen_(&screen), group_(group), name_(std::move(name)), record_(&bl::record(rt, name_)) {
    const Globals& gl = rt.globals();
    group_->name = "row" + name_;
    background_ = tieredrows::newRowBackground(rt, group_, tieredlist::kRowWidth, kRowHeight);

    picture_ = &tieredrows::makeFramedPicture(
        rt, group_, *record_, {.frameSize = 54, .pictureW = record_->imgW, .pictureH = record_->imgH});
    picture_->group()->x = 38;
    picture_->group()->y = 35;

    title_ = display::newText(rt, group_,
                              display::TextOptions{.text = record_->displayName, .font = gl.FONT,
                                                   .fontSize = gl.chunkTitleSize + 2, .color = gl.priText});
    title_->name = "title";
    placeTitle(false);

    percentage_ = display::newText(rt, group_,
                                   display::TextOptions{.text = "", .x = kTitleX, .y = 38, .font = gl.FONT,
                                                        .fontSize = gl.chunkCostSize + 2, .color = gl.secText});
    percentage_->anchorX = 0;
    percentage_->name = "percentage";

    // The icon and the amount share one group so that reloadItemBackground can hide both with a
    // single flag.
    priceGroup_ = display::newGroup(rt, group_);
    priceGroup_->name = "price";
    pf::Image* icon = display::newImageRect(rt, priceGroup_, "Cookie_goldchip.png", 16, 16);
    // Centred on 72 + 8 = 80, the 16-point icon starts at 72, in line with the left-anchored
    // texts.
    icon->x = kTitleX + 8;
    icon->y = 61;
    icon->name = "priceIcon";
    priceText_ = display::newText(rt, priceGroup_,
                                  display::TextOptions{.text = "", .x = kTitleX + 20, .y = 61, .font = gl.FONT,
                                                       .fontSize = 15, .color = gl.secText});
    priceText_->anchorX = 0;
    priceText_->name = "priceText";

    buy_ = &tieredrows::makeButton(rt, group_, {.picture = "GenericButton.png", .width = 70, .label = "BUY",
                                                .labelSize = 16});
    buy_->group()->x = 262;
    buy_->group()->y = 55;
    buy_->group()->name = "buy" + name_;

    info_ = display::newImageRect(rt, group_, "Info.png", 22, 22);
    info_->x = 292;
    info_->y = 16;
    info_->name = "info" + name_;

    // The handlers keep raw pointers to the screen and to this row, so both must stay at the same
    // address while the buttons exist. The active check is passed as a function, so it gives the
    // screen's state at the moment it is asked, not the state during construction.
    Screen* s = screen_;
    auto active = [s] { return s->isActive(); };
    tieredrows::onTapOrDrag(buy_->group(), active, [s, this] { s->buy(*this); });
    tieredrows::onTapOrDrag(info_, active, [s, this] { s->info(*this); });
}

// Switches the title between two layouts: the display name, left-anchored near the top of the row,
// and the locked wording, centred on half the row height (81 / 2 = 40.5).
void SuperRow::placeTitle(bool locked) {
    const Globals& gl = rt_->globals();
    const std::string& text = locked ? std::string(tieredrows::kLockedRowTitle) : record_->displayName;
    const double size = gl.chunkTitleSize + 2;
    // Refitting is needed when the wording changes. The font size goes back to full first, so that
    // a reduction made for the previous wording does not carry over to the new one.
    if (title_->text() != text) {
        title_->setText(text);
        title_->setFontSize(size);
        display::shrinkToFit(title_, locked ? kLockedTitleWidth : kTitleWidth);
    }
    title_->anchorX = locked ? 0.5 : 0;
    title_->x = locked ? kLockedTitleX : kTitleX;
    title_->y = locked ? kRowHeight / 2 : 16;
}

// The row is locked while the structure before it has none owned; the first row gets null and so
// is never locked. For example, with 1, 0 and 0 owned in the first three rows, the second is open
// and the third is locked.
void SuperRow::reloadData(const bl::StructureRecord* previous) {
    Runtime& rt = *rt_;
    locked_ = previous && previous->quantityOwned == 0;
    picture_->setLocked(locked_);
    // A locked row has no price, but its figure and percentage text keep their last values. That
    // does not show, because reloadItemBackground hides the percentage and Screen::info returns
    // before it reads the figure.
    if (locked_) {
        price_.reset();
    } else {
        price_ = tieredprices::superUnitPrice(*record_, rt.globals().eventSuperStructPrice, screen_->structureDiscount());
        figure_ = tieredprices::superPercentText(rt, *record_);
        percentage_->setText("+" + figure_ + "% CpS");
    }
    picture_->setOwned(numberformat::formatNumber(record_->quantityOwned));
    // Every row gets the unlocked title here, even a locked one. The reloadItemBackground call
    // that follows in Screen::reloadData puts the locked wording back.
    placeTitle(false);
    priceText_->setText(price_ ? numberformat::formatNumber(*price_, "Long") : "");
    display::shrinkToFit(priceText_, 140);
    // A structure without a gold record, or whose gold record is not bought, gets no special look
    // here. Platinum takes the place of gold once the whole tier has its gold.
    const bl::StructureRecord* gold = bl::findGold(rt, record_->name);
    if (gold && gold->bought == 1) {
        picture_->applyGoldLook(bl::hasAllGoldForTierSuperStruct(rt, bl::kSuperTier) ? tieredrows::GoldLook::Platinum
                                                                                      : tieredrows::GoldLook::Gold);
    }
}

// Refreshes visibility and affordability from the cached lock and price without recomputing
// either. An unlocked row's price is dereferenced, so reloadData must have run at least once
// before this.
void SuperRow::reloadItemBackground() {
    const Globals& gl = rt_->globals();
    for (pf::DisplayObject* o : {static_cast<pf::DisplayObject*>(buy_->group()), static_cast<pf::DisplayObject*>(priceGroup_),
                                 static_cast<pf::DisplayObject*>(percentage_), static_cast<pf::DisplayObject*>(info_)})
        o->isVisible = !locked_;
    // Returns before the price is read, since a locked row has none.
    if (locked_) {
        tieredrows::setDark(background_, true);
        placeTitle(true);
        return;
    }
    // The comparison is strict, so a balance equal to the price counts as enough, in agreement
    // with the test in Screen::buy.
    const bool short_ = currencymanager::getCurrencyAvailableHard(*rt_) < *price_;
    tieredrows::setDark(background_, short_);
    priceText_->setFillColor(short_ ? pf::Color{static_cast<float>(gl.cantAffordRedText), 0, 0, 1} : gl.secText);
}

// ---- the screen -------------------------------------------------------------------------------------

Screen::Screen(Runtime& rt, tieredlist::ListScreen& list) : rt_(&rt), list_(&list) {}

// Looks a row up by its table key, not by its displayed title; an unknown key gives null.
SuperRow* Screen::row(std::string_view name) const {
    for (SuperRow* r : rows_)
        if (r->name() == name) return r;
    return nullptr;
}

void Screen::reloadData() {
    header_->setText(tieredprices::totalBoostText(game::getSuperStructBoost(*rt_)));
    display::shrinkToFit(header_, 210);
    tierRow_->reloadData();
    const bl::StructureRecord* previous = nullptr;
    // Each row is judged by the record of the row above it, so rows_ must keep the order of the
    // super structure table.
    for (SuperRow* r : rows_) {
        r->reloadData(previous);
        previous = &r->record();
    }
    reloadBackgroundImageData();
}

void Screen::reloadBackgroundImageData() {
    for (SuperRow* r : rows_) r->reloadItemBackground();
}

// Sells one unit at the price cached by the last reload. Both refusals return before anything is
// spent or saved.
void Screen::buy(SuperRow& row) {
    Runtime& rt = *rt_;
    if (row.locked() || !row.price()) {
        stillLocked(rt, row);  // the locked look hides BUY, so this only guards
        return;
    }
    const double price = *row.price();
    // Written as a negated "enough" test so that a balance or price that is not a number also ends
    // in refusal.
    if (!(price <= currencymanager::getCurrencyAvailableHard(rt))) {
        tieredfloats::refuse(rt, row.group(), tieredfloats::kNotEnoughRainbow);
        return;
    }
    soundmanager::playSound(rt, "buy");
    shake::cancel(rt);
    // The purchase itself, all at once: the price, the unit and its keys, the piggy bank.
    currencymanager::modifyCurrencyAvailableHard(rt, -price);
    // The call takes the new total, not a difference: 3 owned becomes 4. It must come before
    // reloadData, which reads this count for the next price and for the lock of the row below.
    bl::setQuantityOwned(rt, row.name(), row.record().quantityOwned + 1);
    settings::saveVar(rt, "StatTotalSuperStructsBought",
                      settings::loadNumber(rt, "StatTotalSuperStructsBought", 0) + 1);
    tipjarmanager::increaseTipJarValue(rt, 20);
    // Then what the player sees.
    game::reloadDarkBannerHardCurrency(rt);
    // The explosion is centred on the BUY button's bounds: edges at 200 and 270 give 235.
    const pf::Bounds b = row.buyButton().group()->contentBounds();
    helper::showParticleExplosion(rt, "rainbow", (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    game::recalculateCps(rt);
    // One row would not be enough: a first unit unlocks the row below, the spent currency can make
    // other rows unaffordable, and the header total has to be rebuilt.
    reloadData();
    tieredfloats::riseCopy(rt, *row.picture().picture(), row.record().imgW, row.record().imgH);
    analytics::logEvent(rt, "Buy_SuperStruct", {{"name", row.name()}});
}

// The info button is hidden on a locked row, so the lock branch matters when this is called by
// other means.
void Screen::info(SuperRow& row) {
    Runtime& rt = *rt_;
    soundmanager::playSound(rt, "click");
    if (row.locked()) {
        customalert::show(rt, "Still Locked", kStillLocked);
        return;
    }
    const bl::StructureRecord& r = row.record();
    customalert::show(rt, r.displayName,
                      r.info + "\n\nEach " + r.displayName + " will increase your Normal Structure production by " +
                          row.figure() +
                          "%.\n\nYou DO NOT lose Super Structures when you restart your game for Cupcakes.");
}

Screen& create(Runtime& rt) {
    const Globals& gl = rt.globals();
    // Worked out once per screen. Rows read it back through structureDiscount on each reload, so
    // it must be stored before the first reloadData or they would price with the default of 1.
    const double discount = tieredprices::structureDiscount(rt);
    tieredlist::ListScreen& list = tieredlist::ListScreen::create(
        rt, {.moduleName = "candyupgradesscreen",
             .side = screens::Side::None,
             .scrollMemory = &tieredlist::ScrollMemory::lastSuperStructScrollY,
             .offAlwaysToTheRight = true,
             .onBack =
                 [&rt] {
                     tieredlist::backToMenuHub(rt);
                     game::scrollDarkBannerToSpot(rt, 1, 200);
                 }});
    // The list takes ownership of the screen. The callback is the light refresh: it follows the
    // balance but leaves locks and prices as the last full reload set them.
    Screen& s = list.own(std::make_unique<Screen>(rt, list), [](Screen& own) { own.reloadBackgroundImageData(); });
    s.discount_ = discount;

    s.bar_ = list.buildTabBar("candyupgradesscreen");
    list.addHeaderBanner(220);
    s.header_ = display::newText(rt, list.group(),
                                 display::TextOptions{.text = "", .x = gl.WIDTH / 2, .y = list.headerY(),
                                                      .font = gl.FONT, .fontSize = 20,
                                                      .align = pf::TextAlign::Center, .color = {1, 1, 1, 1}});
    s.header_->name = "totalBoost";

    pf::Group* item = list.addItem(tieredmilestones::kTierRowHeight);
    s.tierRow_ = &tieredmilestones::makeTierRow(
        rt, item,
        {.title = "TIER SUPER STRUCTS",
         .milestones = tieredmilestones::firstMilestones(bl::superStructTierTable(rt)),
         .message = tieredmilestones::superMessage(),
         .tierQuantity = [&rt] { return bl::getTierQuantitySuperStruct(rt, bl::kSuperTier); },
         .takesInput = [&s] { return s.isActive(); }});
    for (const std::string& key : bl::superStructTable(rt)) {
        pf::Group* rowGroup = list.addItem(kRowHeight);
        s.rows_.push_back(&rowGroup->attach(std::make_unique<SuperRow>(rt, s, rowGroup, key)));
    }
    list.finishList();

    // The first full reload must precede startRefresh, because the refresh reads prices that do
    // not exist until then.
    s.reloadData();
    list.startRefresh();
    game::scrollDarkBannerToSpot(rt, 2, 200);
    list.show();
    return s;
}

}  // namespace dd::candyupgradesscreen
