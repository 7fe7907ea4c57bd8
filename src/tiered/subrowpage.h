// A whole page of sub-rows, for the callers that build a sub-row module without a structure (the
// tabbed shop's gold page, the six-tab panel's structure-upgrade tab): one row for each named
// structure, in tier order, in a list of its own. The page is one group whose alpha its holder
// sets; `reloadData` recomputes every row and `reloadBackgroundImageData` recolours every row.
// A change made in one row reloads the whole page, since one purchase changes what the others
// can afford.
#pragma once

#include <string>
#include <vector>

#include "core/runtime.h"
#include "platform/display.h"
#include "platform/widgets/scroll_view.h"
#include "tiered/subrow.h"

namespace dd::tieredpage {

inline constexpr double kRowPitch = 72;

struct PageDef {
    // The list's top and bottom on the screen; unset: under the six-tab panel's tab buttons, down
    // to the bottom of the visible area.
    double top = -1, bottom = -1;
};

class Page : public pf::Attachment {
public:
    Page(pf::Group* group, pf::ScrollView* list) : group_(group), list_(list) {}
    pf::Group* group() const { return group_; }
    pf::ScrollView* list() const { return list_; }
    const std::vector<tieredsubrow::SubRow*>& rows() const { return rows_; }
    tieredsubrow::SubRow* row(std::string_view structure) const;

    void reloadData();
    void reloadBackgroundImageData();

private:
    friend Page& makePage(Runtime&, pf::Group*, const std::string&, const tieredsubrow::Factory&, PageDef);
    pf::Group* group_;
    pf::ScrollView* list_;
    std::vector<tieredsubrow::SubRow*> rows_;
};

// The page named `name` with one row from `make` for each named structure of the tiers.
Page& makePage(Runtime& rt, pf::Group* parent, const std::string& name, const tieredsubrow::Factory& make,
               PageDef def = {});

}  // namespace dd::tieredpage
