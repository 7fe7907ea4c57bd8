/*
 * Runs a pack purchase as a small state machine on one screen. build() lays out the panel, hidden
 * slots, pack and buttons, then reprice() fixes the quantity and price that pressBuy() later
 * charges. pressBuy() moves the stage from AtRest to Opening and calls settle(), which changes the
 * saved data before open() starts the animation. open(), afterShrink() and the timed revealNext()
 * then hand over to one another until finish() sets Finished and gives Back and ANOTHER? to the
 * player. slots_ and levelUps_ are parallel by index, and step_ counts reveal ticks from 1.
 */
#include "prestige/buycookieset.h"

#include <algorithm>
#include <cmath>

#include "catalogue/achievementmanager.h"
#include "catalogue/cookielist.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/particles.h"
#include "core/numberformat.h"
#include "core/settings.h"
#include "core/shake.h"
#include "core/shakenew.h"
#include "core/soundmanager.h"
#include "core/spritemanager.h"
#include "core/tipjarmanager.h"
#include "core/utilities.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "scene/game.h"
#include "shops/changebuyspeedquick.h"

namespace dd::buycookieset {
namespace {

// Sizes and offsets in display units. The names with Above, Below or Step are measured from the
// panel's middle or between neighbours, so a change to kPanelH moves the panel's top and its title
// but not the slots.
constexpr double kPanelW = 320, kPanelH = 376;
constexpr double kPanelBelowMiddle = 12, kPanelBelowTop = 5;
constexpr double kTitleY = 26, kSetNameY = 50, kTitleWidth = 200;
constexpr double kSlotSize = 70, kSlotStep = 80, kRowStep = 90;
constexpr double kTopRowAbove = 85, kOnePackTopRowAbove = 75;
constexpr double kBannerW = 65, kBannerH = 18, kBannerBelow = 44;
constexpr double kPackSize = 210, kPackAbove = 20;
constexpr double kButtonSize = 56, kButtonBelow = 176, kPlateBelow = 116;
constexpr double kPlateW = 184, kPlateH = 48, kIconSize = 18;
const pf::Color kWhite{1, 1, 1, 1};
constexpr const char* kMystery = "Cookie_mystery";
const pf::Color kBlack{0, 0, 0, 1};

// A frame of a cookie sheet, or its file where no sheet is loaded.
pf::Image* cookieSheetPicture(Runtime& rt, pf::Group* parent, const std::string& frame, int sheetNumber, double size) {
    // Sheet numbers are looked up at the moment of drawing. An empty optional means the frame is
    // taken from its own ".png" file, at the same size, so callers need not know which source was
    // used.
    if (std::optional<int> sheet = spritemanager::getCookieSheet(rt, sheetNumber))
        return display::newSheetImage(rt, parent, *sheet, spritemanager::getCookieSheetImage(rt, frame, sheetNumber),
                                      size, size);
    return display::newImageRect(rt, parent, frame + ".png", size, size);
}

// A dessert's picture from its own cookie sheet.
pf::Image* dessertPicture(Runtime& rt, pf::Group* parent, const cookieList::CookieRecord& r, double size) {
    return cookieSheetPicture(rt, parent, r.upgradeImgName, r.sheetNumber, size);
}

// A picture button with a black banner on its bottom edge.
pf::Group* bannerButton(Runtime& rt, pf::Group* parent, const std::string& picture, const std::string& label,
                        double fontSize, const char* name) {
    const Globals& g = rt.globals();
    pf::Group* b = display::newGroup(rt, parent);
    b->name = name;
    display::newImageRect(rt, b, picture, kButtonSize, kButtonSize)->name = std::string(name) + "Picture";
    // The banner is centred on the picture's lower edge: the picture is 56 high around the group's
    // origin, so the banner's y is 28. It is 56 + 18 = 74 wide, overhanging the picture at both
    // sides.
    pf::Shape* banner = rt.engine().newRect(b, 0, kButtonSize / 2, kButtonSize + 18, 18);
    banner->setFillColor(kBlack);
    banner->name = std::string(name) + "Banner";
    pf::Text* t = display::newText(rt, b,
                                   display::TextOptions{.text = label, .y = banner->y, .font = g.FONT,
                                                        .fontSize = fontSize, .align = pf::TextAlign::Center,
                                                        .color = kWhite});
    t->name = std::string(name) + "Label";
    return b;
}

void popIn(Runtime& rt, pf::DisplayObject* o) {
    o->isVisible = true;
    showPop(rt, o);
}

}  // namespace

int readQuantity(Runtime& rt) {
    // The setting is stored as a double and defaults to 1 when absent. Only an exact 5 or 25
    // passes, so the cast loses nothing; a stored 10 or 5.5 gives 1.
    const double q = settings::loadNumber(rt, kQuantityKey, 1);
    return q == 5 || q == 25 ? static_cast<int>(q) : 1;
}

std::string bannerText(int levelUps) { return "+" + numberformat::formatNumber(levelUps * 100.0, "Long") + "%"; }

std::string infoText(Form form, const std::string& displayName) {
    // The value paragraph is added for the pack form only; the opening and closing sentences are
    // common to both forms.
    std::string text = "Each pack you buy contains 9 random upgrades for cookies in the " + displayName + " set.\n\n";
    if (form == Form::Packs) text += "Each upgrade increases the value of the cookie by 100%.\n\n";
    return text + "You DON'T lose these upgrades when you restart the game for Cupcakes.";
}

PackScreen::PackScreen(Runtime& rt, screens::FullScreen& screen, cookieList::CookieSetRecord& set, Form form)
    : rt_(&rt), screen_(&screen), set_(&set), form_(form) {}

// The key listener and the reveal timer both call back with a raw this, so they must end with the
// object. leave() zeroes keyListener_ and finish() empties revealTimer_, which keeps them from
// being released twice here. The other delayed callbacks check alive_ instead.
PackScreen::~PackScreen() {
    if (keyListener_) rt_->engine().removeKeyListener(keyListener_);
    if (revealTimer_) rt_->engine().cancelTimer(revealTimer_);
}

void PackScreen::build() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Group* group = screen_->group();
    // The panel sits 12 below the middle unless that would lift its top edge to less than 5 below
    // the content's top. With HEIGHT 480 and a top offset of 0 the choices are 252 and 0 + 5 + 188
    // = 193, so 252 wins; with an offset of 100 the second is 293 and wins.
    const double cx = g.WIDTH / 2;
    const double cy =
        std::max(g.HEIGHT / 2 + kPanelBelowMiddle, g.contentTopOfScreenOffset + kPanelBelowTop + kPanelH / 2);
    const double top = cy - kPanelH / 2;

    panel_ = display::newImageRect(rt, group, "Upgrade_background.png", kPanelW, kPanelH);
    panel_->name = "packPanel";
    panel_->x = cx;
    panel_->y = cy;
    // The listener returns true for every phase, so touches on the panel are consumed whether or
    // not they skip. Skipping reacts to the first contact only, and only once afterShrink() has
    // armed it.
    panel_->addTouchListener([this](const pf::TouchEvent& e) {
        if (e.phase == pf::Phase::Began && skipArmed_) skip();
        return true;
    });

    pf::Text* title = display::newText(rt, group,
                                       display::TextOptions{.text = "Upgrade Cookies", .x = cx, .y = top + kTitleY,
                                                            .font = g.FONT, .fontSize = 22,
                                                            .align = pf::TextAlign::Center, .color = g.priText});
    title->name = "packTitle";
    display::shrinkToFit(title, kTitleWidth);
    pf::Text* setName = display::newText(rt, group,
                                         display::TextOptions{.text = set_->displayName, .x = cx, .y = top + kSetNameY,
                                                              .font = g.FONT, .fontSize = 18,
                                                              .align = pf::TextAlign::Center, .color = g.secText});
    setName->name = "packSetName";
    info_ = display::newImageRect(rt, group, "Info.png", 24, 24);
    info_->name = "infoButton";
    info_->x = cx - kTitleWidth / 2 - 10;
    info_->y = title->y;
    screen_->onPress(info_, [this] { pressInfo(); });

    // Must come before the mystery cookies are made below, because that loop walks the slots_
    // filled here.
    buildSlots(cx, cy);

    packAt_ = {cx, cy - kPackAbove};
    pack_ = display::newImageRect(rt, group, cookieList::packagePicture(set_->name), kPackSize, kPackSize);
    pack_->name = "pack";
    pack_->x = packAt_.x;
    pack_->y = packAt_.y;

    buildBottom(cx, cy);

    // Mystery cookies fly above everything but the buttons.
    const int mysterySheet = cookieList::sheetHolding(rt, kMystery).value_or(0);
    // One mystery cookie per slot, parked invisibly at the pack's centre. afterShrink() shows them
    // and sends each to its own slot's picture.
    for (Slot& s : slots_) {
        s.mystery = cookieSheetPicture(rt, group, kMystery, mysterySheet, kSlotSize);
        s.mystery->name = "mysteryCookie";
        s.mystery->x = packAt_.x;
        s.mystery->y = packAt_.y;
        s.mystery->isVisible = false;
    }

    // reprice() goes first because recolour() compares the cookie count with price_. The timer
    // repeats the comparison so the colour follows the count while the screen is open; the
    // one-pack form has no timer, as recolour() returns at once for it.
    reprice();
    recolour();
    if (form_ == Form::Packs) screen_->startTimer(500, [this] { recolour(); }, 0);
}

// Fills two lists, positions and dessert keys, and pairs them by index. The pairing loop stops at
// the shorter list, so a set with fewer desserts than places leaves the last places empty.
void PackScreen::buildSlots(double cx, double cy) {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Group* group = screen_->group();
    struct At {
        double x, y;
    };
    std::vector<At> places;
    std::vector<std::string> desserts;
    if (form_ == Form::Packs) {
        const double top = cy - kTopRowAbove;
        // Two rows of three, then a last row of two shifted half a step to stay centred. Index 7
        // gives row 2, column 1, so x is cx + 0.5 * 80 = cx + 40 and y is top + 180; index 6
        // mirrors it at cx - 40.
        for (int i = 0; i < 8; ++i) {
            const int row = i / 3, col = i % 3;
            const double x = row < 2 ? cx + (col - 1) * kSlotStep : cx + (col - 0.5) * kSlotStep;
            places.push_back({x, top + row * kRowStep});
        }
        // At most eight desserts are taken, in the set's order. The min keeps the end iterator
        // inside a shorter set.
        desserts.assign(set_->cookiesInSet.begin(), set_->cookiesInSet.begin() + std::min<std::size_t>(8, set_->cookiesInSet.size()));
    } else {
        const double top = cy - kOnePackTopRowAbove;
        pf::Random& random = *rt.services().random;
        const int n = static_cast<int>(set_->cookiesInSet.size());
        // A 3 by 3 grid with an independent draw for each place, so one dessert can appear in
        // several slots. The draw is 1 to n inclusive, hence the - 1 for the index. Index 5 lands
        // at cx + 80 and top + 80.
        for (int i = 0; i < kLevelUpsPerPack; ++i) {
            places.push_back({cx + (i % 3 - 1) * kSlotStep, top + (i / 3) * kSlotStep});
            desserts.push_back(set_->cookiesInSet[static_cast<std::size_t>(random.range(1, n) - 1)]);
        }
    }
    for (std::size_t i = 0; i < desserts.size() && i < places.size(); ++i) {
        Slot s;
        s.dessert = desserts[i];
        const cookieList::CookieRecord& r = cookieList::record(rt, s.dessert);
        s.picture = dessertPicture(rt, group, r, kSlotSize);
        s.picture->name = "slot_" + s.dessert;
        s.picture->x = places[i].x;
        s.picture->y = places[i].y;
        s.picture->isVisible = false;
        // Only the pack form has banner and text; in the other form both stay null, and the later
        // steps test for that before touching them.
        if (form_ == Form::Packs) {
            s.banner = rt.engine().newRect(group, places[i].x, places[i].y + kBannerBelow, kBannerW, kBannerH);
            s.banner->setFillColor(kBlack);
            s.banner->name = "slotBanner";
            s.banner->isVisible = false;
            s.text = display::newText(rt, group,
                                      display::TextOptions{.text = bannerText(0), .x = places[i].x, .y = s.banner->y,
                                                           .font = g.FONT, .fontSize = 14,
                                                           .align = pf::TextAlign::Center, .color = kWhite});
            s.text->name = "slotText";
            display::shrinkToFit(s.text, kBannerW);
            s.text->isVisible = false;
        }
        slots_.push_back(std::move(s));
    }
    // One counter per slot, starting at zero. It must match slots_ in length, since settle()
    // indexes both with the same number.
    levelUps_.assign(slots_.size(), 0);
}

void PackScreen::buildBottom(double cx, double cy) {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Group* group = screen_->group();

    plate_ = display::newImageRect(rt, group, "Upgrade_itemtaboverlay.png", kPlateW, kPlateH);
    plate_->name = "pricePlate";
    plate_->x = cx;
    plate_->y = cy + kPlateBelow;
    // The text is moved right by half the icon plus 2, which is 11, to leave room for the icon on
    // its left. The icon's x is not set here because it depends on the text's width; reprice()
    // sets it each time the price changes.
    priceText_ = display::newText(rt, group,
                                  display::TextOptions{.text = "", .x = cx + kIconSize / 2 + 2, .y = plate_->y,
                                                       .font = g.FONT, .fontSize = 13, .align = pf::TextAlign::Center,
                                                       .color = g.secText});
    priceText_->name = "packPrice";
    priceIcon_ = display::newImageRect(rt, group, "Cookie_chocolatechip.png", kIconSize, kIconSize);
    priceIcon_->name = "priceIcon";
    priceIcon_->y = plate_->y;

    buy_ = bannerButton(rt, group, "GameButtons_sellbakery.png", "BUY", 14, "buyButton");
    buy_->x = cx;
    buy_->y = cy + kButtonBelow;
    // The stage test lives here and not in pressBuy(), so code that calls pressBuy() directly must
    // itself make sure the screen is at rest.
    buy_->addTouchListener([this](const pf::TouchEvent& e) {
        if (e.phase == pf::Phase::Began && screen_->input() && stage_ == Stage::AtRest) pressBuy();
        return true;
    });
    another_ = bannerButton(rt, group, "GameButtons_swap.png", "ANOTHER?", 12, "anotherButton");
    another_->x = cx;
    another_->y = buy_->y;
    another_->isVisible = false;
    another_->addTouchListener([this](const pf::TouchEvent& e) {
        if (e.phase == pf::Phase::Began && anotherTakesTouches_ && screen_->input()) pressAnother();
        return true;
    });

    if (form_ == Form::Packs) {
        // The toggle is given the same key that readQuantity() reads. That saved value is the only
        // link between the two, so the key must stay common to both.
        toggle_ = &changebuyspeedquicksmallincrements::create(rt, group, kQuantityKey);
        toggle_->group()->x = g.minVisibleX + g.menuCloseButtonOffset;
        toggle_->group()->y = g.maxVisibleY - g.menuCloseButtonOffset;
        toggle_->group()->addTouchListener([this](const pf::TouchEvent& e) {
            if (e.phase == pf::Phase::Began && screen_->input() && stage_ == Stage::AtRest) pressQuantity();
            return true;
        });
    }

    back_ = display::newImageRect(rt, group, "GameButtons_back.png", g.menuCloseButtonSize, g.menuCloseButtonSize);
    back_->name = "backButton";
    back_->x = g.maxVisibleX - g.menuCloseButtonOffset;
    back_->y = g.maxVisibleY - g.menuCloseButtonOffset;
    screen_->onPress(back_, [this] { pressBack(); });
    // The back key is a touch-down on Back (this listener is heard before the screen kind's).
    keyListener_ = rt.engine().addKeyListener([this](const pf::KeyEvent& k) {
        // The setting androidBackRespond chooses whether the key acts on press or on release. The
        // other phase, and other keys, return false and go on to the next listener.
        const std::string phase = k.phase == pf::KeyPhase::Up ? "up" : "down";
        if (k.keyName != "back" || phase != rt_->globals().androidBackRespond) return false;
        // The key is consumed even when nothing happens, for example during an opening, when
        // pressBack() returns early because backEnabled_ is false.
        if (screen_->input() && screen_->alive()) pressBack();
        return true;
    });
}

// Takes the quantity from the saved setting, not from the toggle object, and keeps it with its
// price so that both are charged together later. Call it again after anything that changes the
// setting.
void PackScreen::reprice() {
    quantity_ = form_ == Form::Packs ? readQuantity(*rt_) : 1;
    price_ = cookieList::packPrice(*set_, quantity_);
    priceText_->setText(numberformat::formatNumber(price_));
    display::shrinkToFit(priceText_, kPlateW - kIconSize - 30);
    // Done after the shrink because it uses the text's final width. For a text 60 wide the icon's
    // centre is 30 + 9 + 4 = 43 to the left of the text's centre, leaving a gap of 4.
    priceIcon_->x = priceText_->x - priceText_->width() / 2 - kIconSize / 2 - 4;
}

void PackScreen::recolour() {
    if (form_ != Form::Packs) return;
    // The comparison is strict, as in pressBuy(): a count equal to the price is enough, and is not
    // shown in red.
    priceText_->setFillColor(game::getCookieCount(*rt_) < price_ ? kShortRed : rt_->globals().secText);
}

void PackScreen::pressQuantity() {
    if (!toggle_) return;
    // The tap must come before reprice(), which reads back the quantity the toggle stored. The
    // toggle is null in the one-pack form, so the method does nothing there.
    toggle_->didTap();
    soundmanager::playSound(*rt_, "click");
    reprice();
    recolour();
}

void PackScreen::pressInfo() {
    soundmanager::playSound(*rt_, "click");
    customalert::show(*rt_, "Upgrade " + set_->displayName + " Cookies", infoText(form_, set_->displayName));
}

// Leaves stage_ and the buttons untouched, so BUY can be pressed again straight away. The pack
// shakes in both forms; the one-pack form then explains in an alert, the other with a floating
// text.
void PackScreen::refuse() {
    Runtime& rt = *rt_;
    soundmanager::playSound(rt, "notenough");
    shake::create(rt, {.duration = 0.2, .amount = 3, .group = pack_});
    if (form_ == Form::OnePack) {
        customalert::show(rt, "Keep Going!", "You don't have enough cookies to buy this pack!");
        return;
    }
    const Globals& g = rt.globals();
    pf::Text* t = display::newText(rt, screen_->group(),
                                   display::TextOptions{.text = kShortageText, .x = g.WIDTH / 2, .y = g.HEIGHT / 2,
                                                        .font = g.FONT, .fontSize = 24,
                                                        .align = pf::TextAlign::Center, .color = kShortRed});
    t->name = "shortageFloat";
    showPop(rt, t);
    // The text rests for one second, then rises 50 and fades during the next, and removes itself
    // at the end. The callback captures only the text, so it does not depend on this screen.
    rt.engine().transitionTo(t, pf::TweenDef{.time = 1000,
                                             .delay = 1000,
                                             .to = {{pf::Prop::Y, t->y - 50}, {pf::Prop::Alpha, 0}},
                                             .onComplete = [t] { t->removeSelf(); }});
}

// Charges price_ as reprice() last set it, so the player pays what the plate shows. The stage
// changes before anything else, which shuts out further BUY and quantity touches. Back stays
// disabled until finish().
void PackScreen::pressBuy() {
    Runtime& rt = *rt_;
    if (game::getCookieCount(rt) < price_) {
        refuse();
        return;
    }
    stage_ = Stage::Opening;
    settle();
    backEnabled_ = false;
    back_->isVisible = false;
    buy_->isVisible = false;
    plate_->isVisible = false;
    priceText_->isVisible = false;
    priceIcon_->isVisible = false;
    if (toggle_) toggle_->group()->isVisible = false;
    open();
}

// Everything the purchase changes, before anything is shown. Each step runs in its own error
// boundary: a display step that fails never keeps the levels, the payment and the keys apart.
void PackScreen::settle() {
    Runtime& rt = *rt_;
    pf::Engine& e = rt.engine();
    const double price = price_;
    const int q = quantity_;
    e.guard("cookie pack: levels", [&] {
        if (form_ == Form::Packs) {
            pf::Random& random = *rt.services().random;
            // Nine draws for each pack, so x5 makes 45 and x25 makes 225, all independent: a
            // dessert can gain many levels or none. Each draw reads the level afresh, so a dessert
            // at level 4 drawn twice goes to 5 and then 6.
            for (int p = 0; p < q * kLevelUpsPerPack; ++p) {
                const int s = random.range(1, static_cast<int>(slots_.size())) - 1;
                const std::string& key = slots_[static_cast<std::size_t>(s)].dessert;
                cookieList::setLevel(rt, key, cookieList::record(rt, key).level + 1);
                ++levelUps_[static_cast<std::size_t>(s)];
            }
        } else {
            // The one-pack form's desserts were drawn with its slots: each slot is one level-up,
            // and the dessert it shows is found (bought).
            for (std::size_t s = 0; s < slots_.size(); ++s) {
                const std::string& key = slots_[s].dessert;
                cookieList::setBought(rt, key, true);
                // Two slots with the same dessert raise it by two levels, one for each pass, while
                // each slot's own counter goes to 1.
                cookieList::setLevel(rt, key, cookieList::record(rt, key).level + 1);
                ++levelUps_[s];
            }
        }
    });
    e.guard("cookie pack: cookies", [&] { game::modifyCookieCount(rt, -price); });
    // The jar grows by 40 for each pack, so x25 adds 1000.
    e.guard("cookie pack: piggy bank", [&] { tipjarmanager::increaseTipJarValue(rt, kJarPerPack * q); });
    e.guard("cookie pack: packs", [&] { cookieList::addPacksOpened(rt, *set_, q); });
    e.guard("cookie pack: scene", [&] {
        // Of the two forms only the one-pack form changes bought flags above, so only it refreshes
        // the scene's upgrades. This must follow the level step.
        if (form_ == Form::OnePack) game::setAllGameUpgrades(rt);
    });
    e.guard("cookie pack: banners", [&] {
        for (std::size_t s = 0; s < slots_.size(); ++s)
            if (slots_[s].text) {
                // Needs the counters from the level step. The size goes back to 14 before the fit,
                // because an earlier shrink would otherwise remain and a short text would stay
                // small. Two level-ups give "+200%".
                slots_[s].text->setText(bannerText(levelUps_[s]));
                slots_[s].text->setFontSize(14);
                display::shrinkToFit(slots_[s].text, kBannerW);
            }
    });
    e.guard("cookie pack: effects", [&] {
        soundmanager::playSound(rt, "buy");
        helper::showParticleExplosion(rt, "normal", buy_->x, buy_->y);
    });
}

void PackScreen::open() {
    Runtime& rt = *rt_;
    // The transition can outlast this object, so the callback tests a weak reference to alive_,
    // which expires with the screen, before it touches this. The shake beside it lasts 0.5
    // seconds, the same time as the shrink.
    std::weak_ptr<int> alive = alive_;
    rt.engine().transitionTo(pack_, pf::TweenDef{.time = kShrinkMs,
                                                 .easing = pf::Easing::InBack,
                                                 .to = {{pf::Prop::XScale, 0.1}, {pf::Prop::YScale, 0.1}},
                                                 .onComplete = [this, alive] {
                                                     if (!alive.expired()) afterShrink();
                                                 }});
    shakenew::create(rt, {.duration = 0.5, .amount = 3, .group = pack_});
}

void PackScreen::afterShrink() {
    Runtime& rt = *rt_;
    pf::Engine& e = rt.engine();
    const Globals& g = rt.globals();
    // Skipping becomes possible only now, when the mystery cookies take flight. A touch on the
    // panel during the shrink therefore has no effect.
    skipArmed_ = true;
    e.transitionTo(pack_, pf::TweenDef{.time = 100,
                                       .to = {{pf::Prop::XScale, 0.01}, {pf::Prop::YScale, 0.01}, {pf::Prop::Alpha, 0}}});
    // A white sheet over the whole visible area at half strength. It holds for 100 ms, fades over
    // 300 ms and then removes itself.
    pf::Shape* flash = e.newRect(screen_->group(), g.WIDTH / 2, g.HEIGHT / 2, g.maxVisibleX - g.minVisibleX,
                                 g.maxVisibleY - g.minVisibleY);
    flash->name = "packFlash";
    flash->setFillColor(pf::Color{1, 1, 1, 1});
    flash->alpha = 0.5;
    e.transitionTo(flash, pf::TweenDef{.time = 300, .delay = 100, .to = {{pf::Prop::Alpha, 0}},
                                       .onComplete = [flash] { flash->removeSelf(); }});
    pf::Random& random = *rt.services().random;
    for (Slot& s : slots_) {
        s.mystery->isVisible = true;
        s.mystery->x = packAt_.x;
        s.mystery->y = packAt_.y;
        // Flight times are drawn separately, from 150 to 600 ms, so the cookies land unevenly. The
        // reveal does not wait for them: the first tick is due at 120 ms, before even the shortest
        // flight ends.
        e.transitionTo(s.mystery, pf::TweenDef{.time = static_cast<double>(random.range(150, 600)),
                                               .easing = pf::Easing::OutBack,
                                               .to = {{pf::Prop::X, s.picture->x}, {pf::Prop::Y, s.picture->y}}});
    }
    // The number of ticks is fixed at nine and does not follow the number of slots. revealNext()
    // relies on it to reach finish().
    const int ticks = kLevelUpsPerPack;
    revealTimer_ = screen_->startTimer(kRevealTickMs, [this] { revealNext(); }, ticks);
}

void PackScreen::revealNext() {
    // A tick that arrives after finish() must not advance step_ or finish a second time.
    if (stage_ != Stage::Opening) return;
    Runtime& rt = *rt_;
    const int last = static_cast<int>(slots_.size());
    // Steps beyond the last slot show nothing but still count. With eight slots, step 9 fails this
    // test, step_ becomes 10 and the screen finishes.
    if (step_ >= 1 && step_ <= last) {
        Slot& s = slots_[static_cast<std::size_t>(step_ - 1)];
        // The cookie may still be flying, so its movement is stopped before it is hidden and the
        // dessert takes its place.
        rt.engine().cancelTransitions(s.mystery);
        s.mystery->isVisible = false;
        popIn(rt, s.picture);
        if (s.banner) popIn(rt, s.banner);
        if (s.text) popIn(rt, s.text);
        soundmanager::playSound(rt, "getcookie");
    }
    ++step_;
    // The pack form's ninth tick only counts; the one-pack form's ninth tick shows its ninth slot.
    if (step_ > kLevelUpsPerPack) finish();
}

void PackScreen::skip() {
    if (!skipArmed_ || stage_ != Stage::Opening) return;
    skipArmed_ = false;
    if (revealTimer_) rt_->engine().cancelTimer(revealTimer_);
    // The timer is cancelled first so that no tick follows the loop. Each pass raises step_, so
    // the loop ends when finish() changes the stage: after four ticks step_ is 5, and five more
    // passes take it to 10.
    revealTimer_ = {};
    while (stage_ == Stage::Opening) revealNext();
}

void PackScreen::finish() {
    Runtime& rt = *rt_;
    stage_ = Stage::Finished;
    skipArmed_ = false;
    revealTimer_ = {};
    popIn(rt, another_);
    std::weak_ptr<int> alive = alive_;
    // ANOTHER? appears where BUY stood, so its touches are ignored for the first 200 ms. A tap
    // meant to skip then does not start another purchase screen.
    rt.engine().performWithDelay(200, [this, alive] {
        if (!alive.expired()) anotherTakesTouches_ = true;
    });
    // The set counts as being at the level of its weakest dessert. The steps are walked from the
    // end backwards and those above that level are passed over; the pack form unlocks every step
    // reached, under a key made of "Set", the set's name and the step.
    const int lowest = cookieList::lowestLevel(rt, *set_);
    for (auto it = cookieList::kSetLevelSteps.rbegin(); it != cookieList::kSetLevelSteps.rend(); ++it) {
        if (lowest < *it) continue;
        achievementmanager::unlockAchievement(rt, "Set" + set_->name + std::to_string(*it));
        // The one-pack form unlocks only the highest threshold reached.
        if (form_ == Form::OnePack) break;
    }
    backEnabled_ = true;
    back_->isVisible = true;
}

void PackScreen::pressAnother() {
    // Cleared first, so a second touch while the screen slides away is ignored.
    anotherTakesTouches_ = false;
    Runtime& rt = *rt_;
    soundmanager::playSound(rt, "click");
    // The key is copied because this screen may be gone when the delayed call runs; for the same
    // reason the lambda captures no this. The new screen waits for the slide to end, and it is the
    // pack form whichever form led here.
    const std::string key = set_->name;
    leave();
    rt.engine().performWithDelay(rt.globals().menuTransitionTime, [&rt, key] { (void)create(rt, key); });
}

void PackScreen::pressBack() {
    // The tests are made here as well as by the callers, because both the button and the back key
    // arrive here and neither knows whether a pack is opening.
    if (!backEnabled_ || !screen_->input() || !screen_->alive()) return;
    Runtime& rt = *rt_;
    soundmanager::playSound(rt, "click");
    // The scene keeps one Desserts panel: it is brought back into view, no further one is built.
    game::showKeptPanel(rt, "cookie");
    leave();
}

void PackScreen::leave() {
    // The listener goes before the slide starts, so the leaving screen no longer consumes the back
    // key. The zero tells the destructor that it is already removed.
    if (keyListener_) rt_->engine().removeKeyListener(keyListener_);
    keyListener_ = 0;
    skipArmed_ = false;
    screen_->animateOff(screens::Side::Right);
}

namespace {

PackScreen& open(Runtime& rt, std::string_view setKey, Form form) {
    // The lookup comes first: it throws for an unknown key, and at this point no screen exists
    // that would have to be taken down.
    cookieList::CookieSetRecord& set = cookieList::cookieSet(rt, setKey);
    screens::FullScreen& s = screens::FullScreen::create(
        rt, {.moduleName = form == Form::Packs ? kModuleName : kOnePackModuleName, .backButton = false});
    // The group takes ownership of the PackScreen, so the returned reference is valid only as long
    // as the group keeps it. build() must run before show(), so that a complete screen slides in.
    PackScreen& p = s.group()->attach(std::make_unique<PackScreen>(rt, s, set, form));
    p.build();
    s.show();
    return p;
}

}  // namespace

PackScreen& create(Runtime& rt, std::string_view setKey) { return open(rt, setKey, Form::Packs); }

}  // namespace dd::buycookieset

namespace dd::buycookiesetone {
// The helper called here has internal linkage, so this function has to stay in the same source
// file.
buycookieset::PackScreen& create(Runtime& rt, std::string_view setKey) {
    return buycookieset::open(rt, setKey, buycookieset::Form::OnePack);
}
}  // namespace dd::buycookiesetone
