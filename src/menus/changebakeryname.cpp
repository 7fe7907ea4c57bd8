#include "menus/changebakeryname.h"

#include <memory>

#include "core/globals.h"
#include "core/legacyform.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "core/utilities.h"
#include "platform/engine.h"
#include "platform/utf8.h"

namespace dd::changebakeryname {
namespace {

std::string cut(const std::string& text) { return std::string(pf::utf8::prefixBytes(text, kMaxNameBytes)); }

// The old page knows the player by the server code; without one nothing is sent, and a code is
// asked for next time. Its reply changes nothing: the name is already kept here.
void upload(Runtime& rt, const std::string& name) {
    const std::string code = settings::loadString(rt, "PlayerServerCode", "");
    if (code.empty()) {
        giveServerCode(rt, [](const std::string&) {});
        return;
    }
    legacyform::post(rt, rt.globals().serverDomain, kUploadPage, {{"name", code}, {"displayname", name}});
}

}  // namespace

teamdialog::Dialog& create(Runtime& rt, Def def) {
    Globals& gl = rt.globals();
    auto dialog = std::make_shared<teamdialog::DialogRef>(rt);
    auto onClose = std::make_shared<OnClose>(std::move(def.onClose));
    teamdialog::Def d{
        .title = def.title.value_or("Bakery Name"),
        .message = def.message.value_or("Your bakery name will be visible to others if you choose to join a team!\n\n" +
                                        std::to_string(kMaxNameBytes) + " characters max."),
        .field = pf::TextFieldDef{.fontSize = 15, .textColor = gl.priText,
                                  .returnKey = gl.KINDLE ? "default" : "done",
                                  .autocorrection = false, .spellChecking = false},
        .onEdit =
            [&rt](pf::TextField& edited) {
                // A moment after each edit, a name over the limit is cut at its last whole character.
                rt.engine().performWithDelay(1, [&rt, id = edited.id()] {
                    auto* f = dynamic_cast<pf::TextField*>(rt.engine().findById(id));
                    if (f && f->text().size() > kMaxNameBytes) f->setText(cut(f->text()));
                });
            },
        .onYes =
            [&rt, dialog, onClose] {
                const std::optional<std::string> typed =
                    teamdialog::takeName(rt, dialog, cut, "Please enter a name for your Bakery.");
                if (!typed) return;
                settings::saveVar(rt, "StatBakeryNames", settings::loadNumber(rt, "StatBakeryNames", 0) + 1);
                upload(rt, *typed);
                soundmanager::playSound(rt, "click");
                settings::saveVar(rt, "BakeryName", *typed);
                teamdialog::closeNamed(dialog, onClose);
            },
        .onNo = teamdialog::answerNo(rt, dialog, onClose),
    };
    teamdialog::Dialog& made = teamdialog::create(rt, std::move(d));
    made.group()->name = "changebakeryname";
    dialog->set(made);
    return made;
}

}  // namespace dd::changebakeryname
