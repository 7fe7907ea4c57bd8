// Seam of the hidden-word hunt until it is built: records each call.
#include "core/seams.h"
#include "core/settings.h"
#include "daily/dailywordmanager.h"

namespace dd::dailywordmanager {

void goingToScreen(Runtime& rt, std::string_view screenName) {
    seams::record(rt, "dailyword.goingToScreen:" + std::string(screenName));
}

bool checkIfWordExpired(Runtime& rt) {
    seams::record(rt, "dailyword.checkIfWordExpired");
    return settings::loadVar(rt, "DailyWordInfo").is_null();
}

void pickNewWord(Runtime& rt) { seams::record(rt, "dailyword.pickNewWord"); }

}  // namespace dd::dailywordmanager
