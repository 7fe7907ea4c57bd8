/*
 * Fills a shop list with ten super structures sold for Rainbow Cookies and shows their combined
 * boost in a bar on top. The list calls back into List to buy, to recolour a row and to unlock
 * achievements. Counts live in the building records, not in the rows: a purchase changes the
 * record and then reloadData works out every row's lock, progress and price again. openPanel puts
 * this list beside the common structures in one tabbed panel and opens it on the super tab.
 */
#include "shops/superstructuresscreen.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "catalogue/achievementmanager.h"
#include "catalogue/buildinglist.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/currencymanager.h"
#include "core/settings.h"
#include "core/spritemanager.h"
#include "platform/engine.h"
#include "scene/construction.h"
#include "scene/game.h"
#include "shops/chunkrow.h"
#include "shops/commonstructuresscreen.h"
#include "shops/shoppanel.h"
#include "shops/tipjarmanager.h"

namespace dd::superstructuresscreen {
namespace {

constexpr double kFramedPictureSize = 44;
constexpr double kButtonWidth = 76, kButtonShiftLeft = 3;
constexpr double kInfoSize = 12, kTotalSize = 20;
constexpr double kBarW = 290, kBarH = 31, kBarRadius = 8;
const pf::Color kLockedTint{0.2f, 0.2f, 0.2f, 1};

// Whole number without separators or decimals, so 25 becomes "25". Achievement keys are built from
// it, so changing the format would change those keys as well as the labels.
std::string plain(double n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", n);
    return buf;
}

}  // namespace

// The order matters: it is the order of the rows, and each structure is unlocked by owning the one
// before it. The vector is built on first use and the reference stays valid afterwards.
const std::vector<std::string>& superKeys() {
    static const std::vector<std::string> keys = {"SuperGrandma", "SuperRV",     "SuperFactory",   "SuperHovercraft",
                                                  "SuperAirdrop", "SuperShip",   "SuperRocket",    "SuperSatellite",
                                                  "SuperUfo",     "SuperTransport"};
    return keys;
}

double price(Runtime& rt, const std::string& key) {
    return std::floor(buildingList::nextUnitCost(buildingList::record(rt, key)) * rt.globals().eventStructPrice);
}

std::string boostText(Runtime& rt, const std::string& key) {
    const buildingList::StructureRecord& r = buildingList::record(rt, key);
    const double milestone = buildingList::getBoostForEpicStructure(rt, key).multiplier;
    // cpsPercent is a fraction: 0.05 with a milestone multiplier of 2 gives 0.05 * 100 * 2 = 10
    // percent. The count owned is shown below and does not enter the figure.
    return "Boost: +" + helper::formatNumber(r.cpsPercent * 100 * milestone, "Short") + "%\nYou have: " +
           plain(r.quantityOwned);
}

// The boost is a multiplier where 1 means none, so 1.25 is shown as 25 percent and 1 as 0.
std::string totalText(Runtime& rt) {
    return "Total Boost +" + helper::formatNumber((game::getSuperStructBoost(rt) - 1) * 100, "Long") + "%";
}

// Connects the callbacks, then adds the bar and the rows. The callbacks hold this, so the List
// must live as long as the shop list can call them.
List::List(Runtime& rt, shops::ShopList& list) : rt_(&rt), list_(&list) {
    const Globals& g = rt.globals();
    list.setPurchase([this](shops::ChunkRow& row) { purchase(row); });
    list.setReloadItemBackground([this](shops::ChunkRow& row) { reloadItemBackground(row); });
    list.setAfterAttempt([this](shops::ChunkRow& row) { unlockAchievements(row.name()); });

    // The top bar, in the note bar's place.
    pf::Group* content = &list.view()->content();
    // Lines up the bar's top edge with the top of a row centred at kFirstRowY.
    const double barY = shops::kFirstRowY - shops::kRowHeight / 2 + kBarH / 2;
    pf::Shape* bar = rt.engine().newRoundedRect(content, shops::kListWidth / 2, barY, kBarW, kBarH, kBarRadius);
    bar->name = "totalBoostBar";
    bar->setFillColor(shops::rowColour());
    total_ = display::newText(rt, content, {.text = "", .x = shops::kListWidth / 2, .y = barY + g.fontOffset,
                                            .font = g.FONT, .fontSize = kTotalSize, .align = pf::TextAlign::Center,
                                            .color = g.secText});
    total_->name = "totalBoost";

    const std::optional<int> sheet = spritemanager::getStructuresSheet(rt);
    for (const std::string& key : superKeys()) {
        const buildingList::StructureRecord& r = buildingList::record(rt, key);
        // The row's name is the record's own name, and the other methods use it to find the record
        // again.
        shops::ChunkRow& row = list.addRow(shops::ChunkRowDef{.name = r.name,
                                                             .displayName = r.displayName,
                                                             .sheet = sheet,
                                                             .frame = spritemanager::getStructuresSheetImage(rt, r.imgName),
                                                             .framedPictureSize = kFramedPictureSize,
                                                             .currencyIcon = "rainbow",
                                                             .buttonWidth = kButtonWidth,
                                                             .buttonShiftLeft = kButtonShiftLeft});
        row.info()->setFontSize(kInfoSize);
        row.info()->y -= 3;  // two lines of the larger size clear the bar
    }
    list.finishRows();
    // The row definitions carry no price, progress or lock, and the total was created empty; this
    // fills them all in.
    reloadData();
}

void List::reloadData() {
    const auto& rows = list_->rows();
    // Each row gets the name of the one above it, which decides its lock. The first gets null and
    // so is never locked.
    for (std::size_t i = 0; i < rows.size(); ++i) reloadRow(*rows[i], i > 0 ? &rows[i - 1]->name() : nullptr);
    total_->setText(totalText(*rt_));
    display::shrinkToFit(total_, kBarW - 8);
}

// Brings one row in line with its record. previous names the structure that must be owned first,
// or is null when there is none.
void List::reloadRow(shops::ChunkRow& row, const std::string* previous) {
    Runtime& rt = *rt_;
    const buildingList::StructureRecord& r = buildingList::record(rt, row.name());
    // Only the previous count matters: with no SuperGrandma owned, SuperRV is locked whatever its
    // own count.
    row.locked = previous && buildingList::record(rt, *previous).quantityOwned == 0;
    row.setInfo(boostText(rt, row.name()));
    const buildingList::MilestoneBoost b = buildingList::getBoostForEpicStructure(rt, row.name());
    // Past the last milestone there is no next one to measure against, so the bar is simply full.
    if (!b.nextMilestone) {
        row.setProgress(100, commonstructuresscreen::kMaxLevel);
    } else {
        // Progress counts from the last milestone, not from zero: with 30 owned between milestones
        // 25 and 50, done is 5 and span 25, giving 20 percent and "5/25".
        const double done = r.quantityOwned - b.lastMilestone, span = *b.nextMilestone - b.lastMilestone;
        row.setProgress(done / span * 100, plain(done) + "/" + plain(span));
    }
    row.setCost(price(rt, row.name()));
    row.redrawPrice();
    // Comes last because it reads the lock set above and colours the price just drawn.
    reloadItemBackground(row);
}

// Also called by the shop list on its own, so it relies on row.locked as reloadRow last left it
// and reads the balance afresh. A locked row hides its name, darkens its picture and shows no
// buying controls, so its price needs no colour.
void List::reloadItemBackground(shops::ChunkRow& row) {
    const bool locked = row.locked;
    row.setTitle(locked ? commonstructuresscreen::kLockedTitle : row.displayName());
    row.picture()->setFillColor(locked ? kLockedTint : pf::Color{1, 1, 1, 1});
    row.showBuying(!locked);
    if (!locked) row.colourPrice(currencymanager::getCurrencyAvailableHard(*rt_));
}

// The Rainbow Cookies, the count and its key, the statistic and the piggy bank change together;
// each refresh after them runs in its own error boundary.
void List::purchase(shops::ChunkRow& row) {
    Runtime& rt = *rt_;
    pf::Engine& e = rt.engine();
    buildingList::StructureRecord& r = buildingList::record(rt, row.name());
    // Read before the count goes up, because the reload at the end replaces it with the price of
    // the next unit.
    const double cost = row.cost();
    currencymanager::modifyCurrencyAvailableHard(rt, -cost);
    buildingList::setQuantityOwned(rt, r.name, r.quantityOwned + 1);
    settings::saveVar(rt, "StatTotalStructsBought", settings::loadNumber(rt, "StatTotalStructsBought", 0) + 1);
    // From here on each step is guarded separately, so one that fails neither undoes the purchase
    // nor stops the steps after it.
    e.guard("super structure: piggy bank", [&] { tipjarmanager::increaseTipJarValue(rt, kJarPerUnit); });
    if (list_->effectsOn()) e.guard("super structure: effects", [&] { list_->purchaseEffects(row); });
    e.guard("super structure: Rainbow figure", [&] { game::reloadHardCurrencyText(rt); });
    e.guard("super structure: income", [&] { game::recalculateCps(rt); });
    // All rows are reloaded, not just this one, since a first unit also unlocks the row below and
    // the total changes.
    e.guard("super structure: rows", [&] { reloadData(); });
}

// Looks at the count owned and not at whether the attempt succeeded, so a failed attempt earns
// nothing new. Every threshold reached is requested again each time: with thresholds of 10 and 25,
// owning 26 SuperGrandma asks for SuperGrandma10 and SuperGrandma25.
void List::unlockAchievements(const std::string& key) {
    const double owned = buildingList::record(*rt_, key).quantityOwned;
    for (double count : kAchievementCounts)
        if (owned >= count) achievementmanager::unlockAchievement(*rt_, key + plain(count));
}

// The list's view owns the returned List, so the reference is good only while that view exists.
// noteBar is on because the constructor draws the total bar in that place.
List& create(Runtime& rt, const shops::ListPlace& place) {
    shops::ShopList& list = shops::makeShopList(
        rt, shops::placedAt(place, shops::ShopListDef{.name = "superstructuresscreen",
                                                      .currency = shops::Currency::Rainbow,
                                                      .holdDivisor = kHoldDivisor,
                                                      .gatedEffects = true,
                                                      .noteBar = true}));
    return list.view()->attach(std::make_unique<List>(rt, list));
}

// Sets the first four structures and the balance, leaving the other counts alone. One SuperAirdrop
// would be needed to open SuperShip, while the single SuperHovercraft already opens SuperAirdrop.
// A list already on screen is not reloaded here.
void seedRichSample(Runtime& rt) {
    const double owned[] = {26, 12, 5, 1};
    for (std::size_t i = 0; i < std::size(owned); ++i) buildingList::setQuantityOwned(rt, superKeys()[i], owned[i]);
    currencymanager::setCurrencyAvailableHard(rt, 5000);
    game::recalculateCps(rt);
    game::reloadHardCurrencyText(rt);
}

// Builds both lists before handing them to the panel, then picks the super tab, leaves the
// gameplay screen and slides the panel in. The common list asks the panel through p whether it
// takes input, so the panel must outlive that callback.
List& openPanel(Runtime& rt) {
    const Globals& gl = rt.globals();
    shops::ShopPanel& panel = shops::ShopPanel::create(rt, shops::ShopPanelDef{.moduleName = "superstructurespanel"});
    shops::ShopPanel* p = &panel;
    const double listHeight = gl.menuScrollviewHeight - 44;
    commonstructuresscreen::List& common = commonstructuresscreen::create(
        rt, commonstructuresscreen::ListDef{.body = panel.body(),
                                            .left = shops::ShopPanel::listLeft(),
                                            .top = panel.cardTop() + shops::kCommonListBelowTop,
                                            .height = listHeight - commonstructuresscreen::kBarRoom,
                                            .barParent = panel.group(),
                                            .barX = gl.WIDTH / 2,
                                            .barY = 0,
                                            .takesInput = [p] { return p->input(); }});
    List& supers = create(rt, panel.listPlaceUnderTabs());
    panel.setLists(&common.list(), &supers.list());
    panel.chooseTab(shops::Tab::Epic);
    game::leaveFromGameplayScreen(rt);
    panel.animateOn();
    return supers;
}

}  // namespace dd::superstructuresscreen
