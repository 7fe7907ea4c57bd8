/*
 * Builds a list of levelled upgrades from a definition and runs the purchases made on its rows.
 * `create` makes the shop list and attaches a List to its view; the constructor registers the
 * purchase callback, then adds a row per key and fills it through `reloadRow`. A row is tied to
 * its record by name, so `reloadRow` and `purchase` both look the record up again. The price that
 * `reloadRow` stores in the row is what the next purchase charges, and it rests on the same
 * `quantity_` as the number of levels bought.
 */
#include "shops/epiclist.h"

#include <memory>
#include <utility>

#include "catalogue/gamelist.h"
#include "core/currencymanager.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/spritemanager.h"
#include "core/tipjarmanager.h"
#include "platform/engine.h"
#include "scene/game.h"
#include "shops/commonupgradesscreen.h"

namespace dd::epiclist {
namespace {

constexpr double kJarPerLevel = 1;

// The note bar stands in the room the list leaves above its first row, its top level with
// where a first row's top would be.
pf::Group* makeNoteBar(Runtime& rt, shops::ShopList& list) {
    const Globals& gl = rt.globals();
    pf::Group* g = display::newGroup(rt, &list.view()->content());
    g->name = "noteBar";
    g->x = shops::kListWidth / 2;
    // The first row's centre minus half a row is its top edge; half the bar's height, 15.5, then
    // leads down to the bar's own centre.
    g->y = shops::kFirstRowY - shops::kRowHeight / 2 + kNoteBarHeight / 2;
    pf::Shape* card = rt.engine().newRoundedRect(g, 0, 0, kNoteBarWidth, kNoteBarHeight, kNoteBarRadius);
    card->name = "noteBarBackground";
    card->setFillColor(shops::rowColour());
    pf::Text* t = display::newText(rt, g,
                                   display::TextOptions{.text = kNoteText, .font = gl.FONT, .fontSize = kNoteTextSize,
                                                        .align = pf::TextAlign::Center, .color = gl.secText});
    t->name = "noteText";
    display::shrinkToFit(t, kNoteBarWidth - 10);
    return g;
}

}  // namespace

List::List(Runtime& rt, shops::ShopList& list, Def def)
    : rt_(&rt), list_(&list), def_(std::move(def)), quantity_(commonupgradesscreen::buyQuantity(rt)) {
    list.setPurchase([this](shops::ChunkRow& row) { purchase(row); });
    if (def_.noteBar) noteBar_ = makeNoteBar(rt, list);

    const bool epicSheet = def_.pictures == Pictures::EpicUpgrades;
    const std::optional<int> sheet =
        epicSheet ? spritemanager::getEpicUpgradesSheet(rt) : spritemanager::getGameUpgradesSheet(rt);
    for (std::string_view key : def_.order) {
        const gameList::UpgradeRecord& r = gameList::upgrade(rt, key);
        const std::optional<int> frame = epicSheet ? spritemanager::getEpicUpgradesSheetImage(rt, r.imgName)
                                                   : spritemanager::getGameUpgradesSheetImage(rt, r.imgName);
        shops::ChunkRow& row = list.addRow(shops::ChunkRowDef{.name = r.name,
                                                              .displayName = r.displayName,
                                                              .sheet = sheet,
                                                              .frame = frame,
                                                              .currencyIcon = "rainbow",
                                                              .canFinish = true});
        row.setInfo(r.info);
        reloadRow(row);
    }
    list.finishRows();
}

List& create(Runtime& rt, const shops::ListPlace& place, Def def) {
    shops::ShopList& list = shops::makeShopList(
        rt, shops::placedAt(place, {.name = def.name, .currency = shops::Currency::Rainbow, .noteBar = def.noteBar}));
    // `def` is moved only here, after its name and note bar flag have been read above. The view
    // holds the List that the purchase callback's captured `this` points to.
    return list.view()->attach(std::make_unique<List>(rt, list, std::move(def)));
}

void List::reloadRow(shops::ChunkRow& row) {
    const gameList::UpgradeRecord& r = gameList::upgrade(*rt_, row.name());
    row.setProgress(gameList::progressPercent(r), gameList::shownValue(r).value_or(""));
    // The bar is already up to date when a finished row leaves here; its stored cost stays as it
    // was, since nothing below runs.
    const bool finished = gameList::atMaxLevel(r);
    row.setFinished(finished);
    if (finished) return;
    row.setCost(gameList::priceOfLevels(r, quantity_));
    row.redrawPrice();
    row.showBuying(true);
}

// The steps in their order. Each runs in its own error boundary, so a display refresh that fails
// never keeps the purchase from its other steps: the Rainbow Cookies, the levels and their key
// and the piggy bank always change together.
void List::purchase(shops::ChunkRow& row) {
    Runtime& rt = *rt_;
    pf::Engine& e = rt.engine();
    gameList::UpgradeRecord& r = gameList::upgrade(rt, row.name());
    // Levels and cost are taken before anything changes, since `buyLevels` and `reloadRow` below
    // alter what they are read from. With 3 levels left and a quantity of 10, `levels` is 3, so
    // the piggy bank gets 3 and not 10.
    const int levels = gameList::levelsBuyable(r, quantity_);
    const double cost = row.cost();
    e.guard("epic purchase: effects", [&] { list_->purchaseEffects(row); });
    e.guard("epic purchase: rainbow cookies", [&] { currencymanager::modifyCurrencyAvailableHard(rt, -cost); });
    e.guard("epic purchase: rainbow figure", [&] { game::reloadHardCurrencyText(rt); });
    e.guard("epic purchase: piggy bank", [&] { tipjarmanager::increaseTipJarValue(rt, kJarPerLevel * levels); });
    e.guard("epic purchase: level", [&] { (void)gameList::buyLevels(rt, r, levels); });
    e.guard("epic purchase: row", [&] {
        reloadRow(row);
        // `reloadRow` may just have made a new price label, which needs its colour again, judged
        // by the balance left after the payment.
        row.colourPrice(currencymanager::getCurrencyAvailableHard(rt));
    });
    e.guard("epic purchase: upgrades", [&] { game::setAllGameUpgrades(rt); });
    if (def_.recalculateCps) e.guard("epic purchase: income", [&] { game::recalculateCps(rt); });
    // An empty `std::function` would throw when called, hence the test; a missing function and an
    // empty answer both mean no reload.
    const std::optional<std::string_view> kind = def_.reloadKind ? def_.reloadKind(r.name) : std::nullopt;
    if (kind) e.guard("epic purchase: panel reload", [&] { game::reloadAllScreens(rt, *kind); });
}

void finishAll(Runtime& rt, std::span<const std::string_view> order) {
    for (std::string_view key : order) {
        gameList::UpgradeRecord& r = gameList::upgrade(rt, key);
        // Levels are set directly, with no price taken and no row redrawn here; the scene re-reads
        // the upgrades once, after the loop.
        gameList::setLevel(rt, r, gameList::maxLevel(r));
    }
    game::setAllGameUpgrades(rt);
}

}  // namespace dd::epiclist
