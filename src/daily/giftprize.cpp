/*
 * Turns a prize word and an amount into a stock change through one table, and builds the shared
 * visuals of gift popups. Touch drives the long path: GiftToOpen passes the first tap to
 * LongOpening, whose timers add beams, flash, then call the popup's reveal callback; once the
 * white circle has faded, closing input is let in. The popup that owns a GiftToOpen must call
 * closing() when it starts to close, since this shuts input and drops the beams. Pictures that may
 * go before a timer or frame reaches them are held by object id and looked up again on use.
 */
#include "daily/giftprize.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "catalogue/boostmanager.h"
#include "catalogue/cookielist.h"
#include "catalogue/gamelist.h"
#include "core/currencymanager.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/shakenew.h"
#include "core/soundmanager.h"
#include "core/spritemanager.h"
#include "platform/display.h"
#include "platform/random.h"

namespace dd::giftprize {
namespace {

// The category table: the word, what it raises, and which popups accept it.
constexpr std::array<Category, 8> kCategories = {{
    {"rainbowcookie", Grants::RainbowCookies, "", true, true, true},
    {"candy", Grants::Candies, "", true, true, false},
    {"goldcookie", Grants::BoostStock, "GoldCookie", true, true, true},
    {"silvercookie", Grants::BoostStock, "SilverCookie", true, true, true},
    {"bronzecookie", Grants::BoostStock, "BronzeCookie", true, true, true},
    {"diamondcookie", Grants::BoostStock, "DiamondCookie", true, true, true},
    {"platinumcookie", Grants::BoostStock, "PlatinumCookie", true, true, true},
    {"crystalcookie", Grants::BoostStock, "CrystalCookie", true, false, false},
}};

constexpr std::array<std::string_view, 4> kDailyGiftUpgrades = {"GoodDailyGifts", "GreatDailyGifts",
                                                                "AmazingDailyGifts", "IncredibleDailyGifts"};

// The size of the gift rows' pictures, and of the picture that stands in for a missing one.
constexpr double kFallbackSize = 64;

// Marks a gift whose wiggle must not go on.
constexpr std::string_view kStopWiggle = "stopWiggle";

bool acceptedBy(const Category& c, Giver g) {
    switch (g) {
        case Giver::ThreeGift: return c.threeGift;
        case Giver::RoyalGift: return c.royalGift;
        case Giver::News: return c.news;
    }
    // Reached only by a value outside the three enumerators, which then accepts no word.
    return false;
}

// The picture of a dessert record, drawn from its cookie sheet.
pf::Image* prizePicture(Runtime& rt, pf::Group* parent, const cookieList::CookieRecord* r, double w, double h) {
    // With no record both stay empty, and the picture is still made at the asked size, so callers
    // can set its position without a null check.
    std::optional<int> sheet, frame;
    if (r) {
        sheet = spritemanager::getCookieSheet(rt, r->sheetNumber);
        frame = spritemanager::getCookieSheetImage(rt, r->imgName, r->sheetNumber);
    }
    pf::Image* img = spritemanager::newFrameImage(rt, parent, sheet, frame, w, h);
    img->name = "prizePicture";
    return img;
}

}  // namespace

std::span<const Category> categories() { return kCategories; }

// Copies the words out of the table. The News column, for example, leaves out "candy" and
// "crystalcookie" and gives six words.
std::vector<std::string> accepted(Giver giver) {
    std::vector<std::string> out;
    for (const Category& c : kCategories)
        if (acceptedBy(c, giver)) out.emplace_back(c.word);
    return out;
}

// Two gates: the word must be in the caller's list and must also have a row in the table, so a
// listed word without a row grants nothing. The amount goes on unchanged, with no clamp on zero or
// negative values.
void grantGiftPrize(Runtime& rt, std::string_view category, double amount, const std::vector<std::string>& accepted) {
    if (std::find(accepted.begin(), accepted.end(), category) == accepted.end()) return;
    for (const Category& c : kCategories) {
        if (c.word != category) continue;
        switch (c.grants) {
            case Grants::RainbowCookies: currencymanager::modifyCurrencyAvailableHard(rt, amount); break;
            case Grants::Candies: currencymanager::modifyCurrencyAvailableCandy(rt, amount); break;
            case Grants::BoostStock: boostmanager::modifyBoostAvailable(rt, c.boostKind, amount); break;
        }
        // Ends at the first row with the word; a second row with the same word would never be
        // reached.
        return;
    }
}

// An upgrade that is not found adds nothing, so with none of the four found the boost is 0 and
// threeGiftAmount() simply gives the value doubled and rounded up.
double dailyGiftUpgradeBoost(Runtime& rt) {
    double g = 0;
    for (std::string_view key : kDailyGiftUpgrades)
        if (const gameList::UpgradeRecord* r = gameList::findUpgrade(rt, key)) g += gameList::effectNow(*r);
    return g;
}

// The boost is a fraction, not a percentage: value 5 with boost 0.15 gives 5 x 2 x 1.15 = 11.5,
// which rounds up to 12.
double threeGiftAmount(double value, double boost) { return std::ceil(value * 2 * (1 + boost)); }

std::string amountText(double amount) {
    // The largest double prints as 309 digits, so with the plus sign, a minus sign and the ending
    // zero any finite amount fits. A negative amount reads like "+-5".
    char buf[400];
    std::snprintf(buf, sizeof buf, "+%.0f", amount);
    return buf;
}

pf::Group* showPrizeReveal(Runtime& rt, pf::Group* parent, double x, double y, const RevealDef& def) {
    Globals& gl = rt.globals();
    pf::Group* g = display::newGroup(rt, parent);
    g->name = "prizeReveal";
    g->x = x;
    g->y = y;
    // A dessert the catalogue lacks, or a size that is not a positive number, shows the
    // Rainbow Cookie gift at the gift rows' 64 x 64.
    const cookieList::CookieRecord* r = cookieList::find(rt, def.cookieItemName);
    double w = def.imgW, h = def.imgH;
    // One bad side is enough to replace the picture and both sides: 80 x 0 becomes the Rainbow
    // Cookie at 64 x 64 even when the dessert exists. The amount shown stays that of the prize.
    if (!r || !(std::isfinite(w) && w > 0 && std::isfinite(h) && h > 0)) {
        r = cookieList::find(rt, cookieList::kGiftRainbowKey);
        w = h = kFallbackSize;
    }
    double textX = 0;
    switch (def.look) {
        case RevealLook::Single: prizePicture(rt, g, r, w, h); break;
        case RevealLook::Overlapping: {
            // The two copies sit evenly about the group's centre: at width 64 the offset is 14, so
            // they stand at -7 and 7. At width 50 they would cover each other exactly.
            const double offset = w - 50;
            prizePicture(rt, g, r, w, h)->x = -offset / 2;
            prizePicture(rt, g, r, w, h)->x = offset / 2;
            textX = 5;
            break;
        }
        case RevealLook::SideBySide:
            // At width 64 the centres are -32 and 32, so the copies meet edge to edge at the
            // group's centre.
            prizePicture(rt, g, r, w, h)->x = -w / 2;
            prizePicture(rt, g, r, w, h)->x = w / 2;
            break;
    }
    pf::Text* t = display::newText(rt, g, display::TextOptions{.text = amountText(def.amount), .font = gl.FONT,
                                                                .fontSize = def.fontSize,
                                                                .align = pf::TextAlign::Center, .color = gl.secText});
    t->name = "prizeAmount";
    // Shrinks in proportion and rounds down: size 20 with a limit of 60 and a measured width of 80
    // becomes 15. This comes before the placing below, because y uses the text's final height.
    if (def.maxTextWidth > 0 && t->width() > def.maxTextWidth)
        t->setFontSize(std::floor(def.fontSize * def.maxTextWidth / t->width()));
    t->x = textX;
    t->y = h / 2 + t->height() / 2;
    // The small scale is set at once, so the prize does not show at full size during the 200 ms
    // delay.
    g->xScale = g->yScale = 0.1;
    rt.engine().transitionTo(g, pf::TweenDef{.time = 1200, .delay = 200, .easing = pf::Easing::OutElastic,
                                             .to = {{pf::Prop::XScale, 1}, {pf::Prop::YScale, 1}}});
    return g;
}

// ---- the card ----------------------------------------------------------------------------------

Card addCard(Runtime& rt, pf::Group* panel, const CardDef& def) {
    Globals& gl = rt.globals();
    // The card must be the panel's first child when a long opening follows, because LongOpening
    // puts its beams at index 1, just above it. Call addCard() before adding anything else to the
    // panel.
    pf::Image* bg = display::newImageRect(rt, panel, "Upgrade_background.png", 320, 376);
    bg->name = "card";
    bg->xScale = bg->yScale = def.scale;
    Card c;
    // The panel's origin is the card's centre, so the top is negative: at scale 0.7 it is -376 x
    // 0.7 / 2 = -131.6. A title of size 20 then goes to -103.6 and a subtitle of size 14 to -79.6.
    c.top = -376 * def.scale / 2;
    c.title = display::newText(rt, panel, display::TextOptions{.text = def.title, .y = c.top + def.titleSize + 8,
                                                                .width = def.titleWrap, .font = gl.FONT,
                                                                .fontSize = def.titleSize, .align = pf::TextAlign::Center,
                                                                .color = gl.priText});
    c.title->name = "title";
    if (!def.subtitle.empty()) {
        c.subtitle = display::newText(rt, panel, display::TextOptions{.text = def.subtitle,
                                                                       .y = c.title->y + def.titleSize / 2 + def.subtitleSize,
                                                                       .font = gl.FONT, .fontSize = def.subtitleSize,
                                                                       .align = pf::TextAlign::Center, .color = gl.secText});
        c.subtitle->name = "subtitle";
    }
    return c;
}

// ---- popping in and out ---------------------------------------------------------------------------

pf::DisplayObject* dimLayer(screens::Popup& popup) {
    pf::Group* g = popup.group();
    for (int i = 0; i < g->numChildren(); ++i)
        if (g->child(i)->name == "dimLayer") return g->child(i);
    return nullptr;
}

void popIn(Runtime& rt, screens::Popup& popup, std::function<void()> done) {
    pf::Engine& e = rt.engine();
    if (pf::DisplayObject* dim = dimLayer(popup)) {
        dim->isHitTestable = true;
        dim->alpha = 0;
        e.transitionTo(dim, pf::TweenDef{.time = 300, .to = {{pf::Prop::Alpha, 0.7}}});
    }
    // `done` hangs on the panel's growth and not on the dim layer's fade, so it also runs for a
    // popup without a dim layer.
    pf::Group* panel = popup.content();
    panel->xScale = panel->yScale = 0.01;
    e.transitionTo(panel, pf::TweenDef{.time = 300, .easing = pf::Easing::OutBack,
                                       .to = {{pf::Prop::XScale, 1}, {pf::Prop::YScale, 1}},
                                       .onComplete = std::move(done)});
}

void popOut(Runtime& rt, screens::Popup& popup, std::function<void()> done) {
    if (pf::DisplayObject* dim = dimLayer(popup)) {
        // A close during popIn() would otherwise leave two transitions pulling the dim layer's
        // alpha in opposite directions.
        rt.engine().cancelTransitions(dim);
        rt.engine().transitionTo(dim, pf::TweenDef{.time = 250, .to = {{pf::Prop::Alpha, 0}}});
    }
    popup.close(std::move(done));
}

// ---- Burst ------------------------------------------------------------------------------------

Burst::Burst(Runtime& rt, screens::Screen& owner, pf::Group* parent) : rt_(&rt), owner_(&owner), parent_(parent) {}

void Burst::add(const BurstDef& def) {
    pf::Random& r = *rt_->services().random;
    for (int i = 0; i < def.count; ++i) {
        const double size = r.range(1, 2) == 1 ? def.bigSize : def.smallSize;
        pf::Image* img = display::newImageRect(*rt_, parent_, def.file, size, size);
        img->name = "burstParticle";
        img->x = def.x;
        img->y = def.y;
        // Braces evaluate left to right, so the random draws come in the order dx, dy, turn, life;
        // reordering them changes what a given random sequence produces.
        Particle p{img->id(), r.range(-5, 5), r.range(-5, 5), r.range(-15, 15), r.range(40, 80), 0};
        particles_.push_back(p);
    }
    // One listener moves the particles of every add(). It stays registered after the last particle
    // has gone, until clear() removes it.
    if (!listener_) listener_ = owner_->addFrameListener([this](const pf::FrameEvent&) { step(); });
}

void Burst::step() {
    pf::Engine& e = rt_->engine();
    std::erase_if(particles_, [&e](Particle& p) {
        pf::DisplayObject* o = e.findById(p.object);
        // The picture has already gone, for instance along with its parent, so only the entry is
        // dropped.
        if (!o) return true;
        o->x += p.dx;
        o->y += p.dy;
        o->rotation += p.turn;
        p.age += 1;
        // Age has already been raised here: with life 40 the fade starts at age 21, when 19 frames
        // are left, and its last step falls on the frame that removes the picture at age 40.
        if (p.life - p.age < 20 && o->alpha >= 0.05) o->alpha = std::max(0.0, o->alpha - 0.05);
        if (p.age >= p.life) {
            o->removeSelf();
            return true;
        }
        return false;
    });
}

void Burst::clear() {
    if (listener_) {
        rt_->engine().removeFrameListener(listener_);
        // Back to 0 so that a later add() registers a listener again.
        listener_ = 0;
    }
    for (const Particle& p : particles_)
        if (pf::DisplayObject* o = rt_->engine().findById(p.object)) o->removeSelf();
    particles_.clear();
}

// ---- wiggle -------------------------------------------------------------------------------------

void wiggleOnce(Runtime& rt, screens::Screen& owner, pf::DisplayObject* gift) {
    pf::Engine& e = rt.engine();
    const pf::ObjectId id = gift->id();
    // The scale at the time of the call is what the gift returns to, so call this while the gift
    // is at its resting size.
    const double scale = gift->xScale;
    // The gift, while it still wiggles: an opening that starts meanwhile stops the wiggle.
    auto wiggling = [&e, id]() -> pf::DisplayObject* {
        pf::DisplayObject* o = e.findById(id);
        // Nothing here sets the mark to 0, so a gift that was never marked must read as 0 for the
        // wiggle to run.
        return o && o->value(kStopWiggle) == 0 ? o : nullptr;
    };
    constexpr std::array<double, 7> kTurns = {20, 20, -20, 20, -20, 20, 0};
    // These lambdas run after the function has returned, so they take the turns, the scale and the
    // lookup by copy. Each step looks the gift up afresh and does nothing if it was removed or
    // stopped.
    owner.startTimer(200, [&e, &owner, wiggling, scale, kTurns] {
        pf::DisplayObject* o = wiggling();
        if (!o) return;
        e.transitionTo(o, pf::TweenDef{.time = 100, .to = {{pf::Prop::XScale, scale * 1.25}, {pf::Prop::YScale, scale * 1.25}}});
        for (std::size_t i = 0; i < kTurns.size(); ++i)
            owner.startTimer(120.0 * static_cast<double>(i), [&e, wiggling, to = kTurns[i]] {
                if (pf::DisplayObject* t = wiggling()) e.transitionTo(t, pf::TweenDef{.time = 100, .to = {{pf::Prop::Rotation, to}}});
            });
        // The seventh turn starts at 720 ms and ends at 820, so the gift is upright again before
        // it shrinks back.
        owner.startTimer(840, [&e, wiggling, scale] {
            if (pf::DisplayObject* t = wiggling())
                e.transitionTo(t, pf::TweenDef{.time = 100, .to = {{pf::Prop::XScale, scale}, {pf::Prop::YScale, scale}}});
        });
    });
}

// Only blocks steps that have not started; a transition already running goes on until it is
// cancelled, as LongOpening::start() does right after this call.
void stopWiggle(pf::DisplayObject* gift) { gift->setValue(kStopWiggle, 1); }

// ---- LongOpening ----------------------------------------------------------------------------------

LongOpening::LongOpening(Runtime& rt, screens::Screen& owner, LongOpeningDef def)
    : rt_(&rt), owner_(&owner), def_(std::move(def)) {}

// The gap falls from 500 ms by 35 a beam and stops at 100: beams come at 500, 965, 1395 and so on,
// the last at 4090, 110 ms before the flash.
std::vector<double> LongOpening::beamTimes() {
    std::vector<double> out;
    double at = 0, gap = 500;
    for (int i = 0; i < 16; ++i) {
        at += gap;
        out.push_back(at);
        gap = std::max(100.0, gap - 35);
    }
    return out;
}

void LongOpening::start() {
    // A second call would build another set of beams and timers, and reveal the prize twice.
    if (started_) return;
    started_ = true;
    pf::Engine& e = rt_->engine();
    pf::Group* panel = def_.panel;
    pf::DisplayObject* gift = def_.gift;
    // The beams shine over the panel's card and under everything on it.
    beams_ = display::newGroup(*rt_, panel);
    beams_->name = "beams";
    panel->adopt(beams_, 1);
    for (double at : beamTimes()) owner_->startTimer(at, [this] { addBeam(); });

    circle_ = e.newCircle(panel, gift->x, gift->y, 30);
    circle_->name = "flashCircle";
    circle_->setFillColor(pf::Color{1, 1, 1, 1});
    // Takes the gift's own index, which puts the circle directly under the gift and over the
    // beams.
    panel->adopt(circle_, panel->indexOf(gift));

    stopWiggle(gift);
    e.cancelTransitions(gift);
    // The wiggle may have been cut off halfway, so the turn and scale it left are reset before the
    // shrinking starts.
    gift->rotation = 0;
    gift->xScale = gift->yScale = 1;
    shakenew::create(*rt_, shakenew::ShakeDef{.duration = 5, .amount = 1, .group = gift});
    // Both transitions last exactly until the flash. The gift halves while the circle grows from
    // radius 30 to 60, so white spreads out around it.
    e.transitionTo(gift, pf::TweenDef{.time = kFlashMs, .easing = pf::Easing::InQuad,
                                      .to = {{pf::Prop::XScale, 0.5}, {pf::Prop::YScale, 0.5}}});
    e.transitionTo(circle_, pf::TweenDef{.time = kFlashMs, .easing = pf::Easing::InQuad,
                                         .to = {{pf::Prop::XScale, 2}, {pf::Prop::YScale, 2}}});
    owner_->startTimer(kFlashMs, [this] { flash(); });
    owner_->startTimer(kRevealMs, [this] { reveal(); });
}

void LongOpening::addBeam() {
    // Beam timers may still fire after removeBeams() has run.
    if (!beams_ || beams_->removed()) return;
    pf::Image* beam = display::newImageRect(*rt_, beams_, "burst-beam.png", 608, 78);
    beam->name = "beam";
    // Anchored at its left end, the beam turns about the gift's height at the panel's centre and
    // points outward at its random angle.
    beam->anchorX = 0;
    beam->x = 0;  // the panel is centred on the screen
    beam->y = def_.gift->y;
    beam->rotation = rt_->services().random->range(1, 360);
    soundmanager::playSound(*rt_, "burstimpact");
}

void LongOpening::flash() {
    pf::Engine& e = rt_->engine();
    // Ends the gift's own shake before the stronger one, which has no group, begins.
    shakenew::cancel(*rt_);
    soundmanager::playSound(*rt_, "burstexplosion");
    soundmanager::playSound(*rt_, "opengift");
    shakenew::create(*rt_, shakenew::ShakeDef{.duration = 999, .amount = 7, .autoSlowDown = true, .slowSpeed = 0.96});
    // Grows the circle to radius 900 within 100 ms, the time left until reveal(), so the prize is
    // put in place behind white.
    e.transitionTo(circle_, pf::TweenDef{.time = 100, .to = {{pf::Prop::XScale, 30}, {pf::Prop::YScale, 30}}});
    e.transitionTo(def_.gift, pf::TweenDef{.time = 100,
                                           .to = {{pf::Prop::XScale, 3}, {pf::Prop::YScale, 3}, {pf::Prop::Alpha, 0}}});
    if (def_.closeButton) def_.closeButton->isVisible = true;
}

void LongOpening::reveal() {
    // Runs before the circle is brought to the front; in the other order a prize added to the
    // panel would lie over the white instead of appearing as it fades.
    if (def_.onReveal) def_.onReveal();
    if (beams_) beams_->isVisible = false;
    def_.gift->toFront();
    circle_->toFront();
    rt_->engine().transitionTo(circle_, pf::TweenDef{.time = kFadeMs, .to = {{pf::Prop::Alpha, 0}},
                                                     .onComplete = [this] {
                                                         circle_->removeSelf();
                                                         circle_ = nullptr;
                                                         // Comes 6300 ms after the tap: 4300 to the reveal
                                                         // and 2000 for the fade.
                                                         if (def_.onClosable) def_.onClosable();
                                                     }});
}

void LongOpening::removeBeams() {
    if (beams_ && !beams_->removed()) beams_->removeSelf();
    // The null pointer makes later beam timers and reveal() pass over the beams.
    beams_ = nullptr;
}

// ---- GiftToOpen -------------------------------------------------------------------------------

GiftToOpen::GiftToOpen(Runtime& rt, screens::Popup& popup, GiftToOpenDef def) : rt_(&rt) {
    pf::Group* panel = popup.content();
    gift_ = display::newImageRect(rt, panel, def.giftFile, 120, 120);
    gift_->name = "gift";
    gift_->y = def.giftY;
    close_ = display::newImageRect(rt, panel, "GameButtons_no.png", 50, 50);
    close_->name = "closeButton";
    close_->y = def.closeY;
    close_->isVisible = false;

    // Built here and not in the initialiser list because it needs the gift and the close button
    // made above. Its callback and the touch listeners hold `this`, so the object must stay at one
    // address.
    opening_.emplace(rt, popup,
                     LongOpeningDef{.panel = panel, .gift = gift_, .closeButton = close_,
                                    .onReveal = std::move(def.onReveal),
                                    .onClosable = [this] { input_ = !closing_; }});
    gift_->addTouchListener([this](const pf::TouchEvent& e) {
        if (e.phase == pf::Phase::Began && !opening_->started()) {
            input_ = false;
            opening_->start();
        }
        // Touches on the gift count as handled in every phase, also after the opening has started.
        return true;
    });
    auto closeOnTouch = [this, onClose = std::move(def.onClose)](const pf::TouchEvent& e) {
        // The button becomes visible at the flash but does nothing until the fade ends. This
        // handler does not shut input itself: until `onClose` leads to closing(), a further touch
        // would call it again.
        if (e.phase == pf::Phase::Began && input_ && !closing_) {
            soundmanager::playSound(*rt_, "click");
            if (onClose) onClose();
        }
        return true;
    };
    close_->addTouchListener(closeOnTouch);
    if (pf::DisplayObject* dim = dimLayer(popup)) {
        // The dim layer's earlier touch handlers go first, so a touch there follows the same
        // closing rule as the button.
        dim->clearTouchListeners();
        dim->addTouchListener(closeOnTouch);
    }
    // Reads the gift's own scale, not the panel's, so the panel growing in popIn() does not
    // disturb it.
    wiggleOnce(rt, popup, gift_);
}

void GiftToOpen::closing() {
    // Set as well as clearing input, because the fade may end later and would otherwise let input
    // back in.
    closing_ = true;
    input_ = false;
    opening_->removeBeams();
}

}  // namespace dd::giftprize
