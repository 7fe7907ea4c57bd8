/*
 * Keeps the player's referral count in a per-runtime state backed by the save, and talks to the
 * form server about it. A download raises the stored count, and a submitted code is remembered in
 * the save once the server accepts it. Both requests need the player's own code and answer through
 * callbacks, which can run before the call returns when no request goes out.
 */
#include "online/friendbonusmanager.h"

#include "core/globals.h"
#include "core/legacyform.h"
#include "core/settings.h"

namespace dd::friendbonusmanager {

State::State(Runtime& rt) : count(settings::loadNumber(rt, kCountKey, 1)) {}

void load(Runtime& rt) { (void)rt.get<State>(); }
double getReferCount(Runtime& rt) { return rt.get<State>().count; }
bool getConnected(Runtime& rt) { return rt.get<State>().connected; }

void downloadReferCount(Runtime& rt, std::function<void(bool)> onDone) {
    (void)rt.get<State>();
    const std::string code = settings::loadString(rt, kCodeKey, "");
    // Shared by the three ways to fail: no own code, no reply, and a request that was not sent. It
    // copies onDone, so it can still run after this function has returned.
    auto failed = [&rt, onDone] {
        rt.get<State>().connected = false;
        if (onDone) onDone(false);
    };
    if (code.empty()) {
        failed();
        return;
    }
    const bool sent = legacyform::post(rt, rt.globals().serverDomain, "/getReferCount.php", {{"name", code}},
                                       [&rt, onDone, failed](const std::optional<std::string>& reply) {
                                           if (!reply) {
                                               failed();
                                               return;
                                           }
                                           State& s = rt.get<State>();
                                           s.connected = true;
                                           const std::optional<double> n = legacyform::readCount(*reply);
                                           if (!n) return;
                                           // The reply counts referrals, so 4 stands for 5 points.
                                           // A saved 7 is then kept, and a saved 3 becomes 5 and
                                           // is written at once.
                                           if (*n + 1 > s.count) {
                                               s.count = *n + 1;
                                               settings::saveVar(rt, kCountKey, s.count);
                                           }
                                           if (onDone) onDone(true);
                                       });
    if (!sent) failed();
}

void submitNewFriend(Runtime& rt, const std::string& code, std::function<void(const std::string&)> onAnswer) {
    const std::string own = settings::loadString(rt, kCodeKey, "");
    if (own.empty()) {
        onAnswer(kNoServerCode);
        return;
    }
    // Each entered code has its own save key, so "ABCDE" is marked under "ReferFriendABCDE". The
    // mark is set only on "success", which leaves a code free to be tried again after a failed
    // attempt.
    const std::string key = kReferPrefix + code;
    if (settings::loadNumber(rt, key, 0) == 1) {
        onAnswer(kAlreadyDone);
        return;
    }
    const bool sent = legacyform::post(rt, rt.globals().serverDomain, "/referNewFriend.php",
                                       {{"name", own}, {"enteredName", code}},
                                       [&rt, key, onAnswer](const std::optional<std::string>& reply) {
                                           if (reply && *reply == "success") {
                                               settings::saveVar(rt, key, 1);
                                               onAnswer(kSuccess);
                                           } else if (reply && *reply == "doesntexist") {
                                               onAnswer(kInvalidCode);
                                           } else {
                                               // A failure, or a reply the page never gives: the
                                               // player must hear something.
                                               onAnswer(kCantConnect);
                                           }
                                       });
    if (!sent) onAnswer(kCantConnect);
}

}  // namespace dd::friendbonusmanager
