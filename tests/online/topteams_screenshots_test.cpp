// Top Teams, the own team's page, another team's page (a full one, scrolled to its end), the
// member card and its two picture popups, each audited for texts that leave their boxes and
// kept as a picture (build/screenshots/online_topteams_*.png) for a reviewer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/screentable.h"
#include "core/settings.h"
#include "online/viewplayerinfo.h"
#include "online/viewteam.h"
#include "platform/widgets/scroll_view.h"
#include "support/layoutaudit.h"
#include "support/shots.h"

using namespace dd;

namespace {

// Runs a table of screen states through the layout audit, one picture per state. An entry's opener
// builds the screen, its optional steps then act on it through the driver, and its optional save
// table is written into the documents folder as the save file. Problems are reported one by one
// without stopping, so a bad state does not hide the ones after it.
struct Shot {
    const char* name;
    std::function<bool(Runtime&)> open;
    std::function<void(pf::Driver&)> steps{};
    nlohmann::json save{};
};

std::function<bool(Runtime&)> byName(const char* name) {
    return [name](Runtime& rt) { return screentable::open(rt, name); };
}

void tapNamed(pf::Driver& d, const char* name) {
    if (pf::DisplayObject* o = d.firstByName(name)) {
        pf::Point c = pf::Driver::centre(*o);
        d.tap(c.x, c.y);
    }
    // The wait comes whether or not the object was found, so a missing button does not fail here
    // and the state is audited without its popup.
    d.wait(400);
}

TEST(TopTeamsScreenshots, EachStateFitsAndIsKeptAsAPicture) {
    const Shot shots[] = {
        {"list", byName("topteams:sample")},
        {"own_team", byName("viewteam:own"), {},
         {{"TeamName", "Whisk Takers United"}, {"CurrentTeamID", 7001}, {"CurrentTeamPassword", 999999}}},
        {"other_team", byName("viewteam:other")},
        {"full_team_end",
         [](Runtime& rt) {
             // The answer is handed straight to the page, so no service is needed. It must come
             // before the scroll, because the 50 sample members decide where the bottom is.
             viewteam::TeamPage& page = viewteam::create(rt, 12, "topteams");
             page.answered(viewteam::sampleTeam(12, 50));
             page.list()->scrollToBottom();
             return true;
         }},
        {"card", byName("viewplayerinfo")},
        {"card_wide", byName("viewplayerinfo:wide")},
        {"bakery_points", byName("viewplayerinfo:wide"), [](pf::Driver& d) { tapNamed(d, "bakeryPointsBoxView"); }},
        {"showcase_items", byName("viewplayerinfo"), [](pf::Driver& d) { tapNamed(d, "showcaseBoxView"); }},
    };
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.name);
        auto problems = test::auditScreen(
            {.open = s.open,
             .steps = s.steps,
             .prepare =
                 [&](const std::filesystem::path& docs) {
                     // An entry without a save table leaves the folder without a save file from
                     // here.
                     if (s.save.empty()) return;
                     std::ofstream(docs / settings::kSaveFileName) << settings::encodeSaveText(s.save);
                 },
             .screenshot = (test::shotDir() / ("online_topteams_" + std::string(s.name) + ".png")).string()});
        for (const std::string& p : problems) ADD_FAILURE() << p;
    }
}

}  // namespace
