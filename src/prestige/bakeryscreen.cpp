/*
 * Shows one bakery of a rotation at a time, lets the player step through them, buy one, and leave
 * with a bought one as the current bakery. create() attaches a BakeryScreen to a full screen, and
 * build() makes the lasting controls once. draw() then remakes whatever depends on the bakery at
 * index_, and runs again after each step and purchase. The bakery records are shared state: draw()
 * writes sale prices into them and record() writes the purchase date. A repeating timer keeps the
 * price colour in line with the balance.
 */
#include "core/listkit.h"
#include "prestige/bakeryscreen.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <utility>

#include "catalogue/bakerylist.h"
#include "catalogue/rankmanager.h"
#include "core/analytics.h"
#include "core/currencymanager.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/openscreen.h"
#include "core/particles.h"
#include "core/settings.h"
#include "core/shake.h"
#include "core/soundmanager.h"
#include "core/tipjarmanager.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "prestige/backcontrol.h"
#include "scene/game.h"
#include "scene/popupform.h"

namespace dd::bakeryscreen {
namespace {

constexpr double kPanelW = 320, kPanelH = 376;
constexpr double kTitleY = 28, kSubtitleY = 56;
constexpr double kPictureY = 160, kArrowX = 132;
constexpr double kStripY = 288, kStripStep = 53;
constexpr double kSaleY = 236, kBuyY = 282, kPlateY = 340;
// Read in parallel with kPercents: entry i of one belongs to entry i of the other, so both must
// change together. Level 50 pairs with 40 percent, or 80 for a limited-time bakery.
constexpr std::array<int, 5> kLevels{10, 25, 50, 75, 100};
constexpr std::array<int, 5> kPercents{10, 20, 40, 80, 160};

const pf::Color kWhite{1, 1, 1, 1};
const pf::Color kBlack{0, 0, 0, 1};
const pf::Color kShortRed{0.784f, 0, 0, 1};
const pf::Color kSaleRed{0.933f, 0.251f, 0.212f, 1};

// Hands out the record itself, not a copy, so changes made through it last beyond the call. The
// index must be one the rotation resolves, as the result is dereferenced at once.
bakeryList::BakeryRecord& recordAt(Runtime& rt, int index) { return *bakeryList::rotationBakery(rt, index); }

// enabled() is asked at each touch, not when the control is wired, so one control can go dead and
// come back. The screen is held by raw pointer and must outlive the control's listener.
void onDown(pf::DisplayObject* o, const BakeryScreen* s, std::function<void()> act) {
    backcontrol::onDown(o, [s] { return s->enabled(); }, std::move(act));
}

}  // namespace

// Boosts are multipliers, shown as the percentage above 1. A boost of 1.1 gives (1.1 - 1) * 100,
// which in doubles is slightly over 10; fourteen significant digits round that away and print
// "10".
std::string subtitleText(Runtime& rt, const std::string& bakery) {
    char single[64];
    std::snprintf(single, sizeof single, "%.14g", (bakeryList::getSingleBakeryBoost(rt, bakery) - 1) * 100);
    return std::string("Boost: +") + single + "%    Total: +" +
           helper::formatNumber((bakeryList::getTotalBoost(rt) - 1) * 100, "Long") + "%";
}

// Limited-time bakeries get double percentages: the level 25 line reads +20% normally and +40% for
// them. draw() applies the same doubling to the strip, so the two must agree.
std::string milestoneText(bool limitedTime) {
    std::string text =
        "Reach certain levels to unlock permanent Bakery Boosts (these give an overall boost to everything).\n";
    for (std::size_t i = 0; i < kLevels.size(); ++i)
        text += "\nLevel " + std::to_string(kLevels[i]) + " : +" +
                std::to_string(kPercents[i] * (limitedTime ? 2 : 1)) + "%";
    return text;
}

// The day is padded to two digits, so 5 becomes "05". The result is stored as boughtDate, where
// any text other than "N/A" counts as bought.
std::string dateText(Runtime& rt) {
    const pf::LocalTime t = rt.services().clock->localTime();
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s %02d, %04d", pf::monthName(t.month), t.day, t.year);
    return buf;
}

BakeryScreen::BakeryScreen(Runtime& rt, screens::FullScreen& screen) : rt_(&rt), screen_(&screen) {}

// The timer and the key listener both call back into this object, so neither may outlive it. A
// zero id means there is nothing to cancel.
BakeryScreen::~BakeryScreen() {
    pf::Engine& e = rt_->engine();
    if (priceTimer_) e.cancelTimer(priceTimer_);
    if (keyListener_) e.removeKeyListener(keyListener_);
}

const std::string& BakeryScreen::shown() const { return recordAt(*rt_, index_).name; }
bool BakeryScreen::bought() const { return recordAt(*rt_, index_).boughtDate != "N/A"; }
double BakeryScreen::price() const { return recordAt(*rt_, index_).cost; }

void BakeryScreen::build() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Group* group = screen_->group();
    const std::string current = settings::loadString(rt, "CurrentBakery", "Normal");
    // An index below 1 is raised to 1, so the screen opens on the first bakery of the rotation in
    // that case.
    index_ = std::max(1, bakeryList::rotationCycleOpposite(rt, current));
    // The save comes first, while the level has not yet been remade for the bakery on show.
    rt.engine().guard("the bakery levels", [&] {
        game::saveLevelForCurrentBakery(rt);
        game::remakeLevelForNewBakery(rt, shown());
    });

    // The panel sits 12 below the middle unless that would bring its top within 5 of the content's
    // top offset. With HEIGHT 480 and an offset of 50 the choice is 252 over 243, so top_ is 64;
    // with an offset of 70 it is 263, so top_ is 75.
    const double panelY = std::max(g.HEIGHT / 2 + 12, g.contentTopOfScreenOffset + 5 + kPanelH / 2);
    top_ = panelY - kPanelH / 2;
    pf::Image* panel = display::newImageRect(rt, group, "Upgrade_background.png", kPanelW, kPanelH);
    panel->name = "bakeryPanel";
    panel->x = g.WIDTH / 2;
    panel->y = panelY;
    // Takes touches on the panel so that they do not fall through to what lies beneath.
    panel->addTouchListener([](const pf::TouchEvent&) { return true; });

    // Title and subtitle start empty because they outlive each drawing; draw() fills them for the
    // bakery on show.
    title_ = display::newText(rt, group, {.text = "", .x = g.WIDTH / 2, .y = top_ + kTitleY, .font = g.FONT,
                                          .fontSize = 24, .align = pf::TextAlign::Center, .color = g.priText});
    title_->name = "bakeryTitle";
    subtitle_ = display::newText(rt, group, {.text = "", .x = g.WIDTH / 2, .y = top_ + kSubtitleY, .font = g.FONT,
                                             .fontSize = 17, .align = pf::TextAlign::Center, .color = g.secText});
    subtitle_->name = "bakerySubtitle";
    pf::Image* info = display::newImageRect(rt, group, "Info.png", 24, 24);
    info->name = "infoButton";
    onDown(info, this, [this] {
        soundmanager::playSound(*rt_, "click");
        customalert::show(*rt_, "Bakery Themes",
                          "Buy and level up Bakery Themes to unlock Special Structures and get a Bakery Boost!\n\n"
                          "All Bakery Boosts are passive (you don't need to be using the Bakery Theme to be getting "
                          "its boost).\n\nYou DON'T lose Bakery Themes when you restart your game for Cupcakes.");
    });
    info_ = info;

    // The button hands over its raw touch events, so the phase and enabled() are checked here
    // instead of through onDown().
    auto arrow = [&](const char* base, const char* name, double x, int direction) {
        pf::Group* a = helper::makeBasicButton(rt, group, base, 48, 48, [this, direction](const pf::TouchEvent& e) {
            if (e.phase == pf::Phase::Began && enabled()) step(direction);
        });
        a->name = name;
        a->x = g.WIDTH / 2 + x;
        a->y = top_ + kPictureY;
        return a;
    };
    left_ = arrow("GameButtons_arrowleft", "arrowLeft", -kArrowX, -1);
    right_ = arrow("GameButtons_arrowright", "arrowRight", kArrowX, 1);

    const backcontrol::BackControl back = backcontrol::add(
        rt, group, [this] { return enabled(); }, [this] { pressBack(); });
    back_ = back.button;
    // Kept so that the destructor can remove the listener.
    keyListener_ = back.keyListener;
    draw();
}

void BakeryScreen::draw() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    // The previous drawing goes with all its children. sparkle_ pointed into it, so it is cleared
    // before anything can use it.
    if (drawing_) drawing_->removeSelf();
    sparkle_ = nullptr;
    drawing_ = display::newGroup(rt, screen_->group());
    drawing_->name = "bakeryDrawing";
    // The new drawing was added to the screen's group after the back button and would otherwise
    // cover it.
    back_->toFront();
    bakeryList::BakeryRecord& b = recordAt(rt, index_);
    // The sale price is written into the record, so price(), the plate, recolourPrice() and
    // pressBuy() all work with the same figure.
    if (b.onSale) b.cost = kSalePrice;
    const bool isBought = b.boughtDate != "N/A";

    // The picture.
    picture_ = display::newImageRect(rt, drawing_, b.imgName, b.imgW * 1.2, b.imgH * 1.2);
    picture_->name = "bakeryPicture";
    picture_->x = g.WIDTH / 2;
    picture_->y = top_ + kPictureY + b.yOffset.value_or(0);
    helper::showPop(rt, picture_);
    onDown(picture_, this, [this] { showMilestones(); });

    // Title and subtitle; the info button left of the title.
    title_->setText(b.displayName);
    subtitle_->setText(subtitleText(rt, b.name));
    display::shrinkToFit(subtitle_, kPanelW - 20);
    // Placed from the title's width, so this must follow setText. For a title 160 wide the icon's
    // centre lies 100 to the left of the title's centre.
    info_->x = title_->x - title_->width() / 2 - 20;
    info_->y = title_->y;

    // The NEW badge.
    if (b.isNew && g.showNewBadges) {
        pf::Image* badge = listkit::newBadgeAt(rt, drawing_, title_->x + title_->width() / 2 + 24, title_->y);
        helper::showPop(rt, badge);
    }

    // The milestone strip.
    strip_ = display::newGroup(rt, drawing_);
    strip_->name = "milestoneStrip";
    const int level = rankmanager::getCurrentLevel(rt);
    for (std::size_t i = 0; i < kLevels.size(); ++i) {
        pf::Group* m = display::newGroup(rt, strip_);
        m->name = "milestone";
        // Centres the five milestones: i = 0 lies 106 left of the middle, i = 2 on it and i = 4
        // lies 106 right.
        m->x = g.WIDTH / 2 + (static_cast<double>(i) - 2) * kStripStep;
        m->y = top_ + kStripY;
        pf::Image* icon = display::newImageRect(rt, m, "GameButtons_gameupgrades.png", 44, 44);
        pf::Text* number = display::newText(rt, m, {.text = std::to_string(kLevels[i]), .y = g.fontOffset,
                                                    .font = g.FONT, .fontSize = 26, .align = pf::TextAlign::Center,
                                                    .color = kWhite});
        number->name = "milestoneLevel";
        display::shrinkToFit(number, 44);
        display::newImageRect(rt, m, "ButtonBlackBanner.png", 50, 16)->y = 28;
        pf::Text* p = display::newText(rt, m, {.text = "+" + std::to_string(kPercents[i] * (b.limitedTime ? 2 : 1)) + "%",
                                               .y = 28, .font = g.FONT, .fontSize = 13,
                                               .align = pf::TextAlign::Center, .color = kWhite});
        p->name = "milestonePercent";
        display::shrinkToFit(p, 48);
        // Reaching the level exactly is enough. At level 30 the 10 and 25 milestones keep their
        // colour and the other three are greyed.
        if (level < kLevels[i]) {
            icon->setFillColor(pf::Color{0.4f, 0.4f, 0.4f, 1});
            number->setFillColor(pf::Color{0.5f, 0.5f, 0.5f, 1});
        }
    }
    onDown(strip_, this, [this] { showMilestones(); });

    // Both belonged to the removed drawing. They stay null for a bought bakery, and
    // recolourPrice() relies on a null priceText_ to do nothing.
    buy_ = nullptr;
    priceText_ = nullptr;
    if (!isBought) {
        // Not bought: a silhouette, BUY and the price plate.
        picture_->setFillColor(kBlack);
        // The strip and the BUY button share almost the same height on the panel, so only one of
        // them may show.
        strip_->isVisible = false;
        if (b.onSale) {
            display::newText(rt, drawing_, {.text = "ON SALE FOR A LIMITED TIME!", .x = g.WIDTH / 2,
                                            .y = top_ + kSaleY, .font = g.FONT, .fontSize = 20,
                                            .align = pf::TextAlign::Center, .color = kSaleRed})
                ->name = "onSale";
        }
        buy_ = display::newGroup(rt, drawing_);
        buy_->name = "buyButton";
        buy_->x = g.WIDTH / 2;
        buy_->y = top_ + kBuyY;
        display::newImageRect(rt, buy_, "GameButtons_sellbakery.png", 56, 56);
        display::newImageRect(rt, buy_, "ButtonBlackBanner.png", 50, 16)->y = 22;
        display::newText(rt, buy_, {.text = "BUY", .y = 22, .font = g.FONT, .fontSize = 14,
                                    .align = pf::TextAlign::Center, .color = kWhite})
            ->name = "buyLabel";
        onDown(buy_, this, [this] { pressBuy(); });

        pf::Image* plate = display::newImageRect(rt, drawing_, "Upgrade_itemtaboverlay.png", 184, 48);
        plate->name = "pricePlate";
        plate->x = g.WIDTH / 2;
        plate->y = top_ + kPlateY;
        // The buy type decides the icon and the banner spot here, and must match the balance that
        // recolourPrice() and pressBuy() test.
        const bool rainbow = b.buyType == "rainbow";
        priceText_ = display::newText(rt, drawing_, {.text = helper::formatNumber(b.cost, "Short"),
                                                     .x = g.WIDTH / 2 + 12, .y = plate->y + g.fontOffset,
                                                     .font = g.FONT, .fontSize = 20, .align = pf::TextAlign::Center,
                                                     .color = g.secText});
        priceText_->name = "priceText";
        pf::Image* icon = display::newImageRect(
            rt, drawing_, rainbow ? "Cookie_goldchip.png" : "Cookie_chocolatechip.png", 24, 24);
        icon->name = "priceIcon";
        icon->x = priceText_->x - priceText_->width() / 2 - 16;
        icon->y = plate->y;
        rt.engine().guard("the currency banner", [&] { game::scrollDarkBannerToSpot(rt, rainbow ? 2 : 1, 200); });
    } else {
        // Bought: in colour, with its milestones and a sparkle.
        sparkle_ = &helper::showStarSparkle(rt, drawing_, 130, 130, 2);
        sparkle_->group()->name = "bakerySparkle";
        sparkle_->group()->x = picture_->x;
        sparkle_->group()->y = picture_->y;
    }

    // The price colour, now and every 500 ms.
    if (priceTimer_) rt.engine().cancelTimer(priceTimer_);
    priceTimer_ = {};
    recolourPrice();
    priceTimer_ = rt.engine().performWithDelay(500, [this] { recolourPrice(); }, 0);
}

// The balance can change while the screen stands open, hence the repeated check. A balance equal
// to the cost is not short, which is the same comparison pressBuy() makes.
void BakeryScreen::recolourPrice() {
    if (!priceText_) return;
    Runtime& rt = *rt_;
    const bakeryList::BakeryRecord& b = recordAt(rt, index_);
    const double balance = b.buyType == "rainbow" ? currencymanager::getCurrencyAvailableHard(rt) : game::getCookieCount(rt);
    priceText_->setFillColor(balance < b.cost ? kShortRed : rt.globals().secText);
}

// Each arrow has its own ready flag, cleared until its pop animation completes. Repeated presses
// on one arrow are dropped meanwhile, while the other arrow still answers. The reference names a
// member, not a local, so the completion callback can set it after this function has returned.
void BakeryScreen::step(int direction) {
    bool& ready = direction < 0 ? leftReady_ : rightReady_;
    if (!ready) return;
    Runtime& rt = *rt_;
    soundmanager::playSound(rt, "click");
    ready = false;
    index_ = bakeryList::stepRotation(rt, index_, direction);
    // Done before draw(), which reads the current level to grey the milestones.
    rt.engine().guard("the bakery level", [&] { game::remakeLevelForNewBakery(rt, shown()); });
    draw();
    helper::showPop(rt, direction < 0 ? left_ : right_, {.onComplete = [&ready] { ready = true; }});
}

// Takes the payment first and then calls record(), which stores the purchase and redraws. Either
// kind of shortage returns before anything is deducted.
void BakeryScreen::pressBuy() {
    Runtime& rt = *rt_;
    bakeryList::BakeryRecord& b = recordAt(rt, index_);
    // A second press after the purchase stops here, so a bakery is not paid for twice.
    if (b.boughtDate != "N/A") return;
    const double cost = b.cost;
    if (b.buyType == "rainbow") {
        if (currencymanager::getCurrencyAvailableHard(rt) < cost) {
            popupform::showShortage(rt, nullptr, popupform::kRainbowShortage);
            return;
        }
        currencymanager::modifyCurrencyAvailableHard(rt, -cost);
        rt.engine().guard("the Rainbow Cookie figure", [&rt] { game::reloadDarkBannerHardCurrency(rt); });
        record();
        tipjarmanager::increaseTipJarValue(rt, 5000);
        helper::showParticleExplosion(rt, "rainbow", buy_ ? buy_->x : 0, buy_ ? buy_->y : 0);
        return;
    }
    const double cookies = game::getCookieCount(rt);
    if (cookies < cost) {
        // The offer's title carries the missing amount: a cost of 500 against 320 cookies asks for
        // 180 more.
        soundmanager::playSound(rt, "notenough");
        (void)screens::open(rt, "storetimewarppopup",
                            {.arg = "You need " + helper::formatNumber(cost - cookies, "Short") + " more cookies",
                             .onClose = [] {}});
        return;
    }
    // The position is read before record(), because the redraw removes the button and sets buy_ to
    // null for a bought bakery.
    const double x = buy_->x, y = buy_->y;
    game::modifyCookieCount(rt, -cost);
    record();
    tipjarmanager::increaseTipJarValue(rt, 2500);
    helper::showParticleExplosion(rt, "normal", x, y);
}

// Expects the cost to have been taken already. The date goes both to the settings, under a key
// built from the bakery's name, and to the live record, and it must be in the record before draw()
// so that the bought form appears.
void BakeryScreen::record() {
    Runtime& rt = *rt_;
    bakeryList::BakeryRecord& b = recordAt(rt, index_);
    soundmanager::playSound(rt, "buy");
    const std::string date = dateText(rt);
    settings::saveVar(rt, "Bakery" + b.name + "Date", date);
    b.boughtDate = date;
    analytics::logEvent(rt, "Buy_Bakery", {{"name", b.name}});
    rt.engine().guard("the bakery drawing", [this] { draw(); });
}

// Leaving also selects the bakery on show, so one that has not been bought keeps the screen open
// with a shake and an alert.
void BakeryScreen::pressBack() {
    Runtime& rt = *rt_;
    const bakeryList::BakeryRecord& b = recordAt(rt, index_);
    if (b.boughtDate == "N/A") {
        soundmanager::playSound(rt, "notenough");
        shake::create(rt, {.duration = 0.2, .amount = 3, .group = back_});
        customalert::show(rt, kChooseTitle,
                          "You don't have the " + b.displayName +
                              " Bakery Theme purchased.\n\nPlease choose one of your other Bakery Themes that you "
                              "have bought.");
        return;
    }
    // The choice is saved before the level is remade, as this remake is given no bakery name.
    settings::saveVar(rt, "CurrentBakery", b.name);
    rt.engine().guard("the bakery level", [&rt] { game::remakeLevelForNewBakery(rt); });
    soundmanager::playSound(rt, "click");
    // Stops the recolouring and the sparkle before the slide out; the cleared id tells the
    // destructor that no timer is left.
    if (priceTimer_) rt.engine().cancelTimer(priceTimer_);
    priceTimer_ = {};
    if (sparkle_) sparkle_->stopSparkles();
    (void)screens::open(rt, "secondarystructscreen", screens::Side::Left);
    rt.engine().guard("the currency banner", [&rt] { game::scrollDarkBannerToSpot(rt, 1, 200); });
    screen_->animateOff(screens::Side::Right);
}

// Reached from the picture as well as the strip, so the milestones can also be read for an
// unbought bakery, whose strip is hidden.
void BakeryScreen::showMilestones() {
    Runtime& rt = *rt_;
    const bakeryList::BakeryRecord& b = recordAt(rt, index_);
    soundmanager::playSound(rt, "click");
    customalert::show(rt, b.displayName, milestoneText(b.limitedTime));
}

// The side asked for is ignored. The full screen's own back button is turned off because build()
// adds one that can refuse to leave. The group takes ownership of the BakeryScreen, so the
// returned reference is valid only while the group keeps it; build() comes before show() so that
// the contents exist when the screen appears.
BakeryScreen& create(Runtime& rt, screens::Side) {
    screens::FullScreen& s = screens::FullScreen::create(rt, {.moduleName = kModuleName, .backButton = false});
    BakeryScreen& b = s.group()->attach(std::make_unique<BakeryScreen>(rt, s));
    b.build();
    s.show();
    return b;
}

}  // namespace dd::bakeryscreen
