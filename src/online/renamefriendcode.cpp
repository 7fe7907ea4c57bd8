/*
 * Stores the player's own name for a friend code under the setting `FC<code>` and reads it back.
 * The popup is the shared team dialog: an edit hook keeps the field within kMaxCharacters, Yes
 * takes the name, saves it and closes, and No goes to the dialog's common answer. The handlers are
 * built before the dialog exists, so they share a DialogRef that is filled as soon as it has been
 * created.
 */
#include "online/renamefriendcode.h"

#include <memory>

#include "core/globals.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "platform/engine.h"
#include "platform/utf8.h"

namespace dd::renamefriendcode {
namespace {

std::string cut(const std::string& text) { return std::string(pf::utf8::prefix(text, kMaxCharacters)); }

}  // namespace

std::optional<std::string> nickname(Runtime& rt, const std::string& code) {
    std::optional<std::string> name = settings::loadString(rt, "FC" + code);
    // A name stored as an empty string counts as no nickname, so a caller that gets a value can
    // show it as it is.
    if (name && name->empty()) return std::nullopt;
    return name;
}

teamdialog::Dialog& create(Runtime& rt, OnDone onDone, const std::string& code) {
    Globals& gl = rt.globals();
    auto dialog = std::make_shared<teamdialog::DialogRef>(rt);
    auto done = std::make_shared<OnDone>(std::move(onDone));
    teamdialog::Def d{
        .title = "Player Name",
        .message = "Give a name to " + code + "!\n" + std::to_string(kMaxCharacters) + " characters max.",
        .field = pf::TextFieldDef{.fontSize = 15, .textColor = gl.priText,
                                  .returnKey = gl.KINDLE ? "default" : "done"},
        .onEdit =
            [&rt](pf::TextField& edited) {
                // The cut runs a moment after the edit and finds the field again by its id, as the
                // popup may have closed by then.
                rt.engine().performWithDelay(1, [&rt, id = edited.id()] {
                    auto* f = dynamic_cast<pf::TextField*>(rt.engine().findById(id));
                    if (f && pf::utf8::length(f->text()) > kMaxCharacters) f->setText(cut(f->text()));
                });
            },
        .onYes =
            [&rt, dialog, done, code] {
                const std::optional<std::string> typed =
                    teamdialog::takeName(rt, dialog, cut, "Please enter a name for " + code + ".");
                // Without a usable name nothing is counted or saved, and this handler does not
                // close the popup.
                if (!typed) return;
                settings::saveVar(rt, "StatFriendRename", settings::loadNumber(rt, "StatFriendRename", 0) + 1);
                soundmanager::playSound(rt, "click");
                settings::saveVar(rt, "FC" + code, *typed);
                teamdialog::closeNamed(dialog, done);
            },
        .onNo = teamdialog::answerNo(rt, dialog, done),
    };
    teamdialog::Dialog& made = teamdialog::create(rt, std::move(d));
    made.group()->name = "renamefriendcode";
    dialog->set(made);
    return made;
}

}  // namespace dd::renamefriendcode
