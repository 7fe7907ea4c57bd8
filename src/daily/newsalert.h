// The news checker. Initialising it initialises the scene module and, through it, the
// catalogues; it sends nothing and shows nothing. It also fetches single files of the content
// server for the scene's polls and the update notes.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/runtime.h"

namespace dd::newsalert {

void init(Runtime& rt);

// GETs the full address (the caller appends "?timeStamp=" itself) and calls `done` once with
// the reply text, or with nothing for every failed reply (transport error, an error status, a
// markup page). A reply that arrives after the game has ended is dropped.
void checkSpecificFile(Runtime& rt, const std::string& address,
                       std::function<void(const std::optional<std::string>&)> done);

}  // namespace dd::newsalert
