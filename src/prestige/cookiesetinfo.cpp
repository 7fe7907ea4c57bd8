/*
 * Shows one cookie set in two ways: a shop list that sells its desserts, and a card with a grid
 * that only displays them. The list's create() positions the panel before build() adds a row for
 * each dessert, and the shop list then calls back into SetList for purchases, shortages and rows
 * already bought. A purchase writes the data first and then has setTest() redraw the rows from the
 * records. The grid reads the same records once, when it is created, and does not refresh itself.
 */
#include "prestige/cookiesetinfo.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "catalogue/achievementmanager.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/numberformat.h"
#include "core/openscreen.h"
#include "core/particles.h"
#include "core/settings.h"
#include "core/shake.h"
#include "core/soundmanager.h"
#include "core/spritemanager.h"
#include "core/tipjarmanager.h"
#include "menus/menustyle.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "scene/game.h"
#include "shops/commoncookiesscreen.h"

namespace dd::cookiesetinfo {
namespace {

constexpr double kPanelW = 300, kPanelBelowMiddle = 30;
constexpr double kListGap = 5;
constexpr double kFramedPictureSize = 46;

}  // namespace

// The collected amount is rounded up, so 12.3 is passed on as 13. The value includes the showcase
// boost: a dessert worth 50 with a boost of 1.5 is shown as 75.
std::string infoText(Runtime& rt, const cookieList::CookieRecord& r) {
    return "Collected: " + numberformat::formatNumber(std::ceil(r.collectCount), "Long") + "\nValue: +" +
           numberformat::formatNumber(r.value * rt.globals().showcaseBoost);
}

// Delegates to the common cookies screen, so both places quote the same price for a dessert.
double price(Runtime& rt, const cookieList::CookieRecord& r) { return commoncookiesscreen::price(rt, r); }

SetList::SetList(Runtime& rt, screens::MenuPanel& panel, cookieList::CookieSetRecord& set)
    : rt_(&rt), panel_(&panel), set_(&set) {}

void SetList::build() {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Group* group = panel_->group();
    const double h = g.menuScrollviewBgHeight;
    menustyle::Box box = menustyle::makeBox(rt, group, kPanelW, h, set_->displayName + " Cookies");
    box.title->name = "setTitle";
    box.title->setFontSize(g.chunkTitleSize + 2);
    display::shrinkToFit(box.title, kPanelW - 40);

    const double top = box.belowTitle + kListGap;
    // The list ends above the back button, which stands in the corner over the card.
    const double backTop = panel_->backButton()->y - g.menuCloseButtonSize / 2 - kListGap;
    // Takes the smaller of two limits: 10 above the card's lower edge, or just above the back
    // button. With h = 400, top = -150 and backTop = 160 they are 340 and 310, so the list is 310
    // high.
    const double listHeight = std::min(h / 2 - top - 10, backTop - top);
    // The callbacks capture this, so the list must not call them after the SetList is gone.
    // takesInput is asked again each time, which blocks the rows while the panel is not accepting
    // input or no longer alive.
    list_ = &shops::makeShopList(
        rt, shops::ShopListDef{.name = "cookiesetlist",
                               .parent = group,
                               .left = -shops::kListWidth / 2,
                               .top = top,
                               .height = listHeight,
                               .vibrateOnRelease = true,
                               .takesInput = [this] { return panel_->input() && panel_->alive(); },
                               .purchase = [this](shops::ChunkRow& row) { purchase(row); },
                               .finishedAttempt = [this](shops::ChunkRow& row) { alreadyBought(row); },
                               .reloadItemBackground =
                                   [this](shops::ChunkRow& row) {
                                       // A finished row is left alone, because it has no price to
                                       // compare with the cookie count.
                                       if (!row.finished()) row.colourPrice(game::getCookieCount(*rt_));
                                   },
                               .shortage = [this](shops::ChunkRow& row) { shortOf(row); }});
    for (const std::string& key : set_->cookiesInSet) {
        const cookieList::CookieRecord& r = cookieList::record(rt, key);
        shops::ChunkRow& row = list_->addRow(shops::ChunkRowDef{
            .name = r.name,
            .displayName = r.displayName,
            .sheet = spritemanager::getCookieSheet(rt, r.sheetNumber),
            .frame = spritemanager::getCookieSheetImage(rt, r.upgradeImgName, r.sheetNumber),
            .framedPictureSize = kFramedPictureSize,
            .currencyIcon = "normal",
            .canFinish = true});
        // A dessert here is bought once and not in stages, so the row's progress bar and its label
        // are hidden.
        row.bar().group()->isVisible = false;
        row.barLabel()->isVisible = false;
        // A bought row's button is hidden but still hears a release: it says "Bought".
        row.buyButton()->isHitTestable = true;
        // Brings the new row to the saved state at once, so a dessert bought earlier opens as
        // bought.
        reloadData(row);
    }
    list_->finishRows();
    // The prices are recoloured now and every 500 ms while the list lives.
    list_->prepareToShow();
}

// Returns null when the dessert has no row in this list, so callers must check the result.
shops::ChunkRow* SetList::row(std::string_view dessert) const {
    for (shops::ChunkRow* r : list_->rows())
        if (r->name() == dessert) return r;
    return nullptr;
}

void SetList::reloadBackgroundImageData() { list_->reloadBackgroundImageData(); }

void SetList::reloadData(shops::ChunkRow& row) { commoncookiesscreen::showDessert(*rt_, row, infoText); }

// Each step in its own error boundary: a display step that fails never keeps the cookies, the
// dessert and its key, the statistic and the piggy bank apart.
void SetList::purchase(shops::ChunkRow& row) {
    // Cost, key and position are read before any step runs, because setTest() reloads the rows
    // further down. All the steps then work with the values the player saw when pressing.
    Runtime& rt = *rt_;
    pf::Engine& e = rt.engine();
    const double cost = row.cost();
    const std::string key = row.name();
    const pf::Bounds b = row.group()->contentBounds();
    e.guard("set purchase: sound", [&] { soundmanager::playSound(rt, "buy"); });
    // Ends a shake that a refused attempt may have started just before.
    e.guard("set purchase: shake", [&] { shake::cancel(rt); });
    e.guard("set purchase: cookies", [&] { game::modifyCookieCount(rt, -cost); });
    e.guard("set purchase: piggy bank", [&] { tipjarmanager::increaseTipJarValue(rt, kJarPerDessert); });
    e.guard("set purchase: bought", [&] { cookieList::setBought(rt, key, true); });
    e.guard("set purchase: statistic", [&] {
        // A missing statistic reads as 0, so the first purchase stores 1.
        settings::saveVar(rt, "StatTotalCookiesBought", settings::loadNumber(rt, "StatTotalCookiesBought", 0) + 1);
    });
    e.guard("set purchase: burst",
            [&] { helper::showParticleExplosion(rt, "normal", (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2); });
    e.guard("set purchase: scene", [&] { game::setAllGameUpgrades(rt); });
    // Has to come after the bought step, since it tests the bought flags and redraws the rows from
    // them. The colours come last, because the payment may have put other rows out of reach.
    e.guard("set purchase: set", [&] { setTest(); });
    e.guard("set purchase: colours", [&] { reloadBackgroundImageData(); });
}

// The set is complete when every dessert in it has bought equal to 1; an empty set would pass too.
// The achievement key carries no level number, unlike those the pack screen unlocks. The rows are
// reloaded whether or not the set is complete.
void SetList::setTest() {
    Runtime& rt = *rt_;
    bool all = true;
    for (const std::string& key : set_->cookiesInSet) all = all && cookieList::record(rt, key).bought == 1;
    if (all) achievementmanager::unlockAchievement(rt, "Set" + set_->name);
    const auto& rows = list_->rows();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) reloadData(**it);
}

// Spends nothing and leaves the row as it was. The popup names the difference only: a cost of 1000
// with 400 cookies in hand gives 600 to the formatter.
void SetList::shortOf(shops::ChunkRow& row) {
    Runtime& rt = *rt_;
    soundmanager::playSound(rt, "notenough");
    shake::create(rt, {.duration = 0.2, .amount = 3, .group = row.group()});
    (void)screens::open(
        rt, "storetimewarppopup",
        {.arg = "You need " + numberformat::formatNumber(row.cost() - game::getCookieCount(rt), "Short") +
                " more cookies"});
}

void SetList::alreadyBought(shops::ChunkRow& row) { commoncookiesscreen::answerBought(*rt_, row); }

SetList& create(Runtime& rt, std::string_view setKey, screens::HalfSlider* parent) {
    cookieList::CookieSetRecord& set = cookieList::cookieSet(rt, setKey);
    screens::MenuPanel& panel = screens::MenuPanel::create(rt, {.parent = parent, .mapBackKey = true});
    pf::Group* group = panel.group();
    group->name = kModuleName;
    // Moves the whole panel so that its centre stands 30 below the middle of the screen, then
    // moves the back button up by the same amount inside it, so the button keeps its place on
    // screen. A group at 240 with HEIGHT 480 has a shift of 30.
    const double shift = rt.globals().HEIGHT / 2 + kPanelBelowMiddle - group->y;
    group->y += shift;
    panel.backButton()->y -= shift;
    SetList& list = group->attach(std::make_unique<SetList>(rt, panel, set));
    // Must follow the shift of the back button, because build() reads the button's y to decide
    // where the list ends.
    list.build();
    menustyle::answerBackButton(panel, [&rt] { helper::buttonHaptics(rt); });
    panel.show();
    return list;
}

}  // namespace dd::cookiesetinfo

namespace dd::cookiesetgrid {
namespace {

constexpr double kTitleY = 28, kFoundY = 54, kGridTop = 112;
constexpr double kStepX = 68, kStepY = 80, kPictureSize = 50, kLabelBelow = 34;

}  // namespace

// Counts only desserts whose bought is exactly 1. Three of eight gives "Found 3/8".
std::string foundText(Runtime& rt, const cookieList::CookieSetRecord& set) {
    int found = 0;
    for (const std::string& key : set.cookiesInSet) found += cookieList::record(rt, key).bought == 1 ? 1 : 0;
    return "Found " + std::to_string(found) + "/" + std::to_string(set.cookiesInSet.size());
}

// The returned Grid holds plain pointers into the card's group, so it must not be used once the
// card is gone.
Grid create(Runtime& rt, std::string_view setKey) {
    const cookieList::CookieSetRecord& set = cookieList::cookieSet(rt, setKey);
    const Globals& g = rt.globals();
    Grid grid;
    upcard::UpCard& card = upcard::UpCard::create(rt, kModuleName);
    grid.card = &card;
    pf::Group* group = card.group();
    pf::Image* panel = upcard::newPanel(rt, group);
    const double top = panel->y - upcard::kPanelH / 2;
    const double cx = panel->x;
    pf::Text* title = display::newText(rt, group,
                                       display::TextOptions{.text = set.displayName, .x = cx, .y = top + kTitleY,
                                                            .font = g.FONT, .fontSize = 22,
                                                            .align = pf::TextAlign::Center, .color = g.priText});
    title->name = "gridTitle";
    grid.found = display::newText(rt, group,
                                  display::TextOptions{.text = foundText(rt, set), .x = cx, .y = top + kFoundY,
                                                       .font = g.FONT, .fontSize = 15, .align = pf::TextAlign::Center,
                                                       .color = g.secText});
    grid.found->name = "gridFound";
    for (std::size_t i = 0; i < set.cookiesInSet.size(); ++i) {
        const cookieList::CookieRecord& r = cookieList::record(rt, set.cookiesInSet[i]);
        // Four columns centred on the panel, at -102, -34, 34 and 102 from its middle. Index 5 is
        // column 1 of row 1, so it stands at cx - 34 and top + 112 + 80.
        const double x = cx + (static_cast<double>(i % 4) - 1.5) * kStepX;
        const double y = top + kGridTop + static_cast<double>(i / 4) * kStepY;
        pf::Image* picture = nullptr;
        // The dessert's frame comes from its sheet when the lookup finds one, and otherwise from
        // its own file, at the same size.
        if (std::optional<int> sheet = spritemanager::getCookieSheet(rt, r.sheetNumber))
            picture = display::newSheetImage(rt, group, *sheet,
                                             spritemanager::getCookieSheetImage(rt, r.upgradeImgName, r.sheetNumber),
                                             kPictureSize, kPictureSize);
        else
            picture = display::newImageRect(rt, group, r.upgradeImgName + ".png", kPictureSize, kPictureSize);
        picture->name = "grid_" + r.name;
        picture->x = x;
        picture->y = y;
        const bool bought = r.bought == 1;
        // A dessert not bought keeps its picture but is darkened to a fifth of full brightness;
        // its label says "Not Found" in place of the level.
        if (!bought) picture->setFillColor(0.2f, 0.2f, 0.2f);
        pf::Text* label = display::newText(
            rt, group,
            display::TextOptions{.text = bought ? "Lvl " + std::to_string(r.level) : std::string("Not Found"),
                                 .x = x, .y = y + kLabelBelow, .font = g.FONT, .fontSize = 12,
                                 .align = pf::TextAlign::Center, .color = g.secText});
        label->name = "gridLabel";
        display::shrinkToFit(label, kStepX - 4);
    }
    grid.close = display::newImageRect(rt, group, "GameButtons_fullreset.png", 57, 57);
    grid.close->name = "closeButton";
    grid.close->x = g.maxVisibleX - g.menuCloseButtonOffset;
    grid.close->y = g.maxVisibleY - g.menuCloseButtonOffset;
    upcard::UpCard* c = &card;
    grid.close->addTouchListener([&rt, c](const pf::TouchEvent& e) {
        // A touch while the card is still moving is consumed without effect, so the card cannot be
        // sent away before it has come to rest.
        if (e.phase != pf::Phase::Began || !c->rested()) return true;
        soundmanager::playSound(rt, "click");
        c->animateOff();
        // The scene keeps one Desserts panel: it is brought back, no further one is built.
        game::showKeptPanel(rt, "cookie");
        return true;
    });
    // Started last, when the contents and the close button are in place, so the card slides in
    // complete.
    card.animateOn();
    return grid;
}

}  // namespace dd::cookiesetgrid
