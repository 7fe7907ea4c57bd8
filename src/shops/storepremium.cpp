/*
 * Builds the premium upgrades list on a full screen and steers the ways out of it. create turns
 * the mode into a flag, makes the screen, hands it the List, then runs build and animateOn in that
 * order. build makes the scroll view first, because the tab strip, the bar and the rows all go
 * into its content, stacked downwards from fixed offsets. State points at the newest List, which
 * is what current returns. The flag decides the back target, whether the strip exists and whether
 * the screen slides in.
 */
#include "shops/storepremium.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "catalogue/gamelist.h"
#include "core/analytics.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/listkit.h"
#include "core/openscreen.h"
#include "core/soundmanager.h"
#include "core/spritemanager.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/widgets/scroll_view.h"

namespace dd::storepremium {
namespace {

using listkit::kMiddle;
constexpr double kSpaceBelow = 50;
constexpr double kRowWidth = listkit::kRowTabW, kRowHeight = listkit::kRowTabH, kRowStep = 85;
// Counted from the row's left edge, the picture's centre is 4 + 33 = 37 points in.
constexpr double kPictureSize = 66, kPictureX = kMiddle - kRowWidth / 2 + 4 + kPictureSize / 2;
constexpr double kTitleSize = 22, kTitleY = -9, kTitleWidth = 170;
constexpr double kStatusSize = 12, kStatusY = 16;
constexpr double kInfoSize = 24, kInfoX = kMiddle + kRowWidth / 2 - 6 - kInfoSize / 2, kInfoY = -kRowHeight / 2 + 6 + kInfoSize / 2;
constexpr double kTabsY = 40, kTabSpacing = 76, kTabPicture = 58, kTabBanner = 66;
constexpr double kBarYPlain = 30, kBarYTabs = 108;
// Measured from the bar to the first row's centre: 30 + 60 = 90 in plain mode, 108 + 60 = 168 with
// the strip above.
constexpr double kFirstRowBelowBar = 60;

struct State {
    List* list = nullptr;
};

// Kept in the order of Tab, since buildTabs uses one index for both the literal and the enum
// value.
constexpr structuretabbar::TabLiteral kTabs[] = {
    {"GameButtons_gameupgrades.png", "NORMAL", 0, true},
    {"GameButtons_darkupgrades2.png", "DARK", kDarkCpsNeeded, false},
    {"GameButtons_milk.png", "MILK", kMilkCpsNeeded, true},
    {"GameButtons_iappremium2.png", "PREMIUM", 0, true},
};

// Where a tab of the strip leads: NORMAL, DARK and MILK where the upgrades tab bar's tabs lead
// (the scene's kept Upgrades panel, the dark and the milk upgrades); PREMIUM is this list, so it
// leads nowhere.
const char* target(Tab tab) {
    switch (tab) {
        case Tab::Normal: return "gameupgradesscreen";
        case Tab::Dark: return "disposecookiesupgradesscreen";
        case Tab::Milk: return "fridgescreen";
        case Tab::Premium: return "";
    }
    return "";
}

// Where the back of plain mode leads: the screen named by `gotoStorePremiumFrom` (the store hub),
// entering from the left.
void openReturnScreen(Runtime& rt) {
    const std::string& from = rt.globals().gotoStorePremiumFrom;
    // The recorded name is only compared, not passed on: the store hub or no name gives the store
    // hub, and any other name gives upgradesscreennew.
    if (from == "storescreen" || from.empty()) {
        (void)screens::open(rt, "storescreen", screens::Side::Left);
        return;
    }
    (void)screens::open(rt, "upgradesscreennew", screens::Side::Left);
}

}  // namespace

// A key counts towards the total even when findPremium has no record for it, but towards owned
// only with a record that premiumOwned accepts. With 14 keys and one lacking a record, the result
// is at most 13 of 14.
PremiumAmount getPremiumAmount(Runtime& rt) {
    PremiumAmount a;
    for (std::string_view key : gameList::premiumListOrder()) {
        ++a.total;
        if (const gameList::PremiumRecord* p = gameList::findPremium(rt, key); p && gameList::premiumOwned(rt, *p))
            ++a.owned;
    }
    return a;
}

pf::ScrollView* newStoreList(Runtime& rt, pf::Group* screen, const std::string& name) {
    // The list fills what is left above the back button: a top of 60 and a limit of 500 give a
    // height of 440. A limit above the top gives 0, not a negative height.
    const double top = rt.globals().minVisibleY + rt.globals().scrollViewTopOfScreenOffset;
    return listkit::newList(
        rt, {.parent = screen, .top = top, .height = std::max(0.0, listkit::aboveBackButton(rt) - top), .name = name});
}

List::List(Runtime& rt, screens::FullScreen& screen, bool tabMode) : rt_(&rt), screen_(&screen), tabMode_(tabMode) {
    rt.get<State>().list = this;
}

List::~List() {
    State& s = rt_->get<State>();
    // Another List may have registered itself while this one was still sliding out; clearing the
    // pointer then would lose the newer one.
    if (s.list == this) s.list = nullptr;
}

void List::build() {
    Runtime& rt = *rt_;
    view_ = newStoreList(rt, screen_->group(), "premiumList");
    pf::Group* list = &view_->content();

    if (tabMode_) buildTabs(kTabsY);
    const double barY = tabMode_ ? kBarYTabs : kBarYPlain;

    const PremiumAmount amount = getPremiumAmount(rt);
    const progressbar::UnlockedBar unlocked =
        progressbar::newUnlockedBar(rt, list, kMiddle, barY, amount.owned, amount.total);
    bar_ = unlocked.bar;
    barLabel_ = unlocked.label;

    const double firstRow = barY + kFirstRowBelowBar;
    int n = 0;
    for (std::string_view key : gameList::premiumListOrder()) {
        addRow(firstRow + kRowStep * n, key);
        ++n;
    }
    // n now equals the row count, so n - 1 is the last row's index. With three rows in plain mode
    // that row's centre is 90 + 85 * 2 = 260; half a row and 50 free points follow.
    view_->setScrollHeight(firstRow + kRowStep * (n - 1) + kRowHeight / 2 + kSpaceBelow);
}

void List::buildTabs(double y) {
    Runtime& rt = *rt_;
    screens::FullScreen* screen = screen_;
    for (int i = 0; i < 4; ++i) {
        const Tab tab = static_cast<Tab>(i);
        // The list goes before the next screen is built.
        const structuretabbar::TabDef def = structuretabbar::tabToScreen(rt, kTabs[i], kTabPicture, target(tab),
                                                                         [this] { animateOff(screens::Side::None); });
        structuretabbar::TabButton& b = structuretabbar::makeTabButton(
            rt, &view_->content(), def,
            {.takesInput = [screen] { return screen->input() && screen->alive(); }, .bannerWidth = kTabBanner});
        // The offsets from the middle are -114, -38, 38 and 114, which centres the four tabs.
        b.group()->x = kMiddle + kTabSpacing * (i - 1.5);
        b.group()->y = y;
        if (tab != Tab::Premium) b.dimButton(true);
        tabs_[static_cast<std::size_t>(i)] = &b;
    }
}

void List::addRow(double y, std::string_view key) {
    Runtime& rt = *rt_;
    Globals& gl = rt.globals();
    // Null for a key without a record; the row is still built, with the key as title, the key plus
    // .png as picture and an empty info text.
    const gameList::PremiumRecord* record = gameList::findPremium(rt, key);
    Row row;
    row.key = std::string(key);
    row.group = display::newGroup(rt, &view_->content());
    row.group->name = "premiumRow";
    row.group->y = y;

    listkit::newRowTab(rt, row.group);

    pf::Image* picture = nullptr;
    const std::optional<int> sheet = spritemanager::getGameUpgradesSheet(rt);
    const std::optional<int> frame =
        record ? spritemanager::getGameUpgradesSheetImage(rt, record->imgName) : std::nullopt;
    // The sheet picture needs both the sheet and the frame; if either is missing, the row loads a
    // separate image by file name.
    if (sheet && frame) picture = display::newSheetImage(rt, row.group, *sheet, *frame, kPictureSize, kPictureSize);
    else picture = display::newImageRect(rt, row.group, (record ? record->imgName : row.key) + ".png", kPictureSize,
                                         kPictureSize);
    picture->name = "rowPicture";
    picture->x = kPictureX;

    const std::string title = record ? record->displayName : row.key;
    row.title = display::newText(rt, row.group, display::TextOptions{.text = title, .x = kMiddle, .y = kTitleY,
                                                                     .font = gl.FONT, .fontSize = kTitleSize,
                                                                     .align = pf::TextAlign::Center,
                                                                     .color = gl.priText});
    row.title->name = "rowTitle";
    display::shrinkToFit(row.title, kTitleWidth);
    // The platform's bold system font.
    row.status = display::newText(rt, row.group, display::TextOptions{.text = "Got it!", .x = kMiddle, .y = kStatusY,
                                                                      .fontSize = kStatusSize,
                                                                      .align = pf::TextAlign::Center,
                                                                      .color = gl.secText});
    row.status->name = "rowStatus";

    row.info = display::newImageRect(rt, row.group, "Info.png", kInfoSize, kInfoSize);
    row.info->name = "infoIcon";
    row.info->x = kInfoX;
    row.info->y = kInfoY;
    const std::string info = record ? record->info : std::string();
    // The handler runs after this method has returned, so it holds its own copies of the key,
    // title and info and keeps no pointer to the record or the local row.
    screen_->onTap(row.info, [&rt, key = row.key, title, info] {
        customalert::show(rt, title, info);
        soundmanager::playSound(rt, "click");
        analytics::logEvent(rt, "View_Info_PremiumIAP", {{"name", key}});
    });
    rows_.push_back(std::move(row));
}

void List::animateOn() {
    if (tabMode_) {
        screen_->showInPlace();
        return;
    }
    screen_->show();
}

void List::animateOff(screens::Side side) {
    if (!screen_->alive()) return;
    if (bar_) bar_->cancelAnimation();
    screen_->animateOff(side == screens::Side::None ? screens::Side::None : screens::Side::Right);
}

List& create(Runtime& rt, std::string_view mode) {
    const bool tabMode = mode == "none";
    screens::FullScreen& s = screens::FullScreen::create(
        rt, {.moduleName = "storepremium", .side = screens::Side::Right, .onBack = [&rt, tabMode] {
                 if (tabMode) (void)screens::open(rt, "upgradesscreennew", screens::Side::Left);
                 else openReturnScreen(rt);
             }});
    // The callback stops the bar's animation as well, because a direct call to the screen's own
    // animateOff does not pass through List::animateOff.
    List& list = s.own(std::make_unique<List>(rt, s, tabMode), [](List& self) {
        if (self.bar()) self.bar()->cancelAnimation();
    });
    list.build();
    list.animateOn();
    return list;
}

List* current(Runtime& rt) { return rt.get<State>().list; }

}  // namespace dd::storepremium
