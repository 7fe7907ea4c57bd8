/*
 * Keeps one set of callbacks in the Runtime and forwards each call to its callback, with connect
 * replacing the whole set at once.
 */
#include "core/upperhooks.h"

#include <utility>

namespace dd::upperhooks {

void connect(Runtime& rt, Hooks hooks) { rt.get<Hooks>() = std::move(hooks); }

void goingToScreen(Runtime& rt, std::string_view screenName) {
    if (const auto& fn = rt.get<Hooks>().goingToScreen) fn(rt, screenName);
}

void maybeFindHardCurrency(Runtime& rt) {
    if (const auto& fn = rt.get<Hooks>().maybeFindHardCurrency) fn(rt);
}

// While unconnected, the reply is dropped uncalled, so the caller gets no answer.
void backupLoad(Runtime& rt, const std::string& code, BackupReply reply) {
    if (const auto& fn = rt.get<Hooks>().backupLoad) fn(rt, code, std::move(reply));
}

double moreCustomersEffect(Runtime& rt) {
    const auto& fn = rt.get<Hooks>().moreCustomersEffect;
    return fn ? fn(rt) : 1;
}

}  // namespace dd::upperhooks
