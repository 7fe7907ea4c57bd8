// The cloud save popup: the player copies this save into the phone's cloud store by hand
// (EXPORT) or replaces this save with the copy kept there (IMPORT). Its cloud key is apart
// from the automatic copy's, so neither overwrites the other.
#pragma once

#include <string>

#include "core/runtime.h"
#include "core/saveimport.h"
#include "core/screens.h"
#include "platform/fwd.h"

namespace dd::customalertcloudsave {

inline constexpr const char* kCloudKey = "doughdynastysave";

inline constexpr const char* kErrorTitle = "iCloud Error";
inline constexpr const char* kNoSaveMessage =
    "No save was found.\n\nYou must EXPORT a save before attempting to retrieve it.";
inline constexpr const char* kIncompleteMessage = "The downloaded save was incomplete. Please try again.";
inline constexpr const char* kStoreErrorMessage =
    "Something went wrong. Make sure you're signed into iCloud and check your internet connection.";
inline constexpr const char* kImportedMessage =
    "Please FULLY close the game and reopen it for the import to complete.";

class CloudSavePopup : public saveimport::SavePopup {
public:
    using SavePopup::SavePopup;
    pf::DisplayObject* exportButton = nullptr;
    // What IMPORT last read from the cloud.
    std::string lastRead;
};

// `new`: builds the popup above everything, opening, and listens to the cloud store's errors
// (in place of any listener set before).
CloudSavePopup& create(Runtime& rt);

// What the two buttons do.
void exportSave(Runtime& rt);
void importSave(Runtime& rt, CloudSavePopup& popup);

}  // namespace dd::customalertcloudsave
