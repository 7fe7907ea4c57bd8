// The automatic cloud copy of the save (iOS only; elsewhere every operation does nothing):
// the save text is kept under "MainSave" in the phone's cloud key-value store, uploaded while
// this device is ahead, and offered to the player when the copy in the cloud is ahead. Ahead
// means a larger all-time cookie total (MasterLifetimeCurrency), which only grows.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "core/runtime.h"
#include "platform/clock.h"

namespace dd::icloudmanager {

inline constexpr const char* kCloudKey = "MainSave";

// The offer's handler: hears the cloud copy's DateString, or nothing when it has none.
using Listener = std::function<void(const std::optional<std::string>& dateText)>;

// Module load at start-up: registers the resume check (on every platform).
void load(Runtime& rt);
// Reads the cloud copy; when it is ahead of this save, keeps its text and calls the listener.
void init(Runtime& rt);
// Stamps DateString; reads the cloud copy again and uploads this save only while it is still
// ahead of it.
void setSave(Runtime& rt);
std::optional<std::string> getSave(Runtime& rt);
void deleteSave(Runtime& rt);
void setListener(Runtime& rt, Listener listener);

// The cloud total of the last read that found a copy that decoded (0 before any).
double lastCloudTotal(Runtime& rt);
// The cloud text the last read found ahead (`newerSaveString`), empty before any.
const std::string& newerSaveString(Runtime& rt);

// "December 27, 2026 at 01:05PM".
std::string dateStamp(const pf::LocalTime& t);

// The offer of a newer cloud copy (the scene's newerSaveAvailable): two questions, and on two
// "yes" answers the cloud copy replaces this save. The date shows as "----" when the copy has
// none (or an empty one), else as plain text cut at kMaxDateBytes.
void offerNewerSave(Runtime& rt, const std::optional<std::string>& dateText);
inline constexpr std::size_t kMaxDateBytes = 200;

inline constexpr const char* kOfferTitle = "iCloud";
inline constexpr const char* kConfirmTitle = "Confirm";
inline constexpr const char* kConfirmMessage = "Please confirm below by tapping YES.\n\nYou cannot undo this!";
inline constexpr const char* kImportedMessage =
    "Please FULLY close the game and re-open it to start using your iCloud save.";
std::string offerMessage(const std::string& date);

}  // namespace dd::icloudmanager
