/*
 * Builds a scrolling list of upgrades priced in dark cookies and keeps the rows' looks in step
 * with the balance. `create` reads the portal level, gets the tab-bar frame, hands the Screen to
 * that frame's FullScreen and runs `build`, which makes the rows before filling them in. Two
 * passes then share the rows: `reloadData` writes levels and prices, and
 * `reloadBackgroundImageData` restyles a row whose look has changed. A tap on BUY goes through
 * `buy`, which pays, raises the level and repeats both passes. The scroll position lives in a
 * record of the Runtime, so it outlasts the Screen.
 */
#include "prestige/disposecookiesupgradesscreen.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>

#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/openscreen.h"
#include "core/particles.h"
#include "core/shake.h"
#include "core/soundmanager.h"
#include "core/spritemanager.h"
#include "core/tipjarmanager.h"
#include "platform/widgets/scroll_view.h"
#include "prestige/disposecookiesportal.h"
#include "prestige/disposecookiesscreen.h"
#include "scene/game.h"

namespace dd::disposecookiesupgradesscreen {
namespace {

namespace tb = upgradetabbar;

// Where a row's parts stand, from the row's centre.
constexpr double kPictureX = -113, kPictureSize = 64;
constexpr double kBannerY = 25;
constexpr double kInfoX = -85, kInfoY = -22, kInfoSize = 24;
constexpr double kTextLeft = -66, kTitleY = -15, kTitleWidth = 200;
constexpr double kCostY = 13, kIconX = -57, kIconSize = 17, kPriceLeft = -45, kPriceWidth = 90;
constexpr double kBuyX = 98, kBuyY = 13;
// The text area right of the picture, where the locked and the top titles are centred.
constexpr double kCentreX = 36, kCentreWidth = 206;
// The locked figure is added to the theme's chunk title size, while the two top figures are font
// sizes in themselves.
constexpr double kLockedTitleGrow = 2, kTopTitleSize = 22, kLongTopTitleSize = 17;
constexpr std::string_view kLongTitleRecord = "EvenMoreThanMostCupcakes";

// Fetched with rt.get, so it belongs to the Runtime and a later Screen finds what an earlier one
// left.
struct Memory {
    std::optional<double> lastDarkUpgradeScrollY;  // kept for the run, never saved
};

// A game-upgrade picture: its frame of the sheet, or a picture file of that name when the sheet
// has no such frame.
pf::Image* upgradePicture(Runtime& rt, pf::Group* parent, const std::string& name, double size) {
    namespace sm = spritemanager;
    // The optional is tested, not the number in it, so frame 0 would still count as found.
    if (const std::optional<int> frame = sm::getGameUpgradesSheetImage(rt, name))
        return sm::newFrameImage(rt, parent, sm::getGameUpgradesSheet(rt), frame, size, size);
    return display::newImageRect(rt, parent, name + ".png", size, size);
}

// A null object is passed over, so callers can list a row's parts without testing them one by one.
void show(pf::DisplayObject* o, bool visible) {
    if (o) o->isVisible = visible;
}

}  // namespace

// The minimum is taken while the value is still a double, because converting one beyond int's
// range is undefined: 3e12 first becomes 1000000000, which fits.
int portalLevel(Runtime& rt) {
    const double level = disposecookiesscreen::levelOf(portal::readCount(rt, disposecookiesscreen::kUnitsKey));
    // A level past every unlock level unlocks everything; the cap only keeps it an int.
    return static_cast<int>(std::min(level, 1e9));
}

std::optional<double> lastScrollY(Runtime& rt) { return rt.get<Memory>().lastDarkUpgradeScrollY; }

Screen::Screen(Runtime& rt, screens::FullScreen& screen, upgradetabbar::Frame frame, int portalLevel)
    : rt_(&rt), screen_(&screen), frame_(std::move(frame)), portalLevel_(portalLevel) {}

// The pointer leads into rows_ and holds once `build` has added the last row; an unknown name
// gives null.
const Row* Screen::row(std::string_view name) const {
    for (const Row& r : rows_)
        if (r.record->name == name) return &r;
    return nullptr;
}

// A record without an unlockLevel counts as 0. Reaching the level exactly is enough: at portal
// level 5 a row asking for 5 gives 5 < 5, so it is open.
bool Screen::locked(const Row& r) const { return portalLevel_ < r.record->unlockLevel.value_or(0); }

// Makes the parts of row n and wires its taps. Level, price and look are left to the two reload
// passes, so a row is not ready to show until `build` has run them.
void Screen::buildRow(int n, gameList::UpgradeRecord& record) {
    Runtime& rt = *rt_;
    const Globals& gl = rt.globals();
    Row r;
    r.record = &record;
    r.frame = tb::newRow(rt, frame_.list, n, record.name);
    pf::Group* g = r.frame.group;
    r.picture = upgradePicture(rt, g, record.imgName, kPictureSize);
    r.picture->name = "upgradePicture";
    r.picture->x = kPictureX;
    r.title = tb::addBannerAndTitle(rt, r.frame, kPictureX, kBannerY, record.displayName, kTextLeft, kTitleY,
                                    kTitleWidth);
    r.darkIcon = display::newImageRect(rt, g, "Cookie_darkchip.png", kIconSize, kIconSize);
    r.darkIcon->name = "darkIcon";
    r.darkIcon->x = kIconX;
    r.darkIcon->y = kCostY;
    r.price = tb::newRowText(rt, g, {.x = kPriceLeft, .y = kCostY, .fontSize = gl.chunkCostSize, .width = kPriceWidth,
                                     .color = gl.secText, .name = "priceText"});
    r.info = display::newImageRect(rt, g, "Info.png", kInfoSize, kInfoSize);
    r.info->name = "infoButton";
    r.info->x = kInfoX;
    r.info->y = kInfoY;
    tb::addBuyButton(rt, r.frame, kBuyX, kBuyY);
    // The row is stored before its handlers are made. They keep its index and not a reference,
    // because a later push_back may move the vector's storage.
    rows_.push_back(r);

    const std::size_t index = rows_.size() - 1;
    screen_->onTap(r.info, [this, index] {
        const Row& row = rows_[index];
        if (locked(row)) return;
        soundmanager::playSound(*rt_, "click");
        customalert::show(*rt_, row.record->displayName, row.record->info);
    });
    screen_->onTap(r.frame.buy, [this, index] { buy(rows_[index]); });
}

void Screen::build() {
    // The size before the push is the new row's number, so rows count from 0 in catalogue order.
    for (const std::string_view key : gameList::darkScreenOrder())
        buildRow(static_cast<int>(rows_.size()), gameList::upgrade(*rt_, key));
    tb::endAfterRows(frame_.list, static_cast<int>(rows_.size()));
    reloadData();
    // Rows start at Look::Unset, which lookOf does not return, so this first pass styles each of
    // them.
    reloadBackgroundImageData();
    // The looks follow the balance, whatever the screen's opacity.
    listkit::startRefresh(*screen_, [this] { reloadBackgroundImageData(); });
    listkit::restoreScroll(frame_.list, lastScrollY(*rt_));
}

// The price is floored here just as in lookOf and buy: 1234.9 is formatted, compared and charged
// as 1234. A row without a next price keeps its old text, which the Top look hides.
void Screen::reloadData() {
    for (Row& r : rows_) {
        const gameList::UpgradeRecord& rec = *r.record;
        r.frame.levelText->setText(tb::levelText(rec.level, gameList::maxLevel(rec)));
        // What shows of BUY and the price belongs to the row's look, which follows.
        if (const std::optional<double> next = gameList::nextPrice(rec))
            r.price->setText(numberformat::formatNumber(std::floor(*next), "Short"));
    }
}

// The lock is tested first, so a locked row stays Locked whatever its price or level.
Look Screen::lookOf(const Row& r) const {
    if (locked(r)) return Look::Locked;
    const std::optional<double> next = gameList::nextPrice(*r.record);
    if (!next) return Look::Top;
    // An exact match is affordable: a price of 500.7 floors to 500, and at a balance of 500 the
    // test 500 > 500 fails.
    return std::floor(*next) > game::getDarkCookieCount(*rt_) ? Look::Short : Look::Affordable;
}

void Screen::reloadItemBackground(Row& r) {
    const Look look = lookOf(r);
    // Lets the repeated refresh pass over unchanged rows. r.look is the record of what was
    // applied, so code that restyles a row elsewhere must reckon with this return.
    if (look == r.look) return;
    r.look = look;
    const Globals& gl = rt_->globals();
    const gameList::UpgradeRecord& rec = *r.record;
    // BUY, price and icon belong to the two looks that can still be bought, so they are set once
    // here for the whole switch.
    for (pf::DisplayObject* o : std::initializer_list<pf::DisplayObject*>{r.frame.buy, r.price, r.darkIcon})
        show(o, look == Look::Short || look == Look::Affordable);
    switch (look) {
        case Look::Locked:
            // The other cases do not bring back the info button, banner and level text hidden
            // below. That relies on portalLevel_ being fixed, so a row does not leave Locked while
            // this screen stands.
            tb::setRed(r.frame, true);
            r.title->setText("Requires Mystic Portal level " + std::to_string(rec.unlockLevel.value_or(0)));
            tb::restyle(r.title, {.x = kCentreX, .y = 0, .align = pf::TextAlign::Center,
                                  .fontSize = gl.chunkTitleSize + kLockedTitleGrow, .width = kCentreWidth});
            for (pf::DisplayObject* o : std::initializer_list<pf::DisplayObject*>{r.info, r.frame.banner, r.frame.levelText})
                show(o, false);
            r.picture->setFillColor(0.2f, 0.2f, 0.2f);
            return;
        case Look::Top:
            // A row can come here straight from Short or Affordable after its last purchase, so
            // the red is cleared. With the price line gone, the title moves to the row's middle.
            tb::setRed(r.frame, false);
            r.picture->setFillColor(1, 1, 1);
            tb::restyle(r.title, {.x = kCentreX, .y = 0, .align = pf::TextAlign::Center,
                                  .fontSize = rec.name == kLongTitleRecord ? kLongTopTitleSize : kTopTitleSize,
                                  .width = kCentreWidth});
            return;
        case Look::Short:
        case Look::Affordable:
            tb::setRed(r.frame, look == Look::Short);
            r.price->setFillColor(look == Look::Short ? pf::Color{static_cast<float>(gl.cantAffordRedText), 0, 0, 1}
                                                      : gl.secText);
            // The title keeps the place the row was built with: only the locked and top looks move it.
            return;
        case Look::Unset: return;
    }
}

void Screen::reloadBackgroundImageData() {
    for (Row& r : rows_) reloadItemBackground(r);
}

// Charges the price shown and raises the level by one, or shakes the row and names the shortfall.
void Screen::buy(Row& r) {
    Runtime& rt = *rt_;
    // A locked row and a row at its top have no BUY to tap; a stray tap buys nothing.
    const std::optional<double> next = gameList::nextPrice(*r.record);
    if (locked(r) || !next) return;
    const double price = std::floor(*next);
    const double balance = game::getDarkCookieCount(rt);
    if (price <= balance) {
        soundmanager::playSound(rt, "buy");
        // A shake from an earlier refusal may still be moving the row, so it ends before the
        // label's position is read for the burst.
        shake::cancel(rt);
        const pf::Bounds b = r.frame.buyLabel->contentBounds();
        helper::showParticleExplosion(rt, "dark", (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        game::modifyCookieCountDark(rt, -price);
        tipjarmanager::increaseTipJarValue(rt, kPiggyBankDeposit);
        // The price was read before this call; afterwards nextPrice answers for the following
        // level. The boosts set below come after it and so meet the new level.
        gameList::buyLevels(rt, *r.record, 1);
        reloadData();
        game::reloadDarkBannerPrestigeCurrency(rt);
        game::setDedicatedPlayerBoost(rt);
        game::setEnchantedCookieBoost(rt);
    } else {
        // The message states the gap: a price of 500 against a balance of 420 asks for 80 more.
        soundmanager::playSound(rt, "notenough");
        shake::create(rt, {.duration = 0.2, .amount = 3, .group = r.frame.group});
        (void)screens::open(
            rt, "storetimewarppopup",
            {.arg = "You need " + numberformat::formatNumber(price - balance, "Short") + " more dark cookies"});
    }
    reloadData();
    // Runs over the whole list after both outcomes, since a payment can also put other rows out of
    // reach.
    reloadBackgroundImageData();
    game::setAllGameUpgrades(rt);
}

void Screen::keepScroll() { listkit::keepScroll(frame_.list, rt_->get<Memory>().lastDarkUpgradeScrollY); }

void Screen::animateOn() {
    listkit::restoreScroll(frame_.list, lastScrollY(*rt_));
    screen_->animateOn();
}

void Screen::animateOff(screens::Side side) {
    // A second request to leave does nothing once the full screen is no longer alive.
    if (!screen_->alive()) return;
    keepScroll();
    screen_->animateOff(side);
}

Screen& create(Runtime& rt, screens::Side side) {
    const int level = portalLevel(rt);
    upgradetabbar::Frame frame = upgradetabbar::buildFrame(
        rt, {.moduleName = "disposecookiesupgradesscreen",
             .side = side,
             .current = upgradetabbar::Tab::Dark,
             .leave = [](screens::FullScreen& s) { s.owner<Screen>().animateOff(screens::Side::None); }});
    // Taken before the frame is moved into the Screen; the reference is to the FullScreen itself
    // and stays good after the move.
    screens::FullScreen& s = *frame.screen;
    Screen& screen =
        s.own(std::make_unique<Screen>(rt, s, std::move(frame), level), [](Screen& own) { own.keepScroll(); });
    screen.build();
    s.showInPlace();
    return screen;
}

}  // namespace dd::disposecookiesupgradesscreen
