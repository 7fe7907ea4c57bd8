/*
 * Builds a full screen around a scrolling list and runs it from creation to exit. create() makes
 * the screen and its empty list; the caller then adds rows through addItem or addItemAt, which
 * move one shared running y down, and finishList turns that y into the end of the scrolled area.
 * show() brings the screen in and puts the list back at its stored position, while the back button
 * and animateOff store the position again. Positions sit in the ScrollMemory held by the Runtime,
 * so they outlast the screens that write them.
 */
#include "tiered/listscreen.h"

#include <algorithm>
#include <memory>

#include "core/currencymanager.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/openscreen.h"
#include "core/soundmanager.h"
#include "core/utilities.h"
#include "scene/balance.h"

namespace dd::tieredlist {

ScrollMemory& scrollMemory(Runtime& rt) { return rt.get<ScrollMemory>(); }

void backToMenuHub(Runtime& rt) { (void)screens::open(rt, "upgradesscreennew", screens::Side::Left); }

// `memory` picks the ScrollMemory field the screen keeps its position in. The back action holds
// `rt` by reference, so the Runtime must outlive the screen.
ListScreenDef tabTargetDef(Runtime& rt, std::string moduleName, std::optional<double> ScrollMemory::*memory) {
    return {.moduleName = std::move(moduleName),
            .side = screens::Side::None,
            .scrollMemory = memory,
            .offAlwaysToTheRight = true,
            .onBack = [&rt] {
                backToMenuHub(rt);
                game::scrollDarkBannerToSpot(rt, 1, 200);
            }};
}

ListScreen::ListScreen(Runtime& rt, screens::FullScreen& screen, ListScreenDef def)
    : rt_(&rt), screen_(&screen), def_(std::move(def)) {}

ListScreen& ListScreen::create(Runtime& rt, ListScreenDef def) {
    screens::FullScreen& s = screens::FullScreen::create(
        rt, {.moduleName = def.hiddenWordName.empty() ? def.moduleName : def.hiddenWordName,
             .side = def.side,
             .reportsToHiddenWord = def.reportsToHiddenWord,
             .blocksWhileMoving = def.blocksWhileMoving});
    // The screen may have been created under hiddenWordName, so the group gets its module name
    // back here.
    s.group()->name = def.moduleName;
    // Under the screen, from below the HUD to the bottom, nothing of the field takes a touch.
    const Globals& g = rt.globals();
    listkit::coverField(rt, s.group());
    // These three are copied out first because `def` is moved into the ListScreen below and can't
    // be read after that.
    const bool headerLine = def.headerLine;
    const std::optional<double> listTop = def.listTop;
    const std::optional<double> listBottom = def.listBottom;
    // On Back the scroll position is stored before onBack runs, since onBack may already open
    // another screen.
    ListScreen& ls = s.own(std::make_unique<ListScreen>(rt, s, std::move(def)), [](ListScreen& self) {
        self.storeScroll();
        if (self.def_.onBack) self.def_.onBack();
        if (self.def_.leavesAtOnceOnBack) self.animateOff(screens::Side::None);
    });

    // An explicit listTop wins, then the header line, then the bar's line. With a
    // topOfScreenLineOffset of 50 the header stands at 66 and the list starts at 82, or at 51
    // without a header.
    const double top = listTop ? *listTop : headerLine ? ls.headerY() + 16 : g.topOfScreenLineOffset + 1;
    const double bottom = listBottom ? *listBottom : listkit::aboveBackButton(rt);
    ls.list_ = listkit::newList(rt, {.parent = s.group(), .top = top, .height = bottom - top, .name = "list"});
    ls.nextItemY_ = kItemGap;
    return ls;
}

double ListScreen::headerY() const { return rt_->globals().topOfScreenLineOffset + 16; }

// The callbacks hold `this` and the bar is given list_, so call this on a screen made by create().
structuretabbar::Bar ListScreen::buildTabBar(std::string_view carrier) {
    return structuretabbar::buildBar(*rt_, group(),
                                     {.form = structuretabbar::findForm(carrier),
                                      .leave = [this] { animateOff(screens::Side::None); },
                                      .takesInput = [this] { return isActive(); },
                                      .list = list_,
                                      .y = rt_->globals().topOfScreenButtonOffset});
}

pf::Image* ListScreen::addHeaderBanner(double width) {
    // At 26 high the banner reaches 13 below headerY(), which leaves 3 free above a list starting
    // at its default place.
    pf::Image* banner = display::newImageRect(*rt_, group(), "ButtonBlackBannerLarge.png", width, 26);
    banner->x = rt_->globals().WIDTH / 2;
    banner->y = headerY();
    banner->name = "headerBanner";
    return banner;
}

// Items stack downwards: the first stands at y 4, and after a height of 82 the next one stands at
// 4 + 82 + 4 = 90.
pf::Group* ListScreen::addItem(double height) {
    pf::Group* item = display::newGroup(*rt_, &content());
    item->x = (kListWidth - kRowWidth) / 2;
    item->y = nextItemY_;
    nextItemY_ += height + kItemGap;
    return item;
}

pf::Group* ListScreen::addItemAt(double centreY, double height) {
    pf::Group* item = display::newGroup(*rt_, &content());
    item->x = (kListWidth - kRowWidth) / 2;
    item->y = centreY - height / 2;
    // The maximum lets rows be added in any order without pulling the end of the list up. A centre
    // of 100 and a height of 60 give y 70 and an end of at least 130, with no gap added.
    nextItemY_ = std::max(nextItemY_, item->y + height);
    return item;
}

buyquantity::BuyQuantityButton& ListScreen::addQuantityToggle(std::function<void()> changed) {
    Runtime& rt = *rt_;
    const Globals& gl = rt.globals();
    buyquantity::BuyQuantityButton& toggle = changebuyspeedquick::create(rt, group(), "StructureBuySpeed");
    toggle.group()->x = gl.minVisibleX + gl.menuCloseButtonOffset;
    toggle.group()->y = gl.maxVisibleY - gl.menuCloseButtonOffset;
    // Visibility is decided once, here; a later change in bakery points doesn't show or hide the
    // toggle.
    toggle.group()->isVisible = currencymanager::calculateBakeryPoints(rt) >= 15;
    toggle.group()->addTouchListener([this, &toggle, changed = std::move(changed)](const pf::TouchEvent& e) {
        if (e.phase != pf::Phase::Began || !isActive()) return true;
        // The toggle moves on before `changed` runs, so the callback comes after the step and not
        // before it.
        toggle.didTap();
        soundmanager::playSound(*rt_, "click");
        if (changed) changed();
        return true;
    });
    // This comes after the bakery points test so that it overrides it.
    if (gl.screenshotMode2) {
        toggle.group()->isVisible = false;
        if (screen_->backButton()) screen_->backButton()->isVisible = false;
    }
    return toggle;
}

void ListScreen::finishList() { listkit::endAfter(list_, nextItemY_, def_.bottomSpace); }

void ListScreen::startRefresh() {
    // refreshOnce looks up def_.refresh at each tick, so a refresh installed later through own()
    // is still picked up.
    listkit::startRefresh(*screen_, [this] { refreshOnce(); });
}

void ListScreen::refreshOnce() {
    // The comparison is exact: at an alpha of 0.95 the refresh is skipped, also when called by
    // hand.
    if (def_.refreshOnlyWhenOpaque && group()->alpha != 1) return;
    if (def_.refresh) def_.refresh();
}

void ListScreen::show() {
    // The back button stays above the list.
    if (screen_->backButton()) screen_->backButton()->toFront();
    screen_->animateOn();
    restoreScroll();
    group()->alpha = rt_->globals().menuAlpha;
    maybeFindHardCurrency(*rt_);
}

void ListScreen::openTabTarget() {
    startRefresh();
    game::scrollDarkBannerToSpot(*rt_, 2, 200);
    show();
}

void ListScreen::animateOff(screens::Side side) {
    // A second call on a screen already leaving does nothing, so it can't overwrite the stored
    // position.
    if (!screen_->alive()) return;
    storeScroll();
    // With offAlwaysToTheRight, Left becomes Right, but None stays None and still removes the
    // screen at once.
    if (def_.offAlwaysToTheRight && side != screens::Side::None) side = screens::Side::Right;
    screen_->animateOff(side);
}

void ListScreen::storeScroll() {
    // A null member pointer means the screen keeps no position; its list then starts afresh on
    // each visit.
    if (def_.scrollMemory) listkit::keepScroll(list_, scrollMemory(*rt_).*def_.scrollMemory);
}

void ListScreen::restoreScroll() {
    if (def_.scrollMemory) listkit::restoreScroll(list_, scrollMemory(*rt_).*def_.scrollMemory);
}

}  // namespace dd::tieredlist
