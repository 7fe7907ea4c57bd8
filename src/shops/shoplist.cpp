/*
 * Lays out a shop tab's rows in a scroll view and turns touches on their buy buttons into purchase
 * attempts. makeShopList builds the list, addHeader and addRow fill its slots from the top down,
 * and finishRows then sets the scrolled length. A touch goes through the rule from buttonRule to
 * startHold or attempt, and attempt chooses between the tab's purchase step, its finished-row step
 * and a refusal. Between prepareToShow and prepareToUnload the TabList calls the affordability
 * refresh.
 */
#include "shops/shoplist.h"

#include <cmath>
#include <memory>

#include "catalogue/gamelist.h"
#include "core/currencymanager.h"
#include "core/displayoverrides.h"
#include "core/floats.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/particles.h"
#include "core/soundmanager.h"
#include "scene/balance.h"

namespace dd::shops {

double saleAmount(Runtime& rt, std::string_view saleKey) {
    const gameList::UpgradeRecord* sale = gameList::findUpgrade(rt, saleKey);
    if (!sale) return 1;
    const double amount = gameList::effectNow(*sale);
    // The rounding turns 0.7499999999999998 into 750000 millionths and so into 0.75. An infinite
    // or NaN effect counts as no sale.
    return std::isfinite(amount) ? std::round(amount * 1e6) / 1e6 : 1;
}

ShopListDef placedAt(const ListPlace& place, ShopListDef def) {
    def.parent = place.body;
    def.left = place.left;
    def.top = place.top;
    def.height = place.height;
    def.takesInput = place.takesInput;
    return def;
}

ShopList::ShopList(Runtime& rt, ShopListDef def)
    : rt_(&rt), def_(std::move(def)), tabList_(rt, [this] { reloadBackgroundImageData(); }) {}

// The timer callbacks hold this, so a running hold must end before the list goes.
ShopList::~ShopList() { stopHold(); }

ShopList& makeShopList(Runtime& rt, ShopListDef def) {
    pf::ScrollView* view = listkit::newList(
        rt, {.parent = def.parent, .left = def.left, .top = def.top, .height = def.height, .name = def.name});
    auto& list = view->attach(std::make_unique<ShopList>(rt, std::move(def)));
    // The view is set only after construction, so the constructor must not use view_; adding rows,
    // finishRows and shownTab all need it.
    list.view_ = view;
    return list;
}

namespace {

// The centre of a slot, counted from 0: slot 2 under a note bar stands at 32 + 36 + 72 * 2 = 212.
double slotY(bool noteBar, int slot) { return kFirstRowY + (noteBar ? kNoteBarRoom : 0) + kRowStep * slot; }

}  // namespace

// The header uses up a slot but does not join rows_, so the affordability refresh passes it by.
pf::Group* ShopList::addHeader(const std::string& name) {
    pf::Group* g = display::newGroup(*rt_, &view_->content());
    g->name = name;
    g->x = kListWidth / 2;
    g->y = slotY(def_.noteBar, slots_++);
    return g;
}

ChunkRow& ShopList::addRow(ChunkRowDef def) {
    const double y = slotY(def_.noteBar, slots_++);
    // The button is made with the row, so its handler finds the row through a slot filled
    // right after.
    auto slot = std::make_shared<ChunkRow*>(nullptr);
    // The rule keeps the address of the pointer inside slot, so the handler below captures slot
    // too and keeps that address valid.
    auto press = std::make_shared<screens::TapOrDrag>(buttonRule(*slot));
    def.onButton = [press, slot](const pf::TouchEvent& e) {
        if (*slot) press->handle((*slot)->buyButton(), e);
    };
    ChunkRow& row = makeChunkRow(*rt_, &view_->content(), kListWidth / 2, y, std::move(def));
    *slot = &row;
    rows_.push_back(&row);
    return row;
}

void ShopList::finishRows() {
    // With no slot taken the end is the upper edge of the first one, 32 - 72 / 2 = -4 without a
    // note bar.
    double bottom = slotY(def_.noteBar, 0) - kRowStep / 2;
    if (slots_ > 0) bottom = slotY(def_.noteBar, slots_ - 1) + kRowHeight / 2;
    listkit::endAfter(view_, bottom, kSpaceBelowRows);
}

bool ShopList::shownTab() const { return view_->alpha == 1; }

void ShopList::prepareToShow() {
    if (beforeShow_) beforeShow_();
    tabList_.prepareToShow();
    if (onShow_) onShow_();
}

void ShopList::prepareToUnload() {
    tabList_.prepareToUnload();
    // A hold still running as the panel closes ends here, or its timer would go on ticking behind
    // the closed panel.
    stopHold();
}

void ShopList::reloadBackgroundImageData() {
    if (!shownTab()) return;
    // Read once, so the rows coloured by price in one pass are judged against the same amount.
    const double have = balance();
    for (ChunkRow* row : rows_) {
        if (def_.reloadItemBackground) def_.reloadItemBackground(*row);
        else row->colourPrice(have);
    }
}

double ShopList::balance() const {
    return def_.currency == Currency::Cookies ? game::getCookieCount(*rt_)
                                              : currencymanager::getCurrencyAvailableHard(*rt_);
}

// ---- buying --------------------------------------------------------------------------------------

void ShopList::attempt(ChunkRow& row) {
    // A price that is not a number, or a finished record, is never within the balance.
    if (row.finished() && def_.finishedAttempt) {
        def_.finishedAttempt(row);
    } else if (!row.finished() && row.cost() <= balance()) {
        if (def_.purchase) def_.purchase(row);
    } else {
        refuse(row);
    }
    if (afterAttempt_) rt_->engine().guard("shop attempt: the tab's last step", [&] { afterAttempt_(row); });
    // Lists with vibrateOnRelease have their second vibration in onTap instead.
    if (effectsOn() && !def_.vibrateOnRelease) helper::buttonHaptics(*rt_);
    // The counter moves last, because the vibration above, and a purchase step that asks
    // effectsOn, must see this attempt's number. Refused attempts count too: 3 becomes 4, and 7 %
    // 7 + 1 goes back to 1.
    if (def_.gatedEffects) attemptCounter_ = attemptCounter_ % static_cast<int>(kAttemptCycle) + 1;
}

void ShopList::purchaseEffects(ChunkRow& row) {
    purchaseSound();
    purchaseBurst(row);
}

void ShopList::purchaseSound() { soundmanager::playSound(*rt_, "buy"); }

void ShopList::purchaseBurst(ChunkRow& row) {
    const pf::Bounds b = row.buyButton()->contentBounds();
    helper::showParticleExplosion(*rt_, def_.currency == Currency::Cookies ? "normal" : "rainbow",
                                  (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
}

void ShopList::refuse(ChunkRow& row) {
    if (def_.shortage) {
        def_.shortage(row);
        return;
    }
    tieredfloats::refuse(*rt_, row.group(), def_.currency == Currency::Cookies ? kNotEnoughCookies : kNotEnoughRainbow);
}

// May be called with no hold running: empty handles are skipped, and clearing both makes holding()
// false.
void ShopList::stopHold() {
    pf::Engine& e = rt_->engine();
    if (delayTimer_) e.cancelTimer(delayTimer_);
    if (repeatTimer_) e.cancelTimer(repeatTimer_);
    delayTimer_ = {};
    repeatTimer_ = {};
    holdRow_ = nullptr;
}

screens::TapOrDragDef ShopList::buttonRule(ChunkRow*& row) {
    // The row pointer is still null here, so only its address is taken; the handlers read it when
    // a touch comes, after addRow has filled it.
    ChunkRow** slot = &row;
    return {.takesInput = [this] { return takesInput(); },
            .onDown =
                [this, slot](const pf::TouchEvent&) {
                    helper::buttonHaptics(*rt_);
                    if (def_.holdDivisor) startHold(**slot);
                },
            .onTap =
                [this, slot] {
                    if (def_.vibrateOnRelease) helper::buttonHaptics(*rt_);
                    attempt(**slot);
                },
            .onEnd =
                [this] {
                    if (def_.holdDivisor) stopHold();
                }};
}

void ShopList::startHold(ChunkRow& row) {
    stopHold();
    holdRow_ = &row;
    const Globals& gl = rt_->globals();
    // Needs holdDivisor to be set, which onDown checks. A holdToBuySpeed of 300 with a divisor of
    // 2 would repeat every 150 ms.
    const double period = gl.holdToBuySpeed / *def_.holdDivisor;
    delayTimer_ = rt_->engine().performWithDelay(gl.holdToBuyDelay, [this, period] {
        delayTimer_ = {};
        // The first repeat comes one period after the delay, so a 600 ms delay and a 150 ms period
        // give the first attempt at 750 ms. The input flag is asked again at each repeat.
        repeatTimer_ = rt_->engine().performWithDelay(period, [this] {
            if (holdRow_ && takesInput()) attempt(*holdRow_);
        }, 0);
    });
}

}  // namespace dd::shops
