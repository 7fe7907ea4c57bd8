// Seams of the team screens until they are built: each records its call and slides in a plain
// full screen titled with its module name, whose back returns where the real screen's would.
#include <string>

#include "core/seams.h"
#include "online/communityscreen.h"
#include "online/placeholderscreen.h"
#include "online/teamchatscreen.h"
#include "online/teamgifts.h"

namespace dd {
namespace {

void placeholder(Runtime& rt, const std::string& moduleName, screens::Side side, std::function<void()> onBack) {
    online::newPlaceholderScreen(rt, {.moduleName = moduleName,
                                      .side = side,
                                      .onBack = std::move(onBack),
                                      .reportsToHiddenWord = false})
        .show();
}

std::string sideText(screens::Side side) { return side == screens::Side::Left ? ":left" : ""; }

void backToCommunity(Runtime& rt) { communityscreen::create(rt, screens::Side::Left); }

}  // namespace

void teamchatscreen::create(Runtime& rt, screens::Side side) {
    seams::record(rt, "teamchatscreen.new" + sideText(side));
    placeholder(rt, "teamchatscreen", side, [&rt] { backToCommunity(rt); });
}

void teamgifts::create(Runtime& rt, screens::Side side) {
    seams::record(rt, "teamgifts.new" + sideText(side));
    placeholder(rt, "teamgifts", side, [&rt] { backToCommunity(rt); });
}

}  // namespace dd
