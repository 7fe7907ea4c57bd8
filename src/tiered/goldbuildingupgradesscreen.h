// `goldbuildingupgradesscreen`: the row that sells a named structure's gold version for Rainbow
// Cookies, opened under the structure's row; a one-time purchase, possible once at least one of
// the structure is owned. The row refreshes only after its own purchase. Its twin for the super
// structures, `goldsuperstructupgrades` (goldsuperstructupgrades.h), is the same row with its own
// piggy-bank gift and info text: the member table below.
//
// Called without a structure, `new` gives a whole page: the gold rows of every named structure
// in tier order, in a list of their own (subrowpage.h).
#pragma once

#include <optional>
#include <string>

#include "catalogue/buildinglist.h"
#include "core/runtime.h"
#include "tiered/goldupgradesscreen.h"
#include "tiered/subrow.h"
#include "tiered/subrowpage.h"

namespace dd::goldbuildingupgradesscreen {

// Where the two gold modules differ.
struct Member {
    const char* moduleName;
    double piggyBankGift;  // passed to the piggy bank with each purchase
    bool tierBoostInfo;    // the info text turns to infoTierBoost once the whole tier is golden
};
inline constexpr Member kNamedMember{"goldbuildingupgradesscreen", 1, true};
inline constexpr Member kSuperMember{"goldsuperstructupgrades", 100, false};

class Row : public tieredsubrow::SubRow {
public:
    Row(Runtime& rt, pf::Group* group, std::string structureName, tieredsubrow::OnChange onChange,
        pf::ScrollView* list, const Member& member);

    const Member& member() const { return *member_; }
    buildingList::StructureRecord& base() const { return *base_; }
    buildingList::StructureRecord& gold() const { return *gold_; }
    // The price shown: the gold version's cost, or none once it is bought ("Bought").
    std::optional<double> price() const { return price_; }
    goldupgradesscreen::GoldPicture& picture() const { return *picture_; }

    void reloadData() override;
    void reloadItemBackground() override;
    // The info popup's message: the record's info (or infoTierBoost), then the keep note.
    [[nodiscard]] std::string infoMessage() const;

    void tapBuy();
    void tapInfo();

private:
    const Member* member_;
    buildingList::StructureRecord* base_;
    buildingList::StructureRecord* gold_;
    std::optional<double> price_;
    goldupgradesscreen::GoldPicture* picture_ = nullptr;
};

// The row of either member for `structureName`'s gold version (std::out_of_range for a key
// without one).
Row& createRow(Runtime& rt, const Member& member, const std::string& structureName, tieredsubrow::OnChange onChange,
               pf::ScrollView* list);
// `new` with a structure: the named structures' member.
Row& create(Runtime& rt, const std::string& structureName, tieredsubrow::OnChange onChange, pf::ScrollView* list);
// `new` without one: the page of every named structure's gold row.
tieredpage::Page& createPage(Runtime& rt, pf::Group* parent = nullptr, tieredpage::PageDef def = {});

}  // namespace dd::goldbuildingupgradesscreen
