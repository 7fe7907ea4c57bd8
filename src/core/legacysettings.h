// The earlier file store of the save table, kept beside the live one (core/settings.h) and
// loaded by nothing: the same save text under "savefile.mossgrove", without the length test,
// the backup copy, the recovery, export or import. Unlike the live store it saves by itself
// whenever the app is suspended or exits.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "core/runtime.h"

namespace dd::legacysettings {

using Value = nlohmann::json;

inline constexpr const char* kFileName = "savefile.mossgrove";

// The store reads its file on first use. A stored false reads as absent; a null value removes.
void saveVar(Runtime& rt, std::string_view key, Value value = nullptr);
Value loadVar(Runtime& rt, std::string_view key);
// False when the write did not land (the previous file stays whole).
bool forceSave(Runtime& rt);

}  // namespace dd::legacysettings
