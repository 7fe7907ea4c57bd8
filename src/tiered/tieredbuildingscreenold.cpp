/*
 * Builds a scrolling list with one row per building and runs buying and selling on it. A touch on
 * a row goes to the screen's touch handlers, then to an attempt that checks the rules and may ask
 * the player, and from there to the step that changes the balance and the building's record. The
 * rows hold pointers to these shared records and cache the price, the sell price and the lock from
 * them. After a change the row data must therefore be reloaded first and the backgrounds second,
 * as the backgrounds compare the cached price with the balance. Timers and alert answers can
 * arrive after the screen is gone, so they check a shared alive flag before they touch it.
 */
#include "tiered/tieredbuildingscreenold.h"

#include <cmath>
#include <memory>

#include "catalogue/structlist.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/floats.h"
#include "core/globals.h"
#include "core/gnmanager.h"
#include "core/listkit.h"
#include "core/numberformat.h"
#include "core/openscreen.h"
#include "core/screens.h"
#include "core/settings.h"
#include "core/shake.h"
#include "core/soundmanager.h"
#include "core/spritemanager.h"
#include "platform/engine.h"
#include "platform/nativeui/native_ui.h"
#include "scene/game.h"
#include "scene/rowparts.h"
#include "tiered/listscreen.h"

namespace dd::tieredbuildingscreenold {
namespace {

namespace bl = buildingList;

// Positions within a row are relative to its group, whose origin is the middle of the row: the
// background is placed at -155, -41 for a size of 310 by 82.
constexpr double kRowW = 310, kRowH = 82;
constexpr double kPictureX = -122, kPictureY = -10;
constexpr double kBuyLabelY = 27;
constexpr double kTitleX = -80, kTitleY = -24;
constexpr double kQuantityY = -4;
constexpr double kPriceIconX = -72, kPriceY = 16;
constexpr double kRightX = 146;
constexpr double kSellY = -2;
constexpr double kExpandY = 28;
constexpr double kExpandSize = 24;
constexpr double kCloseSize = 57;
const pf::Color kRowText = pf::Color::rgb255(35, 71, 83);
const pf::Color kSellRed = pf::Color::rgb255(220, 5, 0);
const pf::Color kLockedFill = pf::Color::rgb255(20, 20, 20);
const pf::Color kWhite{1, 1, 1, 1};

constexpr const char* kDismiss = "Dismiss";
constexpr const char* kQuickBuyTitle = "Quick Buy";
constexpr const char* kQuickBuyMessage =
    "If you want to be able to hold your finger down and repeatedly buy Structures, please turn off 'Confirm "
    "Popups' on the Settings page.";
constexpr const char* kCantBuyTitle = "Can't Buy";
constexpr const char* kCantBuyMessage = "Buy at least 1 of the previous structure to unlock this one.";

bool confirmOn(Runtime& rt) { return game::getConfirmEnabled(rt) == 1; }

// Without a native UI nothing is shown and onComplete is never called, so a purchase or sale that
// waits for confirmation does not take place.
void nativeAlert(Runtime& rt, std::string title, std::string message, std::vector<std::string> buttons,
                 std::function<void(int)> onComplete = {}) {
    if (pf::NativeUi* ui = rt.services().nativeUi)
        ui->showAlert({.title = std::move(title), .message = std::move(message), .buttons = std::move(buttons),
                       .onComplete = std::move(onComplete)});
}

// anchorX decides which part of the text sits at x: 0 the left edge, 0.5 the middle, 1 the right
// edge. Texts at kRightX use 1, so they grow to the left.
pf::Text* label(Runtime& rt, pf::Group* g, const std::string& text, double x, double y, double size,
                pf::Color colour, double anchorX) {
    pf::Text* t = display::newText(
        rt, g, display::TextOptions{.text = text, .x = x, .y = y, .font = rt.globals().FONT, .fontSize = size,
                                    .color = colour});
    t->anchorX = anchorX;
    return t;
}

// A control that keeps the touch until it is released or moves more than 10 points away.
bool beyondSlop(const pf::TouchEvent& e, double x, double y) {
    // Each axis is tested alone here, while a release is tested by straight distance. A finger
    // that moves 8 across and 8 down is not a drag, yet at about 11.3 points away its release is
    // no tap either.
    return std::fabs(e.x - x) > tieredrows::kTapSlop || std::fabs(e.y - y) > tieredrows::kTapSlop;
}

}  // namespace

// The order carries meaning: each building is locked until the one before it is owned. The names
// are also the keys for the records, the saved lifetime counts and the achievement ids.
const std::array<const char*, 20>& buildings() {
    static const std::array<const char*, 20> order{
        "CookieCutter", "Baker",      "Dispenser", "Well",        "Tree",     "Train",    "Robot",
        "Temple",       "Volcano",    "Mine",      "Storm",       "Cloner",   "Vortex",   "DarkMatter",
        "TimeMachine",  "Nanotech",   "AlienLab",  "Sun",         "Printer",  "MagicBean"};
    return order;
}

// With a base cost of 100, a growth of 1.15 and 3 owned, 100 x 1.520875 = 152.0875 gives 152. With
// nothing owned the base cost is returned as it is, without rounding.
double buyPrice(const bl::StructureRecord& r) {
    if (r.quantityOwned <= 0) return r.baseCost;
    return std::floor(r.baseCost * std::pow(r.costAddedEachTime, r.quantityOwned));
}

// Half of what the next unit would cost, not of what the last one did: in the example of 152 for
// the fourth unit, a sale with 3 owned pays 76, although the third cost 132.
double sellPrice(const bl::StructureRecord& r) { return std::floor(buyPrice(r) / 2); }

// The figure is for a single unit; the count enters only through the gold factor. With baseCps 2,
// 50 owned, the gold version bought and a boost of 2 at level 3 it is 2 x 1.5 x 8 = 24. A missing
// gold or upgrade record counts as a factor of 1.
double production(Runtime& rt, const bl::StructureRecord& r) {
    const bl::StructureRecord* gold = bl::findGold(rt, r.name);
    const double g = gold && gold->bought == 1 ? 1 + r.quantityOwned * 0.01 : 1;
    const structList::StructUpgradeRecord* u = structList::findForStructure(rt, r.name);
    const double a = u ? std::pow(u->upgradeBoostEachLevel, u->level) : 1;
    return r.baseCps * g * a;
}

// Returns the ids of lower steps along with the top one, highest first, so 57 owned gives those
// for 50 and 10. A step is thus reported again at later purchases. Below 10 the list is empty.
std::vector<std::string> achievementIds(Runtime& rt, const std::string& name, double owned) {
    std::vector<int> counts;
    if (owned >= 150) {
        counts = {200, 100, 50, 10};  // from 150 owned the top id is the one for 200
    } else if (owned >= 100) {
        counts = {100, 50, 10};
    } else if (owned >= 50) {
        counts = {50, 10};
    } else if (owned >= 10) {
        counts = {10};
    }
    std::vector<std::string> ids;
    for (int c : counts) ids.push_back(gnmanager::structureAchievementId(rt, name, c));
    return ids;
}

// ---- a row ----------------------------------------------------------------------------------------

Row::Row(Runtime& rt, Screen& screen, pf::Group* group, const std::string& name)
    : rt_(&rt), group_(group), name_(name), record_(&bl::record(rt, name)) {
    // The row keeps a pointer to the building's record, not a copy, so a later reloadData sees the
    // current count. The texts set here are placeholders until that first reload.
    group_->name = name_;
    background_ = tieredrows::newRowBackground(rt, group_, kRowW, kRowH);
    background_->x = -kRowW / 2;
    background_->y = -kRowH / 2;

    picture_ = spritemanager::newFrameImage(rt, group_, spritemanager::getStructuresSheet(rt),
                                            spritemanager::getStructuresSheetImage(rt, record_->imgName),
                                            record_->imgW, record_->imgH);
    picture_->x = kPictureX;
    picture_->y = kPictureY;
    picture_->name = "buy" + name_;
    buyLabel_ = label(rt, group_, "BUY", kPictureX, kBuyLabelY, 16, kRowText, 0.5);
    buyLabel_->name = "buyLabel" + name_;

    title_ = label(rt, group_, record_->displayName, kTitleX, kTitleY, 15, kRowText, 0);
    title_->name = "title";
    quantity_ = label(rt, group_, "Qty: 0", kTitleX, kQuantityY, 13, kRowText, 0);
    quantity_->name = "quantity";
    cookieIcon_ = display::newImageRect(rt, group_, "Cookie_chocolatechip.png", 17, 17);
    cookieIcon_->x = kPriceIconX;
    cookieIcon_->y = kPriceY;
    priceText_ = label(rt, group_, "", kPriceIconX + 12, kPriceY, 13, kRowText, 0);
    priceText_->name = "price";
    production_ = label(rt, group_, "", kRightX, kTitleY, 12, kRowText, 1);
    production_->name = "production";
    sellLabel_ = label(rt, group_, "SELL", kRightX, kSellY, 13, kSellRed, 1);
    sellLabel_->name = "sell" + name_;
    sellLabel_->isVisible = false;

    expand_ = display::newImageRect(rt, group_, "Info.png", kExpandSize, kExpandSize);
    expand_->y = kExpandY;
    expand_->name = "expand" + name_;
    expand_->isVisible = false;

    // The picture and the BUY label both buy. Each listener passes its own object, because
    // onBuyTouch gives the focus to that object and compares it with the one pressed.
    Screen* s = &screen;
    for (pf::DisplayObject* control : {static_cast<pf::DisplayObject*>(picture_), static_cast<pf::DisplayObject*>(buyLabel_)})
        control->addTouchListener([s, this, control](const pf::TouchEvent& e) {
            s->onBuyTouch(*this, control, e);
            return true;
        });
    sellLabel_->addTouchListener([s, this](const pf::TouchEvent& e) {
        s->onSellTouch(*this, e);
        return true;
    });
}

// Refreshes the cached values and texts but not the background, which reloadItemBackground sets
// afterwards from the lock and price stored here.
void Row::reloadData(const std::string* previous) {
    Runtime& rt = *rt_;
    const bl::StructureRecord& r = *record_;
    // The BUY price; the expand control once the building is owned (it stays from then on).
    price_ = buyPrice(r);
    if (r.quantityOwned > 0) expand_->isVisible = true;
    // The lock.
    const bool locked = previous && bl::record(rt, *previous).quantityOwned == 0;
    // Without a previous building the row is never locked. Only the previous building's count
    // matters, not this row's own, and since a sale leaves at least one unit, selling here cannot
    // lock the next row again.
    forceDarkBackground_ = locked;
    picture_->setFillColor(locked ? kLockedFill : kWhite);
    // The texts.
    title_->setText(locked ? "???????" : r.displayName);
    // The title gets 146 + 80 - 70 = 156 points, from -80 to 76. The production text is held to
    // 66, from 80 to 146, so the two stay 4 points apart. Fitting has to follow setText, as it
    // depends on the new text.
    display::shrinkToFit(title_, kRightX - kTitleX - 70);
    quantity_->setText("Qty: " + numberformat::formatNumber(r.quantityOwned));
    // A locked row hides only the text; price_ still holds the real price.
    priceText_->setText(locked ? kLockMarker : numberformat::formatNumber(price_));
    production_->setText(locked ? "+????? CpS" : "+" + numberformat::formatNumber(production(rt, r)) + " CpS");
    display::shrinkToFit(production_, 66);
    // SELL while owned.
    sellLabel_->isVisible = r.quantityOwned > 0;
    // The sell price while unlocked.
    if (!locked) sell_ = sellPrice(r);
}

void Row::reloadItemBackground() {
    // A balance equal to the price leaves the row light, in line with attemptPurchase, which
    // accepts an equal balance.
    tieredrows::setDark(background_, forceDarkBackground_ || game::getCookieCount(*rt_) < price_);
}

// ---- the screen ------------------------------------------------------------------------------------

Row* Screen::row(std::string_view name) const {
    // Returns null for an unknown name. Alert answers use this to find their row again by name.
    for (Row* r : rows_)
        if (r->name() == name) return r;
    return nullptr;
}

void Screen::reloadJustData() {
    const std::string* previous = nullptr;
    // The pointer handed on refers to the name stored in the preceding row, so the order of rows_
    // decides which building unlocks which.
    for (Row* r : rows_) {
        r->reloadData(previous);
        previous = &r->name();
    }
}

void Screen::reloadPositions() {
    reloadJustData();
    // With a row height of 82 the pitch leaves 3 points between rows; the twentieth row lands at
    // 48 + 19 x 85 = 1663.
    double y = kFirstRowY;
    for (Row* r : rows_) {
        r->group()->y = y;
        y += kPitch;
    }
}

void Screen::reloadBackgroundImageData() {
    // Any other alpha, even slightly below 1, makes this call do nothing.
    if (group_->alpha != 1) return;
    for (Row* r : rows_) r->reloadItemBackground();
}

void Screen::animateOn() {
    const Globals& gl = rt_->globals();
    // A slide still under way would go on moving y against the new one.
    rt_->engine().cancelTransitions(group_);
    // The start depends on the group's height, so the children must be in place before this is
    // called. The slide ends at restingY_, which is 0, where the children's own coordinates match
    // the screen's.
    group_->y = gl.maxVisibleY + group_->height() / 2 + 10;
    rt_->engine().transitionTo(group_, pf::TweenDef{.time = gl.menuTransitionTime,
                                                    .easing = gl.menuEasingStyleIn,
                                                    .to = {{pf::Prop::Y, restingY_}}});
}

void Screen::animateOff() {
    const Globals& gl = rt_->globals();
    // A running repeat would otherwise go on buying while the screen slides down.
    cancelHold();
    rt_->engine().cancelTransitions(group_);
    // The completion callback needs only the group. Removing it also ends this object, which is
    // attached to it.
    pf::Group* g = group_;
    // Nothing keeps the screen for a later slide in: it goes once it is down.
    rt_->engine().transitionTo(g, pf::TweenDef{.time = gl.menuTransitionTime,
                                               .easing = gl.menuEasingStyleOut,
                                               .to = {{pf::Prop::Y, gl.maxVisibleY + g->height() / 2 + 10}},
                                               .onComplete = [g] { g->removeSelf(); }});
}

// The handles are cleared as well as cancelled, so holding() turns false at once and a second call
// does nothing.
void Screen::cancelHold() {
    if (hold_->delay) rt_->engine().cancelTimer(hold_->delay);
    if (hold_->repeat) rt_->engine().cancelTimer(hold_->repeat);
    hold_->delay = {};
    hold_->repeat = {};
}

void Screen::onBuyTouch(Row& row, pf::DisplayObject* control, const pf::TouchEvent& e) {
    Runtime& rt = *rt_;
    pf::Engine& eng = rt.engine();
    switch (e.phase) {
        case pf::Phase::Began: {
            pressedBuy_ = control;
            buyDragged_ = false;
            downX_ = e.x;
            downY_ = e.y;
            // A press that follows another without a release would overwrite the handle of the
            // first timer, which could then no longer be cancelled.
            cancelHold();
            // With the focus set, the rest of this touch comes to the control even when the finger
            // leaves it, so the release still stops the hold.
            eng.setFocus(control, e.id);
            Row* r = &row;
            // The callbacks own a share of the hold state, so they can read alive after the screen
            // is destroyed. They must do so before using this, the row or the control.
            std::shared_ptr<Hold> hold = hold_;
            Runtime* rtp = rt_;
            hold->delay = eng.performWithDelay(kHoldDelayMs, [this, r, control, hold, rtp, id = e.id] {
                // This timer has fired, so its handle is dropped first; cancelHold then has
                // nothing stale to cancel.
                hold->delay = {};
                if (!hold->alive) return;
                // Repeated buying would raise one confirm alert after another, so the hold ends
                // here with a notice instead.
                if (confirmOn(*rtp)) {
                    soundmanager::playSound(*rtp, "notenough");
                    nativeAlert(*rtp, kQuickBuyTitle, kQuickBuyMessage, {kDismiss});
                    if (rtp->engine().focus(id) == control) rtp->engine().setFocus(nullptr, id);
                    return;
                }
                // The repeat waits one interval before its first run: a press held for 1.45
                // seconds makes attempts at about 1.1, 1.2, 1.3 and 1.4 seconds. The count of 0
                // keeps it running until it is cancelled.
                hold->repeat = rtp->engine().performWithDelay(
                    kRepeatMs,
                    [this, r, hold, rtp] {
                        if (!hold->alive) {
                            rtp->engine().cancelTimer(hold->repeat);
                            return;
                        }
                        // Going through attemptPurchase checks the lock, the balance and the
                        // confirm option afresh at each run.
                        attemptPurchase(*r);
                    },
                    0);
            });
            return;
        }
        case pf::Phase::Moved:
            // A drag hands the finger to the list and stops the hold.
            if (pressedBuy_ == control && !buyDragged_ && beyondSlop(e, downX_, downY_)) {
                // The flag stays set until the next press, so moving back to the starting point
                // does not turn a drag into a tap.
                buyDragged_ = true;
                cancelHold();
                if (eng.focus(e.id) == control) eng.setFocus(nullptr, e.id);
            }
            return;
        case pf::Phase::Ended: {
            cancelHold();
            if (eng.focus(e.id) == control) eng.setFocus(nullptr, e.id);
            // The press must have begun on this same object: going down on the picture and up on
            // the label buys nothing, though both belong to one row.
            const bool act = pressedBuy_ == control && !buyDragged_ &&
                             std::hypot(e.x - downX_, e.y - downY_) < tieredrows::kTapSlop;
            pressedBuy_ = nullptr;
            if (act) attemptPurchase(row);
            return;
        }
        case pf::Phase::Cancelled:
            cancelHold();
            pressedBuy_ = nullptr;
            return;
    }
}

void Screen::onSellTouch(Row& row, const pf::TouchEvent& e) {
    // SELL has no hold and takes no focus; it acts on release only. Its press state is kept apart
    // from that of BUY, so a touch on one does not disturb the other.
    switch (e.phase) {
        case pf::Phase::Began:
            pressedSell_ = row.sellLabel();
            sellDragged_ = false;
            sellX_ = e.x;
            sellY_ = e.y;
            return;
        case pf::Phase::Moved:
            if (beyondSlop(e, sellX_, sellY_)) sellDragged_ = true;
            return;
        case pf::Phase::Ended: {
            const bool act = pressedSell_ == row.sellLabel() && !sellDragged_ &&
                             std::hypot(e.x - sellX_, e.y - sellY_) < tieredrows::kTapSlop;
            pressedSell_ = nullptr;
            if (act) attemptSale(row);
            return;
        }
        case pf::Phase::Cancelled:
            pressedSell_ = nullptr;
            return;
    }
}

void Screen::attemptPurchase(Row& row) {
    Runtime& rt = *rt_;
    // The lock is checked before the price, since a locked row keeps its real price and the
    // balance may well cover it.
    if (row.locked()) {
        nativeAlert(rt, kCantBuyTitle, kCantBuyMessage, {kDismiss});
        soundmanager::playSound(rt, "notenough");
        shake::create(rt, {.duration = 0.2, .amount = 3, .group = row.group()});
        return;
    }
    if (row.price() <= game::getCookieCount(rt)) {
        if (confirmOn(rt)) {
            // The answer can come much later, so the callback takes the name by value and looks
            // the row up again rather than keeping a reference to it.
            const std::string name = row.name();
            nativeAlert(rt, "Confirm", "Are you sure you want to buy a " + row.record().displayName + "?", {"No", "Yes!"},
                        [this, name, hold = hold_](int button) {
                            // Buttons count from 1, so 2 is "Yes!". The alive flag is tested
                            // before this is used.
                            if (button != 2 || !hold->alive) return;
                            if (Row* r = this->row(name)) buyOne(*r);
                        });
        } else {
            buyOne(row);
        }
        return;
    }
    tieredfloats::refuse(rt, row.group(), tieredfloats::kNotEnoughCookies);
}

void Screen::buyOne(Row& row) {
    Runtime& rt = *rt_;
    const double price = row.price();
    // The price is looked at again: an answer to an alert may come when the balance has changed.
    if (row.locked() || !(price <= game::getCookieCount(rt))) {
        // Because the test is a negated <=, a price or balance that is not a number is refused
        // too.
        tieredfloats::refuse(rt, row.group(), tieredfloats::kNotEnoughCookies);
        return;
    }
    soundmanager::playSound(rt, "buy");
    // Stops a shake that an earlier attempt on a locked row may have left running.
    shake::cancel(rt);
    // The price and the unit together.
    game::modifyCookieCount(rt, -price);
    bl::setQuantityOwned(rt, row.name(), row.record().quantityOwned + 1);
    tieredfloats::riseCopy(rt, *row.picture(), row.record().imgW, row.record().imgH);
    // Comes after the new count is stored, since one purchase can change two rows: going from 0 to
    // 1 Baker raises the Baker's price and unlocks the Dispenser.
    reloadJustData();
    reloadBackgroundImageData();
    game::recalculateCps(rt);
    const double owned = row.record().quantityOwned;
    const std::string lifetimeKey = "LifeTimeQuantity" + row.name();
    // Keeps the highest count ever reached, not the number of purchases. After 12 owned, selling
    // down to 10 and buying one back leaves 12 saved.
    if (settings::loadNumber(rt, lifetimeKey, 0) < owned) settings::saveVar(rt, lifetimeKey, owned);
    for (const std::string& id : achievementIds(rt, row.name(), owned)) gnmanager::unlockAchievement(rt, id);
}

void Screen::attemptSale(Row& row) {
    Runtime& rt = *rt_;
    // Two or more can be sold, a single unit brings the notice, and with none owned nothing
    // happens.
    const double owned = row.record().quantityOwned;
    if (owned > 1) {
        if (confirmOn(rt)) {
            const std::string name = row.name();
            nativeAlert(rt, "Confirm",
                        "Are you sure you want to sell a " + row.record().displayName + " for\n" +
                            numberformat::formatNumber(row.sell()) + "\ncookies?",
                        {"No", "Yes!"}, [this, name, hold = hold_](int button) {
                            if (button != 2 || !hold->alive) return;
                            if (Row* r = this->row(name)) sellOne(*r);
                        });
        } else {
            sellOne(row);
        }
    } else if (owned == 1) {
        customalert::show(rt, "Oops!", "You can't sell your last structure!");
    }
}

void Screen::sellOne(Row& row) {
    Runtime& rt = *rt_;
    // The last unit is never sold, also when an alert's answer comes after another sale.
    if (row.record().quantityOwned <= 1) return;
    soundmanager::playSound(rt, "buy");
    // The amount has to be taken before the reload below, which works it out for the smaller
    // count: in the example with a base of 100 and a growth of 1.15, the sale at 3 owned pays 76
    // and the next one would pay 66.
    game::modifyCookieCount(rt, row.sell());
    // The saved lifetime count is left alone, as a sale does not lower the highest number reached.
    bl::setQuantityOwned(rt, row.name(), row.record().quantityOwned - 1);
    reloadJustData();
    reloadBackgroundImageData();
    game::recalculateCps(rt);
}

Screen& create(Runtime& rt) {
    const Globals& gl = rt.globals();
    pf::Engine& e = rt.engine();
    pf::Group* g = display::newGroup(rt);
    g->name = kModule;
    // The group owns the screen from here on, so the reference returned at the end is valid only
    // while the group exists.
    Screen& s = g->attach(std::make_unique<Screen>(rt, g));

    // The dim layer, from the top of the content down; it swallows every touch.
    pf::Shape* dim = e.newRect(g, (gl.minVisibleX + gl.maxVisibleX) / 2, (gl.contentTopOfScreenOffset + gl.maxVisibleY) / 2,
                               gl.maxVisibleX - gl.minVisibleX, gl.maxVisibleY - gl.contentTopOfScreenOffset);
    dim->setFillColor(pf::Color::rgb255(50, 50, 50));
    dim->alpha = 0.45;
    dim->name = "dimLayer";
    dim->addTouchListener([](const pf::TouchEvent&) { return true; });
    s.dim_ = dim;

    // The list.
    const double top = gl.minVisibleY + kListTopOffset;
    s.list_ =
        listkit::newList(rt, {.parent = g, .top = top, .height = listkit::aboveBackButton(rt) - top, .name = "list"});
    Screen* self = &s;
    // The host needs the list, and the rows register their expand controls with the host, so it is
    // created between the two.
    s.host_ = &tieredhost::Host::create(rt, {.form = tieredhost::findHostForm(kModule),
                                             .list = s.list_,
                                             .onChange =
                                                 [self] {
                                                     self->reloadJustData();
                                                     self->reloadBackgroundImageData();
                                                 }});
    for (const char* name : buildings()) {
        // Each row is owned by its own group inside the list's content; rows_ holds plain pointers
        // in list order.
        pf::Group* rowGroup = display::newGroup(rt, &s.list_->content());
        rowGroup->x = listkit::kMiddle;
        Row& r = rowGroup->attach(std::make_unique<Row>(rt, s, rowGroup, name));
        s.host_->addExpandControl(r.expand(), rowGroup);
        s.rows_.push_back(&r);
    }

    // The close button.
    pf::Image* close = display::newImageRect(rt, g, "GameButtons_fullreset.png", kCloseSize, kCloseSize);
    close->x = gl.maxVisibleX - gl.menuCloseButtonOffset;
    close->y = gl.maxVisibleY - gl.menuCloseButtonOffset;
    close->name = "closeButton";
    close->addTouchListener([&rt, self](const pf::TouchEvent& t) {
        // The button acts as soon as the finger goes down. The later phases are swallowed, so one
        // touch starts the slide out only once.
        if (t.phase != pf::Phase::Began) return true;
        soundmanager::playSound(rt, "click");
        self->animateOff();
        (void)screens::open(rt, "upgradesscreennew");
        return true;
    });
    s.close_ = close;

    s.reloadJustData();
    s.reloadPositions();
    // The last row's middle at 1663, plus half a row, 41, plus 20 of room gives a scroll height of
    // 1724.
    s.list_->setScrollHeight(kFirstRowY + (buildings().size() - 1) * kPitch + kRowH / 2 + kRoomUnderLastRow);
    // reloadBackgroundImageData works only at an alpha of exactly 1, so the menu's own alpha is
    // set after it has run. With the two swapped, the rows could open without their dark or light
    // state.
    g->alpha = 1;
    s.reloadBackgroundImageData();
    s.animateOn();
    g->alpha = gl.menuAlpha;
    return s;
}

}  // namespace dd::tieredbuildingscreenold
