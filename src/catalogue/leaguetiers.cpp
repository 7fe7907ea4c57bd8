// The league tier table and its look-ups.
#include "catalogue/leaguetiers.h"

namespace dd::leaguetiers {
namespace {

// Turns a fixed list of rows into the league table and answers which tier a collect count reaches.
// The State constructor numbers the rows from 1 and fills a map by key and a list of keys in rank
// order. tierFor walks that list and keeps the last tier whose minimum is met; the two public
// look-ups by count build on it.
struct Row {
    const char* displayName;
    const char* imgName;
    double minAmount, hardReward;
};

// A row's position is its tier number and key, so inserting one renumbers the tiers after it.
// minAmount has to keep rising, because tierFor takes the last match and not the largest minimum.
constexpr Row kRows[] = {
    {"No League", "League_none.png", 0, 0},
    {"Unemployed Baker III", "League_unemployed.png", 1'000, 100},
    {"Unemployed Baker II", "League_unemployed.png", 25'000, 200},
    {"Unemployed Baker I", "League_unemployed.png", 26'000, 350},
    {"Intern Baker III", "League_intern.png", 160'000, 600},
    {"Intern Baker II", "League_intern.png", 280'000, 1'000},
    {"Intern Baker I", "League_intern.png", 500'000, 1'500},
    {"Junior Baker III", "League_junior.png", 800'000, 2'200},
    {"Junior Baker II", "League_junior.png", 1'200'000, 3'000},
    {"Junior Baker I", "League_junior.png", 1'700'000, 4'000},
    {"Prep Baker III", "League_prep.png", 2'500'000, 5'500},
    {"Prep Baker II", "League_prep.png", 3'500'000, 7'000},
    {"Prep Baker I", "League_prep.png", 5'000'000, 9'000},
    {"Station Baker III", "League_station.png", 7'000'000, 11'000},
    {"Station Baker II", "League_station.png", 9'000'000, 13'000},
    {"Station Baker I", "League_station.png", 11'000'000, 15'000},
    {"Assistant Baker III", "League_assistant.png", 14'000'000, 18'000},
    {"Assistant Baker II", "League_assistant.png", 17'000'000, 21'000},
    {"Assistant Baker I", "League_assistant.png", 20'000'000, 25'000},
    {"Senior Baker III", "League_senior.png", 24'000'000, 30'000},
    {"Senior Baker II", "League_senior.png", 28'000'000, 35'000},
    {"Senior Baker I", "League_senior.png", 32'000'000, 40'000},
    {"Head Baker III", "League_head.png", 37'000'000, 45'000},
    {"Head Baker II", "League_head.png", 42'000'000, 50'000},
    {"Head Baker I", "League_head.png", 47'000'000, 60'000},
    {"Grand Baker III", "League_grand.png", 53'000'000, 75'000},
    {"Grand Baker II", "League_grand.png", 59'000'000, 90'000},
    {"Grand Baker I", "League_grand.png", 65'000'000, 120'000},
    {"Master Baker", "League_master.png", 80'000'000, 250'000},
};

const LeagueTier& tierFor(State& s, double n) {
    // The starting answer also covers a count below 0, which meets no minimum and so stays at
    // "l1".
    const LeagueTier* answer = &s.tiers.at("l1");
    // Every tier is tested, so the answer is the last one reached in the order.
    for (const auto& key : s.order) {
        const auto& t = s.tiers.at(key);
        // A count of 25,500 meets 0, 1,000 and 25,000 but not 26,000, so the answer is "l3".
        if (t.minAmount <= n) answer = &t;
    }
    return *answer;
}

}  // namespace

State::State() {
    int num = 0;
    for (const auto& row : kRows) {
        // Raised before it is used, so the first row becomes "l1" with num 1.
        ++num;
        std::string key = "l" + std::to_string(num);
        order.push_back(key);
        tiers.emplace(key, LeagueTier{.name = key,
                                      .num = num,
                                      .displayName = row.displayName,
                                      .imgName = row.imgName,
                                      .minAmount = row.minAmount,
                                      .hardReward = row.hardReward});
    }
}

const TierTable& getTiersTable(Runtime& rt) { return rt.get<State>().tiers; }

int getTotalLeagues(Runtime& rt) { return static_cast<int>(rt.get<State>().order.size()); }

const std::vector<std::string>& getTierOrderString(Runtime& rt) { return rt.get<State>().order; }

std::string getTierForCollectedCount(Runtime& rt, double n) { return tierFor(rt.get<State>(), n).name; }

// A count of 0 is in "l1" and gives "l2"; 80,000,000 reaches the top tier and gives "l29" again.
std::string getNextTier(Runtime& rt, double n) {
    auto& s = rt.get<State>();
    const auto& t = tierFor(s, n);
    if (t.num >= getTotalLeagues(rt)) return t.name;
    // Relies on the constructor's key scheme, the letter l followed by num.
    return "l" + std::to_string(t.num + 1);
}

}  // namespace dd::leaguetiers
