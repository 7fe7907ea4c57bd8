/*
 * Builds and runs the row that sells a timed boost for one structure. The constructor lays out the
 * parts, then starts two drivers: a 1000 ms timer that calls reloadData, and a frame listener that
 * turns the glow. reloadData reads the shared structure record and switches the row between its
 * price look and its countdown look. tapBuy starts the boost through boostmanager and then calls
 * reloadData itself, so the change shows without waiting for the timer. A State held by the
 * runtime counts the timers and listeners, so a listener must be removed through goingOff to keep
 * its count right.
 */
#include "tiered/boostbuildingupgradesscreen.h"

#include <cmath>
#include <memory>
#include <stdexcept>

#include "catalogue/boostmanager.h"
#include "core/analytics.h"
#include "core/currencymanager.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/floats.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/numberformat.h"
#include "core/shake.h"
#include "core/soundmanager.h"
#include "core/spritemanager.h"
#include "core/utilities.h"
#include "scene/balance.h"
#include "scene/rowparts.h"

namespace dd::boostbuildingupgradesscreen {
namespace {

namespace bl = buildingList;

const pf::Color kWhite{1, 1, 1, 1};
const pf::Color kGrey = pf::Color::rgb255(150, 150, 150);
constexpr double kRefreshMs = 1000;
constexpr double kGlowMargin = 10;  // each way
constexpr double kEffectY = 2, kPriceRowY = 20;
constexpr double kBuyY = 4;

struct State {
    int refreshing = 0;
    int listening = 0;
};

// Looks up the record and lets only the Named kind through, so a Row is never built on a record of
// another kind: the constructor leaves by out_of_range instead.
bl::StructureRecord& namedRecord(Runtime& rt, const std::string& key) {
    bl::StructureRecord& r = bl::record(rt, key);
    if (r.kind != bl::Kind::Named) throw std::out_of_range(key + " has no timed boost");
    return r;
}

// The weekend factor multiplies the record's own boost, so a boostMult of 2 with a
// weekendPromoBoost of 1.5 reads as 3. The effect line and the popup both take their figure from
// here and so agree.
std::string multiplierText(Runtime& rt, const bl::StructureRecord& r) {
    return numberformat::numberText(r.boostMult * rt.globals().weekendPromoBoost);
}

}  // namespace

std::string effectLine(Runtime& rt, const bl::StructureRecord& r) {
    return multiplierText(rt, r) + "x CpS for " + numberformat::numberText(r.boostTimeStart / 60) + " minutes";
}

std::string infoMessage(Runtime& rt, const bl::StructureRecord& r) {
    return multiplierText(rt, r) + "x the CpS of the " + r.displayName + " for " +
           numberformat::numberText(r.boostTimeStart / 60) +
           " minutes.\n\nAfter activating the boost, the time ONLY COUNTS DOWN while the game is open (NOT WHEN THE "
           "APP IS CLOSED).";
}

// Rounding up means that 59.2 seconds left reads as a full minute. As boostRuns needs a boostTime
// of at least 1, a running row never counts down to zero on screen. If formatTime gives no result,
// the text is empty.
std::string countdown(const bl::StructureRecord& r) {
    return helper::formatTime(std::ceil(r.boostTime), "hour").value_or("");
}

// The name is moved into the SubRow base, which is initialised first; from then on only the member
// structureName_ holds it, so the record lookup and the body must use that and not the parameter.
Row::Row(Runtime& rt, pf::Group* group, std::string structureName, tieredsubrow::OnChange onChange,
         pf::ScrollView* list)
    : SubRow(rt, group, std::move(structureName), std::move(onChange), list),
      record_(&namedRecord(rt, structureName_)) {
    const Globals& gl = rt.globals();
    const bl::StructureRecord& r = *record_;
    buildFrame(r.displayName + " Boost");

    // A margin of 10 on each side gives a 50 x 40 picture a 70 x 60 glow. It is created ahead of
    // the picture so that it lies beneath it.
    glow_ = display::newImageRect(rt, group_, "BoostGlow.png", r.imgW + 2 * kGlowMargin, r.imgH + 2 * kGlowMargin);
    glow_->x = tieredsubrow::kPictureX;
    glow_->name = "boostGlow";
    picture_ = spritemanager::newFrameImage(rt, group_, spritemanager::getStructuresSheet(rt),
                                            spritemanager::getStructuresSheetImage(rt, r.imgName), r.imgW, r.imgH);
    picture_->x = tieredsubrow::kPictureX;
    picture_->name = "boostPicture";

    auto text = [&](const std::string& s, double x, double y, double size, pf::Color c, const char* name) {
        pf::Text* t = display::newText(
            rt, group_, display::TextOptions{.text = s, .x = x, .y = y, .font = gl.FONT, .fontSize = size, .color = c});
        t->anchorX = 0;
        t->name = name;
        return t;
    };
    effect_ = text(effectLine(rt, r), tieredsubrow::kTitleX, kEffectY, gl.chunkCostSize, gl.secText, "effectLine");
    display::shrinkToFit(effect_, tieredsubrow::kTitleWidth);
    buildPrice("Cookie_goldchip.png", kPriceRowY);
    priceText_->setText(numberformat::numberText(r.boostCost));
    countdown_ = text("", tieredsubrow::kTitleX, kPriceRowY, gl.chunkCostSize, gl.secText, "countdown");

    buyLabel_ = display::newText(rt, group_,
                            display::TextOptions{.text = "BUY", .x = tieredsubrow::kBuyX, .y = kBuyY, .font = gl.FONT,
                                                 .fontSize = gl.buyButtonFontSize, .color = kBuyGreen});
    buyLabel_->name = "buy" + structureName_;

    onTap(buyLabel_, [this] { tapBuy(); });
    onTap(info_, [this] { tapInfo(); });

    reloadData();
    reloadData();
    State& s = rt.get<State>();
    refresh_.emplace(rt, *this, kRefreshMs, [this] { reloadData(); }, s.refreshing);
    frameListener_ = rt.engine().addFrameListener([this](const pf::FrameEvent&) { onFrame(); });
    ++s.listening;
}

Row::~Row() { goingOff(); }

void Row::reloadData() {
    if (!onDisplay()) return;
    reloadItemBackground();
    if (boostRuns()) {
        const std::string left = countdown(*record_);
        // The timer may find the same rounded second twice; comparing first avoids setting an
        // unchanged text.
        if (countdown_->text() != left) countdown_->setText(left);
        priceIcon_->isVisible = false;
        priceText_->isVisible = false;
        countdown_->isVisible = true;
        showPop(*rt_, picture_, {.amount = 0.1});
        picture_->setFillColor(kWhite);
        glow_->isVisible = true;
    } else {
        countdown_->isVisible = false;
        priceIcon_->isVisible = true;
        priceText_->isVisible = true;
        picture_->setFillColor(kIdlePicture);
        glow_->isVisible = false;
    }
}

void Row::reloadItemBackground() {
    // A running boost keeps the row lit whatever the balance, since nothing can be bought then.
    // Otherwise a balance equal to the price is enough: at a price of 5, a balance of 5 stays lit
    // and 4 dims the row.
    const bool dim = !boostRuns() && !(record_->boostCost <= currencymanager::getCurrencyAvailableHard(*rt_));
    tieredrows::setDark(background_, dim);
    buyLabel_->setFillColor(dim ? kGrey : kBuyGreen);
}

void Row::onFrame() {
    if (!onDisplay()) {
        goingOff();
        return;
    }
    // The hidden price icon stands for a running boost, as reloadData sets it. The glow therefore
    // keeps turning until the first refresh after the boost ends.
    if (!priceIcon_->isVisible) glow_->rotation += 1;
}

// May run more than once, from stop, onFrame and the destructor: the listener id is zeroed on
// removal, so a later call does not lower the listening count again.
void Row::goingOff() {
    if (refresh_) refresh_->stop();
    if (frameListener_) {
        rt_->engine().removeFrameListener(frameListener_);
        frameListener_ = 0;
        --rt_->get<State>().listening;
    }
}

void Row::tapBuy() {
    Runtime& rt = *rt_;
    // Tested before the price, so that a boost still running is never paid for a second time.
    if (boostRuns()) {
        tieredfloats::showNoticeFloat(rt, kAlreadyActive);
        soundmanager::playSound(rt, "notenough");
        return;
    }
    const double price = record_->boostCost;
    if (!(price <= currencymanager::getCurrencyAvailableHard(rt))) {
        tieredfloats::refuse(rt, group_, tieredfloats::kNotEnoughRainbow);
        return;
    }
    soundmanager::playSound(rt, "buy");
    shake::cancel(rt);
    // The boost itself, all at once: the price and the boost started.
    currencymanager::modifyCurrencyAvailableHard(rt, -price);
    // Has to come before reloadData, which chooses the countdown look from the boost time, and
    // before recalculateCps, so that the new income is worked out with the boost under way.
    boostmanager::startStructBoost(rt, structureName_);
    game::reloadDarkBannerHardCurrency(rt);
    reloadData();
    game::recalculateCps(rt);
    changed();
    analytics::logEvent(rt, "Buy_Boost_Struct", {{"name", structureName_}});
}

void Row::tapInfo() {
    soundmanager::playSound(*rt_, "click");
    customalert::show(*rt_, record_->displayName + " Boost", infoMessage(*rt_, *record_));
}

Row& create(Runtime& rt, const std::string& structureName, tieredsubrow::OnChange onChange, pf::ScrollView* list) {
    return tieredsubrow::makeRow<Row>(rt, "boostRow" + structureName, structureName, std::move(onChange), list);
}

int refreshingRows(Runtime& rt) { return rt.get<State>().refreshing; }
int listeningRows(Runtime& rt) { return rt.get<State>().listening; }

}  // namespace dd::boostbuildingupgradesscreen
