// Seam of the sound manager until it is built: records each sound asked for.
#include <string>

#include "core/seams.h"
#include "core/soundmanager.h"

namespace dd::soundmanager {

void playSound(Runtime& rt, std::string_view name) {
    seams::record(rt, "sound.play:" + std::string(name));
}

}  // namespace dd::soundmanager
