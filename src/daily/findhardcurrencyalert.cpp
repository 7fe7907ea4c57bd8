/*
 * Runs the popup for a found bag: a closed bag opens on a tap into two prize pictures, and a tap
 * on the right one pays the amount a second time. The first payment is not made here, as the
 * finder makes it before opening the popup. One class serves both kinds of bag, with a Look for
 * texts and pictures and the Member for the currency. make calls build and then open, after which
 * touches drive openBag, takeDouble and close, held in check by input_, opened_, doubled_ and
 * closing_.
 */
#include "daily/findhardcurrencyalert.h"

#include <cmath>
#include <memory>

#include "core/currencymanager.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/particles.h"
#include "core/settings.h"
#include "core/shakenew.h"
#include "core/soundmanager.h"
#include "core/spritemanager.h"
#include "core/utilities.h"
#include "daily/findhardcurrency.h"
#include "platform/display.h"
#include "scene/balance.h"

namespace dd::findhardcurrencyalert {
namespace {

// What tells the two members apart.
struct Look {
    const char* module;
    const char* closedTitle;
    const char* closedBag;
    const char* prizeFile;  // empty: the Rainbow Cookie frame of its cookie sheet
    const char* particles;
    const char* burst;
    const char* bonusMessage;
    double tapMeWidth;  // how wide the prize picture shows, which "TAP ME!" must not pass
};

constexpr Look kLootBag{"findhardcurrencyalert", "Loot Bag", "Rainbow_bag.png", "", "Cookie_goldchip.png", "rainbow",
                        "You got double the Rainbow Cookies from this Loot Bag!", 86};
constexpr Look kSpecialLootBag{"findprestigecurrencyalert", "Special Loot Bag", "LootBag_large.png",
                               "Cookie_cupcake.png", "Cookie_cupcake.png", "cupcake",
                               "You got double the Cupcakes from this Special Loot Bag!", 58};

const Look& lookOf(Member m) { return m == Member::LootBag ? kLootBag : kSpecialLootBag; }

constexpr double kPrizeSize = 90;
constexpr double kBagY = -40;
// Each picture's centre is this far from the middle, so the centres are 90 apart, the same as
// kPrizeSize, and the two pictures sit edge to edge.
constexpr double kPrizeApart = 45;
constexpr double kAmountY = 24;
constexpr double kMessageTop = 44;
constexpr double kCloseY = 130;
constexpr pf::Color kHalf{0.5f, 0.5f, 0.5f, 1};

pf::Image* prizePicture(Runtime& rt, pf::Group* parent, const Look& look) {
    if (*look.prizeFile) return display::newImageRect(rt, parent, look.prizeFile, kPrizeSize, kPrizeSize);
    // Both lookups take the same sheet number, so that the frame belongs to the sheet it is drawn
    // from.
    const int sheet = rt.globals().rainbowCookieSheet;
    return spritemanager::newFrameImage(rt, parent, spritemanager::getCookieSheet(rt, sheet),
                                        spritemanager::getCookieSheetImage(rt, "Cookie_rainbowfull", sheet), kPrizeSize,
                                        kPrizeSize);
}

// A one-line label no wider than `width`: a longer one shrinks to fit.
void fitWidth(pf::Text* t, double width) {
    // A text 120 wide at size 24 with a limit of 86 gets 24 * 86 / 120 = 17.2, rounded down to 17
    // so that it does not come out too wide.
    if (t->width() > width) t->setFontSize(std::floor(t->style().fontSize * width / t->width()));
}

}  // namespace

// The amount is read from reward_ because the parameter has been moved from by then. Members are
// initialised in the order the class declares them, so reward_ must be declared before amount_. A
// missing amount counts as 0.
RewardPopup::RewardPopup(Runtime& rt, screens::Popup& popup, Member member, LootBagReward reward)
    : rt_(&rt), popup_(&popup), member_(member), reward_(std::move(reward)), amount_(reward_.amount.value_or(0)) {}

// Creates everything at once, including what shows only after the bag is opened. Those parts are
// hidden or transparent, so openBag has only to reveal them.
void RewardPopup::build() {
    Runtime& rt = *rt_;
    Globals& gl = rt.globals();
    const Look& look = lookOf(member_);
    pf::Group* panel = popup_->content();
    panel->name = "lootBagPanel";

    title_ = giftprize::addCard(rt, panel, {.scale = 0.7, .title = look.closedTitle, .titleSize = 20, .titleWrap = 200})
                 .title;

    left_ = prizePicture(rt, panel, look);
    left_->name = "prizeLeft";
    right_ = prizePicture(rt, panel, look);
    right_->name = "prizeRight";
    // Grey marks the second prize as not yet taken; takeDouble sets it back to full colour.
    right_->setFillColor(kHalf);
    for (auto [p, x] : {std::pair{left_, -kPrizeApart}, std::pair{right_, kPrizeApart}}) {
        p->x = x;
        p->y = kBagY;
        p->isVisible = false;
    }
    tapMe_ = display::newText(rt, panel, display::TextOptions{.text = "TAP ME!", .x = kPrizeApart, .y = kBagY,
                                                              .font = gl.FONT, .fontSize = 24,
                                                              .align = pf::TextAlign::Center});
    tapMe_->name = "tapMe";
    fitWidth(tapMe_, look.tapMeWidth);
    tapMe_->isVisible = false;

    // Added after the prize pictures and so drawn over them. At scale 1.2 it shows 108 wide.
    pf::Image* bag = display::newImageRect(rt, panel, look.closedBag, kPrizeSize, kPrizeSize);
    bag->name = "closedBag";
    bag->xScale = bag->yScale = 1.2;
    bag->y = kBagY;
    bag_ = bag;

    amountLine_ = display::newText(rt, panel, display::TextOptions{.text = giftprize::amountText(amount_), .y = kAmountY,
                                                                   .font = gl.FONT, .fontSize = 24,
                                                                   .align = pf::TextAlign::Center, .color = gl.priText});
    amountLine_->name = "amountLine";
    // The amount is already in the text; openBag fades it in.
    amountLine_->alpha = 0;
    message_ = display::newText(rt, panel, display::TextOptions{.text = "Tap the bag to open it!", .y = kMessageTop,
                                                                .width = 200, .font = gl.FONT, .fontSize = 14,
                                                                .align = pf::TextAlign::Center, .color = gl.secText});
    message_->name = "message";
    message_->anchorY = 0;  // grows downwards from under the bag

    pf::Image* close = display::newImageRect(rt, panel, "GameButtons_no.png", 52, 52);
    close->name = "closeButton";
    close->y = kCloseY;
    close->isVisible = false;
    close_ = close;

    // The three touch listeners act on Began alone but return true for every phase, so the touch
    // is not passed on to what lies beneath. opened_ keeps the bag from being opened twice.
    bag_->addTouchListener([this](const pf::TouchEvent& e) {
        if (e.phase == pf::Phase::Began && input_ && !opened_) openBag();
        return true;
    });
    right_->addTouchListener([this](const pf::TouchEvent& e) {
        if (e.phase == pf::Phase::Began && input_) takeDouble();
        return true;
    });
    close_->addTouchListener([this](const pf::TouchEvent& e) {
        if (e.phase == pf::Phase::Began && input_ && !closing_) {
            soundmanager::playSound(*rt_, "click");
            // The this-> is needed: the local picture named close hides the method of that name.
            this->close();
        }
        return true;
    });
    // openBag and close both use the burst, so it has to exist before any touch counts.
    burst_.emplace(rt, *popup_, panel);
}

// Touches are off while the popup comes in, and a timer turns them on shortly afterwards.
void RewardPopup::open() {
    input_ = false;
    giftprize::popIn(*rt_, *popup_, [this] {
        // Touches count from the next frame on.
        popup_->startTimer(1, [this] {
            // The popup may have been closed in the meantime, and touches must then stay off.
            if (!closing_) input_ = true;
        });
    });
}

// Turns touches off, shakes and shrinks the bag, and swaps it for the prizes when the shrinking
// ends. opened_ is never set back, so this happens once per popup.
void RewardPopup::openBag() {
    Runtime& rt = *rt_;
    input_ = false;
    opened_ = true;
    soundmanager::playSound(rt, "click");
    popup_->startTimer(200, [&rt] { soundmanager::playSound(rt, "opengift"); });
    shakenew::create(rt, shakenew::ShakeDef{.duration = 0.5, .amount = 1, .group = bag_});
    // The bag goes from scale 1.2 to 0.2 in half a second. The reveal waits in onComplete so that
    // the prizes do not show behind a bag still moving.
    rt.engine().transitionTo(bag_, pf::TweenDef{.time = 500, .easing = pf::Easing::InBack,
                                                .to = {{pf::Prop::XScale, 0.2}, {pf::Prop::YScale, 0.2}},
                                                .onComplete = [this, &rt] {
                                                    const Look& look = lookOf(member_);
                                                    // The braced list needs one element type, hence the
                                                    // cast of the text pointer.
                                                    for (pf::DisplayObject* o : {left_, right_, static_cast<pf::DisplayObject*>(tapMe_)}) {
                                                        o->isVisible = true;
                                                        showPop(rt, o, {.amount = 0.5, .time = 150});
                                                    }
                                                    // Touches come back only if the popup was not closed
                                                    // during the animation. The close button appears
                                                    // just now, so it cannot be used before the bag is
                                                    // open.
                                                    input_ = !closing_;
                                                    close_->isVisible = true;
                                                    showPop(rt, close_, {.amount = 0.2, .time = 100});
                                                    title_->setText(reward_.title.value_or("Testing Title"));
                                                    message_->setText(reward_.message.value_or("Hello this is a test"));
                                                    rt.engine().transitionTo(amountLine_, pf::TweenDef{.time = 200, .to = {{pf::Prop::Alpha, 1}}});
                                                    // Hidden and not removed, so bag_ stays a valid
                                                    // pointer.
                                                    bag_->isVisible = false;
                                                    burst_->add(giftprize::BurstDef{.file = look.particles, .x = left_->x,
                                                                                    .y = left_->y, .count = 20,
                                                                                    .bigSize = 50, .smallSize = 30});
                                                }});
}

// Pays amount_ once more on the first tap; later taps only show the bonus message. For a bag of 40
// the finder has paid 40, this adds another 40, and the line then reads 80.
void RewardPopup::takeDouble() {
    Runtime& rt = *rt_;
    soundmanager::playSound(rt, "click");
    const Look& look = lookOf(member_);
    if (doubled_) {
        customalert::show(rt, "Bonus!", look.bonusMessage);
        return;
    }
    // Set before the payment, so a further call cannot pay again.
    doubled_ = true;
    if (member_ == Member::LootBag) {
        currencymanager::modifyCurrencyAvailableHard(rt, amount_);
        game::reloadDarkBannerHardCurrency(rt);
    } else {
        currencymanager::modifyCurrencyAvailablePrestige(rt, amount_);
        game::setPrestigeBoost(rt);
        game::recalculateCps(rt);
        settings::saveVar(rt, "PrestigeCurrencyFound", settings::loadNumber(rt, "PrestigeCurrencyFound", 0) + amount_);
    }
    soundmanager::playSound(rt, "buy");
    right_->setFillColor(pf::Color{1, 1, 1, 1});
    tapMe_->isVisible = false;
    amountLine_->setText(giftprize::amountText(amount_ * 2));
    // right_->x and y are relative to the panel, while the explosion is given a point in content
    // coordinates, so the centre is taken from the content bounds: edges at 180 and 270 give 225.
    pf::Bounds b = right_->contentBounds();
    helper::showParticleExplosion(rt, look.burst, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
}

// Can be called more than once; only the first call acts. closing_ is set first because the timer
// in open and the end of the bag's animation both read it before turning touches on.
void RewardPopup::close() {
    if (closing_) return;
    closing_ = true;
    burst_->clear();
    input_ = false;
    giftprize::popOut(*rt_, *popup_);
}

namespace {

// The popup's group owns the returned object, so the reference must not be kept beyond the popup.
// build has to come before open, which starts the way to the first touch.
RewardPopup& make(Runtime& rt, Member member, LootBagReward reward) {
    screens::Popup& popup = screens::Popup::create(rt);
    popup.group()->name = lookOf(member).module;
    auto& p = popup.group()->attach(std::make_unique<RewardPopup>(rt, popup, member, std::move(reward)));
    p.build();
    p.open();
    return p;
}

}  // namespace

RewardPopup& create(Runtime& rt, LootBagReward reward) { return make(rt, Member::LootBag, std::move(reward)); }

}  // namespace dd::findhardcurrencyalert

namespace dd::findprestigecurrencyalert {

// Can reach make although it sits in an unnamed namespace, because both functions are in the same
// source file.
findhardcurrencyalert::RewardPopup& create(Runtime& rt, findhardcurrencyalert::LootBagReward reward) {
    return findhardcurrencyalert::make(rt, findhardcurrencyalert::Member::SpecialLootBag, std::move(reward));
}

}  // namespace dd::findprestigecurrencyalert
