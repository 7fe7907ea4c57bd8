/*
 * Runs a popup with three gifts that the player opens one at a time. build() settles the places
 * and the amounts, open() pops the card in, and openGift() plays one gift's sequence on timers at
 * 250, 300 and 500 ms. input_ is the gate for all touches: it is off during the pop-in, during
 * each opening and after close(). create() records the popup in a State kept by the runtime, from
 * which current() finds it again.
 */
#include "daily/dailygiftactual.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "catalogue/dailygiftlist.h"
#include "core/analytics.h"
#include "core/blockers.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/shakenew.h"
#include "core/soundmanager.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "core/utilities.h"
#include "platform/random.h"
#include "scene/balance.h"

namespace dd::dailygiftactual {
namespace {

constexpr double kGiftY = -5;
constexpr double kGiftSize = 80;
constexpr double kRevealDrop = 15;
constexpr double kCloseY = 140;
constexpr const char* kGiftPicture = "DailyGiftBlue.png";

// The popup open now, found through its group.
struct State {
    // The id is kept beside the pointer because the pointer alone can't tell whether the popup
    // still exists. current() looks the id up first and hands out the pointer after that.
    pf::ObjectId open = 0;
    GiftPopup* popup = nullptr;
};

}  // namespace

GiftPopup::GiftPopup(Runtime& rt, screens::Popup& popup, int day) : rt_(&rt), popup_(&popup), day_(day) {}

void GiftPopup::build() {
    Runtime& rt = *rt_;
    pf::Group* panel = popup_->content();
    panel->name = "dailyGiftPanel";

    subtitle_ = giftprize::addCard(rt, panel, {.scale = 0.76, .title = "Daily Gift", .titleSize = 22,
                                                .subtitle = "Pick a gift!", .subtitleSize = 16})
                    .subtitle;

    // Gift 1 takes any of the three places, gift 2 one of the two left, gift 3 the last.
    pf::Random& random = *rt.services().random;
    // If the first draw is 2, index 1 is picked: gift 1 takes place 1 and {0, 2} stays free.
    // Another draw of 2 gives gift 2 place 2, and gift 3 gets place 0. Erasing each pick keeps two
    // gifts from sharing a place.
    std::vector<int> free = {0, 1, 2};
    for (int k = 0; k < 3; ++k) {
        const int pick = random.range(1, static_cast<int>(free.size())) - 1;
        places_[static_cast<std::size_t>(k)] = free[static_cast<std::size_t>(pick)];
        free.erase(free.begin() + pick);
    }

    const double boost = giftprize::dailyGiftUpgradeBoost(rt);
    const auto& tables = dailyGiftList::getTables(rt);
    for (int k = 0; k < 3; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const dailyGiftList::DailyGiftPrize* row = dailyGiftList::prizeFor(tables[i], day_);
        // The amount is fixed here and used for both the reveal and the grant, so the two agree. A
        // day without a row gives 0; its gift can still be tapped, but openGift() then grants
        // nothing.
        amounts_[i] = row ? giftprize::threeGiftAmount(row->value, boost) : 0;
        pf::Image* gift = display::newImageRect(rt, panel, kGiftPicture, kGiftSize, kGiftSize);
        gift->name = "gift" + std::to_string(k + 1);
        gift->x = kPlaceX[static_cast<std::size_t>(places_[i])];
        gift->y = kGiftY;
        gifts_[i] = gift;
        // input_ holds off taps while something is animating, and tapped_ shuts out this one gift
        // for good once it has been opened.
        gift->addTouchListener([this, k](const pf::TouchEvent& e) {
            if (e.phase == pf::Phase::Began && input_ && !tapped_[static_cast<std::size_t>(k)]) openGift(k);
            return true;
        });
    }

    pf::Image* close = display::newImageRect(rt, panel, "GameButtons_no.png", 50, 50);
    close->name = "closeButton";
    close->y = kCloseY;
    // Hidden until the first gift has finished opening, so the player can't leave by this button
    // without a prize.
    close->isVisible = false;
    close->addTouchListener([this](const pf::TouchEvent& e) {
        if (e.phase == pf::Phase::Began && input_ && !closing_) {
            soundmanager::playSound(*rt_, "click");
            this->close();
        }
        return true;
    });
    close_ = close;
    burst_.emplace(rt, *popup_, panel);
}

void GiftPopup::open() {
    input_ = false;
    blocking_.emplace(*rt_);
    giftprize::popIn(*rt_, *popup_, [this] {
        // If close() ran during the pop-in, it has set its own block, which this callback must not
        // lift.
        if (closing_) return;
        input_ = true;
        blocking_.reset();
    });
}

void GiftPopup::openGift(int k) {
    Runtime& rt = *rt_;
    pf::Engine& e = rt.engine();
    const auto i = static_cast<std::size_t>(k);
    // Shuts out the other gifts and the close button until the 500 ms step below turns input back
    // on.
    input_ = false;
    tapped_[i] = true;
    pf::DisplayObject* gift = gifts_[i];
    soundmanager::playSound(rt, "click");
    popup_->startTimer(250, [&rt] { soundmanager::playSound(rt, "opengift"); });
    shakenew::create(rt, shakenew::ShakeDef{.duration = 0.5, .amount = 1, .group = gift});
    e.transitionTo(gift, pf::TweenDef{.time = 500, .easing = pf::Easing::InBack,
                                      .to = {{pf::Prop::XScale, 0.2}, {pf::Prop::YScale, 0.2}}});

    const double placeX = kPlaceX[static_cast<std::size_t>(places_[i])];
    // The prize appears at 300 ms, while the gift is still shrinking. The row is found by the
    // gift's number and not by its place, so the shuffle changes where a prize appears but not
    // what it is.
    popup_->startTimer(300, [this, &rt, k, i, placeX] {
        settings::saveVar(rt, "StatDailyGiftOpen", settings::loadNumber(rt, "StatDailyGiftOpen", 0) + 1);
        const auto* row = dailyGiftList::prizeFor(dailyGiftList::getTables(rt)[i], day_);
        giftprize::showPrizeReveal(rt, popup_->content(), placeX, kGiftY + kRevealDrop,
                                   giftprize::RevealDef{.cookieItemName = row ? row->cookieItemName : "",
                                                        .imgW = row ? row->imgW : 64,
                                                        .imgH = row ? row->imgH : 64,
                                                        .amount = amounts_[i],
                                                        .look = giftprize::RevealLook::Overlapping,
                                                        .fontSize = 22,
                                                        .maxTextWidth = 68})
            ->name = "reveal" + std::to_string(k + 1);
        opened_ += 1;
        // After the first and second gift the line asks for another tap; the third makes opened_ 3
        // and brings the congratulations.
        subtitle_->setText(opened_ < 3 ? "Tap another gift to open it!" : "Congratulations!");
        if (row) giftprize::grantGiftPrize(rt, row->category, amounts_[i], giftprize::accepted(giftprize::Giver::ThreeGift));
        game::reloadDarkBannerHardCurrency(rt);
    });
    popup_->startTimer(500, [this, &rt, gift, placeX] {
        // Once closing has begun, input must stay off, and no new burst may follow the one that
        // close() cleared.
        if (closing_) return;
        input_ = true;
        close_->isVisible = true;
        showPop(rt, close_, {.amount = 0.2, .time = 100});
        // The picture is hidden rather than removed, so the pointer in gifts_ stays usable for
        // gift().
        gift->isVisible = false;
        burst_->add(giftprize::BurstDef{.file = kGiftPicture, .x = placeX, .y = kGiftY, .count = 15,
                                        .bigSize = 60, .smallSize = 40});
    });
}

void GiftPopup::close() {
    if (closing_) return;
    closing_ = true;
    burst_->clear();
    blocking_.emplace(*rt_);
    input_ = false;
    // Cleared as soon as closing starts, so current() returns null while the card is still
    // animating out.
    rt_->get<State>() = State{};
    giftprize::popOut(*rt_, *popup_, [this] { blocking_.reset(); });
}

GiftPopup& create(Runtime& rt, int day) {
    // An out-of-range day is pulled to the nearest end, so day 0 opens day 1.
    day = std::clamp(day, 1, dailyGiftList::kCalendarDays);
    screens::Popup& popup = screens::Popup::create(rt);
    popup.group()->name = "dailygiftactual";
    auto& p = popup.group()->attach(std::make_unique<GiftPopup>(rt, popup, day));
    p.build();
    p.open();
    rt.get<State>() = State{popup.group()->id(), &p};
    analytics::logEvent(rt, "Open_Daily_Gift", {{"day", std::to_string(day)}});
    return p;
}

GiftPopup* current(Runtime& rt) {
    const pf::ObjectId id = rt.get<State>().open;
    if (!id) return nullptr;
    pf::DisplayObject* g = rt.engine().findById(id);
    if (!g || g->removed()) return nullptr;
    return rt.get<State>().popup;
}

}  // namespace dd::dailygiftactual
