// Stand-in for the phone's cloud key-value store: string values under keys, kept in a JSON
// file in the documents folder (written atomically on every change). Events reach the
// listener on the next frame: errors (a write that failed, an unreadable store, the store
// switched off with the setting "cloud.available" = "0") and changes that arrive from
// "another device" (the file changed on disk and synchronize() read it, or a test called
// changeFromElsewhere).
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pf {

class Config;
class Engine;
class Files;

struct CloudEvent {
    enum class Kind { Changed, Error };
    Kind kind = Kind::Changed;
    std::vector<std::string> keys{};  // Changed: the keys whose values changed
    std::string error{};              // Error: what went wrong
};

class CloudStore {
public:
    using Listener = std::function<void(const CloudEvent&)>;

    // The engine must outlive this object.
    CloudStore(Engine& engine, Files& files, const Config* config, std::string fileName = "cloudstore.json");
    ~CloudStore();
    CloudStore(const CloudStore&) = delete;
    CloudStore& operator=(const CloudStore&) = delete;

    // The value at once, or nullopt (absent, or the store unavailable).
    std::optional<std::string> get(const std::string& key) const;
    bool set(const std::string& key, std::string value);
    bool remove(const std::string& key);
    // Writes what an earlier failed write left, then takes in changes made elsewhere.
    bool synchronize();
    // Replaces the listener (one at a time, as the phone's store has).
    void setListener(Listener listener) { listener_ = std::move(listener); }

    // As if another device wrote `value` (nullopt removes): stored, and a Changed event sent.
    void changeFromElsewhere(const std::string& key, std::optional<std::string> value);

    const std::filesystem::path& path() const { return path_; }
    int syncCount() const { return syncCount_; }
    const std::vector<std::string>& errors() const { return errors_; }
    nlohmann::json toJson() const;

private:
    bool available() const;
    bool write();
    void fail(const std::string& what);
    void send(CloudEvent e);
    std::optional<std::map<std::string, std::string>> readFile(bool& present) const;

    Engine& engine_;
    Files& files_;
    const Config* config_;
    std::filesystem::path path_;
    std::shared_ptr<bool> alive_;
    std::map<std::string, std::string> values_;
    bool dirty_ = false;  // memory holds changes the file lacks
    Listener listener_;
    int syncCount_ = 0;
    std::vector<std::string> errors_;
};

}  // namespace pf
