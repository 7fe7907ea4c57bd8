/*
 * Runs the boosts popup, with a gift and a time warp paid in Rainbow Cookies and an income boost
 * given for a video. create builds the rows and then opens the form, whose timer keeps the video
 * row in step with the clock and with video availability. The paid actions check the balance, take
 * the price, grant the goods and only then refresh the display. Work that finishes later, the
 * video grant and the time warp's answer, may outlive the popup, so it works from copied values
 * and object ids and touches the popup's members only while its token lives.
 */
#include "scene/boostscreen.h"

#include <cmath>
#include <cstdio>

#include "core/admanager.h"
#include "core/currencymanager.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "core/spritemanager.h"
#include "platform/display.h"
#include "scene/customalertdailygift.h"
#include "scene/game.h"
#include "scene/setters.h"

namespace dd::boostscreen {
namespace {

constexpr double kCardH = 335;
constexpr double kRowW = 260, kRowH = 70, kFirstRowBelowTop = 85, kRowStep = 80;
constexpr double kIconSize = 60, kIconInset = 7;
constexpr double kButtonFromRight = 40;
constexpr double kTextWidth = 110;
constexpr double kFlashMs = 300, kFlashLow = 0.4, kNoVideoAlpha = 0.5;

const pf::Color kWhite{1, 1, 1, 1};

// Whole epoch seconds, the unit in which BoostExpireTime is saved and compared.
double now(Runtime& rt) { return static_cast<double>(rt.services().clock->epochSeconds()); }

// Runs a display refresh apart from the purchase it follows: whatever it does, what was bought
// stays bought, and an error goes to the error listener.
void refreshApart(Runtime& rt, const char* what, const std::function<void()>& fn) { rt.engine().guard(what, fn); }

void useTimeWarp(Runtime& rt, double amount, pf::ObjectId rowId);

}  // namespace

// 90 minutes make 15 tenths and read "1.5"; 60 make 10 tenths and read "1", without a decimal.
std::string hoursText(double minutes) {
    // Tenths of an hour, rounded half up: minutes / 6.
    const long long tenths = static_cast<long long>(std::floor(minutes / 6 + 0.5));
    if (tenths % 10 == 0) return std::to_string(tenths / 10);
    // llabs keeps a second minus sign out of the digit after the point when the value is negative.
    return std::to_string(tenths / 10) + "." + std::to_string(std::llabs(tenths % 10));
}

std::string videoBoostText(double factor, double minutes) {
    const std::string hours = hoursText(minutes);
    // The singular follows the rounded text and not the minutes: 58 minutes round to 10 tenths, so
    // they too read "1 hour."
    return "Watch a short video and get a " + helper::formatNumber(factor) + "x boost for " + hours +
           (hours == "1" ? " hour." : " hours.");
}

std::string timeLeftText(double seconds) {
    // Zero, negative and NaN inputs all become 0. 3725.9 is cut to 3725 and reads "01:02:05"; the
    // hours are not wrapped at a day, so 100 hours read "100:00:00".
    const long long s = seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", s / 3600, s % 3600 / 60, s % 60);
    return buf;
}

BoostPopup::BoostPopup(Runtime& rt, pf::Group* group) : popupform::PopupForm(rt, group) {}

// The row's number indexes kNames, kPresses, rows_ and buttons_ alike, so the two tables must keep
// the order of the Row enum.
void BoostPopup::buildRow(Row r, const char* icon, const char* title, const std::string& text, double y) {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Engine& e = rt.engine();
    const int i = static_cast<int>(r);
    static const char* const kNames[] = {"giftDeliveryRow", "videoBoostRow", "timeWarpRow"};
    pf::Group* row = display::newGroup(rt, panel());
    row->name = kNames[i];
    row->y = y;
    rows_[i] = row;
    e.newRoundedRect(row, 0, 0, kRowW, kRowH, 10)->setFillColor(pf::Color::rgb255(226, 188, 156));

    namespace sm = spritemanager;
    pf::Image* picture = sm::newFrameImage(rt, row, sm::getGameUpgradesSheet(rt), sm::getGameUpgradesSheetImage(rt, icon),
                                           kIconSize, kIconSize);
    picture->name = "rowIcon";
    // Positions count from the row's centre: the icon's centre is at -130 + 7 + 30 = -93 and the
    // text starts at -130 + 7 + 60 + 5 = -58.
    picture->x = -kRowW / 2 + kIconInset + kIconSize / 2;
    const double textLeft = -kRowW / 2 + kIconInset + kIconSize + 5;
    const double titleY = -kRowH / 2 + 15 + g.fontOffset;
    pf::Text* heading = display::newText(rt, row, {.text = title, .font = g.FONT, .fontSize = 16,
                                                   .align = pf::TextAlign::Left, .color = g.secText});
    heading->name = "rowTitle";
    heading->anchorX = 0;
    heading->x = textLeft;
    heading->y = titleY;
    pf::Text* line = display::newText(rt, row, {.text = text, .width = kTextWidth, .font = g.FONT, .fontSize = 10,
                                                .align = pf::TextAlign::Left, .color = kWhite});
    line->name = "rowText";
    line->anchorX = 0;
    line->x = textLeft;
    line->y = titleY + 32;
    // Kept for this row alone, so that its text can be reached after the build.
    if (r == Row::VideoBoost) videoText_ = line;

    using Press = void (BoostPopup::*)();
    static constexpr Press kPresses[] = {&BoostPopup::pressGiftDelivery, &BoostPopup::pressVideoBoost,
                                         &BoostPopup::pressTimeWarp};
    const Press act = kPresses[i];
    // One handler serves all three rows by calling through the member pointer picked above.
    pf::Group* button = helper::makeBasicButton(rt, row, "GenericButton", g.btnChunkWidth, g.btnChunkHeight,
                                                onRelease([this, act] { (this->*act)(); }));
    button->name = "rowButton";
    button->x = kRowW / 2 - kButtonFromRight;
    buttons_[i] = button;
    if (r == Row::VideoBoost) {
        // Belongs to the row and not to the button, so the countdown can stay visible while
        // refreshVideoRow hides the button.
        watchLabel_ = display::newText(rt, row, {.text = "Watch", .x = button->x, .font = g.FONT, .fontSize = 13,
                                                 .align = pf::TextAlign::Center, .color = g.secText});
        watchLabel_->name = "watchLabel";
    } else {
        const double price = r == Row::GiftDelivery ? kGiftDeliveryPrice : kTimeWarpPrice;
        helper::CurrencyText& cost = helper::makeCurrencyTextSmall(rt, row, "rainbow", "", helper::formatNumber(price));
        cost.group()->name = "rowPrice";
        cost.group()->x = button->x;
    }
}

void BoostPopup::build() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    buildForm({.title = "Boosts", .height = kCardH, .centreY = g.HEIGHT / 2 + 15});
    group_->name = "boostscreen";
    // Read once: what the popup offers stays as it was when it opened.
    boostFactor_ = game::amountOf(rt, "EpicVideoAdBoost");
    boostMinutes_ = game::amountOf(rt, "EpicVideoAdDuration");
    // A save without this key gives 0, which lies before the present time, so the row starts with
    // no boost running.
    boostExpireTime_ = settings::loadNumber(rt, "BoostExpireTime", 0);
    videoBoostsUsed_ = settings::loadNumber(rt, "VideoBoostsUsed", 0);

    // The rows' centres lie 85, 165 and 245 points below the panel's top.
    const double first = top() + kFirstRowBelowTop;
    buildRow(Row::GiftDelivery, "GameUpgrades_dailygift", "Gift Delivery", "Instantly receive a gift that contains prizes.",
             first);
    buildRow(Row::VideoBoost, "GameUpgrades_videoboost", "Video Boost", videoBoostText(boostFactor_, boostMinutes_),
             first + kRowStep);
    buildRow(Row::TimeWarp, "GameUpgrades_timewarp", "Time Warp",
             "Instantly receive " + helper::formatNumber(kTimeWarpSeconds / 3600) + " hours worth of cookies.",
             first + 2 * kRowStep);

    closeButton_ = helper::makeBasicButton(rt, panel(), "GenericButtonRed", 70, 36, onRelease([this] { close(); }));
    closeButton_->name = "closeButton";
    // Enlarges the 70 x 36 button to 84 x 43.2; the label below is a child of the panel, so it
    // keeps its own size.
    closeButton_->xScale = closeButton_->yScale = 1.2;
    closeButton_->y = bottom() - 30;
    display::newText(rt, panel(), {.text = "Close", .y = closeButton_->y, .font = g.FONT, .fontSize = 24,
                                   .align = pf::TextAlign::Center, .color = kWhite})
        ->name = "closeLabel";

    // Needs the video row's button and label, so it comes after the rows. It also gives the row
    // its proper state before the first timer tick.
    refreshVideoRow();
}

void BoostPopup::open() {
    // Moves the countdown on and picks up a boost that ends or a video that becomes available
    // while the popup is shown.
    startTimer(kRefreshMs, [this] { refreshVideoRow(); }, 0);
    openForm();
}

void BoostPopup::close() {
    if (closing()) return;
    // Each flash step starts the next when it completes, so the chain is broken before the form
    // begins to close.
    stopFlashing();
    stopTimersAndListeners();
    closeForm();
}

// ---- Gift Delivery ---------------------------------------------------------------------------

void BoostPopup::pressGiftDelivery() {
    Runtime& rt = *rt_;
    // Nothing is charged or created on a shortage; the row only shows it.
    if (currencymanager::getCurrencyAvailableHard(rt) < kGiftDeliveryPrice) {
        popupform::showShortage(rt, row(Row::GiftDelivery));
        return;
    }
    currencymanager::modifyCurrencyAvailableHard(rt, -kGiftDeliveryPrice);
    // What was bought: the gift popup's build takes its streak step and holds its prize.
    customalertdailygift::create(rt);
    // Guarded because the price is paid and the gift made by now: an error in redrawing the figure
    // must not undo or interrupt that.
    refreshApart(rt, "boostscreen: the Rainbow Cookie figure", [&rt] { game::reloadHardCurrencyText(rt); });
    soundmanager::playSound(rt, "buy");
}

// ---- Video Boost -----------------------------------------------------------------------------

void BoostPopup::pressVideoBoost() {
    Runtime& rt = *rt_;
    soundmanager::playSound(rt, "click");
    // Without a video the press ends in the alert, and no grant is scheduled.
    if (!admanager::isVideoAvailable(rt)) {
        customalert::show(rt, "No Videos", "There are no videos available right now.\n\nPlease check back later.");
        return;
    }
    helper::LoadingPanel& loading = helper::makeLoadingGroup(rt);
    loading.startLoading();
    admanager::showVideoAd(rt);
    // The grant comes by its own timer, whatever became of the video.
    const pf::ObjectId panelId = loading.group()->id();
    // The weak token tells the delayed grant whether the popup still exists; `this` may be used
    // only while it has not expired.
    const std::weak_ptr<int> alive = aliveToken_;
    // Copied because the member may be gone by the time of the grant.
    const double minutes = boostMinutes_;
    Runtime* r = &rt;
    // Scheduled on the engine and not with startTimer, since close() stops the popup's own timers
    // and would cancel the grant with them.
    rt.engine().performWithDelay(kGrantDelayMs, [this, r, panelId, alive, minutes] {
        Runtime& rt = *r;
        // Counts from the moment of the grant: with the clock at 1000 and 30 minutes, the boost
        // expires at 2800. The new time replaces the stored one and is not added to it.
        const double expires = now(rt) + minutes * 60;
        // Read from the settings and not from videoBoostsUsed_, which cannot be relied on once the
        // popup has closed.
        const double used = settings::loadNumber(rt, "VideoBoostsUsed", 0) + 1;
        settings::saveVar(rt, "BoostExpireTime", expires);
        settings::saveVar(rt, "VideoBoostsUsed", used);
        // Brings an open popup's copies up to date, so its next refresh switches to the countdown.
        if (!alive.expired()) {
            boostExpireTime_ = expires;
            videoBoostsUsed_ = used;
        }
        refreshApart(rt, "boostscreen: the loading panel", [&rt, panelId] {
            // Looked up by id, as the panel may already have been removed; then there is nothing
            // to do.
            if (pf::DisplayObject* g = rt.engine().findById(panelId)) g->removeSelf();
        });
    });
}

// Picks one of three states in order of priority: a running boost shows its countdown, a missing
// video dims the row, and otherwise the button flashes.
void BoostPopup::refreshVideoRow() {
    Runtime& rt = *rt_;
    pf::Group* b = button(Row::VideoBoost);
    const double t = now(rt);
    if (boostExpireTime_ > t) {
        // Must come before the button is hidden, because stopFlashing sets both alphas back to 1.
        // That same reset leaves the countdown fully visible.
        stopFlashing();
        b->alpha = 0;
        watchLabel_->setText(timeLeftText(boostExpireTime_ - t));
        return;
    }
    // Replaces the last countdown text once a boost has run out.
    watchLabel_->setText("Watch");
    if (!admanager::isVideoAvailable(rt)) {
        stopFlashing();
        b->alpha = watchLabel_->alpha = kNoVideoAlpha;
        return;
    }
    // A flash in progress is left alone; resetting the alphas on each tick would make the pulse
    // jump.
    if (flashing_) return;
    b->alpha = watchLabel_->alpha = 1;
    startFlashing();
}

void BoostPopup::startFlashing() {
    flashing_ = true;
    flashStep();
}

void BoostPopup::flashStep() {
    // Ends the chain if a completion still arrives after stopFlashing.
    if (!flashing_) return;
    pf::Engine& e = rt_->engine();
    pf::Group* b = button(Row::VideoBoost);
    // The button's alpha says which half of the pulse comes next: from 1 it fades to 0.4, and from
    // anything else it returns to 1.
    const double target = b->alpha != 1 ? 1 : kFlashLow;
    e.transitionTo(watchLabel_, pf::TweenDef{.time = kFlashMs, .to = {{pf::Prop::Alpha, target}}});
    // Only the button's tween carries the callback. The label's tween takes the same time, so one
    // chain drives both and no step is started twice.
    e.transitionTo(b, pf::TweenDef{.time = kFlashMs, .to = {{pf::Prop::Alpha, target}}, .onComplete = [this] { flashStep(); }});
}

void BoostPopup::stopFlashing() {
    pf::Engine& e = rt_->engine();
    pf::Group* b = button(Row::VideoBoost);
    // Both tweens are cancelled before the alphas are set, or a running one would overwrite the
    // values.
    e.cancelTransitions(b);
    e.cancelTransitions(watchLabel_);
    flashing_ = false;
    b->alpha = watchLabel_->alpha = 1;
}

// ---- Time Warp -------------------------------------------------------------------------------

void BoostPopup::pressTimeWarp() {
    Runtime& rt = *rt_;
    // Fixed now: however long the question stays open, this is what a "yes" pays.
    const double amount = game::getTimeWarpRollingAverage(rt) * kTimeWarpSeconds;
    // The id is kept in place of a pointer, because the popup can close while the question is
    // still open.
    const pf::ObjectId rowId = row(Row::TimeWarp)->id();
    Runtime* r = &rt;
    (void)customalertyesno::create(rt, "Use Time Warp",
                                   "You will get " + helper::formatNumber(amount) + " cookies.\n\nUse Time Warp?",
                                   [r, rowId, amount](const std::string& answer) {
                                       // Any other answer leaves the balance and the cookies as
                                       // they were.
                                       if (answer == "yes") useTimeWarp(*r, amount, rowId);
                                   });
}

namespace {

// The "yes" of the time warp, whatever became of the popup meanwhile.
void useTimeWarp(Runtime& rt, double amount, pf::ObjectId rowId) {
    // The price is checked at the answer and not when the question opens, as the balance may have
    // changed in between.
    if (currencymanager::getCurrencyAvailableHard(rt) < kTimeWarpPrice) {
        popupform::showShortage(rt, rt.engine().findById(rowId));
        return;
    }
    currencymanager::modifyCurrencyAvailableHard(rt, -kTimeWarpPrice);
    game::modifyCookieCount(rt, amount);
    // Counted only after the payment has gone through, so shortages and refusals do not raise the
    // figure.
    settings::saveVar(rt, "StatTimeWarps", settings::loadNumber(rt, "StatTimeWarps", 0) + 1);
    soundmanager::playSound(rt, "buy");
    refreshApart(rt, "boostscreen: the Rainbow Cookie figure", [&rt] { game::reloadHardCurrencyText(rt); });
    customalert::show(rt, "Time Warp", "You got " + helper::formatNumber(amount) + " cookies!");
}

}  // namespace

BoostPopup& create(Runtime& rt) {
    pf::Group* g = display::newGroup(rt);
    // The group takes ownership of the popup, so the returned reference is good only as long as
    // the group keeps it.
    auto& p = g->attach(std::make_unique<BoostPopup>(rt, g));
    // Comes before open(), whose timer works on the row, button and label made here.
    p.build();
    p.open();
    return p;
}

}  // namespace dd::boostscreen
