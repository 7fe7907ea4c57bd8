/*
 * Builds the gift screen and runs its opening as a timed sequence. build() lays out the panel, the
 * gift and a hidden CONTINUE, then works out how many gifts wait. A press with at least one
 * waiting leads to open(), which sets timers for the beams, for flash() at 1000 ms and for
 * reveal() at 1100 ms. reveal() draws the prize, pays it out and saves the opened count, so the
 * screen that CONTINUE creates reads the new total. answering_ is the shared lock: it drops as an
 * opening starts and returns once the white circle has faded.
 */
#include "online/teamgifts.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/currencymanager.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/listkit.h"
#include "core/openscreen.h"
#include "core/settings.h"
#include "core/shake.h"
#include "core/shakenew.h"
#include "core/soundmanager.h"
#include "core/utilities.h"
#include "daily/giftprize.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/services.h"

namespace dd::teamgifts {
namespace {

constexpr double kPanelWidth = 320 * 0.9, kPanelHeight = 376;
constexpr double kPanelBelowCentre = 12, kPanelBelowTopLine = 5;
constexpr double kTitleBelowTop = 25, kCountBelowTitle = 23;
constexpr double kGiftSize = 140, kGiftAbovePanelCentre = 30;
constexpr double kInfoWidth = 240, kInfoBelowGift = 30;
// The panel reaches 188 below its centre, so a 56-high button centred at 180 spans 152 to 208 and
// hangs 20 over the bottom edge.
constexpr double kContinueSize = 56, kContinueBelowPanelCentre = 180;
constexpr double kBannerWidth = 65, kBannerHeight = 18, kBannerY = 20;
constexpr double kStarburstWidth = 227, kStarburstHeight = 236;
// The opposite signs turn the two starbursts against each other.
constexpr double kFirstTurn = 0.8, kSecondTurn = -0.6;
constexpr double kBeamWidth = 608, kBeamHeight = 78;
constexpr double kCircleRadius = 30;
constexpr double kTokenSize = 110, kAmountBelowToken = 16, kPrizeAboveCentre = 10;
constexpr double kDimmed = 0.5;
// Far more gifts than any player could receive; keeps the count a whole number in print.
constexpr double kMostGifts = 1e15;

pf::Text* centredText(Runtime& rt, pf::Group* parent, const std::string& text, double x, double y, double size,
                      pf::Color colour, const char* name, double width = 0) {
    pf::Text* t = display::newText(rt, parent, display::TextOptions{.text = text, .x = x, .y = y, .width = width,
                                                                     .font = rt.globals().FONT, .fontSize = size,
                                                                     .align = pf::TextAlign::Center, .color = colour});
    t->name = name;
    return t;
}

}  // namespace

// Received 5 with 2 opened gives 3; received 2 with 3 opened gives 0. A received count that isn't
// finite returns nullopt, which lets build() tell a missing count from a true zero.
std::optional<double> waitingGifts(Runtime& rt) {
    const double received = rt.globals().teamGifts;
    if (!std::isfinite(received)) return std::nullopt;
    double opened = settings::loadNumber(rt, "TeamGiftsOpened", 0);
    // A NaN left in place would slip through clamp, whose comparisons are all false for it, and
    // reach the integer cast in countLine().
    if (!std::isfinite(opened)) opened = 0;
    return std::floor(std::clamp(received - opened, 0.0, kMostGifts));
}

// The cast needs a value that fits a long long and would drop a fraction; waitingGifts() takes
// care of both by flooring and by capping at 1e15.
std::string countLine(double count) {
    if (count == 1) return "You have 1 gift";
    return "You have " + std::to_string(static_cast<long long>(count)) + " gifts";
}

// Draws twice, the amount first. An amount of 640 stays 640 unless the second draw is 2, when it
// becomes 6,400, so the results run from 100 to 10,000.
double drawPrize(pf::Random& random) {
    double amount = random.range(100, 1000);
    if (random.range(1, 20) == 2) amount *= 10;
    return amount;
}

// The gaps shrink from 165 ms to 130 and then stay at 100, so the beams come faster. The last, at
// 995, lands just ahead of the flash at kFlashMs, and a beam timed after kPrizeMs would never be
// seen because reveal() hides their group.
const std::vector<double>& beamTimes() {
    static const std::vector<double> times = {200, 365, 495, 595, 695, 795, 895, 995};
    return times;
}

GiftsScreen::GiftsScreen(Runtime& rt, screens::FullScreen& screen) : rt_(&rt), screen_(&screen) {}

// Runs from create() before the screen is shown. Children are added from back to front, so the
// order of the calls below decides what covers what.
void GiftsScreen::build() {
    Runtime& rt = *rt_;
    Globals& g = rt.globals();
    pf::Group* group = screen_->group();
    const double x = g.WIDTH / 2;
    listkit::coverField(rt, group);

    // Centres the panel slightly low, then moves it down if its top would cross the content line.
    // With a HEIGHT of 480 the centre is 252 and the top 64; an offset of 70 then gives 70 + 5 +
    // 188 = 263 and a top of 75.
    double panelY = g.HEIGHT / 2 + kPanelBelowCentre;
    if (panelY - kPanelHeight / 2 < g.contentTopOfScreenOffset)
        panelY = g.contentTopOfScreenOffset + kPanelBelowTopLine + kPanelHeight / 2;
    const double panelTop = panelY - kPanelHeight / 2;
    pf::Image* panel = display::newImageRect(rt, group, "Upgrade_background.png", kPanelWidth, kPanelHeight);
    panel->name = "giftsPanel";
    panel->x = x;
    panel->y = panelY;

    // The bursts, sparkle, info text and gift all take their height from this, and addBeam() reads
    // it again during an opening.
    giftY_ = panelY - kGiftAbovePanelCentre;
    for (std::size_t i = 0; i < 2; ++i) {
        pf::Image* burst = display::newImageRect(rt, group, "StarburstSmall.png", kStarburstWidth, kStarburstHeight);
        burst->name = "starburst";
        burst->x = x;
        burst->y = giftY_;
        burst->isVisible = false;
        burst->blend = pf::Blend::Add;
        starbursts_[i] = burst;
    }
    starbursts_[1]->xScale = starbursts_[1]->yScale = 1.1;
    // The group owns the turner and turner_ only borrows it. It starts at once, although the
    // bursts stay hidden until reveal().
    turner_ = &group->attach(std::make_unique<helper::Turner>(rt));
    turner_->add(starbursts_[0], kFirstTurn);
    turner_->add(starbursts_[1], kSecondTurn);
    turner_->start();
    sparkle_ = &helper::showStarSparkle(rt, group, 100, 100, 1, 1);
    sparkle_->group()->x = x;
    sparkle_->group()->y = giftY_;
    sparkle_->group()->isVisible = false;
    sparkle_->group()->blend = pf::Blend::Add;  // the starbursts and the sparkle are light

    title_ = centredText(rt, group, kTitle, x, panelTop + kTitleBelowTop, 24, g.priText, "giftsTitle");
    // Blank for now, since the count is worked out at the end of build().
    count_ = centredText(rt, group, "", x, title_->y + kCountBelowTitle, 17, g.secText, "giftsCount");
    info_ = centredText(rt, group, kInfo, x, giftY_ + kGiftSize / 2 + kInfoBelowGift, 17, g.secText, "giftsInfo",
                        kInfoWidth);
    // Anchored at its top edge, so a longer text such as kOpenedInfo grows downwards, away from
    // the gift.
    info_->anchorY = 0;

    // The beams of an opening shine over the card's words, from behind the gift.
    beams_ = display::newGroup(rt, group);
    beams_->name = "beams";

    gift_ = display::newImageRect(rt, group, "TeamGift.png", kGiftSize, kGiftSize);
    gift_->name = "teamGift";
    gift_->x = x;
    gift_->y = giftY_;
    screen_->onPress(gift_, [this] { pressGift(); });

    continue_ = display::newGroup(rt, group);
    continue_->name = "continueButton";
    continue_->x = x;
    continue_->y = panelY + kContinueBelowPanelCentre;
    display::newImageRect(rt, continue_, "GameButtons_swap.png", kContinueSize, kContinueSize)->name = "continuePicture";
    display::newImageRect(rt, continue_, "ButtonBlackBanner.png", kBannerWidth, kBannerHeight)->y = kBannerY;
    centredText(rt, continue_, "CONTINUE", 0, kBannerY, 12, g.bannerText, "continueLabel");
    continue_->isVisible = false;
    // reveal() makes the button visible, but answers() holds it back until the fade ends, about
    // 2100 ms after the tap (1100 + 1000).
    continue_->addTouchListener([this](const pf::TouchEvent& e) {
        if (e.phase == pf::Phase::Began && answers() && screen_->alive()) {
            rt_->engine().setFocus(nullptr, e.id);
            pressContinue();
        }
        return true;
    });

    // Back answers only while the screen does (not during an opening); the back key goes
    // through the same button.
    pf::DisplayObject* back = screen_->backButton();
    // The button's earlier listeners have to go, or they could still act on a touch while
    // answers() is false.
    back->clearTouchListeners();
    back->addTouchListener([this](const pf::TouchEvent& e) {
        if (e.phase == pf::Phase::Began && answers() && screen_->alive()) {
            rt_->engine().setFocus(nullptr, e.id);
            screen_->back();
        }
        return true;
    });

    const std::optional<double> waiting = waitingGifts(rt);
    // An unknown count is treated as no gifts, so the gift is dimmed and can't be opened, while
    // the alert gives the reason.
    waiting_ = waiting.value_or(0);
    count_->setText(countLine(waiting_));
    if (!waiting) customalert::show(rt, kNoCountTitle, kNoCountMessage);
    // Dimming is only a sign: the gift still takes presses, and pressGift() replies with the
    // shake.
    if (waiting_ < 1)
        gift_->alpha = kDimmed;
    else
        giftprize::wiggleOnce(rt, *screen_, gift_);
}

void GiftsScreen::pressGift() {
    if (!answering_) return;
    Runtime& rt = *rt_;
    if (waiting_ < 1) {
        soundmanager::playSound(rt, "notenough");
        shake::create(rt, shake::ShakeDef{.duration = 0.2, .amount = 3, .group = gift_});
        return;
    }
    soundmanager::playSound(rt, "click");
    // Cleared before open(), so a second tap during the opening stops at the check above.
    answering_ = false;
    open();
}

void GiftsScreen::open() {
    Runtime& rt = *rt_;
    pf::Engine& e = rt.engine();
    for (double at : beamTimes()) screen_->startTimer(at, [this] { addBeam(); });

    // The flash grows under the gift while the gift shrinks and trembles.
    flash_ = display::newGroup(rt, screen_->group());
    flash_->name = "flashLayer";
    // A new group lands on top of its siblings; moving it to the gift's index puts it just beneath
    // the gift.
    screen_->group()->adopt(flash_, screen_->group()->indexOf(gift_));
    circle_ = e.newCircle(flash_, gift_->x, gift_->y, kCircleRadius);
    circle_->name = "flashCircle";
    circle_->setFillColor(pf::Color{1, 1, 1, 1});
    circle_->alpha = 0;

    // The idle wiggle has to end before the resets below, or it could go on changing the gift
    // while it shrinks. The resets give the shrink a known start, wherever the wiggle was caught.
    giftprize::stopWiggle(gift_);
    e.cancelTransitions(gift_);
    gift_->rotation = 0;
    gift_->xScale = gift_->yScale = 1;
    shakenew::create(rt, shakenew::ShakeDef{.duration = 5, .amount = 1, .group = gift_});
    e.transitionTo(gift_, pf::TweenDef{.time = kFlashMs, .easing = pf::Easing::InQuad,
                                       .to = {{pf::Prop::XScale, 0.5}, {pf::Prop::YScale, 0.5}}});
    // Scale 2 takes the circle's radius from 30 to 60 while it turns from clear to solid white.
    // flash() then drives it to scale 30, a radius of 900.
    e.transitionTo(circle_, pf::TweenDef{.time = kFlashMs, .easing = pf::Easing::InQuad,
                                         .to = {{pf::Prop::Alpha, 1}, {pf::Prop::XScale, 2}, {pf::Prop::YScale, 2}}});
    screen_->startTimer(kFlashMs, [this] { flash(); });
    screen_->startTimer(kPrizeMs, [this] { reveal(); });
}

void GiftsScreen::addBeam() {
    Runtime& rt = *rt_;
    pf::Image* beam = display::newImageRect(rt, beams_, "burst-beam.png", kBeamWidth, kBeamHeight);
    beam->name = "beam";
    // The beam's left end sits on the gift's centre, so whatever the rotation, it points outwards
    // from there.
    beam->anchorX = 0;
    beam->x = rt.globals().WIDTH / 2;
    beam->y = giftY_;
    // drawPrize() later draws from the same source, so with a repeatable sequence the number of
    // beams affects which prize comes out.
    beam->rotation = rt.services().random->range(1, 360);
    soundmanager::playSound(rt, "burstimpact");
}

void GiftsScreen::flash() {
    Runtime& rt = *rt_;
    pf::Engine& e = rt.engine();
    // Ends the tremble that open() started. The call names no target, so it has to come before the
    // new shake is created.
    shakenew::cancel(rt);
    soundmanager::playSound(rt, "burstexplosion");
    soundmanager::playSound(rt, "opengift");
    // The whole screen jolts and settles within about a second.
    shakenew::create(rt, shakenew::ShakeDef{.duration = 999, .amount = 3, .autoSlowDown = true, .slowSpeed = 0.96});
    // Both tweens last 100 ms, the gap between kFlashMs and kPrizeMs, so the circle is at full
    // size and the gift has faded out about when reveal() begins.
    e.transitionTo(circle_, pf::TweenDef{.time = 100, .to = {{pf::Prop::XScale, 30}, {pf::Prop::YScale, 30}}});
    e.transitionTo(gift_, pf::TweenDef{.time = 100,
                                       .to = {{pf::Prop::XScale, 3}, {pf::Prop::YScale, 3}, {pf::Prop::Alpha, 0}}});
}

void GiftsScreen::reveal() {
    Runtime& rt = *rt_;
    Globals& g = rt.globals();
    pf::Engine& e = rt.engine();
    prize_ = drawPrize(*rt.services().random);

    prizeGroup_ = display::newGroup(rt, screen_->group());
    prizeGroup_->name = "prize";
    prizeGroup_->x = g.WIDTH / 2;
    prizeGroup_->y = g.HEIGHT / 2 - kPrizeAboveCentre;
    display::newImageRect(rt, prizeGroup_, "Medals_teamtoken.png", kTokenSize, kTokenSize)->name = "prizeToken";
    centredText(rt, prizeGroup_, "+" + helper::formatNumber(prize_, "Long"), 0, kTokenSize / 2 + kAmountBelowToken, 28,
                g.secText, "prizeAmount");
    // The prize starts at a tenth of its size and springs up after 200 ms, while the white above
    // it is still fading.
    prizeGroup_->xScale = prizeGroup_->yScale = 0.1;
    e.transitionTo(prizeGroup_, pf::TweenDef{.time = 1200, .delay = 200, .easing = pf::Easing::OutElastic,
                                             .to = {{pf::Prop::XScale, 1}, {pf::Prop::YScale, 1}}});

    title_->setText(kOpenedTitle);
    count_->setText(kOpenedCount);
    info_->setText(kOpenedInfo);
    currencymanager::modifyCurrencyAvailableBoostTokens(rt, prize_);
    // Reads the stored count afresh, as waiting_ keeps its value from build(). Without this save
    // the next screen would offer the same gift again.
    settings::saveVar(rt, "TeamGiftsOpened", settings::loadNumber(rt, "TeamGiftsOpened", 0) + 1);
    opened_ = true;

    // The order matters: the white layer goes over the prize just added and uncovers it as it
    // fades, then CONTINUE is lifted above the white.
    flash_->toFront();
    beams_->isVisible = false;
    screen_->backButton()->isVisible = false;
    continue_->isVisible = true;
    continue_->toFront();
    showPop(rt, continue_);
    for (pf::Image* burst : starbursts_) burst->isVisible = true;
    sparkle_->group()->isVisible = true;
    e.transitionTo(circle_, pf::TweenDef{.time = kFadeMs, .to = {{pf::Prop::Alpha, 0}}, .onComplete = [this] {
                                             // The circle is a child of this layer and goes with
                                             // it, so both pointers are cleared together before
                                             // the buttons answer again.
                                             flash_->removeSelf();
                                             flash_ = nullptr;
                                             circle_ = nullptr;
                                             answering_ = true;
                                         }});
}

void GiftsScreen::pressContinue() {
    Runtime& rt = *rt_;
    soundmanager::playSound(rt, "click");
    leaving();
    screen_->animateOff(screens::Side::Right);
    (void)create(rt, screens::Side::Right);
}

void GiftsScreen::leaving() {
    turner_->stop();
    sparkle_->stopSparkles();
}

GiftsScreen& create(Runtime& rt, screens::Side side) {
    screens::FullScreen& s = screens::FullScreen::create(rt, {.moduleName = "teamgifts",
                                                              .side = side,
                                                              .onBack = [&rt] {
                                                                  (void)screens::open(rt, "communityscreen",
                                                                                      screens::Side::Left);
                                                              },
                                                              .reportsToHiddenWord = false});
    // The screen takes ownership, so the returned reference lasts no longer than the screen does.
    // The lambda lets the screen call leaving() itself, so pressContinue() isn't the only way to
    // stop the effects.
    GiftsScreen& t = s.own(std::make_unique<GiftsScreen>(rt, s), [](GiftsScreen& own) { own.leaving(); });
    t.build();
    s.show();
    return t;
}

}  // namespace dd::teamgifts
