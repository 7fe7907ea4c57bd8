/*
 * Builds a scrolling list that sells gold versions one row each and keeps the rows' looks in step
 * with the player's Rainbow Cookies. The rows are laid out in list order and fully reloaded before
 * the tab opens. A row refreshes in two steps: reloadData caches the price and the dark flag from
 * the records, then reloadItemBackground turns those cached values and the current balance into
 * visibility, text and colour. The periodic refresh runs the second step alone, so a changed
 * record shows only after the next reloadAll. A successful purchase ends in such a full reload.
 */
#include "tiered/goldupgradeslistscreen.h"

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

namespace dd::goldupgradeslistscreen {
namespace {

namespace bl = buildingList;
namespace gold = goldupgradesscreen;

constexpr double kPictureX = 38;
constexpr double kTitleX = 80, kTitleY = 18, kTitleWidth = 195;
constexpr double kPriceIconX = 88, kPriceY = 46, kPriceX = 100;
constexpr double kBuyX = 250, kBuyY = 46;
// The icon is 24 wide, so its left edge is at 294 - 12 = 282. A title of full width ends at 80 +
// 195 = 275 and a centred bought text at 177 + 100 = 277, both short of it.
constexpr double kInfoX = 294, kInfoY = 16;
// Centred texts stand in the room right of the picture: up to the info icon on a bought row,
// across the whole row once the info icon is hidden on a dark one.
constexpr double kBoughtCentreX = 177, kBoughtWidth = 200;
// Spans 190 - 114 = 76 to 190 + 114 = 304, over the place of the info icon, which fits only
// because the dark look hides that icon.
constexpr double kDarkCentreX = 190, kDarkWidth = 228;

}  // namespace

std::vector<std::string> listOrder(Runtime& rt) {
    std::vector<std::string> order;
    // The tier filter drops entries without reordering the rest, so a row's index here differs
    // from its cell index in the grid.
    for (const std::string& s : bl::tieredStructureTable(rt))
        if (bl::record(rt, s).tierNumber <= 8) order.push_back(bl::goldKeyOf(s));
    for (const std::string& s : bl::superStructTable(rt)) order.push_back(bl::goldKeyOf(s));
    return order;
}

// The members initialise in the order the class declares them: name_ must come before gold_, which
// is looked up by it, and gold_ before base_, which is found from it.
GoldRow::GoldRow(Runtime& rt, Screen& screen, pf::Group* group, std::string goldKey)
    : rt_(&rt),
      screen_(&screen),
      group_(group),
      name_(std::move(goldKey)),
      gold_(&bl::record(rt, name_)),
      base_(&gold::baseOf(rt, *gold_)) {
    const Globals& gl = rt.globals();
    group_->name = "row" + name_;
    background_ = tieredrows::newRowBackground(rt, group_, tieredlist::kRowWidth, kRowHeight);

    picture_ = &gold::makeGoldPicture(rt, group_, *base_);
    picture_->group()->x = kPictureX;
    picture_->group()->y = kRowHeight / 2;

    title_ = display::newText(rt, group_,
                              display::TextOptions{.text = gold_->displayName, .font = gl.FONT,
                                                   .fontSize = gl.chunkTitleSize, .color = gl.priText});
    title_->name = "title";
    setTitle(gold_->displayName, gl.chunkTitleSize, false, kTitleY);

    priceIcon_ = display::newImageRect(rt, group_, "Cookie_goldchip.png", 17, 17);
    priceIcon_->x = kPriceIconX;
    priceIcon_->y = kPriceY;
    priceIcon_->name = "priceIcon";
    priceText_ = display::newText(rt, group_,
                                  display::TextOptions{.text = "", .x = kPriceX, .y = kPriceY, .font = gl.FONT,
                                                       .fontSize = gl.chunkCostSize, .color = gl.secText});
    priceText_->name = "priceText";

    const tieredrows::WideBuy buy = tieredrows::makeWideBuy(rt, group_, "buy" + name_);
    buy_ = buy.group;
    buyLabel_ = buy.label;
    buy_->x = kBuyX;
    buy_->y = kBuyY;

    info_ = display::newImageRect(rt, group_, "Info.png", 24, 24);
    info_->x = kInfoX;
    info_->y = kInfoY;
    info_->name = "info" + name_;

    // The handlers keep plain pointers to the screen and this row, so both must stay at their
    // addresses as long as the buttons can be tapped.
    Screen* s = screen_;
    auto active = [s] { return s->isActive(); };
    tieredrows::onTapOrDrag(buy_, active, [s, this] { s->buy(*this); });
    tieredrows::onTapOrDrag(info_, active, [s, this] { s->info(*this); });
}

// Text, size and fit are redone only when the text or size differs from the one asked for, while
// the anchor and position are set on each call, because the looks share this one text object.
void GoldRow::setTitle(const std::string& text, double size, bool centred, double y) {
    if (title_->text() != text || title_->style().fontSize != size) {
        title_->setText(text);
        title_->setFontSize(size);
        display::shrinkToFit(title_, text == kDarkTitle ? kDarkWidth : centred ? kBoughtWidth : kTitleWidth);
    }
    title_->anchorX = centred ? 0.5 : 0;
    title_->x = !centred ? kTitleX : text == kDarkTitle ? kDarkCentreX : kBoughtCentreX;
    title_->y = y;
}

void GoldRow::reloadData() {
    // The price shown, and the dark look while none of the base is owned.
    if (gold_->bought == 1) {
        // An empty price is how reloadItemBackground recognises a bought row.
        shownPrice_.reset();
    } else {
        shownPrice_ = gold_->cost;
    }
    forceDark_ = base_->quantityOwned == 0;
    // The price text beside the Rainbow Cookie icon.
    priceText_->setText(shownPrice_ ? numberformat::formatNumber(*shownPrice_) : std::string("Bought"));
}

void GoldRow::reloadItemBackground() {
    const Globals& gl = rt_->globals();
    picture_->setDark(forceDark_);
    const bool bought = !shownPrice_;
    // Dark is tested before bought: a gold version already bought shows the dark look while the
    // count of its base structure is 0.
    if (forceDark_) {
        for (pf::DisplayObject* o : {static_cast<pf::DisplayObject*>(buy_), static_cast<pf::DisplayObject*>(priceIcon_),
                                     static_cast<pf::DisplayObject*>(priceText_), static_cast<pf::DisplayObject*>(info_)})
            o->isVisible = false;
        tieredrows::setDark(background_, true);
        setTitle(kDarkTitle, gl.chunkTitleSize + 2, true, kRowHeight / 2);
        return;
    }
    // From here on the looks must undo the dark one, which hid these four objects. A look that
    // left one out would keep whatever the previous look had set.
    info_->isVisible = true;
    buy_->isVisible = !bought;
    priceIcon_->isVisible = !bought;
    priceText_->isVisible = true;
    if (bought) {
        tieredrows::setDark(background_, false);
        setTitle(gold_->displayName, 22, true, 24);
        // reloadData writes "Bought" into this text, and this replaces it; the test spares the
        // periodic refresh from setting the same text again.
        if (priceText_->text() != kBoughtText) priceText_->setText(kBoughtText);
        priceText_->anchorX = 0.5;
        priceText_->x = kBoughtCentreX;
        priceText_->y = 50;
        priceText_->setFillColor(gl.secText);
        return;
    }
    setTitle(gold_->displayName, gl.chunkTitleSize, false, kTitleY);
    priceText_->anchorX = 0;
    priceText_->x = kPriceX;
    priceText_->y = kPriceY;
    // Strictly less, to agree with the purchase rule: a balance of 300 against a price of 300 is
    // affordable, 299 is not. The price has a value here because the bought rows have returned
    // above.
    const bool short_ = currencymanager::getCurrencyAvailableHard(*rt_) < *shownPrice_;
    tieredrows::setDark(background_, short_);
    priceText_->setFillColor(short_ ? pf::Color{static_cast<float>(gl.cantAffordRedText), 0, 0, 1} : gl.secText);
}

// Only a gold record that has a secretLetter can show the tier-boost line; the others keep their
// plain info.
std::string GoldRow::infoMessage() const {
    return goldupgradesscreen::infoMessage(*rt_, *gold_, *base_, gold_->secretLetter.has_value());
}

GoldRow* Screen::row(std::string_view goldKey) const {
    for (GoldRow* r : rows_)
        if (r->name() == goldKey) return r;
    return nullptr;
}

void Screen::reloadAll() {
    for (GoldRow* r : rows_) r->reloadData();
    reloadItemBackgrounds();
}

void Screen::reloadItemBackgrounds() {
    for (GoldRow* r : rows_) r->reloadItemBackground();
}

// All rows reload, not just the one bought, since the smaller balance may put other prices out of
// reach. The unowned and already bought cases end without a sound or message.
void Screen::buy(GoldRow& row) {
    Runtime& rt = *rt_;
    switch (gold::purchase(rt, row.gold())) {
        case gold::Purchase::Bought: {
            reloadAll();
            game::recalculateCps(rt);
            const pf::Point at = tieredrows::centreOf(row.buyLabel());
            helper::showParticleExplosion(rt, "rainbow", at.x, at.y);
            return;
        }
        case gold::Purchase::Short: tieredfloats::refuse(rt, row.group(), tieredfloats::kNotEnoughRainbow); return;
        case gold::Purchase::NotOwned:
        case gold::Purchase::AlreadyBought: return;
    }
}

void Screen::info(GoldRow& row) {
    soundmanager::playSound(*rt_, "click");
    customalert::show(*rt_, row.gold().displayName, row.infoMessage());
}

Screen& create(Runtime& rt) {
    tieredlist::ListScreenDef def = tieredlist::tabTargetDef(rt, "goldupgradeslistscreen",
                                                             &tieredlist::ScrollMemory::lastGoldStructScrollY);
    def.hiddenWordName = "goldupgradesscreen";
    def.headerLine = false;
    tieredlist::ListScreen& list = tieredlist::ListScreen::create(rt, std::move(def));
    Screen& s = list.own(std::make_unique<Screen>(rt, list), [](Screen& own) { own.reloadItemBackgrounds(); });
    s.bar_ = list.buildTabBar("goldupgradeslistscreen");

    const std::vector<std::string> order = listOrder(rt);
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Positions are row centres: 48, 133, 218 and so on. With rows 68 high at a pitch of 85, a
        // gap of 17 is left between them.
        pf::Group* g = list.addItemAt(kFirstRowY + kRowPitch * static_cast<double>(i), kRowHeight);
        s.rows_.push_back(&g->attach(std::make_unique<GoldRow>(rt, s, g, order[i])));
    }
    list.finishList();

    // Must follow the loop: until reloadData has run, a row has no price and would pass for
    // bought.
    s.reloadAll();
    list.openTabTarget();
    return s;
}

}  // namespace dd::goldupgradeslistscreen
