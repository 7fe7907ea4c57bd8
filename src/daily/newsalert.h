// The news checker. Initialising it initialises the scene module and, through it, the
// catalogues; it sends nothing and shows nothing.
#pragma once

#include "core/runtime.h"

namespace dd::newsalert {

void init(Runtime& rt);

}  // namespace dd::newsalert
