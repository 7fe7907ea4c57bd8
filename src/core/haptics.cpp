#include "core/haptics.h"

#include <string>

#include "core/globals.h"
#include "core/seams.h"

namespace dd::haptics {

void vibrate(Runtime& rt, std::string_view strength) { seams::record(rt, "haptics:" + std::string(strength)); }

void buttonVibrate(Runtime& rt, std::string_view strength) {
    if (rt.globals().TAPTIC) vibrate(rt, strength);
}

}  // namespace dd::haptics
