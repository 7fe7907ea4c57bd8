/*
 * Builds the popup that brings in a save through a code on the clipboard, and carries that code
 * through to the import. create records the popup in State, and its button runs startImport, which
 * pastes the code and hands it to backupLoad. The reply reaches handleReply, where checkSaveText
 * judges the save before the player is asked to confirm. The answers come later than the tap and
 * may find the popup gone, so closing after an import goes through State and not through a
 * captured pointer.
 */
#include "core/importsavescreen.h"

#include <memory>
#include <vector>

#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/saveimport.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "core/upperhooks.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/nativeui/native_ui.h"
#include "platform/services.h"
#include "platform/standins/device.h"

namespace dd::importsavescreen {
namespace {

// The popup on screen, so an answer that arrives later can close it if it is still there.
struct State {
    pf::ObjectId popupId = 0;
    ImportSavePopup* popup = nullptr;
};

// Refusals of a code or a save come through here for the sound; a failed connection shows its
// alert without it.
void refuse(Runtime& rt, const char* title, const char* message) {
    soundmanager::playSound(rt, "notenough");
    customalert::show(rt, title, message);
}

void noCode(Runtime& rt) { refuse(rt, kNoCodeTitle, kNoCodeMessage); }

void closeOpenPopup(Runtime& rt) {
    auto& s = rt.get<State>();
    // The id is looked up before the pointer is used: popup is not cleared when the popup goes, so
    // by itself it could point to a destroyed object.
    if (s.popupId && rt.engine().findById(s.popupId)) s.popup->close();
}

void setIndicator(Runtime& rt, bool on) {
    if (pf::NativeUi* ui = rt.services().nativeUi) ui->setActivityIndicator(on);
}

// Splits "1.12.3" into 1, 12, 3. Gives nothing for text with an empty part, such as "", "1..2" or
// "1.", or with any character other than digits and dots.
std::optional<std::vector<long>> versionParts(std::string_view v) {
    std::vector<long> parts;
    size_t start = 0;
    while (true) {
        size_t dot = v.find('.', start);
        std::string_view part = v.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // Nine digits reach at most 999999999, which fits even a 32-bit long; a tenth could
        // overflow the sum below.
        if (part.empty() || part.size() > 9) return std::nullopt;
        long n = 0;
        for (char c : part) {
            if (c < '0' || c > '9') return std::nullopt;
            n = n * 10 + (c - '0');
        }
        parts.push_back(n);
        if (dot == std::string_view::npos) break;
        // After a trailing dot this equals the text's length, which substr allows; the empty part
        // is then refused on the next round.
        start = dot + 1;
    }
    return parts;
}

// SaveFileVersion as text; start-up writes a text, an older save may hold a number.
std::optional<std::string> savedVersion(const settings::Value& table) {
    auto it = table.find("SaveFileVersion");
    if (it == table.end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    // The number's JSON text is used, so 1.2 becomes "1.2" and is split like a written version.
    if (it->is_number()) return it->dump();
    return std::nullopt;
}

}  // namespace

// Gives -1, 0 or 1 as a is older than, equal to or newer than b, and nothing when either cannot be
// read. Parts compare as numbers, so "1.9" is older than "1.10".
std::optional<int> compareVersions(std::string_view a, std::string_view b) {
    auto pa = versionParts(a), pb = versionParts(b);
    if (!pa || !pb) return std::nullopt;
    const size_t n = std::max(pa->size(), pb->size());
    for (size_t i = 0; i < n; ++i) {
        // The shorter version is filled up with zeros: "1.2" equals "1.2.0" and is older than
        // "1.2.1".
        long x = i < pa->size() ? (*pa)[i] : 0, y = i < pb->size() ? (*pb)[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

Verdict checkSaveText(Runtime& rt, std::string_view text) {
    // Text under 10 bytes is reported as a missing code and is not decoded at all.
    if (text.size() < 10) return Verdict::NoCode;
    settings::Value table = settings::decodeSaveText(text);
    if (table.is_null()) return Verdict::Invalid;
    // A save from before versions were written is older than any version.
    std::optional<std::string> version = savedVersion(table);
    if (!version) return Verdict::Accepted;
    // The game's version goes first, so a negative order means the save is newer: game "1.4" with
    // save "1.5" gives -1 and is refused, while a save from "1.4" or "1.3" passes.
    std::optional<int> order = compareVersions(rt.globals().gameVersion, *version);
    // A version this game cannot read may come from anywhere: it is not taken on trust.
    if (!order || *order < 0) return Verdict::WrongVersion;
    return Verdict::Accepted;
}

ImportSavePopup& create(Runtime& rt) {
    const Globals& g = rt.globals();
    screens::Popup& popup = screens::Popup::create(rt);
    popup.group()->name = "importsavescreen";
    // The popup's group owns this object, so the returned reference is good for as long as the
    // group lives.
    ImportSavePopup& p = popup.group()->attach(std::make_unique<ImportSavePopup>(popup));
    auto& s = rt.get<State>();
    // A later create overwrites this record, so closeOpenPopup reaches the latest popup.
    s.popupId = popup.group()->id();
    s.popup = &p;
    pf::Group* panel = popup.content();

    p.title = saveimport::newPanel(rt, panel, "Import Save");
    p.message = display::newText(rt, panel,
                                 display::TextOptions{.text = kMessage,
                                                      .y = -22,
                                                      .width = 200,
                                                      .font = g.FONT,
                                                      .fontSize = 14,
                                                      .align = pf::TextAlign::Center,
                                                      .color = g.secText});

    Runtime* r = &rt;
    ImportSavePopup* self = &p;
    // Captures the runtime and not the popup, so an attempt under way does not depend on the popup
    // staying open.
    p.importButton = saveimport::newPopupButton(rt, panel, "IMPORT", 70, [r] { startImport(*r); });

    p.closeButton = saveimport::newCloseButton(rt, panel, [r, self] {
        if (!self->input()) return;
        soundmanager::playSound(*r, "click");
        self->close();
    });

    p.open();
    return p;
}

void startImport(Runtime& rt) {
    pf::Clipboard* clipboard = rt.services().clipboard;
    pf::ClipboardContent held = clipboard ? clipboard->contents() : pf::ClipboardContent{};
    // Matches at position 0 alone: "text/plain" passes, "image/png" does not. It must also stop
    // the case without a clipboard, since paste below is called with no null test; that relies on
    // a default ClipboardContent having no text type.
    if (held.type.rfind("text/", 0) != 0) {
        noCode(rt);
        return;
    }
    // Each tap is its own attempt: two taps end in two answers.
    auto codeArrived = std::make_shared<bool>(false);
    Runtime* r = &rt;
    setIndicator(rt, true);
    // Takes the indicator down after a fixed time, whether or not the service has replied. The
    // flag is shared because both callbacks outlive this function; it tells that the clipboard
    // gave text, not that a save came back.
    rt.engine().performWithDelay(kIndicatorMs, [r, codeArrived] {
        setIndicator(*r, false);
        if (!*codeArrived) noCode(*r);
    });
    clipboard->paste([r, codeArrived](const pf::ClipboardContent& answer) {
        // An empty paste is left to the timer above, which finds the flag still false and shows
        // the message; reporting it here too would show it twice.
        if (answer.text.empty()) return;
        *codeArrived = true;
        upperhooks::backupLoad(*r, answer.text,
                               [r](const std::optional<nlohmann::json>& reply) { handleReply(*r, reply); });
    });
}

void handleReply(Runtime& rt, const std::optional<nlohmann::json>& reply) {
    if (!reply) {
        customalert::show(rt, kCantConnectTitle, kCantConnectMessage);
        return;
    }
    // The service answered, so it was reached: a reply without a save means it holds none
    // under that code.
    auto data = reply->is_object() ? reply->find("data") : reply->end();
    // A "data" that is null or a number is treated like a missing one, so get below is sure to
    // find a string.
    if (!reply->is_object() || data == reply->end() || !data->is_string()) {
        refuse(rt, kNotHeldTitle, kNotHeldMessage);
        return;
    }
    const std::string text = data->get<std::string>();
    switch (checkSaveText(rt, text)) {
        case Verdict::NoCode: noCode(rt); return;
        case Verdict::Invalid: refuse(rt, kInvalidTitle, kInvalidMessage); return;
        case Verdict::WrongVersion: refuse(rt, kWrongVersionTitle, kWrongVersionMessage); return;
        case Verdict::Accepted: break;
    }
    soundmanager::playSound(rt, "click");
    Runtime* r = &rt;
    // The handler holds its own copy of the text, because the reply may be gone by the time the
    // player answers.
    saveimport::ask(rt, "Are You Sure?", "Your save is ready to be imported. Are you sure you want to do this?",
                    [r, text](const std::string& answer) {
                        // Any other answer leaves the popup open for another try, as does a failed
                        // import.
                        if (answer != "yes") return;
                        if (!saveimport::finishImport(*r, saveimport::FinishDef{.saveText = text,
                                                                                .message = kImportedMessage})) {
                            saveimport::showImportFailed(*r);
                            return;
                        }
                        closeOpenPopup(*r);
                    });
}

}  // namespace dd::importsavescreen
