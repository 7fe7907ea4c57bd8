// The sound manager (`soundmanager`): what game modules ask of it. Until the sound manager is
// built this is a seam that records each sound asked for as "sound.play:<name>" (core/seams.h).
#pragma once

#include <string_view>

#include "core/runtime.h"

namespace dd::soundmanager {

void playSound(Runtime& rt, std::string_view name);

}  // namespace dd::soundmanager
