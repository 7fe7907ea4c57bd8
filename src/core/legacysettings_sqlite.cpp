// The SQLite store. Keys and values always go to the database as bound parameters, never
// spliced into the statement text.
#include "core/legacysettings_sqlite.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "platform/files.h"

namespace dd::legacysqlsettings {
namespace {

// Changes only the letters a to z, whatever the locale, so other bytes of a UTF-8 key stay as they
// are: "numPlayers" becomes "NUMPLAYERS".
std::string upper(std::string_view key) {
    std::string s(key);
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The connection, its two prepared statements and the cache. When a step of the setup fails, close
// leaves the three pointers null; store and loadVar test their statement and then do nothing,
// while the cache goes on working.
struct State {
    explicit State(Runtime& rt) {
        // Set before the database is touched, so the preset is there even when opening fails.
        cache["numPlayers"] = 2;
        pf::Files& files = *rt.services().files;
        const auto path = files.documentPath(kDatabaseName);
        // The player's alone, and never a link: made here before the library opens it (its
        // journals then take the same permissions).
        if (!files.makePrivateFile(path) ||
            sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                            nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "legacysqlsettings: cannot open %s: %s\n", path.c_str(), sqlite3_errmsg(db));
            // SQLite can hand back a connection even when opening fails, and that one has to be
            // closed too.
            close();
            return;
        }
        char* err = nullptr;
        if (sqlite3_exec(db,
                         "CREATE TABLE IF NOT EXISTS tb_settings (name VARCHAR(50) PRIMARY KEY, type CHAR(1), "
                         "value_string TEXT, value_number REAL)",
                         nullptr, nullptr, &err) != SQLITE_OK) {
            std::fprintf(stderr, "legacysqlsettings: %s\n", err ? err : "cannot create the table");
            // SQLite allocated the message, so its own free must release it; null is accepted.
            sqlite3_free(err);
            close();
            return;
        }
        // An existing row is updated, a new key inserted.
        if (sqlite3_prepare_v2(db,
                               "INSERT INTO tb_settings (name, type, value_string, value_number) VALUES (?1, ?2, ?3, ?4) "
                               "ON CONFLICT(name) DO UPDATE SET type = excluded.type, "
                               "value_string = excluded.value_string, value_number = excluded.value_number",
                               -1, &upsert, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db, "SELECT type, value_string, value_number FROM tb_settings WHERE name = ?1", -1,
                               &select, nullptr) != SQLITE_OK) {
            // The message is read before close, which gives up the connection it comes from.
            std::fprintf(stderr, "legacysqlsettings: %s\n", sqlite3_errmsg(db));
            close();
        }
    }
    ~State() { close(); }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // The statements go before the connection, since sqlite3_close refuses while one is still
    // open. Each call accepts null, so the destructor may run this again after a failed setup.
    void close() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(select);
        upsert = select = nullptr;
        sqlite3_close(db);
        db = nullptr;
    }

    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* select = nullptr;
    std::map<std::string, Value, std::less<>> cache;
};

// Takes the name already upper-cased and a value that is a number or a text; get_ref throws on
// another type.
void store(State& s, const std::string& name, const Value& value) {
    if (!s.upsert) return;
    sqlite3_stmt* st = s.upsert;
    sqlite3_bind_text(st, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    if (value.is_number()) {
        sqlite3_bind_text(st, 2, "N", 1, SQLITE_STATIC);
        sqlite3_bind_null(st, 3);
        // Whole numbers are stored as REAL as well, so 5 is read back as 5.0.
        sqlite3_bind_double(st, 4, value.get<double>());
    } else {
        const auto& text = value.get_ref<const std::string&>();
        sqlite3_bind_text(st, 2, "C", 1, SQLITE_STATIC);
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the statement does not depend on the
        // caller's string.
        sqlite3_bind_text(st, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        sqlite3_bind_null(st, 4);
    }
    if (sqlite3_step(st) != SQLITE_DONE) std::fprintf(stderr, "legacysqlsettings: %s\n", sqlite3_errmsg(s.db));
    // A statement must be reset before it can be bound again, and a reset alone keeps the old
    // values bound.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
}

}  // namespace

void saveVar(Runtime& rt, std::string_view key, Value value) {
    State& s = rt.get<State>();
    if (value.is_null()) {
        auto it = s.cache.find(key);
        if (it == s.cache.end()) return;
        value = it->second;
    } else {
        // The cache keeps the key's own case and takes values the database does not: saving true
        // changes the cache and leaves the row as it was.
        s.cache[std::string(key)] = value;
    }
    const bool storable = value.is_string() || (value.is_number() && std::isfinite(value.get<double>()));
    if (storable) store(s, upper(key), value);
}

// Reads the row and never the cache, so a value given only to setVar is not found here.
Value loadVar(Runtime& rt, std::string_view key) {
    State& s = rt.get<State>();
    if (!s.select) return nullptr;
    sqlite3_stmt* st = s.select;
    const std::string name = upper(key);
    sqlite3_bind_text(st, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    Value out;
    if (sqlite3_step(st) == SQLITE_ROW) {
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (type && type[0] == 'N' && sqlite3_column_type(st, 2) != SQLITE_NULL) {
            out = sqlite3_column_double(st, 2);
        } else if (type && type[0] == 'C' && sqlite3_column_type(st, 1) != SQLITE_NULL) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            // The text is copied out before the reset below, which ends the life of SQLite's
            // pointer. The byte count keeps zeros inside the text.
            out = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(st, 1)));
        }
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return out;
}

// Unlike the rows, cache keys are case-sensitive: "numPlayers" finds the preset, "NUMPLAYERS" does
// not.
Value getVar(Runtime& rt, std::string_view key) {
    State& s = rt.get<State>();
    auto it = s.cache.find(key);
    return it == s.cache.end() ? Value() : it->second;
}

// Touches memory only; the row changes when saveVar is next called for the key. Null drops the
// entry, after which a saveVar without a value has nothing to store.
void setVar(Runtime& rt, std::string_view key, Value value) {
    State& s = rt.get<State>();
    if (value.is_null())
        s.cache.erase(std::string(key));
    else
        s.cache[std::string(key)] = std::move(value);
}

}  // namespace dd::legacysqlsettings
