// Seam until the reward codes are built: records the code it was handed.
#include "core/seams.h"
#include "daily/redeemcodemanager.h"

namespace dd::redeemcodemanager {

void fetchRewardFromServer(Runtime& rt, const std::string& code) {
    seams::record(rt, "redeemcodemanager.fetchRewardFromServer:" + code);
}

}  // namespace dd::redeemcodemanager
