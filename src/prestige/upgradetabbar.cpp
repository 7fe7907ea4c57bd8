/*
 * Assembles the tab bar, the screen frame around it and the pieces of a row. buildFrame makes the
 * screen first, then the list below the line, then one button per spec from tabSpecs, because the
 * buttons need both the screen and the list. Rows are put together in steps on one RowFrame:
 * newRow fills the group and background, and the later helpers fill the remaining pointers. Tab
 * order is shared by the literal table, the Tab enum and the Bar array, all indexed by the same
 * number.
 */
#include "prestige/upgradetabbar.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <utility>

#include "catalogue/achievementlist.h"
#include "catalogue/buildinglist.h"
#include "catalogue/gamelist.h"
#include "catalogue/milklist.h"
#include "core/currencymanager.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/listkit.h"
#include "core/openscreen.h"
#include "core/settings.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/widgets/scroll_view.h"
#include "scene/balance.h"

namespace dd::upgradetabbar {
namespace {

constexpr double kPictureSize = 54;
constexpr double kBannerWidth = 62;
constexpr double kFirstRowY = 48, kRowStep = 85;
constexpr double kBuyW = 90, kBuyH = 35, kBuySize = 17;
constexpr double kLevelBannerW = 52, kLevelBannerH = 18;

// Kept in the order of the Tab enum, since tabSpecs and buildFrame turn a row's index into a Tab
// by a cast.
constexpr TabLiteral kTabs[] = {
    {"GameButtons_gameupgrades.png", "NORMAL", 0, true},
    {"GameButtons_darkupgrades3.png", "DARK", kDarkCpsNeeded, false},
    {"GameButtons_milk.png", "MILK", 0, true},
};

// The screen each tab leads to: NORMAL the scene's kept Upgrades panel, which comes into view over
// the field as the menu hub's Upgrades tile brings it; DARK and MILK their screens.
const char* targetOf(Tab tab) {
    switch (tab) {
        case Tab::Normal: return "gameupgradesscreen";
        case Tab::Dark: return "disposecookiesupgradesscreen";
        case Tab::Milk: return "fridgescreen";
    }
    return "";
}

}  // namespace

TabButtonSpec tabButton(Runtime& rt, const TabLiteral& lit, double pictureSize, std::optional<Tab> target,
                        std::function<void()> leave) {
    return structuretabbar::tabToScreen(rt, lit, pictureSize, target ? targetOf(*target) : "", std::move(leave));
}

std::array<TabButtonSpec, 3> tabSpecs(Runtime& rt, Tab current, std::function<void()> leave) {
    std::array<TabButtonSpec, 3> buttons;
    for (int i = 0; i < 3; ++i) {
        // Index 1, for example, gives Tab::Dark and the DARK row of the table.
        const Tab tab = static_cast<Tab>(i);
        // `leave` is copied rather than moved, because the next turn of the loop needs it again.
        buttons[static_cast<std::size_t>(i)] =
            tabButton(rt, kTabs[i], kPictureSize, tab != current ? std::optional(tab) : std::nullopt, leave);
    }
    return buttons;
}

Frame buildFrame(Runtime& rt, FrameDef def) {
    Globals& gl = rt.globals();
    pf::Engine& e = rt.engine();
    Frame f;
    // The back action captures only the runtime, which outlives this function's local Frame.
    f.screen = &screens::FullScreen::create(rt, {.moduleName = def.moduleName,
                                                 .side = def.side,
                                                 .onBack = [&rt] {
                                                     (void)screens::open(rt, "upgradesscreennew", screens::Side::Left);
                                                 },
                                                 .reportsToHiddenWord = def.reportsToHiddenWord});
    pf::Group* root = f.screen->group();
    // headerRoom enters here once; the list's top is derived from lineY, so line and list move
    // down together.
    f.lineY = gl.topOfScreenLineOffset + def.headerRoom;
    const double top = f.lineY + gl.scrollViewTopOfScreenOffset;
    // The height is what remains between the list's top and the back button, held at zero when a
    // tall header leaves nothing.
    f.list = listkit::newList(rt, {.parent = root,
                                   .top = top,
                                   .height = std::max(0.0, listkit::aboveBackButton(rt) - top),
                                   .name = "upgradeList"});

    pf::Shape* line = e.newRect(root, (gl.minVisibleX + gl.maxVisibleX) / 2, f.lineY, gl.maxVisibleX - gl.minVisibleX, 1);
    line->name = "tabBarLine";
    line->setFillColor(pf::Color{0.2f, 0.2f, 0.2f, 0.5f});

    // The lambdas below hold this pointer and not `f`, which is a local returned by value.
    screens::FullScreen* screen = f.screen;
    std::function<void()> leave;
    // Wrapped only when the caller gave a function. An unconditional wrapper would look set to any
    // later check and then call an empty std::function, which throws.
    if (def.leave) leave = [screen, leaveWith = std::move(def.leave)] { leaveWith(*screen); };
    const std::array<TabButtonSpec, 3> specs = tabSpecs(rt, def.current, std::move(leave));
    for (int i = 0; i < 3; ++i) {
        const TabButtonSpec& spec = specs[static_cast<std::size_t>(i)];
        // takesInput is passed as a function, so the screen's input state is read when asked for
        // and not frozen at its value during the build.
        structuretabbar::TabButton& b = structuretabbar::makeTabButton(
            rt, root, spec,
            {.list = f.list, .takesInput = [screen] { return screen->input(); }, .bannerWidth = kBannerWidth});
        // A locked tab keeps its own name under the lock.
        if (b.locked()) {
            b.label()->setFontSize(13);
            b.label()->setText(spec.mainTitle);
            // The width allowed is 62 - 8 = 54 points, which leaves 4 on each side of the banner.
            display::shrinkToFit(b.label(), kBannerWidth - 8);
        }
        // i - 1 runs -1, 0, 1, so the tabs stand 80 points left of the centre, on it and 80 right
        // of it.
        b.group()->x = gl.WIDTH / 2 + kTabSpacing * (i - 1);
        b.group()->y = gl.topOfScreenButtonOffset;
        if (static_cast<Tab>(i) != def.current) b.dimButton(true);
        // Stored under the enum's number, which Bar::button relies on when it looks a tab up.
        f.bar.buttons[static_cast<std::size_t>(i)] = &b;
    }
    return f;
}

double rowCentreY(int n) { return kFirstRowY + kRowStep * n; }

void endAfterRows(pf::ScrollView* list, int count) {
    // With 3 rows the last centre is 48 + 85 * 2 = 218; half a row's height is added to reach its
    // lower edge before the free space begins.
    listkit::endAfter(list, rowCentreY(count - 1) + kRowHeight / 2, kSpaceBelowRows);
}

// The returned frame has only its group and background set. banner, levelText, buy and buyLabel
// stay null until addBannerAndTitle and addBuyButton have run on it.
RowFrame newRow(Runtime& rt, pf::ScrollView* list, int n, const std::string& name) {
    RowFrame row;
    row.group = display::newGroup(rt, &list->content());
    row.group->name = name;
    row.group->x = listkit::kMiddle;
    row.group->y = rowCentreY(n);
    row.background = listkit::newRowTab(rt, row.group, {.x = 0, .width = kRowWidth, .height = kRowHeight});
    return row;
}

pf::Image* addPicture(Runtime& rt, RowFrame& row, const std::string& file, double size, double x,
                      const std::string& name) {
    pf::Image* picture = display::newImageRect(rt, row.group, file, size, size);
    picture->name = name;
    picture->x = x;
    return picture;
}

pf::Text* addBannerAndTitle(Runtime& rt, RowFrame& row, double x, double bannerY, const std::string& title,
                            double titleLeft, double titleY, double titleWidth) {
    const Globals& gl = rt.globals();
    row.banner = display::newImageRect(rt, row.group, "ButtonBlackBanner.png", kLevelBannerW, kLevelBannerH);
    row.banner->name = "levelBanner";
    row.banner->x = x;
    row.banner->y = bannerY;
    // Placed at the banner's own centre and limited to 52 - 6 = 46 points, so a long level such as
    // "100/100" shrinks instead of running over the edges.
    row.levelText = newRowText(rt, row.group, {.x = x, .y = bannerY, .align = pf::TextAlign::Center,
                                               .fontSize = gl.chunkCostSize, .width = kLevelBannerW - 6,
                                               .color = gl.bannerText, .name = "levelText"});
    // Only the title is returned, as RowFrame has no field for it; a caller that changes it later
    // must keep this pointer.
    return newRowText(rt, row.group, {.text = title, .x = titleLeft, .y = titleY, .fontSize = gl.chunkTitleSize,
                                      .width = titleWidth, .color = gl.priText, .name = "titleText"});
}

void addBuyButton(Runtime& rt, RowFrame& row, double x, double y) {
    row.buy = display::newGroup(rt, row.group);
    row.buy->name = "buyButton";
    row.buy->x = x;
    row.buy->y = y;
    row.buyLabel = listkit::newWordButton(rt, row.buy, {.width = kBuyW,
                                                        .height = kBuyH,
                                                        .text = "       BUY       ",
                                                        .fontSize = kBuySize,
                                                        .buttonName = "buyPicture",
                                                        .labelName = "buyLabel"})
                       .label;
}

void setRed(RowFrame& row, bool red) {
    const char* file = listkit::rowTabFile(red);
    // The picture is swapped only when the colour really changes, so this can be called on each
    // refresh without setting the same file again.
    if (row.background->file() != file) row.background->setFile(file);
}

// The background's file is itself the state, so there is no flag to keep in step; in return,
// rowTabFile(true) has to go on naming kRowTabShort.
bool isRed(const RowFrame& row) { return row.background->file() == listkit::kRowTabShort; }

std::string levelText(int level, int maxLevel) { return std::to_string(level) + "/" + std::to_string(maxLevel); }

// Applies size, position, anchor and width only. The text, colour and name in `def` are not looked
// at, so new words must be set separately.
void restyle(pf::Text* t, const RowText& def) {
    // The full size is set before the fit below; a text shrunk earlier would otherwise start from
    // its reduced size.
    t->setFontSize(def.fontSize);
    t->x = def.x;
    t->y = def.y;
    // The anchor is the point of the text that stands at x: 0 for the left edge, 1 for the right
    // edge, 0.5 for the middle.
    t->anchorX = def.align == pf::TextAlign::Left ? 0 : def.align == pf::TextAlign::Right ? 1 : 0.5;
    if (def.width > 0) display::shrinkToFit(t, def.width);
}

pf::Text* newRowText(Runtime& rt, pf::Group* row, const RowText& def) {
    pf::Text* t = display::newText(rt, row, display::TextOptions{.text = def.text, .font = rt.globals().FONT,
                                                                 .fontSize = def.fontSize, .align = def.align,
                                                                 .color = def.color});
    t->name = def.name;
    restyle(t, def);
    return t;
}

// Goes through the names in sorted order and takes each whose records still fit under n. With
// records a: 2, b: 3, c: 1 and n = 3, it takes a (2), passes over b (2 + 3 is more than 3) and
// takes c, which makes 3.
std::vector<std::string> achievementFlagsFor(Runtime& rt, int n) {
    // Counts the records per name, since one flag marks all records of that name at once. The
    // map's sorting also makes the choice independent of the order of the list.
    std::map<std::string, int> records;
    for (const auto& a : achievementList::list(rt)) ++records[a.name];
    std::vector<std::string> flags;
    int found = 0;
    for (const auto& [name, count] : records) {
        // Skips and does not stop, because a later name with fewer records may still fit.
        if (found + count > n) continue;
        flags.push_back(achievementList::flagKey(name));
        found += count;
    }
    return flags;
}

// Writes straight into the current save, replacing the balances, levels and flags it names.
void seedFarAlongSample(Runtime& rt) {
    settings::saveVar(rt, "TotalDisposed", 200000);
    currencymanager::setCurrencyAvailableDark(rt, 2500000);
    const std::pair<std::string_view, int> darkLevels[] = {
        {"GoodLootBags", 20}, {"GoodDailyGifts", 20}, {"GreatLootBags", 12}, {"GreatDailyGifts", 3},
        {"MoreCupcakes", 8},  {"MostCupcakes", 5},    {"IncredibleDedicatedPlayer", 20}};
    for (const auto& [key, level] : darkLevels) gameList::setLevel(rt, gameList::upgrade(rt, key), level);

    for (const std::string& flag : achievementFlagsFor(rt, 300)) settings::saveVar(rt, flag, 1);
    settings::saveVar(rt, milkList::kSecretMilkKey, 1);
    const std::pair<std::string_view, int> milkLevels[] = {
        {"NormalMilk", 7}, {"ChocolateMilk", 4}, {"OrganicMilk", 7}, {"StrawberryMilk", 2}, {"BananaMilk", 3}};
    for (const auto& [name, level] : milkLevels) milkList::setLevel(rt, name, level);
    currencymanager::setCurrencyAvailableMilkshake(rt, 10);
    currencymanager::setCurrencyAvailableHard(rt, 25000);

    buildingList::setQuantityOwned(rt, "CookiePress", 6000000);
    // Runs last because it recomputes income from the levels and structures as they stand, so
    // everything above must already be stored.
    game::setAllGameUpgrades(rt);
}

}  // namespace dd::upgradetabbar
