// The game's openers of the prestige/ screens.
#include "openers_kit.h"

#include "catalogue/cookiesets.h"
#include "prestige/bakeryscreen.h"
#include "prestige/buycookieset.h"
#include "prestige/cookiesetinfo.h"
#include "prestige/customalertmysticportal.h"
#include "prestige/customalertprestige.h"
#include "prestige/disposecookiesscreen.h"
#include "prestige/disposecookiesupgradesscreen.h"
#include "prestige/fridgescreen.h"
#include "prestige/fusionscreen.h"
#include "prestige/prestigescreen.h"
#include "prestige/secondaryprestigescreen.h"
#include "prestige/teamcookiejarscreen.h"
#include "prestige/teleportscreen.h"

namespace dd::screentable {

namespace {

// The cookie-set screens take a set key as their argument ("Classic" when none is given).
Opener cookieSetOpener(std::string name, void (*open)(Runtime&, const std::string&, screens::HalfSlider*)) {
    // The opener captures open as a plain function pointer, so the lambdas handed in below must
    // capture nothing; they get the runtime and the key at call time.
    return Opener{.name = std::move(name), .open = [open](Runtime& rt, const screens::Opening& how) {
                      const std::string key = how.arg.empty() ? std::string("Classic") : how.arg;
                      // Each refusal comes before open runs, so a false return means no screen was
                      // made. The default key goes through findSet too: an empty argument becomes
                      // "Classic" and is refused if that set is not found. how.beside is not
                      // refused, because it is handed on.
                      if (how.side != screens::Side::Right || !how.record.is_null() || how.onClose ||
                          !cookieList::findSet(rt, key))
                          return false;
                      open(rt, key, how.beside);
                      return true;
                  }};
}

}  // namespace

// Appends the openers to the caller's table and builds no screen itself; a create call runs only
// when its opener is invoked. The helper used fixes what a lambda is given: plainOpener the
// runtime alone, besideOpener also the parent slider, sidedOpener also the side, cookieSetOpener
// the set key and the slider.
void addPrestigeOpeners(std::vector<Opener>& t) {
    t.push_back(cookieSetOpener("buycookieset", [](Runtime& rt, const std::string& key, screens::HalfSlider*) {
        (void)buycookieset::create(rt, key);
    }));
    t.push_back(cookieSetOpener("buycookiesetone", [](Runtime& rt, const std::string& key, screens::HalfSlider*) {
        (void)buycookiesetone::create(rt, key);
    }));
    // The one cookie-set entry that uses the slider it is given; the other three leave that
    // parameter unnamed and drop it.
    t.push_back(cookieSetOpener("cookiesetinfo", [](Runtime& rt, const std::string& key, screens::HalfSlider* parent) {
        (void)cookiesetinfo::create(rt, key, parent);
    }));
    t.push_back(cookieSetOpener("cookiesetgrid", [](Runtime& rt, const std::string& key, screens::HalfSlider*) {
        (void)cookiesetgrid::create(rt, key);
    }));
    t.push_back(plainOpener("teleportscreen", [](Runtime& rt) { (void)teleportscreen::create(rt); }));
    t.push_back(plainOpener("teamcookiejarscreen", [](Runtime& rt) { (void)teamcookiejarscreen::create(rt); }));
    t.push_back(besideOpener("customalertprestige", [](Runtime& rt, screens::HalfSlider* parent) {
        (void)customalertprestige::create(rt, parent);
    }));
    // Passes the requested side on to create, whereas the cookie-set openers accept only the right
    // side.
    t.push_back(
        sidedOpener("prestigescreen", [](Runtime& rt, screens::Side side) { (void)prestigescreen::create(rt, side); }));
    t.push_back(sidedOpener("secondaryprestigescreen",
                            [](Runtime& rt, screens::Side side) { (void)secondaryprestigescreen::create(rt, side); }));
    t.push_back(sidedOpener("disposecookiesscreen",
                            [](Runtime& rt, screens::Side side) { (void)disposecookiesscreen::create(rt, side); }));
    t.push_back(besideOpener("customalertmysticportal", [](Runtime& rt, screens::HalfSlider* parent) {
        (void)customalertmysticportal::create(rt, parent);
    }));
    t.push_back(plainOpener("disposecookiesupgradesscreen",
                            [](Runtime& rt) { (void)disposecookiesupgradesscreen::create(rt); }));
    t.push_back(plainOpener("fridgescreen", [](Runtime& rt) { (void)fridgescreen::create(rt); }));
    t.push_back(plainOpener("fusionscreen", [](Runtime& rt) { (void)fusionscreen::create(rt); }));
    // Shares fusionscreen with the entry above but goes through createTimed, so the two names
    // reach one module by different entry points.
    t.push_back(plainOpener("fusionscreentimed", [](Runtime& rt) { (void)fusionscreen::createTimed(rt); }));
    t.push_back(plainOpener("bakeryscreen", [](Runtime& rt) { (void)bakeryscreen::create(rt); }));
}

}  // namespace dd::screentable
