/*
 * Runs a popup with a native text field laid over its panel, and the Yes and No steps that name
 * dialogs share. The field is a child of the popup's group, not of the panel, so moving, growing
 * and closing have to treat the two separately. create() builds the parts, then opens them; input
 * events lift the panel and the field and bring them back; close() takes the field away before the
 * popup shrinks. Callbacks that may outlive the dialog go through DialogRef, which looks the group
 * up by id before giving out the pointer.
 */
#include "online/teamdialog.h"

#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/soundmanager.h"
#include "platform/engine.h"
#include "platform/nativeui/native_ui.h"

namespace dd::teamdialog {
namespace {

constexpr double kDimOpacity = 0.7;
constexpr double kPanelSize = 320, kPanelScale = 0.7;
constexpr double kButtonSize = 50, kButtonX = 50, kButtonY = 110;
constexpr double kLiftGap = 10;             // panel top below the top of the visible area
constexpr double kOpenMs = 300, kCloseMs = 250, kLiftMs = 100;

pf::NativeUi* nativeUi(Runtime& rt) { return rt.services().nativeUi; }

}  // namespace

Dialog::Dialog(Runtime& rt, screens::Popup& popup, Def def) : rt_(&rt), popup_(&popup), def_(std::move(def)) {}

// The field is kept as an id and looked up on each call, so one removed elsewhere gives null
// instead of a stale pointer. It is also null when there was no native UI to build it with.
pf::TextField* Dialog::field() const {
    if (!field_) return nullptr;
    auto* f = dynamic_cast<pf::TextField*>(rt_->engine().findById(field_));
    return f && !f->removed() ? f : nullptr;
}

void Dialog::build() {
    Runtime& rt = *rt_;
    Globals& gl = rt.globals();
    pf::Group* g = group();
    g->name = "teamDialog";
    pf::Group* p = panel();
    p->name = "teamDialogPanel";

    // The dim layer is found by its name; if the popup has none, dim_ stays null and open() and
    // close() skip the fading.
    for (int i = 0; i < g->numChildren(); ++i)
        if (g->child(i)->name == "dimLayer") dim_ = g->child(i);

    pf::Image* back = display::newImageRect(rt, p, "Upgrade_background.png", kPanelSize, kPanelSize);
    back->name = "panelBackground";
    back->xScale = back->yScale = kPanelScale;
    title_ = display::newText(rt, p, display::TextOptions{.text = def_.title, .y = def_.titleY, .width = 200, .font = gl.FONT,
                                                          .fontSize = 20, .align = pf::TextAlign::Center,
                                                          .color = gl.priText});
    title_->name = "teamDialogTitle";
    message_ = display::newText(rt, p, display::TextOptions{.text = def_.message, .y = def_.messageY, .width = 200,
                                                            .font = gl.FONT, .fontSize = 14,
                                                            .align = pf::TextAlign::Center, .color = gl.secText});
    message_->name = "teamDialogMessage";
    const FieldPlace& place = def_.place;
    pf::Image* frame = display::newImageRect(rt, p, place.frame, place.frameWidth, place.frameHeight);
    frame->name = "textFieldFrame";
    frame->y = place.frameY;

    no_ = helper::makeBasicButton(rt, p, "GameButtons_no", kButtonSize, kButtonSize, [this](const pf::TouchEvent& e) {
        if (e.phase != pf::Phase::Began || !opened()) return;
        helper::buttonHaptics(*rt_);
        if (def_.onNo) def_.onNo();
    });
    no_->name = "no";
    no_->x = -kButtonX;
    no_->y = kButtonY;
    yes_ = helper::makeBasicButton(rt, p, "GameButtons_yes", kButtonSize, kButtonSize, [this](const pf::TouchEvent& e) {
        if (e.phase != pf::Phase::Began || closing_) return;
        helper::buttonHaptics(*rt_);
        if (def_.onYes) def_.onYes();
    });
    yes_->name = "yes";
    yes_->x = kButtonX;
    yes_->y = kButtonY;

    if (pf::NativeUi* ui = nativeUi(rt)) {
        pf::TextFieldDef fd = def_.field;
        // Placed in the group's coordinates, hence the panel's position plus the offset.
        fd.x = p->x;
        fd.y = p->y + place.y;
        fd.width = place.width;
        fd.height = place.height;
        fd.hasBackground = false;
        // A starting text in the Def is dropped; text has to be put in after the field exists.
        fd.text.clear();
        if (fd.font.empty()) fd.font = gl.FONT;
        fd.onInput = [this](const pf::TextInputEvent& e) { onInput(e); };
        pf::TextField* f = place.multiline ? ui->newTextBox(g, std::move(fd)) : ui->newTextField(g, std::move(fd));
        f->name = "teamDialogField";
        field_ = f->id();
    }
}

// Each Began empties the field, so text left from an earlier edit is lost when editing starts
// again. Once closing_ is set, events are ignored.
void Dialog::onInput(const pf::TextInputEvent& e) {
    if (closing_ || !e.target) return;
    switch (e.phase) {
        case pf::TextInputEvent::Phase::Began:
            e.target->setText("");
            move(true);
            break;
        case pf::TextInputEvent::Phase::Editing:
            if (def_.onEdit) def_.onEdit(*e.target);
            break;
        case pf::TextInputEvent::Phase::Submitted:
            endEditing();
            break;
        case pf::TextInputEvent::Phase::Ended:
            move(false);
            break;
    }
}

// Does nothing when already in the wanted place, so endEditing() and an Ended event can both ask
// for the way down and only the first starts a move. The panel is drawn 320 * 0.7 = 224 high, so
// with minVisibleY at 0 its centre goes to 0 + 10 + 112 = 122 and its top to 10; a field 20 below
// the centre goes to 142.
void Dialog::move(bool up) {
    if (lifted_ == up) return;
    lifted_ = up;
    Globals& gl = rt_->globals();
    const double restY = gl.HEIGHT / 2;
    const double liftedY = rt_->engine().minVisibleY() + kLiftGap + kPanelSize * kPanelScale / 2;
    const double y = up ? liftedY : restY;
    pf::Engine& e = rt_->engine();
    e.transitionTo(panel(), pf::TweenDef{.time = kLiftMs, .to = {{pf::Prop::Y, y}}});
    if (pf::TextField* f = field()) e.transitionTo(f, pf::TweenDef{.time = kLiftMs, .to = {{pf::Prop::Y, y + def_.place.y}}});
}

void Dialog::endEditing() {
    // The keyboard is taken away only if this dialog's field has it, so another field's focus is
    // left alone.
    if (pf::NativeUi* ui = nativeUi(*rt_); ui && field() && ui->keyboardFocus() == field()) ui->setKeyboardFocus(nullptr);
    move(false);
}

// Showing the field again doesn't give it the keyboard back; the player has to start editing anew.
void Dialog::showField(bool shown) {
    pf::TextField* f = field();
    if (!f) return;
    if (!shown) endEditing();
    f->isVisible = shown;
}

void Dialog::removeField() {
    pf::TextField* f = field();
    if (!f) return;
    // Must come before the removal: with the field gone, neither its focus could be checked nor
    // its move down started.
    endEditing();
    f->removeSelf();
    field_ = 0;
}

void Dialog::open() {
    pf::Engine& e = rt_->engine();
    if (dim_) {
        dim_->alpha = 0;
        dim_->isHitTestable = true;  // it blocks from the start, while still clear
        e.transitionTo(dim_, pf::TweenDef{.time = kOpenMs, .easing = pf::Easing::OutBack,
                                          .to = {{pf::Prop::Alpha, kDimOpacity}}});
    }
    // The field doesn't grow with the panel, so it gets a tween of its own beside the popup's.
    if (pf::TextField* f = field()) {
        f->xScale = f->yScale = 0.01;
        e.transitionTo(f, pf::TweenDef{.time = kOpenMs, .easing = pf::Easing::OutBack,
                                       .to = {{pf::Prop::XScale, 1}, {pf::Prop::YScale, 1}}});
    }
    popup_->open();
}

void Dialog::close() {
    // A second close, or one after the popup has gone, does nothing.
    if (closing_ || !popup_->alive()) return;
    removeField();
    closing_ = true;
    pf::Engine& e = rt_->engine();
    if (dim_) {
        // A close within the first 300 ms would otherwise leave the fade-in running against the
        // fade-out.
        e.cancelTransitions(dim_);
        e.transitionTo(dim_, pf::TweenDef{.time = kCloseMs, .to = {{pf::Prop::Alpha, 0}}});
    }
    popup_->close();
    // Closing stops every move of the panel; one on its way back down goes on while it shrinks.
    const double restY = rt_->globals().HEIGHT / 2;
    if (panel()->y != restY) e.transitionTo(panel(), pf::TweenDef{.time = kLiftMs, .to = {{pf::Prop::Y, restY}}});
}

Dialog& create(Runtime& rt, Def def) {
    screens::Popup& popup = screens::Popup::create(rt);
    // The popup's group owns the dialog, so the returned reference is good only while that group
    // lives.
    auto& d = popup.group()->attach(std::make_unique<Dialog>(rt, popup, std::move(def)));
    d.build();
    // Needs build() first, since it animates the dim layer and the field found and made there.
    d.open();
    return d;
}

void DialogRef::set(Dialog& d) {
    dialog_ = &d;
    group_ = d.group()->id();
}

// Null before set() as well, while group_ is still 0. A dialog that is closing is still returned,
// so callers that care check closing().
Dialog* DialogRef::get() const { return group_ && rt_->engine().findById(group_) ? dialog_ : nullptr; }

std::optional<std::string> takeName(Runtime& rt, const std::shared_ptr<DialogRef>& dialog,
                                    const std::function<std::string(const std::string&)>& cut,
                                    const std::string& invalid) {
    // The dialog must still exist when this is called; only the alert's callback, which runs
    // later, checks for that.
    Dialog& self = *dialog->get();
    self.endEditing();
    pf::TextField* f = self.field();
    std::string typed = f ? cut(f->text()) : std::string();
    if (typed.empty()) {
        self.showField(false);
        soundmanager::playSound(rt, "notenough");
        customalert::show(rt, "Invalid", invalid, [dialog](const std::string&) {
            if (Dialog* open = dialog->get(); open && !open->closing()) open->showField(true);
        });
        return std::nullopt;
    }
    return typed;
}

// The pointers are taken by value, so the reference and the callback stay alive here even if the
// callback brings down the dialog that held them. The dialog is looked up again afterwards for the
// same reason.
void closeNamed(std::shared_ptr<DialogRef> dialog, std::shared_ptr<OnName> onName) {
    if (Dialog* self = dialog->get()) self->removeField();
    if (*onName) (*onName)(std::nullopt);
    if (Dialog* still = dialog->get()) still->close();
}

std::function<void()> answerNo(Runtime& rt, std::shared_ptr<DialogRef> dialog, std::shared_ptr<OnName> onName) {
    // Unlike closeNamed(), this leaves the field in place while onName runs; close() then removes
    // it.
    return [&rt, dialog = std::move(dialog), onName = std::move(onName)] {
        soundmanager::playSound(rt, "click");
        if (*onName) (*onName)(std::string("no"));
        if (Dialog* still = dialog->get()) still->close();
    };
}

}  // namespace dd::teamdialog
