/*
 * Shows the golden cookie balance above a single free pack in a scrolling list; pressing the
 * pack's picture or BUY label starts a video. `create` attaches a Pane to a new group and then has
 * it build the list, the header and the pack row, in that order. The pane also registers itself in
 * a State kept by the runtime. That is how the free `reloadAllData`, which runs as the video's
 * callback, finds the pane on screen and redraws its balance.
 */
#include "shops/buygoldencookiesscreen.h"

#include <algorithm>
#include <memory>
#include <string>

#include "catalogue/gamelist.h"
#include "core/currencymanager.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/listkit.h"
#include "core/numberformat.h"
#include "core/screens.h"
#include "core/soundmanager.h"
#include "core/spritemanager.h"
#include "platform/engine.h"
#include "platform/nativeui/native_ui.h"
#include "scene/game.h"

namespace dd::buygoldencookiesscreen {
namespace {

using listkit::kMiddle;
// Heights add up down the list: the header is centred at 42 and ends at 84, the pack is centred at
// 42 + 106 = 148 and spans 106 to 190.
constexpr double kViewTop = 120, kViewHeightAt480 = 370, kSpaceBelow = 20;
constexpr double kHeaderW = 320, kHeaderH = 84, kHeaderY = kHeaderH / 2;
constexpr double kPackBelowHeader = 106, kPackW = listkit::kRowTabW, kPackH = 84;
constexpr double kPackPictureSize = 50, kPackPictureX = 40, kPackPictureY = -9;
constexpr double kTextX = 180, kTitleWidth = 190;
constexpr double kInfoSize = 24;
constexpr double kBalancePicture = 40, kBalanceGap = 6;

// Holds the pane built last, or null when there is none; it doesn't own it.
struct State {
    Pane* pane = nullptr;
};

pf::Text* centred(Runtime& rt, pf::Group* parent, const std::string& words, double x, double y, double size,
                  pf::Color colour, std::string font) {
    pf::Text* t = display::newText(rt, parent, display::TextOptions{.text = words, .x = x, .y = y, .font = std::move(font),
                                                                   .fontSize = size, .align = pf::TextAlign::Center,
                                                                   .color = colour});
    return t;
}

}  // namespace

// Takes the picture from the first of cookie sheets 0 to 3 that has the frame, and falls back to
// the separate image file when none does.
pf::Image* newGoldenCookie(Runtime& rt, pf::Group* parent, double size) {
    for (int n = 0; n < 4; ++n) {
        const spritemanager::InfoSheet* info = spritemanager::getInfoSheet(rt, n);
        if (info && info->getFrameIndex("Cookie_gold"))
            return spritemanager::newFrameImage(rt, parent, spritemanager::getCookieSheet(rt, n),
                                                info->getFrameIndex("Cookie_gold"), size, size);
    }
    return display::newImageRect(rt, parent, "Cookie_gold.png", size, size);
}

Pane::Pane(Runtime& rt, pf::Group* group) : rt_(&rt), group_(group) { rt.get<State>().pane = this; }

// A newer pane may have registered before this one is destroyed, so the entry is cleared only if
// it still points here.
Pane::~Pane() {
    State& s = rt_->get<State>();
    if (s.pane == this) s.pane = nullptr;
}

// The list must come first, because the header and the pack are both added to its content.
void Pane::build() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    // The view grows with the visible height: 480 gives 370, 568 gives 370 + 88 = 458. The clamp
    // below keeps a very short screen from giving a negative height.
    const double height = kViewHeightAt480 + ((g.maxVisibleY - g.minVisibleY) - 480);
    list_ = listkit::newList(rt, {.parent = group_,
                                  .top = g.minVisibleY + kViewTop,
                                  .height = std::max(0.0, height),
                                  .name = "goldenCookieList"});
    buildHeader();
    const double packY = kHeaderY + kPackBelowHeader;
    buildPack(packY);
    listkit::endAfter(list_, packY + kPackH / 2, kSpaceBelow);
}

void Pane::buildHeader() {
    Runtime& rt = *rt_;
    header_ = display::newGroup(rt, &list_->content());
    header_->name = "goldenHeader";
    header_->y = kHeaderY;
    listkit::newRowTab(rt, header_, {.width = kHeaderW, .height = kHeaderH, .name = "headerBackground"});
    centred(rt, header_, "You have", kMiddle, -22, 20, pf::Color::rgb255(35, 71, 83), rt.globals().FONT)->name =
        "youHave";
    // The first fill: it needs `header_` set, and finds no old balance to remove.
    reloadAllData();
}

// Drops the whole balance group and builds it again, since the width of a new figure changes where
// the pair has to stand.
void Pane::reloadAllData() {
    Runtime& rt = *rt_;
    if (balance_) balance_->removeSelf();
    balance_ = display::newGroup(rt, header_);
    balance_->name = "goldenBalance";
    balance_->y = 14;
    pf::Image* cookie = newGoldenCookie(rt, balance_, kBalancePicture);
    cookie->name = "balanceCookie";
    pf::Text* amount = display::newText(
        rt, balance_,
        display::TextOptions{.text = numberformat::formatNumber(currencymanager::getCurrencyAvailableGolden(rt), "Long"),
                             .font = rt.globals().FONT, .fontSize = 36, .align = pf::TextAlign::Left,
                             .color = rt.globals().priText});
    amount->name = "balanceAmount";
    display::shrinkToFit(amount, kHeaderW - kBalancePicture - 60);
    // Anchored at its left edge, the figure starts at 20 + 6 = 26, just past the cookie, which is
    // centred on the group's origin and reaches to 20.
    amount->anchorX = 0;
    amount->x = kBalancePicture / 2 + kBalanceGap;
    // The cookie and the figure together, centred on the header.
    const double width = kBalancePicture + kBalanceGap + amount->width() * amount->xScale;
    // The origin is the cookie's centre, hence the half picture added back. A figure 74 wide gives
    // a width of 120 and an origin 40 left of the middle, so the pair runs from 60 left to 60
    // right of it.
    balance_->x = kMiddle - width / 2 + kBalancePicture / 2;
}

// The catalogue record may be absent; the picture name, the title and the info text each have a
// fallback, so the row is built either way.
void Pane::buildPack(double y) {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    const gameList::PremiumRecord* record = gameList::findPremium(rt, kRecord);
    pf::Group* row = display::newGroup(rt, &list_->content());
    row->name = "packRow";
    row->y = y;
    listkit::newRowTab(rt, row, {.width = kPackW, .height = kPackH, .name = "packBackground"});

    const std::string imgName = record ? record->imgName : "GameUpgrades_gcspotreel";
    const std::optional<int> sheet = spritemanager::getGameUpgradesSheet(rt);
    const std::optional<int> frame = spritemanager::getGameUpgradesSheetImage(rt, imgName);
    // The sheet picture needs both the sheet and the frame; if either is missing, the image is
    // loaded by its file name.
    pf::Image* picture =
        sheet && frame ? display::newSheetImage(rt, row, *sheet, *frame, kPackPictureSize, kPackPictureSize)
                       : display::newImageRect(rt, row, imgName + ".png", kPackPictureSize, kPackPictureSize);
    picture->name = "packPicture";
    picture->x = kPackPictureX;
    picture->y = kPackPictureY;
    packPicture_ = picture;
    pf::Text* buy = centred(rt, row, "BUY", kPackPictureX, kPackPictureY + kPackPictureSize / 2 + 10, 16, g.priText, g.FONT);
    buy->name = "packBuy";
    buy_ = buy;

    pf::Text* title = centred(rt, row, record ? record->displayName : "Free Random Boost!", kTextX, -12, 18, g.priText,
                              g.FONT);
    title->name = "packTitle";
    display::shrinkToFit(title, kTitleWidth);
    // The platform's bold system font.
    centred(rt, row, "FREE!", kTextX, 14, 14, g.secText, {})->name = "packPrice";

    pf::Image* info = display::newImageRect(rt, row, "Info.png", kInfoSize, kInfoSize);
    info->name = "packInfo";
    // Sets the icon's right edge 6 inside the row's right edge; the next line sets its top 8 below
    // the row's top, at y = -42 + 8 + 12 = -22.
    info->x = kMiddle + kPackW / 2 - 6 - kInfoSize / 2;
    info->y = -kPackH / 2 + 8 + kInfoSize / 2;
    info_ = info;

    // Reads the flag through `this` at the time of the press, so a change to `takesInput_` after
    // building still counts.
    auto takes = [this] { return takesInput_; };
    for (pf::DisplayObject* control : {packPicture_, buy_})
        screens::tapOrDrag(control, {.takesInput = takes, .onTap = [this] { watchForBoost(); }});
    // Acts as the touch begins, unlike the tap handlers above, and returns true in every phase,
    // even while input is off.
    info->addTouchListener([this](const pf::TouchEvent& e) {
        if (e.phase == pf::Phase::Began && takesInput_) showInfo();
        return true;
    });
}

void Pane::watchForBoost() {
    Runtime& rt = *rt_;
    // One video at a time: a second press while one is on screen asks for nothing.
    if (rt.globals().showingSpotreelPopup) return;
    soundmanager::playSound(rt, "click");
    // The callback captures the runtime and not `this`: the pane may be gone when the video ends,
    // and the free function then finds no pane and does nothing.
    game::doPressSpotreelButton(rt, [&rt] { buygoldencookiesscreen::reloadAllData(rt); });
}

// Without a native UI service the press does nothing.
void Pane::showInfo() {
    Runtime& rt = *rt_;
    pf::NativeUi* ui = rt.services().nativeUi;
    if (!ui) return;
    const gameList::PremiumRecord* record = gameList::findPremium(rt, kRecord);
    ui->showAlert({.title = record ? record->displayName : "Free Random Boost!",
                   .message = record ? record->info : "Watch a short video and get a random Boost!",
                   .buttons = {"Dismiss"}});
}

// The group takes ownership of the pane, so the returned reference is good only as long as the
// group keeps it.
Pane& create(Runtime& rt, pf::Group* parent) {
    pf::Group* group = display::newGroup(rt, parent);
    group->name = "buygoldencookiesscreen";
    Pane& pane = group->attach(std::make_unique<Pane>(rt, group));
    pane.build();
    return pane;
}

void reloadAllData(Runtime& rt) {
    if (Pane* p = rt.get<State>().pane) p->reloadAllData();
}

}  // namespace dd::buygoldencookiesscreen
