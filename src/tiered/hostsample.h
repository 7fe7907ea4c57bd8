// A small host list for looking at the rows that open under a structure: a full screen listing
// structures, a tier heading over each tier's rows, every row with its expand control ("UPGRADE")
// and running the host steps in the form of one host of the table (hostrows.h). Its change
// callback redraws each row's count, production and gold look. The harness opens it as
// `structupgradesscreen:STRUCTURE` and its kin, with that structure's row open; no game control
// opens it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "catalogue/buildinglist.h"
#include "core/runtime.h"
#include "core/screens.h"
#include "platform/widgets/scroll_view.h"
#include "scene/rowparts.h"
#include "tiered/hostrows.h"
#include "tiered/subrowpage.h"

namespace dd::tieredhostsample {

inline constexpr double kFirstItemY = 40;  // the first heading's centre in the list
inline constexpr double kRowWidth = 310, kRowHeight = 68;

// One host row, centred on its group's position.
struct SampleRow {
    pf::Group* group = nullptr;
    tieredrows::FramedPicture* picture = nullptr;
    pf::Text* production = nullptr;
    pf::Text* control = nullptr;  // the expand control
    tieredhost::ExpandControl* expand = nullptr;
};

class Sample : public pf::Attachment {
public:
    Sample(screens::FullScreen& screen, pf::ScrollView* list) : screen_(&screen), list_(list) {}
    screens::FullScreen& screen() const { return *screen_; }
    pf::ScrollView* list() const { return list_; }
    tieredhost::Host& host() const { return *host_; }
    const std::vector<SampleRow>& rows() const { return rows_; }
    const SampleRow* row(std::string_view structure) const;
    const std::vector<pf::Text*>& headings() const { return headings_; }
    // How often a sub-row has called the change callback.
    int changes() const { return changes_; }

    // The change callback: every row's figures again.
    void reloadRows();

private:
    friend Sample& open(Runtime&, const tieredhost::HostForm&, const std::vector<std::string>&);
    Runtime* rt_ = nullptr;
    screens::FullScreen* screen_;
    pf::ScrollView* list_;
    tieredhost::Host* host_ = nullptr;
    std::vector<SampleRow> rows_;
    std::vector<pf::Text*> headings_;
    int changes_ = 0;
};

// Opens the list of `structures` (keys of buildingTable, grouped by tier in the order given) as a
// host in `form`; the screen slides in from the right.
Sample& open(Runtime& rt, const tieredhost::HostForm& form, const std::vector<std::string>& structures);
// A full screen carrying a page of sub-rows (`structupgradesscreen` or
// `goldbuildingupgradesscreen` built without a structure) under the HUD, named `moduleName`.
using PageMaker = std::function<tieredpage::Page&(Runtime&, pf::Group*, tieredpage::PageDef)>;
tieredpage::Page& showPage(Runtime& rt, const std::string& moduleName, const PageMaker& make);

// The structures of a tier (tier 101: the super structures).
[[nodiscard]] std::vector<std::string> tierStructures(Runtime& rt, int tier);

}  // namespace dd::tieredhostsample
