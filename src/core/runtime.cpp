#include "core/runtime.h"

#include <atomic>

#include "core/globals.h"
#include "platform/engine.h"

namespace dd {

Runtime::Runtime(pf::Engine& engine, pf::Services& services)
    : engine_(&engine), services_(&services), globals_(std::make_unique<Globals>()) {}

Runtime::~Runtime() {
    // Screens and callbacks hold references to the runtime: they go first.
    engine_->reset();
    // Modules go in the reverse of the order they were built, so later ones may use earlier ones.
    for (auto it = creationOrder_.rbegin(); it != creationOrder_.rend(); ++it) states_[*it].reset();
}

std::size_t Runtime::nextSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

}  // namespace dd
