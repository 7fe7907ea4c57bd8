// `goldsuperstructupgrades`: the gold version row of a super structure, the super structures'
// member of the gold rows (goldbuildingupgradesscreen.h): 100 to the piggy bank with each
// purchase, and always the record's own info text. The Super Structures screen's expand step
// opens it.
#pragma once

#include <string>

#include "tiered/goldbuildingupgradesscreen.h"

namespace dd::goldsuperstructupgrades {

// `new`: the row for `structureName`'s gold version ("SuperGrandma" sells "SuperGrandmaGold").
goldbuildingupgradesscreen::Row& create(Runtime& rt, const std::string& structureName,
                                        tieredsubrow::OnChange onChange, pf::ScrollView* list);

}  // namespace dd::goldsuperstructupgrades
