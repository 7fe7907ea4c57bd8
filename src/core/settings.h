// The save store: one table of progress and options in memory, written as one file.
// Reads and writes touch memory only; forceSave rewrites the file (atomically), and start-up
// loads it, repairs it from the backup copy when it does not decode, and refreshes the backup.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/runtime.h"

namespace dd::settings {

using Value = nlohmann::json;

// In the documents folder.
inline constexpr const char* kSaveFileName = "savefile2.qvd";
inline constexpr const char* kBackupFileName = "savefilebackup.qvd";
// Shown once when a save does not reach the disk; the next save tries again.
inline constexpr const char* kSaveFailedTitle = "Oops!";
inline constexpr const char* kSaveFailedMessage =
    "Your bakery could not be saved. Your device may be out of space.\n\n"
    "The game will try again at the next save.";
// Used when the "supportEmail" setting is not given.
inline constexpr const char* kDefaultSupportEmail = "support@doughdynasty.example";

// Sets a key (compared exactly, case included); a null value removes it. A value holding a
// non-finite number is refused and the key keeps what it had, so no save ever holds one.
void saveVar(Runtime& rt, std::string_view key, Value value = nullptr);
// The stored value, or null when absent (a stored false reads as absent).
Value loadVar(Runtime& rt, std::string_view key);
// Typed reads: a value of another type (or a non-finite number) counts as absent.
std::optional<double> loadNumber(Runtime& rt, std::string_view key);
double loadNumber(Runtime& rt, std::string_view key, double fallback);
std::optional<std::string> loadString(Runtime& rt, std::string_view key);
std::string loadString(Runtime& rt, std::string_view key, std::string_view fallback);
// Only a stored true reads as true; a stored false reads as absent like every other false.
std::optional<bool> loadBool(Runtime& rt, std::string_view key);

// The whole table (read-only view).
const Value& saveTable(Runtime& rt);
// A table as a fresh game starts it: only `DummyEntry` = "1".
[[nodiscard]] Value freshTable();

// Writes the whole table over the save file; false when the write did not land (the file
// on disk is then the previous one, whole). The first failure after a good save tells the
// player once in a popup; every later save tries again.
bool forceSave(Runtime& rt);
// Saves, then gives the saved text.
std::string getExportedSave(Runtime& rt);
// Replaces the table by the decoded text and saves. False, with table and file unchanged,
// when the text fails the decode rule or the file could not be written.
bool setImportedSave(Runtime& rt, std::string_view text);
// Decodes without the length test, touching nothing; null when it does not decode.
Value revertFromSaveText(std::string_view text);
// The legacy upload of the save text to the content server (nothing in the game calls it).
void uploadSaveOnline(Runtime& rt);

// The decode rule every check and import uses: absent or under 10 characters, then Base64,
// then a JSON object; null when any step fails.
Value decodeSaveText(std::string_view text);
std::string encodeSaveText(const Value& table);

// Runs before every forced save and export, so modules that keep counts in memory can put
// them into the table first. An import does not run it (it would overwrite imported values).
void addBeforeSave(Runtime& rt, std::function<void(Runtime&)> fn);

// Start-up load: reads the save file, repairs it from the backup, refreshes the backup.
// Runs once per game; later calls do nothing. When something other than a regular file
// stands at either save path, it touches nothing, keeps a fresh table in memory and never
// writes (the desktop app refuses to start first; see saveFilesProblem).
void init(Runtime& rt);

// Why the save files in this folder can be neither read nor written (a folder, a pipe or a
// device where a file belongs), or nothing when they are fine or absent.
std::optional<std::string> saveFilesProblem(const pf::Files& files);

}  // namespace dd::settings
