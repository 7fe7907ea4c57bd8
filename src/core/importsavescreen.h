// The Import Save popup: the player copies the backup code from the mail the export sent,
// taps IMPORT, and the save held under that code by the backup service replaces this one,
// after checks that it is whole and not from a newer version of the game.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/runtime.h"
#include "core/saveimport.h"
#include "core/screens.h"
#include "platform/fwd.h"

namespace dd::importsavescreen {

inline constexpr const char* kMessage =
    "1) Open your email and select/highlight your save code and choose 'COPY'\n\n"
    "2) Once copied, press the IMPORT button below\n\n"
    "Warning: You CAN'T undo this!";
inline constexpr const char* kNoCodeTitle = "No Code";
inline constexpr const char* kNoCodeMessage =
    "Make sure you highlight your save code and select COPY before tapping the IMPORT button.";
inline constexpr const char* kCantConnectTitle = "Can't Connect";
inline constexpr const char* kCantConnectMessage = "Please check your internet connection and try again.";
inline constexpr const char* kNotHeldTitle = "Code Not Found";
inline constexpr const char* kNotHeldMessage =
    "There's no save kept under that code. Make sure you copied the whole code from your email and try again.";
inline constexpr const char* kInvalidTitle = "Invalid";
inline constexpr const char* kInvalidMessage =
    "Make sure that the entire save code has been copied correctly (sometimes there's an '==' at the end of it).";
inline constexpr const char* kWrongVersionTitle = "Wrong Version";
inline constexpr const char* kWrongVersionMessage =
    "The save code is from a newer version of the game. You can check your version number at the bottom of the "
    "settings screen.";
inline constexpr const char* kImportedMessage =
    "Please FULLY close the game and reopen it for the import to complete.";
// How long the activity indicator shows after IMPORT.
inline constexpr double kIndicatorMs = 3000;

class ImportSavePopup : public saveimport::SavePopup {
public:
    using SavePopup::SavePopup;
    pf::Text* message = nullptr;
};

// `new`: builds the popup above everything, opening.
ImportSavePopup& create(Runtime& rt);

// IMPORT: takes the code from the clipboard and loads the backup held under it.
void startImport(Runtime& rt);

// What the backup service's reply (or its absence) leads to; a save that passes is asked about.
void handleReply(Runtime& rt, const std::optional<nlohmann::json>& reply);

enum class Verdict { Accepted, NoCode, Invalid, WrongVersion };
// The checks of a save text, in their order: under 10 characters gives nothing, then it must
// decode, then its SaveFileVersion must not be newer than this game's.
Verdict checkSaveText(Runtime& rt, std::string_view text);

// Compares dotted versions part by part ("1.10" is above "1.9"; missing parts count as 0).
// Nothing when either is not a version.
std::optional<int> compareVersions(std::string_view a, std::string_view b);

}  // namespace dd::importsavescreen
