// The Extras list (`extrasscreen`) of the menu hub: the player's Bakery Points at the top, then
// the rating and feedback row, the Settings list, the achievements, the secrets, the stats and
// (not on Kindle) the maker's other games. The Profile tile opens it; the screens of its rows
// return to it with Side::Left, and its back button leads to the menu hub.
#pragma once

#include <string>
#include <string_view>

#include "core/runtime.h"
#include "core/screens.h"

namespace dd::extrasscreen {

inline constexpr double kHeaderY = 38;
inline constexpr const char* kHeaderText = "Bakery            Points";

// Settings (decisions 17 and 45): the store ids of the app, whose rating pages the rating flow
// opens. The feedback mail goes to the Profile popup's feedback address.
struct StoreId {
    const char* setting;
    std::string_view fallback;
};
inline constexpr StoreId kIosStoreId{"storeAppIdIos", "6450012345"};
inline constexpr StoreId kAndroidStoreId{"storeAppIdAndroid", "com.mossgrove.doughdynasty"};
inline constexpr StoreId kKindleStoreId{"storeAppIdKindle", "B0DOUGHDYN"};

inline constexpr const char* kFeedbackSubject = "What I Think of Dough Dynasty";

// `RatedVersion<gameVersion>`: 1 once the player rated or sent feedback for this version.
std::string ratedKey(Runtime& rt);
// The store id of the app on this platform (iOS, else Kindle, else Android).
std::string storeId(Runtime& rt);
// The feedback mail's body as the device and the save stand now.
std::string feedbackBody(Runtime& rt);
// What the feedback mails share: the platform's word ("Kindle", "Android" or "iOS"), and their
// last line, the A/B group, Bakery Points, membership points, Cupcakes and the Cupcakes a restart
// would leave, joined by ":".
const char* platformWord(Runtime& rt);
std::string feedbackFigures(Runtime& rt);

// `new` (side): builds the list and slides it in, from the left with Side::Left.
screens::FullScreen& create(Runtime& rt, screens::Side side = screens::Side::Right);

}  // namespace dd::extrasscreen
