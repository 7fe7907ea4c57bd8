/*
 * Lets the player fill six ring slots with boosts and fuse them into Cupcakes, at once or, in the
 * timed variant, after a countdown. A slot tap opens the picker, `place` fills the slot, and the
 * sixth one makes `showResult` reveal the gain and the button. `pressFuse` takes the payment
 * through `payFusion` and then credits the gain, or saves it for `tickTimed` to credit when the
 * finish time has passed. Both ways end in `playAnimation`, which sets fused_ for the rest of this
 * screen's life. Callbacks that may outlive the screen test alive_ before touching it.
 */
#include "prestige/fusionscreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <utility>

#include "catalogue/boostlist.h"
#include "catalogue/boostmanager.h"
#include "catalogue/fusionlist.h"
#include "catalogue/themelist.h"
#include "core/admanager.h"
#include "core/analytics.h"
#include "core/blockers.h"
#include "core/currencymanager.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/openscreen.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "core/spritemanager.h"
#include "core/tipjarmanager.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "prestige/backcontrol.h"
#include "platform/random.h"
#include "scene/balance.h"
#include "scene/boostpicture.h"

namespace dd::fusionscreen {
namespace {

// kPanelBelowTop reaches the panel's centre: its top edge lies 260 - 376 / 2 = 72 below the
// visible top, and it is 288 wide.
constexpr double kPanelW = 320 * 0.9, kPanelH = 376, kPanelBelowTop = 260;
constexpr double kTitleY = 26, kSubtitleY = 50;
// Offsets from the panel's centre: 15 at rest and 55 with the picker open. With the fuse button
// showing, closePicker uses no offset at all.
constexpr double kRingBelow = 15, kRingOpenBelow = 55;
constexpr double kPickerAbove = 105, kPickerStep = 45, kPickerSize = 46;
constexpr double kFuseBelow = 145, kNewFusionBelow = 112;
constexpr double kTapMeWidth = 34;  // "TAP ME!" on the 47-point round video badge
constexpr double kMoveMs = 200;
constexpr double kSlotPictureSize = 70;
// Slot n (1..6) around the ring's centre.
constexpr std::array<std::array<double, 2>, 6> kSlotAt{{{0, -80}, {72, -38}, {-72, 38}, {0, 80}, {72, 38}, {-72, -38}}};
// The order in which the slots fly into the centre.
constexpr std::array<int, 6> kFlyOrder{6, 1, 2, 3, 4, 5};

const pf::Color kWhite{1, 1, 1, 1};
const pf::Color kRed{0.85f, 0.1f, 0.1f, 1};
const pf::Color kDark{0.45f, 0.45f, 0.45f, 0.5f};
const pf::Color kGrey{0.5f, 0.5f, 0.5f, 1};

// Shows the object before fading it in and hides it after fading it out, so a fully faded object
// does not stay visible at alpha 0.
void fade(Runtime& rt, pf::DisplayObject* o, double to, double ms) {
    if (!o) return;
    // An earlier fade of the same object is cancelled first, so two tweens do not pull its alpha
    // in different directions.
    rt.engine().cancelTransitions(o);
    if (to > 0) o->isVisible = true;
    rt.engine().transitionTo(o, pf::TweenDef{.time = ms, .to = {{pf::Prop::Alpha, to}}, .onComplete = [o, to] {
                                                 if (to <= 0) o->isVisible = false;
                                             }});
}

// The instant counterpart of fade: it needs an object that is not null and leaves a running tween
// alone.
void showAt(pf::DisplayObject* o, bool shown) {
    o->isVisible = shown;
    o->alpha = shown ? 1 : 0;
}

// A touch-down handler that acts only while the screen takes input.
void onDown(pf::DisplayObject* o, const FusionScreen* s, std::function<void()> act) {
    backcontrol::onDown(o, [s] { return s->acting(); }, std::move(act));
}

}  // namespace

// Rounds up, so a part of a second still shows as one. 3725.2 becomes 3726, which splits into 1
// hour, 2 minutes and 6 seconds: "01h 02m 06s". Zero, negative and NaN give zeros, and hours run
// past 99 without wrapping.
std::string durationText(double seconds) {
    const long long total = seconds > 0 ? static_cast<long long>(std::ceil(seconds)) : 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02lldh %02lldm %02llds", total / 3600, total / 60 % 60, total % 60);
    return buf;
}

// Price and time grow with the product of the six fusion costs: 1, 1, 2, 2, 2 and 3 multiply to
// 24, giving a price of 12 and 48 seconds. A wrong number of kinds, or one the boost list does not
// know, returns a default TimedFigures.
TimedFigures timedFigures(Runtime& rt, const std::vector<std::string>& kinds) {
    if (kinds.size() != static_cast<std::size_t>(fusionList::kFusionSlots)) return {};
    double product = 1;
    for (const std::string& k : kinds) {
        const boostList::BoostRecord* b = boostList::find(rt, k);
        if (!b) return {};
        product *= b->fusionCost;
    }
    return {.price = std::ceil(product / 2), .seconds = std::ceil(product * 2)};
}

FusionScreen::FusionScreen(Runtime& rt, screens::FullScreen& screen, bool timed)
    : rt_(&rt), screen_(&screen), timed_(timed) {}

FusionScreen::~FusionScreen() {
    // The listener is registered with the engine and not with the screen's group, so it has to be
    // taken off by hand.
    if (keyListener_) rt_->engine().removeKeyListener(keyListener_);
}

// Gives the kinds in slot order, with "none" standing for an empty slot.
std::vector<std::string> FusionScreen::kinds() const {
    std::vector<std::string> k;
    for (const Slot& s : slots_) k.push_back(s.boost);
    return k;
}

// A slot's boost being "none" is the mark of emptiness used throughout, and `place` is what
// replaces it.
bool FusionScreen::full() const {
    return std::all_of(slots_.begin(), slots_.end(), [](const Slot& s) { return s.boost != "none"; });
}

// What is still free to place, not what is owned: `place` moves these counts while the boosts
// themselves are spent in payFusion. An unknown kind gives 0.
int FusionScreen::count(const std::string& kind) const {
    for (const PickerKind& p : picker_)
        if (p.kind == kind) return p.count;
    return 0;
}

// Worked out afresh from the slots on each call, with the current video factor. A selection
// computeFusion cannot value gives 0.
double FusionScreen::cupcakes() const {
    const auto r = fusionList::computeFusion(*rt_, kinds(), {.videoFactor = multiplier_});
    return r ? r->cupcakes : 0;
}

double FusionScreen::price() const {
    // The timed variant has its own price formula, and the video factor plays no part in it.
    if (timed_) return timedFigures(*rt_, kinds()).price;
    const auto r = fusionList::computeFusion(*rt_, kinds(), {.videoFactor = multiplier_});
    return r ? r->rainbowPrice : 0;
}

// No video factor is passed here, unlike in cupcakes().
double FusionScreen::fusionPoints() const {
    const auto r = fusionList::computeFusion(*rt_, kinds());
    return r ? r->fusionPoints : 0;
}

pf::Group* FusionScreen::pickerControl(const std::string& kind) const {
    for (const PickerKind& p : picker_)
        if (p.kind == kind) return p.group;
    return nullptr;
}

// ---- building ---------------------------------------------------------------------------------

void FusionScreen::build() {
    Runtime& rt = *rt_;
    // A copy of the saved total, which later fusions on this screen raise alongside the save.
    savedPoints_ = settings::loadNumber(rt, "FusionPoints", 0);
    pf::Group* group = screen_->group();

    // The back button, and the back key as a touch-down on it.
    const backcontrol::BackControl back = backcontrol::add(
        rt, group, [this] { return acting(); }, [this] { pressBack(); });
    back_ = back.button;
    keyListener_ = back.keyListener;

    // Goes first because it sets panelY_, from which the ring, picker, button and video control
    // are placed.
    buildPanel();
    buildRing();
    buildPicker();
    buildFuse();
    buildNewFusion();
    buildVideo();
    // Made after the other controls, so the small cupcakes fly in front of them; the back button
    // is then raised above these too.
    flyers_ = display::newGroup(rt, group);
    flyers_->name = "cupcakeFlyers";
    back_->toFront();

    if (timed_) {
        // A fusion begun on an earlier visit is still counting. The slots are empty now, so the
        // button is shown here directly to carry the time and the offer to finish early.
        if (running()) {
            showAt(fuseGroup_, true);
            tickTimed();
        } else if (settings::loadNumber(rt, kPendingCupcakesKey)) {
            tickTimed();  // its time is up: the Cupcakes are paid now
        }
        // The first tick above has already filled in the text, so the button does not wait for a
        // frame to show its time.
        screen_->addFrameListener([this](const pf::FrameEvent&) { tickTimed(); });
    }
}

void FusionScreen::buildPanel() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Group* group = screen_->group();
    panelY_ = g.minVisibleY + kPanelBelowTop;
    const double top = panelY_ - kPanelH / 2;
    pf::Image* panel = display::newImageRect(rt, group, "Upgrade_background.png", kPanelW, kPanelH);
    panel->name = "fusionPanel";
    panel->x = g.WIDTH / 2;
    panel->y = panelY_;
    // Claims touches on the panel, so they do not go on to what lies behind it.
    panel->addTouchListener([](const pf::TouchEvent&) { return true; });

    title_ = display::newText(rt, group, {.text = "Fusion", .x = g.WIDTH / 2, .y = top + kTitleY, .font = g.FONT,
                                          .fontSize = 22, .align = pf::TextAlign::Center, .color = g.priText});
    title_->name = "fusionTitle";
    subtitle_ = display::newText(rt, group, {.text = "Pick 6 boosts to fuse together", .x = g.WIDTH / 2,
                                             .y = top + kSubtitleY, .font = g.FONT, .fontSize = 15,
                                             .align = pf::TextAlign::Center, .color = g.secText});
    subtitle_->name = "fusionSubtitle";
    display::shrinkToFit(subtitle_, kPanelW - 30);

    pf::Image* info = display::newImageRect(rt, group, "Info.png", 24, 24);
    info->name = "infoButton";
    // Measured from the title's real width, so the title must exist first; the icon's centre is 22
    // points left of its edge.
    info->x = g.WIDTH / 2 - title_->width() / 2 - 22;
    info->y = title_->y;
    onDown(info, this, [this] {
        soundmanager::playSound(*rt_, "click");
        customalert::show(*rt_, "Fusion", "Combine boosts to create amazing stuff!");
    });
    info_ = info;
}

void FusionScreen::buildRing() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    ringY_ = panelY_ + kRingBelow;
    ring_ = display::newGroup(rt, screen_->group());
    ring_->name = "fusionRing";
    ring_->x = g.WIDTH / 2;
    ring_->y = ringY_;

    // The starbursts join the ring first and so lie behind the centre picture and the slots. They
    // stay hidden until showResult.
    for (std::size_t i = 0; i < starbursts_.size(); ++i) {
        pf::Image* s = display::newImageRect(rt, ring_, "StarburstSmall.png", 227, 236);
        s->name = "resultStarburst";
        showAt(s, false);
        starbursts_[i] = s;
    }
    // The ring takes ownership of the turner, and turner_ is a plain pointer to it. The opposite
    // signs make the two starbursts turn against each other.
    turner_ = &ring_->attach(std::make_unique<helper::Turner>(rt));
    turner_->add(starbursts_[0], 0.3);
    turner_->add(starbursts_[1], -0.2);
    turner_->start();

    middle_ = display::newImageRect(rt, ring_, "Fusion_middle.png", 98, 102);
    middle_->name = "fusionMiddle";
    middle_->xScale = middle_->yScale = 0.95;
    // Dimmed until six boosts are in; showResult turns it white.
    middle_->setFillColor(kDark);

    cupcake_ = display::newImageRect(rt, ring_, "Cookie_cupcake.png", 60, 60);
    cupcake_->name = "resultCupcake";
    showAt(cupcake_, false);
    resultText_ = display::newText(rt, ring_, {.text = "", .y = g.fontOffset, .font = g.FONT, .fontSize = 24,
                                               .align = pf::TextAlign::Center, .color = kWhite});
    resultText_->name = "resultText";
    showAt(resultText_, false);
    sparkle_ = &helper::showStarSparkle(rt, ring_, 60, 60, 1);
    sparkle_->group()->name = "resultSparkle";
    showAt(sparkle_->group(), false);

    // Slots are numbered 1 to 6 for callers, while slots_ and kSlotAt count from 0, hence the n -
    // 1.
    for (int n = 1; n <= 6; ++n) {
        Slot& s = slots_[static_cast<std::size_t>(n - 1)];
        s.group = display::newGroup(rt, ring_);
        s.group->name = "fusionSlot" + std::to_string(n);
        // The home position is stored apart from the group's own, which changes when the slot
        // flies into the centre.
        s.homeX = s.group->x = kSlotAt[static_cast<std::size_t>(n - 1)][0];
        s.homeY = s.group->y = kSlotAt[static_cast<std::size_t>(n - 1)][1];
        s.frame = display::newImageRect(rt, s.group, "Fusion_outer.png", 72, 76);
        s.frame->xScale = s.frame->yScale = 0.95;
        s.plus = display::newText(rt, s.group, {.text = "+", .y = g.fontOffset, .font = g.FONT, .fontSize = 56,
                                                .align = pf::TextAlign::Center, .color = kRed});
        s.plus->name = "slotPlus";
        onDown(s.group, this, [this, n] { chooseSlot(n); });
    }
}

void FusionScreen::buildPicker() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pickerGroup_ = display::newGroup(rt, screen_->group());
    pickerGroup_->name = "fusionPicker";
    pickerGroup_->x = g.WIDTH / 2;
    pickerGroup_->y = panelY_ - kPickerAbove;
    for (std::size_t i = 0; i < boostList::kBoostOrder.size(); ++i) {
        PickerKind p;
        p.kind = std::string(boostList::kBoostOrder[i]);
        // A snapshot taken at building time. From here on `place` keeps it up to date.
        p.count = static_cast<int>(boostmanager::getBoostAvailable(rt, p.kind));
        p.group = display::newGroup(rt, pickerGroup_);
        p.group->name = "pick" + p.kind;
        // Centres six kinds: the first stands at (0 - 2.5) * 45 = -112.5 and the sixth at 112.5.
        p.group->x = (static_cast<double>(i) - 2.5) * kPickerStep;
        boostpicture::create(*rt_, p.group, p.kind, kPickerSize, kPickerSize)->name = "pickPicture";
        p.countText = display::newText(rt, p.group, {.text = "", .y = kPickerSize / 2 + 10, .font = g.FONT,
                                                     .fontSize = 16, .align = pf::TextAlign::Center,
                                                     .color = g.secText});
        p.countText->name = "pickCount";
        // Copied for the handler, because p itself is moved into picker_ a few lines down.
        const std::string kind = p.kind;
        onDown(p.group, this, [this, kind] { place(kind); });
        picker_.push_back(std::move(p));
    }
    refreshPicker();
    showAt(pickerGroup_, false);
}

void FusionScreen::refreshPicker() {
    for (PickerKind& p : picker_) {
        p.countText->setText(std::to_string(p.count));
        p.group->forEach([&](pf::DisplayObject& o) {
            // The group itself is skipped, since its alpha combines with that of its children:
            // dimming both would give 0.5 * 0.5 = 0.25.
            if (&o != p.group) o.alpha = p.count <= 0 ? 0.5 : 1;
        });
    }
}

void FusionScreen::buildFuse() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    fuseGroup_ = display::newGroup(rt, screen_->group());
    fuseGroup_->name = "fuseGroup";
    fuseGroup_->x = g.WIDTH / 2;
    fuseGroup_->y = panelY_ + kFuseBelow;
    // The timed variant's button shows a duration in place of a price, so it goes without this
    // label and the coin icon.
    if (!timed_) {
        fuseLabel_ = display::newText(rt, fuseGroup_, {.text = "Fuse!", .y = -26, .font = g.FONT, .fontSize = 16,
                                                       .align = pf::TextAlign::Center, .color = g.priText});
        fuseLabel_->name = "fuseLabel";
    }
    fuseButton_ = helper::makeBasicButton(rt, fuseGroup_, "GenericButton", 154, 44, [this](const pf::TouchEvent& e) {
        // The button object stays in place while its group is hidden, so the handler checks for a
        // finished touch, a screen that takes input and a group that can be seen.
        if (e.phase == pf::Phase::Ended && acting() && fuseGroup_->isVisible && fuseGroup_->alpha > 0) pressFuse();
    });
    display::forWhiteWords(fuseButton_);
    fuseButton_->name = "fuseButton";
    priceText_ = display::newText(rt, fuseGroup_, {.text = "", .y = g.fontOffset, .font = g.FONT, .fontSize = 20,
                                                   .align = pf::TextAlign::Center, .color = kWhite});
    priceText_->name = "fusePrice";
    priceIcon_ = display::newImageRect(rt, fuseGroup_, "Cookie_goldchip.png", 20, 20);
    priceIcon_->name = "fusePriceIcon";
    priceIcon_->isVisible = !timed_;
    showAt(fuseGroup_, false);
}

void FusionScreen::buildNewFusion() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    newFusion_ = display::newGroup(rt, screen_->group());
    newFusion_->name = "newFusion";
    newFusion_->x = g.WIDTH / 2;
    newFusion_->y = panelY_ + kNewFusionBelow;
    display::newImageRect(rt, newFusion_, "GameButtons_swap.png", 50, 50)->name = "newFusionButton";
    display::newText(rt, newFusion_, {.text = "New Fusion?", .y = 36, .font = g.FONT, .fontSize = 14,
                                      .align = pf::TextAlign::Center, .color = g.priText})
        ->name = "newFusionLabel";
    onDown(newFusion_, this, [this] { pressNewFusion(); });
    showAt(newFusion_, false);
}

void FusionScreen::buildVideo() {
    namespace sm = spritemanager;
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    video_ = display::newGroup(rt, screen_->group());
    video_->name = "videoControl";
    video_->x = g.WIDTH / 2 + kPanelW / 2 - 28;
    video_->y = panelY_ - kPanelH / 2 + 16;
    pf::Image* picture = nullptr;
    // Prefers the frame on the shared sheet and falls back to a picture file of the same name.
    if (const std::optional<int> frame = sm::getGameUpgradesSheetImage(rt, "GameUpgrades_gcspotreel"))
        picture = sm::newFrameImage(rt, video_, sm::getGameUpgradesSheet(rt), frame, 47, 47);
    else
        picture = display::newImageRect(rt, video_, "GameUpgrades_gcspotreel.png", 47, 47);
    picture->name = "videoPicture";
    // Grey means the bonus is not earned yet; watchVideo's reward turns the picture white.
    picture->setFillColor(kGrey);
    tapMe_ = display::newText(rt, video_, {.text = "TAP ME!", .y = g.fontOffset, .font = g.FONT, .fontSize = 14,
                                           .align = pf::TextAlign::Center, .color = kWhite});
    tapMe_->name = "tapMe";
    // Inside the round badge: its corners stay within the disc, not only its middle.
    display::shrinkToFit(tapMe_, kTapMeWidth);
    onDown(video_, this, [this] { pressVideo(); });
}

// ---- slots and the picker -----------------------------------------------------------------------

void FusionScreen::moveFor(double ms) {
    // Covers the length of a slide. The timer tests alive_ before it clears the flag, as the
    // screen may have gone in between.
    busy_ = true;
    std::weak_ptr<int> alive = alive_;
    screen_->startTimer(ms, [this, alive] {
        if (!alive.expired()) busy_ = false;
    });
}

void FusionScreen::chooseSlot(int slot) {
    // After a fusion the slots are spent, and this screen takes no new choice. Before it, a filled
    // slot may be chosen again, which lets `place` swap its boost.
    if (fused_) return;
    soundmanager::playSound(*rt_, "click");
    helper::showPop(*rt_, slotControl(slot), {.amount = 0.1});
    // Set before the picker opens, as `place` reads it to know which slot to fill.
    selected_ = slot;
    openPicker();
}

void FusionScreen::openPicker() {
    Runtime& rt = *rt_;
    // The subtitle and the fuse button make way for the picker, and the ring slides down to leave
    // it room.
    pickerOpen_ = true;
    moveFor(kMoveMs);
    fade(rt, subtitle_, 0, kMoveMs);
    fade(rt, pickerGroup_, 1, kMoveMs);
    fade(rt, fuseGroup_, 0, kMoveMs);
    rt.engine().transitionTo(ring_, pf::TweenDef{.time = kMoveMs, .easing = pf::Easing::OutBack,
                                                 .to = {{pf::Prop::Y, panelY_ + kRingOpenBelow}}});
}

void FusionScreen::closePicker() {
    Runtime& rt = *rt_;
    pickerOpen_ = false;
    moveFor(kMoveMs);
    // Decides both the fade and the ring's resting place: with the button showing, the ring rises
    // to the panel's centre; otherwise it returns to its usual height.
    const bool fuseShown = full() && !fused_;
    fade(rt, subtitle_, 1, kMoveMs);
    fade(rt, pickerGroup_, 0, kMoveMs);
    fade(rt, fuseGroup_, fuseShown ? 1 : 0, kMoveMs);
    rt.engine().transitionTo(ring_, pf::TweenDef{.time = kMoveMs, .easing = pf::Easing::InBack,
                                                 .to = {{pf::Prop::Y, fuseShown ? panelY_ : ringY_}}});
}

void FusionScreen::place(const std::string& kind) {
    Runtime& rt = *rt_;
    // Ignores a pick that comes with the picker closed or before a slot has been chosen.
    if (!pickerOpen_ || selected_ < 1) return;
    auto it = std::find_if(picker_.begin(), picker_.end(), [&](const PickerKind& p) { return p.kind == kind; });
    if (it == picker_.end()) return;
    // Returns with the picker still open, so another kind can be chosen for the same slot.
    if (it->count < 1) {
        soundmanager::playSound(rt, "notenough");
        customalert::show(rt, "No Boosts", "Get more boosts to fuse them together!");
        return;
    }
    soundmanager::playSound(rt, "click");
    Slot& s = slots_[static_cast<std::size_t>(selected_ - 1)];
    s.frame->isVisible = false;
    s.plus->isVisible = false;
    // The boost being replaced goes back to its kind's count before the new one is taken. Swapping
    // a kind for itself therefore changes nothing: a count of 1 goes to 2 and back to 1.
    if (s.boost != "none") {
        if (s.picture) s.picture->removeSelf();
        for (PickerKind& p : picker_)
            if (p.kind == s.boost) ++p.count;
    }
    s.picture = boostpicture::create(*rt_, s.group, kind, kSlotPictureSize, kSlotPictureSize);
    s.picture->name = "slotBoost";
    helper::showPop(rt, s.picture);
    const boostList::BoostRecord* b = boostList::find(rt, kind);
    const auto& points = fusionList::getFusionPointValues(rt);
    const auto pt = points.find(kind);
    s.boost = kind;
    // A kind without a record gets 1 for value and cost, and one without a points entry gets 0.
    s.value = b ? b->fusionValue : 1;
    s.cost = b ? b->fusionCost : 1;
    s.fusionPointValue = pt == points.end() ? 0 : pt->second;
    // `it` is still good here, since picker_ is changed in place and does not grow.
    --it->count;
    refreshPicker();
    // Comes before closePicker on purpose: with pickerOpen_ still true, showResult leaves the fuse
    // button hidden, and closePicker then fades it in.
    if (full()) showResult();
    closePicker();
}

// Also called when the video reward arrives, so that the figures on show take in the new factor.
void FusionScreen::showResult() {
    Runtime& rt = *rt_;
    resultText_->setText("+" + helper::formatNumber(cupcakes()));
    middle_->setFillColor(kWhite);
    showAt(cupcake_, true);
    showAt(resultText_, true);
    for (pf::Image* s : starbursts_) showAt(s, true);
    showAt(sparkle_->group(), true);
    // Set after showAt, which has just put the alpha at 1.
    sparkle_->group()->alpha = 0.7;
    if (timed_) {
        // While a fusion is counting down, this text belongs to tickTimed, so the new selection's
        // duration is held back.
        if (!running()) priceText_->setText(durationText(timedFigures(rt, kinds()).seconds));
    } else {
        priceText_->setText(helper::formatNumber(price(), "Long"));
        // Placed from the width of the price, so the text has to be set first.
        priceIcon_->x = priceText_->x - priceText_->width() / 2 - 14;
    }
    if (!pickerOpen_) showAt(fuseGroup_, true);
}

// ---- fusing ---------------------------------------------------------------------------------------

bool FusionScreen::payFusion(double thePrice) {
    Runtime& rt = *rt_;
    // Tested before the boosts are touched, so a refusal for lack of Rainbow Cookies leaves both
    // stores as they were.
    if (currencymanager::getCurrencyAvailableHard(rt) < thePrice) return false;
    std::map<std::string, int, std::less<>> counts;
    // Equal kinds are added up into one request: slots A, A, B, C, C, C ask for two of A, one of B
    // and three of C.
    for (const Slot& s : slots_) ++counts[s.boost];
    // All or nothing: the boosts are taken only with the price, and the price only with them.
    if (!boostmanager::trySpendBoosts(rt, counts)) return false;
    currencymanager::modifyCurrencyAvailableHard(rt, -thePrice);
    tipjarmanager::increaseTipJarValue(rt, 1);
    rt.engine().guard("the Rainbow Cookie figure", [&rt] { game::reloadDarkBannerHardCurrency(rt); });
    return true;
}

namespace {

// What a fusion gives once it has been paid: its points, its Cupcakes and the totals.
void payCupcakes(Runtime& rt, double won, double points) {
    // Adds to each saved total by reading and writing it back, with an unset total starting at 0.
    // Winning 120 raises the Cupcakes and the fused total by 120 and the number of fusions by 1.
    settings::saveVar(rt, "FusionPoints", settings::loadNumber(rt, "FusionPoints", 0) + points);
    currencymanager::modifyCurrencyAvailablePrestige(rt, won);
    settings::saveVar(rt, "PrestigeCurrencyFused", settings::loadNumber(rt, "PrestigeCurrencyFused", 0) + won);
    settings::saveVar(rt, "StatFusionsCompleted", settings::loadNumber(rt, "StatFusionsCompleted", 0) + 1);
    // Comes after the new Cupcakes and points are stored, so the multiplier is worked out from the
    // raised totals.
    rt.engine().guard("the Cupcake multiplier", [&rt] {
        game::setPrestigeBoost(rt);
        game::recalculateCps(rt);
    });
}

}  // namespace

void FusionScreen::pressFuse() {
    Runtime& rt = *rt_;
    // Tested before full(), because a fusion resumed from an earlier visit runs with empty slots
    // and the button must still offer to finish it.
    if (timed_ && running()) {
        askFinish();
        return;
    }
    if (fused_ || !full()) return;
    if (timed_) {
        startTimed();
        return;
    }
    // Gain and points are taken before the payment, so the credit matches the selection that was
    // on show.
    const double won = cupcakes();
    const double points = fusionPoints();
    if (!payFusion(price())) {
        soundmanager::playSound(rt, "notenough");
        return;
    }
    soundmanager::playSound(rt, "buy");
    analytics::logEvent(rt, "Fused_Boosts");
    showAt(fuseGroup_, false);
    // Credited before the animation starts, so leaving halfway through it loses nothing.
    payCupcakes(rt, won, points);
    savedPoints_ += points;
    playAnimation(won);
}

void FusionScreen::playAnimation(double won) {
    Runtime& rt = *rt_;
    pf::Engine& e = rt.engine();
    const Globals& g = rt.globals();
    // Nothing on this screen resets fused_; another round needs a new screen, which pressNewFusion
    // opens. busy_ is released by the last timer of the animation.
    fused_ = true;
    busy_ = true;
    showAt(fuseGroup_, false);
    helper::showPop(rt, video_, {.onComplete = [v = video_] { v->isVisible = false; }});
    subtitle_->setText("Enjoy your fresh Cupcakes!");
    // The picker may have faded the subtitle out, so alpha and visibility are both restored before
    // the pop.
    subtitle_->alpha = 1;
    subtitle_->isVisible = true;
    helper::showPop(rt, subtitle_);

    // The slots start 50 ms apart and take 250 ms each, so the sixth arrives at 250 + 250 = 500
    // ms, just as the centre picture has shrunk away.
    for (std::size_t i = 0; i < kFlyOrder.size(); ++i) {
        Slot& s = slots_[static_cast<std::size_t>(kFlyOrder[i] - 1)];
        pf::Group* slot = s.group;
        e.transitionTo(slot, pf::TweenDef{.time = 250, .delay = 50.0 * static_cast<double>(i),
                                          .easing = pf::Easing::InBack,
                                          .to = {{pf::Prop::X, 0}, {pf::Prop::Y, 0}},
                                          .onComplete = [slot] { slot->isVisible = false; }});
    }
    e.transitionTo(middle_, pf::TweenDef{.time = 500,
                                         .to = {{pf::Prop::XScale, 0.01}, {pf::Prop::YScale, 0.01}, {pf::Prop::Alpha, 0}}});
    e.transitionTo(cupcake_, pf::TweenDef{.time = 500, .delay = 450,
                                          .to = {{pf::Prop::XScale, 1.6}, {pf::Prop::YScale, 1.6}}});
    // The result grows from its 24-point size to the look of 30, a scale of 1.25, while it moves
    // 25 points down.
    resultText_->setFillColor(g.secText);
    e.transitionTo(resultText_, pf::TweenDef{.time = 500, .delay = 450,
                                             .to = {{pf::Prop::Y, resultText_->y + 25},
                                                    {pf::Prop::XScale, 30.0 / 24},
                                                    {pf::Prop::YScale, 30.0 / 24}}});
    // One small cupcake is shown for each whole Cupcake won, so the length of the show follows the
    // prize: 120 of them need 120 ticks, or about two seconds at 16 ms.
    cupcakesLeftToShow_ = static_cast<int>(won);
    std::weak_ptr<int> alive = alive_;
    screen_->startTimer(1000, [this, alive] {
        // The timers are nested, and each tests alive_ again, since the screen can be left between
        // any two of them.
        if (alive.expired()) return;
        // One small cupcake a tick: a tick of 16 ms comes once a frame.
        screen_->startTimer(
            16, [this, alive] {
                if (alive.expired() || cupcakesLeftToShow_ <= 0) return;
                spawnCupcake();
                // The tick that brings the count to zero starts one last pause of a second, after
                // which input returns and the New Fusion button pops up.
                if (--cupcakesLeftToShow_ == 0)
                    screen_->startTimer(1000, [this, alive] {
                        if (alive.expired()) return;
                        busy_ = false;
                        showAt(newFusion_, true);
                        helper::showPop(*rt_, newFusion_);
                    });
            },
            std::max(1, cupcakesLeftToShow_));
    });
}

// Throws one cupcake up from a random spot near the panel's centre; it removes itself when its
// tween ends.
void FusionScreen::spawnCupcake() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Random& r = *rt.services().random;
    pf::Group* c = display::newGroup(rt, flyers_);
    c->name = "flyingCupcake";
    display::newImageRect(rt, c, "Cookie_cupcake.png", 48, 48);
    display::newText(rt, c, {.text = "+", .x = -30, .y = g.fontOffset, .font = g.FONT, .fontSize = 24,
                             .align = pf::TextAlign::Center, .color = g.secText});
    // Lands within 80 points either side of the middle and 30 to 60 above the panel's centre.
    c->x = g.WIDTH / 2 + r.range(-80, 80);
    c->y = panelY_ - r.range(30, 60);
    // Waiting 200 to 500 ms and rising for 200 to 1000 ms, a cupcake lives between 400 and 1500
    // ms, so several overlap.
    const double wait = r.range(200, 500);
    const double rise = r.range(75, 150);
    const double time = r.range(200, 1000);
    helper::showPop(rt, c);
    rt.engine().transitionTo(c, pf::TweenDef{.time = time, .delay = wait, .easing = pf::Easing::InCirc,
                                             .to = {{pf::Prop::Y, c->y - rise}, {pf::Prop::Alpha, 0}},
                                             .onComplete = [c] { c->removeSelf(); }});
}

void FusionScreen::pressNewFusion() {
    // The delayed call below captures this Runtime and not the screen, which may be destroyed by
    // the time it fires.
    Runtime& rt = *rt_;
    newFusion_->isVisible = false;
    soundmanager::playSound(rt, "click");
    screen_->animateOff(screens::Side::Right);
    // Once this one has gone; the timed variant's way on is the main screen too.
    rt.engine().performWithDelay(rt.globals().menuTransitionTime + 20, [&rt] { (void)create(rt); });
}

void FusionScreen::pressBack() {
    // Not cleared again here, as the screen is on its way out.
    busy_ = true;
    screen_->back();
}

// ---- the video bonus ------------------------------------------------------------------------------

void FusionScreen::pressVideo() {
    Runtime& rt = *rt_;
    soundmanager::playSound(rt, "click");
    // Once the reward has been given, a tap just confirms it and starts no second video.
    if (rewarded_) {
        customalert::show(rt, "Mmmmmm, Tasty!", "You'll get 25% Cupcakes from your Fusion!");
        return;
    }
    std::weak_ptr<int> alive = alive_;
    (void)customalertyesno::create(
        rt, "More Cupcakes?", "Watch a short video and get 25% more Cupcakes from your Fusion!\n\nWant to watch?",
        [this, alive](const std::string& answer) {
            if (answer != "yes" || alive.expired()) return;
            Runtime& r = *rt_;
            // Asked after the yes and not before the question, so it reflects the moment the video
            // is wanted.
            if (!admanager::isVideoAvailable(r)) {
                customalert::show(r, "No Videos",
                                  "There are currently no videos to watch. Try coming back later today!");
                return;
            }
            watchVideo();
        });
}

void FusionScreen::watchVideo() {
    Runtime& rt = *rt_;
    // Three holds are set here: the waiting flag, the global popup flag and the blocker. The
    // callback releases them in the reverse role.
    waitingForVideo_ = true;
    rt.globals().showingSpotreelPopup = true;
    analytics::logEvent(rt, "Watch_Video_Fusion");
    blockers::makeActive(rt);
    std::weak_ptr<int> alive = alive_;
    // The callback reaches the Runtime through this copy, because rt_ belongs to a screen that may
    // be gone by then.
    Runtime* runtime = &rt;
    rt.engine().performWithDelay(kVideoDelayMs, [this, alive, runtime] {
        // Every outcome releases the screen; only a reward raises the Cupcakes.
        admanager::showVideoAdUntilEnd(*runtime, [this, alive, runtime](admanager::VideoEnd end) {
            Runtime& r = *runtime;
            // The global flag and the blocker are released before the alive_ test; otherwise
            // leaving during the video would keep them set.
            r.globals().showingSpotreelPopup = false;
            blockers::makeInactive(r);
            if (alive.expired()) return;
            waitingForVideo_ = false;
            if (end != admanager::VideoEnd::Reward) return;
            soundmanager::playSound(r, "buy");
            video_->forEach([](pf::DisplayObject& o) {
                if (o.hasFill() && o.name == "videoPicture") o.setFillColor(kWhite);
            });
            tapMe_->isVisible = false;
            rewarded_ = true;
            // Set before showResult, which reads it through cupcakes(). With slots still empty
            // nothing is redrawn, and the sixth boost picks the factor up later.
            multiplier_ = kVideoFactor;
            if (full() && !fused_) showResult();
        });
    });
}

// ---- the timed variant ------------------------------------------------------------------------------

double FusionScreen::secondsLeft() const {
    // The finish time is an absolute moment in the save, so the countdown goes on while the screen
    // is closed. With 1060 saved and the clock at 1000, 60 seconds are left. An unset time counts
    // as 0 and so lies in the past.
    const double finish = settings::loadNumber(*rt_, kFinishTimeKey, 0);
    return finish - static_cast<double>(rt_->services().clock->epochSeconds());
}

// Exactly zero seconds left counts as finished, which askFinish relies on.
bool FusionScreen::running() const { return secondsLeft() > 0; }

void FusionScreen::startTimed() {
    Runtime& rt = *rt_;
    // The duration, gain and points are fixed from the slots before payment and do not change
    // during the countdown.
    const TimedFigures f = timedFigures(rt, kinds());
    const double won = cupcakes();
    const double points = fusionPoints();
    if (!payFusion(f.price)) {
        soundmanager::playSound(rt, "notenough");
        return;
    }
    soundmanager::playSound(rt, "buy");
    analytics::logEvent(rt, "Fused_Boosts");
    // What the fusion will pay waits in the save until its time is up.
    settings::saveVar(rt, kFinishTimeKey, static_cast<double>(rt.services().clock->epochSeconds()) + f.seconds);
    // The presence of this key is what marks a fusion as not yet credited; tickTimed and build
    // both look for it.
    settings::saveVar(rt, kPendingCupcakesKey, won);
    settings::saveVar(rt, kPendingPointsKey, points);
    tickTimed();
}

void FusionScreen::askFinish() {
    Runtime& rt = *rt_;
    // One Rainbow Cookie for every four seconds, rounded up: 61 seconds give 15.25 and cost 16. If
    // the time has run out meanwhile, the cost is 0 and not negative.
    const double cost = std::ceil(std::max(0.0, secondsLeft()) / 4);
    std::weak_ptr<int> alive = alive_;
    Runtime* runtime = &rt;
    (void)customalertyesno::create(
        rt, "Finish It?",
        "Instantly finish this fusion for " + helper::formatNumber(cost, "Long") + " Rainbow Cookies.",
        [this, alive, runtime, cost](const std::string& answer) {
            if (answer != "yes") return;
            Runtime& r = *runtime;
            // The cost stays as quoted, however long the question was open, while the balance is
            // read at the moment of the answer.
            if (currencymanager::getCurrencyAvailableHard(r) < cost) {
                soundmanager::playSound(r, "notenough");
                return;
            }
            currencymanager::modifyCurrencyAvailableHard(r, -cost);
            r.engine().guard("the Rainbow Cookie figure", [&r] { game::reloadDarkBannerHardCurrency(r); });
            // Moving the finish time to now leaves 0 seconds, so the next tick takes the fusion as
            // done.
            settings::saveVar(r, kFinishTimeKey, static_cast<double>(r.services().clock->epochSeconds()));
            // If the screen has gone, the pending amounts stay in the save, and build credits them
            // when the timed variant is next opened.
            if (!alive.expired()) tickTimed();
        });
}

// Every frame: the time left on the button, and the Cupcakes once it is up.
void FusionScreen::tickTimed() {
    Runtime& rt = *rt_;
    // Loaded without a default, so an absent key can be told from a saved 0.
    const auto pending = settings::loadNumber(rt, kPendingCupcakesKey);
    if (running()) {
        priceText_->setText(durationText(secondsLeft()));
        return;
    }
    // The usual state with no fusion under way: the frame listener calls this, finds nothing
    // waiting and leaves.
    if (!pending) return;
    const double points = settings::loadNumber(rt, kPendingPointsKey, 0);
    // The keys go first, so a fusion is never paid twice.
    settings::saveVar(rt, kPendingCupcakesKey);
    settings::saveVar(rt, kPendingPointsKey);
    settings::saveVar(rt, kFinishTimeKey);
    payCupcakes(rt, *pending, points);
    soundmanager::playSound(rt, "buy");
    savedPoints_ += points;
    // Uses the saved amount, because after a reopening the slots are empty and cupcakes() could
    // not give the figure.
    resultText_->setText("+" + helper::formatNumber(*pending));
    showAt(resultText_, true);
    // Sets fused_ as an immediate fusion does, so the two variants end in the same state.
    playAnimation(*pending);
}

// ---- opening ----------------------------------------------------------------------------------------

namespace {

// Shared by both variants, which differ in module name and the timed flag.
FusionScreen& build(Runtime& rt, const char* module, bool timed) {
    auto back = [&rt] {
        // Through the table of screens by name; an opener the table does not know (or none) is
        // taken to be the SPECIAL list, whose Boost Fusion row is the screen's one door.
        const std::string from = rt.globals().goingToFusionFrom;
        // Tries the opener with a slide from the left, then without naming a side, and falls back
        // to the list if neither opens. The opener's name is read when the player leaves, not when
        // this screen is built.
        if (!screens::open(rt, from, screens::Side::Left) && !screens::open(rt, from))
            (void)screens::open(rt, "secondarystructscreen", screens::Side::Left);
    };
    screens::FullScreen& s =
        screens::FullScreen::create(rt, {.moduleName = module, .onBack = back, .backButton = false,
                                         .reportsToHiddenWord = false});
    // The screen's group takes ownership, so the FusionScreen is destroyed along with it. It is
    // built in full before s.show() brings it in.
    FusionScreen& f = s.group()->attach(std::make_unique<FusionScreen>(rt, s, timed));
    f.build();
    s.show();
    return f;
}

}  // namespace

FusionScreen& create(Runtime& rt) { return build(rt, kModuleName, false); }
FusionScreen& createTimed(Runtime& rt) { return build(rt, kTimedModuleName, true); }

}  // namespace dd::fusionscreen
