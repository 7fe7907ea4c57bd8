// The mastery ranks and the look-up from a collect count.
#include "catalogue/masterylist.h"

namespace dd::masteryList {
namespace {

// Holds the mastery ranks as constants and serves them in two ways. The State constructor expands
// each row into a full record with its description text, for reading through the table, while the
// look-up by collect count tests the constants directly.
struct Literal {
    std::string_view name;
    const char* displayName;
    const char* imgName;
    double amount;
    double boost;
};

// Highest first, the order the look-up tests them. Each boost is the one below times 3, 4, 5, 6.
constexpr Literal kRanks[] = {
    {"Crystal", "Master V", "MasteryStar_purple.png", 2500000, 1080},
    {"Emerald", "Master IV", "MasteryStar_green.png", 1000000, 180},
    {"Gold", "Master III", "MasteryStar_yellow.png", 500000, 36},
    {"Silver", "Master II", "MasteryStar_red.png", 200000, 9},
    {"Bronze", "Master I", "MasteryStar_blue.png", 50000, 3},
};

std::string withCommas(long long n) {
    std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when a multiple of three digits is left, except at the
        // start: 1000000 becomes 1,000,000.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace

State::State() {
    for (const Literal& l : kRanks) {
        MasteryRank r;
        r.name = std::string(l.name);
        r.displayName = l.displayName;
        r.imgName = l.imgName;
        r.imgW = 40;
        r.imgH = 40;
        r.amount = l.amount;
        r.individualBoost = 3;
        r.boost = l.boost;
        r.infoText = "Collect a cookie " + withCommas(static_cast<long long>(l.amount)) + " times to reach " +
                     r.displayName + ".\n\nA cookie with rank " + r.displayName + " gets a " +
                     withCommas(static_cast<long long>(l.boost)) + "x boost!";
        rankTable.emplace(r.name, std::move(r));
    }
    MasteryRank none;
    // A boost of 1 leaves a product unchanged.
    none.boost = 1;
    rankTable.emplace(std::string(kNoRank), std::move(none));
}

const RankTable& rankTable(Runtime& rt) { return rt.get<State>().rankTable; }

std::string_view getRankForCollectCount(Runtime&, double collectCount) {
    // The first match wins, so the rows must stay highest first: 200,000 gives Silver and 49,999
    // gives kNoRank, which also has a table entry.
    for (const Literal& l : kRanks)
        if (l.amount <= collectCount) return l.name;
    return kNoRank;
}

}  // namespace dd::masteryList
