/*
 * Sells the gold version of a structure for rainbow currency, as a row that sits under the
 * structure's own row. A row works with two records: the base structure, whose owned count decides
 * whether the offer is lit, and the gold one, which holds the cost and the bought flag. A tap
 * leaves the decision to the shared purchase function; on success the row redraws itself,
 * production is recalculated and the owner is told through the change callback.
 */
#include "tiered/goldbuildingupgradesscreen.h"

#include <memory>

#include "core/currencymanager.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/floats.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/particles.h"
#include "core/soundmanager.h"
#include "scene/balance.h"
#include "scene/rowparts.h"

namespace dd::goldbuildingupgradesscreen {
namespace {

namespace bl = buildingList;
namespace gold = goldupgradesscreen;


}  // namespace

// The records are looked up through the base class's structureName_, because the parameter has
// been moved from. The member is kept as a pointer, so it must outlive the row.
Row::Row(Runtime& rt, pf::Group* group, std::string structureName, tieredsubrow::OnChange onChange,
         pf::ScrollView* list, const Member& member)
    : SubRow(rt, group, std::move(structureName), std::move(onChange), list),
      member_(&member),
      base_(&bl::record(rt, structureName_)),
      gold_(&bl::record(rt, bl::goldKeyOf(structureName_))) {
    buildFrame(gold_->displayName);

    picture_ = &gold::makeGoldPicture(rt, group_, *base_);
    picture_->group()->x = tieredsubrow::kPictureX;

    buildPrice("Cookie_goldchip.png", tieredsubrow::kPriceY);
    buildWideBuy("buy" + gold_->name);

    onTap(buyLabel_, [this] { tapBuy(); });
    onTap(info_, [this] { tapInfo(); });

    reloadItemBackground();
    reloadData();
}

void Row::reloadData() {
    // price_ is set exactly while the gold version is unbought, and the rest of the method depends
    // on that.
    if (gold_->bought == 0)
        price_ = gold_->cost;
    else
        price_.reset();
    priceText_->setText(price_ ? numberformat::formatNumber(*price_) : std::string("Bought"));
    // A one-way step: the buying parts are hidden and the title takes the finished style. Nothing
    // here shows them again.
    if (!price_) {
        for (pf::DisplayObject* o : {static_cast<pf::DisplayObject*>(buy_), static_cast<pf::DisplayObject*>(priceIcon_),
                                     static_cast<pf::DisplayObject*>(priceText_)})
            o->isVisible = false;
        setTitle(gold_->displayName, tieredsubrow::kDoneTitleSize, true);
    }
}

void Row::reloadItemBackground() {
    // A bought row stays bright whatever the balance, so the affordability test is skipped.
    if (gold_->bought != 0) {
        tieredrows::setDark(background_, false);
        buy_->isVisible = false;
        return;
    }
    // Lit only with at least one base structure and enough currency: cost 5 with 5 available and 1
    // owned is bright, with 0 owned it is dim. A dim button still takes taps; purchase gives the
    // answer.
    const bool dim =
        base_->quantityOwned == 0 || !(gold_->cost <= currencymanager::getCurrencyAvailableHard(*rt_));
    tieredrows::setDark(background_, dim);
    tintWideBuy(dim);
}

std::string Row::infoMessage() const {
    return goldupgradesscreen::infoMessage(*rt_, *gold_, *base_, member_->tierBoostInfo);
}

void Row::tapBuy() {
    Runtime& rt = *rt_;
    // Taken before the purchase, while the row still has its unbought layout; the particles start
    // from here.
    const pf::Point at = tieredrows::centreOf(buyLabel_);
    switch (gold::purchase(rt, *gold_, member_->piggyBankGift)) {
        case gold::Purchase::Bought:
            reloadData();
            reloadItemBackground();
            // Before changed(), so production is already up to date when the owner redraws.
            game::recalculateCps(rt);
            changed();
            helper::showParticleExplosion(rt, "rainbow", at.x, at.y);
            return;
        case gold::Purchase::Short: tieredfloats::refuse(rt, group_, tieredfloats::kNotEnoughRainbow); return;
        case gold::Purchase::NotOwned:
        // Neither case changes anything in this row, so it is not redrawn.
        case gold::Purchase::AlreadyBought: return;
    }
}

void Row::tapInfo() {
    soundmanager::playSound(*rt_, "click");
    customalert::show(*rt_, gold_->displayName, infoMessage());
}

// The general form: the member supplies the boost text and the gift setting, and is passed by
// reference through makeRow to the constructor.
Row& createRow(Runtime& rt, const Member& member, const std::string& structureName, tieredsubrow::OnChange onChange,
               pf::ScrollView* list) {
    return tieredsubrow::makeRow<Row>(rt, "goldRow" + structureName, structureName, std::move(onChange), list,
                                      member);
}

Row& create(Runtime& rt, const std::string& structureName, tieredsubrow::OnChange onChange, pf::ScrollView* list) {
    return createRow(rt, kNamedMember, structureName, std::move(onChange), list);
}

// The page makes its rows through create, so they all use kNamedMember, the same member that names
// the page's module.
tieredpage::Page& createPage(Runtime& rt, pf::Group* parent, tieredpage::PageDef def) {
    return tieredpage::makePage(
        rt, parent, kNamedMember.moduleName,
        [](Runtime& r, const std::string& name, tieredsubrow::OnChange changed, pf::ScrollView* list)
            -> tieredsubrow::SubRow& { return create(r, name, std::move(changed), list); },
        def);
}

}  // namespace dd::goldbuildingupgradesscreen
