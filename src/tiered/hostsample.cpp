/*
 * Builds a screen with a list of structure rows under tier headings and gives each row's control
 * to a tieredhost::Host, which does the opening and closing. open() lays out headings and rows
 * from the top down, then sets the scroll height and fills in the figures before the screen is
 * shown. A change in a sub-row comes back through the host's callback to reloadRows(), which reads
 * the records again. showPage() puts a page built by the caller's function into the same kind of
 * screen.
 */
#include "tiered/hostsample.h"

#include <memory>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/listkit.h"
#include "core/numberformat.h"
#include "tiered/listscreen.h"
#include "tiered/prices.h"

namespace dd::tieredhostsample {
namespace {

namespace bl = buildingList;

using listkit::kListWidth;
// Measured from the row's centre: a row is 310 wide, so its right edge is at 155 and the control
// is centred 43 inside it.
constexpr double kControlX = 112;

std::string headingOf(int tier) {
    return tier == bl::kSuperTier ? "SUPER STRUCTS" : "TIER " + std::to_string(tier) + " STRUCTS";
}

pf::Text* addHeading(Runtime& rt, pf::Group& content, const std::string& text, double y) {
    const Globals& gl = rt.globals();
    pf::Group* g = display::newGroup(rt, &content);
    g->x = kListWidth / 2;
    g->y = y;
    g->name = "heading";
    (void)display::newImageRect(rt, g, "ButtonBlackBannerLarge.png", 260, 30);
    pf::Text* t = display::newText(rt, g,
                                   display::TextOptions{.text = text, .font = gl.FONT, .fontSize = 20,
                                                        .color = {1, 1, 1, 1}});
    // The banner is 260 wide, so a limit of 240 keeps at least 10 free at each end.
    display::shrinkToFit(t, 240);
    return t;
}

SampleRow addRow(Runtime& rt, pf::Group& content, const bl::StructureRecord& r, double y) {
    const Globals& gl = rt.globals();
    SampleRow row;
    row.group = display::newGroup(rt, &content);
    // This name is the row's key: the host builds sub-rows from it and finds the control by it,
    // and reloadRows() looks up the record with it.
    row.group->name = r.name;
    row.group->x = kListWidth / 2;
    row.group->y = y;
    pf::Image* bg = tieredrows::newRowBackground(rt, row.group, kRowWidth, kRowHeight);
    bg->x = -kRowWidth / 2;
    bg->y = -kRowHeight / 2;
    row.picture = &tieredrows::makeFramedPicture(rt, row.group, r);
    row.picture->group()->x = -117;
    row.picture->group()->y = -4;
    auto text = [&](const std::string& s, double x, double yy, double size, pf::Color c) {
        pf::Text* t = display::newText(
            rt, row.group, display::TextOptions{.text = s, .x = x, .y = yy, .font = gl.FONT, .fontSize = size, .color = c});
        // Anchored at the left edge, so x is where the text starts however long it is.
        t->anchorX = 0;
        return t;
    };
    pf::Text* title = text(r.displayName, -75, -12, gl.chunkTitleSize, gl.priText);
    // Starting at -75, a title of at most 140 ends by 65, short of the control centred at 112.
    display::shrinkToFit(title, 140);
    // Left empty here; reloadRows() writes the figure.
    row.production = text("", -75, 12, gl.chunkCostSize, gl.secText);
    row.control = display::newText(rt, row.group,
                                   display::TextOptions{.text = "UPGRADE", .x = kControlX, .font = gl.FONT,
                                                        .fontSize = 15, .color = pf::Color::rgb255(10, 90, 150)});
    row.control->name = "expand" + r.name;
    return row;
}

}  // namespace

// The pointer leads into the sample's own row vector; null means no row has that name.
const SampleRow* Sample::row(std::string_view structure) const {
    for (const SampleRow& r : rows_)
        if (r.group->name == structure) return &r;
    return nullptr;
}

void Sample::reloadRows() {
    for (SampleRow& row : rows_) {
        // Looked up again on each call, so the row shows the record's present count and not the
        // one it was built with.
        const bl::StructureRecord& r = bl::record(*rt_, row.group->name);
        row.picture->setOwned(numberformat::formatNumber(r.quantityOwned));
        row.picture->setLocked(false);
        // Named structures show output per second and take their gold look from their own tier.
        // The others show a percentage and are checked against the super tier.
        if (r.kind == bl::Kind::Named) {
            row.picture->applyGoldLook(tieredrows::goldLookOf(*rt_, r, bl::hasAllGoldForTier(*rt_, r.tierNumber)));
            row.production->setText("+" + numberformat::formatNumber(tieredprices::unitProduction(*rt_, r, {})) +
                                    " /sec each");
        } else {
            row.picture->applyGoldLook(
                tieredrows::goldLookOf(*rt_, r, bl::hasAllGoldForTierSuperStruct(*rt_, bl::kSuperTier)));
            row.production->setText("+" + tieredprices::superPercentText(*rt_, r) + "% each");
        }
    }
}

// Keeps the order of the structure table; a tier without structures gives an empty list.
std::vector<std::string> tierStructures(Runtime& rt, int tier) {
    if (tier == bl::kSuperTier) return bl::superStructTable(rt);
    std::vector<std::string> out;
    for (const std::string& key : bl::tieredStructureTable(rt))
        if (bl::record(rt, key).tierNumber == tier) out.push_back(key);
    return out;
}

namespace {

double listTop(const Globals& gl) { return gl.contentTopOfScreenOffset + gl.scrollViewTopOfScreenOffset; }
// The list ends above the back button.
double listBottom(const Globals& gl) {
    // Half the button's size leads from its centre to its upper edge, and 4 more points leave a
    // gap.
    return gl.maxVisibleY - gl.menuCloseButtonOffset - gl.menuCloseButtonSize / 2 - 4;
}

}  // namespace

tieredpage::Page& showPage(Runtime& rt, const std::string& moduleName, const PageMaker& make) {
    const Globals& gl = rt.globals();
    screens::FullScreen& s = screens::FullScreen::create(
        rt, {.moduleName = moduleName, .onBack = [&rt] { tieredlist::backToMenuHub(rt); }, .reportsToHiddenWord = false});
    // The page is built into the screen's group before the screen is shown, between the same top
    // and bottom as the sample's list.
    tieredpage::Page& page = make(rt, s.group(), {.top = listTop(gl), .bottom = listBottom(gl)});
    s.show();
    return page;
}

Sample& open(Runtime& rt, const tieredhost::HostForm& form, const std::vector<std::string>& structures) {
    const Globals& gl = rt.globals();
    screens::FullScreen& s = screens::FullScreen::create(
        rt, {.moduleName = std::string(form.host) + "sample", .onBack = [&rt] { tieredlist::backToMenuHub(rt); },
             .reportsToHiddenWord = false});
    const double top = listTop(gl), bottom = listBottom(gl);
    pf::ScrollView* list =
        listkit::newList(rt, {.parent = s.group(), .top = top, .height = bottom - top, .name = "hostSampleList"});
    Sample& sample = s.group()->attach(std::make_unique<Sample>(s, list));
    sample.rt_ = &rt;
    Sample* self = &sample;
    // The host keeps the address of `form`, so the form must outlive the screen; entries of
    // hostForms() do.
    sample.host_ = &tieredhost::Host::create(rt, {.form = &form,
                                                  .list = list,
                                                  .ready = [&s] { return s.input(); },
                                                  .onChange =
                                                      [self] {
                                                          ++self->changes_;
                                                          self->reloadRows();
                                                      }});

    double y = kFirstItemY;
    // Matches no real tier, so the first structure gets a heading.
    int tier = -1;
    for (const std::string& key : structures) {
        const bl::StructureRecord& r = bl::record(rt, key);
        // Compares with the previous structure only, so keys must come grouped by tier: tiers 1,
        // 2, 1 would give three headings. Two structures of tier 1 and one of tier 2 give a
        // heading at 40, rows at 125 and 210, a heading at 295 and a row at 380.
        if (r.tierNumber != tier) {
            tier = r.tierNumber;
            sample.headings_.push_back(addHeading(rt, list->content(), headingOf(tier), y));
            y += tieredhost::kRowPitch;
        }
        SampleRow row = addRow(rt, list->content(), r, y);
        row.expand = &sample.host_->addExpandControl(row.control, row.group);
        // Stored as a copy, after `expand` is set. The host was given the display objects and not
        // the SampleRow, so the vector may move its rows as it grows.
        sample.rows_.push_back(row);
        y += tieredhost::kRowPitch;
    }
    // Needs all rows in place, as the height comes from the lowest child: 380 gives 450.
    sample.host_->refit();
    sample.reloadRows();
    s.show();
    return sample;
}

}  // namespace dd::tieredhostsample
