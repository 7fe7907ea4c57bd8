/*
 * Builds a scrolling store panel of ten ovens and carries out their purchase with Rainbow Cookies.
 * The save store is the single record of what is owned: rows, counter and bar keep no copy and are
 * redrawn from it. create makes the full screen, hands it the OvenScreen, builds the contents and
 * then shows them. A tap on a row goes back to the OvenScreen, whose buy first changes balance and
 * save, then refreshes what the player sees.
 */
#include "scene/ovensscreen.h"

#include <algorithm>
#include <memory>

#include "core/currencymanager.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/openscreen.h"
#include "core/particles.h"
#include "core/progressbar.h"
#include "core/settings.h"
#include "core/shake.h"
#include "core/soundmanager.h"
#include "core/tipjarmanager.h"
#include "platform/engine.h"
#include "platform/widgets/scroll_view.h"
#include "scene/game.h"
#include "scene/popupform.h"
#include "scene/rowparts.h"

namespace dd::ovensscreen {
namespace {

constexpr double kRowW = 310, kRowH = 68;
constexpr double kBarY = 20;             // the progress bar's centre, from the list's top
// The centre of the first row: its upper edge is at 48 and half the height is 34, which gives 82.
constexpr double kFirstRowY = 48 + kRowH / 2;
// From here on the positions are offsets from the row's centre, as the row's group is placed by
// its middle.
constexpr double kPictureX = -117;
constexpr double kTextLeft = -78;
constexpr double kTitleWidth = 150;
constexpr double kBuyX = 103, kBuyY = 10;
constexpr double kInfoX = 137, kInfoY = -18;
constexpr const char* kBuyLabel = "       BUY       ";

const pf::Color kWhite{1, 1, 1, 1};

}  // namespace

// Keys count from 0 while titles count from 1: the oven sold as "Oven #1" is saved as BoughtOven0.
// Changing the scheme would lose the ovens already saved.
std::string ovenKey(int n) { return "BoughtOven" + std::to_string(n); }

// An absent key reads as 0, so not owned; a saved value other than exactly 1 does not count
// either.
bool owned(Runtime& rt, int n) { return settings::loadNumber(rt, ovenKey(n), 0) == 1; }

int ownedCount(Runtime& rt) {
    int count = 0;
    for (int n = 0; n < kOvens; ++n) count += owned(rt, n) ? 1 : 0;
    return count;
}

std::string counterLine(int owned) { return std::to_string(owned) + "/" + std::to_string(kOvens) + " Unlocked"; }

// ---- a row -------------------------------------------------------------------------------------

OvenRow::OvenRow(Runtime& rt, OvenScreen& screen, pf::Group* group, int n) : rt_(&rt), n_(n), group_(group) {
    // Places the parts that stay put. The title's position and the price's text and position
    // depend on the oven's state and are left to reloadData, which has to run before the row is
    // shown.
    const Globals& g = rt.globals();
    group_->name = "oven" + std::to_string(n);
    background_ = display::newImageRect(rt, group_, tieredrows::kLightBackground, kRowW, kRowH);
    background_->name = "rowBackground";

    pf::Image* picture = display::newImageRect(rt, group_, "GameButtonsRound_oven.png", 66, 66);
    picture->name = "ovenPicture";
    picture->x = kPictureX;

    title_ = display::newText(rt, group_, {.text = "Oven #" + std::to_string(n + 1), .font = g.FONT,
                                           .fontSize = g.chunkTitleSize, .color = g.priText});
    title_->name = "title";

    icon_ = display::newImageRect(rt, group_, "Cookie_goldchip.png", 17, 17);
    icon_->name = "priceIcon";
    icon_->x = kTextLeft + 8;
    icon_->y = 12;
    price_ = display::newText(rt, group_, {.text = "", .font = g.FONT, .fontSize = g.chunkCostSize, .color = g.secText});
    price_->name = "price";

    buyButton_ = display::newImageRect(rt, group_, "GenericButton.png", 90, 35);
    display::forWhiteWords(buyButton_);
    buyButton_->name = "buyButton";
    buyButton_->x = kBuyX;
    buyButton_->y = kBuyY;
    buyText_ = display::newText(rt, group_, {.text = kBuyLabel, .x = kBuyX, .y = kBuyY + g.fontOffset, .font = g.FONT,
                                             .fontSize = 17, .align = pf::TextAlign::Center, .color = kWhite});
    buyText_->name = "buy" + std::to_string(n);

    info_ = display::newImageRect(rt, group_, "Info.png", 24, 24);
    info_->name = "info" + std::to_string(n);
    info_->x = kInfoX;
    info_->y = kInfoY;

    // The tap handlers keep plain pointers to the screen and this row. Whether input is taken is
    // asked through the screen at the time of the touch, not fixed here.
    OvenScreen* s = &screen;
    auto takesInput = [s] { return s->input(); };
    // The tap belongs to the text and not to the button picture under it, so hiding the text is
    // what ends the offer.
    screens::tapOrDrag(buyText_, {.takesInput = takesInput, .onTap = [s, this] { s->buy(*this); }});
    screens::tapOrDrag(info_, {.takesInput = takesInput, .onTap = [s, this] { s->info(*this); }});
}

void OvenRow::reloadData() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    price_->setText(numberformat::formatNumber(kOvenPrice, "Long"));
    price_->setFillColor(g.secText);
    // Both branches set font size, anchors and positions in full, because the same objects are
    // reused when a row changes state. An owned row is centred, without button, buy text or cookie
    // icon, and returns before affordability is looked at.
    if (owned(rt, n_)) {
        tieredrows::setDark(background_, false);
        buyButton_->isVisible = false;
        buyText_->isVisible = false;
        icon_->isVisible = false;
        title_->setFontSize(22);
        title_->anchorX = 0.5;
        title_->x = 0;
        title_->y = -9 + g.fontOffset;
        price_->setText("Got it!");
        price_->anchorX = 0.5;
        price_->x = 0;
        price_->y = 15 + g.fontOffset;
        return;
    }
    buyButton_->isVisible = true;
    buyText_->isVisible = true;
    icon_->isVisible = true;
    // Back to the full size before the fit, so that shrinkToFit starts from it and not from the
    // size of an earlier state.
    title_->setFontSize(g.chunkTitleSize);
    display::shrinkToFit(title_, kTitleWidth);
    title_->anchorX = 0;
    title_->x = kTextLeft;
    title_->y = -12 + g.fontOffset;
    price_->anchorX = 0;
    price_->x = kTextLeft + 20;
    price_->y = 12 + g.fontOffset;
    // Strictly less, so a balance of exactly 10,000 still buys. This must agree with the test in
    // buy, or a row would look affordable and then be refused.
    const bool tooDear = currencymanager::getCurrencyAvailableHard(rt) < kOvenPrice;
    tieredrows::setDark(background_, tooDear);
    price_->setFillColor(tooDear ? pf::Color{static_cast<float>(g.cantAffordRedText), 0, 0, 1} : g.secText);
}

// ---- the screen --------------------------------------------------------------------------------

OvenScreen::OvenScreen(Runtime& rt, screens::FullScreen& screen) : rt_(&rt), screen_(&screen) {}

// Runs once, before the reload methods or bar() are used, since it sets the pointers they
// dereference. The touch cover is created first so that the list lies above it and gets its
// touches first.
void OvenScreen::build() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Engine& e = rt.engine();
    pf::Group* root = screen_->group();

    // The screen takes the touches that no control of it takes: none reach the field beneath.
    const double top = g.minVisibleY + g.contentTopOfScreenOffset + g.scrollViewTopOfScreenOffset;
    pf::Shape* cover = e.newRect(root, (g.minVisibleX + g.maxVisibleX) / 2, (top + g.maxVisibleY) / 2,
                                 g.maxVisibleX - g.minVisibleX, g.maxVisibleY - top);
    cover->name = "touchCover";
    // Not drawn, but hit-testable all the same, so it can still catch touches.
    cover->isVisible = false;
    cover->isHitTestable = true;
    cover->addTouchListener([](const pf::TouchEvent&) { return true; });

    // 420 points and whatever the screen is taller than 480, but never past its bottom edge
    // (from the content top, 420 would run 7 points below a 480-point screen).
    const double height = std::min(listkit::kListHeight + (g.maxVisibleY - g.minVisibleY - 480), g.maxVisibleY - top);
    list_ = listkit::newList(rt, {.parent = root, .top = top, .height = height, .name = "ovenList"});
    pf::Group& content = list_->content();

    pf::Image* frame = display::newImageRect(rt, &content, "GenericProgressBar.png", 248, 27);
    frame->name = "barFrame";
    frame->x = kListWidth / 2;
    frame->y = kBarY;
    const int count = ownedCount(rt);
    // The bar takes a percentage: 3 ovens give 3 / 10.0 * 100 = 30. The divisor is a double
    // because integer division would give 0 for every count below 10. It stands for kOvens and has
    // to change with it, here and in reloadCounter.
    bar_ = &progressbar::create(rt,
                                progressbar::ProgressBarDef{.barW = 239,
                                                            .barH = 20,
                                                            .barCurrentProgress = count / 10.0 * 100,
                                                            .backGradient = {pf::Color::rgb255(255, 237, 213),
                                                                             pf::Color::rgb255(255, 237, 213)},
                                                            .colorR = 245, .colorG = 150, .colorB = 40},
                                &content);
    bar_->group()->x = kListWidth / 2;
    bar_->group()->y = kBarY;
    counter_ = display::newText(rt, &content, {.text = counterLine(count), .x = kListWidth / 2, .y = kBarY + g.fontOffset,
                                               .font = g.FONT, .fontSize = 16, .align = pf::TextAlign::Center,
                                               .color = g.secText});
    counter_->name = "counterText";

    for (int n = 0; n < kOvens; ++n) {
        pf::Group* group = display::newGroup(rt, &content);
        group->x = kListWidth / 2;
        // Row centres are 85 apart with rows 68 high, which leaves gaps of 17: row 0 sits at 82,
        // row 1 at 167 and row 9 at 847.
        group->y = kFirstRowY + n * kRowStep;
        // The group owns the row; rows_ merely points to it for later reloads.
        rows_[static_cast<std::size_t>(n)] = &group->attach(std::make_unique<OvenRow>(rt, *this, group, n));
    }
    // The last centre 847, half a row 34 and 50 of free room make a scroll height of 931.
    list_->setScrollHeight(kFirstRowY + (kOvens - 1) * kRowStep + kRowH / 2 + kRoomBelowLastRow);
    reloadRows();
}

void OvenScreen::reloadRows() {
    for (OvenRow* r : rows_) r->reloadData();
}

void OvenScreen::reloadCounter() {
    const int count = ownedCount(*rt_);
    counter_->setText(counterLine(count));
    bar_->setProgress(count / 10.0 * 100);
}

// Checks first, then the purchase, then the display. Nothing is charged or saved until both checks
// have passed.
void OvenScreen::buy(OvenRow& row) {
    Runtime& rt = *rt_;
    if (owned(rt, row.number())) return;  // its buy text is hidden; this only guards
    // A shortage shows its popup for this row and leaves balance and save untouched.
    if (!(kOvenPrice <= currencymanager::getCurrencyAvailableHard(rt))) {
        popupform::showShortage(rt, row.group());
        return;
    }
    soundmanager::playSound(rt, "buy");
    shake::cancel(rt);
    // The purchase itself, all at once: the price, the oven's key, the piggy bank.
    currencymanager::modifyCurrencyAvailableHard(rt, -kOvenPrice);
    // From here owned() is true for this oven, which the refreshes below rely on to draw "Got it!"
    // and the new count.
    settings::saveVar(rt, ovenKey(row.number()), 1);
    tipjarmanager::increaseTipJarValue(rt, kPiggyBankFill);
    // Then what the player sees; a refresh that fails takes nothing back.
    pf::Engine& e = rt.engine();
    const pf::Point at = tieredrows::centreOf(row.buyButton());  // before the row hides it
    // Each refresh has its own guard, so that one failing does not keep the later ones from
    // running.
    e.guard("ovensscreen: the Rainbow Cookie figure", [&rt] { game::reloadDarkBannerHardCurrency(rt); });
    // All ten rows, not just the bought one, because the lower balance can make others too dear:
    // from 15,000 down to 5,000, every oven still for sale turns dark.
    e.guard("ovensscreen: the rows", [this] { reloadRows(); });
    e.guard("ovensscreen: the burst", [&rt, at] { helper::showParticleExplosion(rt, "rainbow", at.x, at.y); });
    e.guard("ovensscreen: the counter", [this] { reloadCounter(); });
}

void OvenScreen::info(OvenRow& row) {
    Runtime& rt = *rt_;
    customalert::show(rt, "Oven #" + std::to_string(row.number() + 1), kOvenInfo);
    soundmanager::playSound(rt, "click");
}

// The side passed in goes unused; the panel enters from the right.
OvenScreen& create(Runtime& rt, screens::Side) {
    // The bar's grow-in stops as the panel leaves; the store hub comes in from the left.
    screens::FullScreen& s = screens::FullScreen::create(
        rt, {.moduleName = "ovensscreen",
             .side = screens::Side::Right,
             .onBack = [&rt] { (void)screens::open(rt, "storescreen", screens::Side::Left); }});
    // The screen takes ownership before build runs. The leave callback dereferences the bar, so
    // build must have created it by the time the panel goes.
    OvenScreen& o = s.own(std::make_unique<OvenScreen>(rt, s), [](OvenScreen& self) { self.bar().cancelAnimation(); });
    o.build();
    s.show();
    return o;
}

}  // namespace dd::ovensscreen
