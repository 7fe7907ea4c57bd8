/*
 * Lists the upgrades in the order of the common tab and sells them several levels at a time. The
 * number of levels per tap is read from the settings when the List is built and kept in quantity_,
 * which both the price on a row and the levels bought are worked out from. reloadRow turns an
 * upgrade record into bar, label and either a price or the finished mark. After a purchase the
 * level is raised first, then the row is redrawn, and last the upgrade effects and the income are
 * brought up to date.
 */
#include "shops/commonupgradesscreen.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "catalogue/gamelist.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/spritemanager.h"
#include "core/tipjarmanager.h"
#include "platform/engine.h"
#include "scene/game.h"

namespace dd::commonupgradesscreen {
namespace {

// Paid for each level, so a purchase of 10 levels adds 10.
constexpr double kJarPerLevel = 1;

}  // namespace

int buyQuantity(Runtime& rt) {
    // The test for a finite value is needed beside the comparison, because NaN is not less than 1
    // and would otherwise pass.
    const double saved = settings::loadNumber(rt, "GameUpgradeBuySpeed", 1);
    // An imported save may bring anything: a quantity below one level would sell nothing for
    // nothing, so it reads as 1; a fraction buys whole levels only.
    if (!std::isfinite(saved) || saved < 1) return 1;
    // Capping before the cast keeps the value within an int, where a larger double would be
    // undefined behaviour. A saved 2.7 gives 2, and 5e9 gives 1000000.
    return static_cast<int>(std::min(std::floor(saved), 1e6));
}

double price(Runtime& rt, const gameList::UpgradeRecord& r, int quantity) {
    return gameList::priceOfLevels(r, quantity, shops::saleAmount(rt, "EpicUpgradeSale"));
}

std::string effectLabel(const gameList::UpgradeRecord& r) {
    // Checked first, so this one upgrade gets the fixed label whatever its value. An upgrade
    // without a value to show gets an empty label.
    if (r.name == kHiddenEffectKey) return kHiddenEffect;
    return gameList::shownValue(r).value_or("");
}

// ---- the list ------------------------------------------------------------------------------------

List::List(Runtime& rt, shops::ShopList& list) : rt_(&rt), list_(&list), quantity_(buyQuantity(rt)) {
    list.setPurchase([this](shops::ChunkRow& row) { purchase(row); });
    // A finished row buys nothing and shows nothing; only the attempt's closing vibration comes.
    list.setFinishedAttempt([](shops::ChunkRow&) {});

    const std::optional<int> sheet = spritemanager::getGameUpgradesSheet(rt);
    for (std::string_view key : gameList::commonTabOrder()) {
        const gameList::UpgradeRecord& r = gameList::upgrade(rt, key);
        shops::ChunkRow& row = list.addRow(shops::ChunkRowDef{.name = r.name,
                                                              .displayName = r.displayName,
                                                              .sheet = sheet,
                                                              .frame = spritemanager::getGameUpgradesSheetImage(rt, r.imgName),
                                                              .currencyIcon = "normal",
                                                              .canFinish = true});
        // Written once here, as the info text is not among the things reloadRow renews.
        row.setInfo(r.info);
    }
    list.finishRows();
    // Needs the rows in place, since it walks the list to fill in bars, labels and prices.
    reloadData();
}

List& create(Runtime& rt, const ListDef& def) {
    shops::ShopList& list = shops::makeShopList(
        rt, shops::placedAt(def, {.name = "commonupgradesscreen", .holdDivisor = kHoldDivisor}));
    return list.view()->attach(std::make_unique<List>(rt, list));
}

// Prices are renewed with the stored quantity_. The saved setting is not read again here.
void List::reloadData() {
    const pf::Color secText = rt_->globals().secText;
    for (shops::ChunkRow* row : list_->rows()) {
        reloadRow(*row);
        // Every price goes back to the plain text colour, whether or not it can be paid. purchase
        // picks the colour of its row from the balance instead.
        row->price().setTextColor(secText.r, secText.g, secText.b);
    }
}

void List::reloadRow(shops::ChunkRow& row) {
    const gameList::UpgradeRecord& r = gameList::upgrade(*rt_, row.name());
    // Bar and label are set before the finished test, so an upgrade at its top level still gets
    // its final values.
    row.setProgress(gameList::progressPercent(r), effectLabel(r));
    const bool finished = gameList::atMaxLevel(r);
    row.setFinished(finished);
    // A finished row has no next level to price, so its stored cost stays as it was.
    if (finished) return;
    row.setCost(price(*rt_, r, quantity_));
    row.redrawPrice();
    row.showBuying(true);
}

// ---- buying --------------------------------------------------------------------------------------

// The steps in their order. Each runs in its own error boundary, so a display refresh that fails
// never keeps the purchase from its other steps: the cookies, the levels and their key, the
// statistic and the piggy bank always change together.
void List::purchase(shops::ChunkRow& row) {
    Runtime& rt = *rt_;
    pf::Engine& e = rt.engine();
    gameList::UpgradeRecord& r = gameList::upgrade(rt, row.name());
    // Worked out before the level rises and then shared by the statistic, the piggy bank and
    // buyLevels, so all three count the same number of levels.
    const int levels = gameList::levelsBuyable(r, quantity_);
    // Read now because reloadRow below stores the price of the next levels on the row.
    const double cost = row.cost();
    e.guard("upgrade purchase: effects", [&] { list_->purchaseEffects(row); });
    e.guard("upgrade purchase: statistic", [&] {
        settings::saveVar(rt, "StatTotalCommonUpgrades", settings::loadNumber(rt, "StatTotalCommonUpgrades", 0) + levels);
    });
    e.guard("upgrade purchase: cookies", [&] { game::modifyCookieCount(rt, -cost); });
    e.guard("upgrade purchase: piggy bank", [&] { tipjarmanager::increaseTipJarValue(rt, kJarPerLevel * levels); });
    e.guard("upgrade purchase: level", [&] { (void)gameList::buyLevels(rt, r, levels); });
    // Comes after the cookies and level steps: the new price depends on the raised level, and its
    // colour on the lowered balance.
    e.guard("upgrade purchase: row", [&] {
        reloadRow(row);
        row.colourPrice(game::getCookieCount(rt));
    });
    // The new level takes effect here, ahead of the income step, so that the recalculated income
    // includes it.
    e.guard("upgrade purchase: upgrades", [&] { game::setAllGameUpgrades(rt); });
    e.guard("upgrade purchase: income", [&] { game::recalculateCps(rt); });
}

// ---- samples -------------------------------------------------------------------------------------

void seedRichSample(Runtime& rt) {
    const std::pair<const char*, int> levels[] = {
        {"SpawnSpeed", 100}, {"MaxCookies", 60},    {"AutoCollector", 149}, {"ValueBoost", 30},
        {"CritChance", 20},  {"Hammer", 30},        {"CookieVariety", 35},  {"InnerSpawn", 10},
        {"ScreenWipe", 5},   {"ValueBoost2", 12},   {"SpatulaSlap", 3},     {"BottleOfAir", 40},
    };
    // Only the upgrades named above are set, and the others keep the level they have.
    for (const auto& [key, level] : levels) gameList::setLevel(rt, gameList::upgrade(rt, key), level);
    // Adds whatever is missing to reach 1e15, or takes away the excess when the balance is higher.
    game::modifyCookieCount(rt, 1e15 - game::getCookieCount(rt));
    // The same order as in a purchase, effects before income, with the screens reloaded last so
    // that they show the finished state.
    game::setAllGameUpgrades(rt);
    game::recalculateCps(rt);
    game::reloadAllScreens(rt, "upgrade");
}

}  // namespace dd::commonupgradesscreen
