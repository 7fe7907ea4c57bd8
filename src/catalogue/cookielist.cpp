// The dessert catalogue: the literal desserts, their ladders, sheets and saved progress, the
// spawn picker and the collect-count writer.
#include "catalogue/cookielist.h"

#include <cmath>
#include <stdexcept>

#include "core/settings.h"
#include "core/spritemanager.h"
#include "platform/random.h"

namespace dd::cookieList {
namespace {

// The position in the array is the dessert's identity: it decides the key, the price and the
// value. The frame name also decides the category through its prefix, so changing a frame can move
// a dessert to another category.
struct Literal {
    const char* displayName;
    const char* imgName;
};

// In shop order, index 1 first. The first 22 are the game's classic line-up; from d23 on the
// desserts rotate through the five categories, ending on the two gold-leaf treats.
constexpr Literal kDesserts[kDessertCount] = {
    {"Chocolate Chip", "Cookie_chocolatechip"},
    {"Pink Sparkle", "Donut_pinksparkle"},
    {"Black Forest", "Cake_blackforest"},
    {"Cookies and Creme", "Brownie_cookiesncreme"},
    {"Mango Strawberry", "Pastry_mangostrawberry"},
    {"Chocolate Banana", "Cookie_chocolatebanana"},
    {"White Choc. Cranberry", "Brownie_whitechocolatecranberry"},
    {"Vanilla Cheesecake", "Cake_vanillacheesecake"},
    {"Moose Cup", "Pastry_moosecup"},
    {"Mulberry", "Donut_mulberry"},
    {"Rocky Road", "Donut_rockyroad"},
    {"Enchanted", "Cookie_enchanted"},
    {"Red Velvet", "Brownie_redvelvet"},
    {"Chocolate Mocha", "Cake_chocolatemocha"},
    {"White Pistachio", "Cookie_whitepistachio"},
    {"Chocolate Dip", "Donut_chocolatedip"},
    {"Lemon Tart", "Pastry_lemontart"},
    {"Polkadot", "Cake_polkadot"},
    {"Butter", "Cookie_butter"},
    {"Galaxy", "Donut_galaxy"},
    {"Apple Crunch", "Brownie_applecrunch"},
    {"Thumbprint", "Cookie_thumbprint"},
    {"Peanut Butter", "Cookie_peanutbutter"},
    {"Powdered", "Donut_powder"},
    {"Strawberry Shortcake", "Cake_strawberryshortcake"},
    {"Cream Puff", "Pastry_creampuff"},
    {"Vanilla Blondie", "Brownie_vanilla"},
    {"Oatmeal", "Cookie_oatmeal"},
    {"Cinnamon Sugar", "Donut_cinnamon"},
    {"Key Lime", "Cake_keylime"},
    {"Eclair", "Pastry_eclair"},
    {"Nutty Fudge", "Brownie_nutty"},
    {"Sprinkle", "Cookie_sprinkle"},
    {"Blueberry Glaze", "Donut_blueberry"},
    {"Raspberry Angel", "Cake_angelraspberry"},
    {"Apple Turnover", "Pastry_applecinnamon"},
    {"Marble Fudge", "Brownie_marble"},
    {"Gingerbread", "Cookie_gingerbread"},
    {"Cruller", "Donut_cruller"},
    {"Tangerine", "Cake_tangerine"},
    {"Blueberry Danish", "Pastry_blueberrydanish"},
    {"Cinnamon Fudge", "Brownie_cinnamon"},
    {"S'mores", "Cookie_smores"},
    {"Apple Cider", "Donut_applecider"},
    {"Banana Chocolate", "Cake_bananachocolate"},
    {"Cannoli", "Pastry_cannoli"},
    {"Chocolate Mint", "Brownie_chocolatemint"},
    {"Frosted Lemon", "Cookie_lemonfrosted"},
    {"Lemon Glaze", "Donut_lemon"},
    {"Double Berry", "Cake_doubleberry"},
    {"Chocolate Croissant", "Pastry_chocolatecroissant"},
    {"Caramel Pecan", "Brownie_caramelpecan"},
    {"Toffee Crunch", "Cookie_toffee"},
    {"Green Tea", "Donut_greentea"},
    {"Caramel Marshmallow", "Cake_caramelmarshmallow"},
    {"Key Lime Pie", "Pastry_keylimepie"},
    {"Peppermint Bark", "Brownie_peppermint"},
    {"Lavender", "Cookie_lavender"},
    {"Pistachio Cream", "Donut_pistachio"},
    {"Lime Coconut", "Cake_limecoconut"},
    {"Baklava", "Pastry_baklava"},
    {"Campfire", "Brownie_smores"},
    {"Truffle", "Cookie_truffle"},
    {"Coffee Caramel", "Donut_coffeecaramel"},
    {"Walnut Banana", "Cake_walnutbanana"},
    {"Lemon Meringue", "Pastry_lemonmeringue"},
    {"Triple Chocolate", "Brownie_triplechocolate"},
    {"Caramel Almond", "Cookie_caramelalmond"},
    {"Roasted Coconut", "Donut_roastedcoconut"},
    {"Rose Petal", "Cake_rose"},
    {"Strawberry Crepe", "Pastry_strawberrycrepe"},
    {"Roasted Marshmallow", "Brownie_roastedmarshmallow"},
    {"Candy Swirl", "Cookie_candyswirl"},
    {"Rainbow Ring", "Donut_rainbow"},
    {"Double Spiral", "Cake_doublespiral"},
    {"Swirl Delight", "Pastry_swirldelight"},
    {"Pistachio Fudge", "Brownie_pistachio"},
    {"Strawberry Velvet", "Cake_strawberryvelvet"},
    {"Golden Ring", "Donut_goldleaf"},
    {"Gold Leaf", "Cookie_goldleaf"},
};

// Index 1 gives "ChocolateChip", 2 gives "d2" and 23 gives "d23". The number is part of every save
// key, so inserting a dessert in the middle of the list would hand each later dessert its
// neighbour's saved progress; new ones belong at the end.
std::string keyAt(int index) { return index == 1 ? "ChocolateChip" : "d" + std::to_string(index); }

// These three prefixes are used for both loading and saving. For "d2" they give "Boughtd2",
// "Collectedd2" and "LevelCookied2"; changing one makes existing progress read as absent.
std::string boughtKey(std::string_view key) { return "Bought" + std::string(key); }
std::string collectedKey(std::string_view key) { return "Collected" + std::string(key); }
std::string levelKey(std::string_view key) { return "LevelCookie" + std::string(key); }

// A saved set level: a whole number of 0 or more (anything else reads 0), fractions floored.
int readLevel(Runtime& rt, std::string_view key) {
    const double v = settings::loadNumber(rt, levelKey(key), 0);
    // The finite test is needed beside the sign test, because every ordering comparison with NaN
    // is false and it would pass `v < 0` unnoticed.
    if (!std::isfinite(v) || v < 0) return 0;
    // The limit is applied before the cast, since converting a double outside the range of int is
    // undefined. A saved 3.7 gives 3, and 5e12 gives 1000000000.
    return v > 1e9 ? 1000000000 : static_cast<int>(std::floor(v));
}

}  // namespace

// Empty when no sheet holds the frame. The State constructor turns that into sheet 0, so a missing
// frame is not reported there.
std::optional<int> sheetHolding(Runtime& rt, std::string_view frameName) {
    // Sheets 0 to 4 are asked in ascending order (4 names none) and the last that holds the
    // frame wins.
    std::optional<int> found;
    // The loop must not stop at the first match, because a later sheet replaces an earlier one. A
    // sheet number without info is skipped.
    for (int sheet = 0; sheet <= 4; ++sheet)
        if (const spritemanager::InfoSheet* info = spritemanager::getInfoSheet(rt, sheet))
            if (info->getFrameIndex(frameName)) found = sheet;
    return found;
}

// The match is case-sensitive and includes the underscore: "Donut_galaxy" gives "donuts", and a
// frame with no listed prefix gives an empty string. getCategoryCompletion compares against
// exactly these texts.
std::string categoryOfFrame(std::string_view frameName) {
    struct Prefix {
        std::string_view prefix, category;
    };
    static constexpr Prefix kPrefixes[] = {{"Cookie_", "cookies"},
                                           {"Donut_", "donuts"},
                                           {"Cake_", "cakes"},
                                           {"Brownie_", "brownies"},
                                           {"Pastry_", "pastries"}};
    for (const Prefix& p : kPrefixes)
        if (frameName.starts_with(p.prefix)) return std::string(p.category);
    return {};
}

// The steps build on each other: keys, then records with their frames, then the price and value
// ladders, then the sheets looked up by frame, then saved progress looked up by key. The gift
// record comes last and stays outside the indexed list.
State::State(Runtime& rt) {
    masterCookieOrder.reserve(kDessertCount);
    for (int i = 1; i <= kDessertCount; ++i) masterCookieOrder.push_back(keyAt(i));

    byIndex.reserve(kDessertCount);
    for (int i = 0; i < kDessertCount; ++i) {
        CookieRecord r;
        r.displayName = kDesserts[i].displayName;
        r.imgName = kDesserts[i].imgName;
        r.category = categoryOfFrame(r.imgName);
        auto it = cookieTable.emplace(masterCookieOrder[static_cast<std::size_t>(i)], std::move(r)).first;
        // byIndex points into cookieTable, so the table must keep its elements in place when more
        // are inserted, as happens below with the gift. Copying a State would leave the copy's
        // pointers aimed at the source's table.
        byIndex.push_back(&it->second);
    }

    // Prices: a running factor from 6, raised by 0.5 a dessert and capped at 14 (reached at d19).
    byIndex[0]->cost = 0;
    // The second price is set by hand because the ladder multiplies the previous price, and the
    // first is 0.
    byIndex[1]->cost = 250;
    double factor = 6;
    for (int i = 3; i <= kDessertCount; ++i) {
        // The factor is used before it is raised: d3 costs 250 x 6 = 1500, d4 costs 1500 x 6.5 =
        // 9750 and d5 costs 9750 x 7 = 68250.
        byIndex[static_cast<std::size_t>(i - 1)]->cost = byIndex[static_cast<std::size_t>(i - 2)]->cost * factor;
        factor += 0.5;
        if (factor > 14) factor = 14;
    }

    // Values: 10 for the first dessert, then 33 x 3.3^(i - 2).
    byIndex[0]->value = 10;
    // Each value is computed directly from its index, not from the one before: d2 is worth 33, d3
    // 108.9 and d4 359.37.
    for (int i = 2; i <= kDessertCount; ++i)
        byIndex[static_cast<std::size_t>(i - 1)]->value = 33 * std::pow(3.3, i - 2);

    for (CookieRecord* r : byIndex) r->sheetNumber = sheetHolding(rt, r->imgName).value_or(0);

    for (int i = 1; i <= kDessertCount; ++i) {
        CookieRecord& r = *byIndex[static_cast<std::size_t>(i - 1)];
        r.name = masterCookieOrder[static_cast<std::size_t>(i - 1)];
        r.collectCount = settings::loadNumber(rt, collectedKey(r.name), 0);
        // The first dessert is always on the field, whatever an old or edited save says.
        r.bought = i == 1 ? 1 : (settings::loadNumber(rt, boughtKey(r.name), 0) == 1 ? 1 : 0);
        r.level = readLevel(rt, r.name);
        r.upgradeImgName = r.imgName;
    }

    // The gift is in cookieTable but not in masterCookieOrder or byIndex. find and record can
    // reach it by key, while getSingleCookie never spawns it, getCategoryCompletion never counts
    // it and saveAllCollectedAmounts never writes it.
    CookieRecord gift;
    gift.name = std::string(kGiftRainbowKey);
    gift.displayName = "Rainbow Cookies";
    gift.imgName = "Cookie_rainbowfull";
    gift.sheetNumber = sheetHolding(rt, gift.imgName).value_or(0);
    // Both arguments are passed by reference, and the pair builds its key before its record, so
    // the name is copied before the move empties it.
    cookieTable.emplace(gift.name, std::move(gift));
}

const std::vector<std::string>& masterCookieOrder(Runtime& rt) { return rt.get<State>().masterCookieOrder; }

CookieTable& cookieTable(Runtime& rt) { return rt.get<State>().cookieTable; }

CookieRecord* find(Runtime& rt, std::string_view key) {
    auto& table = rt.get<State>().cookieTable;
    auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}

// For keys that must exist; use find where an unknown key is a normal case.
CookieRecord& record(Runtime& rt, std::string_view key) {
    CookieRecord* r = find(rt, key);
    if (!r) throw std::out_of_range("no dessert named " + std::string(key));
    return *r;
}

// Indexes count from 1, as in the dessert keys, and the gift has none.
CookieRecord& atIndex(Runtime& rt, int index) {
    auto& byIndex = rt.get<State>().byIndex;
    if (index < 1 || index > kDessertCount)
        throw std::out_of_range("no dessert at index " + std::to_string(index));
    return *byIndex[static_cast<std::size_t>(index - 1)];
}

// Picks evenly among the bought desserts from minIndex up, by drawing from the whole range until a
// bought one turns up. If none there is bought, it takes the nearest bought one below: with
// minIndex 5 and only the first three desserts bought, it steps from 5 to 4 to 3 and returns d3.
CookieRecord& getSingleCookie(Runtime& rt, int minIndex) {
    auto& byIndex = rt.get<State>().byIndex;
    // Callers pass the Dessert Variety amount (1 .. 70); anything else would index past the list.
    if (minIndex < 1) minIndex = 1;
    if (minIndex > kDessertCount) minIndex = kDessertCount;
    pf::Random& random = *rt.services().random;
    auto at = [&](int index) -> CookieRecord& { return *byIndex[static_cast<std::size_t>(index - 1)]; };

    // The first draw is made in every case, so the generator advances the same way on every spawn.
    CookieRecord* candidate = &at(random.range(minIndex, kDessertCount));

    bool anyBoughtAbove = false;
    // Settles beforehand whether redrawing can succeed at all; without it, a range with nothing
    // bought would use up every redraw.
    for (int i = minIndex; i <= kDessertCount && !anyBoughtAbove; ++i) anyBoughtAbove = at(i).bought == 1;

    if (anyBoughtAbove) {
        // A sound generator ends this loop long before the cap; a broken one must not hang the game.
        constexpr int kMaxRedraws = 100000;
        // Rejecting and redrawing keeps the odds equal. Stepping on to the next bought dessert
        // would favour those that follow a gap.
        for (int n = 0; candidate->bought != 1 && n < kMaxRedraws; ++n)
            candidate = &at(random.range(minIndex, kDessertCount));
        if (candidate->bought == 1) return *candidate;
        // Reached only when the redraws run out. The scan above has already proved that a bought
        // dessert exists in this range, so this loop finds the lowest one.
        for (int i = minIndex; i <= kDessertCount; ++i)
            if (at(i).bought == 1) return at(i);
    }
    // Nothing from minIndex up is bought, so the search goes downwards. It stops at index 1
    // without testing it, so a dessert is returned in every case.
    int i = minIndex;
    while (i > 1 && at(i).bought != 1) --i;
    return at(i);
}

// An unknown category gives 0 of 0, so a caller working out a share must check the total before
// dividing.
Completion getCategoryCompletion(Runtime& rt, std::string_view category) {
    Completion out;
    for (const CookieRecord* r : rt.get<State>().byIndex) {
        if (r->category != category) continue;
        ++out.total;
        if (r->bought == 1) ++out.bought;
    }
    return out;
}

// Collect counts change in memory between calls, and this writes them all in one go under the keys
// the constructor reads.
void saveAllCollectedAmounts(Runtime& rt) {
    for (const CookieRecord* r : rt.get<State>().byIndex)
        settings::saveVar(rt, collectedKey(r->name), r->collectCount);
}

void saveCollectedAmountsIfLoaded(Runtime& rt) {
    // Without this check, saving would build the whole catalogue just to write back what it had
    // read. If it was never built, no count can have changed.
    if (rt.has<State>()) saveAllCollectedAmounts(rt);
}

void setLevel(Runtime& rt, std::string_view key, int level) {
    // The lookup comes first, so an unknown key throws before memory or the save is touched. Pass
    // a level of 0 or more, since readLevel turns a negative one into 0 at the next load.
    CookieRecord& r = record(rt, key);
    r.level = level;
    settings::saveVar(rt, levelKey(key), r.level);
}

// Writes exactly 1 or 0, matching the constructor's test for 1, and the next getSingleCookie call
// sees the change. Clearing the first dessert lasts only until the catalogue is built again,
// because the constructor always sets it as bought.
void setBought(Runtime& rt, std::string_view key, bool bought) {
    CookieRecord& r = record(rt, key);
    r.bought = bought ? 1 : 0;
    settings::saveVar(rt, boughtKey(key), r.bought);
}

}  // namespace dd::cookieList
