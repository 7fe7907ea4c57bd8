/*
 * Fills a shop list with one row per dessert and a header of category badges, and handles the
 * buying of a dessert. The dessert records hold the state: rows and badges only mirror them, so
 * each change is written to a record first and then drawn again through reloadRow and
 * recountHeader. The shared shop list drives the code through the callbacks set in the
 * constructor, which cover a purchase, a tap on a finished row, recolouring and the moment before
 * the list is shown. The header must exist before the first recount, because recounting writes
 * into the texts and bars that buildHeader stores.
 */
#include "shops/commoncookiesscreen.h"

#include <cmath>
#include <memory>

#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/settings.h"
#include "core/shake.h"
#include "core/soundmanager.h"
#include "core/spritemanager.h"
#include "core/tipjarmanager.h"
#include "platform/engine.h"
#include "scene/game.h"

namespace dd::commoncookiesscreen {
namespace {

constexpr double kFramedPictureSize = 46;
// A flat amount for each dessert, whatever it cost and whatever sale is on.
constexpr double kJarPerDessert = 50;
constexpr double kOutlineWidth = 2;
// Badges 51 wide at steps of 56 leave a gap of 5 between neighbours, so the step has to stay
// larger than the size.
constexpr double kBadgeStep = 56, kBadgeSize = 51, kBadgeRadius = 10;
constexpr double kBadgeBarW = 35, kBadgeBarH = 5;
const pf::Color kUnboughtTint{0.2f, 0.2f, 0.2f, 1};

}  // namespace

const std::array<Category, 5>& categories() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. The position of an entry is also its index in badges_, which means a new category
    // needs both array sizes changed as well as the centring in buildHeader.
    static const std::array<Category, 5> kCategories = {{
        {"cookies", "Cookies", pf::Color::rgb255(163, 232, 103)},
        {"cakes", "Cakes", pf::Color::rgb255(127, 205, 253)},
        {"brownies", "Brownies", pf::Color::rgb255(249, 221, 80)},
        {"pastries", "Pastries", pf::Color::rgb255(247, 114, 114)},
        {"donuts", "Donuts", pf::Color::rgb255(186, 151, 255)},
    }};
    return kCategories;
}

std::string_view categoryOf(const cookieList::CookieRecord& r) {
    // The view may point into the record's own text, so use it before that record changes or goes
    // away.
    return r.category.empty() ? std::string_view("cookies") : std::string_view(r.category);
}

cookieList::Completion completion(Runtime& rt, std::string_view categoryKey) {
    cookieList::Completion c = cookieList::getCategoryCompletion(rt, categoryKey);
    // Records with an empty category are counted under their own empty key, while categoryOf
    // treats them as cookies. Adding both keeps the header in line with the row outlines: 3 of 10
    // named and 2 of 6 unnamed show as 5 of 16.
    if (categoryKey == "cookies") {
        const cookieList::Completion unnamed = cookieList::getCategoryCompletion(rt, "");
        c.bought += unnamed.bought;
        c.total += unnamed.total;
    }
    return c;
}

double price(Runtime& rt, const cookieList::CookieRecord& r) {
    // Rounding down comes after the sale factor: a cost of 15 at a factor of 0.5 is 7.5 and sells
    // for 7. A result below 1 becomes 0.
    return std::floor(r.cost * shops::saleAmount(rt, "EpicCookieSale"));
}

std::string infoText(Runtime& rt, const cookieList::CookieRecord& r) {
    // The boosts are read at the moment of the call, so a text already on a row keeps the old
    // value until the row's info is written again.
    const double value = r.value * rt.globals().showcaseBoost * game::getCookieValueBoosts(rt);
    // The collect count can hold a fraction, and rounding up makes a started one count: 2.25 is
    // formatted as 3.
    return "Collected: " + helper::formatNumber(std::ceil(r.collectCount), "Long") + "\nValue: +" +
           helper::formatNumber(value, "Short");
}

// ---- the list ------------------------------------------------------------------------------------

List::List(Runtime& rt, shops::ShopList& list) : rt_(&rt), list_(&list) {
    // The callbacks keep a bare pointer to this object, so it must live as long as the list can
    // call them. That is why create attaches it to the list's own view.
    list.setPurchase([this](shops::ChunkRow& row) { purchase(row); });
    list.setFinishedAttempt([this](shops::ChunkRow& row) { alreadyBought(row); });
    list.setReloadItemBackground([this](shops::ChunkRow& row) {
        // Bought rows are left as they are.
        if (!row.finished()) row.colourPrice(game::getCookieCount(*rt_));
    });
    // Collects rose on the field while the panel was closed: the info lines catch up first.
    list.setBeforeShow([this] {
        // Only the info text is rewritten here. Tint, price and finished mark stay as the last
        // reloadRow left them, so a change to those needs reloadData.
        const auto& rows = list_->rows();
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            (*it)->setInfo(infoText(*rt_, cookieList::record(*rt_, (*it)->name())));
    });

    buildHeader();
    for (const std::string& key : cookieList::masterCookieOrder(rt)) {
        const cookieList::CookieRecord& r = cookieList::record(rt, key);
        shops::ChunkRow& row = list.addRow(shops::ChunkRowDef{.name = r.name,
                                                              .displayName = r.displayName,
                                                              .sheet = spritemanager::getCookieSheet(rt, r.sheetNumber),
                                                              .frame = spritemanager::getCookieSheetImage(rt, r.imgName, r.sheetNumber),
                                                              .framedPictureSize = kFramedPictureSize,
                                                              .currencyIcon = "normal",
                                                              .canFinish = true});
        const std::string_view category = categoryOf(r);
        // A category that matches no entry leaves the outline colour as the row was built.
        for (const Category& c : categories())
            if (category == c.key) row.background()->setStrokeColor(c.colour);
        row.background()->strokeWidth = kOutlineWidth;
        // A dessert has no level to show: its row has no bar.
        row.bar().group()->isVisible = false;
        row.barLabel()->isVisible = false;
        reloadRow(row);
    }
    list.finishRows();
    // Until this call the badges show their starting "0/0" and a bar at full width.
    recountHeader();
}

List& create(Runtime& rt, const ListDef& def) {
    shops::ShopList& list = shops::makeShopList(
        rt, shops::placedAt(def, {.name = "commoncookiesscreen", .vibrateOnRelease = true}));
    // Ownership of the List passes to the view, so the returned reference is good only as long as
    // the view is.
    return list.view()->attach(std::make_unique<List>(rt, list));
}

// The header: a row-shaped card with a badge per category, each naming it and counting its
// bought desserts over a thin bar.
void List::buildHeader() {
    Runtime& rt = *rt_;
    pf::Engine& e = rt.engine();
    const Globals& gl = rt.globals();
    header_ = list_->addHeader("categoryHeader");
    pf::Shape* card = e.newRoundedRect(header_, 0, 0, shops::kRowWidth, shops::kRowHeight, 10);
    card->name = "headerBackground";
    card->setFillColor(shops::rowColour());
    for (std::size_t i = 0; i < categories().size(); ++i) {
        const Category& c = categories()[i];
        pf::Group* badge = display::newGroup(rt, header_);
        badge->name = std::string("badge_") + c.key;
        // Index 2 is the middle of five, so the badges stand at -112, -56, 0, 56 and 112 around
        // the header's centre.
        badge->x = (static_cast<double>(i) - 2) * kBadgeStep;
        pf::Shape* square = e.newRoundedRect(badge, 0, 0, kBadgeSize, kBadgeSize, kBadgeRadius);
        square->name = "badgeBackground";
        square->setFillColor(c.colour);
        pf::Text* name = display::newText(rt, badge,
                                          display::TextOptions{.text = c.name, .y = -15, .font = gl.FONT,
                                                               .fontSize = 11, .align = pf::TextAlign::Center,
                                                               .color = pf::Color{0, 0, 0, 0.3f}});
        name->name = "badgeName";
        // Only the parts that change are remembered. The engine objects stay in the badge group,
        // and these plain pointers let recountHeader reach them.
        Badge& b = badges_[i];
        b.count = display::newText(rt, badge,
                                   display::TextOptions{.text = "0/0", .y = 2, .font = gl.FONT, .fontSize = 16,
                                                        .align = pf::TextAlign::Center,
                                                        .color = pf::Color{1, 1, 1, 0.8f}});
        b.count->name = "badgeCount";
        pf::Shape* track = e.newRect(badge, 0, 17, kBadgeBarW, kBadgeBarH);
        track->name = "badgeBarTrack";
        track->setFillColor(pf::Color{0, 0, 0, 0.15f});
        // The bar starts at the track's left edge, -17.5, and the left anchor set below keeps that
        // edge fixed, so a change of width moves only the right end. It has the track's own
        // translucent black, and the filled part stands out because the two layers darken each
        // other.
        b.fill = e.newRect(badge, -kBadgeBarW / 2, 17, kBadgeBarW, kBadgeBarH);
        b.fill->name = "badgeBar";
        b.fill->anchorX = 0;
        b.fill->setFillColor(pf::Color{0, 0, 0, 0.15f});
    }
}

void List::recountHeader() {
    for (std::size_t i = 0; i < categories().size(); ++i) {
        const cookieList::Completion c = completion(*rt_, categories()[i].key);
        Badge& b = badges_[i];
        const std::string text = std::to_string(c.bought) + "/" + std::to_string(c.total);
        // An unchanged text is left alone, so a purchase rewrites only the badge it affects.
        if (b.count->text() != text) b.count->setText(text);
        // An empty category gives 0 instead of a division by zero. With 4 of 16 bought the share
        // is 0.25 and the bar becomes 35 x 0.25 = 8.75 wide.
        const double filled = c.total > 0 ? static_cast<double>(c.bought) / c.total : 0;
        b.fill->setSize(kBadgeBarW * filled, kBadgeBarH);
        b.fill->isVisible = filled > 0;
    }
}

void List::reloadData() {
    const auto& rows = list_->rows();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) reloadRow(**it);
    // Recolouring waits until each row has its new price, because the colour is chosen from the
    // price.
    list_->reloadBackgroundImageData();
    recountHeader();
}

void showDessert(Runtime& rt, shops::ChunkRow& row, InfoText info) {
    const cookieList::CookieRecord& r = cookieList::record(rt, row.name());
    // Only the exact value 1 counts as bought. Tint and finished mark are set in both cases, so a
    // row also returns to its unbought look if the record does.
    const bool bought = r.bought == 1;
    row.picture()->setFillColor(bought ? pf::Color{1, 1, 1, 1} : kUnboughtTint);
    row.setInfo(info(rt, r));
    row.setFinished(bought);
    // A bought row keeps its last stored price, since nothing below runs for it.
    if (bought) return;
    // The cost is stored first because redrawPrice takes no amount and draws from what the row
    // holds.
    row.setCost(price(rt, r));
    row.redrawPrice();
    row.showBuying(true);
}

// Neither the price colour nor the header is touched here, so purchase and reloadData follow this
// call with both.
void List::reloadRow(shops::ChunkRow& row) { showDessert(*rt_, row, infoText); }

// ---- buying --------------------------------------------------------------------------------------

void answerBought(Runtime& rt, const shops::ChunkRow& row) {
    // Only a sound and a message: no cookies, record or statistic change on this path.
    soundmanager::playSound(rt, "notenough");
    customalert::show(rt, kBoughtTitle, "You've already purchased the " + row.displayName() + " cookie.");
}

void List::alreadyBought(shops::ChunkRow& row) { answerBought(*rt_, row); }

// The steps in their order. Each runs in its own error boundary, so a display refresh that fails
// never keeps the purchase from its other steps: the cookies, the dessert and its key, the
// statistic and the piggy bank always change together.
void List::purchase(shops::ChunkRow& row) {
    Runtime& rt = *rt_;
    pf::Engine& e = rt.engine();
    // The charge is the price stored on the row, not one worked out afresh, so the player pays
    // what the row was last given even if the sale factor has changed since.
    const double cost = row.cost();
    const std::string key = row.name();
    e.guard("dessert purchase: sound", [&] { list_->purchaseSound(); });
    e.guard("dessert purchase: shake", [&] { shake::cancel(rt); });
    e.guard("dessert purchase: cookies", [&] { game::modifyCookieCount(rt, -cost); });
    e.guard("dessert purchase: piggy bank", [&] { tipjarmanager::increaseTipJarValue(rt, kJarPerDessert); });
    // This has to come before the row and header steps, which read the bought state back from the
    // record. Drawn earlier, the row would still offer its button and the badge would miss this
    // dessert.
    e.guard("dessert purchase: bought", [&] { cookieList::setBought(rt, key, true); });
    e.guard("dessert purchase: burst", [&] { list_->purchaseBurst(row); });
    e.guard("dessert purchase: row", [&] { reloadRow(row); });
    // The balance has dropped, so other rows may now be out of reach and the whole list is
    // recoloured, not just this row.
    e.guard("dessert purchase: colours", [&] { list_->reloadBackgroundImageData(); });
    e.guard("dessert purchase: header", [&] { recountHeader(); });
    e.guard("dessert purchase: statistic", [&] {
        // A save without this key counts from 0, so the first purchase stores 1.
        settings::saveVar(rt, "StatTotalCookiesBought", settings::loadNumber(rt, "StatTotalCookiesBought", 0) + 1);
    });
}

// ---- samples -------------------------------------------------------------------------------------

void seedRichSample(Runtime& rt) {
    const auto& order = cookieList::masterCookieOrder(rt);
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Thirty in a row plus three scattered ones make 33 bought, which leaves unbought gaps
        // between finished rows further down.
        const bool bought = i < 30 || i == 40 || i == 55 || i == 79;
        if (!bought) continue;
        cookieList::setBought(rt, order[i], true);
        // Counts fall with the position and mostly carry fractions: the first gets 123456.25 and
        // the second 61728.125, which the info line rounds up to 61729.
        cookieList::record(rt, order[i]).collectCount = 123456.25 / static_cast<double>(i + 1);
    }
    // modifyCookieCount takes a difference, so the current count is subtracted to land on the
    // target: holding 200 with a cost of 1000 adds 800. The target is the full cost of index 32,
    // without the sale factor, and the order must have at least 33 entries.
    game::modifyCookieCount(rt, cookieList::record(rt, order[32]).cost - game::getCookieCount(rt));
    game::reloadAllScreens(rt, "cookie");
}

}  // namespace dd::commoncookiesscreen
