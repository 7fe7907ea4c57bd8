/*
 * Fixes the member to the super structures' one and passes the rest on, so the row's building,
 * refresh and purchase are the shared gold row's.
 */
#include "tiered/goldsuperstructupgrades.h"

namespace dd::goldsuperstructupgrades {

goldbuildingupgradesscreen::Row& create(Runtime& rt, const std::string& structureName,
                                        tieredsubrow::OnChange onChange, pf::ScrollView* list) {
    return goldbuildingupgradesscreen::createRow(rt, goldbuildingupgradesscreen::kSuperMember, structureName,
                                                 std::move(onChange), list);
}

}  // namespace dd::goldsuperstructupgrades
