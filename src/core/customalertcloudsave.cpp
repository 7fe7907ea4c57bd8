/*
 * Builds the popup that copies a save to the cloud store and back, and handles its two buttons.
 * Exporting writes the current save as text under one key. Importing reads that key, refuses a
 * missing or undecodable text with an alert, then asks the player before the save is replaced.
 * Write errors do not come back to the export call: they reach a listener set on the store when
 * the popup is created, which outlives the popup.
 */
#include "core/customalertcloudsave.h"

#include <memory>

#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/saveimport.h"
#include "core/scenehooks.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/services.h"
#include "platform/standins/cloud_store.h"

namespace dd::customalertcloudsave {
namespace {

// The store keeps its listener after the popup has gone (its errors are reported whether or
// not the popup is open); it must not outlive the game that set it.
struct State {
    // Stays null while no cloud store has been found, and the destructor then has nothing to undo.
    pf::CloudStore* listeningTo = nullptr;
    State() = default;
    // A copy would clear the store's listener when it died, though the original was still relying
    // on it.
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State() {
        if (listeningTo) listeningTo->setListener({});
    }
};

// The listener holds the Runtime and not the popup, so an error that arrives after the popup has
// closed can still be shown.
void listenToStore(Runtime& rt) {
    pf::CloudStore* cloud = rt.services().cloud;
    if (!cloud) return;
    rt.get<State>().listeningTo = cloud;
    Runtime* r = &rt;
    cloud->setListener([r](const pf::CloudEvent& e) {
        if (e.kind == pf::CloudEvent::Kind::Error) customalert::show(*r, kErrorTitle, kStoreErrorMessage);
    });
}

pf::Text* caption(Runtime& rt, pf::Group* parent, const std::string& text, double y) {
    return display::newText(rt, parent,
                            display::TextOptions{.text = text,
                                                 .y = y,
                                                 .font = rt.globals().FONT,
                                                 .fontSize = 14,
                                                 .align = pf::TextAlign::Center,
                                                 .color = rt.globals().secText});
}

}  // namespace

CloudSavePopup& create(Runtime& rt) {
    screens::Popup& popup = screens::Popup::create(rt);
    popup.group()->name = "customalertcloudsave";
    // The group owns the popup object, so the bare pointer kept by the button callbacks below is
    // good for as long as the group exists.
    CloudSavePopup& p = popup.group()->attach(std::make_unique<CloudSavePopup>(popup));
    pf::Group* panel = popup.content();

    p.title = saveimport::newPanel(rt, panel, "Select an option");

    Runtime* r = &rt;
    CloudSavePopup* self = &p;
    p.exportButton = saveimport::newPopupButton(rt, panel, "EXPORT", -20, [r] { exportSave(*r); });
    // y grows downwards, so a caption sits 33 above its button: -53 for the button at -20, and 32
    // for the one at 65.
    caption(rt, panel, "Save your current game to iCloud", -20 - 33);
    p.importButton = saveimport::newPopupButton(rt, panel, "IMPORT", 65, [r, self] { importSave(*r, *self); });
    caption(rt, panel, "Retrieve a game saved in Cloud", 65 - 33);

    p.closeButton = saveimport::newCloseButton(rt, panel, [r, self] {
        if (!self->input()) return;
        soundmanager::playSound(*r, "click");
        self->close();
    });

    listenToStore(rt);
    p.open();
    return p;
}

void exportSave(Runtime& rt) {
    // Must come before the export text is made, so that the text is taken after the current
    // cookies are saved. It runs even when there is no cloud store.
    scenehooks::saveCurrentCookies(rt);
    const std::string text = settings::getExportedSave(rt);
    pf::CloudStore* cloud = rt.services().cloud;
    if (!cloud) return;
    // A failed write reaches the store's listener, which reports it.
    cloud->set(kCloudKey, text);
    cloud->synchronize();
}

void importSave(Runtime& rt, CloudSavePopup& popup) {
    pf::CloudStore* cloud = rt.services().cloud;
    // A missing store and a missing key both give an empty result, so the player sees the same
    // message for either.
    std::optional<std::string> text = cloud ? cloud->get(kCloudKey) : std::nullopt;
    if (!text) {
        customalert::show(rt, kErrorTitle, kNoSaveMessage);
        return;
    }
    popup.lastRead = *text;
    // Decoding is tried before the question, so the player is not asked to confirm a text that
    // cannot be read. lastRead already holds the text by then, even if it is refused.
    if (settings::decodeSaveText(*text).is_null()) {
        customalert::show(rt, kErrorTitle, kIncompleteMessage);
        return;
    }
    Runtime* r = &rt;
    // The answer comes later, when the popup may be gone. The id is copied so that self is touched
    // only once the group has been found again, and the text is copied because the local one ends
    // with this call.
    const pf::ObjectId popupId = popup.group()->id();
    CloudSavePopup* self = &popup;
    saveimport::ask(rt, "Are You Sure?", "Your save is ready to be imported. Are you sure you want to do this?",
                    [r, popupId, self, saveText = *text](const std::string& answer) {
                        if (answer != "yes") return;
                        if (!saveimport::finishImport(*r, saveimport::FinishDef{.saveText = saveText,
                                                                                .message = kImportedMessage,
                                                                                .analyticsEvent = "Import_or_Export_Cloud"})) {
                            // The popup stays open after a failed import, so the player can try
                            // again from it.
                            saveimport::showImportFailed(*r);
                            return;
                        }
                        // The popup lives as long as its group does.
                        if (r->engine().findById(popupId)) self->close();
                    });
}

}  // namespace dd::customalertcloudsave
