// The running game: the engine, the platform services and the state of every game module.
// A module is a namespace of functions whose state lives in one struct held here, created on
// first use, so a test can boot a fresh game in the same process and nothing is global.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/fwd.h"
#include "platform/services.h"

namespace dd {

struct Globals;

class Runtime {
public:
    Runtime(pf::Engine& engine, pf::Services& services);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    pf::Engine& engine() { return *engine_; }
    pf::Services& services() { return *services_; }
    // The global settings that start-up fixes (layout, timing, colours, flags, tuning).
    Globals& globals() { return *globals_; }

    // The state of module T, built on first use with T(Runtime&) or T().
    template <class T>
    T& get() {
        const std::size_t slot = slotOf<T>();
        if (slot >= states_.size()) states_.resize(slot + 1);
        if (!states_[slot]) {
            std::unique_ptr<Holder> h;
            if constexpr (std::is_constructible_v<T, Runtime&>)
                h = std::make_unique<HolderOf<T>>(*this);
            else
                h = std::make_unique<HolderOf<T>>();
            T& ref = static_cast<HolderOf<T>*>(h.get())->value;
            // A constructor may have built other modules meanwhile (and grown the list).
            if (slot >= states_.size()) states_.resize(slot + 1);
            states_[slot] = std::move(h);
            creationOrder_.push_back(slot);
            return ref;
        }
        return static_cast<HolderOf<T>*>(states_[slot].get())->value;
    }
    // The state of module T if something already built it.
    template <class T>
    T* find() {
        const std::size_t slot = slotOf<T>();
        if (slot >= states_.size() || !states_[slot]) return nullptr;
        return &static_cast<HolderOf<T>*>(states_[slot].get())->value;
    }
    template <class T>
    bool has() { return find<T>() != nullptr; }

private:
    struct Holder {
        virtual ~Holder() = default;
    };
    template <class T>
    struct HolderOf : Holder {
        template <class... A>
        explicit HolderOf(A&&... a) : value(std::forward<A>(a)...) {}
        T value;
    };
    static std::size_t nextSlot();
    template <class T>
    static std::size_t slotOf() {
        static const std::size_t slot = nextSlot();
        return slot;
    }

    pf::Engine* engine_;
    pf::Services* services_;
    std::unique_ptr<Globals> globals_;
    std::vector<std::unique_ptr<Holder>> states_;
    std::vector<std::size_t> creationOrder_;
};

}  // namespace dd
