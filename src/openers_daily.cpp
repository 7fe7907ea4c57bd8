// The game's openers of the daily/ screens.
#include "openers_kit.h"

#include "daily/customalertnews.h"
#include "daily/customalertweekendboost.h"
#include "daily/dailygiftscreen.h"
#include "daily/dailylootbagscreen.h"
#include "daily/dailywordscreen.h"
#include "daily/eventsscreen.h"
#include "daily/newsalert.h"
#include "daily/outsidepages.h"
#include "daily/royalgiftactual.h"
#include "daily/supportgiftscreen.h"

namespace dd::screentable {

// Appends the daily screens in table order. Most are plain and refuse anything beyond the usual
// opening; the gift with a record is the exception that needs more.
void addDailyOpeners(std::vector<Opener>& t) {
    t.push_back(plainOpener("dailygiftscreen", [](Runtime& rt) { (void)dailygiftscreen::create(rt); }));
    t.push_back(plainOpener("dailylootbagscreen", [](Runtime& rt) { (void)dailylootbagscreen::create(rt); }));
    t.push_back(plainOpener("dailywordscreen", [](Runtime& rt) { (void)dailywordscreen::create(rt); }));
    // Sided, so it can also return from the left; the side is handed on to the screen.
    t.push_back(sidedOpener("supportgiftscreen",
                            [](Runtime& rt, screens::Side side) { (void)supportgiftscreen::create(rt, side); }));
    t.push_back(plainOpener("customalertnews", [](Runtime& rt) { (void)customalertnews::create(rt); }));
    // Accepts a parent popup to sit beside, and opens without one too.
    t.push_back(besideOpener("customalertmoregames", [](Runtime& rt, screens::HalfSlider* parent) {
        (void)customalertmoregames::create(rt, parent);
    }));
    t.push_back(plainOpener("newsalert", [](Runtime& rt) { newsalert::showActualNews(rt, {}); }));
    // The royal gift the scene's GIFT button fetched.
    t.push_back(Opener{.name = "royalgiftactual", .open = [](Runtime& rt, const screens::Opening& how) {
                           // The reverse of the usual test: a record must be there and must be an
                           // object, so the usual opening, whose record is null, is refused. That
                           // is why opensAlone is false below. An argument, a parent, a close
                           // callback or another side is refused as well.
                           if (!how.record.is_object() || how.side != screens::Side::Right || !how.arg.empty() ||
                               how.beside || how.onClose)
                               return false;
                           (void)royalgiftactual::create(rt, how.record);
                           return true;
                       },
                       .opensAlone = false});
    t.push_back(plainOpener("moregames", [](Runtime& rt) { (void)moregames::create(rt); }));
    t.push_back(plainOpener("fanart", [](Runtime& rt) { (void)fanart::create(rt); }));
    // This screen takes its side as text: Left becomes "left", and Right, the only other side the
    // helper lets through, becomes an empty string.
    t.push_back(sidedOpener("eventsscreen", [](Runtime& rt, screens::Side side) {
        (void)eventsscreen::create(rt, side == screens::Side::Left ? "left" : "");
    }));
    t.push_back(plainOpener("customalertweekendboost", [](Runtime& rt) { (void)customalertweekendboost::create(rt); }));
}

}  // namespace dd::screentable
