/*
 * Builds the list of tier headers and structure rows and carries out the purchases made in it. A
 * row works out its prices in reloadData and keeps them; its taps go to the screen, which charges
 * the kept price, saves the result, recalculates production and reloads all rows, since one
 * purchase can unlock the next row and changes what the others can afford. The lighter
 * reloadItemBackground only compares the kept prices with the current balance, so it can run on
 * the repeating refresh. The buy quantity and the discount must be read before the first reload,
 * because every price depends on them.
 */
#include "core/listkit.h"
#include "tiered/tieredbuildingscreen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "catalogue/achievementmanager.h"
#include "core/analytics.h"
#include "core/currencymanager.h"
#include "core/displayoverrides.h"
#include "core/floats.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/particles.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "core/tipjarmanager.h"
#include "scene/balance.h"
#include "scene/secrets.h"
#include "tiered/prices.h"

namespace dd::tieredbuildingscreen {
namespace {

namespace bl = buildingList;

constexpr double kUpgradeFactor = 1.6;  // the building screen's own price growth of a level
constexpr double kTitleX = 74;
constexpr double kTitleWidth = 222;
constexpr double kLockedTitleX = 187;  // centred between the picture and the row's right edge
constexpr double kButtonY = 80;
constexpr double kBuyX = 100, kUpgradeX = 218;
// The price icons therefore stand at x = 139 for BUY and x = 257 for UPGRADE.
constexpr double kPriceOffset = 39;  // from a button's centre to its price icon's
const tieredprices::GoldBonus kGoldBonus{.perUnit = 0.1, .perUnitAllGold = 1};
const pf::Color kBuyPriceColour{0.184f, 0.353f, 0.369f, 1};
// The counts whose achievements a purchase checks, highest first.
constexpr std::array<int, 6> kAchievementCounts{400, 300, 200, 100, 50, 10};

pf::Point centreOf(const pf::DisplayObject* o) {
    // The bounds are used because the object's own x and y are relative to its row, while the
    // particles need a place on the screen.
    const pf::Bounds b = o->contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// Secret 1 is a staircase in the first tier: 1, 2, 3, 4 and 5 owned, left to right.
bool firstTierIsAStaircase(Runtime& rt) {
    // The counts must match exactly: 1, 2, 3, 4 and 6 owned is no staircase, so buying several
    // units a tap can step over it.
    const std::array<std::pair<const char*, double>, 5> steps{
        {{"CookiePress", 1}, {"Baker", 2}, {"Dispenser", 3}, {"Well", 4}, {"Stand", 5}}};
    return std::all_of(steps.begin(), steps.end(),
                       [&rt](const auto& s) { return bl::record(rt, s.first).quantityOwned == s.second; });
}

}  // namespace

// ---- a structure row ------------------------------------------------------------------------------

StructureRow::StructureRow(Runtime& rt, Screen& screen, pf::Group* group, std::string name, bool isNew)
    : rt_(&rt),
      screen_(&screen),
      group_(group),
      name_(std::move(name)),
      record_(&bl::record(rt, name_)),
      upgrade_(structList::findForStructure(rt, name_)) {
    // The initialisers above look the records up by name_, because the parameter has been moved
    // from by then. This relies on name_ being declared before record_ and upgrade_ in the class.
    const Globals& gl = rt.globals();
    group_->name = "row" + name_;
    background_ = tieredrows::newRowBackground(rt, group_, tieredlist::kRowWidth, kRowHeight);

    picture_ = &tieredrows::makeFramedPicture(
        rt, group_, *record_, {.pictureW = record_->imgW + 2, .pictureH = record_->imgH + 2});
    picture_->group()->x = 38;
    picture_->group()->y = 40;
    if (isNew) {
        badge_ = listkit::newBadgeAt(rt, group_, 24, 15);
        // The badge is created either way and only hidden when badges are off. When shown, it
        // starts at a hundredth of its size and pops up to full size in 400 ms.
        badge_->isVisible = gl.showNewBadges;
        if (gl.showNewBadges) {
            badge_->xScale = badge_->yScale = 0.01;
            rt.engine().transitionTo(badge_, pf::TweenDef{.time = 400,
                                                          .easing = pf::Easing::OutBack,
                                                          .to = {{pf::Prop::XScale, 1}, {pf::Prop::YScale, 1}}});
        }
    }

    title_ = display::newText(rt, group_,
                              display::TextOptions{.text = record_->displayName, .font = gl.FONT,
                                                   .fontSize = gl.chunkTitleSize + 3, .color = gl.priText});
    title_->name = "title";
    placeTitle(false);

    production_ = &helper::makeCurrencyText(rt, group_, "normal", "+0", "/sec");
    production_->group()->anchorX = 0;
    production_->group()->x = kTitleX;
    production_->group()->y = 41;
    production_->group()->xScale = production_->group()->yScale = 0.75;
    production_->group()->name = "production";

    buy_ = &tieredrows::makeButton(rt, group_, {.picture = "GenericButton.png", .label = "BUY"});
    buy_->group()->x = kBuyX;
    buy_->group()->y = kButtonY;
    buy_->group()->name = "buy" + name_;
    buyPriceText_ = &tieredrows::makeChunkPrice(rt, group_, {.maxWidth = 34});
    buyPriceText_->group()->x = kBuyX + kPriceOffset;
    buyPriceText_->group()->y = kButtonY;
    buyPriceText_->group()->name = "buyPrice";

    upgradeButton_ = &tieredrows::makeButton(
        rt, group_, {.picture = "GenericButtonBlue.png", .label = "UPGRADE", .labelSize = 11, .subLabelSize = 10});
    upgradeButton_->group()->x = kUpgradeX;
    upgradeButton_->group()->y = kButtonY;
    upgradeButton_->group()->name = "upgrade" + name_;
    upgradePriceText_ = &tieredrows::makeChunkPrice(rt, group_, {.maxWidth = 34});
    upgradePriceText_->group()->x = kUpgradeX + kPriceOffset;
    upgradePriceText_->group()->y = kButtonY;
    upgradePriceText_->group()->name = "upgradePrice";

    // The row only reports its taps; the screen makes the purchase, because it holds the buy
    // quantity and has to reload the other rows afterwards.
    Screen* s = screen_;
    auto active = [s] { return s->isActive(); };
    tieredrows::onTapOrDrag(buy_->group(), active, [s, this] { s->buy(*this); });
    tieredrows::onTapOrDrag(upgradeButton_->group(), active, [s, this] { s->upgrade(*this); });
}

void StructureRow::placeTitle(bool locked) {
    const Globals& gl = rt_->globals();
    const std::string& text = locked ? std::string(tieredrows::kLockedRowTitle) : record_->displayName;
    // The text is touched only when the wording or the size differs from what this state wants.
    // The full size is set before fitting, so that a title is not fitted from the size left by the
    // other wording.
    if (title_->text() != text || title_->style().fontSize != gl.chunkTitleSize + (locked ? 2 : 3)) {
        title_->setText(text);
        title_->setFontSize(gl.chunkTitleSize + (locked ? 2 : 3));
        display::shrinkToFit(title_, kTitleWidth);
    }
    title_->anchorX = locked ? 0.5 : 0;
    title_->x = locked ? kLockedTitleX : kTitleX;
    title_->y = locked ? 42 : 18;
}

void StructureRow::reloadData(const std::string* previous) {
    Runtime& rt = *rt_;
    const Globals& gl = rt.globals();
    const int n = screen_->buyQuantity();

    // Both prices.
    buyPrice_ = tieredprices::unitsPrice(record_->baseCost, record_->costAddedEachTime, record_->quantityOwned, n,
                                         gl.eventStructPrice, screen_->structureDiscount());
    // A tap never buys past the top level: with N = 10 at level 95 of 100 it buys 5, and at level
    // 100 it buys 0. A structure without an upgrade record also gets 0, and in both cases there is
    // no upgrade price.
    levelsPerTap_ = upgrade_ ? std::max(0, std::min(n, upgrade_->maxLevel - upgrade_->level)) : 0;
    if (levelsPerTap_ > 0) {
        upgradePrice_ = tieredprices::levelsPrice(upgrade_->baseCost, upgrade_->level, levelsPerTap_, kUpgradeFactor);
    } else {
        upgradePrice_.reset();
    }

    // The lock: the structure before this one is not owned.
    const bool locked = previous && bl::record(rt, *previous).quantityOwned == 0;
    // Kept in a member so that reloadItemBackground can draw the lock later without knowing the
    // structure before this one. The first row has no previous structure and is never locked; any
    // other row is locked while the previous count is 0, even if its own count is not.
    forceDarkBackground_ = locked;
    // Clearing the price is what makes Screen::buy ignore a locked row. The price text keeps its
    // old figure, which does not show because the lock look hides it.
    if (locked) buyPrice_.reset();
    picture_->setLocked(locked);

    // Texts, then the gold look.
    placeTitle(locked);
    picture_->setOwned(numberformat::formatNumber(record_->quantityOwned, "Long"));
    if (buyPrice_) buyPriceText_->setPrice(*buyPrice_);
    if (upgradePrice_) {
        upgradePriceText_->setPrice(*upgradePrice_);
    } else {
        upgradePriceText_->setWord("Bought");
    }
    if (locked) {
        production_->setText("", "");
    } else {
        production_->setText("+" + numberformat::formatNumber(tieredprices::unitProduction(rt, *record_, kGoldBonus)),
                             "/sec");
    }
    picture_->applyGoldLook(tieredrows::goldLookOf(rt, *record_, bl::hasAllGoldForTier(rt, record_->tierNumber)));

    // The lock look or the affordability colours.
    reloadItemBackground();
}

void StructureRow::reloadItemBackground() {
    const bool locked = forceDarkBackground_;
    tieredrows::setDark(background_, locked);
    // All five parts are switched together here; further down the two upgrade parts are hidden
    // again for a structure that has no upgrade record.
    for (pf::Group* o : {buy_->group(), buyPriceText_->group(), upgradeButton_->group(), upgradePriceText_->group(),
                         production_->group()})
        o->isVisible = !locked;
    if (locked) {
        placeTitle(true);
        return;
    }
    upgradeButton_->setSubLabel("Level " + std::to_string(upgrade_ ? upgrade_->level : 0));
    upgradeButton_->group()->isVisible = upgrade_ != nullptr;
    upgradePriceText_->group()->isVisible = upgrade_ != nullptr;
    const Globals& gl = rt_->globals();
    const double balance = game::getCookieCount(*rt_);
    const pf::Color red{static_cast<float>(gl.cantAffordRedText), 0, 0, 1};
    // A balance equal to the price is not red, which agrees with the purchase test: 100 cookies do
    // buy something that costs 100. A missing price is never red.
    buyPriceText_->setColor(buyPrice_ && balance < *buyPrice_ ? red : kBuyPriceColour);
    upgradePriceText_->setColor(upgradePrice_ && balance < *upgradePrice_ ? red : gl.priText);
}

// ---- the screen ------------------------------------------------------------------------------------

Screen::Screen(Runtime& rt, tieredlist::ListScreen& list) : rt_(&rt), list_(&list) {}

StructureRow* Screen::row(std::string_view name) const {
    for (StructureRow* r : rows_)
        if (r->name() == name) return r;
    return nullptr;
}

// The quantity is cached, not read at each tap, so the N a tap buys is the N its displayed price
// was worked out for. Whatever changes the saved value must call this and then reloadAllData, as
// the toggle does.
void Screen::readBuyQuantity() { buyQuantity_ = tieredprices::structureBuyQuantity(*rt_); }

void Screen::reloadAllData() {
    // Points at the name held by the row before, so rows_ must stay in catalogue order: each row's
    // lock depends on its neighbour, also from the last row of one tier to the first of the next.
    const std::string* previous = nullptr;
    for (StructureRow* r : rows_) {
        r->reloadData(previous);
        previous = &r->name();
    }
    for (tieredmilestones::TierRow* h : headers_) h->reloadData();
    reloadTopText();
}

void Screen::scrollToTier(int tier) {
    // Tiers count from 1 and headers_ from 0, so tier 3 is headers_[2]. A tier outside the list is
    // ignored.
    if (tier < 1 || tier > static_cast<int>(headers_.size())) return;
    // The header sits inside a list item, and it is the item's y that gives the place in the list.
    // The sign is turned because the content moves up to show what is further down: an item at 500
    // needs position -500.
    list_->list()->setScrollPosition(0, -headers_[static_cast<std::size_t>(tier - 1)]->group()->parent()->y);
}

void Screen::reloadBackgroundImageData() { list_->refreshOnce(); }

void Screen::reloadTopText() {
    // Shows the production as last calculated, so a purchase has to call recalculateCps before it
    // reloads the screen.
    total_->setText("Total +" + numberformat::formatNumber(game::getCookieCps(*rt_)), "/sec");
}

void Screen::buy(StructureRow& row) {
    Runtime& rt = *rt_;
    if (!row.buyPrice()) return;  // locked: the look hides BUY, so this only guards
    // The price dates from the last reload, but the balance is read at the tap, so cookies earned
    // since then count.
    const double price = *row.buyPrice();
    const int n = buyQuantity_;
    if (price <= game::getCookieCount(rt)) {
        // The purchase itself, all at once: the price, the units and their keys, the piggy bank.
        game::modifyCookieCount(rt, -price);
        bl::setQuantityOwned(rt, row.name(), row.record().quantityOwned + n);
        settings::saveVar(rt, "StatTotalStructsBought", settings::loadNumber(rt, "StatTotalStructsBought", 0) + n);
        tipjarmanager::increaseTipJarValue(rt, 2.0 * n);
        // Then what the player sees.
        soundmanager::playSound(rt, "buy");
        tieredfloats::riseCopy(rt, *row.picture().picture(), row.record().imgW, row.record().imgH);
        const pf::Point at = centreOf(row.buyButton().group());
        helper::showParticleExplosion(rt, "normal", at.x, at.y);
        // Must run before the reload, or the total label would still show the production from
        // before the purchase.
        game::recalculateCps(rt);
        reloadAllData();
    } else {
        tieredfloats::refuse(rt, row.group(), tieredfloats::kNotEnoughCookies);
    }
    // Reached after a refusal as well as a purchase; only a locked row, which returned above,
    // skips it.
    afterBuy(row);
}

void Screen::afterBuy(StructureRow& row) { afterPurchase(*rt_, row.name()); }

void recordLifetimeAndAchievements(Runtime& rt, const std::string& name, const std::string& funnelEvent) {
    const double owned = bl::record(rt, name).quantityOwned;
    const std::string lifetimeKey = "LifeTimeQuantity" + name;
    // Read before it is raised below, so the first purchase still sees 0 and logs the event. A
    // refused tap with none owned saves nothing, so the event is logged again at the next tap.
    const double lifetime = settings::loadNumber(rt, lifetimeKey, 0);
    if (lifetime == 0) analytics::logEvent(rt, funnelEvent);
    // The saved count only goes up: with 5 saved and 7 owned it becomes 7, and if the owned count
    // later falls to 3 it stays 7.
    if (lifetime < owned) settings::saveVar(rt, lifetimeKey, owned);
    // Every count reached is unlocked, not just the highest, so a purchase that jumps from 8 to
    // 120 owned unlocks 100, 50 and 10.
    for (int count : kAchievementCounts)
        if (owned >= count) achievementmanager::unlockAchievement(rt, name + std::to_string(count));
}

void afterPurchase(Runtime& rt, const std::string& name) {
    recordLifetimeAndAchievements(rt, name, "Funnel_BuyStruct_" + name);
    // The finder finds it only while SecretFound1 is unset or 0.
    if (firstTierIsAStaircase(rt)) secrets::findSecret(rt, 1);
}

void Screen::upgrade(StructureRow& row) {
    Runtime& rt = *rt_;
    structList::StructUpgradeRecord* u = row.upgradeRecord();
    if (!u) return;
    // The record exists at this point, so a missing price can only mean that no levels are left.
    if (!row.upgradePrice()) {
        // At the top level nothing is left to buy: nothing is charged and nothing changes.
        tieredfloats::showNoticeFloat(rt, "Max Level!");
        soundmanager::playSound(rt, "buy");
        return;
    }
    const double price = *row.upgradePrice();
    const int levels = row.levelsPerTap();
    // Written as a negated <= so that a price or balance that is not a number is refused too.
    if (!(price <= game::getCookieCount(rt))) {
        tieredfloats::refuse(rt, row.group(), tieredfloats::kNotEnoughCookies);
        return;
    }
    game::modifyCookieCount(rt, -price);
    // The levels were capped at the last reload, when the price was set for exactly that many, so
    // the level cannot pass its maximum. The reload below works out both again before the next
    // tap.
    u->level += levels;
    settings::saveVar(rt, "Level" + u->name, u->level);
    tipjarmanager::increaseTipJarValue(rt, 5.0 * levels);
    soundmanager::playSound(rt, "buy");
    const pf::Point at = centreOf(row.upgradeButton().group());
    helper::showParticleExplosion(rt, "normal", at.x, at.y);
    game::recalculateCps(rt);
    reloadAllData();
}

Screen& create(Runtime& rt, const std::string& side) {
    Globals& gl = rt.globals();
    tieredlist::ListScreen& list = tieredlist::ListScreen::create(
        rt, {.moduleName = "tieredbuildingscreen",
             .hiddenWordName = "buildingupgradesscreen",
             .side = screens::parseSide(side),
             .scrollMemory = &tieredlist::ScrollMemory::lastBuildingScrollY,
             .refreshOnlyWhenOpaque = true,
             .onBack = [&rt] { tieredlist::backToMenuHub(rt); }});
    // The list takes ownership of the screen object and gets the refresh step with it, which
    // recolours the rows without repricing them.
    Screen& s = list.own(std::make_unique<Screen>(rt, list), [](Screen& own) {
        for (StructureRow* r : own.rows()) r->reloadItemBackground();
    });
    // Quantity and discount are settled before the first reloadAllData, which prices every row
    // with them. The discount is not read again while the screen lives; the quantity is, at each
    // use of the toggle.
    s.readBuyQuantity();
    s.structureDiscount_ = tieredprices::structureDiscount(rt);

    s.toggle_ = &list.addQuantityToggle([&s] {
        s.readBuyQuantity();
        s.reloadAllData();
    });

    s.bar_ = list.buildTabBar("tieredbuildingscreen");
    list.addHeaderBanner(220);
    s.total_ = &helper::makeCurrencyTextLarge(rt, list.group(), "normal", "Total +0", "/sec");
    s.total_->group()->x = gl.WIDTH / 2;
    s.total_->group()->y = list.headerY();
    s.total_->group()->name = "totalLabel";

    // The nine tiers, each a header and its five structures.
    const std::vector<std::string>& order = bl::tieredStructureTable(rt);
    for (int tier = 1; tier <= 9; ++tier) {
        pf::Group* item = list.addItem(tieredmilestones::kTierRowHeight);
        // The quantity callback copies tier, so each header keeps its own number after the loop
        // has moved on.
        tieredmilestones::TierRow& header = tieredmilestones::makeTierRow(
            rt, item,
            {.title = "TIER " + std::to_string(tier) + " STRUCTS",
             .milestones = tieredmilestones::firstMilestones(bl::buildingTierTable(rt, tier)),
             .message = tieredmilestones::tierMessage(tier),
             .tierQuantity = [&rt, tier] { return bl::getTierQuantity(rt, tier); },
             .takesInput = [&s] { return s.isActive(); }});
        header.group()->name = "tier" + std::to_string(tier);
        s.headers_.push_back(&header);
        // Five structures a tier, in the catalogue's order.
        for (std::size_t i = static_cast<std::size_t>(tier - 1) * 5; i < std::min(order.size(), tier * 5ul); ++i) {
            pf::Group* rowGroup = list.addItem(kRowHeight);
            // Only the rows of tier 9 are built as new and get a badge.
            s.rows_.push_back(
                &rowGroup->attach(std::make_unique<StructureRow>(rt, s, rowGroup, order[i], tier == 9)));
        }
    }
    list.finishList();

    // Fills in the real figures before the screen is shown, so the starting "+0" texts are not
    // seen.
    s.reloadAllData();
    list.startRefresh();
    list.show();
    return s;
}

}  // namespace dd::tieredbuildingscreen
