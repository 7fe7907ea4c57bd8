/*
 * Runs one gift popup from choosing the prize to paying it. Building it moves the streak on, spins
 * for a showcase item and writes the resulting prize to the save before the screen is drawn. A
 * touch then shrinks a gift, and the end of that animation pays the prize, clears the saved record
 * and shows what was inside. The counter opened_ steers the touches: at 0 a gift opens at once, at
 * 1 a video is asked for, at 2 the remaining gift opens. payPendingPrize() reads the same record
 * at start-up, so both sides must agree on its shape.
 */
#include "scene/customalertdailygift.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/admanager.h"
#include "core/currencymanager.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/particles.h"
#include "core/settings.h"
#include "core/shakenew.h"
#include "core/soundmanager.h"
#include "core/spritemanager.h"
#include "core/utilities.h"
#include "platform/display.h"
#include "scene/game.h"
#include "scene/setters.h"

namespace dd::customalertdailygift {
namespace {

// Half of what is paid, since prizeAt() doubles it. The size follows kTopRung, so raising that
// without adding a figure here would leave a rung worth 0.
constexpr std::array<double, kTopRung + 1> kBaseLadder = {100, 200, 300, 400, 500, 500, 500, 500, 500, 500};
constexpr double kCardH = 260;
constexpr double kGiftSize = 90, kGiftX = 60, kGiftY = 5;
constexpr double kOpenMs = 500;

// The prize as plain digits, no grouping ("1000").
std::string plainDigits(double amount) { return std::to_string(static_cast<long long>(amount)); }

double now(Runtime& rt) { return static_cast<double>(rt.services().clock->epochSeconds()); }

// The first gift item still locked, in catalogue order.
showcaseList::ShowcaseItem* firstLockedGiftItem(Runtime& rt) {
    // List order decides which gift comes next, and names that find no item are skipped. Null
    // means nothing is left to win, which spin() has to handle.
    for (const std::string& name : showcaseList::allItems(rt)) {
        showcaseList::ShowcaseItem* item = showcaseList::find(rt, name);
        if (item && item->buyType == "dailygift" && item->hasUnlocked == 0) return item;
    }
    return nullptr;
}

// Start-up counterpart of the discovery call in reveal(). The flag is set before recalculateCps()
// so that the item already counts as unlocked there.
void unlockQuietly(Runtime& rt, showcaseList::ShowcaseItem& item) {
    item.hasUnlocked = 1;
    settings::saveVar(rt, "UnlockedShowcase" + item.name, 1);
    game::recalculateCps(rt);
}

}  // namespace

// Clamping makes any int a valid index: rung 2 pays 300 * 2 = 600, while rung 12 is read as rung 9
// and pays 1000.
double prizeAt(int rung) { return kBaseLadder[static_cast<std::size_t>(std::clamp(rung, 0, kTopRung))] * 2; }

int nextStreak(int streak, std::optional<double> secondsSinceLast, double hoursBetweenGifts) {
    // The limit itself still keeps the streak: with 4 hours between gifts, 28800 seconds continues
    // it and 28801 resets it to 0.
    if (!secondsSinceLast || *secondsSinceLast > 3600 * hoursBetweenGifts * 2) return 0;
    return std::clamp(streak + 1, 0, kTopRung);
}

GiftPopup::GiftPopup(Runtime& rt, pf::Group* group) : popupform::PopupForm(rt, group) {}

void GiftPopup::takeStreakStep() {
    Runtime& rt = *rt_;
    const double saved = settings::loadNumber(rt, kStreakKey, 0);
    // The finite check guards the cast, because turning NaN or infinity into an int is undefined.
    // A saved 3.7 becomes 3, and 40 becomes 9.
    const int before = std::isfinite(saved) ? static_cast<int>(std::clamp(std::floor(saved), 0.0, double(kTopRung))) : 0;
    const double t = now(rt);
    const std::optional<double> last = settings::loadNumber(rt, "LastGiftTime");
    streak_ = nextStreak(before, last ? std::optional(t - *last) : std::nullopt, rt.globals().timeBetweenGifts);
    settings::saveVar(rt, kStreakKey, streak_);
    // Written when the popup is built, not when a gift is opened: a popup left unopened has still
    // used its step and restarted the interval.
    settings::saveVar(rt, "LastGiftTime", t);
}

void GiftPopup::spin() {
    Runtime& rt = *rt_;
    const int r = rt.services().random->range(1, 1000);
    // The CommonLuckySpin amount is a chance in thousandths: at 25, rolls 1 to 25 win, which is
    // 2.5%. At 0 no roll can win, because the lowest is 1.
    spinWon_ = r <= game::amountOf(rt, "CommonLuckySpin") || rt.globals().TESTING;
    // Set before the early return, because prize() reads rung_ after a lost spin too.
    rung_ = streak_;
    if (!spinWon_) return;
    item_ = firstLockedGiftItem(rt);
    // Every gift item found already: the spin gives the top Rainbow prize instead.
    if (!item_) rung_ = kTopRung;
}

void GiftPopup::build() {
    Runtime& rt = *rt_;
    // The order matters: spin() copies the new streak into rung_, and the record saved next needs
    // the item or rung that spin() chose.
    takeStreakStep();
    spin();
    // From now until a gift is opened the prize is held in the save, so a game that ends in
    // between pays it at the next start.
    if (item_) settings::saveVar(rt, kPendingKey, {{"item", item_->name}});
    else settings::saveVar(rt, kPendingKey, {{"rainbow", prize()}});
    // The second gift costs a video, so it is offered only if one is available now. A won item
    // comes alone.
    gifts_ = item_ || !admanager::isVideoAvailable(rt) ? 1 : 2;
    buildScreen();
}

void GiftPopup::buildScreen() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Engine& e = rt.engine();
    buildForm({.title = "Gift", .height = kCardH, .centreY = g.HEIGHT / 2});
    group_->name = "customalertdailygift";
    pf::Group* p = panel();

    pf::Shape* box = e.newRoundedRect(p, 0, 5, 260, 120, 10);
    box->name = "giftBox";
    box->setFillColor(pf::Color::rgb255(226, 188, 156));
    // spinWon_ stays true when no locked item was left, so item_ decides whether the item wording
    // fits.
    const char* words = spinWon_ && item_ ? "Open your gift!!!" : gifts_ == 2 ? "Open your gifts!" : "Open your gift!";
    subtitle_ = display::newText(rt, p, {.text = words, .y = top() + 25 + 35, .font = g.FONT, .fontSize = g.chunkTitleSize,
                                         .align = pf::TextAlign::Center, .color = g.secText});
    subtitle_->name = "giftSubtitle";

    // Both slots are filled even for a single gift, so gift_[1] and label_[1] are not null
    // afterwards. A pair sits at -60 and 60, a single gift at 0.
    for (int i = 0; i < 2; ++i) {
        const double x = gifts_ == 1 ? 0 : (i == 0 ? -kGiftX : kGiftX);
        pf::DisplayObject* label = nullptr;
        if (i == 0 && item_) {
            namespace sm = spritemanager;
            label = sm::newFrameImage(rt, p, sm::getShowcaseSheet(rt), sm::getShowcaseSheetImage(rt, item_->imgName),
                                      item_->imgW, item_->imgH);
        } else {
            helper::CurrencyText& t = helper::makeCurrencyTextLarge(rt, p, "rainbow", "", plainDigits(prize()));
            const pf::Color c = g.secText;
            t.setTextColor(c.r, c.g, c.b);
            label = t.group();
            label->xScale = label->yScale = 1.3;
        }
        label->name = "prizeLabel" + std::to_string(i + 1);
        label->x = x;
        label->y = kGiftY;
        label->isVisible = false;
        label_[i] = label;

        pf::Image* gift = display::newImageRect(rt, p, "DailyGift.png", kGiftSize, kGiftSize);
        gift->name = "gift" + std::to_string(i + 1);
        gift->x = x;
        gift->y = kGiftY;
        gift->addTouchListener([this, i](const pf::TouchEvent& t) {
            if (t.phase == pf::Phase::Began && accepting()) touchGift(i);
            return true;
        });
        gift_[i] = gift;
    }
    // One gift: the second is there but hidden, and takes no touches.
    if (gifts_ == 1) gift_[1]->alpha = 0;

    // Collecting pays nothing, as reveal() has already paid; the button only closes the popup. It
    // stays hidden until a gift has been opened.
    collect_ = helper::makeBasicButton(rt, p, "CategoryButtonCommon", 123, 37, onRelease([this] {
        soundmanager::playSound(*rt_, "click");
        close();
    }));
    collect_->name = "collectButton";
    collect_->xScale = collect_->yScale = 1.2;
    collect_->y = bottom() - 35;
    collect_->isVisible = false;
    collectLabel_ = display::newText(rt, p, {.text = "Collect Cookies", .y = collect_->y, .font = g.FONT, .fontSize = 18,
                                             .align = pf::TextAlign::Center, .color = pf::Color{1, 1, 1, 1}});
    collectLabel_->name = "collectLabel";
    collectLabel_->isVisible = false;
}

void GiftPopup::touchGift(int i) {
    helper::buttonHaptics(*rt_);
    // Either gift of a pair may be the first, since both hold the same prize. After the video
    // opened_ is 2, so the touch falls through to openGift().
    if (opened_ == 1) askForSecondGift();
    else openGift(i);
}

void GiftPopup::askForSecondGift() {
    Runtime& rt = *rt_;
    // The answer can arrive after the popup is gone, so the callback tests this token before it
    // uses any member.
    const std::weak_ptr<int> alive = aliveToken_;
    (void)customalertyesno::create(rt, "Open the Gift?", "Watch a quick video to open your second gift!",
                                   [this, alive](const std::string& answer) {
                                       if (answer != "yes" || alive.expired()) return;
                                       Runtime& rt = *rt_;
                                       // Asked again because the video seen while building may no
                                       // longer be available.
                                       if (!admanager::isVideoAvailable(rt)) {
                                           customalert::show(rt, "No Videos",
                                                             "There are no videos available right now. Please check "
                                                             "back later.");
                                           return;
                                       }
                                       helper::LoadingPanel& loading = helper::makeLoadingGroup(rt);
                                       loading.startLoading();
                                       admanager::showVideoAd(rt);
                                       // The second gift opens by this timer, whatever the video did.
                                       const pf::ObjectId panelId = loading.group()->id();
                                       startTimer(kSecondGiftDelayMs, [this, panelId] {
                                           // Moves opened_ from 1 to 2 and pays nothing; the
                                           // player still has to touch the gift.
                                           ++opened_;
                                           if (pf::DisplayObject* l = rt_->engine().findById(panelId)) l->removeSelf();
                                       });
                                   });
}

void GiftPopup::openGift(int i) {
    Runtime& rt = *rt_;
    // Input stays off until reveal(), otherwise a second touch during the animation could pay the
    // same gift twice.
    input_ = false;
    pf::Image* gift = gift_[i];
    shakenew::create(rt, {.duration = 0.5, .amount = 1, .group = gift});
    rt.engine().transitionTo(gift, pf::TweenDef{.time = kOpenMs,
                                                .easing = pf::Easing::InBack,
                                                .to = {{pf::Prop::XScale, 0.2}, {pf::Prop::YScale, 0.2}},
                                                .onComplete = [this, i] { reveal(i); }});
}

void GiftPopup::reveal(int i) {
    Runtime& rt = *rt_;
    // What the gift holds is paid before anything is shown of it.
    if (item_ && i == 0) {
        showcaseList::showFirstTimeDiscovery(rt, *item_);
    } else {
        currencymanager::modifyCurrencyAvailableHard(rt, prize());
    }
    // Cleared straight after paying, so that the next start does not pay this prize again. For a
    // second gift the record is already empty.
    settings::saveVar(rt, kPendingKey, nullptr);
    ++opened_;
    settings::saveVar(rt, "StatDailyGiftOpen", settings::loadNumber(rt, "StatDailyGiftOpen", 0) + 1);

    // Payment, record and counters are finished before this block, which holds only what the
    // player sees.
    rt.engine().guard("customalertdailygift: the opened gift", [this, i] {
        Runtime& rt = *rt_;
        pf::Image* gift = gift_[i];
        const pf::Bounds b = gift->contentBounds();
        helper::showParticleExplosion(rt, "dailygift", (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        gift->isVisible = false;
        collect_->isVisible = collectLabel_->isVisible = true;
        showPop(rt, collect_, {.amount = 0.1});
        label_[i]->isVisible = true;
        showPop(rt, label_[i]);
        if (item_ && i == 0) collectLabel_->setText("Collect Item");
    });
    input_ = !closing();
}

void GiftPopup::close() {
    // A repeated call must not start the closing again.
    if (closing()) return;
    rt_->engine().guard("customalertdailygift: the Rainbow Cookie figure", [this] { game::reloadHardCurrencyText(*rt_); });
    closeForm();
}

GiftPopup& create(Runtime& rt) {
    pf::Group* g = display::newGroup(rt);
    // The group takes ownership of the popup, so the returned reference is valid only as long as
    // that group keeps it.
    auto& p = g->attach(std::make_unique<GiftPopup>(rt, g));
    p.build();
    p.open();
    return p;
}

bool payPendingPrize(Runtime& rt) {
    const settings::Value pending = settings::loadVar(rt, kPendingKey);
    if (pending.is_null()) return false;
    // Removed first: whatever the record holds, it is paid at most once.
    settings::saveVar(rt, kPendingKey, nullptr);
    if (!pending.is_object()) return false;
    if (auto amount = pending.find("rainbow"); amount != pending.end() && amount->is_number()) {
        // Never more than a gift can hold, whatever a damaged save says.
        const double a = std::clamp(amount->get<double>(), 0.0, prizeAt(kTopRung));
        // An amount of 0 pays nothing but still returns true: the result says that a prize record
        // was found, not that something was added.
        if (std::isfinite(a) && a > 0) currencymanager::modifyCurrencyAvailableHard(rt, a);
        return true;
    }
    if (auto name = pending.find("item"); name != pending.end() && name->is_string()) {
        showcaseList::ShowcaseItem* item = showcaseList::find(rt, name->get<std::string>());
        // The item may have been unlocked since the record was written, and the name may match no
        // gift item; neither case changes anything.
        if (item && item->buyType == "dailygift" && item->hasUnlocked == 0) unlockQuietly(rt, *item);
        return true;
    }
    return false;
}

}  // namespace dd::customalertdailygift
