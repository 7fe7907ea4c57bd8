// The save store. The table lives in memory; the file is its save text (Base64 of its JSON),
// written whole through a temporary file and a rename, so a kill or a full disk mid-write
// leaves the previous file in place. A file that does not decode is never written over: it is
// moved aside first, so nothing the player had is destroyed by a recovery.
#include "core/settings.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "core/currencymanager.h"
#include "core/customalert.h"
#include "core/globals.h"
#include "core/legacyform.h"
#include "core/scenehooks.h"
#include "core/utilities.h"
#include "platform/base64.h"
#include "platform/engine.h"
#include "platform/http.h"
#include "platform/json.h"

namespace dd::settings {
namespace {

constexpr const char* kCorruptTitle = "Corrupt Save Detected";

using Object = Value::object_t;

// Hashed lookup beside the ordered table, so a read or write costs one hash and one key
// compare instead of a dozen compares down the tree. Open addressing with linear probing over
// the table's map nodes, whose iterators stay valid while other keys come and go.
class KeyIndex {
public:
    using Node = Object::iterator;

    void rebuild(Object& obj) {
        std::size_t cap = 16;
        while (cap < obj.size() * 2) cap *= 2;
        slots_.assign(cap, Slot{});
        size_ = 0;
        for (auto it = obj.begin(); it != obj.end(); ++it) insert(it);
    }
    // The node of `key`, or null.
    const Node* find(std::string_view key) const {
        const std::size_t h = hashOf(key);
        for (std::size_t i = h & mask();; i = (i + 1) & mask()) {
            const Slot& s = slots_[i];
            if (!s.used) return nullptr;
            if (s.hash == h && s.node->first == key) return &s.node;
        }
    }
    // For a key that is not in the index yet.
    void insert(Node node) {
        if ((size_ + 1) * 2 > slots_.size()) grow();
        place(Slot{hashOf(node->first), node, true});
        ++size_;
    }
    void erase(std::string_view key) {
        const std::size_t h = hashOf(key);
        std::size_t i = h & mask();
        for (;; i = (i + 1) & mask()) {
            if (!slots_[i].used) return;
            if (slots_[i].hash == h && slots_[i].node->first == key) break;
        }
        slots_[i].used = false;
        --size_;
        // Pull later members of the run back over the hole, so probes never stop early.
        for (std::size_t j = (i + 1) & mask(); slots_[j].used; j = (j + 1) & mask()) {
            const std::size_t home = slots_[j].hash & mask();
            const bool between = i <= j ? (home > i && home <= j) : (home > i || home <= j);
            if (between) continue;
            slots_[i] = slots_[j];
            slots_[j].used = false;
            i = j;
        }
    }

private:
    struct Slot {
        std::size_t hash = 0;
        Node node{};
        bool used = false;
    };
    static std::size_t hashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }
    std::size_t mask() const { return slots_.size() - 1; }
    void place(const Slot& slot) {
        std::size_t i = slot.hash & mask();
        while (slots_[i].used) i = (i + 1) & mask();
        slots_[i] = slot;
    }
    void grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& s : old)
            if (s.used) place(s);
    }

    std::vector<Slot> slots_ = std::vector<Slot>(16);
    std::size_t size_ = 0;
};

struct State {
    explicit State(Runtime& r) : rt(&r) { setTable(freshTable()); }
    ~State() {
        // The engine outlives the game's modules; a recovery timer must not fire into a
        // store that is gone.
        rt->engine().cancelTimer(popupTimer);
        rt->engine().cancelTimer(compensationTimer);
    }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // Replaces the whole table (start-up, recovery, import).
    void setTable(Value t) {
        table = std::move(t);
        index.rebuild(table.get_ref<Object&>());
    }

    Runtime* rt;
    Value table;  // always an object
    KeyIndex index;
    bool initialised = false;
    std::vector<std::function<void(Runtime&)>> beforeSave;
    pf::TimerHandle popupTimer, compensationTimer;
    bool unusable = false;          // a save path holds no regular file: nothing is written
    bool failureReported = false;   // the player heard of the failed save since the last good one
};

State& state(Runtime& rt) { return rt.get<State>(); }

const Value* find(Runtime& rt, std::string_view key) {
    const State& s = state(rt);
    const KeyIndex::Node* node = s.index.find(key);
    if (!node) return nullptr;
    const Value& v = (*node)->second;
    if (v.is_boolean() && !v.get<bool>()) return nullptr;
    return &v;
}

std::filesystem::path pathOf(Runtime& rt, const char* name) { return rt.services().files->documentPath(name); }

bool writeText(Runtime& rt, const char* name, std::string_view text) {
    if (rt.services().files->writeAtomic(pathOf(rt, name), text)) return true;
    std::fprintf(stderr, "settings: could not write %s\n", name);
    return false;
}

// A save of the play session (not of start-up): a failure is shown once, until a save lands.
bool writeSave(Runtime& rt, std::string_view text) {
    State& s = state(rt);
    if (s.unusable) return false;
    if (writeText(rt, kSaveFileName, text)) {
        s.failureReported = false;
        return true;
    }
    if (!s.failureReported) {
        s.failureReported = true;
        customalert::show(rt, kSaveFailedTitle, kSaveFailedMessage);
    }
    return false;
}

// Moves a file that did not decode out of the way under a name of its own, so the store can
// start over without destroying it. `content` is what was read (empty when unreadable).
void keepAside(Runtime& rt, const char* name, const std::optional<std::string>& content) {
    auto& files = *rt.services().files;
    const auto path = pathOf(rt, name);
    if (content && content->empty()) return;  // an empty file holds nothing worth keeping
    const std::string stem = std::string(name) + ".corrupt-" + std::to_string(rt.services().clock->epochSeconds());
    auto aside = files.documentPath(stem);
    for (int n = 2; files.exists(aside); ++n) aside = files.documentPath(stem + "-" + std::to_string(n));
    if (files.rename(path, aside)) return;
    if (content && files.writeAtomic(aside, *content)) return;
    std::fprintf(stderr, "settings: could not keep %s aside\n", name);
}

std::string supportEmail(Runtime& rt) {
    const pf::Config* config = rt.services().config;
    return config ? config->get("supportEmail", kDefaultSupportEmail) : kDefaultSupportEmail;
}

// Restored from the backup: the main file gets the backup's table, the backup stays as it is.
// The player hears of it only when the save file was there and damaged.
void recoverFromBackup(Runtime& rt, Value backupTable, bool wasCorrupt) {
    State& s = state(rt);
    s.setTable(std::move(backupTable));
    writeText(rt, kSaveFileName, encodeSaveText(s.table));
    if (!wasCorrupt) {
        std::fprintf(stderr, "settings: %s was missing; restored it from %s\n", kSaveFileName, kBackupFileName);
        return;
    }
    s.popupTimer = rt.engine().performWithDelay(100, [&rt] {
        customalert::show(rt, kCorruptTitle,
                          "Your save file was corrupt. We managed to load a backup from the last time you "
                          "opened the app.\n\nPlease email " +
                              supportEmail(rt) + " if you need any assistance.");
    });
}

// Nothing usable on disk: a fresh table, and a gift to make up for the lost bakery.
void startOverWithCompensation(Runtime& rt) {
    State& s = state(rt);
    s.setTable(freshTable());
    writeText(rt, kSaveFileName, encodeSaveText(s.table));
    s.popupTimer = rt.engine().performWithDelay(100, [&rt] {
        customalert::show(rt, kCorruptTitle,
                          "Your save file was corrupt, and no backup could be found.\n\n"
                          "Please start the game again to begin a new bakery. To make up for it, we have "
                          "given you 1,000,000 Magic Cookies.");
    });
    s.compensationTimer = rt.engine().performWithDelay(1000, [&rt] {
        currencymanager::modifyCurrencyAvailableHard(rt, 1000000);
        scenehooks::reloadHardCurrencyText(rt);
    });
}

void runBeforeSave(Runtime& rt) {
    State& s = state(rt);
    // A hook may register another; index so that growth is safe.
    for (std::size_t i = 0; i < s.beforeSave.size(); ++i) {
        auto fn = s.beforeSave[i];
        fn(rt);
    }
}

}  // namespace

Value freshTable() { return Value::object({{"DummyEntry", "1"}}); }

void saveVar(Runtime& rt, std::string_view key, Value value) {
    State& s = state(rt);
    const KeyIndex::Node* at = s.index.find(key);
    if (value.is_null()) {
        if (at) {
            const auto node = *at;
            s.index.erase(key);  // while the key it compares against still exists
            s.table.get_ref<Object&>().erase(node);
        }
        return;
    }
    if ((value.is_number_float() || value.is_structured()) && !pf::json::allFinite(value)) {
        std::fprintf(stderr, "settings: refused a non-finite number under %.*s\n", static_cast<int>(key.size()),
                     key.data());
        return;
    }
    if (at) {
        (*at)->second = std::move(value);
        return;
    }
    s.index.insert(s.table.get_ref<Object&>().emplace(std::string(key), std::move(value)).first);
}

Value loadVar(Runtime& rt, std::string_view key) {
    const Value* v = find(rt, key);
    return v ? *v : Value();
}

std::optional<double> loadNumber(Runtime& rt, std::string_view key) {
    const Value* v = find(rt, key);
    if (!v || !v->is_number()) return std::nullopt;
    const double d = v->get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

double loadNumber(Runtime& rt, std::string_view key, double fallback) {
    return loadNumber(rt, key).value_or(fallback);
}

std::optional<std::string> loadString(Runtime& rt, std::string_view key) {
    const Value* v = find(rt, key);
    if (!v || !v->is_string()) return std::nullopt;
    return v->get<std::string>();
}

std::string loadString(Runtime& rt, std::string_view key, std::string_view fallback) {
    const Value* v = find(rt, key);
    if (!v || !v->is_string()) return std::string(fallback);
    return v->get<std::string>();
}

std::optional<bool> loadBool(Runtime& rt, std::string_view key) {
    const Value* v = find(rt, key);
    if (!v || !v->is_boolean()) return std::nullopt;
    return true;
}

const Value& saveTable(Runtime& rt) { return state(rt).table; }

std::string encodeSaveText(const Value& table) {
    std::string json = pf::json::dump(table);
    // The decode rule refuses texts under 10 characters, which the smallest tables ("{}")
    // would encode to: padded with spaces (JSON ignores them), every table reads back.
    if (json.size() < 7) json.resize(7, ' ');
    return pf::base64Encode(json);
}

Value revertFromSaveText(std::string_view text) {
    auto bytes = pf::base64Decode(text);
    if (!bytes) return nullptr;
    auto table = pf::json::parseObject(*bytes);
    if (!table) return nullptr;
    return std::move(*table);
}

Value decodeSaveText(std::string_view text) {
    if (text.size() < 10) return nullptr;
    return revertFromSaveText(text);
}

bool forceSave(Runtime& rt) {
    runBeforeSave(rt);
    return writeSave(rt, encodeSaveText(state(rt).table));
}

std::string getExportedSave(Runtime& rt) {
    runBeforeSave(rt);
    std::string text = encodeSaveText(state(rt).table);
    writeSave(rt, text);
    return text;
}

bool setImportedSave(Runtime& rt, std::string_view text) {
    Value table = decodeSaveText(text);
    if (table.is_null()) return false;
    State& s = state(rt);
    // The file is written from the new table before it replaces the old one, so a failed write
    // leaves the game exactly as it was. Its callers tell the player of a failed import.
    if (s.unusable || !writeText(rt, kSaveFileName, encodeSaveText(table))) return false;
    s.failureReported = false;
    s.setTable(std::move(table));
    return true;
}

void uploadSaveOnline(Runtime& rt) {
    const std::string code = loadString(rt, "PlayerServerCode", "");
    if (code.empty()) {
        giveServerCode(rt, [&rt](const std::string& received) {
            if (!received.empty()) saveVar(rt, "PlayerServerCode", received);
        });
        return;
    }
    const std::string saveText = getExportedSave(rt);
    // The reply is not examined; a failed upload changes nothing.
    legacyform::post(rt, rt.globals().serverDomain, "/uploadplayersave.php", {{"name", code}, {"savestring", saveText}});
}

void addBeforeSave(Runtime& rt, std::function<void(Runtime&)> fn) {
    if (fn) state(rt).beforeSave.push_back(std::move(fn));
}

std::optional<std::string> saveFilesProblem(const pf::Files& files) {
    for (const char* name : {kSaveFileName, kBackupFileName}) {
        const auto path = files.documentPath(name);
        if (files.kindOf(path) == pf::PathKind::Other)
            return "The save file " + path.string() +
                   " is not a file that can be read or written (a folder or a device stands there). "
                   "Move it out of the way, then start the game again.";
    }
    return std::nullopt;
}

void init(Runtime& rt) {
    State& s = state(rt);
    if (s.initialised) return;
    s.initialised = true;

    auto& files = *rt.services().files;
    if (auto problem = saveFilesProblem(files)) {
        // Read as empty, it would start a fresh bakery that can never be saved and hand out
        // the compensation at every start; renaming it aside could move a whole folder.
        std::fprintf(stderr, "settings: %s\n", problem->c_str());
        s.unusable = true;
        return;
    }
    const auto mainPath = pathOf(rt, kSaveFileName);
    const auto backupPath = pathOf(rt, kBackupFileName);

    std::optional<std::string> mainText = files.readWhole(mainPath);
    if (!mainText && files.exists(mainPath)) keepAside(rt, kSaveFileName, mainText);  // there but unreadable

    if (mainText) {
        if (Value table = decodeSaveText(*mainText); !table.is_null()) {
            // The backup always holds the table of the last start whose save file was good.
            s.setTable(std::move(table));
            writeText(rt, kBackupFileName, encodeSaveText(s.table));
            return;
        }
        keepAside(rt, kSaveFileName, mainText);
    }

    std::optional<std::string> backupText = files.readWhole(backupPath);
    Value backupTable = backupText ? decodeSaveText(*backupText) : Value();

    if (!mainText) {
        // No save file. A good backup beside it means the file went missing, not a first start:
        // starting fresh would write over the only copy of the player's bakery.
        if (!backupTable.is_null()) {
            recoverFromBackup(rt, std::move(backupTable), false);
            return;
        }
        if (backupText || files.exists(backupPath)) keepAside(rt, kBackupFileName, backupText);
        s.setTable(freshTable());
        const std::string text = encodeSaveText(s.table);
        writeText(rt, kSaveFileName, text);
        writeText(rt, kBackupFileName, text);
        return;
    }

    // The save file did not decode.
    if (!backupTable.is_null()) {
        recoverFromBackup(rt, std::move(backupTable), true);
        return;
    }
    if (backupText || files.exists(backupPath)) keepAside(rt, kBackupFileName, backupText);
    startOverWithCompensation(rt);
}

}  // namespace dd::settings
