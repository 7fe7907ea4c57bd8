// What every part of the game's screen table shares: the openings each kind of screen takes. Each
// folder's screens join the table in their own part (openers_<folder>.cpp); screentable.cpp puts
// the parts together in one table.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/openscreen.h"
#include "screentable.h"

namespace dd::screentable {

// The opening every screen takes: from the right, with nothing more.
inline bool usual(const screens::Opening& how) {
    return how.side == screens::Side::Right && how.arg.empty() && !how.beside && how.record.is_null() && !how.onClose;
}

// A screen that opens only as usual.
inline Opener plainOpener(std::string name, void (*open)(Runtime&)) {
    return Opener{.name = std::move(name), .open = [open](Runtime& rt, const screens::Opening& how) {
                      if (!usual(how)) return false;
                      open(rt);
                      return true;
                  }};
}

// A full screen that comes in from the right or, as a way back brings it, from the left.
inline Opener sidedOpener(std::string name, void (*open)(Runtime&, screens::Side)) {
    return Opener{.name = std::move(name), .open = [open](Runtime& rt, const screens::Opening& how) {
                      if (how.side == screens::Side::None || !how.arg.empty() || how.beside || !how.record.is_null() ||
                          how.onClose)
                          return false;
                      open(rt, how.side);
                      return true;
                  }};
}

// A menu panel that comes in beside its parent popup (none: it simply slides in and away).
inline Opener besideOpener(std::string name, void (*open)(Runtime&, screens::HalfSlider*)) {
    return Opener{.name = std::move(name), .open = [open](Runtime& rt, const screens::Opening& how) {
                      if (how.side != screens::Side::Right || !how.arg.empty() || !how.record.is_null() || how.onClose)
                          return false;
                      open(rt, how.beside);
                      return true;
                  }};
}

// Each folder's openers, in the order the table lists them.
void addCoreOpeners(std::vector<Opener>& t);
void addDailyOpeners(std::vector<Opener>& t);
void addMenusOpeners(std::vector<Opener>& t);
void addShopsOpeners(std::vector<Opener>& t);
void addOnlineOpeners(std::vector<Opener>& t);
void addPrestigeOpeners(std::vector<Opener>& t);
void addSceneOpeners(std::vector<Opener>& t);
void addTieredOpeners(std::vector<Opener>& t);
void addCollectionsOpeners(std::vector<Opener>& t);

}  // namespace dd::screentable
