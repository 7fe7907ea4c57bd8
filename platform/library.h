// Libraries opened when first needed rather than linked: a run that never uses one does not
// pay for loading it at start.
#pragma once

#include <dlfcn.h>

namespace pf {

// Points `fn` at the library's function `name`; false when the library has none.
template <class F>
bool findSymbol(void* library, const char* name, F& fn) {
    fn = reinterpret_cast<F>(dlsym(library, name));
    return fn != nullptr;
}

}  // namespace pf
