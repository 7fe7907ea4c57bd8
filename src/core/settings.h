// The save store: one table of progress and options in memory, written as one file.
// Reads and writes touch memory only; forceSave rewrites the file (atomically).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/runtime.h"

namespace dd::settings {

using Value = nlohmann::json;

// Sets a key; a null value removes it. Non-finite numbers are never stored (they remove).
void saveVar(Runtime& rt, std::string_view key, Value value);
// The stored value, or null when absent (a stored false reads as absent).
Value loadVar(Runtime& rt, std::string_view key);
// Typed reads: a value of another type (or a non-finite number) counts as absent.
std::optional<double> loadNumber(Runtime& rt, std::string_view key);
double loadNumber(Runtime& rt, std::string_view key, double fallback);
std::optional<std::string> loadString(Runtime& rt, std::string_view key);
std::string loadString(Runtime& rt, std::string_view key, std::string_view fallback);

// The whole table (read-only view).
const Value& saveTable(Runtime& rt);

void forceSave(Runtime& rt);
std::string getExportedSave(Runtime& rt);
// Replaces the table by the decoded text and saves; false (and nothing changed) when the text
// fails the decode rule.
bool setImportedSave(Runtime& rt, std::string_view text);
// Decodes without the length test, touching nothing; null when it does not decode.
Value revertFromSaveText(std::string_view text);
void uploadSaveOnline(Runtime& rt);

// The decode rule every check and import uses: absent or under 10 characters, then Base64,
// then a JSON object; null when any step fails.
Value decodeSaveText(std::string_view text);
std::string encodeSaveText(const Value& table);

// Start-up load: reads the save file, repairs it from the backup, refreshes the backup.
void init(Runtime& rt);

}  // namespace dd::settings
