// The game's openers of the collections/ screens.
#include "openers_kit.h"

#include "collections/achievementsscreen.h"
#include "collections/anniversarytokensscreen.h"
#include "collections/collectiblesscreen.h"
#include "collections/customalertachievements.h"
#include "collections/hiddenegganimation1.h"
#include "collections/hiddensecretanimation.h"
#include "collections/hiddenshadow.h"
#include "collections/journalscreen.h"
#include "collections/medalsscreen.h"
#include "collections/secretsscreen.h"
#include "collections/showcaselevelscreen.h"
#include "collections/showcasescreen.h"
#include "collections/statsscreen.h"
#include "collections/themeupgradesscreen.h"

namespace dd::screentable {

// Appends the collections screens to the table in the order written here. The helper chosen for a
// screen decides which openings it accepts; a refused one returns false before anything is
// created. Screens that need an argument or a captured value build their Opener by hand.
void addCollectionsOpeners(std::vector<Opener>& t) {
    // The shelf beside the Menu popup, or over the screen that opens it without one; with an
    // argument, another player's shelf under that title (nothing of theirs is known unlocked).
    t.push_back(Opener{.name = "showcasescreen", .open = [](Runtime& rt, const screens::Opening& how) {
                           // A parent popup and an argument are both allowed here, which none of
                           // the shared helpers accept together; a record, a close callback or
                           // another side is refused.
                           if (how.side != screens::Side::Right || !how.record.is_null() || how.onClose) return false;
                           // The argument decides whose shelf it is: empty gives the player's own,
                           // while any text becomes the visitor's title, with an empty unlocked
                           // list.
                           if (how.arg.empty()) (void)showcasescreen::create(rt, how.beside);
                           else
                               (void)showcasescreen::create(rt, how.beside,
                                                            showcasescreen::Visitor{.unlocked = {}, .title = how.arg});
                           return true;
                       }});
    t.push_back(plainOpener("showcaselevelscreen", [](Runtime& rt) { (void)showcaselevelscreen::create(rt); }));
    // Takes Left as well as Right, so a way back can bring it in from the left; only a side of
    // None is refused.
    t.push_back(sidedOpener("achievementsscreen",
                            [](Runtime& rt, screens::Side side) { (void)achievementsscreen::create(rt, side); }));
    // The parent may be null, since this helper passes on `beside` without requiring it.
    t.push_back(besideOpener("customalertachievements", [](Runtime& rt, screens::HalfSlider* parent) {
        (void)customalertachievements::create(rt, parent);
    }));
    t.push_back(plainOpener("medalsscreen", [](Runtime& rt) { (void)medalsscreen::create(rt); }));
    t.push_back(plainOpener("journalscreen", [](Runtime& rt) { (void)journalscreen::create(rt); }));
    t.push_back(plainOpener("collectiblesscreen", [](Runtime& rt) { (void)collectiblesscreen::create(rt); }));
    t.push_back(plainOpener("hiddenegganimation1", [](Runtime& rt) { (void)hiddenegganimation1::create(rt); }));
    // One entry for each number, from hiddensecretanimation1 up to kCount. plainOpener takes a
    // bare function pointer, which can't carry n, so the Opener is written out. n is captured by
    // copy because the loop has ended long before a screen is opened.
    for (int n = 1; n <= hiddensecretanimation::kCount; ++n)
        t.push_back(Opener{.name = "hiddensecretanimation" + std::to_string(n),
                           .open = [n](Runtime& rt, const screens::Opening& how) {
                               // Applies the same test plainOpener would, so these entries accept
                               // just what the plain ones do.
                               if (!usual(how)) return false;
                               (void)hiddensecretanimation::create(rt, n);
                               return true;
                           }});
    t.push_back(plainOpener("hiddenshadow", [](Runtime& rt) { (void)hiddenshadow::create(rt); }));
    t.push_back(sidedOpener("themeupgradesscreen",
                            [](Runtime& rt, screens::Side side) { (void)themeupgradesscreen::create(rt, side); }));
    t.push_back(plainOpener("statsscreen", [](Runtime& rt) { (void)statsscreen::create(rt); }));
    t.push_back(plainOpener("secretsscreen", [](Runtime& rt) { (void)secretsscreen::create(rt); }));
    t.push_back(plainOpener("anniversarytokensscreen", [](Runtime& rt) { (void)anniversarytokensscreen::create(rt); }));
}

}  // namespace dd::screentable
