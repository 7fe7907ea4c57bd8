/*
 * Draws the gold versions as a grid of cells, and holds the picture, purchase and info text that
 * the list form uses too. A cell's reloadData caches the price and dark flag and rebuilds its ring
 * and price text; reloadItemBackground then applies the look from those cached values and the
 * current balance. The periodic refresh runs only the latter. A tap goes to the screen's buy,
 * which calls purchase and, on success, reloads every cell before the production figure is
 * recalculated and the burst shown. Cell positions come from index arithmetic that relies on the
 * order the keys are listed in.
 */
#include "core/listkit.h"
#include "tiered/goldupgradesscreen.h"

#include <memory>

#include "core/currencymanager.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/floats.h"
#include "core/globals.h"
#include "core/numberformat.h"
#include "core/particles.h"
#include "core/shake.h"
#include "core/soundmanager.h"
#include "core/spritemanager.h"
#include "core/tipjarmanager.h"
#include "core/utilities.h"
#include "platform/random.h"
#include "scene/balance.h"
#include "scene/rowparts.h"

namespace dd::goldupgradesscreen {
namespace {

namespace bl = buildingList;

const pf::Color kDarkRing{0.2f, 0.2f, 0.2f, 1};
const pf::Color kLockTint{0.55f, 0.55f, 0.55f, 1};
constexpr double kLockSize = 30;
const pf::Color kWhite{1, 1, 1, 1};
// Must equal the number of keys gridOrder puts before the super structures, because cellCentre and
// the heading in create both split the grid at this index. With another count, cells would land in
// the wrong section.
constexpr int kNamedCells = 45;
constexpr double kBadgeDx = 22, kBadgeDy = -24;  // from the picture's centre
constexpr double kTitleY = 26;

// A 20 pt white heading with its info icon just before it, the two centred together at y on a
// dark banner across the grid.
struct Heading {
    pf::Text* text;
    pf::Image* info;
};
// The icon takes 24 and the gap 6, so a text 170 wide makes a block of 200 that starts 100 left of
// the centre. The icon's centre is then 12 into the block and the text, anchored at its left edge,
// starts 30 into it. The text must be shrunk before its width is read.
Heading makeHeading(Runtime& rt, pf::Group* parent, const std::string& text, double y) {
    const Globals& gl = rt.globals();
    pf::Image* banner = display::newImageRect(rt, parent, "ButtonBlackBannerLarge.png", 260, 30);
    banner->x = tieredlist::kListWidth / 2;
    banner->y = y;
    banner->name = "headingBanner";
    pf::Text* t = display::newText(rt, parent,
                                   display::TextOptions{.text = text, .y = y, .font = gl.FONT, .fontSize = 20,
                                                        .color = {1, 1, 1, 1}});
    display::shrinkToFit(t, 200);
    const double iconGap = 24 + 6;
    const double left = tieredlist::kListWidth / 2 - (t->width() + iconGap) / 2;
    t->anchorX = 0;
    t->x = left + iconGap;
    pf::Image* info = display::newImageRect(rt, parent, "Info.png", 24, 24);
    info->x = left + 12;
    info->y = y;
    return {t, info};
}

}  // namespace

// ---- what both gold screens share -------------------------------------------------------------

GoldPicture::GoldPicture(Runtime& rt, pf::Group* group, const bl::StructureRecord& base) : rt_(&rt), group_(group) {
    // The picture has to exist before setPlatinum is called, since applyLook uses it without a
    // null test.
    picture_ = spritemanager::newFrameImage(rt, group_, spritemanager::getStructuresSheet(rt),
                                            spritemanager::getStructuresSheetImage(rt, base.imgName), base.imgW,
                                            base.imgH);
    picture_->name = "goldPicture";
    setPlatinum(false);
    pf::Random& random = *rt.services().random;
    const int reach = static_cast<int>(kSparkleReach);
    // Each star takes four draws in this order: x, y, scale, rotation. The scale runs from 0.5 to
    // 1, so a 20-wide star shows at 10 to 20.
    for (pf::Image*& s : sparkles_) {
        s = display::newImageRect(rt, group_, "shot-wand-star2.png", kSparkleSize, kSparkleSize);
        s->name = "sparkle";
        s->x = random.range(-reach, reach);
        s->y = random.range(-reach, reach);
        s->xScale = s->yScale = random.range(50, 100) / 100.0;
        s->rotation = random.range(1, 360);
    }
    // A lock on the silhouette, so a gold version out of reach reads as locked, not as a hole.
    lock_ = display::newImageRect(rt, group_, "GameButtons_locked.png", kLockSize, kLockSize);
    lock_->name = "goldLock";
    lock_->setFillColor(kLockTint);
    // Applied again because the call inside setPlatinum ran before the stars and the lock were
    // made; this one hides the lock on a picture that is not dark.
    applyLook();
}

// The ring is replaced on each call, even when the kind stays the same, so a pointer taken from
// ring() goes stale here. The new one is added on top of the group and must be sent to the back,
// or it would cover the picture and stars.
void GoldPicture::setPlatinum(bool platinum) {
    platinum_ = platinum;
    if (ring_) ring_->removeSelf();
    ring_ = spritemanager::newFrameImage(
        *rt_, group_, spritemanager::getStructureUpgradeSheets(*rt_, 0),
        spritemanager::getStructureUpgradeSheetsImage(*rt_, platinum ? kPlatinumRing : kGoldRing, 0), kRingSize,
        kRingSize);
    ring_->name = platinum ? "platinumRing" : "goldRing";
    ring_->toBack();
    applyLook();
}

void GoldPicture::setDark(bool dark) {
    dark_ = dark;
    applyLook();
}

// Derives the whole look from dark_ and platinum_, so the two setters can be called in either
// order. Dark wins over platinum, yet platinum_ is kept and its tint returns when the dark look
// ends.
void GoldPicture::applyLook() {
    if (dark_) {
        // The same image object switches between looks, so the monotone effect of the lit look has
        // to be replaced here.
        picture_->fillEffect = display::defaultFillEffect(*rt_);
        picture_->setFillColor({0, 0, 0, 1});
        ring_->setFillColor(kDarkRing);
    } else {
        picture_->fillEffect = "filter.monotone";
        picture_->fillEffectIntensity = 1;
        picture_->setFillColor(platinum_ ? kPlatinumTint : kGoldTint);
        ring_->setFillColor(kWhite);
    }
    // The null tests matter during construction, when the first call arrives before the stars and
    // the lock exist.
    for (pf::Image* s : sparkles_)
        if (s) s->isVisible = !dark_;
    if (lock_) lock_->isVisible = dark_;
}

// The picture gets a group of its own, so callers place it by moving that group while its parts
// stay centred on the origin. The group holds the object, and the returned reference is good only
// while the group lives.
GoldPicture& makeGoldPicture(Runtime& rt, pf::Group* parent, const bl::StructureRecord& base) {
    pf::Group* g = display::newGroup(rt, parent);
    g->name = "goldPictureGroup";
    return g->attach(std::make_unique<GoldPicture>(rt, g, base));
}

bl::StructureRecord& baseOf(Runtime& rt, const bl::StructureRecord& gold) {
    return bl::record(rt, bl::baseOfGold(gold.name));
}

// The super structures have their own tier number and their own test, so the general tier test is
// not asked about them.
bool wholeTierGold(Runtime& rt, const bl::StructureRecord& base) {
    return base.tierNumber == bl::kSuperTier ? bl::hasAllGoldForTierSuperStruct(rt, bl::kSuperTier)
                                             : bl::hasAllGoldForTier(rt, base.tierNumber);
}

// When tellsTierBoost is false the tier is not even looked up and the plain line is used.
std::string infoMessage(Runtime& rt, const bl::StructureRecord& gold, const bl::StructureRecord& base,
                        bool tellsTierBoost) {
    const bool tierBoost = tellsTierBoost && bl::hasAllGoldForTier(rt, base.tierNumber);
    return (tierBoost ? gold.infoTierBoost : gold.info) + "\n\n" + kKeepNote;
}

// The tests run in a fixed order, and the first that fails names the result: with no base
// structure owned and too few cookies the answer is NotOwned, so the caller stays silent instead
// of showing the refusal. Nothing is changed until all three have passed.
Purchase purchase(Runtime& rt, bl::StructureRecord& gold, double piggyBankGift) {
    if (gold.bought == 1) return Purchase::AlreadyBought;
    const double balance = currencymanager::getCurrencyAvailableHard(rt);
    const double price = gold.cost;
    const bool owned = baseOf(rt, gold).quantityOwned > 0;
    if (!owned) return Purchase::NotOwned;
    // A balance equal to the price is enough. Written as a negated comparison, it also refuses
    // when either number is NaN, where price > balance would be false and let the purchase
    // through.
    if (!(price <= balance)) return Purchase::Short;
    soundmanager::playSound(rt, "buy");
    shake::cancel(rt);
    // The purchase itself, all at once: the price, the gold version and its key, the piggy bank.
    currencymanager::modifyCurrencyAvailableHard(rt, -price);
    bl::setBought(rt, gold.name);
    tipjarmanager::increaseTipJarValue(rt, piggyBankGift);
    game::reloadDarkBannerHardCurrency(rt);
    return Purchase::Bought;
}

// ---- the grid ---------------------------------------------------------------------------------

std::vector<std::string> gridOrder(Runtime& rt) {
    std::vector<std::string> order;
    for (const std::string& s : bl::tieredStructureTable(rt)) order.push_back(bl::goldKeyOf(s));
    for (const std::string& s : bl::superStructTable(rt)) order.push_back(bl::goldKeyOf(s));
    return order;
}

// Adding 2 before the integer division rounds up to whole rows: 47 / 3 = 15 rows, so the next row
// would be at 80 + 85 * 15 = 1355 and the heading stands at 1397.5.
double superHeadingY() {
    const double nextRow = kFirstRowY + kRowPitch * ((kNamedCells + 2) / 3);
    return nextRow + kSuperHeadingGap;
}

// Cell 44 is in column 2 of row 14, at (250, 1270). Cell 45 starts the super section afresh at
// column 0, at (60, 1461.5), and cell 54 falls at (60, 1716.5).
pf::Point cellCentre(int index) {
    if (index < kNamedCells) return {kColumns[index % 3], kFirstRowY + kRowPitch * (index / 3)};
    const int i = index - kNamedCells;
    return {kColumns[i % 3], superHeadingY() + kSuperFirstRowGap + kRowPitch * (i / 3)};
}

std::string titleInfoMessage() {
    return "The Gold version of a Structure will give a 10% boost for every Structure owned (ex. if you have 60 "
           "Bakers, all Bakers get a 600% boost).\n\nGetting the Gold version of all Structures in a Tier will give "
           "you Platinum Structures that give 10x the boost!";
}

std::string superInfoMessage() {
    return "The Gold version of a Super Structure will give a 10% boost for every Super Structure owned (ex. if you "
           "have 60 Super Grandmas, all Super Grandmas get a 600% boost).\n\nGetting the Gold version of all Super "
           "Structures will give you Platinum Super Structures that give 10x the boost!";
}

// name_, gold_ and base_ each depend on the one before, and the class declares them in that order;
// moving the declarations would read a member before it is set.
GoldCell::GoldCell(Runtime& rt, Screen& screen, pf::Group* group, std::string goldKey, bool isNew)
    : rt_(&rt),
      screen_(&screen),
      group_(group),
      name_(std::move(goldKey)),
      gold_(&bl::record(rt, name_)),
      base_(&baseOf(rt, *gold_)) {
    const Globals& gl = rt.globals();
    group_->name = "cell" + name_;
    picture_ = &makeGoldPicture(rt, group_, *base_);
    picture_->group()->y = kPictureDy;

    if (isNew && gl.showNewBadges) {
        // 22 right of the cell's centre and 34 above it (-10 - 24), at the picture's upper right.
        badge_ = listkit::newBadgeAt(rt, group_, kBadgeDx, kPictureDy + kBadgeDy);
        showPop(rt, badge_, {.time = 400});
    }

    button_ = display::newGroup(rt, group_);
    button_->name = "buy" + name_;
    button_->y = kButtonDy;
    buttonPicture_ = display::newImageRect(rt, button_, "GenericButton.png", 90, 35);
    buttonPicture_->xScale = buttonPicture_->yScale = kButtonScale;
    buttonPicture_->name = "buyButton";
    priceGroup_ = display::newGroup(rt, button_);
    priceGroup_->name = "price";

    Screen* s = screen_;
    tieredrows::onTapOrDrag(button_, [s] { return s->isActive(); }, [s, this] { s->buy(*this); });
}

void GoldCell::reloadData() {
    Runtime& rt = *rt_;
    // The platinum test and the ring (the picture's tint follows).
    picture_->setPlatinum(wholeTierGold(rt, *base_));
    // The price shown, and the dark look while none of the base is owned.
    if (gold_->bought == 1) {
        shownPrice_.reset();
    } else {
        shownPrice_ = gold_->cost;
    }
    forceDark_ = base_->quantityOwned == 0;
    // A new price text, centred on the button.
    while (priceGroup_->numChildren() > 0) priceGroup_->child(0)->removeSelf();
    // The text it pointed to went with the children just removed, so the pointer must not outlive
    // them; it stays null for a bought version.
    price_ = nullptr;
    // Back to 0 before measuring, so the horizontal offset found below is the full x to set and
    // not an addition to the last one.
    priceGroup_->x = 0;
    priceGroup_->xScale = priceGroup_->yScale = kPriceScale;
    if (shownPrice_) {
        pf::Group* g = display::newGroup(rt, priceGroup_);
        price_ = &helper::makeCurrencyText(rt, g, "rainbow", "", numberformat::formatNumber(*shownPrice_));
        const pf::Bounds b = g->contentBounds();
        const pf::Bounds on = buttonPicture_->contentBounds();
        // Half the difference of the edge sums is the distance between the two centres: a button
        // from 120 to 190 and a text from 130 to 200 give (310 - 330) / 2 = -10.
        priceGroup_->x = ((on.xMin + on.xMax) - (b.xMin + b.xMax)) / 2;
        const double dy = ((on.yMin + on.yMax) - (b.yMin + b.yMax)) / 2;
        priceGroup_->y = dy - 1;
    } else {
        display::newText(rt, priceGroup_, display::TextOptions{.text = "", .font = rt.globals().FONT});
    }
}

void GoldCell::reloadItemBackground() {
    const Globals& gl = rt_->globals();
    picture_->setDark(forceDark_);
    if (forceDark_) {
        button_->isVisible = false;
        return;
    }
    // This test also guards price_, which is null when there is no price; the colour changes below
    // rely on it.
    if (!shownPrice_) {
        button_->isVisible = false;
        return;
    }
    button_->isVisible = true;
    if (currencymanager::getCurrencyAvailableHard(*rt_) < *shownPrice_) {
        price_->setTextColor(static_cast<float>(gl.cantAffordRedText), 0, 0);
    } else {
        price_->setTextColor(gl.secText.r, gl.secText.g, gl.secText.b);
    }
}

// Needs the full gold key, as made by goldKeyOf; any other name gives nullptr.
GoldCell* Screen::cell(std::string_view goldKey) const {
    for (GoldCell* c : cells_)
        if (c->name() == goldKey) return c;
    return nullptr;
}

// The data pass has to come before the look pass, which reads the cached price and dark flag and
// the new price text.
void Screen::reloadAll() {
    for (GoldCell* c : cells_) c->reloadData();
    reloadItemBackgrounds();
}

void Screen::reloadItemBackgrounds() {
    for (GoldCell* c : cells_) c->reloadItemBackground();
}

// The offset is negative because the content moves up: -(1397.5 - 26) = -1371.5, which puts the
// super heading at y 26, where the top heading stands unscrolled.
void Screen::scrollToSuper() { list_->list()->setScrollPosition(0, -(superHeadingY() - kTitleY)); }

// Every cell is reloaded because one purchase can do more than mark its own cell: the lower
// balance can turn other prices red, and the last gold version of a tier turns all its cells
// platinum.
void Screen::buy(GoldCell& cell) {
    Runtime& rt = *rt_;
    switch (purchase(rt, cell.gold())) {
        case Purchase::Bought: {
            reloadAll();
            game::recalculateCps(rt);
            const pf::Point at = tieredrows::centreOf(cell.buttonPicture());
            helper::showParticleExplosion(rt, "rainbow", at.x, at.y);
            return;
        }
        case Purchase::Short: tieredfloats::refuse(rt, cell.group(), tieredfloats::kNotEnoughRainbow); return;
        case Purchase::NotOwned:
        case Purchase::AlreadyBought: return;
    }
}

Screen& create(Runtime& rt) {
    tieredlist::ListScreenDef def = tieredlist::tabTargetDef(rt, "goldupgradesscreen",
                                                             &tieredlist::ScrollMemory::lastGoldStructScrollY);
    // Options must be set before the definition is moved into the list screen on the next line.
    def.headerLine = false;
    tieredlist::ListScreen& list = tieredlist::ListScreen::create(rt, std::move(def));
    Screen& s = list.own(std::make_unique<Screen>(rt, list), [](Screen& own) { own.reloadItemBackgrounds(); });
    s.bar_ = list.buildTabBar("goldupgradesscreen");

    pf::Group& grid = list.content();
    // The stored handlers capture rt and s by reference, which binds them to the runtime and
    // screen themselves, not to this local lambda, so they stay usable after create returns. The
    // title and message are moved into the handler and are fixed from then on.
    auto info = [&rt, &s](pf::Image* icon, std::string title, std::string message) {
        tieredrows::onTapOrDrag(icon, [&s] { return s.isActive(); },
                                [&rt, title = std::move(title), message = std::move(message)] {
                                    soundmanager::playSound(rt, "click");
                                    customalert::show(rt, title, message);
                                });
    };
    const Heading top = makeHeading(rt, &grid, kTitle, kTitleY);
    s.title_ = top.text;
    s.title_->name = "goldTitle";
    s.titleInfo_ = top.info;
    s.titleInfo_->name = "goldTitleInfo";
    info(s.titleInfo_, kTitle, titleInfoMessage());

    const std::vector<std::string> order = gridOrder(rt);
    for (std::size_t i = 0; i < order.size(); ++i) {
        // The super heading is made just before the first super cell, so its pointers are set only
        // if the order reaches this index.
        if (static_cast<int>(i) == kNamedCells) {
            const Heading h = makeHeading(rt, &grid, kSuperTitle, superHeadingY());
            s.superTitle_ = h.text;
            s.superTitle_->name = "goldSuperTitle";
            s.superInfo_ = h.info;
            s.superInfo_->name = "goldSuperInfo";
            info(s.superInfo_, kSuperTitle, superInfoMessage());
        }
        pf::Group* g = display::newGroup(rt, &grid);
        const pf::Point c = cellCentre(static_cast<int>(i));
        g->x = c.x;
        g->y = c.y;
        // The tier is read from the base structure's record; the badge also needs showNewBadges,
        // which the cell checks itself.
        const bool isNew = bl::record(rt, bl::baseOfGold(order[i])).tierNumber == 9;
        s.cells_.push_back(&g->attach(std::make_unique<GoldCell>(rt, s, g, order[i], isNew)));
    }
    const pf::Point last = cellCentre(static_cast<int>(order.size()) - 1);
    // The content ends at the lower edge of the last button: 1716.5 + 26 + 14.875 = 1757.375 with
    // 55 cells, plus the bottom space. The cells are placed directly in the content, so the height
    // is set by hand.
    list.list()->setScrollHeight(last.y + kButtonDy + 35 * kButtonScale / 2 + tieredlist::kBottomSpace);

    // Fills in prices and looks before the tab is opened; a cell that has not been reloaded has no
    // price and hides its button.
    s.reloadAll();
    list.openTabTarget();
    return s;
}

}  // namespace dd::goldupgradesscreen
