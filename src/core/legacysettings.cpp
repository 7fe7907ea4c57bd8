// The earlier file store. It shares the live store's encoding and its atomic write; a file
// that does not decode is moved aside before the store starts over, never written over.
#include "core/legacysettings.h"

#include <cstdio>

#include "core/settings.h"
#include "platform/engine.h"
#include "platform/json.h"

namespace dd::legacysettings {
namespace {

// The table in memory and the listener that writes it out. rt.get<State>() hands the same one to
// the functions below, so a change made by saveVar is what loadVar sees and what the next save
// writes.
struct State {
    explicit State(Runtime& r) : rt(&r) {
        auto& files = *r.services().files;
        const auto path = files.documentPath(kFileName);
        std::optional<std::string> text = files.readWhole(path);
        if (text) {
            table = settings::revertFromSaveText(*text);
            // Text that gives no table is damaged, but an empty file holds nothing worth moving
            // aside.
            if (table.is_null() && !text->empty()) {
                auto aside = files.documentPath(std::string(kFileName) + ".corrupt-" +
                                                std::to_string(r.services().clock->epochSeconds()));
                if (!files.rename(path, aside)) std::fprintf(stderr, "legacysettings: could not keep the file aside\n");
            }
        }
        if (table.is_null()) {
            table = settings::freshTable();
            files.writeAtomic(path, settings::encodeSaveText(table));
        }
        // saveVar changes only memory, so this and forceSave are what carry later changes to the
        // file.
        listener = r.engine().addSystemListener([this](const pf::SystemEvent& e) {
            if (e.type == pf::SystemEventType::ApplicationSuspend || e.type == pf::SystemEventType::ApplicationExit)
                save();
        });
    }
    // The listener holds this object's address, so it must go first; the engine therefore has to
    // outlive the state.
    ~State() { rt->engine().removeSystemListener(listener); }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    bool save() {
        return rt->services().files->writeAtomic(rt->services().files->documentPath(kFileName),
                                                 settings::encodeSaveText(table));
    }

    Runtime* rt;
    Value table;
    pf::ListenerId listener = 0;
};

}  // namespace

void saveVar(Runtime& rt, std::string_view key, Value value) {
    Value& t = rt.get<State>().table;
    // Removing a key that is not there does nothing.
    if (value.is_null()) {
        auto it = t.find(key);
        if (it != t.end()) t.erase(it);
        return;
    }
    if (!pf::json::allFinite(value)) return;  // never written, as in the live store
    t[std::string(key)] = std::move(value);
}

Value loadVar(Runtime& rt, std::string_view key) {
    const Value& t = rt.get<State>().table;
    auto it = t.find(key);
    // Only false is turned into null; 0 and an empty text come back as stored, so callers can tell
    // those from a missing key.
    if (it == t.end() || (it->is_boolean() && !it->get<bool>())) return nullptr;
    return *it;
}

bool forceSave(Runtime& rt) { return rt.get<State>().save(); }

}  // namespace dd::legacysettings
