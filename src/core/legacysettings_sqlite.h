// The earliest save store, kept and loaded by nothing: each key a row of the SQLite database
// "settings.db" in the documents folder, written at once. Keys are upper-cased, so keys that
// differ only in case are one key. Only numbers and texts are stored. Beside it a small cache
// in memory answers getVar and setVar.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "core/runtime.h"

namespace dd::legacysqlsettings {

using Value = nlohmann::json;

inline constexpr const char* kDatabaseName = "settings.db";

// A number is stored as type "N", a text as type "C"; other values are not stored. With no
// value, the value the cache holds under the key is stored again. Also sets the cache.
void saveVar(Runtime& rt, std::string_view key, Value value = nullptr);
// The number or text of the key's row; null when there is none.
Value loadVar(Runtime& rt, std::string_view key);

// The cache in memory, preset with `numPlayers` = 2.
Value getVar(Runtime& rt, std::string_view key);
void setVar(Runtime& rt, std::string_view key, Value value);

}  // namespace dd::legacysqlsettings
