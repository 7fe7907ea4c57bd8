/*
 * Lists the structures that belong to bakeries, one row each, and sells them in batches. create()
 * builds the list screen, the quantity toggle, the total and the rows, then has reloadAll() fill
 * in every text. Each row caches its batch price and its locked state in reloadData();
 * reloadItemBackground() compares that price with the current cookie balance for the colours.
 * Screen::buy() charges the cached price, saves the new count, recomputes income and reloads all
 * rows. A change of quantity or count therefore needs a reload before the next purchase.
 */
#include "core/listkit.h"
#include "tiered/bakerybuildingupgradesscreen.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "catalogue/bakerylist.h"
#include "core/analytics.h"
#include "core/displayoverrides.h"
#include "core/floats.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/openscreen.h"
#include "core/particles.h"
#include "core/settings.h"
#include "core/shake.h"
#include "core/soundmanager.h"
#include "core/tipjarmanager.h"
#include "scene/balance.h"
#include "tiered/prices.h"

namespace dd::bakerybuildingupgradesscreen {
namespace {

namespace bl = buildingList;

constexpr double kPictureX = 38, kPictureY = 36;
constexpr double kTitleX = 72, kTitleY = 16, kTitleWidth = 200;
constexpr double kLockedTitleX = 187, kLockedTitleWidth = 222;  // centred right of the picture
constexpr double kPriceIconX = 80, kPriceY = 42, kPriceX = 92;
constexpr double kProductionRight = 302, kProductionScale = 0.75;
constexpr double kBuyX = 250, kBuyY = 58;

}  // namespace

int savedBuyQuantity(Runtime& rt) {
    // Whatever is saved becomes a whole number from 1 to 25: 5.9 gives 5, 0 gives 1 and 40 gives
    // 25. With nothing saved it is 1.
    const double q = std::floor(settings::loadNumber(rt, kSpeedKey, 1));
    return static_cast<int>(std::clamp(q, 1.0, 25.0));
}

// The price of q units starting from the count owned now, so a result kept from before a purchase
// is out of date after it.
double batchPrice(const bl::StructureRecord& r, int q) {
    return tieredprices::unitsPrice(r.baseCost, r.costAddedEachTime, r.quantityOwned, q, 1, 1);
}

std::string lockedTitle(const std::string& bakeryDisplayName) { return "Buy the " + bakeryDisplayName + " Bakery!"; }

// ---- a bakery structure's row -------------------------------------------------------------------

BakeryRow::BakeryRow(Runtime& rt, Screen& screen, pf::Group* group, std::string name, bool isNew)
    : rt_(&rt),
      screen_(&screen),
      group_(group),
      name_(std::move(name)),
      record_(&bl::record(rt, name_)),
      bakery_(bl::bakeryOf(name_)) {
    // Builds the row's objects with placeholder texts. Places that depend on a text's width or on
    // the bakery's state are settled by reloadData(), which has to run before the row is shown.
    const Globals& gl = rt.globals();
    group_->name = "row" + name_;
    background_ = tieredrows::newRowBackground(rt, group_, tieredlist::kRowWidth, kRowHeight);

    picture_ = &tieredrows::makeFramedPicture(
        rt, group_, *record_, {.frameSize = 56, .pictureW = record_->imgW + 2, .pictureH = record_->imgH + 2});
    picture_->group()->x = kPictureX;
    picture_->group()->y = kPictureY;
    if (isNew && gl.showNewBadges) {
        badge_ = listkit::newBadgeAt(rt, group_, 24, 12);
        showPop(rt, badge_, {.time = 400});
    }

    title_ = display::newText(rt, group_,
                              display::TextOptions{.text = record_->displayName, .font = gl.FONT,
                                                   .fontSize = gl.chunkTitleSize, .color = gl.priText});
    title_->name = "title";

    priceIcon_ = display::newImageRect(rt, group_, "Cookie_chocolatechip.png", 16, 16);
    priceIcon_->x = kPriceIconX;
    priceIcon_->y = kPriceY;
    priceIcon_->name = "priceIcon";
    priceText_ = display::newText(rt, group_,
                                  display::TextOptions{.text = "", .x = kPriceX, .y = kPriceY, .font = gl.FONT,
                                                       .fontSize = gl.chunkCostSize + 2, .color = gl.secText});
    // Anchored at the left, so a longer price grows to the right, away from its icon.
    priceText_->anchorX = 0;
    priceText_->name = "priceText";

    production_ = &helper::makeCurrencyText(rt, group_, "dark", "+0", "/sec");
    production_->group()->y = kTitleY;
    production_->group()->xScale = production_->group()->yScale = kProductionScale;
    production_->group()->name = "production";

    const tieredrows::WideBuy buy = tieredrows::makeWideBuy(rt, group_, "buy" + name_);
    buy_ = buy.group;
    buyLabel_ = buy.label;
    buy_->x = kBuyX;
    buy_->y = kBuyY;

    Screen* s = screen_;
    // The first function decides whether a tap counts, so BUY is dead while the screen is not
    // active.
    tieredrows::onTapOrDrag(buy_, [s] { return s->isActive(); }, [s, this] { s->buy(*this); });
}

// Sets wording, size and place of the title for the locked or the open look. It reads forceDark_
// and the production figure's position, so reloadData() settles both before calling it.
void BakeryRow::placeTitle() {
    const Globals& gl = rt_->globals();
    const bakeryList::BakeryRecord* b = bakeryList::find(*rt_, bakery_);
    // A bakery that is not in the list is named by its key instead.
    const std::string text = forceDark_ ? lockedTitle(b ? b->displayName : bakery_) : record_->displayName;
    const double size = forceDark_ ? gl.chunkTitleSize + 1 : gl.chunkTitleSize;
    // Beside the production figure at the end of the title line.
    const double productionLeft =
        production_->group()->x - kProductionScale * (production_->prefix()->width() + 12);
    // An open title ends 6 before the production figure: if that starts at 231, the width is the
    // smaller of 200 and 231 - 6 - 72 = 153. A locked row hides the figure, so its title gets the
    // fixed 222, from 76 to 298.
    const double width = forceDark_ ? kLockedTitleWidth : std::min(kTitleWidth, productionLeft - 6 - kTitleX);
    title_->setText(text);
    title_->setFontSize(size);
    display::shrinkToFit(title_, width);
    title_->anchorX = forceDark_ ? 0.5 : 0;
    title_->x = forceDark_ ? kLockedTitleX : kTitleX;
    title_->y = forceDark_ ? kRowHeight / 2 : kTitleY;
}

void BakeryRow::reloadData() {
    Runtime& rt = *rt_;
    // The production of one structure, at the end of the title line.
    production_->setText("+" + numberformat::formatNumber(record_->darkCpS * rt.globals().showcaseBoost, "Short"),
                         "/sec");
    // Moves the group so that the scaled figure ends near x = 302 whatever its width: a value text
    // 28 wide puts it at 302 - 0.75 x 40 = 272.
    production_->group()->x = kProductionRight - kProductionScale * (production_->value()->width() + 12);
    // The price of the next batch, the count and the price texts.
    price_ = batchPrice(*record_, screen_->buyQuantity());
    picture_->setOwned(numberformat::formatNumber(record_->quantityOwned));
    priceText_->setText(numberformat::formatNumber(price_));
    // At most 250 - 45 - 92 - 4 = 109 wide, so the text ends by x = 201, short of the BUY button's
    // centre at 250.
    display::shrinkToFit(priceText_, kBuyX - 45 - kPriceX - 4);
    // Locked while the bakery theme is not bought; the title follows.
    const bakeryList::BakeryRecord* b = bakeryList::find(rt, bakery_);
    // A missing bakery record locks the row just as an unbought theme does.
    forceDark_ = !b || b->boughtDate == "N/A";
    placeTitle();
    // The row's colours follow what it costs.
    reloadItemBackground();
}

// Refreshes the look from the cached price and lock, without working out prices or texts again. It
// serves both the full reload and the screen's recolouring when only the balance matters.
void BakeryRow::reloadItemBackground() {
    const Globals& gl = rt_->globals();
    picture_->setLocked(forceDark_);
    for (pf::DisplayObject* o : {static_cast<pf::DisplayObject*>(buy_), static_cast<pf::DisplayObject*>(priceIcon_),
                                 static_cast<pf::DisplayObject*>(priceText_),
                                 static_cast<pf::DisplayObject*>(production_->group())})
        o->isVisible = !forceDark_;
    if (forceDark_) {
        tieredrows::setDark(background_, true);
        // A locked row is dark whatever the balance; its price text is hidden, so its colour can
        // wait.
        return;
    }
    // The same test as in Screen::buy(), so the colour and the purchase agree: a price equal to
    // the balance can be paid, and one that is not a number counts as too dear.
    const bool short_ = !(price_ <= game::getCookieCount(*rt_));
    tieredrows::setDark(background_, short_);
    priceText_->setFillColor(short_ ? pf::Color{static_cast<float>(gl.cantAffordRedText), 0, 0, 1} : gl.secText);
}

// ---- the screen -------------------------------------------------------------------------------------

BakeryRow* Screen::row(std::string_view name) const {
    // Goes through the rows in order; a name without a row gives null, which the caller has to
    // check.
    for (BakeryRow* r : rows_)
        if (r->name() == name) return r;
    return nullptr;
}

void Screen::reloadAll() {
    for (BakeryRow* r : rows_) r->reloadData();
    // The total comes from the scene's income figure, so that has to be recomputed before this
    // runs.
    total_->redo("dark", "Total +" + numberformat::formatNumber(game::getDarkCookieCps(*rt_), "Short"), "/sec");
}

void Screen::reloadItemBackgrounds() {
    for (BakeryRow* r : rows_) r->reloadItemBackground();
}

// Buys the whole batch or nothing. With a quantity of 5 and 12 owned, the row's price is taken
// once, the count is saved as 17 and the statistic rises by 5.
void Screen::buy(BakeryRow& row) {
    Runtime& rt = *rt_;
    if (row.forceDarkBackground()) return;  // the locked look hides BUY, so this only guards
    const double balance = game::getCookieCount(rt);
    const double price = row.price();
    const int q = buyQuantity_;
    // Tells the player what is missing and leaves before anything is changed: a price of 1500 with
    // 1200 in hand asks for 300 more.
    if (!(price <= balance)) {
        soundmanager::playSound(rt, "notenough");
        shake::create(rt, {.duration = 0.2, .amount = 3, .group = row.group()});
        (void)screens::open(
            rt, "storetimewarppopup",
            {.arg = "You need " + numberformat::formatNumber(price - balance, "Short") + " more cookies"});
        return;
    }
    soundmanager::playSound(rt, "buy");
    shake::cancel(rt);
    // The purchase itself, all at once: the price, the units and their keys, the piggy bank.
    game::modifyCookieCount(rt, -price);
    bl::setQuantityOwned(rt, row.name(), row.record().quantityOwned + q);
    settings::saveVar(rt, "StatTotalSpecialStructsBought",
                      settings::loadNumber(rt, "StatTotalSpecialStructsBought", 0) + q);
    tipjarmanager::increaseTipJarValue(rt, kPiggyBankPerUnit * q);
    // Then what the player sees.
    const pf::Point at = tieredrows::centreOf(row.buyLabel());
    helper::showParticleExplosion(rt, "normal", at.x, at.y);
    // Income first, since reloadAll() writes the new total, and then every row, because the
    // smaller balance can turn other rows dark too.
    game::recalculateDarkCps(rt);
    reloadAll();
    tieredfloats::riseCopy(rt, *row.picture().picture(), row.record().imgW + 2, row.record().imgH + 2);
    analytics::logEvent(rt, "Buy_BakeryStruct", {{"name", row.name()}});
}

Screen& create(Runtime& rt) {
    const Globals& gl = rt.globals();
    tieredlist::ListScreen& list = tieredlist::ListScreen::create(
        rt, tieredlist::tabTargetDef(rt, "bakerybuildingupgradesscreen", &tieredlist::ScrollMemory::lastSpecialStructScrollY));
    // The list owns the screen, and the callback recolours the rows without a full reload.
    Screen& s = list.own(std::make_unique<Screen>(rt, list), [](Screen& own) { own.reloadItemBackgrounds(); });
    // Read before the rows are filled, as each price depends on it.
    s.buyQuantity_ = savedBuyQuantity(rt);

    // The x1/x5/x25 toggle at the bottom left.
    s.toggle_ = &changebuyspeedquicksmallincrements::create(rt, list.group(), kSpeedKey);
    s.toggle_->group()->x = gl.minVisibleX + gl.menuCloseButtonOffset;
    s.toggle_->group()->y = gl.maxVisibleY - gl.menuCloseButtonOffset;
    s.toggle_->group()->name = "buyQuantity";
    s.toggle_->group()->addTouchListener([&rt, &s](const pf::TouchEvent& e) {
        // A touch on the toggle is taken even when it is ignored, so it does not reach the list
        // behind.
        if (e.phase != pf::Phase::Began || !s.isActive()) return true;
        s.toggle_->didTap();
        soundmanager::playSound(rt, "click");
        // The new quantity is read back from the saved key after the tap, and the reload then
        // prices every row for it.
        s.buyQuantity_ = savedBuyQuantity(rt);
        s.reloadAll();
        return true;
    });

    s.bar_ = list.buildTabBar("bakerybuildingupgradesscreen");
    list.addHeaderBanner(220);
    s.total_ = &helper::makeCurrencyTextLarge(rt, list.group(), "dark", "Total +0", "/sec");
    s.total_->group()->x = gl.WIDTH / 2;
    s.total_->group()->y = list.headerY();
    s.total_->group()->name = "totalLabel";

    const std::vector<std::string>& order = bl::bakeryStructTable(rt);
    for (std::size_t i = 0; i < order.size(); ++i) {
        pf::Group* g = list.addItemAt(kFirstRowY + kRowPitch * static_cast<double>(i), kRowHeight);
        // kNewRow counts from 1 while i counts from 0, hence the + 1.
        s.rows_.push_back(
            &g->attach(std::make_unique<BakeryRow>(rt, s, g, order[i], static_cast<int>(i) + 1 == kNewRow)));
    }
    list.finishList();

    // Needs the rows, the total and the quantity in place. The tab's target is opened last, once
    // the rows have their contents.
    s.reloadAll();
    list.openTabTarget();
    return s;
}

}  // namespace dd::bakerybuildingupgradesscreen
