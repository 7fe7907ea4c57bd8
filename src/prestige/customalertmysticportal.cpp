/*
 * Runs a panel on which taps pay batches of cookies into a portal until the dimension's need is
 * met, and a button then starts the next dimension. The saved count is read once, in build, and
 * lives from then on in sends_: touched passes a press to send, which pays, raises the count and
 * calls runLook to pick what is shown. storeSends writes the count back when a finger lifts,
 * before a save and on closing. A close goes through animateOff, which stops the timer and stores
 * the count before the slide starts. create fixes the order: build, startStuff, show.
 */
#include "prestige/customalertmysticportal.h"

#include <cmath>

#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/numberformat.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "platform/engine.h"
#include "scene/game.h"
#include "scene/income.h"

namespace dd::customalertmysticportal {
namespace {

// The card and its parts, around the panel's centre.
constexpr double kCardW = 280, kCardH = 300, kCardRadius = 10;
// The bar's centre is at -150 + 25 = -125, so its top edge at -140.5 sits 9.5 inside the card's
// top, close to the 10 left free on either side.
constexpr double kBarY = -kCardH / 2 + 25, kBarW = kCardW - 20, kBarH = 31;
constexpr double kPortalY = -14;
constexpr double kTapToSendY = 88, kCounterY = 110, kToUseY = 132;
// The button shares y 110 with the counter and the "All Dimensions Discovered" text, so just one
// of the three may be visible at a time; runLook sees to that.
constexpr double kButtonY = 110, kButtonW = 151, kButtonH = 41;

}  // namespace

// Dimension 1 needs 60 batches and dimension 2 needs 120. build works this out once, so the need
// stays fixed while the panel is open.
double sendsNeeded(double dimension) { return kSendsPerDimension * dimension; }

// The first batch (0 sent) costs 1 cookie, the eleventh (10 sent) 1,024. In dimension 1 the last
// batch costs 2^59, and all 60 together 2^60 - 1.
double sendPrice(double sends) { return std::pow(2.0, sends); }

DimensionsPanel::DimensionsPanel(Runtime& rt, screens::MenuPanel& panel)
    : rt_(&rt),
      panel_(&panel),
      particles_(rt),
      shortage_(rt),
      // Once closing, the panel has stored its batches: a later save must not bring them back
      // over the 0 a new dimension writes.
      storeBeforeSave_(rt, [this] {
          if (panel_->alive()) storeSends();
      }) {}

// The timer and the key listener both call back into this object, so neither may outlive it. After
// animateOff both handles are already empty; the tests matter when the panel is destroyed without
// having been closed.
DimensionsPanel::~DimensionsPanel() {
    pf::Engine& e = rt_->engine();
    if (particleTimer_) e.cancelTimer(particleTimer_);
    if (keyListener_) e.removeKeyListener(keyListener_);
}

// Given in screen coordinates, like the touch point that send pairs it with, not relative to the
// panel's group. kPortalY also places the portal in build, so moving the portal moves the cookies'
// target with it. For a HEIGHT of 480 the centre's y is 240 + 10 - 14 = 236.
pf::Point DimensionsPanel::swirlCentre() const {
    const Globals& g = rt_->globals();
    return {g.WIDTH / 2, g.HEIGHT / 2 + 10 + kPortalY};
}

void DimensionsPanel::build() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Engine& e = rt.engine();
    pf::Group* group = panel_->group();
    // The order counts here: discovered_ and needed_ come from the dimension, and price_ from the
    // stored count.
    dimension_ = game::currentDimension(rt);
    discovered_ = dimension_ >= g.maxDimensions;
    needed_ = sendsNeeded(dimension_);
    sends_ = portal::readCount(rt, kSendsKey);
    price_ = sendPrice(sends_);
    cookie_ = portal::themeCookie(rt);

    // The Menu popup's panel style: a card under a title bar. The whole card takes the taps.
    surface_ = e.newRoundedRect(group, 0, 0, kCardW, kCardH, kCardRadius);
    surface_->name = "portalSurface";
    surface_->setGradient(
        pf::Gradient{.from = pf::Color::rgb255(255, 235, 220), .to = pf::Color::rgb255(255, 225, 193)});
    surface_->strokeWidth = 3;
    surface_->setStrokeColor(pf::Color::rgb255(187, 149, 114));
    surface_->addTouchListener([this](const pf::TouchEvent& ev) {
        touched(ev);
        return true;
    });
    pf::Shape* bar = e.newRoundedRect(group, 0, kBarY, kBarW, kBarH, 8);
    bar->name = "titleBar";
    bar->setFillColor(pf::Color::rgb255(226, 188, 156));
    display::newText(rt, group,
                     display::TextOptions{.text = kTitle, .y = kBarY, .font = g.FONT, .fontSize = g.chunkTitleSize + 2,
                                          .align = pf::TextAlign::Center, .color = g.priText})
        ->name = "panelTitle";

    portal_ = std::make_unique<portal::Portal>(rt, group, 0, kPortalY);

    chargingTexts_ = display::newGroup(rt, group);
    chargingTexts_->name = "chargingTexts";
    auto line = [&](const std::string& text, double y, double size, const char* name) {
        pf::Text* t = display::newText(rt, chargingTexts_,
                                       display::TextOptions{.text = text, .y = y, .font = g.FONT, .fontSize = size,
                                                            .align = pf::TextAlign::Center, .color = g.priText});
        t->name = name;
        return t;
    };
    line(kTapToSend, kTapToSendY, 14, "tapToSend");
    // Left empty because runLook, at the end of build, fills it in while the portal is charging.
    counter_ = line("", kCounterY, 28, "portalCounter");
    line(kToUsePortal, kToUseY, 14, "toUsePortal");

    useButton_ = helper::makeBasicButton(rt, group, "CategoryButtonCommon", kButtonW, kButtonH,
                                         [this](const pf::TouchEvent& ev) {
                                             if (!panel_->input() || !panel_->alive()) return;
                                             if (ev.phase == pf::Phase::Began) helper::buttonHaptics(*rt_);
                                             if (ev.phase == pf::Phase::Ended) pressUsePortal();
                                         });
    useButton_->name = "usePortalButton";
    useButton_->y = kButtonY;
    display::newText(rt, useButton_,
                     display::TextOptions{.text = kUsePortal, .font = g.FONT, .fontSize = 20,
                                          .align = pf::TextAlign::Center, .color = pf::Color{1, 1, 1, 1}})
        ->name = "usePortalLabel";

    allDiscovered_ = display::newText(rt, group,
                                      display::TextOptions{.text = kAllDiscovered, .y = kButtonY, .font = g.FONT,
                                                           .fontSize = 18, .align = pf::TextAlign::Center,
                                                           .color = g.priText});
    allDiscovered_->name = "allDiscovered";

    // The close button acts on release; the back key is a release on it.
    pf::DisplayObject* back = panel_->backButton();
    // The button's earlier listeners go first, so that a tap runs closePressed alone and the panel
    // cannot slide out without animateOff's clean-up.
    back->clearTouchListeners();
    back->addTouchListener([this](const pf::TouchEvent& ev) {
        closePressed(ev);
        return true;
    });
    keyListener_ = e.addKeyListener([this](const pf::KeyEvent& k) {
        const std::string phase = k.phase == pf::KeyPhase::Up ? "up" : "down";
        // androidBackRespond names the key phase that counts, "up" or "down". Other keys and the
        // other phase return false, which leaves them unhandled here.
        if (k.keyName != "back" || phase != rt_->globals().androidBackRespond) return false;
        pf::TouchEvent release;
        release.phase = pf::Phase::Ended;
        release.synthetic = true;
        closePressed(release);
        return true;
    });

    // Has to come last: it shows, hides and fills the portal, button and texts made above.
    runLook();
}

// Called by build and after each paid batch. With 120 needed and 119 sent the counter reads 1; the
// next batch makes the look Active. sends_ is never lowered here, so an active portal does not
// fall back to charging while the panel is open.
void DimensionsPanel::runLook() {
    if (sends_ >= needed_ || discovered_) {
        look_ = discovered_ ? Look::AllDiscovered : Look::Active;
        // The timer repeats without end, so a second one must not start: it would overwrite the
        // handle that stopStuff needs to cancel the first.
        if (!particleTimer_)
            particleTimer_ = rt_->engine().performWithDelay(kParticleTickMs, [this] { addParticle(); }, 0);
        portal_->startTurning();
        portal_->setGrey(false);
        useButton_->isVisible = !discovered_;
        chargingTexts_->isVisible = false;
        allDiscovered_->isVisible = discovered_;
        return;
    }
    look_ = Look::Charging;
    portal_->setGrey(true);
    useButton_->isVisible = false;
    allDiscovered_->isVisible = false;
    chargingTexts_->isVisible = true;
    counter_->setText(numberformat::numberText(needed_ - sends_));
}

// The press sends and the release stores, so a tap writes the count once. Focus keeps the finger's
// release coming to the card even if it has moved off it.
void DimensionsPanel::touched(const pf::TouchEvent& e) {
    pf::Engine& eng = rt_->engine();
    if (e.phase == pf::Phase::Ended || e.phase == pf::Phase::Cancelled) {
        finger_.reset();
        eng.setFocus(nullptr, e.id);
        storeSends();
        return;
    }
    if (e.phase != pf::Phase::Began) return;
    finger_ = e.id;
    eng.setFocus(surface_, e.id);
    // Holding the finger sends nothing more: every batch is a new tap.
    if (panel_->input() && panel_->alive() && sends_ < needed_ && !discovered_) send({e.x, e.y});
}

// Pays for one batch. With 3 sent the price is 8: a player with fewer than 8 cookies gets the
// shortage offer and nothing changes; otherwise 8 are taken, the count becomes 4 and the price 16.
void DimensionsPanel::send(pf::Point at) {
    Runtime& rt = *rt_;
    if (game::getCookieCount(rt) < price_) {
        shortage_.offer(particles_.texts());
        return;
    }
    helper::buttonHaptics(rt);
    // Must come before the count and price move on, or the player would be charged for the
    // following batch.
    game::modifyCookieCount(rt, -price_);
    sends_ += 1;
    price_ = sendPrice(sends_);
    runLook();
    soundmanager::playSound(rt, "getcookie");
    std::weak_ptr<int> alive = alive_;
    portal::launchFlyingCookie(rt, particles_.movers(), cookie_, at, swirlCentre(), [this, alive](pf::Point landed) {
        if (alive.expired()) return;
        helper::CurrencyText& price = helper::makeCurrencyText(*rt_, particles_.texts(), "normal", "-",
                                                               numberformat::formatNumber(price_, "Short"));
        price.group()->name = "floatingPrice";
        price.group()->x = landed.x;
        price.group()->y = landed.y;
        portal::floatAway(*rt_, price.group());
    });
}

// Writes the whole count, not a difference. A value put under this key by other code while the
// panel is open is therefore overwritten at the next store.
void DimensionsPanel::storeSends() { settings::saveVar(*rt_, kSendsKey, sends_); }

// Asks twice, and any answer but "yes" to either question leaves everything as it was. The runtime
// is captured apart from the panel because the second "yes" starts the new dimension even if the
// panel is gone by then.
void DimensionsPanel::pressUsePortal() {
    Runtime& rt = *rt_;
    helper::buttonHaptics(rt);
    soundmanager::playSound(rt, "click");
    std::weak_ptr<int> alive = alive_;
    Runtime* r = &rt;
    (void)customalertyesno::create(rt, kAskTitle, kAskMessage, [this, r, alive](const std::string& first) {
        if (first != "yes") return;
        (void)customalertyesno::create(*r, kSureTitle, kSureMessage, [this, r, alive](const std::string& second) {
            if (second != "yes") return;
            // The panel stores its batches as it closes, so the 0 the new dimension writes stands.
            if (!alive.expired()) animateOff();
            game::doNewDimension(*r);
        });
    });
}

// The press only takes focus and gives haptics; the close waits for the release. The back key
// sends just a release, so it closes without the press step.
void DimensionsPanel::closePressed(const pf::TouchEvent& e) {
    if (!panel_->input() || !panel_->alive()) return;
    if (e.phase == pf::Phase::Began) {
        rt_->engine().setFocus(panel_->backButton(), e.id);
        helper::buttonHaptics(*rt_);
    } else if (e.phase == pf::Phase::Ended) {
        helper::buttonHaptics(*rt_);
        soundmanager::playSound(*rt_, "click");
        animateOff();
    }
}

void DimensionsPanel::addParticle() {
    portal::spawnParticle(*rt_, particles_.movers(), cookie_, swirlCentre(),
                          {.minMs = 500, .maxMs = 1000, .targetBelow = 10});
}

void DimensionsPanel::startStuff() { particles_.show(); }

// Can run again without harm: the timer handle and finger_ are emptied once dealt with.
void DimensionsPanel::stopStuff() {
    pf::Engine& e = rt_->engine();
    if (particleTimer_) e.cancelTimer(particleTimer_);
    particleTimer_ = {};
    // Focus is released only if the card still holds it, so that another object's hold on the same
    // finger is not broken.
    if (finger_ && e.focus(*finger_) == surface_) e.setFocus(nullptr, *finger_);
    finger_.reset();
    storeSends();
    particles_.hide();
}

// A second call does nothing once the panel is closing. The key listener goes first, so a back key
// pressed during the slide is no longer caught here.
void DimensionsPanel::animateOff() {
    if (!panel_->alive()) return;
    if (keyListener_) rt_->engine().removeKeyListener(keyListener_);
    keyListener_ = 0;
    stopStuff();
    panel_->animateOff();
}

// The panel's group owns the returned object, so the reference is good only as long as that group
// lives.
DimensionsPanel& create(Runtime& rt, screens::HalfSlider* parent) {
    auto& panel = screens::MenuPanel::create(rt, {.parent = parent});
    panel.group()->name = kModuleName;
    DimensionsPanel& p = panel.group()->attach(std::make_unique<DimensionsPanel>(rt, panel));
    p.build();
    p.startStuff();
    panel.show();
    return p;
}

}  // namespace dd::customalertmysticportal
