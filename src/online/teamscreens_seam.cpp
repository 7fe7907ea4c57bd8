// Seams of the team screens until they are built: each records its call and slides in a plain
// full screen titled with its module name, whose back returns where the real screen's would.
#include <string>

#include "core/seams.h"
#include "online/communityscreen.h"
#include "online/placeholderscreen.h"
#include "online/topteams.h"
#include "online/viewteam.h"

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

void topteams::create(Runtime& rt, screens::Side side) {
    seams::record(rt, "topteams.new" + sideText(side));
    placeholder(rt, "topteams", side, [&rt] { backToCommunity(rt); });
}

void viewteam::create(Runtime& rt, long long teamId, const std::string& returnModule) {
    seams::record(rt, "viewteam.new:" + std::to_string(teamId) + ":" + returnModule);
    placeholder(rt, "viewteam", screens::Side::Right, [&rt, returnModule] {
        if (returnModule == "topteams")
            topteams::create(rt, screens::Side::Left);
        else
            backToCommunity(rt);
    });
}

}  // namespace dd
