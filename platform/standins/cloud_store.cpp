/*
 * Keeps all values in memory and rewrites the whole JSON file on a change. A failed write leaves
 * the new value in memory and sets dirty_, which makes the next synchronize() write instead of
 * read. Errors and changes go through send(), which posts them to the engine, so the listener is
 * never called from inside set(), remove() or synchronize().
 */
#include "platform/standins/cloud_store.h"

#include "platform/engine.h"
#include "platform/files.h"
#include "platform/json.h"
#include "platform/services.h"

namespace pf {

CloudStore::CloudStore(Engine& engine, Files& files, const Config* config, std::string fileName)
    : engine_(engine), files_(files), config_(config), path_(files.documentPath(fileName)),
      alive_(std::make_shared<bool>(true)) {
    bool present = false;
    auto stored = readFile(present);
    if (stored) {
        values_ = std::move(*stored);
    } else if (present) {
        // Keep an unreadable store aside rather than overwrite it with a fresh one.
        std::filesystem::path aside = path_;
        aside += ".unreadable";
        files_.rename(path_, aside);
        // The event is posted, so a listener set after construction but before the post runs still
        // hears it.
        fail("the cloud store could not be read");
    }
}

// Posted events share this flag and check it before touching the object, which may be gone by
// then.
CloudStore::~CloudStore() { *alive_ = false; }

bool CloudStore::available() const { return !config_ || config_->getBool("cloud.available", true); }

// A file that does not exist is an empty store; nullopt means it exists but could not be read or
// parsed. Entries that are not strings are skipped.
std::optional<std::map<std::string, std::string>> CloudStore::readFile(bool& present) const {
    present = files_.exists(path_);
    if (!present) return std::map<std::string, std::string>{};
    auto text = files_.readWhole(path_);
    if (!text) return std::nullopt;
    auto parsed = json::parseObject(*text);
    if (!parsed) return std::nullopt;
    const nlohmann::json& j = *parsed;
    std::map<std::string, std::string> out;
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.value().is_string()) out[it.key()] = it.value().get<std::string>();
    return out;
}

void CloudStore::send(CloudEvent e) {
    engine_.post([this, alive = alive_, e = std::move(e)] {
        if (*alive && listener_) listener_(e);
    });
}

void CloudStore::fail(const std::string& what) {
    errors_.push_back(what);
    send(CloudEvent{CloudEvent::Kind::Error, {}, what});
}

bool CloudStore::write() {
    nlohmann::json j = values_;
    if (!files_.writeAtomic(path_, j.dump(2))) {
        dirty_ = true;
        fail("the cloud store could not be written");
        return false;
    }
    dirty_ = false;
    return true;
}

std::optional<std::string> CloudStore::get(const std::string& key) const {
    if (!available()) return std::nullopt;
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

// False can also mean that the value is held in memory, where get() finds it, but is not yet on
// disk.
bool CloudStore::set(const std::string& key, std::string value) {
    if (!available()) {
        fail("not signed in to the cloud");
        return false;
    }
    values_[key] = std::move(value);
    return write();
}

bool CloudStore::remove(const std::string& key) {
    if (!available()) {
        fail("not signed in to the cloud");
        return false;
    }
    // An absent key is already removed, so the file is not rewritten.
    if (values_.erase(key) == 0) return true;
    return write();
}

bool CloudStore::synchronize() {
    ++syncCount_;
    if (!available()) {
        fail("not signed in to the cloud");
        return false;
    }
    // Reading now would replace the unsaved values with the file's older ones, so this call ends
    // with the write.
    if (dirty_) return write();
    bool present = false;
    auto stored = readFile(present);
    if (!stored) {
        fail("the cloud store could not be read");
        return false;
    }
    CloudEvent e;
    // Both directions are compared before values_ is replaced. With a=1, b=2 in memory and a=1,
    // c=3 in the file, the first loop reports c and the second b.
    for (const auto& [k, v] : *stored) {
        auto it = values_.find(k);
        if (it == values_.end() || it->second != v) e.keys.push_back(k);
    }
    for (const auto& [k, v] : values_)
        if (!stored->count(k)) e.keys.push_back(k);
    values_ = std::move(*stored);
    if (!e.keys.empty()) send(std::move(e));
    return true;
}

void CloudStore::changeFromElsewhere(const std::string& key, std::optional<std::string> value) {
    if (value)
        values_[key] = std::move(*value);
    else
        values_.erase(key);
    // A failed write posts its own Error event, ahead of the Changed event.
    write();
    send(CloudEvent{CloudEvent::Kind::Changed, {key}, {}});
}

nlohmann::json CloudStore::toJson() const {
    nlohmann::json keys = nlohmann::json::array();
    for (const auto& [k, v] : values_) keys.push_back({{"key", k}, {"length", v.size()}});
    return {{"available", available()}, {"keys", keys}, {"syncCount", syncCount_}, {"errors", errors_}};
}

}  // namespace pf
