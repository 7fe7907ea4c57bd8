// The upgrade catalogue: building the ladders, reading the saved levels, and the reading rules
// that every seller and reader of a levelled record shares.
#include "catalogue/gamelist.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "catalogue/gamelist_build.h"
#include "core/settings.h"

namespace dd::gameList {

// Holds the upgrade table and the rules for reading and raising levels. Constructing State first
// fills the table through the five add functions and then lays the saved levels over it, because a
// saved level is clamped against the finished cost ladder. Purchases and prices take their limit
// from the size of costs, while the effect readers index amounts or prettyAmounts with the same
// level. buyLevels and setLevel change the level in memory and write it to settings in one call;
// assigning the level field directly saves nothing. The key lists near the end fix the order for
// screens and resets.
std::optional<double> Ladder::at(int level) const {
    if (level < 1 || level > size()) return std::nullopt;
    return values_[static_cast<std::size_t>(level - 1)];
}

namespace build {

void buildAmounts(UpgradeRecord& r, const AmountParams& p) {
    r.amounts = Ladder{};
    double v = p.startAmount;
    // Level 1 is pushed outside the loop, so the ladder has one entry even when totalLevels is
    // below 1.
    r.amounts.push(v);
    for (int level = 2; level <= p.totalLevels; ++level) {
        // SpawnSpeed with {210, -2, 100} runs 210, 208, 206 and so on down to 12 at level 100.
        v += p.eachLevelIncrement;
        r.amounts.push(v);
    }
}

void buildPrettyAmounts(UpgradeRecord& r, const PrettyParams& p) {
    r.prettyAmounts = Ladder{};
    double v = p.startAmount;
    r.prettyAmounts.push(v);
    // The length comes from amounts, so buildAmounts has to run first; with amounts still empty,
    // only the level 1 entry would exist.
    for (int level = 2; level <= r.amounts.size(); ++level) {
        v += p.eachLevelIncrement;
        r.prettyAmounts.push(v);
    }
}

void buildCosts(UpgradeRecord& r, const CostParams& p) {
    // The level-0 entry the original list carries is never read, so the ladder starts at 1.
    r.costs = Ladder{};
    // startCost stands at both level 1 and level 2, since the exponent is 0 at level 2. SpawnSpeed
    // with {200, 1.6} gives 200, 200, 320, 512.
    r.costs.push(p.startCost);
    for (int level = 2; level <= r.amounts.size(); ++level)
        r.costs.push(p.startCost * std::pow(p.eachLevelFactor, level - 2));
}

double portalPrice(int p) {
    if (p < 1 || p > 70) throw std::out_of_range("portal price entry");
    // Powers of ten up to 1e22 and their doublings are exact doubles, so these products are too.
    double base = 1e4;
    // Every seven entries multiply the base by 100, and the place within the seven doubles it.
    // Entry 10 has one full group and remainder 2, so it is 1e6 x 4 = 4e6. The limit of 70 keeps
    // the base at 1e22 or below.
    for (int i = 0; i < (p - 1) / 7; ++i) base *= 100;
    return base * static_cast<double>(1 << ((p - 1) % 7));
}

void buildPortalCosts(UpgradeRecord& r, int offset) {
    r.costs = Ladder{};
    r.costs.push(0);
    // With two or more amounts, offset must be at least 1 and offset + amounts.size() - 2 at most
    // 70, or portalPrice throws. Offset 1 with three amounts gives 0, 10000, 20000.
    for (int level = 2; level <= r.amounts.size(); ++level) r.costs.push(portalPrice(offset + level - 2));
}

Ladder decimalLadder(int levels, long long start, long long step, long long denominator) {
    Ladder l;
    for (int level = 1; level <= levels; ++level)
        l.push(static_cast<double>(start + step * (level - 1)) / static_cast<double>(denominator));
    return l;
}

UpgradeRecord& addRecord(GameTable& t, std::string_view key, std::string_view displayName,
                         std::string_view imgName, std::string_view info) {
    UpgradeRecord r;
    r.name = key;
    r.displayName = displayName;
    r.imgName = imgName;
    r.info = info;
    // emplace leaves an existing entry untouched, so a repeated key would silently lose the new
    // data without the throw below. The returned reference stays valid while further records are
    // added, because std::map does not move its nodes.
    auto [it, inserted] = t.emplace(std::string(key), std::move(r));
    if (!inserted) throw std::logic_error("upgrade key declared twice: " + std::string(key));
    return std::get<UpgradeRecord>(it->second);
}

UpgradeRecord& addChain(GameTable& t, const ChainRow& row) {
    UpgradeRecord& r = addRecord(t, row.key, row.displayName, row.imgName, row.info);
    r.prettyAmountsPrefix = row.prefix;
    r.prettyAmountsSuffix = row.suffix;
    // Amounts come first: the other two builders read their number of levels from them.
    buildAmounts(r, row.amount);
    buildPrettyAmounts(r, row.pretty);
    buildCosts(r, row.cost);
    return r;
}

}  // namespace build

namespace {

int clampLevel(const UpgradeRecord& r, double level) {
    // A record without costs has maximum 0. Raising the bound to 1 keeps the limits of std::clamp
    // in order and leaves such a record at level 1. With a maximum of 100, a saved 250.7 becomes
    // 100 and -3 becomes 1.
    const int hi = std::max(1, maxLevel(r));
    // Clamp in double first: a save made elsewhere may hold any number.
    const double v = std::clamp(std::floor(level), 1.0, static_cast<double>(hi));
    return static_cast<int>(v);
}

}  // namespace

State::State(Runtime& rt) {
    build::addCommonUpgrades(gameTable);
    build::addEpicUpgrades(gameTable);
    build::addDarkUpgrades(gameTable);
    build::addOtherUpgrades(gameTable);
    build::addPremiumUpgrades(gameTable);
    for (auto& [key, record] : gameTable) {
        auto* r = std::get_if<UpgradeRecord>(&record);
        // Premium records carry no level; premiumOwned reads their flag from settings when asked.
        if (!r) continue;
        // A wrong type or a non-finite number reads as absent; a level outside the ladder is
        // taken as its nearest bound (only a save made elsewhere can hold one).
        const auto saved = settings::loadNumber(rt, levelKey(key));
        r->level = saved ? clampLevel(*r, *saved) : 1;
    }
}

GameTable& gameTable(Runtime& rt) { return rt.get<State>().gameTable; }

UpgradeRecord* findUpgrade(Runtime& rt, std::string_view key) {
    auto& t = gameTable(rt);
    auto it = t.find(key);
    // Null covers two cases, an unknown key and a key that holds a premium record, because get_if
    // returns null for the other alternative.
    return it == t.end() ? nullptr : std::get_if<UpgradeRecord>(&it->second);
}

PremiumRecord* findPremium(Runtime& rt, std::string_view key) {
    auto& t = gameTable(rt);
    auto it = t.find(key);
    return it == t.end() ? nullptr : std::get_if<PremiumRecord>(&it->second);
}

UpgradeRecord& upgrade(Runtime& rt, std::string_view key) {
    if (auto* r = findUpgrade(rt, key)) return *r;
    throw std::out_of_range("no levelled upgrade " + std::string(key));
}

PremiumRecord& premium(Runtime& rt, std::string_view key) {
    if (auto* p = findPremium(rt, key)) return *p;
    throw std::out_of_range("no premium upgrade " + std::string(key));
}

std::string levelKey(std::string_view name) { return "GameLevel" + std::string(name); }

int maxLevel(const UpgradeRecord& r) { return r.costs.size(); }

bool atMaxLevel(const UpgradeRecord& r) { return r.level >= maxLevel(r); }

std::optional<double> nextPrice(const UpgradeRecord& r) {
    if (atMaxLevel(r)) return std::nullopt;
    return r.costs.at(r.level + 1);
}

// The inner max matters when the level is above the maximum, as on an unpriced record at level 1
// with maximum 0; a negative upper bound would break std::clamp. At level 8 of 10, asking for 5
// gives 2.
int levelsBuyable(const UpgradeRecord& r, int k) { return std::clamp(k, 0, std::max(0, maxLevel(r) - r.level)); }

double priceOfLevels(const UpgradeRecord& r, int k, double saleFactor) {
    const int n = levelsBuyable(r, k);
    double sum = 0;
    // The sum starts one above the current level because costs[L] pays for the step up to L.
    // SpawnSpeed at level 1 with k = 3 sums 200 + 320 + 512 = 1032; a factor of 0.9 makes 928.8,
    // floored once to 928.
    for (int level = r.level + 1; level <= r.level + n; ++level) sum += r.costs[level];
    return std::floor(sum * saleFactor);
}

// This throws std::out_of_range when amounts has no entry for the level, whereas effectNext
// returns nothing in that case.
double effectNow(const UpgradeRecord& r) { return r.amounts[r.level]; }

std::optional<double> effectNext(const UpgradeRecord& r) { return r.amounts.at(r.level + 1); }

std::optional<std::string> shownValue(const UpgradeRecord& r) {
    const auto v = r.prettyAmounts.at(r.level);
    if (!v) return std::nullopt;
    return r.prettyAmountsPrefix + shortNumberText(*v) + r.prettyAmountsSuffix;
}

double progressPercent(const UpgradeRecord& r) {
    const int m = maxLevel(r);
    // With one level or none there is nothing to progress through: the record counts as full.
    if (m <= 1) return 100;
    // Level 1 counts as zero progress, hence the minus one on both sides: MaxCookies at level 41
    // of 81 gives 40 / 80 x 100 = 50.
    return static_cast<double>(r.level - 1) / static_cast<double>(m - 1) * 100;
}

int buyLevels(Runtime& rt, UpgradeRecord& r, int k) {
    // The cut is the same one priceOfLevels makes, so both agree as long as the level is unchanged
    // in between. Read the price before this call, since afterwards it would cover the following
    // levels.
    const int n = levelsBuyable(r, k);
    if (n == 0) return 0;
    r.level += n;
    settings::saveVar(rt, levelKey(r.name), r.level);
    return n;
}

void setLevel(Runtime& rt, UpgradeRecord& r, int level) {
    // The stored level may differ from the argument, and the clamped one is what gets saved. A
    // record without costs ends at 1.
    r.level = clampLevel(r, level);
    settings::saveVar(rt, levelKey(r.name), r.level);
}

bool premiumOwned(Runtime& rt, const PremiumRecord& p) { return settings::loadNumber(rt, p.name, 0) == 1; }

std::string shortNumberText(double v) {
    // %.14g already drops trailing zeros and switches to an exponent from 1e14 up.
    char buf[64];
    // Fourteen digits round away the residue of repeated addition, so 0.1 + 0.2 reads "0.3". The
    // longest result, with sign, point and exponent, fits well inside the buffer.
    std::snprintf(buf, sizeof buf, "%.14g", v);
    return buf;
}

// --- Orders -----------------------------------------------------------------------------------

namespace {

// The keys in these lists are plain text that the compiler does not check against the table. A
// misspelt one shows up only at lookup, where upgrade throws and findUpgrade returns null.
constexpr std::string_view kCommonTab[] = {
    "SpawnSpeed",       "MaxCookies",         "AutoCollector",           "ValueBoost",
    "CritChance",       "Hammer",             "CookieVariety",           "InnerSpawn",
    "ScreenWipe",       "ValueBoost2",        "SpatulaSlap",             "CommonUnstableCookies",
    "CommonSpikeyDough", "CommonLuckySpin",   "CookieSheet",             "CommonRadioactiveDough",
    "CommonOvenDuration", "ValueBoost3",      "CommonHyperSwiper",       "CommonBlazingCookieSheet",
    "CommonFireworkChance", "CommonInfinityVacuum", "CommonShockBomb",   "ValueBoost4",
    "CrazyHand",        "CommonLaserBounces", "CommonDiscoBoost",        "ValueBoost5",
    "ValueBoost6",      "ValueBoost7",        "ValueBoost8",             "ValueBoost9",
    "BottleOfAir",
};

constexpr std::string_view kEpicTab[] = {
    "EpicVideoAdDuration", "EpicVideoAdBoost", "EpicFingerMagnetRadius", "EpicStructureSale",
    "EpicUpgradeSale",     "EpicCookieSale",   "EpicCriticalBang",       "EpicCupcakeBoost",
    "EpicCupcakeEarning",  "EpicOvenEfficiency", "EpicDiscoTime",       "EpicFlashForward",
    "EpicRainbowFallChance",
};

constexpr std::string_view kEpicCookieTab[] = {
    "EpicCookieBoost1", "EpicCookieBoost2", "EpicCookieBoost3", "EpicCookieBoost4", "EpicCookieBoost5",
    "EpicCookieBoost6", "EpicCookieBoost7", "EpicCookieBoost8", "EpicCookieBoost9", "EpicCookieBoost10",
};

constexpr std::string_view kEpicStructureTab[] = {
    "EpicStructureBoost1", "EpicStructureBoost2", "EpicStructureBoost3", "EpicStructureBoost4",
    "EpicStructureBoost5", "EpicStructureBoost6", "EpicStructureBoost7", "EpicStructureBoost8",
    "EpicStructureBoost9", "EpicStructureBoost10",
};

constexpr std::string_view kDarkScreen[] = {
    "GoodLootBags",        "GoodDailyGifts",         "GreatLootBags",          "GreatDailyGifts",
    "MoreCupcakes",        "AmazingLootBags",        "AmazingDailyGifts",      "IncredibleLootBags",
    "IncredibleDailyGifts", "ExtraCupcakes",         "GoodBakeryBoost",        "GoodDedicatedPlayer",
    "GreatBakeryBoost",    "GreatDedicatedPlayer",   "EvenMoreCupcakes",       "AmazingBakeryBoost",
    "AmazingDedicatedPlayer", "IncredibleBakeryBoost", "IncredibleDedicatedPlayer", "MostCupcakes",
    "GoodRainbowStorm",    "GoodEnchantedCookies",   "GreatRainbowStorm",      "GreatEnchantedCookies",
    "EvenMoreThanMostCupcakes",
};

constexpr std::string_view kPremiumList[] = {
    "PremiumFastCookies",     "PremiumMoreStorms",  "PremiumClockwork",          "PremiumHammer",
    "PremiumDeepDiscount",    "PremiumSuperAutoCollector", "PremiumCriticalCollect", "PremiumDoubleGifts",
    "PremiumEpicRange",       "PremiumCookieSheet", "PremiumFeelingLucky",       "PremiumScreenWipe",
    "PremiumLevelUp",         "PremiumStableEnergy",
};

// The first 33 keys repeat kCommonTab, so a record added to the tab must be added here too if
// resets are to cover it.
constexpr std::string_view kCommonReset[] = {
    // The 35 records of the builder chain paid in cookies...
    "SpawnSpeed", "MaxCookies", "AutoCollector", "ValueBoost", "CritChance", "Hammer", "CookieVariety",
    "InnerSpawn", "ScreenWipe", "ValueBoost2", "SpatulaSlap", "CommonUnstableCookies", "CommonSpikeyDough",
    "CommonLuckySpin", "CookieSheet", "CommonRadioactiveDough", "CommonOvenDuration", "ValueBoost3",
    "CommonHyperSwiper", "CommonBlazingCookieSheet", "CommonFireworkChance", "CommonInfinityVacuum",
    "CommonShockBomb", "ValueBoost4", "CrazyHand", "CommonLaserBounces", "CommonDiscoBoost", "ValueBoost5",
    "ValueBoost6", "ValueBoost7", "ValueBoost8", "ValueBoost9", "BottleOfAir", "ValueBoost10",
    "AutoCollector2",
    // ...and the eleven common records that no tab sells.
    "FingerMagnetRadius", "Clockwork", "StructureDiscount", "FullMeasure", "UnstableEnergy",
    "SizeIncrease", "ProductionBoost", "CookiePercentBoost", "FingerTrailLength", "BakeryLevelSpeed",
    "FingerMagnet",
};

// This is kDarkScreen key for key plus CupcakeBoost at the end; a change to one list has to be
// carried over to the other by hand.
constexpr std::string_view kDeepReset[] = {
    "GoodLootBags",        "GoodDailyGifts",         "GreatLootBags",          "GreatDailyGifts",
    "MoreCupcakes",        "AmazingLootBags",        "AmazingDailyGifts",      "IncredibleLootBags",
    "IncredibleDailyGifts", "ExtraCupcakes",         "GoodBakeryBoost",        "GoodDedicatedPlayer",
    "GreatBakeryBoost",    "GreatDedicatedPlayer",   "EvenMoreCupcakes",       "AmazingBakeryBoost",
    "AmazingDedicatedPlayer", "IncredibleBakeryBoost", "IncredibleDedicatedPlayer", "MostCupcakes",
    "GoodRainbowStorm",    "GoodEnchantedCookies",   "GreatRainbowStorm",      "GreatEnchantedCookies",
    "EvenMoreThanMostCupcakes", "CupcakeBoost",
};

}  // namespace

// The spans view constant arrays with static storage, so callers may keep them for the whole run
// of the program.
std::span<const std::string_view> commonTabOrder() { return kCommonTab; }
std::span<const std::string_view> epicTabOrder() { return kEpicTab; }
std::span<const std::string_view> epicCookieTabOrder() { return kEpicCookieTab; }
std::span<const std::string_view> epicStructureTabOrder() { return kEpicStructureTab; }
std::span<const std::string_view> darkScreenOrder() { return kDarkScreen; }
std::span<const std::string_view> premiumListOrder() { return kPremiumList; }
std::span<const std::string_view> commonResetKeys() { return kCommonReset; }
std::span<const std::string_view> deepResetKeys() { return kDeepReset; }

}  // namespace dd::gameList
