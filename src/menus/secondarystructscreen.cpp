/*
 * Builds a list of four rows that are locked or open by the cookies per second read once at the
 * start. create walks kFeatures in order, takes each row's words from textsOf and gives it a
 * button that either refuses with an alert or leaves through goTo, which is handed openTarget.
 * Each button captures its lock, so a rate that rises while the list is up unlocks nothing until
 * the list is built again.
 */
#include "menus/secondarystructscreen.h"

#include <string>

#include "catalogue/bakerylist.h"
#include "catalogue/themelist.h"
#include "core/customalert.h"
#include "core/numberformat.h"
#include "core/openscreen.h"
#include "core/shake.h"
#include "core/soundmanager.h"
#include "menus/viewrows.h"
#include "scene/balance.h"

namespace dd::secondarystructscreen {
namespace {

// The leading space lets the result be joined straight onto a title: count(3, 12) gives " (3/12)".
std::string count(int have, int total) { return " (" + std::to_string(have) + "/" + std::to_string(total) + ")"; }

struct Texts {
    std::string title, subtitle;
};

// The totals are counted at the call, so the titles show the state at the time of building. A name
// without a branch of its own, as DisposeCookies, gets the portal's words; openTarget falls
// through in the same way, so a new feature needs a branch in both.
Texts textsOf(Runtime& rt, std::string_view name) {
    if (name == "Bakery") {
        const bakeryList::BoughtCount b = bakeryList::getTotalBakeriesBought(rt);
        return {"Bakery Themes" + count(b.bought, b.total), "Change the look of your bakery!"};
    }
    if (name == "Cupcakes") return {"Cupcakes", "Start over with a huge boost!"};
    if (name == "Themes") {
        const themeList::Totals t = themeList::getTotalUnlockedThemes(rt);
        return {"Themes" + count(t.unlocked, t.total), "Express yourself!"};
    }
    return {"Mystic Portal", "Send cookies through!"};
}

// What each row opens; each enters from the right.
void openTarget(Runtime& rt, std::string_view name) {
    if (name == "Bakery") (void)screens::open(rt, "bakeryscreen");
    else if (name == "Cupcakes") (void)screens::open(rt, "prestigescreen");
    else if (name == "Themes") (void)screens::open(rt, "themeupgradesscreen");
    else (void)screens::open(rt, "disposecookiesscreen");
}

// Used for a locked row: the alert names the rate needed, and the shake moves just that row's
// group and not the whole list.
void refuse(Runtime& rt, viewrows::Row& row, double cpsNeeded) {
    customalert::show(rt, "Still Locked",
                      "Your Cookies per Second (CpS) needs to be at least " +
                          numberformat::formatNumber(cpsNeeded, "Long") + " to unlock this.");
    soundmanager::playSound(rt, "notenough");
    shake::create(rt, {.duration = 0.2, .amount = 3, .group = row.group()});
}

}  // namespace

screens::FullScreen& create(Runtime& rt, screens::Side side) {
    screens::FullScreen& s = screens::FullScreen::create(
        rt, {.moduleName = "secondarystructscreen",
             .side = side,
             .onBack = [&rt] { (void)screens::open(rt, "upgradesscreennew", screens::Side::Left); }});
    viewrows::List& list = viewrows::List::create(rt, s, "secondarystructList");
    const double cps = game::getCookieCps(rt);
    double y = kFirstRowY;
    for (const Feature& f : kFeatures) {
        // The comparison is strict, so exactly 40000 opens the Bakery row, and the 0 of Themes
        // keeps it open from a rate of zero up.
        const bool locked = cps < f.cpsNeeded;
        const Texts t = textsOf(rt, f.name);
        list.addRow({.name = f.name,
                     .mainTitle = t.title,
                     .secondaryTitle =
                         locked ? "Reach " + numberformat::formatNumber(f.cpsNeeded, "Long") + " CpS" : t.subtitle,
                     .imgName = f.imgName,
                     .yPosition = y,
                     .isNew = f.isNew,
                     .locked = locked,
                     .buttonFunction = [&rt, &s, &f, locked](viewrows::Row& row) {
                         // The value captured at building is tested, so the button agrees with the
                         // look and the subtitle the row was given.
                         if (locked) {
                             refuse(rt, row, f.cpsNeeded);
                             return;
                         }
                         // A string of its own goes into the callback, which then depends on
                         // neither the row nor this screen.
                         const std::string name = f.name;
                         s.goTo(name, [&rt, name] { openTarget(rt, name); });
                     }});
        y += viewrows::kRowStep;
    }
    // Comes after the last row and before show, so the list is complete when the screen slides in.
    list.finish();
    s.show();
    return s;
}

}  // namespace dd::secondarystructscreen
