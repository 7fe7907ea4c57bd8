// The field's rewards beside the plain collect: the cookie sheet, the falling Rainbow Cookies,
// the drifting milkshakes and mystery collectibles, and the background falling desserts. The
// sheet's counted-collect step and the once-a-second drop roll are declared with the field.
#pragma once

#include <string>

#include "core/runtime.h"
#include "platform/events.h"
#include "platform/fwd.h"

namespace dd::game {

// Pays a full sheet (x50 while blazing), slides it out and back, and restarts it at 1000.
void doCookieSheet(Runtime& rt);
// Grants secret 3 unless it was found before.
void getCookieSheetSecret(Runtime& rt);
// The touch listener of a falling Rainbow Cookie: a tap or a swipe over it catches it.
bool tapFallingRainbow(Runtime& rt, pf::ObjectId cookie, const pf::TouchEvent& touch);
// Puts a milkshake on the field and arms the next one; arms (again) the milkshake timer.
void makeMilkshake(Runtime& rt);
void setMilkshakeTimer(Runtime& rt);
// Puts a mystery collectible standing for the entry on the field (it listens to nothing);
// the collectible timer is only ever cancelled.
void makeCollectible(Runtime& rt, std::string entry);
void setCollectibleTimer(Runtime& rt);
// The handler a collectible would carry: marks its entry found and refreshes income.
bool tapCollectible(Runtime& rt, pf::ObjectId collectible, const pf::TouchEvent& touch);
// Drops one background dessert while the option is on.
void showCookieFalling(Runtime& rt);

}  // namespace dd::game
