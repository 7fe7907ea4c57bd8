// Interim in-memory store; the file, backup and recovery come with the save-store work.
#include "core/settings.h"

#include <cmath>

namespace dd::settings {
namespace {

struct State {
    Value table = Value::object({{"DummyEntry", "1"}});
};

State& state(Runtime& rt) { return rt.get<State>(); }

}  // namespace

void saveVar(Runtime& rt, std::string_view key, Value value) {
    auto& t = state(rt).table;
    if (value.is_null() || (value.is_number_float() && !std::isfinite(value.get<double>()))) {
        t.erase(std::string(key));
        return;
    }
    t[std::string(key)] = std::move(value);
}

Value loadVar(Runtime& rt, std::string_view key) {
    auto& t = state(rt).table;
    auto it = t.find(key);
    if (it == t.end() || (it->is_boolean() && !it->get<bool>())) return nullptr;
    return *it;
}

std::optional<double> loadNumber(Runtime& rt, std::string_view key) {
    Value v = loadVar(rt, key);
    if (!v.is_number()) return std::nullopt;
    double d = v.get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

double loadNumber(Runtime& rt, std::string_view key, double fallback) {
    return loadNumber(rt, key).value_or(fallback);
}

std::optional<std::string> loadString(Runtime& rt, std::string_view key) {
    Value v = loadVar(rt, key);
    if (!v.is_string()) return std::nullopt;
    return v.get<std::string>();
}

std::string loadString(Runtime& rt, std::string_view key, std::string_view fallback) {
    auto s = loadString(rt, key);
    return s ? *s : std::string(fallback);
}

const Value& saveTable(Runtime& rt) { return state(rt).table; }

}  // namespace dd::settings

namespace dd::settings {
// Interim: memory only until the file store lands.
void forceSave(Runtime&) {}
std::string getExportedSave(Runtime&) { return {}; }
bool setImportedSave(Runtime&, std::string_view) { return false; }
Value revertFromSaveText(std::string_view) { return nullptr; }
void uploadSaveOnline(Runtime&) {}
Value decodeSaveText(std::string_view) { return nullptr; }
std::string encodeSaveText(const Value&) { return {}; }
void init(Runtime& rt) { (void)state(rt); }
}  // namespace dd::settings
