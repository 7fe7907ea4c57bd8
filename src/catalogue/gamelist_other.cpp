// The levelled records that no live shop tab lists: eleven common records the bakery upgrade
// still resets, three storm and three golden-cookie records nothing reads, and CupcakeBoost,
// which the Cupcakes screen sells. None has a display ladder. Their amounts are literal
// decimals (built from whole numerators, never by repeated addition).
#include "catalogue/gamelist_build.h"

#include <cmath>
#include <functional>

namespace dd::gameList::build {
namespace {

// Adds eighteen levelled records to the game table in three groups. Records in the first group get
// an amount ladder and then have buildCosts derive their prices; the second and third groups set
// prices and amounts directly. Ladders that follow a simple arithmetic series come from
// decimalLadder, while those with bends or special levels call a function once per level, from
// level 1 upwards. Where prices are written directly, costs and amounts are separate ladders of
// equal length, so a change to the number of levels has to be made in both.
Ladder ladderOf(int levels, const std::function<double(int)>& entry) {
    Ladder l;
    // The function receives the level and not an index, so the first entry pushed belongs to level
    // 1. With levels at 0 the ladder is empty.
    for (int level = 1; level <= levels; ++level) l.push(entry(level));
    return l;
}

// Literal prices: 0 at level 1 (never paid), then price(L) for L = 2 .. levels.
Ladder literalCosts(int levels, const std::function<double(int)>& price) {
    // The leading 0 keeps costs lined up with amounts, one entry per level. It also keeps level 1
    // away from the price formulas, which count from level 2: 1000 x 2 ^ (L - 2) would give 500
    // there.
    return ladderOf(levels, [&](int level) { return level == 1 ? 0.0 : price(level); });
}

// The price ladder that CpS Boost and Cookie Boost share: fourfold up to level 22, then
// one and a half times per level, slowed to half steps from level 41 to 50.
double productionPrice(int level) {
    // Has to equal what the first branch gives at level 22. If the 20,000, the factor 4 or the
    // break changes, this must be worked out again or the ladder will jump.
    constexpr double kP = 2.199023255552e16;  // 20,000 x 4 ^ 20, the level-22 price
    if (level <= 22) return 20000 * std::pow(4.0, level - 2);
    if (level <= 40) return kP * std::pow(1.5, level - 22);
    // Half steps add 0.5 to the exponent per level: 18.5 at level 41, 19 at 42 and 23 at 50. The
    // divisor must be 2.0, as a whole 2 would make pairs of levels cost the same.
    if (level <= 50) return kP * std::pow(1.5, 18 + (level - 40) / 2.0);
    // The ten half-step levels moved the exponent by only 5, hence level - 27 and not level - 22.
    // Level 51 gives 24, one full step above the 23 of level 50.
    return kP * std::pow(1.5, level - 27);
}

// Threefold per level from 5,000 at level 2, then 1.2 times per level. Both formulas give kG at
// level 29, so level 30 costs exactly one 1.2 step more. kG has to be recomputed if the first
// branch changes.
double goldenTimePrice(int level) {
    constexpr double kG = 3.8127987424935e16;  // 5,000 x 3 ^ 27, the level-29 price
    if (level <= 29) return 5000 * std::pow(3.0, level - 2);
    return kG * std::pow(1.2, level - 29);
}

// The eight records priced by buildCosts. That call is passed no level count, only the record and
// a pair of numbers, so each block fills amounts first; keep that order.
void addCostBuilt(GameTable& t) {
    {
        auto& r = addRecord(t, "FingerMagnetRadius", "Finger Magnet", "GameUpgrades_magnetspeed",
                            "Cookies are attracted towards your finger.\n\nUpgrades increase the range of the attraction.");
        // Levels 1 and 2 both hold 35, after which each level adds 2: 37 at level 3 and 111 at
        // level 40. Without the special case level 1 would come out as 33.
        r.amounts = ladderOf(40, [](int L) { return L == 1 ? 35.0 : 35.0 + 2 * (L - 2); });
        buildCosts(r, {100000000, 6});
    }
    {
        auto& r = addRecord(t, "Clockwork", "Clockwork", "GameUpgrades_clockwork",
                            "Every time a cookie spawns, there's a chance for it to be Clockwork (it'll be spinning).\n\n"
                            "Clockwork cookies are worth 10x their normal value.\n\n"
                            "Upgrades increase the chance of Clockwork happening.");
        // Three slopes that meet at their ends: 200 at level 21, then 15 a level up to 500 at
        // level 41, then 20 a level up to 1280 at level 80. Each later branch starts from the last
        // value of the one before, so changing a slope means changing the constants after it.
        r.amounts = ladderOf(80, [](int L) {
            if (L <= 21) return 10.0 * (L - 1);
            if (L <= 41) return 200.0 + 15 * (L - 21);
            return 500.0 + 20 * (L - 41);
        });
        buildCosts(r, {1e16, 3.5});
    }
    {
        auto& r = addRecord(t, "StructureDiscount", "Structure Sale", "GameUpgrades_cookieboost",
                            "All normal Structures are cheaper to buy!\n\nEach upgrade gives you a bigger discount.");
        r.infoPremium = "All Structures and Super Structures are cheaper to buy!\n\nEach upgrade gives you a bigger discount.";
        // A ladder that falls: 1000 thousandths less 5 per level, so 1 at level 1, 0.995 at level
        // 2 and 0.755 at level 50.
        r.amounts = decimalLadder(50, 1000, -5, 1000);
        buildCosts(r, {1e21, 11});
    }
    {
        auto& r = addRecord(t, "FullMeasure", "Full Measurements", "GameUpgrades_measure",
                            "Structures use more ingredients to bake cookies faster!\n\n"
                            "This upgrade gives you a small CpS boost for each Structure you own.\n\n"
                            "Upgrades increase the amount of CpS boost per Structure you own.");
        r.amounts = decimalLadder(50, 0, 1, 1000);
        buildCosts(r, {1000000, 16});
    }
    {
        // The two descriptions differ only in the seconds between them, 10 normally and 30 in the
        // premium text, the same figures that the PremiumStableEnergy perk quotes.
        const char* head =
            "Get a massive boost for all normal Structures and on-screen Cookies, but Structures will become "
            "unstable.\n\nYou will lose 1 Structure (randomly chosen) every ";
        const char* tail = " seconds while Unstable Energy is enabled.\n\nEach upgrade will increase the boost by 20%.";
        auto& r = addRecord(t, "UnstableEnergy", "Unstable Energy", "GameUpgrades_invincible",
                            std::string(head) + "10" + tail);
        r.infoPremium = std::string(head) + "30" + tail;
        // Tenths growing by 2, which is the 20% per upgrade the text promises: 1.0, 1.2, 1.4 and
        // so on to 4.8 at level 20.
        r.amounts = decimalLadder(20, 10, 2, 10);
        buildCosts(r, {1e27, 120});
    }
    {
        auto& r = addRecord(t, "RainbowStormAmount", "Heavy Rain", "GameUpgrades_rainbowstorm",
                            "When the Rainbow Storm happens, more Rainbow Cookies will fall.");
        r.amounts = decimalLadder(30, 0, 1, 1);
        buildCosts(r, {5e18, 25});
    }
    {
        auto& r = addRecord(t, "RainbowStormSpeed", "Slow Fall", "GameUpgrades_slowgold",
                            "When the Rainbow Storm happens, Rainbow Cookies will fall slower to make them easier to collect.");
        r.amounts = decimalLadder(30, 100, 2, 100);
        buildCosts(r, {90000000000000, 50});
    }
    {
        auto& r = addRecord(t, "RainbowStormBounce", "Bouncy Rain", "GameUpgrades_bouncyball",
                            "Cookies that fall during a Storm have a chance to bounce off the bottom of the screen. "
                            "Cookies that bounce are worth 5x.\n\nUpgrades increase the chance of cookies bouncing.");
        // Steps of 20 reach 960 at level 49, and the last level is set to 1000 instead of the 980
        // the formula would give.
        r.amounts = ladderOf(50, [](int L) { return L == 50 ? 1000.0 : 20.0 * (L - 1); });
        buildCosts(r, {5e20, 35});
    }
}

// The nine records whose prices are written out or computed here. In each block the level count
// appears in both ladders, or as the number of listed prices, and the two must match.
void addLiteral(GameTable& t) {
    {
        auto& r = addRecord(t, "SizeIncrease", "Large Cookies", "GameUpgrades_large",
                            "Cookies will be larger and easier to collect.");
        r.costs = literalCosts(22, [](int L) { return 1000 * std::pow(2.0, L - 2); });
        // Hundredths going down by 5: 5.00 at level 1 and 3.95 at level 22, so a smaller amount
        // goes with a higher level.
        r.amounts = decimalLadder(22, 500, -5, 100);
    }
    {
        auto& r = addRecord(t, "ProductionBoost", "CpS Boost", "GameUpgrades_percent", "Increases your overall CpS by 5%.");
        // CookiePercentBoost uses the same price function, so an edit to productionPrice changes
        // what both upgrades cost.
        r.costs = literalCosts(60, productionPrice);
        r.amounts = decimalLadder(60, 100, 5, 100);
    }
    {
        auto& r = addRecord(t, "CookiePercentBoost", "Cookie Boost", "GameUpgrades_cookieboost",
                            "Increases the amount you earn by 10% when manually collecting a cookie (doesn't apply to "
                            "anything that automatically collects cookies for you).");
        r.costs = literalCosts(60, productionPrice);
        r.amounts = decimalLadder(60, 10, 1, 10);
    }
    {
        auto& r = addRecord(t, "FingerTrailLength", "Finger Trail Length", "GameUpgrades_fingertrail",
                            "The trail behind your finger is longer.");
        r.costs = literalCosts(30, [](int L) { return 4000 * std::pow(2.0, L - 2); });
        r.amounts = decimalLadder(30, 200, 20, 1);
    }
    {
        auto& r = addRecord(t, "BakeryLevelSpeed", "Bakery Boost", "GameUpgrades_boosted",
                            "Helps you upgrade your Bakery Themes faster.\n\n"
                            "Collected cookies count as more towards your Bakery Theme level progress.");
        r.costs = Ladder{0, 1.00000001e34, 1e40, 1.00000001e46, 1.00000001e52};
        r.amounts = decimalLadder(5, 1, 1, 1);
    }
    {
        auto& r = addRecord(t, "FingerMagnet", "Finger Magnet Strength", "GameUpgrades_magnetspeed",
                            "Cookies will be attracted towards your finger. Upgrades increase the strength of the attraction.");
        r.infoPremium = "You don't need to buy this upgrade any more! Your Finger Magnet always has maximum strength.";
        // Written out so each price is exactly the decimal power of ten.
        r.costs = Ladder{0,    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21,
                         1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28, 1e29, 1e30};
        // Twenty hundredths from 0 to 0.19, one for each of the twenty prices above, counting the
        // 0.
        r.amounts = decimalLadder(20, 0, 1, 100);
    }
    {
        auto& r = addRecord(t, "GoldenCookieTime", "Golden Cookie Time", "GameUpgrades_goldduration",
                            "Increases the duration of the Golden Cookie.");
        r.costs = literalCosts(51, goldenTimePrice);
        r.amounts = decimalLadder(51, 100, 2, 10);
    }
    {
        auto& r = addRecord(t, "GoldenCookieSpawn", "Golden Cookie Spawn", "GameUpgrades_goldspawn",
                            "Golden Cookies will appear more often.");
        r.costs = literalCosts(31, [](int L) { return 5000 * std::pow(3.0, L - 2); });
        // Falls from 10.00 to 8.50 in steps of 0.05 over the 31 levels, while the upgrade's text
        // promises more frequent cookies.
        r.amounts = decimalLadder(31, 1000, -5, 100);
    }
    {
        auto& r = addRecord(t, "SlowerGoldenCookie", "Golden Cookie Speed", "GameUpgrades_slowgold",
                            "The Golden Cookie will travel slower when it appears.");
        r.costs = literalCosts(22, [](int L) { return 1000 * std::pow(2.0, L - 2); });
        r.amounts = decimalLadder(22, 2000, 200, 1);
    }
}

// Our own ladder for the Cupcakes screen: 21 levels, one percent per Cupcake at level 1 and a
// tenth more per level up to three percent, for Rainbow Cookie prices that grow about
// one and a half times a level.
void addCupcakeBoost(GameTable& t) {
    auto& r = addRecord(t, "CupcakeBoost", "Boost per Cupcake", "GameUpgrades_cupcakes",
                        "Every Cupcake you own boosts all your income.\n\n"
                        "Upgrades increase the boost that each Cupcake gives you.");
    // Written out because the prices are rounded and follow no exact formula. There are 21 entries
    // with the 0, which has to stay equal to the level count below.
    r.costs = Ladder{0,     250,   400,    600,    900,    1350,   2000,   3000,   4500,   6750,  10000,
                     15000, 22500, 33750,  50000,  75000,  110000, 165000, 250000, 375000, 550000};
    r.amounts = decimalLadder(21, 10, 1, 10);
}

}  // namespace

// The three groups are independent: none of them reads a record that another one added.
void addOtherUpgrades(GameTable& t) {
    addCostBuilt(t);
    addLiteral(t);
    addCupcakeBoost(t);
}

}  // namespace dd::gameList::build
