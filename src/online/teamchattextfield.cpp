/*
 * Builds the chat message dialog on top of teamdialog, supplying a multi-line box, a byte counter
 * in the title and the Yes and No actions. An edit schedules a tidy, which rewrites the box and
 * the counter; Yes tidies the text once more, counts a non-empty one in the settings and hands it
 * to the send callback. The callbacks share one DialogRef, filled only after the dialog is made,
 * so the delayed ones can find out whether it is still there.
 */
#include "online/teamchattextfield.h"

#include <memory>

#include "core/globals.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "platform/engine.h"
#include "platform/nativeui/native_ui.h"
#include "platform/services.h"
#include "platform/utf8.h"

namespace dd::teamchattextfield {
namespace {

constexpr double kCounterY = -80, kMessageY = -35;
constexpr double kBoxWidth = 175, kBoxHeight = 110;
constexpr double kFrameWidth = 194, kFrameHeight = 125, kFrameY = 12;
// Has to keep step with the opening time in teamdialog.cpp, which is a separate constant.
constexpr double kOpenMs = 300;  // the dialog's pop-in; the keyboard comes up after it
constexpr double kTidyMs = 1;

// A moment after an edit: the box keeps its text tidied and the counter follows.
void tidy(const teamdialog::DialogRef& ref) {
    teamdialog::Dialog* d = ref.get();
    pf::TextField* f = d ? d->field() : nullptr;
    if (!f) return;
    std::string text = tidied(f->text());
    if (text != f->text()) f->setText(text);
    d->title()->setText(counterText(text));
}

}  // namespace

// The cut comes first, so line breaks use up part of the 100 bytes: 105 ASCII bytes with 2 breaks
// among the first 100 leave 98. No space takes a break's place: "ab\ncd" becomes "abcd".
std::string tidied(std::string_view typed) {
    std::string text(pf::utf8::prefixBytes(typed, kMaxBytes));
    std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
    return text;
}

std::string counterText(std::string_view text) { return std::to_string(text.size()) + "/" + std::to_string(kMaxBytes); }

teamdialog::Dialog& create(Runtime& rt, Send send, const std::string& typed) {
    Globals& gl = rt.globals();
    auto ref = std::make_shared<teamdialog::DialogRef>(rt);
    teamdialog::Def def{
        .title = counterText(""),
        .message = "",
        .titleY = kCounterY,
        .messageY = kMessageY,
        .place = {.y = 0, .width = kBoxWidth, .height = kBoxHeight, .multiline = true, .frame = "TeamChatTextBox.png",
                  .frameWidth = kFrameWidth, .frameHeight = kFrameHeight, .frameY = kFrameY},
        .field = pf::TextFieldDef{.fontSize = 15, .textColor = gl.secText, .returnKey = gl.KINDLE ? "default" : "done"},
        .onEdit = [&rt, ref](pf::TextField&) { rt.engine().performWithDelay(kTidyMs, [ref] { tidy(*ref); }); },
        .onYes =
            [&rt, ref, send = std::move(send)] {
                teamdialog::Dialog& self = *ref->get();
                self.endEditing();
                const pf::TextField* f = self.field();
                // Tidied here too, since Yes may be pressed before the delayed tidy has run; a
                // missing field counts as an empty message.
                const std::string text = f ? tidied(f->text()) : std::string();
                if (!text.empty()) {
                    settings::saveVar(rt, "StatChatMessagesSent", settings::loadNumber(rt, "StatChatMessagesSent", 0) + 1);
                    if (send) send(text);
                }
                soundmanager::playSound(rt, "click");
                self.close();
            },
        .onNo =
            [&rt, ref] {
                soundmanager::playSound(rt, "click");
                ref->get()->close();
            },
    };
    teamdialog::Dialog& made = teamdialog::create(rt, std::move(def));
    ref->set(made);
    // Once it has popped in, the box takes the keyboard (and a sample is typed into it).
    rt.engine().performWithDelay(kOpenMs, [&rt, ref, typed] {
        teamdialog::Dialog* d = ref->get();
        pf::NativeUi* ui = rt.services().nativeUi;
        // Yes works from the start, so the dialog may already be closing. Focus comes before the
        // sample, because the start of editing empties the field.
        if (!d || d->closing() || !ui || !d->field()) return;
        ui->setKeyboardFocus(d->field());
        if (!typed.empty()) ui->typeText(typed);
    });
    return made;
}

}  // namespace dd::teamchattextfield
