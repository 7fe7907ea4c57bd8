// What the Upgrades and Desserts panels of the bottom bar are until they are built: an overlay panel titled with the
// module's name, kept hidden, whose Close hands the field back as the panel's own close does.
#pragma once

#include <string>

#include "core/runtime.h"
#include "scene/scenedisplay.h"

namespace dd::shops {

// Records "<module>.new", builds the panel, and records each of reloadData, startDisco and
// stopDisco as "<module>.<operation>" when the scene asks for it.
[[nodiscard]] game::KeptPanel placeholderPanel(Runtime& rt, const std::string& moduleName);

}  // namespace dd::shops
