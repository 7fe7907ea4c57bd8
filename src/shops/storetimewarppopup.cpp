/*
 * Sells a jump ahead in income for Rainbow Cookies, on a card over a dimmed screen. create
 * attaches the popup to a new group, builds its objects and animates it in; input opens when that
 * tween ends. A duration tap goes to choose, which stores the index and fills the result lines;
 * Yes reads that index, checks the balance and runs buy, while No only closes and reports back.
 * Both exits go through close, whose tween ends by destroying the popup, so onDone is copied out
 * beforehand.
 */
#include "shops/storetimewarppopup.h"

#include <memory>
#include <utility>

#include "core/analytics.h"
#include "core/currencymanager.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "core/tipjarmanager.h"
#include "core/utilities.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "scene/balance.h"
#include "scene/popupform.h"
#include "scene/timewarpanimation.h"

namespace dd::storetimewarppopup {
namespace {

// The y values below are offsets from the middle of the card, where body_ has its origin. The card
// is 300.8 high, so it reaches 150.4 each way, and the answer buttons at 122 with a half height of
// 25 end at 147, just inside it.
constexpr double kBackgroundW = 320 * 0.8, kBackgroundH = 376 * 0.8;
constexpr double kTitleY = -112, kTitleWidth = 220, kTitleSize = 22, kGivenTitleSize = 18;
constexpr double kButtonsY = -50, kButtonSpacing = 80, kButtonSize = 62;
constexpr double kBannerW = 68, kBannerH = 18, kCaptionSize = 14;
constexpr double kPromptY = 30, kPromptSize = 19;
constexpr double kYouGetY = 4, kCookiesY = 25, kDarkY = 45, kCostLineY = 66, kCostY = 87;
constexpr double kLineSize = 16, kAmountSize = 19, kAmountX = 10, kIconSize = 20, kIconGap = 14;
constexpr double kAnswerY = 122, kAnswerX = 50, kAnswerSize = 50;
constexpr double kButtonPop = 0.1;
const pf::Color kShortRed = pf::Color::rgb255(200, 0, 0);

// The pointer does not own the popup, which belongs to its group; the constructor sets it and the
// destructor clears it.
struct State {
    Popup* popup = nullptr;
};

}  // namespace

// titleGiven_ compares the text itself, so passing the default wording counts the same as passing
// an empty title. It reads titleText_, which therefore has to stay declared before it in the
// class.
Popup::Popup(Runtime& rt, pf::Group* group, std::string title, std::function<void()> onDone)
    : Screen(rt, group),
      titleText_(title.empty() ? kDefaultTitle : std::move(title)),
      titleGiven_(titleText_ != kDefaultTitle),
      onDone_(std::move(onDone)),
      // Fixed now: the offer pays at the income of the moment it opened.
      rate_(game::getTimeWarpRollingAverage(rt)) {
    rt.get<State>().popup = this;
}

Popup::~Popup() {
    State& s = rt_->get<State>();
    // A second offer may have opened while this one was closing, and then the pointer belongs to
    // the newer popup and must be left alone.
    if (s.popup == this) s.popup = nullptr;
}

void Popup::build() {
    Runtime& rt = *rt_;
    Globals& gl = rt.globals();
    pf::Engine& e = rt.engine();

    // A tenth larger than the visible area, so the dimming runs past every edge of the screen.
    const double w = (gl.maxVisibleX - gl.minVisibleX) * 1.1, h = (gl.maxVisibleY - gl.minVisibleY) * 1.1;
    dim_ = e.newRect(group_, gl.WIDTH / 2, gl.HEIGHT / 2, w, h);
    dim_->name = "dimLayer";
    dim_->setFillColor(pf::Color::rgb255(50, 50, 50));
    dim_->alpha = kDimAlpha;
    // Takes touches outside the card so they do not reach the screen beneath. It does nothing
    // else, so tapping there does not close the offer.
    dim_->addTouchListener([](const pf::TouchEvent&) { return true; });

    body_ = display::newGroup(rt, group_);
    body_->name = "timeWarpBody";
    body_->x = gl.WIDTH / 2;
    body_->y = gl.HEIGHT / 2;
    // The card takes the touches that miss its buttons.
    pf::Image* bg = display::newImageRect(rt, body_, "Upgrade_background.png", kBackgroundW, kBackgroundH);
    bg->name = "background";
    bg->addTouchListener([](const pf::TouchEvent&) { return true; });

    // A title handed in by the caller gets the smaller size, 18 against 22, within the same width
    // of 220.
    title_ = display::newText(rt, body_, display::TextOptions{.text = titleText_, .y = kTitleY, .width = kTitleWidth,
                                                              .font = gl.FONT,
                                                              .fontSize = titleGiven_ ? kGivenTitleSize : kTitleSize,
                                                              .align = pf::TextAlign::Center, .color = gl.priText});
    title_->name = "title";

    for (int i = 0; i < 3; ++i) {
        const Offer& offer = kOffers[static_cast<std::size_t>(i)];
        pf::Group* b = display::newGroup(rt, body_);
        b->name = std::string("duration") + offer.key;
        // Centres the row on the card: indices 0, 1 and 2 give x of -80, 0 and 80.
        b->x = kButtonSpacing * (i - 1);
        b->y = kButtonsY;
        display::newImageRect(rt, b, "GameButtons_timewarp.png", kButtonSize, kButtonSize)->name = "durationPicture";
        pf::Image* banner = display::newImageRect(rt, b, "ButtonBlackBanner.png", kBannerW, kBannerH);
        // Half the picture's size down, so the banner straddles the picture's lower edge.
        banner->y = kButtonSize / 2;
        banner->name = "durationBanner";
        pf::Text* caption = display::newText(rt, b, display::TextOptions{.text = offer.caption, .y = banner->y,
                                                                         .font = gl.FONT, .fontSize = kCaptionSize,
                                                                         .align = pf::TextAlign::Center,
                                                                         .color = gl.bannerText});
        caption->name = "durationCaption";
        // Leaves 3 units free at each end of the banner, so the caption gets 62 of its 68.
        display::shrinkToFit(caption, kBannerW - 6);
        buttons_[static_cast<std::size_t>(i)] = b;
        onTap(b, [this, i] { choose(i); });
    }

    prompt_ = display::newText(rt, body_, display::TextOptions{.text = "Select a duration above", .y = kPromptY,
                                                               .font = gl.FONT, .fontSize = kPromptSize,
                                                               .align = pf::TextAlign::Center, .color = gl.secText});
    prompt_->name = "prompt";

    result_ = display::newGroup(rt, body_);
    result_->name = "result";
    // Hidden until choose has figures to show; the prompt occupies the space meanwhile.
    result_->isVisible = false;
    display::newText(rt, result_, display::TextOptions{.text = "You'll get", .y = kYouGetY, .font = gl.FONT,
                                                       .fontSize = kLineSize, .align = pf::TextAlign::Center,
                                                       .color = gl.priText})
        ->name = "youGet";
    cookies_ = amountLine(kCookiesY, "Cookie_chocolatechip.png", "cookiesAmount", cookiesIcon_);
    dark_ = amountLine(kDarkY, "Cookie_darkchip.png", "darkAmount", darkIcon_);
    display::newText(rt, result_, display::TextOptions{.text = "It will cost you", .y = kCostLineY, .font = gl.FONT,
                                                       .fontSize = kLineSize, .align = pf::TextAlign::Center,
                                                       .color = gl.priText})
        ->name = "costLine";
    cost_ = amountLine(kCostY, "Cookie_goldchip.png", "costAmount", costIcon_);

    pf::Image* no = display::newImageRect(rt, body_, "GameButtons_no.png", kAnswerSize, kAnswerSize);
    no->name = "noButton";
    no->x = -kAnswerX;
    no->y = kAnswerY;
    onTap(no, [this] { pressNo(); });
    pf::Image* yes = display::newImageRect(rt, body_, "GameButtons_yes.png", kAnswerSize, kAnswerSize);
    yes->name = "yesButton";
    yes->x = kAnswerX;
    yes->y = kAnswerY;
    onTap(yes, [this] { pressYes(); });
}

// Makes one figure of the result group, returning the text and handing its icon back through
// picture. The text starts empty and the icon gets only its y here, because its x depends on the
// width of the number that choose writes later.
pf::Text* Popup::amountLine(double y, const char* icon, const char* name, pf::Image*& picture) {
    Runtime& rt = *rt_;
    pf::Text* t = display::newText(rt, result_, display::TextOptions{.x = kAmountX, .y = y, .font = rt.globals().FONT,
                                                                    .fontSize = kAmountSize,
                                                                    .align = pf::TextAlign::Center,
                                                                    .color = rt.globals().secText});
    t->name = name;
    picture = display::newImageRect(rt, result_, icon, kIconSize, kIconSize);
    picture->name = std::string(name) + "Icon";
    picture->y = y;
    return t;
}

// Keeps the icon just left of a centred number of any length, so it must run after each setText. A
// text 60 wide puts the icon at 10 - 30 - 14 = -34.
void Popup::placeAmount(pf::Text* text, pf::Image* picture) {
    picture->x = kAmountX - text->width() / 2 - kIconGap;
}

// Shows what a duration would give and cost without charging anything, and can be repeated to
// compare offers. The index must be 0, 1 or 2, as neither array access is range checked.
void Popup::choose(int offer) {
    Runtime& rt = *rt_;
    soundmanager::playSound(rt, "click");
    chosen_ = offer;
    const Offer& o = kOffers[static_cast<std::size_t>(offer)];
    // Income per second times the seconds of the offer: a rate of 2 over one day gives 2 * 86400 =
    // 172800.
    cookies_->setText(numberformat::formatNumber(rate_ * o.seconds, "Short"));
    // Unlike the cookie rate, the dark cookie rate is not held in a member: it is read at this
    // moment, and buy reads it once more.
    dark_->setText(numberformat::formatNumber(game::getDarkCookieCps(rt) * o.seconds, "Short"));
    cost_->setText(numberformat::formatNumber(o.cost, "Long"));
    // A balance equal to the price is enough, the same test as in pressYes. Red is only a warning
    // here; the duration is still chosen.
    const bool short_ = currencymanager::getCurrencyAvailableHard(rt) < o.cost;
    cost_->setFillColor(short_ ? kShortRed : rt.globals().secText);
    placeAmount(cookies_, cookiesIcon_);
    placeAmount(dark_, darkIcon_);
    placeAmount(cost_, costIcon_);
    prompt_->isVisible = false;
    result_->isVisible = true;

    // Input is off while the button pops and returns when the pop ends, unless the popup has begun
    // to close by then.
    input_ = false;
    showPop(rt, buttons_[static_cast<std::size_t>(offer)], {.onComplete = [this] {
                                                                if (!closing_ && alive_) input_ = true;
                                                            },
                                                            .amount = kButtonPop});
}

// Buys only with a duration chosen and enough Rainbow Cookies. Each refusal leaves the popup open
// and the balance untouched, so the player can choose again.
void Popup::pressYes() {
    Runtime& rt = *rt_;
    if (chosen_ < 0) {
        soundmanager::playSound(rt, "notenough");
        customalert::show(rt, "Select a Duration", "Choose how far ahead you'd like to time warp!");
        return;
    }
    const Offer& offer = kOffers[static_cast<std::size_t>(chosen_)];
    // Checked against the current balance and not the colour set in choose, since the balance can
    // have changed between the two taps.
    if (currencymanager::getCurrencyAvailableHard(rt) < offer.cost) {
        popupform::showShortage(rt, nullptr, popupform::kRainbowShortage);
        return;
    }
    buy(offer);
}

// Everything bought is given before any display is refreshed: a refresh that fails goes to the
// error listener and the purchase stands.
void Popup::buy(const Offer& offer) {
    Runtime& rt = *rt_;
    pf::Engine& e = rt.engine();
    // Both amounts are fixed before anything changes, so the sums credited are also the ones the
    // show receives.
    const double cookies = rate_ * offer.seconds;
    const double dark = game::getDarkCookieCps(rt) * offer.seconds;
    soundmanager::playSound(rt, "buy");
    tipjarmanager::increaseTipJarValue(rt, 1);
    currencymanager::modifyCurrencyAvailableHard(rt, -offer.cost);
    // Guarded because the price is already taken: a failure in this redraw must not keep the
    // cookies below from being credited.
    e.guard("storetimewarppopup: the Rainbow Cookie figure", [&rt] { game::reloadDarkBannerHardCurrency(rt); });
    game::modifyCookieCount(rt, cookies);
    game::modifyCookieCountDark(rt, dark);
    // Counted before the file is written, so the count is never lost with a warp already paid.
    settings::saveVar(rt, "StatTimeWarps", settings::loadNumber(rt, "StatTimeWarps", 0) + 1);
    game::saveCurrentCookies(rt);
    // Comes after the price, both credits and the count, so that one write covers the whole
    // purchase.
    settings::forceSave(rt);

    // The show can outlast this popup, so its callback holds copies of the amounts and of onDone
    // and never touches this. offer stays valid after close because it refers to the constant
    // table.
    std::function<void()> done = onDone_;
    close();
    analytics::logEvent(rt, "Do_TimeWarp", {{"days", std::to_string(offer.days)}});
    // A show that fails to start leaves the purchase as it is, already credited and saved.
    e.guard("storetimewarppopup: the time-warp show",
            [&rt, cookies, dark, done] { (void)timewarpanimation::create(rt, cookies, dark, done); });
}

void Popup::pressNo() {
    Runtime& rt = *rt_;
    soundmanager::playSound(rt, "click");
    std::function<void()> done = onDone_;
    close();
    // Called as soon as the closing tween starts, not when it ends. The test matters because
    // calling an empty std::function throws.
    if (done) done();
}

// Needs build to have run, since it starts dim_ and body_ from their hidden state and tweens both
// to full over the same 300 ms.
void Popup::open() {
    Runtime& rt = *rt_;
    beginMove();
    dim_->alpha = 0;
    body_->xScale = body_->yScale = 0.01;
    rt.engine().transitionTo(body_, pf::TweenDef{.time = kOpenMs,
                                                 .easing = pf::Easing::OutBack,
                                                 .to = {{pf::Prop::XScale, 1}, {pf::Prop::YScale, 1}},
                                                 .onComplete = [this] {
                                                     // If closing has begun, this callback must not turn
                                                     // input back on.
                                                     if (closing_) return;
                                                     input_ = true;
                                                     endMove();
                                                 }});
    rt.engine().transitionTo(dim_, pf::TweenDef{.time = kOpenMs, .to = {{pf::Prop::Alpha, kDimAlpha}}});
}

// Safe to call repeatedly: only the first call starts the tween, so destroy is scheduled once.
void Popup::close() {
    if (closing_ || !alive_) return;
    Runtime& rt = *rt_;
    closing_ = true;
    beginMove();
    // An opening tween still running would pull scale and alpha the other way, so both are stopped
    // before the closing ones start.
    rt.engine().cancelTransitions(body_);
    rt.engine().cancelTransitions(dim_);
    rt.engine().transitionTo(body_, pf::TweenDef{.time = kCloseMs,
                                                 .easing = pf::Easing::InBack,
                                                 .to = {{pf::Prop::XScale, 0.8}, {pf::Prop::YScale, 0.8},
                                                        {pf::Prop::Alpha, 0}},
                                                 .onComplete = [this] { destroy(); }});
    rt.engine().transitionTo(dim_, pf::TweenDef{.time = kCloseMs, .to = {{pf::Prop::Alpha, 0}}});
}

// The group owns the popup, so p stays valid until the group goes. build has to precede open,
// which animates the objects it makes.
void create(Runtime& rt, const std::string& title, std::function<void()> onDone) {
    pf::Group* g = display::newGroup(rt);
    g->name = "storetimewarppopup";
    auto& p = g->attach(std::make_unique<Popup>(rt, g, title, std::move(onDone)));
    p.build();
    p.open();
    analytics::logEvent(rt, "Show_Popup", {{"name", "TimeWarp"}});
}

Popup* current(Runtime& rt) { return rt.get<State>().popup; }

}  // namespace dd::storetimewarppopup
