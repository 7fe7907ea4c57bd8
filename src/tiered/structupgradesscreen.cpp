/*
 * Prices, draws and sells a structure's upgrade levels, with the catalogue record's `level` as the
 * one source of truth. reloadPrice turns that level and the saved buy quantity into the cached
 * label and prices; reloadData redraws disc, banner and title from them; reloadItemBackground
 * compares the cached unit price with the cookies in hand. So a price reload has to come before
 * any recolouring. A tap on BUY changes the record, saves it and runs the same chain again, then
 * tells the host. A per-Runtime counter tracks the rows whose timer is still running.
 */
#include "tiered/structupgradesscreen.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "catalogue/buildinglist.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/floats.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/particles.h"
#include "core/settings.h"
#include "core/shake.h"
#include "core/soundmanager.h"
#include "core/spritemanager.h"
#include "core/tipjarmanager.h"
#include "scene/balance.h"
#include "scene/rowparts.h"
#include "tiered/prices.h"

namespace dd::structupgradesscreen {
namespace {

const pf::Color kWhite{1, 1, 1, 1};
constexpr double kRefreshMs = 500;
constexpr double kBannerW = 52, kBannerH = 15, kBannerDy = 25;

// Lives in the Runtime, so the rows of one game share it. Each row's Repeating holds a reference
// to the count, raising it on start and lowering it on stop; nothing here writes to it directly.
struct State {
    int refreshing = 0;
};

// Turns a failed lookup into an exception, so a Row never holds a null record_ and its other
// methods dereference it unchecked.
structList::StructUpgradeRecord& recordFor(Runtime& rt, const std::string& structure) {
    structList::StructUpgradeRecord* r = structList::findForStructure(rt, structure);
    if (!r) throw std::out_of_range("no structure upgrade for " + structure);
    return *r;
}

}  // namespace

std::string levelLabel(const structList::StructUpgradeRecord& r, int level) {
    // Integer division rounds up to the group of ten: level 10 gives 19 / 10 = 1 and level 11
    // gives 20 / 10 = 2. The max keeps level 0 in the first group, where it reads " V0".
    const int place = std::max(1, (level + 9) / 10);
    const int n = level - 10 * (place - 1);
    // Groups past the last name reuse that name, while n still counts within the real group. A
    // record with no display names gives index 0 and falls back to its plain name, which also
    // keeps index - 1 from wrapping around.
    const std::size_t index = std::min<std::size_t>(static_cast<std::size_t>(place), r.displayNames.size());
    const std::string& name = index ? r.displayNames[index - 1] : r.name;
    return name + " V" + std::to_string(n);
}

std::string discColour(const structList::StructUpgradeRecord& r, int level) {
    // The empty case has to leave here: std::clamp below needs an upper bound of at least 1.
    if (!r.imgNames || r.imgNames->empty()) return "sapphire";
    // The list holds one colour per level, counted from 1. Levels outside it take the nearest end,
    // so level 0 reads the first entry and a level beyond the list reads the last.
    const std::size_t i = static_cast<std::size_t>(std::clamp(level, 1, static_cast<int>(r.imgNames->size())));
    return (*r.imgNames)[i - 1];
}

std::string infoMessage(const structList::StructUpgradeRecord& r) {
    return "Increase the cookies per second of all " + r.infoName + " by 30%.";
}

// The base class is initialised first and takes over the name by move, so the record is looked up
// with the member structureName_; the parameter is already moved from by then.
Row::Row(Runtime& rt, pf::Group* group, std::string structureName, tieredsubrow::OnChange onChange,
         pf::ScrollView* list)
    : SubRow(rt, group, std::move(structureName), std::move(onChange), list),
      record_(&recordFor(rt, structureName_)) {
    const Globals& gl = rt.globals();
    buildFrame("");

    // The disc gets a group of its own, made before the picture. reloadData replaces the disc
    // again and again, and a new one put straight into group_ would land on top of the picture and
    // banner.
    discHolder_ = display::newGroup(rt, group_);
    discHolder_->x = tieredsubrow::kPictureX;
    discHolder_->y = kPictureDy;
    picture_ = spritemanager::newFrameImage(
        rt, group_, spritemanager::getStructureUpgradeSheets(rt, record_->mainImgSheet),
        spritemanager::getStructureUpgradeSheetsImage(rt, record_->mainImg, record_->mainImgSheet), record_->imgW,
        record_->imgH);
    picture_->x = tieredsubrow::kPictureX;
    picture_->y = kPictureDy;
    picture_->name = "upgradePicture";
    bannerImage_ = display::newImageRect(rt, group_, "ButtonBlackBanner.png", kBannerW, kBannerH);
    bannerImage_->x = tieredsubrow::kPictureX;
    bannerImage_->y = kBannerDy;
    bannerText_ = display::newText(rt, group_,
                                   display::TextOptions{.text = "", .x = tieredsubrow::kPictureX, .y = kBannerDy,
                                                        .font = gl.FONT, .fontSize = gl.chunkCostSize,
                                                        .color = gl.bannerText});
    bannerText_->name = "levelBanner";

    // Creates the price and BUY objects that the tap handlers and both reloads below use, so it
    // cannot move after them.
    buildPrice("Cookie_chocolatechip.png", tieredsubrow::kPriceY);
    buildWideBuy("buy" + structureName_);

    onTap(buyLabel_, [this] { tapBuy(); });
    onTap(info_, [this] { tapInfo(); });

    // First paint, done by hand because the timer's first tick comes only after kRefreshMs.
    // reloadData goes first: it fills unitPrice_, which reloadItemBackground dereferences.
    reloadData();
    reloadItemBackground();
    // Built in place inside the optional because the timer callback keeps the address of the
    // Repeating object; moving it later would leave that address stale.
    refresh_.emplace(rt, *this, kRefreshMs, [this] { reloadItemBackground(); }, rt.get<State>().refreshing);
}

// Caches two prices with different jobs. unitPrice_ is what tapBuy charges per level and what
// decides the dimming; quantityPrice_ is only shown. With baseCost 100, factor 1.5, level 0 and a
// quantity of 2, they are 100 and 100 + 150 = 250.
void Row::reloadPrice() {
    quantity_ = tieredprices::structureBuyQuantity(*rt_);
    const structList::StructUpgradeRecord& r = *record_;
    if (!atMax()) {
        label_ = levelLabel(r, r.level + 1);
        unitPrice_ = std::floor(r.baseCost * std::pow(r.costAddedEachLevel, r.level));
        // The quantity is cut to the levels left, so the shown price never counts levels that
        // cannot be bought: at level 75 of 80 with a quantity of 10, it sums 5 levels.
        quantityPrice_ =
            tieredprices::levelsPrice(r.baseCost, r.level, std::min(quantity_, r.maxLevel - r.level), r.costAddedEachLevel);
    } else {
        label_ = levelLabel(r, r.level);
        // An empty unit price is how tapBuy recognises the top level, so both prices must be
        // cleared here and not left at their last values.
        unitPrice_.reset();
        quantityPrice_.reset();
    }
    if (quantityPrice_) {
        priceText_->setText(numberformat::formatNumber(*quantityPrice_));
        priceText_->alpha = 1;
    } else {
        priceText_->setText("Bought");
        priceText_->alpha = 0;
    }
}

// Redraws what depends on the level. reloadPrice runs first because the title below is taken from
// label_.
void Row::reloadData() {
    Runtime& rt = *rt_;
    const structList::StructUpgradeRecord& r = *record_;
    reloadPrice();
    // A new disc in the colour of the level to buy (the last one's at the top).
    const int shown = atMax() ? r.level : r.level + 1;
    // Picks the sprite sheet by level, counted from 1 and clamped to the list like the colour, so
    // sheet and colour follow the same level. A record without sheet numbers uses sheet 0.
    const int sheet = r.sheetNumbers && !r.sheetNumbers->empty()
                          ? (*r.sheetNumbers)[static_cast<std::size_t>(
                                std::clamp(shown, 1, static_cast<int>(r.sheetNumbers->size())) - 1)]
                          : 0;
    // The old disc is taken off before the pointer is overwritten; otherwise discs would pile up
    // in the holder with each purchase. On the first call there is none yet.
    if (disc_) disc_->removeSelf();
    disc_ = spritemanager::newFrameImage(rt, discHolder_, spritemanager::getStructureUpgradeSheets(rt, sheet),
                                         spritemanager::getStructureUpgradeSheetsImage(rt, "circle-" + discColour(r, shown), sheet),
                                         kDiscSize, kDiscSize);
    disc_->name = "circle-" + discColour(r, shown);

    // The banner counts levels owned, while the title and disc show the one for sale: at level 10
    // of 80 it reads "10/80" beside the second name's " V1".
    bannerText_->setText(std::to_string(r.level) + "/" + std::to_string(r.maxLevel));
    const bool top = atMax();
    priceText_->isVisible = !top;
    priceIcon_->isVisible = !top;
    setTitle(label_, top ? tieredsubrow::kDoneTitleSize : rt.globals().chunkTitleSize, top);
    reloadPrice();
}

// Runs on each timer tick as well as after a purchase, so it only recolours and creates no
// objects.
void Row::reloadItemBackground() {
    if (!onDisplay()) {
        stopReloadBackground();
        return;
    }
    // Must return before the price comparison below, since unitPrice_ is empty at the top level.
    if (atMax()) {
        tieredrows::setDark(background_, false);
        picture_->setFillColor(kWhite);
        buy_->isVisible = false;
        return;
    }
    buy_->isVisible = true;
    // Looks at one level's price, not the quantity's, because tapBuy buys as many as the cookies
    // allow: a row set to 10 stays bright when only one level is affordable. The negated <=
    // matches tapBuy's test, and a NaN price would dim the row.
    const bool dim = !(*unitPrice_ <= game::getCookieCount(*rt_));
    tieredrows::setDark(background_, dim);
    tintWideBuy(dim);
}

void Row::stopReloadBackground() {
    // refresh_ is still empty while the constructor does its first paint. Stopping is final:
    // nothing here restarts the timer.
    if (refresh_) refresh_->stop();
}

// Buys level by level, each at its own price, so a tap can succeed in part. With a quantity of 10
// and cookies for 4 levels, four are bought, attempts 5 to 9 pass silently and the tenth shows the
// refusal. From level 75 of 80, five are bought and the tenth attempt shows the max-level notice.
void Row::tapBuy() {
    Runtime& rt = *rt_;
    const pf::Point at = tieredrows::centreOf(buyLabel_);
    for (int attempt = 1; attempt <= quantity_; ++attempt) {
        const bool last = attempt == quantity_;
        if (!unitPrice_) {
            if (last) {
                tieredfloats::showNoticeFloat(rt, kMaxLevelNotice);
                soundmanager::playSound(rt, "buy");
                helper::showParticleExplosion(rt, "normal", at.x, at.y);
            }
            continue;
        }
        // Copied out because reloadPrice replaces unitPrice_ before the attempt ends.
        const double cost = *unitPrice_;
        if (cost <= game::getCookieCount(rt)) {
            if (last) {
                soundmanager::playSound(rt, "buy");
                shake::cancel(rt);
                helper::showParticleExplosion(rt, "normal", at.x, at.y);
            }
            // The level itself, all at once: the price, the piggy bank, the level and its key.
            game::modifyCookieCount(rt, -cost);
            tipjarmanager::increaseTipJarValue(rt, 1);
            record_->level += 1;
            settings::saveVar(rt, "Level" + record_->name, record_->level);
            // Moves the cached price on to the next level, or empties it at the top. Without this
            // the next attempt would charge the old price and could pass maxLevel.
            reloadPrice();
        } else if (last) {
            tieredfloats::refuse(rt, group_, tieredfloats::kNotEnoughCookies);
        }
    }
    // Done once after the loop, not per level, and also when nothing was bought. The host is told
    // last, when the game's figures and this row are already up to date.
    game::setAllGameUpgrades(rt);
    game::recalculateCps(rt);
    reloadData();
    reloadItemBackground();
    changed();
}

void Row::tapInfo() {
    soundmanager::playSound(*rt_, "click");
    // label_ names the level for sale, or the last level once all are bought.
    customalert::show(*rt_, label_, infoMessage(*record_));
}

Row& create(Runtime& rt, const std::string& structureName, tieredsubrow::OnChange onChange, pf::ScrollView* list) {
    return tieredsubrow::makeRow<Row>(rt, "upgradeRow" + structureName, structureName, std::move(onChange), list);
}

namespace {

// The row of a structure without an upgrade record: the first disc with the structure's own
// picture, "0/80" and its name; nothing to buy, so nothing changes.
class BareRow : public tieredsubrow::SubRow {
public:
    // Builds its picture once and starts no timer, so it does not count among the refreshing rows.
    // buildFrame comes first because it creates the info button hidden here and the title set at
    // the end.
    BareRow(Runtime& rt, pf::Group* group, std::string structureName, tieredsubrow::OnChange onChange,
            pf::ScrollView* list)
        : SubRow(rt, group, std::move(structureName), std::move(onChange), list) {
        const Globals& gl = rt.globals();
        const buildingList::StructureRecord& r = buildingList::record(rt, structureName_);
        buildFrame("");
        info_->isVisible = false;
        pf::Image* disc = spritemanager::newFrameImage(rt, group_, spritemanager::getStructureUpgradeSheets(rt, 0),
                                                       spritemanager::getStructureUpgradeSheetsImage(rt, "circle-sapphire", 0),
                                                       kDiscSize, kDiscSize);
        disc->x = tieredsubrow::kPictureX;
        disc->y = kPictureDy;
        pf::Image* picture = spritemanager::newFrameImage(rt, group_, spritemanager::getStructuresSheet(rt),
                                                          spritemanager::getStructuresSheetImage(rt, r.imgName),
                                                          r.imgW * 0.8, r.imgH * 0.8);
        picture->x = tieredsubrow::kPictureX;
        picture->y = kPictureDy;
        pf::Image* banner = display::newImageRect(rt, group_, "ButtonBlackBanner.png", kBannerW, kBannerH);
        banner->x = tieredsubrow::kPictureX;
        banner->y = kBannerDy;
        pf::Text* level = display::newText(rt, group_,
                                           display::TextOptions{.text = "0/80", .x = tieredsubrow::kPictureX,
                                                                .y = kBannerDy, .font = gl.FONT,
                                                                .fontSize = gl.chunkCostSize, .color = gl.bannerText});
        level->name = "levelBanner";
        setTitle(r.displayName, tieredsubrow::kDoneTitleSize, true);
    }
    // Both reloads are empty because what the row shows is fixed at construction; the host can
    // still call them as on other rows.
    void reloadData() override {}
    void reloadItemBackground() override {}
};

}  // namespace

tieredsubrow::SubRow& createBare(Runtime& rt, const std::string& structureName, tieredsubrow::OnChange onChange,
                                 pf::ScrollView* list) {
    // Uses the same "upgradeRow" name prefix as create, so either kind of row goes by the same
    // name for its structure.
    return tieredsubrow::makeRow<BareRow>(rt, "upgradeRow" + structureName, structureName, std::move(onChange), list);
}

tieredpage::Page& createPage(Runtime& rt, pf::Group* parent, tieredpage::PageDef def) {
    return tieredpage::makePage(
        rt, parent, "structupgradesscreen",
        [](Runtime& r, const std::string& name, tieredsubrow::OnChange changed, pf::ScrollView* list)
            -> tieredsubrow::SubRow& { return create(r, name, std::move(changed), list); },
        def);
}

int refreshingRows(Runtime& rt) { return rt.get<State>().refreshing; }

}  // namespace dd::structupgradesscreen
