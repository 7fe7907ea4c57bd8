// The tiered structures of the structure catalogue: every key the tiered screens look up, with the
// fields of its kind, their saved counts and flags, and the six tier questions.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue/bakerylist.h"
#include "catalogue/buildinglist.h"
#include "catalogue/themelist.h"
#include "core/settings.h"
#include "core/spritemanager.h"
#include "support/testgame.h"

namespace {

namespace bl = dd::buildingList;
using dd::test::TestGame;

// The order carries meaning: each run of five names is one tier, so the 45 entries fill tiers 1 to
// 9. Inserting or swapping a name shifts the tiers expected below, and baseCost must rise along
// the list too.
const std::vector<std::string> kTierOrder = {
    "CookiePress", "Baker",      "Dispenser",     "Well",      "Stand",        "Tree",      "Generator",
    "Train",       "Farm",       "Robot",         "Waterfall", "Temple",       "Volcano",   "Mine",
    "Storm",       "Bank",       "Cloner",        "Lottery",   "Vortex",       "DarkMatter", "Friend1",
    "Friend2",     "Friend3",    "Friend4",       "Friend5",   "GrowthRay",    "Splitter",  "Teleporter",
    "Printer",     "MagicFactory", "ParticleAccel", "Unicorn", "Nanotech",     "MagicHat",  "RoyalBaker",
    "PoliceBox",   "Disruptor",  "GrowthCannon",  "Portal",    "Digitizer",    "Sun",       "Steampunk",
    "Nuclear",     "MagicBox",   "Summoner"};
// These four have the fields of a named structure but belong to no tier, so they are kept apart
// from the list above.
const std::vector<std::string> kFurther = {"CookieCutter", "TimeMachine", "AlienLab", "MagicBean"};
const std::vector<std::string> kSupers = {"SuperGrandma", "SuperRV",     "SuperFactory",   "SuperHovercraft",
                                          "SuperAirdrop", "SuperShip",   "SuperRocket",    "SuperSatellite",
                                          "SuperUfo",     "SuperTransport"};
// Theme keys without the "StructBakery" prefix, in screen order. The test joins prefix and key and
// compares position by position.
const std::vector<std::string> kBakeries = {"Normal",    "Pirate",    "Egypt",     "IceAge",       "Superhero",
                                            "Future",    "Jurassic",  "Western",   "Tropical",     "Medieval",
                                            "Magic",     "Abandoned", "StPatrick", "CanadaDay",    "USDay",
                                            "Halloween", "Thanksgiving", "Christmas", "NewYears", "Spring", "Summer"};

// isfinite turns away NaN and both infinities, and the comparison turns away zero and negatives,
// so a price that overflowed fails as surely as one never filled in.
bool positiveFinite(double v) { return std::isfinite(v) && v > 0; }

TEST(TieredStructures, EveryKeyTheScreensLookUpHoldsTheFieldsOfItsKind) {
    TestGame g;
    auto& rt = g.rt();
    EXPECT_EQ(bl::tieredStructureTable(rt), kTierOrder);
    EXPECT_EQ(bl::furtherStructureTable(rt), kFurther);
    EXPECT_EQ(bl::superStructTable(rt), kSupers);
    // An ASSERT, because the bakery loop at the end of this test indexes the table by positions of
    // kBakeries.
    ASSERT_EQ(bl::bakeryStructTable(rt).size(), kBakeries.size());
    EXPECT_EQ(bl::externalFriendStructTable(rt),
              (std::vector<std::string>{"Friend1", "Friend2", "Friend3", "Friend4", "Friend5"}));
    // The sum runs over the kinds: 49 named (45 tiered and 4 further), 10 super, 59 gold (one for
    // each of those 49 + 10) and 21 bakery structures, which leaves 48 others and makes 187. A new
    // named or super structure raises two of the terms, since it needs a gold version.
    EXPECT_EQ(bl::buildingTable(rt).size(), 48u + 49 + 10 + 59 + 21);

    const dd::spritemanager::InfoSheet& sheet = dd::spritemanager::infoSheet(rt, dd::spritemanager::Sheet::Structures);
    for (const auto& [key, r] : bl::buildingTable(rt)) {
        EXPECT_EQ(r.name, key);
        EXPECT_FALSE(r.displayName.empty()) << key;
        // The picture name has to be a frame of the structures sheet; a misspelt name gives no
        // index and fails here with both key and name.
        EXPECT_TRUE(sheet.getFrameIndex(r.imgName).has_value()) << key << " " << r.imgName;
        // Shop records share the table but are held only to the three checks above, not to the
        // picture size, count and letter rules below.
        if (r.kind == bl::Kind::Shop) continue;
        EXPECT_EQ(r.imgW, 45) << key;
        EXPECT_EQ(r.imgH, 45) << key;
        EXPECT_EQ(r.quantityOwned, 0) << key;
        if (r.secretLetter) {
            EXPECT_EQ(r.secretLetter->size(), 1u) << key;
        }
    }

    // The tiered names go first so that an index below 45 means tiered in the loop below. The
    // supers are appended only after that loop.
    std::vector<std::string> named = kTierOrder;
    named.insert(named.end(), kFurther.begin(), kFurther.end());
    double previousCost = 0;
    for (std::size_t i = 0; i < named.size(); ++i) {
        const bl::StructureRecord& r = bl::record(rt, named[i]);
        SCOPED_TRACE(named[i]);
        EXPECT_EQ(r.kind, bl::Kind::Named);
        // Integer division gives the tier: CookiePress at 0 gives 0 / 5 + 1 = 1, Friend1 at 20
        // gives 5, and Summoner at 44 gives 9. CookieCutter at 45 is past the tiers and must hold
        // kNoTier.
        EXPECT_EQ(r.tierNumber, i < 45 ? static_cast<int>(i / 5 + 1) : bl::kNoTier);
        EXPECT_FALSE(r.info.empty());
        EXPECT_TRUE(positiveFinite(r.baseCost) && positiveFinite(r.baseCps));
        EXPECT_GT(r.costAddedEachTime, 1);
        if (i < 45) {
            EXPECT_GT(r.baseCost, previousCost);  // dearer along the unlock order
            previousCost = r.baseCost;
        }
        EXPECT_TRUE(positiveFinite(r.boostCost) && positiveFinite(r.boostTimeStart));
        EXPECT_GT(r.boostMult, 1);
        // With nothing saved no boost runs: the time left is 0 and the factor in force is the
        // neutral 1, while boostMult keeps the strength for when one starts.
        EXPECT_EQ(r.boostTime, 0);
        EXPECT_EQ(r.boostFactor, 1);
        // Friend1 to Friend5 fill places 20 to 24, so they alone of these 49 carry a friendCount.
        EXPECT_EQ(r.friendCount.has_value(), r.tierNumber == bl::kFriendTier);
        // The next hundred units stay a finite price even with a thousand owned.
        bl::StructureRecord many = r;
        // many is a copy, so the table's own record keeps its count of 0.
        many.quantityOwned = 1000;
        EXPECT_TRUE(positiveFinite(bl::costOfUnits(many, 100)));
    }
    for (const std::string& key : kSupers) {
        const bl::StructureRecord& r = bl::record(rt, key);
        EXPECT_EQ(r.kind, bl::Kind::Super) << key;
        EXPECT_EQ(r.tierNumber, bl::kSuperTier) << key;
        EXPECT_TRUE(positiveFinite(r.baseCost) && positiveFinite(r.cpsPercent)) << key;
        EXPECT_FALSE(r.info.empty()) << key;
        // Adding the supers brings named to 59 keys, the number of gold versions checked next.
        named.push_back(key);
    }
    // A gold version of each named and super structure, whose key less "Gold" is its base.
    for (const std::string& key : named) {
        const bl::StructureRecord* gold = bl::findGold(rt, key);
        ASSERT_NE(gold, nullptr) << key;
        EXPECT_EQ(gold->name, key + "Gold");
        // Key and base must convert both ways: the gold record's name is the base plus "Gold", and
        // baseOfGold has to give back that same base.
        EXPECT_EQ(bl::baseOfGold(gold->name), key);
        EXPECT_EQ(gold->kind, bl::Kind::Gold);
        EXPECT_TRUE(positiveFinite(gold->cost)) << key;
        EXPECT_EQ(gold->bought, 0) << key;
        // Both texts are required: the negated "or" fails as soon as either one is empty.
        EXPECT_FALSE(gold->info.empty() || gold->infoTierBoost.empty()) << key;
        EXPECT_EQ(gold->imgName, bl::record(rt, key).imgName);
    }
    // One bakery structure for each bakery theme, in the bakery screen's order.
    for (std::size_t i = 0; i < kBakeries.size(); ++i) {
        const std::string& key = bl::bakeryStructTable(rt)[i];
        EXPECT_EQ(key, "StructBakery" + kBakeries[i]);
        EXPECT_EQ(bl::bakeryOf(key), kBakeries[i]);
        EXPECT_TRUE(dd::bakeryList::bakeryTable(rt).contains(kBakeries[i])) << key;
        const bl::StructureRecord& r = bl::record(rt, key);
        EXPECT_EQ(r.kind, bl::Kind::Bakery);
        EXPECT_TRUE(positiveFinite(r.baseCost) && positiveFinite(r.darkCpS)) << key;
    }
    // A few records carry a secret letter, named and gold.
    int namedLetters = 0, goldLetters = 0;
    // The conditional picks the counter itself, so ++ raises goldLetters for a gold record and
    // namedLetters for one of another kind.
    for (const auto& [key, r] : bl::buildingTable(rt))
        if (r.secretLetter) ++(r.kind == bl::Kind::Gold ? goldLetters : namedLetters);
    EXPECT_GT(namedLetters, 0);
    EXPECT_GT(goldLetters, 0);
}

TEST(TieredStructures, TheSixFriendPointRewardsNeedDistinctRisingCounts) {
    TestGame g;
    auto& rt = g.rt();
    // The strip's order: the Doge theme, then the friend structures from the fifth to the first.
    std::vector<double> strip = {*dd::themeList::find(rt, "Doge")->friendCount};
    const auto& friends = bl::externalFriendStructTable(rt);
    // The table runs from Friend1 to Friend5, so reverse iterators give the strip's order after
    // Doge.
    for (auto it = friends.rbegin(); it != friends.rend(); ++it) strip.push_back(*bl::record(rt, *it).friendCount);
    EXPECT_EQ(std::set<double>(strip.begin(), strip.end()).size(), 6u);
    // Each count must be strictly below the one before it, so Doge asks for the most and Friend1
    // for the least. That makes the last entry the minimum, and checking it against 1 below covers
    // all six.
    for (std::size_t i = 1; i < strip.size(); ++i) EXPECT_LT(strip[i], strip[i - 1]);
    EXPECT_GT(strip.back(), 1);  // every player starts with 1 Friend Point
}

TEST(TieredStructures, TierQuestionsAnswerForTheStructuresOfTheTierGiven) {
    struct Row {
        const char* what;
        // A structure left out of the map is never set and stays at 0, which is how the rows
        // express one that is not owned.
        std::map<std::string, double> owned;
        std::vector<std::string> gold;
        int tier;
        double quantity, boost;
        bool allGold;
    };
    // The quantity is the smallest count in the tier, and the boost is the product of the
    // milestones that count has reached. With 30, 12, 12, 40 and 25 it is 12 and the boost 2;
    // leave out Stand and it drops to 0 with the neutral boost 1. A smallest count of 25 gives 4,
    // 50 gives 12 and 500 gives 7200. Gold is judged apart from counts, so five gold versions
    // answer true with nothing owned. The friend tier answers to 5 and 99 alike, and a tier
    // without structures answers false for gold.
    const std::vector<Row> rows = {
        {"nothing owned", {}, {}, 1, 0, 1, false},
        {"one of five not owned", {{"CookiePress", 30}, {"Baker", 12}, {"Dispenser", 12}, {"Well", 40}}, {}, 1, 0, 1, false},
        {"the smallest count", {{"CookiePress", 30}, {"Baker", 12}, {"Dispenser", 12}, {"Well", 40}, {"Stand", 25}},
         {}, 1, 12, 2, false},
        {"two milestones multiply",
         {{"Waterfall", 25}, {"Temple", 25}, {"Volcano", 25}, {"Mine", 25}, {"Storm", 25}}, {}, 3, 25, 4, false},
        {"all seven", {{"Tree", 500}, {"Generator", 600}, {"Train", 500}, {"Farm", 900}, {"Robot", 500}}, {}, 2, 500,
         7200, false},
        {"four of five gold", {}, {"CookiePressGold", "BakerGold", "DispenserGold", "WellGold"}, 1, 0, 1, false},
        {"five of five gold", {}, {"CookiePressGold", "BakerGold", "DispenserGold", "WellGold", "StandGold"}, 1, 0, 1,
         true},
        {"the friends as tier 5",
         {{"Friend1", 50}, {"Friend2", 50}, {"Friend3", 60}, {"Friend4", 50}, {"Friend5", 50}},
         {"Friend1Gold", "Friend2Gold", "Friend3Gold", "Friend4Gold", "Friend5Gold"}, 5, 50, 12, true},
        {"the friends as tier 99",
         {{"Friend1", 50}, {"Friend2", 50}, {"Friend3", 60}, {"Friend4", 50}, {"Friend5", 50}},
         {"Friend1Gold", "Friend2Gold", "Friend3Gold", "Friend4Gold", "Friend5Gold"}, 99, 50, 12, true},
        {"a tier no structure is in", {{"CookiePress", 900}}, {"CookiePressGold"}, 10, 0, 1, false},
        {"the structures outside the tiers", {{"CookieCutter", 900}}, {"CookieCutterGold"}, 0, 0, 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A game for each row, since the counts and gold flags set for one row would otherwise
        // carry over into the next.
        TestGame g;
        auto& rt = g.rt();
        for (const auto& [key, n] : row.owned) bl::setQuantityOwned(rt, key, n);
        for (const std::string& key : row.gold) bl::setBought(rt, key);
        EXPECT_EQ(bl::getTierQuantity(rt, row.tier), row.quantity);
        EXPECT_EQ(bl::getBoostForTier(rt, row.tier), row.boost);
        EXPECT_EQ(bl::hasAllGoldForTier(rt, row.tier), row.allGold);
    }
}

TEST(TieredStructures, TheSuperTierAnswersAlikeUnderBothNames) {
    TestGame g;
    auto& rt = g.rt();
    for (const std::string& key : kSupers) bl::setQuantityOwned(rt, key, 5);
    // Raising one super to 12 must change nothing: the other nine stay at 5, and the smallest
    // count decides.
    bl::setQuantityOwned(rt, "SuperRV", 12);
    // Stopping one short of the end buys nine of the ten gold versions and leaves out
    // SuperTransport, so the question is asked just before it turns true.
    for (std::size_t i = 0; i + 1 < kSupers.size(); ++i) bl::setBought(rt, kSupers[i] + "Gold");
    // Looping over function pointers puts the same question to the general function and the super
    // one, which have to agree for tier 101.
    for (auto quantity : {&bl::getTierQuantity, &bl::getTierQuantitySuperStruct}) EXPECT_EQ(quantity(rt, 101), 5);
    // Five of each already earn two steps of 1.5, so 2.25. Ordinary tiers use other milestones:
    // there a smallest count of 12 gives 2.
    for (auto boost : {&bl::getBoostForTier, &bl::getBoostForTierSuperStruct}) EXPECT_EQ(boost(rt, 101), 1.5 * 1.5);
    EXPECT_FALSE(bl::hasAllGoldForTierSuperStruct(rt, 101));
    bl::setBought(rt, "SuperTransportGold");  // the tenth: true at the next question
    EXPECT_TRUE(bl::hasAllGoldForTierSuperStruct(rt, 101));
    EXPECT_TRUE(bl::hasAllGoldForTier(rt, 101));
    ASSERT_EQ(bl::superStructTierTable(rt).size(), 7u);
    for (int tier : {1, 5, 9, 99}) EXPECT_EQ(bl::buildingTierTable(rt, tier).size(), 7u) << tier;
}

TEST(TieredStructures, KeyNamesOfGoldAndBakeryStructures) {
    EXPECT_EQ(bl::baseOfGold("SuperUfoGold"), "SuperUfo");
    EXPECT_EQ(bl::goldKeyOf("SuperUfo"), "SuperUfoGold");
    EXPECT_EQ(bl::baseOfGold("Gold"), "");
    EXPECT_EQ(bl::baseOfGold("CookiePress"), "");
    EXPECT_EQ(bl::bakeryOf("StructBakeryIceAge"), "IceAge");
    EXPECT_EQ(bl::bakeryOf("s1"), "");
    TestGame g;
    // A key without a gold version gives null here, so a caller has to test the pointer before
    // using it.
    EXPECT_EQ(bl::findGold(g.rt(), "s1"), nullptr);
    // setBought takes the gold key, not the base: CookiePress has a record, yet passing it throws
    // instead of marking CookiePressGold.
    EXPECT_THROW(bl::setBought(g.rt(), "CookiePress"), std::out_of_range);
}

TEST(TieredStructures, SavedCountsFlagsAndBoostsAreReadOnceAndCheckedByType) {
    TestGame g;
    auto& rt = g.rt();
    using dd::settings::saveVar;
    // All the saves come before the first record call, because the catalogue reads them once, when
    // it builds its records.
    saveVar(rt, "OwnedCookiePress", 14);
    saveVar(rt, "OwnedSuperUfo", 3);
    saveVar(rt, "OwnedStructBakeryIceAge", 2);
    saveVar(rt, "OwnedBaker", -5);         // below 0: none
    saveVar(rt, "OwnedDispenser", "lots");  // wrong type: absent
    saveVar(rt, "BoughtCookiePressGold", 1);
    saveVar(rt, "BoughtBakerGold", 2);  // only 1 means bought
    saveVar(rt, "StructBoostTemple", 600);
    saveVar(rt, "StructBoostVolcano", 1e12);  // longer than the boost: cut to its length
    saveVar(rt, "StructBoostMine", 0.5);      // below one frame: none runs
    EXPECT_EQ(bl::record(rt, "CookiePress").quantityOwned, 14);
    EXPECT_EQ(bl::record(rt, "SuperUfo").quantityOwned, 3);
    EXPECT_EQ(bl::record(rt, "StructBakeryIceAge").quantityOwned, 2);
    EXPECT_EQ(bl::record(rt, "Baker").quantityOwned, 0);
    EXPECT_EQ(bl::record(rt, "Dispenser").quantityOwned, 0);
    EXPECT_EQ(bl::record(rt, "CookiePressGold").bought, 1);
    EXPECT_EQ(bl::record(rt, "BakerGold").bought, 0);
    EXPECT_EQ(bl::record(rt, "WellGold").bought, 0);
    const bl::StructureRecord& temple = bl::record(rt, "Temple");
    EXPECT_EQ(temple.boostTime, 600);
    // While time is left the factor equals boostMult, so a boost restored from the save takes
    // effect at once.
    EXPECT_EQ(temple.boostFactor, temple.boostMult);
    const bl::StructureRecord& volcano = bl::record(rt, "Volcano");
    // boostTime counts in sixtieths of boostTimeStart's unit, so the full length is boostTimeStart
    // * 60. Temple's saved 600 equals 10 of those units and is kept unchanged.
    EXPECT_EQ(volcano.boostTime, volcano.boostTimeStart * 60);
    EXPECT_EQ(bl::record(rt, "Mine").boostTime, 0);
    EXPECT_EQ(bl::record(rt, "Mine").boostFactor, 1);
    // Afterwards the records are the truth, and the writers change both.
    saveVar(rt, "OwnedCookiePress", 99);
    EXPECT_EQ(bl::record(rt, "CookiePress").quantityOwned, 14);
    // Unlike the bare saveVar above, these two change the record and the save together. Game code
    // that wrote only the key would leave the record stale.
    bl::setQuantityOwned(rt, "SuperUfo", 4);
    bl::setBought(rt, "SuperUfoGold");
    // The fallback of -1 can't be mistaken for a saved count or flag, so a missing key would show
    // up as a failure.
    EXPECT_EQ(dd::settings::loadNumber(rt, "OwnedSuperUfo", -1), 4);
    EXPECT_EQ(dd::settings::loadNumber(rt, "BoughtSuperUfoGold", -1), 1);
    EXPECT_EQ(bl::record(rt, "SuperUfoGold").bought, 1);
}

}  // namespace
