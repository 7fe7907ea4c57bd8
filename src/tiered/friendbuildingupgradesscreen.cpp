/*
 * Builds the list of friend structures and carries out their purchases. create attaches a Screen
 * to the list's group, then makes the quantity button, the sub-row host, the header and the rows;
 * a row registers its UPGRADE control with the host while it is being constructed, so the host has
 * to come first. Locks follow from the screen's Friend Points, prices from the structure records,
 * and colours from the price and the cookie count. A purchase changes records and cookies, then
 * has the rows and header read them again. Callbacks that may arrive late check the group's id
 * before they touch the screen.
 */
#include "tiered/friendbuildingupgradesscreen.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/floats.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/openscreen.h"
#include "core/settings.h"
#include "core/shake.h"
#include "core/soundmanager.h"
#include "core/spritemanager.h"
#include "core/utilities.h"
#include "online/friendbonusmanager.h"
#include "platform/engine.h"
#include "scene/balance.h"
#include "scene/rowparts.h"
#include "tiered/changebuyspeed.h"
#include "tiered/prices.h"
#include "tiered/tieredbuildingscreen.h"

namespace dd::friendbuildingupgradesscreen {
namespace {

namespace bl = buildingList;

constexpr double kListWidth = tieredlist::kListWidth;
// 155: the background is placed at -155, so it spans -155 to 155 around the group's origin.
constexpr double kHalfW = kRowWidth / 2;
// Used twice in create, as the list's own bottom space and as the extra scroll length below the
// last row. Change both uses together.
constexpr double kBottomSpace = 50;
constexpr double kPictureScale = 1.15;
// Where the parts of a row stand, from its centre.
constexpr double kPictureX = -118, kPictureY = 0;
// Left edge of the title and the price line. It is also subtracted when the title's free width is
// worked out in redrawTexts.
constexpr double kTextX = -84;
constexpr double kTitleY = -25, kPriceY = -3, kControlsY = 22;
constexpr double kQuantitySize = 20;
// Clear of the row's rounded ends.
constexpr double kCpsRight = 138;
// The count grows leftwards from 144 and is fitted to 60, so it starts no further left than 84.
// The price text is fitted to end at 80, 4 short of that.
constexpr double kCountRight = 144, kCountY = 6, kCountWidth = 60;
constexpr double kUpgradeX = -36, kBuyX = 52;

const pf::Color kUpgradeBlue{0.149f, 0.663f, 0.878f, 1};
const pf::Color kBuyGreen{0.067f, 0.757f, 0.067f, 1};
// The owned count stands at half opacity: a dark brown so that it still reads on the light row.
const pf::Color kCountBrown = pf::Color::rgb255(40, 26, 14);
// Shared by BUY and the count on a dim row, and by the hidden SELL label.
const pf::Color kGrey{0.588f, 0.588f, 0.588f, 1};
const pf::Color kLit{0.255f, 0.447f, 0.129f, 1};
// Fill colours for the picture: white leaves its own colours as they are, black turns a locked
// structure into a silhouette.
const pf::Color kWhite{1, 1, 1, 1};
const pf::Color kBlack{0, 0, 0, 1};

// The screen built last, by its group's id (ids are never reused).
struct Bound {
    // 0 until the first screen is built; alive answers false for it without a lookup.
    pf::ObjectId group = 0;
    // Not owned: the screen belongs to its group, so this pointer may be used only after the
    // group's id has been found alive.
    Screen* screen = nullptr;
};

// An object that is still found but already marked removed counts as gone, so late callbacks leave
// a screen alone while it is being torn down.
bool alive(Runtime& rt, pf::ObjectId id) {
    const pf::DisplayObject* o = id ? rt.engine().findById(id) : nullptr;
    return o && !o->removed();
}

// The group's origin is the middle of the item: children are laid out with offsets either side of
// 0, and y is the item's centre in the list's scrolling content.
pf::Group* centredItem(Runtime& rt, tieredlist::ListScreen& list, double y, const std::string& name) {
    pf::Group* g = display::newGroup(rt, &list.content());
    g->x = kListWidth / 2;
    g->y = y;
    g->name = name;
    return g;
}

std::string quantityText(int quantity) { return "x" + numberformat::numberText(quantity); }

}  // namespace

std::string pointsText(double points) { return "Friend Points: " + numberformat::numberText(points); }

std::string needPointsMessage(double missing) {
    return "You need " + numberformat::numberText(missing) +
           " more Friend Points (FP) to unlock this Structure.\n\nGo to the Community screen to get more Friend "
           "Points!";
}

std::string reachText(double friendCount) { return "Reach " + numberformat::numberText(friendCount) + " Friend Points"; }

// Takes numbers already formatted as text, so the popup shows the same figures as the milestone
// button's label.
std::string milestoneMessage(const std::string& needed, const std::string& boost) {
    return "Get at least " + needed + " of each Friend Structure and then all Friend Structures will get a " + boost +
           "x CpS boost!";
}

double nextPrice(Runtime& rt, const bl::StructureRecord& r) {
    // The event factor is skipped here too. With baseCost 10, costAddedEachTime 1.5 and
    // eventStructPrice 1, the first costs 10, the second 15 and the third floor(22.5) = 22.
    if (r.quantityOwned == 0) return r.baseCost;  // the first one is never marked up
    return std::floor(r.baseCost * std::pow(r.costAddedEachTime, r.quantityOwned) * rt.globals().eventStructPrice);
}

double unitOutput(Runtime& rt, const bl::StructureRecord& r) {
    // The scene's own multipliers stay out of the figure; upgrade records without a factor of
    // their own count 1.3 a level (structList gives every record one).
    return tieredprices::unitProduction(rt, r, {.perUnit = kGoldPerUnit, .perUnitAllGold = kGoldPerUnit},
                                        {.fullMeasure = false, .showcase = false});
}

// ---- the header ----------------------------------------------------------------------------------

Header::Header(Runtime& rt, Screen& screen, pf::Group* group) : rt_(&rt), group_(group) {
    const Globals& gl = rt.globals();
    pf::Image* bg = tieredrows::newRowBackground(rt, group_, kRowWidth, kRowHeight);
    bg->x = -kHalfW;
    bg->y = -kRowHeight / 2;
    title_ = display::newText(rt, group_,
                              display::TextOptions{.text = "Friend Structures", .y = -25, .font = gl.FONT,
                                                   .fontSize = 14, .align = pf::TextAlign::Center,
                                                   .color = gl.priText});
    title_->name = "headerTitle";
    const std::span<const bl::Milestone> table = bl::buildingTierTable(rt, bl::kFriendTierAlias);
    // A shorter table gives fewer buttons, still centred; entries past the sixth are not shown.
    const std::size_t count = std::min(kMilestones, table.size());
    // The button's callback keeps this pointer rather than the constructor's reference parameter,
    // and asks the screen's input flag when it is called.
    Screen* s = &screen;
    for (std::size_t k = 0; k < count; ++k) {
        const bl::Milestone& m = table[k];
        const std::string needed = numberformat::numberText(m.needed);
        const std::string boost = numberformat::numberText(m.boost);
        pf::Group* g = display::newGroup(rt, group_);
        // Spreads the buttons 48 apart around the centre. With six, k = 0 stands at (0 - 2.5) * 48
        // = -120 and k = 5 at +120.
        g->x = (static_cast<double>(k) - (static_cast<double>(count) - 1) / 2) * 48;
        g->y = 10;
        g->name = "milestone" + std::to_string(k + 1);
        buttons_.push_back(&g->attach(std::make_unique<tieredvariants::HeaderButton>(
            rt, g,
            tieredvariants::HeaderButton::Def{.picture = "GameButtons_gameupgrades", .size = 45, .label = needed,
                                              .banner = false, .font = "Cookies", .labelSize = 16, .litLabel = kLit,
                                              .popupTitle = tieredprices::boostTitle(m.boost),
                                              .popupMessage = milestoneMessage(needed, boost)},
            [s] { return s->isActive(); })));
        // Pushed in step with buttons_, because reloadData pairs the two vectors by index.
        needed_.push_back(m.needed);
    }
}

void Header::reloadData() {
    // One quantity for the whole tier is compared with each threshold, and reaching it exactly
    // lights the button: with 25 owned, a milestone needing 25 is lit and one needing 50 is grey.
    const double quantity = bl::getTierQuantity(*rt_, bl::kFriendTierAlias);
    for (std::size_t k = 0; k < buttons_.size(); ++k) buttons_[k]->setButtonColour(quantity >= needed_[k]);
}

// ---- a row ---------------------------------------------------------------------------------------

Row::Row(Runtime& rt, Screen& screen, pf::Group* group, std::string name)
    : rt_(&rt), screen_(&screen), group_(group), name_(std::move(name)), record_(&bl::record(rt, name_)) {
    // record_ is looked up through name_, not the parameter, which has been moved from by then.
    // This relies on name_ being declared before record_ in the class.
    const Globals& gl = rt.globals();
    group_->name = name_;
    background_ = tieredrows::newRowBackground(rt, group_, kRowWidth, kRowHeight);
    background_->x = -kHalfW;
    background_->y = -kRowHeight / 2;
    // The picture keeps the proportions of the record's imgW and imgH; both are enlarged by the
    // same factor.
    picture_ = spritemanager::newFrameImage(rt, group_, spritemanager::getStructuresSheet(rt),
                                            spritemanager::getStructuresSheetImage(rt, record_->imgName),
                                            record_->imgW * kPictureScale, record_->imgH * kPictureScale);
    picture_->x = kPictureX;
    picture_->y = kPictureY;
    picture_->name = "structurePicture";
    count_ = display::newText(rt, group_, display::TextOptions{.text = "0", .x = kCountRight, .y = kCountY,
                                                               .font = gl.FONT, .fontSize = 60, .color = kCountBrown});
    // Anchored at its right end, so more digits extend to the left and the edge at kCountRight
    // stays put.
    count_->anchorX = 1;
    count_->alpha = 0.5;
    count_->name = "count";
    title_ = display::newText(rt, group_, display::TextOptions{.text = kLockedTitle, .x = kTextX, .y = kTitleY,
                                                               .font = gl.FONT, .fontSize = gl.chunkTitleSize,
                                                               .color = gl.priText});
    title_->anchorX = 0;
    title_->name = "title";
    cps_ = display::newText(rt, group_, display::TextOptions{.text = kLockedCps, .x = kCpsRight, .y = kTitleY,
                                                             .font = gl.FONT, .fontSize = 12, .color = gl.secText});
    cps_->anchorX = 1;
    cps_->name = "cps";
    // 16 wide and centred 8 past kTextX, the icon covers -84 to -68; the price text then starts at
    // -65. A locked row hides the icon and moves the text back to -84.
    priceIcon_ = display::newImageRect(rt, group_, "Cookie_chocolatechip.png", 16, 16);
    priceIcon_->x = kTextX + 8;
    priceIcon_->y = kPriceY;
    priceIcon_->name = "priceIcon";
    priceText_ = display::newText(rt, group_, display::TextOptions{.text = kLockedPrice, .x = kTextX + 19,
                                                                   .y = kPriceY, .font = gl.FONT,
                                                                   .fontSize = gl.chunkCostSize, .color = gl.secText});
    priceText_->anchorX = 0;
    priceText_->name = "price";
    upgrade_ = display::newText(rt, group_, display::TextOptions{.text = "UPGRADE", .x = kUpgradeX, .y = kControlsY,
                                                                 .font = gl.FONT, .fontSize = gl.buyButtonFontSize,
                                                                 .align = pf::TextAlign::Center,
                                                                 .color = kUpgradeBlue});
    upgrade_->name = "upgradeLabel";
    // Hidden until reloadData finds at least one owned.
    upgrade_->isVisible = false;
    buy_ = display::newText(rt, group_, display::TextOptions{.text = "BUY", .x = kBuyX, .y = kControlsY,
                                                             .font = gl.FONT, .fontSize = gl.buyButtonFontSize,
                                                             .align = pf::TextAlign::Center, .color = kBuyGreen});
    buy_->name = "buy" + name_;
    // Friend structures are only bought here: the SELL label is never shown.
    sell_ = display::newText(rt, group_, display::TextOptions{.text = "SELL", .x = kBuyX, .y = kControlsY,
                                                              .font = gl.FONT, .fontSize = gl.buyButtonFontSize,
                                                              .align = pf::TextAlign::Center, .color = kGrey});
    sell_->name = "sellLabel";
    sell_->isVisible = false;

    Screen* s = screen_;
    auto active = [s] { return s->isActive(); };
    // The callback holds the row itself, and the screen decides what the tap does: a locked row
    // gets the Friend Points message, an open one a purchase.
    tieredrows::onTapOrDrag(buy_, active, active, [s, this] { s->buy(*this); });
    // Needs the screen's host to exist already, which is why create makes the host before any row.
    expand_ = &s->host().addExpandControl(upgrade_, group_);
}

void Row::redrawTexts() {
    const Globals& gl = rt_->globals();
    count_->setText(numberformat::formatNumber(record_->quantityOwned, "Long"));
    display::shrinkToFit(count_, kCountWidth);
    // The branches set the same texts, and the price line's size and position as well, because a
    // row can go from locked to open while the screen is up, when the referral count arrives.
    if (!isUnlocked_) {
        title_->setText(kLockedTitle);
        priceIcon_->isVisible = false;
        priceText_->setText(reachText(record_->friendCount.value_or(0)));
        priceText_->setFontSize(14);
        priceText_->x = kTextX;
        cps_->setText(kLockedCps);
    } else {
        title_->setText(record_->displayName);
        priceIcon_->isVisible = true;
        priceText_->setText(numberformat::formatNumber(price_.value_or(0)));
        priceText_->setFontSize(gl.chunkCostSize);
        priceText_->x = kTextX + 19;
        std::string cps = "+";  // built in steps: g++ 12 warns falsely on "+" + text
        cps += numberformat::formatNumber(unitOutput(*rt_, *record_), "Short");
        cps += " CpS";
        cps_->setText(cps);
    }
    // Back to full size before fitting, so the fit starts from the same size whichever title was
    // shown before.
    title_->setFontSize(gl.chunkTitleSize);
    // The title gets what the output text leaves over, so cps_ must have its new text before it is
    // measured. If that text is 60 wide, the title may take 138 - 60 - 8 + 84 = 154.
    const pf::Bounds b = cps_->contentBounds();
    display::shrinkToFit(title_, kCpsRight - (b.xMax - b.xMin) - 8 - kTextX);
    display::shrinkToFit(priceText_, kCountRight - kCountWidth - 4 - priceText_->x);
}

void Row::reloadData(bool full) {
    if (full) {
        // Having exactly the required points opens the row, and a record without a friendCount
        // needs 0. A partial reload keeps the earlier answer, as buying does not change Friend
        // Points.
        isUnlocked_ = !(screen_->friendPoints() < record_->friendCount.value_or(0));
        forceDarkBackground_ = !isUnlocked_;
        picture_->setFillColor(isUnlocked_ ? kWhite : kBlack);
    }
    // A locked row keeps "?????" where BUY reads its price, whatever the step.
    if (isUnlocked_) {
        price_ = nextPrice(*rt_, *record_);
    } else {
        price_.reset();
    }
    // Outside the full part, so UPGRADE appears with the first structure bought even during a
    // multiple purchase.
    upgrade_->isVisible = record_->quantityOwned >= 1;
    // The texts show price_ and depend on isUnlocked_, so both must be settled first.
    if (full) redrawTexts();
    reloadItemBackground();
}

void Row::reloadItemBackground() {
    // Having exactly the price is enough. A row without a price is dim whatever the cookie count.
    const bool bright = isUnlocked_ && price_ && *price_ <= game::getCookieCount(*rt_);
    tieredrows::setDark(background_, !bright);
    count_->setFillColor(bright ? kCountBrown : kGrey);
    buy_->setFillColor(bright ? kBuyGreen : kGrey);
}

// ---- the screen ----------------------------------------------------------------------------------

Screen::Screen(Runtime& rt, tieredlist::ListScreen& list) : rt_(&rt), list_(&list) {}

// Finds a row by its structure key, not its displayed title; null when there is none.
Row* Screen::row(std::string_view name) const {
    for (Row* r : rows_)
        if (r->name() == name) return r;
    return nullptr;
}

void Screen::reloadJustData(bool full) {
    // The header is reloaded in both modes, since a single purchase may complete a milestone.
    for (Row* r : rows_) r->reloadData(full);
    header_->reloadData();
}

void Screen::reloadBackgroundImageData() {
    // Skips the periodic recolouring while the group is at any other alpha. reloadJustData has no
    // such check and recolours regardless.
    if (group()->alpha != 1) return;
    for (Row* r : rows_) r->reloadItemBackground();
}

void Screen::buy(Row& row) {
    Runtime& rt = *rt_;
    // No price means locked. With 10 points required and 4 held, the message asks for 6 more; no
    // cookies are spent.
    if (!row.price()) {
        const double missing = row.record().friendCount.value_or(0) - friendPoints_;
        customalert::show(rt, kNeedPointsTitle, needPointsMessage(missing));
        soundmanager::playSound(rt, "notenough");
        shake::create(rt, {.duration = 0.2, .amount = 3, .group = row.group()});
        return;
    }
    const int steps = buyQuantity_;
    const std::string& name = row.name();
    // Each pass buys at most one, at the price the previous pass left behind. With a quantity of
    // 10 and cookies for 3, three are bought, the other passes buy nothing and the last one shows
    // the refusal.
    for (int step = 0; step < steps; ++step) {
        const bool final = step == steps - 1;
        // A copy, because the reload below replaces the row's price with that of the next
        // structure.
        const std::optional<double> price = row.price();
        if (price && *price <= game::getCookieCount(rt)) {
            // Sound and floating picture belong to the last pass, so buying many gives one of
            // each, and none when that pass cannot pay.
            if (final) {
                soundmanager::playSound(rt, "buy");
                shake::cancel(rt);
            }
            // One structure, all at once: its price, then the count bought and the count owned.
            game::modifyCookieCount(rt, -*price);
            if (final) tieredfloats::riseCopy(rt, *row.picture(), row.picture()->width(), row.picture()->height());
            settings::saveVar(rt, "StatTotalStructsBought", settings::loadNumber(rt, "StatTotalStructsBought", 0) + 1);
            bl::setQuantityOwned(rt, name, row.record().quantityOwned + 1);
            // Must follow the change of the owned count: it sets the price that the next pass
            // pays. Texts wait for the full reload after the loop.
            reloadJustData(false);
        } else if (final) {
            tieredfloats::refuse(rt, row.group(), tieredfloats::kNotEnoughCookies);
        }
        // Runs once per tap, even when the last pass could not pay, so structures bought by
        // earlier passes in the same tap still count.
        if (final) tieredbuildingscreen::recordLifetimeAndAchievements(rt, name, "Funnel_BuyFriendStruct_" + name);
    }
    // Now the texts catch up: count, price and output are redrawn once for the whole tap instead
    // of at every step.
    reloadJustData(true);
    reloadBackgroundImageData();
    game::recalculateCps(rt);
}

void Screen::openPicker() {
    soundmanager::playSound(*rt_, "click");
    Runtime* rt = rt_;
    // Taken now because the picker may close after this screen has gone; the id is checked before
    // this is used.
    const pf::ObjectId id = group()->id();
    (void)changebuyspeed::create(*rt_, {.onClose = [rt, id, this](const std::string&) {
                                     // Prices are per structure: nothing is redrawn.
                                     if (!alive(*rt, id)) return;
                                     // Read back from the saved setting instead of the callback's
                                     // argument, the same source create uses.
                                     buyQuantity_ = tieredprices::structureBuyQuantity(*rt);
                                     quantityLabel_->setText(quantityText(buyQuantity_));
                                 }});
}

void Screen::referralAnswered(bool ok) {
    // A failed reply leaves the saved count, and the locks that follow from it, as they were.
    if (!ok) return;
    friendPoints_ = friendbonusmanager::getReferCount(*rt_);
    points_->setText(pointsText(friendPoints_));
    // A full reload, since new Friend Points can open rows.
    friendbuildingupgradesscreen::reloadJustData(*rt_);
}

Screen& create(Runtime& rt) {
    Globals& gl = rt.globals();
    tieredlist::ListScreen& list = tieredlist::ListScreen::create(
        rt, {.moduleName = kModule,
             .side = screens::Side::Right,
             .refresh = [&rt] { friendbuildingupgradesscreen::reloadBackgroundImageData(rt); },
             .onBack = [&rt] { (void)screens::open(rt, "secondarystructscreen", screens::Side::Left); },
             .bottomSpace = kBottomSpace,
             .headerLine = false,
             .listTop = gl.minVisibleY + 60,
             .blocksWhileMoving = false});
    // The group owns the Screen from here on, so a live group id also vouches for the pointer kept
    // in Bound.
    Screen& s = list.group()->attach(std::make_unique<Screen>(rt, list));
    rt.get<Bound>() = {list.group()->id(), &s};

    // The buy quantity, the Friend Points and the player's code.
    s.buyQuantity_ = tieredprices::structureBuyQuantity(rt);
    // Must be read before the rows are first reloaded, because their locks compare against it. 1
    // stands in when nothing has been saved.
    s.friendPoints_ = settings::loadNumber(rt, friendbonusmanager::kCountKey, 1);
    if (settings::loadString(rt, friendbonusmanager::kCodeKey, "").empty())
        giveServerCode(rt, [](const std::string&) {});
    // The referral count; a reply for a screen that has gone changes nothing.
    const pf::ObjectId id = list.group()->id();
    // The reply captures the group's id next to the screen, and the id is tested first because the
    // screen may have been closed meanwhile.
    friendbonusmanager::downloadReferCount(rt, [&rt, id, &s](bool ok) {
        if (alive(rt, id)) s.referralAnswered(ok);
    });

    // The quantity button at the bottom left: it acts on the touch-down.
    s.quantity_ = display::newImageRect(rt, list.group(), "GameButtons_quantity.png", gl.menuCloseButtonSize,
                                        gl.menuCloseButtonSize);
    s.quantity_->x = gl.minVisibleX + gl.menuCloseButtonOffset;
    s.quantity_->y = gl.maxVisibleY - gl.menuCloseButtonOffset;
    s.quantity_->name = "quantityButton";
    s.quantity_->addTouchListener([&s](const pf::TouchEvent& e) {
        // Only the touch-down opens the picker, and only while the screen takes input; the
        // listener answers true for the other phases as well.
        if (e.phase == pf::Phase::Began && s.isActive()) s.openPicker();
        return true;
    });
    // The button says how many a BUY buys, as the other quantity buttons do.
    s.quantityLabel_ = display::newText(rt, list.group(),
                                        display::TextOptions{.text = quantityText(s.buyQuantity_),
                                                             .x = s.quantity_->x, .y = s.quantity_->y, .font = gl.FONT,
                                                             .fontSize = kQuantitySize, .align = pf::TextAlign::Center,
                                                             .color = gl.secText});
    s.quantityLabel_->name = "quantityLabel";
    // Leaves 6 free on either side of the label inside the button.
    display::shrinkToFit(s.quantityLabel_, gl.menuCloseButtonSize - 12);

    s.host_ = &tieredhost::Host::create(rt, {.form = tieredhost::findHostForm(kModule),
                                             .list = list.list(),
                                             .ready = [&s] { return s.isActive(); },
                                             .onChange = [&rt] {
                                                 // Sub-rows can change what the rows and milestones
                                                 // show. Going through the module functions means
                                                 // that nothing happens once the screen has gone.
                                                 friendbuildingupgradesscreen::reloadJustData(rt);
                                                 friendbuildingupgradesscreen::reloadBackgroundImageData(rt);
                                             }});

    // The list: the Friend Points, the header, then the five rows a pitch apart.
    s.points_ = display::newText(rt, &list.content(),
                                 display::TextOptions{.text = pointsText(s.friendPoints_), .x = kListWidth / 2,
                                                      .y = kPointsY, .font = gl.FONT, .fontSize = 20,
                                                      .align = pf::TextAlign::Center, .color = gl.priText});
    s.points_->name = "friendPoints";
    pf::Group* hg = centredItem(rt, list, kHeaderY, "friendHeader");
    s.header_ = &hg->attach(std::make_unique<Header>(rt, s, hg));
    double y = kHeaderY;
    for (const std::string& name : bl::externalFriendStructTable(rt)) {
        // Advances before placing, so the first row stands one pitch below the header.
        y += kPitch;
        pf::Group* rg = centredItem(rt, list, y, name);
        s.rows_.push_back(&rg->attach(std::make_unique<Row>(rt, s, rg, name)));
    }
    // y is now the last row's centre. With five rows it is about 76.3 + 5 * 85 = 501.3, so the
    // scroll height is 501.3 + 40.5 + 50 = 591.8.
    list.list()->setScrollHeight(y + kRowHeight / 2 + kBottomSpace);
    // Raised after the list is filled, button first and label second, so the label stays on top of
    // the button.
    s.quantity_->toFront();
    s.quantityLabel_->toFront();

    // Replaces the constructors' placeholder texts before the screen slides in. It needs the
    // header and the rows to exist.
    s.reloadJustData();
    list.startRefresh();
    s.animateOn();
    return s;
}

Screen* current(Runtime& rt) {
    const Bound& b = rt.get<Bound>();
    // The stored pointer is handed out only after the id check; callers must not keep it past the
    // screen's life.
    return alive(rt, b.group) ? b.screen : nullptr;
}

void reloadJustData(Runtime& rt, bool full) {
    if (Screen* s = current(rt)) s->reloadJustData(full);
}

void reloadBackgroundImageData(Runtime& rt) {
    if (Screen* s = current(rt)) s->reloadBackgroundImageData();
}

}  // namespace dd::friendbuildingupgradesscreen
