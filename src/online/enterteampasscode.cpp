/*
 * Builds the passcode question as a team dialog and turns what is typed into an optional number.
 * An edit trims the field, Yes passes its text through the digit filter to the caller's handler,
 * and No reports a refusal. In both cases the caller hears the answer before the dialog closes, so
 * its handler runs while the dialog is still up.
 */
#include "online/enterteampasscode.h"

#include "core/globals.h"
#include "core/soundmanager.h"
#include "platform/utf8.h"

namespace dd::enterteampasscode {

std::optional<long long> passcodeOf(const std::string& typed) {
    std::string digits;
    for (char c : typed)
        if (c >= '0' && c <= '9') digits += c;
    if (digits.empty()) return std::nullopt;
    // More digits than a passcode has cannot be typed; a longer text is read by its first ones.
    long long n = 0;
    // Eighteen digits stay below 10^18, which a long long holds, so the sum cannot overflow.
    // "12a4" has become "124" by now and builds up as 1, 12, 124.
    for (char c : digits.substr(0, 18)) n = n * 10 + (c - '0');
    return n;
}

teamdialog::Dialog& create(Runtime& rt, const std::string& teamName, std::function<void(const Answer&)> answer) {
    // The button handlers are made before the dialog exists, so they share this reference, which
    // is filled in once teamdialog::create returns. A handler that ran before that would find no
    // dialog.
    auto dialog = std::make_shared<teamdialog::DialogRef>(rt);
    auto reply = std::make_shared<std::function<void(const Answer&)>>(std::move(answer));
    teamdialog::Def def{
        .title = "Team Passcode",
        .message = "Enter the passcode of Team " + teamName + ".",
        .messageY = -35,
        .field = pf::TextFieldDef{.fontSize = 15, .textColor = rt.globals().priText, .align = pf::TextAlign::Center,
                                  .inputType = "number"},
        .onEdit =
            [](pf::TextField& f) {
                if (f.text().size() > kMaxPasscodeBytes) f.setText(std::string(pf::utf8::prefixBytes(f.text(), kMaxPasscodeBytes)));
            },
        .onYes =
            [&rt, dialog, reply] {
                teamdialog::Dialog& d = *dialog->get();
                d.endEditing();
                pf::TextField* f = d.field();
                Answer a{.passcode = passcodeOf(f ? f->text() : std::string())};
                if (*reply) (*reply)(a);
                soundmanager::playSound(rt, "click");
                d.close();
            },
        .onNo =
            [&rt, dialog, reply] {
                soundmanager::playSound(rt, "click");
                if (*reply) (*reply)(Answer{.no = true});
                dialog->get()->close();
            },
    };
    teamdialog::Dialog& d = teamdialog::create(rt, std::move(def));
    dialog->set(d);
    return d;
}

}  // namespace dd::enterteampasscode
