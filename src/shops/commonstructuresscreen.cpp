/*
 * Shows one row per structure, sells them one unit at a time and keeps a bar with the total
 * income. Rows are redrawn from the structure records, and the locks form a chain in table order:
 * reloadAllRows hands each row the name of the one before it, and reloadRow locks the row if none
 * of that structure is owned. reloadRow stores the lock and the price on the row, and
 * reloadItemBackground then draws from these two alone, so it can also run by itself when the list
 * asks for new colours. A purchase changes the record first, then recalculates income, and only
 * then redraws the row and the total.
 */
#include "shops/commonstructuresscreen.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/settings.h"
#include "core/spritemanager.h"
#include "core/tipjarmanager.h"
#include "platform/engine.h"
#include "scene/game.h"

namespace dd::commonstructuresscreen {
namespace {

constexpr double kFramedPictureSize = 44;
constexpr double kButtonWidth = 76, kButtonShiftLeft = 3;
constexpr int kQuantity = 1;  // the list has no quantity toggle
// Counted per unit: purchase multiplies it by the quantity.
constexpr double kJarPerStructure = 2;
const pf::Color kLockedTint{0.2f, 0.2f, 0.2f, 1};
const pf::Color kBoostGreen{0, 0.75f, 0, 1};

// A count as a plain whole number: "12", "1500".
std::string plain(double n) {
    // Room for 63 characters. snprintf cuts a longer number short and still ends the text, so the
    // buffer cannot overflow.
    char buf[64];
    // No decimals, separators or exponent: 1500 gives "1500", and a fraction is rounded to a whole
    // number.
    std::snprintf(buf, sizeof buf, "%.0f", n);
    return buf;
}

}  // namespace

double price(Runtime& rt, const buildingList::StructureRecord& r, int quantity) {
    // All factors are applied before the single rounding. Units costing 10.7 at an event factor of
    // 1.5 and a sale factor of 1 come to 16.05 and sell for 16, while rounding 10.7 down first
    // would give 15.
    return std::floor(buildingList::costOfUnits(r, quantity) * rt.globals().eventStructPrice *
                      shops::saleAmount(rt, "EpicStructureSale"));
}

std::string productionText(Runtime& rt, const buildingList::StructureRecord& r) {
    const double milestone = buildingList::getBoostForCommonStructure(rt, r.name).multiplier;
    // This is the income of one unit, and the number owned is not a factor. A base of 2 with a
    // milestone multiplier of 4 and both boosts at 1 shows 8.
    const double perUnit = r.baseCps * milestone * rt.globals().showcaseBoost * game::getStructureValueBoosts(rt);
    return "Production: +" + helper::formatNumber(perUnit, "Short") + "/sec\nYou have: " + plain(r.quantityOwned);
}

MilestoneBar milestoneBar(Runtime& rt, const buildingList::StructureRecord& r) {
    const buildingList::MilestoneBoost b = buildingList::getBoostForCommonStructure(rt, r.name);
    // With no milestone left the bar is full. The early return also guards the next line, which
    // reads nextMilestone without a further test.
    if (!b.nextMilestone) return {100, kMaxLevel};
    // Progress is measured from the last milestone, not from zero. With 12 owned between
    // milestones 10 and 25, done is 2 and span is 15, so the label reads "2/15" and the bar stands
    // at about 13.3 percent.
    const double done = r.quantityOwned - b.lastMilestone, span = *b.nextMilestone - b.lastMilestone;
    return {done / span * 100, plain(done) + "/" + plain(span)};
}

// ---- the list ------------------------------------------------------------------------------------

List::List(Runtime& rt, shops::ShopList& list, const ListDef& def) : rt_(&rt), list_(&list) {
    pf::Engine& e = rt.engine();
    list.setPurchase([this](shops::ChunkRow& row) { purchase(row); });
    list.setReloadItemBackground([this](shops::ChunkRow& row) { reloadItemBackground(row); });
    // Income can change while the list is hidden, so the total is read again at each showing.
    list.setOnShow([this] { refreshTotal(); });

    const std::optional<int> sheet = spritemanager::getStructuresSheet(rt);
    // The order of this table becomes the order of the rows, and with it decides which structure
    // unlocks which.
    for (const std::string& key : buildingList::externalBuildingTable(rt)) {
        const buildingList::StructureRecord& r = buildingList::record(rt, key);
        (void)list.addRow(shops::ChunkRowDef{.name = r.name,
                                             .displayName = r.displayName,
                                             .sheet = sheet,
                                             .frame = spritemanager::getStructuresSheetImage(rt, r.imgName),
                                             .framedPictureSize = kFramedPictureSize,
                                             .currencyIcon = "normal",
                                             .buttonWidth = kButtonWidth,
                                             .buttonShiftLeft = kButtonShiftLeft});
    }
    list.finishRows();

    // The total bar, outside the body so it does not scale with the panel; hidden until shown.
    bar_ = display::newGroup(rt, def.barParent);
    bar_->name = "totalBar";
    bar_->x = def.barX;
    bar_->y = def.barY;
    barShape_ = e.newRoundedRect(bar_, 0, 0, kBarWidth, kBarHeight, 8);
    barShape_->name = "totalBarBackground";
    barShape_->setFillColor(shops::rowColour());
    // The text is a sibling of the bar under barParent, not its child, so it does not follow the
    // bar's position, scale or alpha. Each of these has to be set on both, as showTopBar and
    // hideTopBar do for alpha.
    total_ = &helper::makeCurrencyTextLarge(rt, def.barParent, "normal", "Total +", "0");
    total_->group()->name = "totalText";
    total_->group()->x = def.barX;
    total_->group()->y = def.barY;
    // Hidden before the first refreshTotal, which copies this alpha to the text. In the other
    // order the text would appear without its bar.
    bar_->alpha = 0;

    reloadAllRows(true);
    refreshTotal();
}

List& create(Runtime& rt, const ListDef& def) {
    shops::ShopList& list = shops::makeShopList(rt, shops::ShopListDef{.name = "commonstructuresscreen",
                                                                       .parent = def.body,
                                                                       .left = def.left,
                                                                       .top = def.top,
                                                                       .height = def.height,
                                                                       .currency = shops::Currency::Cookies,
                                                                       .holdDivisor = kHoldDivisor,
                                                                       .gatedEffects = true,
                                                                       .takesInput = def.takesInput});
    // The view takes over the List, but the total bar hangs under def.barParent. That group must
    // outlast any use of the List, which holds plain pointers to the bar and its text.
    return list.view()->attach(std::make_unique<List>(rt, list, def));
}

void List::reloadData() {
    reloadAllRows(true);
    refreshTotal();
    // A reload always ends with the bar hidden, so a panel that stays open has to call showTopBar
    // afterwards.
    hideTopBar();
}

// Disco changes income, not prices: the rows are re-priced without redrawing their texts.
void List::startDisco() {
    // With false, locks, stored prices and colours are renewed, while the production lines and
    // milestone bars keep their old contents.
    reloadAllRows(false);
    refreshTotal();
}

void List::stopDisco() {
    // The work is the same as at the start, because both calls just read the current state. The
    // change in income must therefore be in place before either is called.
    reloadAllRows(false);
    refreshTotal();
}

void List::showTopBar() {
    pf::Engine& e = rt_->engine();
    // A transition left from an earlier showing would go on writing the scale, so it is cancelled
    // before the scale is reset.
    e.cancelTransitions(bar_);
    // The bar waits at a fifth of its width through the delay of 50 and then grows for 200. The
    // text is not scaled and stands at full size from the start.
    bar_->xScale = 0.2;
    e.transitionTo(bar_, pf::TweenDef{.time = 200, .delay = 50, .easing = pf::Easing::InBack,
                                      .to = {{pf::Prop::XScale, 1}}});
    bar_->alpha = 1;
    total_->group()->alpha = 1;
}

void List::hideTopBar() {
    // Only alpha changes. A transition still running ends unseen, and the next showTopBar resets
    // the scale.
    bar_->alpha = 0;
    total_->group()->alpha = 0;
}

void List::refreshTotal() {
    const Globals& gl = rt_->globals();
    total_->redo("normal", "Total +" + helper::formatNumber(game::getCookieCps(*rt_), "Short"), "/sec");
    // Any factor other than 1 counts as a running boost. The colour is set after each rebuild of
    // the text, so it also returns to normal once the boost is over.
    const pf::Color c = gl.videoBoost != 1 ? kBoostGreen : gl.secText;
    total_->setTextColor(c.r, c.g, c.b);
    // A text rebuilt while the bar is hidden stays hidden with it.
    total_->group()->alpha = bar_->alpha;
}

// ---- rows ----------------------------------------------------------------------------------------

void List::reloadAllRows(bool redraw) {
    const auto& rows = list_->rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Left empty for the first row, which therefore never locks. With 3, 0 and 0 owned, the
        // first two rows are open and the third is locked.
        std::optional<std::string_view> previous;
        if (i > 0) previous = rows[i - 1]->name();
        reloadRow(*rows[i], previous, redraw);
    }
}

void List::reloadRow(shops::ChunkRow& row, std::optional<std::string_view> previous, bool redraw) {
    Runtime& rt = *rt_;
    const buildingList::StructureRecord& r = buildingList::record(rt, row.name());
    // Without a previous name the row is unlocked outright, so pass none only for the first row or
    // for one known to be open. Only the direct neighbour counts: the row's own quantity is not
    // looked at.
    row.locked = previous && buildingList::record(rt, *previous).quantityOwned == 0;
    if (redraw) {
        row.setInfo(productionText(rt, r));
        const MilestoneBar bar = milestoneBar(rt, r);
        row.setProgress(bar.percent, bar.label);
    }
    // The price is stored before the colour is chosen from it, so a row unlocked or re-priced
    // shows the colour of its new price at once.
    row.setCost(price(rt, r, kQuantity));
    if (redraw) row.redrawPrice();
    reloadItemBackground(row);
}

// Works from the lock and price already on the row and decides neither, so reloadRow must have set
// them. The shop list also calls it directly to recolour.
void List::reloadItemBackground(shops::ChunkRow& row) {
    const bool locked = row.locked;
    row.setTitle(locked ? kLockedTitle : row.displayName());
    row.picture()->setFillColor(locked ? kLockedTint : pf::Color{1, 1, 1, 1});
    row.showBuying(!locked);
    // A locked row has no button, so its price colour is left until it opens.
    if (!locked) row.colourPrice(game::getCookieCount(*rt_));
}

// ---- buying --------------------------------------------------------------------------------------

// The steps in their order. Each runs in its own error boundary, so a display refresh that fails
// (the HUD, a label, a row) never keeps the purchase from its other steps: the cookies, the
// count and its key, the statistic and the piggy bank always change together.
void List::purchase(shops::ChunkRow& row) {
    Runtime& rt = *rt_;
    pf::Engine& e = rt.engine();
    // A reference to the live record, not a copy, so the test for a first unit further down sees
    // the count after it was raised.
    buildingList::StructureRecord& r = buildingList::record(rt, row.name());
    // Copied before any step runs, because the reloads below replace the row's cost with the price
    // of the next unit.
    const double cost = row.cost();
    e.guard("structure purchase: cookies", [&] { game::modifyCookieCount(rt, -cost); });
    if (list_->effectsOn()) e.guard("structure purchase: effects", [&] { list_->purchaseEffects(row); });
    e.guard("structure purchase: statistic", [&] {
        settings::saveVar(rt, "StatTotalStructsBought",
                          settings::loadNumber(rt, "StatTotalStructsBought", 0) + kQuantity);
    });
    e.guard("structure purchase: piggy bank",
            [&] { tipjarmanager::increaseTipJarValue(rt, kJarPerStructure * kQuantity); });
    e.guard("structure purchase: count",
            [&] { buildingList::setQuantityOwned(rt, r.name, r.quantityOwned + kQuantity); });
    // Only the step from 0 to 1 can open another row, so later units skip this pass over the whole
    // list. No redraw is needed, as the other rows' texts do not depend on this count.
    if (r.quantityOwned == 1) e.guard("structure purchase: unlock", [&] { reloadAllRows(false); });
    // Runs after the new count is set and before refreshTotal, which would otherwise show the
    // income from before the purchase.
    e.guard("structure purchase: income", [&] { game::recalculateCps(rt); });
    // No previous name is given: a row being bought from is already open, and its own purchase
    // cannot lock it.
    e.guard("structure purchase: row", [&] { reloadRow(row, std::nullopt, true); });
    e.guard("structure purchase: total", [&] { refreshTotal(); });
}

// ---- samples -------------------------------------------------------------------------------------

void seedRichSample(Runtime& rt) {
    const double owned[] = {1000, 250, 100, 50, 25, 12, 10, 3, 1};
    const auto& keys = buildingList::externalBuildingTable(rt);
    // The shorter of the two lists ends the loop. Structures past the ninth keep their counts, and
    // the single unit of the ninth opens the row after it.
    for (std::size_t i = 0; i < std::size(owned) && i < keys.size(); ++i)
        buildingList::setQuantityOwned(rt, keys[i], owned[i]);
    // The difference to the target is passed because modifyCookieCount adds to the balance.
    game::modifyCookieCount(rt, 1e40 - game::getCookieCount(rt));
    // Income is recalculated before the screens reload, so that the total bar shows the income of
    // the new counts.
    game::recalculateCps(rt);
    game::reloadAllScreens(rt, "structure");
}

}  // namespace dd::commonstructuresscreen
