/*
 * Shows what the ovens earned while the player was away and holds that amount until Continue pays
 * it. While a popup is registered and not collected, a hook that runs before saves stores what is
 * owed, so the amount survives the game ending. The double button starts a video and a timer that
 * doubles the amount, with input off in between. Continue pays, sends a spray of crumbs from each
 * lit oven in turn and then closes the popup. A frame listener moves the crumbs.
 */
#include "scene/customalertovens.h"

#include <algorithm>
#include <cmath>

#include "core/admanager.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "scene/game.h"
#include "scene/lifecycle.h"

namespace dd::customalertovens {
namespace {

constexpr double kCardH = 280;
constexpr double kLineY = -115 + 33;           // "While away, your ovens baked"
// Works out to -82 + 30 = -52. The text sits 18 right of centre to leave room for the cookie on
// its left.
constexpr double kAmountY = kLineY + 30, kAmountX = 18;
constexpr double kOvenW = 37, kOvenH = 35, kOvenStep = 38.5, kRowStep = 35, kGridY = 10;
constexpr double kStripY = 70;
constexpr double kButtonW = 130, kButtonH = 41, kButtonX = 69;
constexpr double kUsedAlpha = 0.5;

// The popup on screen; also what every forced save asks about the amount owed.
struct Showing {
    // Registering in the constructor adds the hook once per Showing, however many popups follow.
    explicit Showing(Runtime& rt) {
        settings::addBeforeSave(rt, [](Runtime& r) {
            // The popup is looked up at save time and not captured, so a save after it has gone
            // finds null and leaves the keys alone.
            const OvensPopup* p = r.get<Showing>().popup;
            // After Continue the keys have been emptied, and writing here would bring them back.
            if (!p || p->collected()) return;
            settings::saveVar(r, kOwedKey, p->owed());
            settings::saveVar(r, kOwedDoubledKey, p->doubleUsed() ? nlohmann::json(1) : nlohmann::json());
        });
    }
    OvensPopup* popup = nullptr;
};

}  // namespace

int randomIn(Runtime& rt, int from, int to) {
    // Without a random source the lower bound is returned, so crumbs still appear but all move
    // alike.
    pf::Random* r = rt.services().random;
    return r ? r->range(from, to) : from;
}

OvensPopup::OvensPopup(Runtime& rt, pf::Group* group) : popupform::PopupForm(rt, group) {}

// Covers a popup removed without close(), which would otherwise leave a dangling pointer for the
// save hook.
OvensPopup::~OvensPopup() { forget(); }

void OvensPopup::forget() {
    Showing& s = rt_->get<Showing>();
    // Only the registered popup may clear the entry, so an older one being destroyed cannot
    // unregister a newer one. It also makes the second call, from the destructor after close(),
    // harmless.
    if (s.popup != this) return;
    s.popup = nullptr;
    rt_->globals().showingOfflineOvensScreen = false;
}

double OvensPopup::owed() const {
    if (collected_) return 0;
    // During the video wait the doubled amount is already owed: with 500 earned, a save in that
    // time stores 1000.
    return videoPending_ ? amount_ * 2 : amount_;
}

void OvensPopup::build(double amount, bool doubled) {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Engine& e = rt.engine();
    amount_ = amount;
    // True when the doubling was spent before this popup was built; buildButtons() then shows the
    // button as used.
    doubleUsed_ = doubled;
    lit_ = game::litOvens(rt);
    buildForm({.title = kTitle, .height = kCardH, .centreY = g.HEIGHT / 2});
    group_->name = "customalertovens";
    pf::Group* p = panel();

    display::newText(rt, p, {.text = "While away, your ovens baked", .y = kLineY, .font = g.FONT,
                             .fontSize = g.chunkTitleSize, .align = pf::TextAlign::Center, .color = g.secText})
        ->name = "ovensLine";
    // Has to exist before writeAmount(), which places it beside the text.
    amountCookie_ = display::newImageRect(rt, p, "Cookie_chocolatechiplarge.png", 30, 30);
    amountCookie_->name = "ovensAmountCookie";
    writeAmount();
    buildOvens();

    pf::Shape* strip = e.newRoundedRect(p, 0, kStripY, 260, 31, 8);
    strip->name = "ovensVideoStrip";
    strip->setFillColor(pf::Color::rgb255(226, 188, 156));
    pf::Text* watch = display::newText(rt, p, {.text = "Watch a video for ", .y = kStripY, .font = g.FONT,
                                               .fontSize = g.chunkTitleSize, .color = g.secText});
    watch->name = "ovensWatchText";
    pf::Text* twice = display::newText(rt, p, {.text = "DOUBLE EARNINGS!", .y = kStripY, .font = g.FONT,
                                               .fontSize = g.chunkTitleSize, .color = pf::Color::rgb255(36, 156, 195)});
    twice->name = "ovensDoubleText";
    // The pair, 3 points apart, centred on the strip.
    const double pair = watch->width() + 3 + twice->width();
    // With widths 120 and 140 the pair is 263 wide: the first text is centred at -71.5 and ends at
    // -11.5, the second starts at -8.5.
    watch->x = -pair / 2 + watch->width() / 2;
    twice->x = pair / 2 - twice->width() / 2;

    buildButtons();
}

void OvensPopup::writeAmount() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    // Runs again after doubling, so the old text is removed first.
    if (amountText_) amountText_->removeSelf();
    amountText_ = display::newText(rt, panel(), {.text = helper::formatNumber(amount_, "Short"), .x = kAmountX,
                                                 .y = kAmountY, .font = g.FONT, .fontSize = 36,
                                                 .align = pf::TextAlign::Center, .color = g.priText});
    amountText_->name = "ovensAmount";
    // Follows the width of the text: at 100 wide its left edge is at -32 and the cookie is centred
    // at -52.
    amountCookie_->x = kAmountX - amountText_->width() / 2 - 20;
    amountCookie_->y = kAmountY + 3;
}

void OvensPopup::buildOvens() {
    Runtime& rt = *rt_;
    for (int i = 0; i < kOvens; ++i) {
        pf::Image* oven = display::newImageRect(rt, panel(), "Oven.png", kOvenW, kOvenH);
        oven->name = i < lit_ ? "litOven" : "dimOven";
        // Five ovens to a row: oven 7 has column 7 % 5 - 2 = 0, so x is 0, and lies in the second
        // row at y 27.5.
        oven->x = (i % 5 - 2) * kOvenStep;
        oven->y = kGridY + (i < 5 ? -kRowStep / 2 : kRowStep / 2);
        if (i >= lit_) {
            oven->alpha = kUsedAlpha;
            oven->addTouchListener([this](const pf::TouchEvent& ev) {
                if (ev.phase != pf::Phase::Began || !input_ || !alive_) return true;
                helper::buttonHaptics(*rt_);
                soundmanager::playSound(*rt_, "click");
                customalert::show(*rt_, kDimTitle, kDimMessage);
                return true;
            });
        }
        // Kept in index order with the lit ovens first, which burstAt() relies on.
        ovens_.push_back(oven);
    }
}

void OvensPopup::buildButtons() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Group* p = panel();
    const double y = bottom() - 30;
    auto label = [&](const char* text, double x) {
        pf::Text* t = display::newText(rt, p, {.text = text, .x = x, .y = y + g.fontOffset, .font = g.FONT,
                                               .fontSize = 18, .align = pf::TextAlign::Center});
        t->name = "ovensButtonLabel";
        return t;
    };
    continue_ = helper::makeBasicButton(rt, p, "CategoryButtonCommon", kButtonW, kButtonH,
                                        onRelease([this] { pressContinue(); }));
    continue_->name = "ovensContinue";
    continue_->x = -kButtonX;
    continue_->y = y;
    label("Continue", -kButtonX);
    double_ = helper::makeBasicButton(rt, p, "CategoryButtonGreen", kButtonW, kButtonH, onRelease([this] {
                                          // Alpha doubles as the enabled flag: a used button is at
                                          // 0.5 and ignores presses.
                                          if (double_->alpha == 1) pressDouble();
                                      }));
    double_->name = "ovensDouble";
    double_->x = kButtonX;
    double_->y = y;
    doubleLabel_ = label("x2 (watch)", kButtonX);
    if (doubleUsed_) double_->alpha = doubleLabel_->alpha = kUsedAlpha;
}

void OvensPopup::open() {
    Runtime& rt = *rt_;
    rt.globals().showingOfflineOvensScreen = true;
    // Registered before the opening animation, so that a save during it already records the
    // amount.
    rt.get<Showing>().popup = this;
    updater_ = addFrameListener([this](const pf::FrameEvent&) { spray_.step(rt_->engine()); });
    openForm();
}

void OvensPopup::close() {
    if (closing()) return;
    if (updater_) rt_->engine().removeFrameListener(updater_);
    updater_ = 0;
    if (bursts_) rt_->engine().cancelTimer(bursts_);
    input_ = false;
    // The popup stays registered until the closing has finished, so an uncollected amount is still
    // saved meanwhile.
    closeForm([this] { forget(); });
}

void OvensPopup::pressContinue() {
    Runtime& rt = *rt_;
    if (collected_) return;
    // Set before anything is paid: it blocks a second payment and stops the save hook from writing
    // the debt again.
    collected_ = true;
    // Paid: nothing is owed any more, whenever the next save comes.
    settings::saveVar(rt, kOwedKey, nullptr);
    settings::saveVar(rt, kOwedDoubledKey, nullptr);
    int next = 0;
    // The lambda keeps its own copy of next, so successive ticks burst ovens 0, 1, 2 and so on up
    // to the last lit one.
    bursts_ = startTimer(kBurstStepMs, [this, next]() mutable { burstAt(next++); }, lit_);
    // Only whole cookies are paid: 1234.7 adds 1234.
    game::modifyCookieCount(rt, std::floor(amount_));
    soundmanager::playSound(rt, "click");
    input_ = false;
    startTimer(lit_ * kBurstStepMs + kCloseAfterBurstsMs, [this] { close(); });
}

void OvensPopup::pressDouble() {
    Runtime& rt = *rt_;
    if (admanager::isVideoAvailable(rt)) {
        double_->alpha = doubleLabel_->alpha = kUsedAlpha;
        // Both flags are set before the video starts, so a save during it records the doubled
        // amount and that the doubling is spent.
        doubleUsed_ = videoPending_ = true;
        input_ = false;
        helper::LoadingPanel& loading = helper::makeLoadingGroup(rt);
        loading.startLoading();
        admanager::showVideoAd(rt);
        // Whatever the video did, the amount doubles by this popup's own timer.
        const pf::ObjectId panelId = loading.group()->id();
        const std::weak_ptr<int> alive = aliveToken_;
        Runtime* r = &rt;
        // Runs on the engine and captures the runtime, so the loading panel is removed even if the
        // popup has gone. Members are used only after the token check.
        rt.engine().performWithDelay(kGrantDelayMs, [this, r, panelId, alive] {
            if (pf::DisplayObject* o = r->engine().findById(panelId)) o->removeSelf();
            if (alive.expired()) return;
            // Clearing the flag and doubling the amount belong together: owed() gives 1000 before
            // and after for an amount of 500.
            videoPending_ = false;
            amount_ *= 2;
            writeAmount();
            if (!closing()) input_ = true;
        });
    } else {
        customalert::show(rt, kNoVideoTitle, kNoVideoMessage);
    }
    soundmanager::playSound(rt, "click");
}

void OvensPopup::burstAt(int oven) {
    Runtime& rt = *rt_;
    if (oven < 0 || oven >= kOvens) return;
    pf::Image* o = ovens_[static_cast<std::size_t>(oven)];
    rt.engine().transitionTo(o, pf::TweenDef{.time = 200, .to = {{pf::Prop::Alpha, kUsedAlpha}}});
    // Crumbs go into group_ while ovens sit in the panel, so the panel's position is added.
    const double x = panel()->x + o->x, y = panel()->y + o->y;
    for (int i = 0; i < 6; ++i) {
        const double size = randomIn(rt, 1, 2) == 1 ? 40 : 25;
        pf::Image* crumb = display::newImageRect(rt, group_, rt.globals().mainCookieImage, size, size);
        crumb->name = "ovenParticle";
        crumb->x = x;
        crumb->y = y;
        spray_.add({.id = crumb->id(),
                    .dx = static_cast<double>(randomIn(rt, -6, 6)),
                    .dy = static_cast<double>(randomIn(rt, -6, 6)),
                    .turn = static_cast<double>(randomIn(rt, -10, 10)),
                    .life = randomIn(rt, 20, 40)});
    }
}

void OvenSpray::step(pf::Engine& e) {
    // Each crumb is moved and judged in one pass; returning true drops it from the list.
    std::erase_if(crumbs_, [&](Crumb& p) {
        pf::DisplayObject* o = e.findById(p.id);
        // The image may already have been removed, so it is looked up by id each frame.
        if (!o) return true;
        o->x += p.dx;
        o->y += p.dy;
        o->rotation += p.turn;
        p.dy += p.gravity;
        ++p.age;
        // Fading starts when fewer than lastFrames_ frames remain, and the alpha test stops it
        // from going below zero.
        if (p.life - p.age < lastFrames_ && o->alpha >= step_) o->alpha -= step_;
        if (p.age < p.life) return false;
        o->removeSelf();
        return true;
    });
}

OvensPopup& create(Runtime& rt, double amount, bool doubled) {
    pf::Group* g = display::newGroup(rt);
    OvensPopup& p = g->attach(std::make_unique<OvensPopup>(rt, g));
    p.build(amount, doubled);
    p.open();
    return p;
}

OvensPopup* showing(Runtime& rt) { return rt.get<Showing>().popup; }

}  // namespace dd::customalertovens
