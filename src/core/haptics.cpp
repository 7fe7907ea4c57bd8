/*
 * Turns a strength word into an impact on the device's haptics client; buttonVibrate tests the
 * TAPTIC switch first, while vibrate itself does not look at it.
 */
#include "core/haptics.h"

#include <string>

#include "core/globals.h"
#include "platform/standins/device.h"

namespace dd::haptics {

void vibrate(Runtime& rt, std::string_view strength) {
    pf::Haptics* client = rt.services().haptics;
    if (!client) return;
    client->impact(strength == "medium"  ? pf::HapticStyle::Medium
                   : strength == "heavy" ? pf::HapticStyle::Heavy
                                         : pf::HapticStyle::Light);
}

void buttonVibrate(Runtime& rt, std::string_view strength) {
    if (rt.globals().TAPTIC) vibrate(rt, strength);
}

}  // namespace dd::haptics
