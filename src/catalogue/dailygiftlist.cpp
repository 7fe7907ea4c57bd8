// The gift calendar's prize arrays: day d pays 50 d, 100 d and 200 d Rainbow Cookies.
#include "catalogue/dailygiftlist.h"

namespace dd::dailyGiftList {

State::State() {
    constexpr double kBase[3] = {50, 100, 200};
    for (int a = 0; a < 3; ++a) {
        tables[a].reserve(kCalendarDays);
        for (int d = 1; d <= kCalendarDays; ++d)
            tables[a].push_back(DailyGiftPrize{.value = kBase[a] * d});
    }
    for (int d : {5, 10}) {
        auto& row = tables[0][d - 1];
        row.altCategory = "rainbowcookie";
        row.altValue = row.value;
    }
}

const GiftTables& getTables(Runtime& rt) { return rt.get<State>().tables; }

const DailyGiftPrize* prizeFor(const GiftArray& array, int day) {
    if (day < 1 || day > static_cast<int>(array.size())) return nullptr;
    return &array[day - 1];
}

}  // namespace dd::dailyGiftList
