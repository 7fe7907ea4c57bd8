/*
 * Shows a single gift and leaves the tap, the build-up and the close button to a GiftToOpen
 * helper, which calls back into reveal() and close(). build() must run before the accessors are
 * used, because it creates the helper that gift(), input() and tapped() read through. reveal()
 * shows the prize and then calls grant(), so nothing is credited until the gift has been opened.
 */
#include "daily/dailygiftactualold.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "catalogue/dailygiftlist.h"
#include "core/analytics.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "platform/display.h"
#include "scene/balance.h"

namespace dd::dailygiftactualold {
namespace {

constexpr double kGiftY = 10;
constexpr double kCloseY = 130;

// Gives reveal() and grant() the same row, so the prize shown and the prize credited have one
// source. The result is null when the day has no row, and both callers allow for that.
const dailyGiftList::DailyGiftPrize* rowOf(Runtime& rt, int day) {
    return dailyGiftList::prizeFor(dailyGiftList::getTables(rt)[0], day);
}

}  // namespace

SingleGiftPopup::SingleGiftPopup(Runtime& rt, screens::Popup& popup, int day) : rt_(&rt), popup_(&popup), day_(day) {}

void SingleGiftPopup::build() {
    Runtime& rt = *rt_;
    pf::Group* panel = popup_->content();
    panel->name = "singleGiftPanel";
    subtitle_ = giftprize::addCard(rt, panel, {.scale = 0.7, .title = "Daily Gift", .titleSize = 20,
                                                .subtitle = "Tap to open your gift!", .subtitleSize = 14})
                    .subtitle;
    opening_.emplace(rt, *popup_,
                     giftprize::GiftToOpenDef{.giftFile = "DailyGift.png", .giftY = kGiftY, .closeY = kCloseY,
                                              .onReveal = [this] { reveal(); },
                                              .onClose = [this] { close(); }});
}

void SingleGiftPopup::open() { giftprize::popIn(*rt_, *popup_); }

void SingleGiftPopup::reveal() {
    Runtime& rt = *rt_;
    const dailyGiftList::DailyGiftPrize* row = rowOf(rt, day_);
    subtitle_->setText("Congratulations!");
    // A missing row still gets a reveal, with a 64 x 64 picture size and the amount 0. Otherwise
    // the row's value is doubled, so 50 shows as 100, which matches the ordinary branch of
    // grant().
    giftprize::showPrizeReveal(rt, popup_->content(), 0, 0,
                               giftprize::RevealDef{.cookieItemName = row ? row->cookieItemName : "",
                                                    .imgW = row ? row->imgW : 64,
                                                    .imgH = row ? row->imgH : 64,
                                                    .amount = row ? row->value * 2 : 0,
                                                    .look = giftprize::RevealLook::SideBySide,
                                                    .fontSize = 20})
        ->name = "reveal";
    grant();
}

void SingleGiftPopup::grant() {
    Runtime& rt = *rt_;
    const dailyGiftList::DailyGiftPrize* row = rowOf(rt, day_);
    if (!row) return;
    // A blueprint row's value is the number of a teleporter piece: a piece not held yet is
    // marked, and a held one gives the row's fallback prize instead.
    if (row->category == "blueprint") {
        // The cast to an integer keeps decimals out of the key: a value of 3 gives
        // "TeleporterPiece3", where converting the double itself would end in "3.000000".
        const std::string key = "TeleporterPiece" + std::to_string(static_cast<long long>(std::floor(row->value)));
        // An unset key reads 0 and so counts as not held. Marking the piece is the whole prize,
        // and the method returns without reloading the banner.
        if (settings::loadNumber(rt, key, 0) != 1) {
            settings::saveVar(rt, key, 1);
            return;
        }
        // With a held piece and no fallback category, nothing is granted. A fallback is paid at
        // its plain value, not doubled, and a missing fallback value counts as 0.
        if (!row->altCategory) return;
        giftprize::grantGiftPrize(rt, *row->altCategory, row->altValue.value_or(0),
                                  giftprize::accepted(giftprize::Giver::RoyalGift));
    } else {
        giftprize::grantGiftPrize(rt, row->category, row->value * 2, giftprize::accepted(giftprize::Giver::RoyalGift));
    }
    game::reloadDarkBannerHardCurrency(rt);
}

void SingleGiftPopup::close() {
    if (closing_) return;
    // Set before the calls below, so a second close() returns early and the card is popped out
    // once.
    closing_ = true;
    opening_->closing();
    giftprize::popOut(*rt_, *popup_);
}

SingleGiftPopup& create(Runtime& rt, int day) {
    day = std::clamp(day, 1, dailyGiftList::kCalendarDays);
    screens::Popup& popup = screens::Popup::create(rt);
    popup.group()->name = "dailygiftactualold";
    auto& p = popup.group()->attach(std::make_unique<SingleGiftPopup>(rt, popup, day));
    // Counted when the popup is created, so a gift that is never tapped still raises the
    // statistic.
    settings::saveVar(rt, "StatDailyGiftOpen", settings::loadNumber(rt, "StatDailyGiftOpen", 0) + 1);
    p.build();
    p.open();
    analytics::logEvent(rt, "Open_Daily_Gift", {{"day", std::to_string(day)}});
    return p;
}

}  // namespace dd::dailygiftactualold
