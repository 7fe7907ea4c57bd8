/*
 * Builds the list of milks, whose levels are bought with Milkshakes, under a header that totals
 * the boosts of the unlocked ones. `create` reads the achievement count and the secret flag once
 * and passes them to the Screen, so locks stay fixed while it stands. `buildRow` styles a locked
 * row for good through `lockRow`, and `refreshRow` keeps the open rows current. `buy` either pays
 * and raises the level or hands the shortfall to `offerTopUp`, whose answer arrives later and may
 * find the Screen gone; the weak_ptr on alive_ tells it so.
 */
#include "core/listkit.h"
#include "prestige/fridgescreen.h"

#include <cmath>
#include <initializer_list>

#include "catalogue/achievementmanager.h"
#include "core/currencymanager.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/floats.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/particles.h"
#include "core/settings.h"
#include "core/shake.h"
#include "core/soundmanager.h"
#include "core/tipjarmanager.h"
#include "core/utilities.h"
#include "platform/widgets/scroll_view.h"
#include "scene/balance.h"

namespace dd::fridgescreen {
namespace {

namespace tb = upgradetabbar;

// Where a row's parts stand, from the row's centre.
constexpr double kPictureX = -113, kPictureSize = 54, kPictureFrameSize = 67;
constexpr double kBannerY = 25;
constexpr double kTextLeft = -68, kTitleY = -15, kTitleWidth = 140;
constexpr double kBoostRight = 148, kBoostWidth = 70;
constexpr double kCostY = 13, kIconX = -58, kIconSize = 20, kPriceLeft = -44, kPriceWidth = 100;
constexpr double kBuyX = 98, kBuyY = 13;
// The text area right of the picture, where locked and full rows centre their texts.
constexpr double kCentreX = 36, kCentreWidth = 206;
constexpr double kTopTitleY = -10, kTopBoostY = 14;
constexpr double kHeaderSize = 20;
// Compared with the record's name; the matching row is the one given a badge.
constexpr std::string_view kNewMilk = "GoatMilk";
const pf::Color kRed{200.0f / 255.0f, 0, 0, 1};  // a price the balance does not reach

struct Memory {
    std::optional<double> lastMilkUpgradeScrollY;  // kept for the run, never saved
};

void show(pf::DisplayObject* o, bool visible) {
    if (o) o->isVisible = visible;
}

// A whole number as plain digits.
std::string plain(double n) { return numberformat::numberText(std::floor(n)); }

}  // namespace

// Worked: a boost of 0.25 is multiplied to 25 and reads "+25%".
std::string boostText(double boost) { return "+" + numberformat::numberText(boost * 100) + "%"; }

std::optional<double> lastScrollY(Runtime& rt) { return rt.get<Memory>().lastMilkUpgradeScrollY; }

Screen::Screen(Runtime& rt, screens::FullScreen& screen, upgradetabbar::Frame frame, int achievementsFound,
               bool secretFound)
    : rt_(&rt), screen_(&screen), frame_(std::move(frame)), achievementsFound_(achievementsFound),
      secretFound_(secretFound) {}

// Destroying the members drops alive_, the one strong reference, so the weak_ptr held by a pending
// top-up answer expires with the Screen.
Screen::~Screen() = default;

const Row* Screen::row(std::string_view name) const {
    for (const Row& r : rows_)
        if (r.record->name == name) return &r;
    return nullptr;
}

void Screen::buildRow(int n, milkList::MilkRecord& milk) {
    Runtime& rt = *rt_;
    const Globals& gl = rt.globals();
    Row r;
    r.record = &milk;
    // The secret milk goes by its flag alone and ignores the achievement count. The others open on
    // an exact match: 40 found against 40 needed is enough.
    r.unlocked = milk.name == milkList::kSecretMilk ? secretFound_ : achievementsFound_ >= milk.totalAchNeededToUnlock;
    r.frame = tb::newRow(rt, frame_.list, n, milk.name);
    pf::Group* g = r.frame.group;
    r.pictureFrame = tb::addPicture(rt, r.frame, "GameUpgrades_blanklarge.png", kPictureFrameSize, kPictureX,
                                    "pictureFrame");
    r.picture = tb::addPicture(rt, r.frame, milk.imgName, kPictureSize, kPictureX, "milkPicture");
    r.title = tb::addBannerAndTitle(rt, r.frame, kPictureX, kBannerY, milk.displayName, kTextLeft, kTitleY,
                                    kTitleWidth);
    r.boost = tb::newRowText(rt, g, {.x = kBoostRight, .y = kTitleY, .align = pf::TextAlign::Right,
                                     .fontSize = gl.chunkCostSize + 2, .width = kBoostWidth, .color = gl.secText,
                                     .name = "boostText"});
    r.milkshakeIcon = display::newImageRect(rt, g, "Cookie_milkshake.png", kIconSize, kIconSize);
    r.milkshakeIcon->name = "milkshakeIcon";
    r.milkshakeIcon->x = kIconX;
    r.milkshakeIcon->y = kCostY;
    r.price = tb::newRowText(rt, g, {.x = kPriceLeft, .y = kCostY, .fontSize = gl.chunkCostSize,
                                     .width = kPriceWidth, .color = gl.secText, .name = "priceText"});
    tb::addBuyButton(rt, r.frame, kBuyX, kBuyY);
    if (milk.name == kNewMilk) {
        // Puts the badge's left edge at -113 - 33.5 - 4 = -150.5, four points outside the picture
        // frame, and its top edge at -33.5, whatever the badge's own size.
        r.badge = listkit::newBadgeAt(rt, g, kPictureX - kPictureFrameSize / 2 + listkit::kNewBadgeW / 2 - 4,
                                      -kPictureFrameSize / 2 + listkit::kNewBadgeH / 2);
        // The badge is made even when badges are switched off and is then just hidden, so r.badge
        // is set for this milk either way.
        r.badge->isVisible = gl.showNewBadges;
        if (gl.showNewBadges) showPop(rt, r.badge, {.amount = 0.2, .time = 400});
    }
    rows_.push_back(r);
    // Runs once per locked row. refreshRow skips locked rows, so nothing overwrites this styling
    // later.
    if (!r.unlocked) lockRow(rows_.back());
    // The handler keeps the index because rows_ may move its elements while further rows are
    // added.
    const std::size_t index = rows_.size() - 1;
    screen_->onTap(r.frame.buy, [this, index] { buy(rows_[index]); });
}

void Screen::lockRow(Row& r) {
    const Globals& gl = rt_->globals();
    tb::setRed(r.frame, true);
    r.picture->setFillColor(0.2f, 0.2f, 0.2f);
    r.pictureFrame->setFillColor(0.2f, 0.2f, 0.2f);
    // Above zero for an ordinary locked milk, as it is locked by having too few: 50 needed and 42
    // found reads "Get 8 more achievements". The secret milk's title does not use the figure.
    const int more = r.record->totalAchNeededToUnlock - achievementsFound_;
    r.title->setText(r.record->name == milkList::kSecretMilk ? "?????"
                                                              : "Get " + std::to_string(more) + " more achievements");
    tb::restyle(r.title, {.x = kCentreX, .y = 0, .align = pf::TextAlign::Center, .fontSize = gl.chunkTitleSize + 4,
                          .width = kCentreWidth});
    // With these six parts hidden, the dimmed picture and the centred title are left to carry the
    // row.
    for (pf::DisplayObject* o : std::initializer_list<pf::DisplayObject*>{
             r.boost, r.frame.buy, r.frame.banner, r.frame.levelText, r.milkshakeIcon, r.price})
        show(o, false);
}

void Screen::build() {
    Runtime& rt = *rt_;
    const Globals& gl = rt.globals();
    // The header stands halfway between the top offset and the frame's line: with 40 and 90 it is
    // centred at 65.
    header_ = display::newText(rt, screen_->group(),
                               display::TextOptions{.x = gl.WIDTH / 2,
                                                    .y = (gl.topOfScreenLineOffset + frame_.lineY) / 2,
                                                    .font = gl.FONT, .fontSize = kHeaderSize,
                                                    .align = pf::TextAlign::Center, .color = gl.priText});
    header_->name = "totalBoost";
    const std::vector<std::string>& order = milkList::milkOrder(rt);
    for (const std::string& name : order) buildRow(static_cast<int>(rows_.size()), milkList::record(rt, name));
    tb::endAfterRows(frame_.list, static_cast<int>(rows_.size()));
    // Needs the finished rows, since it sums over them; the same holds for refreshRows.
    reloadTopText();
    refreshRows();
    listkit::restoreScroll(frame_.list, lastScrollY(rt));
}

void Screen::reloadTopText() {
    double sum = 0;
    // Locked milks are left out even if their record carries a boost. Two open milks at 0.1 and
    // 0.15 sum to 0.25 and show 25%.
    for (const Row& r : rows_)
        if (r.unlocked) sum += milkList::currentBoost(*r.record);
    header_->setText("Total Boost +" + numberformat::formatNumber(sum * 100, "Long") + "%");
    // Follows setText, because the fit depends on the width of the new text; it leaves 20 points
    // of the visible width free.
    display::shrinkToFit(header_, rt_->globals().maxVisibleX - rt_->globals().minVisibleX - 20);
}

void Screen::refreshRow(Row& r) {
    // Keeps the look that lockRow gave, including its title and hidden parts.
    if (!r.unlocked) return;
    const Globals& gl = rt_->globals();
    const milkList::MilkRecord& milk = *r.record;
    r.frame.levelText->setText(tb::levelText(milk.level, milkList::kMaxLevel));
    r.boost->setText(boostText(milkList::currentBoost(milk)));
    // A price exists while the milk can still rise. The text pairs balance and price, so 3
    // Milkshakes against a price of 5 reads "3/5" in red.
    if (const std::optional<double> price = milkList::nextLevelCost(milk)) {
        const double balance = currencymanager::getCurrencyAvailableMilkshake(*rt_);
        // Strictly less, matching the test in buy: a balance equal to the price is enough.
        const bool short_ = balance < *price;
        r.price->setText(plain(balance) + "/" + plain(*price));
        r.price->setFillColor(short_ ? kRed : gl.secText);
        tb::setRed(r.frame, short_);
        return;
    }
    // The top level: the cost line goes, and title and boost move to the centre in its place.
    // Nothing here moves them back, as this screen changes levels by adding one.
    tb::setRed(r.frame, false);
    r.price->setText("");
    show(r.frame.buy, false);
    show(r.milkshakeIcon, false);
    tb::restyle(r.title, {.x = kCentreX, .y = kTopTitleY, .align = pf::TextAlign::Center,
                          .fontSize = gl.chunkTitleSize + 4, .width = kCentreWidth});
    tb::restyle(r.boost, {.x = kCentreX, .y = kTopBoostY, .align = pf::TextAlign::Center,
                          .fontSize = gl.chunkTitleSize + 2, .width = kCentreWidth});
}

void Screen::refreshRows() {
    // One purchase changes the balance printed in the other open rows too, so the whole list is
    // refreshed.
    for (Row& r : rows_) refreshRow(r);
}

// Pays for one level at the price of the row's current level, or offers to make up the difference.
void Screen::buy(Row& r) {
    Runtime& rt = *rt_;
    const std::optional<double> price = milkList::nextLevelCost(*r.record);
    // Locked rows and rows at level 7 have no BUY to tap; a stray tap buys nothing.
    if (!r.unlocked || !price) return;
    const double balance = currencymanager::getCurrencyAvailableMilkshake(rt);
    if (*price > balance) {
        // The tap ends with the question. A yes buys Milkshakes and not the level, so BUY has to
        // be tapped again.
        offerTopUp(r, *price - balance);
        return;
    }
    soundmanager::playSound(rt, "buy");
    shake::cancel(rt);
    // The price was read before setLevel, so the charge is for the level being bought and not for
    // the one after it.
    currencymanager::modifyCurrencyAvailableMilkshake(rt, -*price);
    tipjarmanager::increaseTipJarValue(rt, kPiggyBankDeposit);
    milkList::setLevel(rt, r.record->name, r.record->level + 1);
    game::recalculateCps(rt);
    reloadTopText();
    refreshRows();
    const pf::Bounds b = r.frame.buyLabel->contentBounds();
    helper::showParticleExplosion(rt, "milkshakesmall", (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
}

void Screen::offerTopUp(Row& r, double missing) {
    Runtime& rt = *rt_;
    // Missing 3 Milkshakes costs 3 * 1000 = 3000 Rainbow Cookies.
    const double cost = kRainbowPerMilkshake * missing;
    std::weak_ptr<int> alive = alive_;
    // The answer keeps the milk's name, as the Row reference would dangle once the Screen is
    // destroyed.
    const std::string name = r.record->name;
    customalertyesno::create(
        rt, "Buy Remaining Milkshakes?",
        "Do you want to use " + numberformat::formatNumber(cost, "Long") + " Rainbow Cookies to get the " +
            numberformat::numberText(missing) + " Milkshakes you need?",
        [this, &rt, alive, name, cost, missing](const std::string& answer) {
            if (answer != "yes") return;
            // The balance is read again when the answer comes, since it may have changed while the
            // question stood. The cost stays the one that was quoted.
            if (currencymanager::getCurrencyAvailableHard(rt) < cost) {
                // With the Screen alive the refusal is shown at its row; without it, a float and a
                // sound stand in. `this` is touched after the expiry test.
                if (const Row* row = alive.expired() ? nullptr : this->row(name)) {
                    tieredfloats::refuse(rt, row->frame.group, tieredfloats::kNotEnoughRainbow);
                } else {
                    tieredfloats::showShortageFloat(rt, tieredfloats::kNotEnoughRainbow);
                    soundmanager::playSound(rt, "notenough");
                }
                return;
            }
            soundmanager::playSound(rt, "buy");
            tipjarmanager::increaseTipJarValue(rt, kTopUpDeposit);
            currencymanager::modifyCurrencyAvailableHard(rt, -cost);
            game::reloadDarkBannerHardCurrency(rt);
            // Both currencies are settled before the Screen is looked at, so a yes given after it
            // has closed still delivers what was paid for.
            currencymanager::modifyCurrencyAvailableMilkshake(rt, missing);
            if (alive.expired()) return;
            reloadTopText();
            refreshRows();
        });
    // Sound and shake mark the tap that fell short and do not wait for the answer.
    soundmanager::playSound(rt, "notenough");
    shake::create(rt, {.duration = 0.2, .amount = 3, .group = r.frame.group});
}

void Screen::animateOn() { screen_->animateOn(); }

void Screen::animateOff(screens::Side side) {
    if (!screen_->alive()) return;
    // A departure to Side::None stores the scroll position first. Other sides skip that, so the
    // next visit starts from the position stored before.
    if (side == screens::Side::None) {
        listkit::keepScroll(frame_.list, rt_->get<Memory>().lastMilkUpgradeScrollY);
        screen_->animateOff(screens::Side::None);
        return;
    }
    screen_->animateOff(screens::Side::Right);
}

Screen& create(Runtime& rt) {
    game::recalculateCps(rt);
    const int found = achievementmanager::getTotalFound(rt);
    // An unset key loads as 0, and the secret counts as found when the saved number is exactly 1.
    const bool secret = settings::loadNumber(rt, milkList::kSecretMilkKey, 0) == 1;
    upgradetabbar::Frame frame =
        upgradetabbar::buildFrame(rt, {.moduleName = "fridgescreen",
                                       .reportsToHiddenWord = true,
                                       .current = upgradetabbar::Tab::Milk,
                                       .headerRoom = rt.globals().topOfScreenLineOffsetIfMoreText,
                                       .leave = [](screens::FullScreen& s) { s.owner<Screen>().animateOff(screens::Side::None); }});
    // Bound before the frame is moved away in the next statement; it refers to the FullScreen,
    // which the move leaves where it is.
    screens::FullScreen& s = *frame.screen;
    Screen& screen = s.own(std::make_unique<Screen>(rt, s, std::move(frame), found, secret));
    screen.build();
    s.showInPlace();
    return screen;
}

}  // namespace dd::fridgescreen
