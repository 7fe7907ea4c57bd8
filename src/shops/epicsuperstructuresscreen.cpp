/*
 * Sells structures one unit at a time and keeps each row's lock, price, milestone bar and boost
 * text in step with the count owned. The shop list drives it through three callbacks set in the
 * constructor: the purchase, the redraw of a row's locked or open look, and the achievements after
 * an attempt. `reloadRow` decides the lock and stores it in the row; `reloadItemBackground` only
 * reads it, so it can run alone. Because a lock depends on the count of the row before, a purchase
 * redraws the whole list and then the total bar.
 */
#include "shops/epicsuperstructuresscreen.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "catalogue/achievementmanager.h"
#include "core/currencymanager.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/settings.h"
#include "core/spritemanager.h"
#include "core/tipjarmanager.h"
#include "platform/engine.h"
#include "scene/balance.h"
#include "shops/commonstructuresscreen.h"
#include "shops/epiclist.h"

namespace dd::epicsuperstructuresscreen {
namespace {

namespace bl = buildingList;

constexpr double kFramedPictureSize = 44;
constexpr double kButtonWidth = 76, kButtonShiftLeft = 3;
constexpr double kJarPerStructure = 2;
const pf::Color kLockedTint{0.2f, 0.2f, 0.2f, 1};

// Prints without decimals, grouping or exponent, so 3.0 becomes "3"; a fraction would be rounded.
std::string plain(double n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", n);
    return buf;
}

// The way to the next milestone ("3/5"), or "Max Level" past the last.
commonstructuresscreen::MilestoneBar milestoneBar(Runtime& rt, const bl::StructureRecord& r) {
    const bl::MilestoneBoost b = bl::getBoostForEpicStructure(rt, r.name);
    // Past the last milestone there is no span to divide by, so the bar is simply full.
    if (!b.nextMilestone) return {100, commonstructuresscreen::kMaxLevel};
    // Progress counts from the last milestone, not from zero: with 8 owned between milestones 5
    // and 10, done is 3 and span 5, which gives 60 percent and "3/5".
    const double done = r.quantityOwned - b.lastMilestone, span = *b.nextMilestone - b.lastMilestone;
    return {done / span * 100, plain(done) + "/" + plain(span)};
}

}  // namespace

double price(Runtime& rt, const bl::StructureRecord& r) {
    // The event factor is applied before rounding down: a unit cost of 15 at a factor of 0.5 gives
    // 7.5, charged as 7.
    return std::floor(bl::costOfUnits(r, 1) * rt.globals().eventStructPrice);
}

std::string boostText(Runtime& rt, const bl::StructureRecord& r) {
    const double milestone = bl::getBoostForEpicStructure(rt, r.name).multiplier;
    // The record's share is a fraction, so 0.05 with a milestone multiplier of 4 is shown as 20
    // percent.
    return "Boost: +" + helper::formatNumber(r.cpsPercent * 100 * milestone, "Short") + "%\nYou have: " +
           plain(r.quantityOwned);
}

std::string totalText(Runtime& rt) {
    // The multiplier includes the base of 1, which is taken off to leave the gain: 1.5 reads as 50
    // percent and 1 as 0.
    return "Total Boost +" + helper::formatNumber((game::getSuperStructBoost(rt) - 1) * 100, "Long") + "%";
}

List::List(Runtime& rt, shops::ShopList& list) : rt_(&rt), list_(&list) {
    const Globals& gl = rt.globals();
    list.setPurchase([this](shops::ChunkRow& row) { purchase(row); });
    list.setReloadItemBackground([this](shops::ChunkRow& row) { reloadItemBackground(row); });
    list.setAfterAttempt([this](shops::ChunkRow& row) { unlockAchievements(row); });

    // The top bar, in the note bar's place.
    pf::Group* bar = display::newGroup(rt, &list.view()->content());
    bar->name = "totalBoostBar";
    bar->x = shops::kListWidth / 2;
    bar->y = shops::kFirstRowY - shops::kRowHeight / 2 + epiclist::kNoteBarHeight / 2;
    pf::Shape* card = rt.engine().newRoundedRect(bar, 0, 0, epiclist::kNoteBarWidth, epiclist::kNoteBarHeight,
                                                 epiclist::kNoteBarRadius);
    card->setFillColor(shops::rowColour());
    total_ = display::newText(rt, bar,
                              display::TextOptions{.text = totalText(rt), .font = gl.FONT, .fontSize = kTotalSize,
                                                   .align = pf::TextAlign::Center, .color = gl.secText});
    total_->name = "totalBoost";
    display::shrinkToFit(total_, epiclist::kNoteBarWidth - 10);

    const std::optional<int> sheet = spritemanager::getStructuresSheet(rt);
    // The table's order is also the unlocking order, because `reloadAllRows` takes the row added
    // just before as the one that must be owned.
    for (const std::string& key : bl::superStructTable(rt)) {
        const bl::StructureRecord& r = bl::record(rt, key);
        shops::ChunkRow& row = list.addRow(shops::ChunkRowDef{.name = r.name,
                                                              .displayName = r.displayName,
                                                              .sheet = sheet,
                                                              .frame = spritemanager::getStructuresSheetImage(rt, r.imgName),
                                                              .framedPictureSize = kFramedPictureSize,
                                                              .currencyIcon = "rainbow",
                                                              .buttonWidth = kButtonWidth,
                                                              .buttonShiftLeft = kButtonShiftLeft});
        row.info()->setFontSize(kInfoSize);
    }
    list.finishRows();
    // Rows are filled in one pass once they all exist, as each needs its predecessor's name for
    // the lock.
    reloadAllRows();
}

List& create(Runtime& rt, const shops::ListPlace& place) {
    shops::ShopList& list = shops::makeShopList(rt, shops::placedAt(place, {.name = "epicstructuresscreen",
                                                                          .currency = shops::Currency::Rainbow,
                                                                          .holdDivisor = kHoldDivisor,
                                                                          .gatedEffects = true,
                                                                          .noteBar = true}));
    return list.view()->attach(std::make_unique<List>(rt, list));
}

void List::reloadAllRows() {
    const auto& rows = list_->rows();
    // The first row has no predecessor and so is never locked.
    for (std::size_t i = 0; i < rows.size(); ++i)
        reloadRow(*rows[i], i > 0 ? std::optional<std::string_view>(rows[i - 1]->name()) : std::nullopt);
}

void List::reloadRow(shops::ChunkRow& row, std::optional<std::string_view> previous) {
    Runtime& rt = *rt_;
    const bl::StructureRecord& r = bl::record(rt, row.name());
    // With 1, 0 and 0 owned, the second row is open and the third locked; the row's own count
    // plays no part.
    row.locked = previous && bl::record(rt, *previous).quantityOwned == 0;
    row.setInfo(boostText(rt, r));
    const commonstructuresscreen::MilestoneBar bar = milestoneBar(rt, r);
    row.setProgress(bar.percent, bar.label);
    row.setCost(price(rt, r));
    row.redrawPrice();
    // This comes last: it reads the lock set above and colours the price label that `redrawPrice`
    // has just dealt with.
    reloadItemBackground(row);
}

void List::reloadItemBackground(shops::ChunkRow& row) {
    const bool locked = row.locked;
    row.setTitle(locked ? commonstructuresscreen::kLockedTitle : row.displayName());
    // White leaves the picture's own colours as they are, so it undoes the dark tint once the row
    // opens.
    row.picture()->setFillColor(locked ? kLockedTint : pf::Color{1, 1, 1, 1});
    row.showBuying(!locked);
    if (!locked) row.colourPrice(currencymanager::getCurrencyAvailableHard(*rt_));
}

// The steps in their order, each in its own error boundary: the Rainbow Cookies, the count and
// its key, the statistic and the piggy bank always change together.
void List::purchase(shops::ChunkRow& row) {
    Runtime& rt = *rt_;
    pf::Engine& e = rt.engine();
    bl::StructureRecord& r = bl::record(rt, row.name());
    // Copied before the rows step, which stores the next unit's higher or unchanged price in the
    // row.
    const double cost = row.cost();
    e.guard("super structure purchase: rainbow cookies", [&] { currencymanager::modifyCurrencyAvailableHard(rt, -cost); });
    e.guard("super structure purchase: rainbow figure", [&] { game::reloadHardCurrencyText(rt); });
    if (list_->effectsOn()) e.guard("super structure purchase: effects", [&] { list_->purchaseEffects(row); });
    e.guard("super structure purchase: statistic", [&] {
        settings::saveVar(rt, "StatTotalStructsBought", settings::loadNumber(rt, "StatTotalStructsBought", 0) + 1);
    });
    e.guard("super structure purchase: piggy bank", [&] { tipjarmanager::increaseTipJarValue(rt, kJarPerStructure); });
    // The count has to rise before the rows step, which works out prices, bars and locks from it.
    e.guard("super structure purchase: count", [&] { bl::setQuantityOwned(rt, r.name, r.quantityOwned + 1); });
    e.guard("super structure purchase: income", [&] { game::recalculateCps(rt); });
    // Every row is redrawn, not just the bought one, since a first unit opens the row after it.
    e.guard("super structure purchase: rows", [&] { reloadAllRows(); });
    e.guard("super structure purchase: total", [&] {
        total_->setText(totalText(rt));
        // The new text can be wider than the old, so it is fitted to the bar again.
        display::shrinkToFit(total_, epiclist::kNoteBarWidth - 10);
    });
}

void List::unlockAchievements(shops::ChunkRow& row) {
    const bl::StructureRecord& r = bl::record(*rt_, row.name());
    // Each count reached is unlocked, not just the highest: 120 owned asks for 100, 50 and 10, by
    // names such as the structure's name followed by 100. Later attempts ask for the same ones
    // again.
    for (int count : kAchievementCounts)
        if (r.quantityOwned >= count) achievementmanager::unlockAchievement(*rt_, r.name + std::to_string(count));
}

}  // namespace dd::epicsuperstructuresscreen
