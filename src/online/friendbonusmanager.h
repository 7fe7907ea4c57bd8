// Friend Points: the player's own friend code (`PlayerServerCode`) collects referrals on the
// old form server, and the Friend Points (`FCCount`) are the referrals plus one. The count is
// read from the save once per run and only ever raised by a download. Entering a friend's
// code credits that friend on the server.
#pragma once

#include <functional>
#include <string>

#include "core/runtime.h"

namespace dd::friendbonusmanager {

inline constexpr const char* kCodeKey = "PlayerServerCode";
inline constexpr const char* kCountKey = "FCCount";
inline constexpr const char* kReferPrefix = "ReferFriend";

// The answers of submitNewFriend.
inline constexpr const char* kNoServerCode = "noservercode";
inline constexpr const char* kAlreadyDone = "alreadydone";
inline constexpr const char* kCantConnect = "cantconnect";
inline constexpr const char* kSuccess = "success";
inline constexpr const char* kInvalidCode = "invalidcode";

struct State {
    explicit State(Runtime& rt);
    double count = 1;
    bool connected = false;
};

// Loads the module (the scene does so while it builds itself).
void load(Runtime& rt);
double getReferCount(Runtime& rt);
bool getConnected(Runtime& rt);
// Refreshes the count from the server; onDone hears whether it worked. A reply that is not a
// count leaves everything as it was and calls nothing.
void downloadReferCount(Runtime& rt, std::function<void(bool)> onDone = {});
// Enters a friend's code; onAnswer hears one of the answers above.
void submitNewFriend(Runtime& rt, const std::string& code, std::function<void(const std::string&)> onAnswer);

}  // namespace dd::friendbonusmanager
