// The Settings list (`settingsscreen`): a full screen of option rows in three sections. "General
// Settings" switches sound and presentation, "Game Upgrades" switches the field's bought
// power-ups, "Other" sends feedback, exports the save as a backup code sent by mail, imports one
// and opens the support gifts. The game version and the player's support code stand last. The
// Extras list opens it; its back leads there again, and the support gifts return to it.
#pragma once

#include <optional>
#include <string>

#include "core/runtime.h"
#include "core/screens.h"

namespace dd::settingsscreen {

inline constexpr double kRowStep = 83;
inline constexpr double kHeadingSize = 20;
// The row buttons' labels: the word padded with blanks, so the touch area is wide.
inline constexpr const char* kToggleText = "      TOGGLE      ";
inline constexpr const char* kEnabled = "Enabled";
inline constexpr const char* kDisabled = "Disabled";

inline constexpr const char* kFeedbackSubject = "My Dough Dynasty Ideas";
inline constexpr const char* kSaveMailSubject = "Dough Dynasty Save";
inline constexpr const char* kCantBackupTitle = "Can't Backup";
inline constexpr const char* kCantBackupMessage = "Please check your internet connection and try again.";
inline constexpr const char* kCopied = "Copied!";

// The feedback mail's body as the device and the save stand now.
std::string feedbackBody(Runtime& rt);
// The save-code mail's body around the code the backup service keeps the save under.
std::string saveMailBody(const std::string& backupId);

// `lastSettingsScrollY`: where the list stood when it last left this run; nothing before that.
[[nodiscard]] std::optional<double> lastScrollY(Runtime& rt);

// `new` (side): builds the list and slides it in, from the left with Side::Left.
screens::FullScreen& open(Runtime& rt, screens::Side side = screens::Side::Right);

}  // namespace dd::settingsscreen
