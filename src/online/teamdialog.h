// The frame the text dialogs of online play share (the team name, the passcode and the chat
// message): a dim layer, the panel with a title, a message, the frame of a native text field
// or box, and No and Yes buttons that act on touch-down. The field lies above the panel; while
// it is being edited the panel and the field move up until the panel's top is 10 points below
// the top of the visible area, and back down when editing ends.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"
#include "platform/nativeui/text_field.h"

namespace dd::teamdialog {

// Where the native text input lies on the panel, and the picture framing it.
struct FieldPlace {
    double y = 20;  // of its centre, below the panel's centre
    double width = 175, height = 20;
    bool multiline = false;  // a multi-line box in place of a one-line field
    std::string frame = "BakeryNameTextBox.png";
    double frameWidth = 190, frameHeight = 29;
    double frameY = 20;
};

struct Def {
    std::string title;
    std::string message;
    double titleY = -90;    // above the panel's centre
    double messageY = -40;  // above the panel's centre
    FieldPlace place{};
    // Look and keyboard of the field; the dialog places it and takes its background away.
    pf::TextFieldDef field{};
    // Each edit, after the dialog's own handling (the field is the one edited).
    std::function<void(pf::TextField&)> onEdit{};
    // Yes acts from the start; No only once the dialog has finished opening.
    std::function<void()> onYes{};
    std::function<void()> onNo{};
};

class Dialog : public pf::Attachment {
public:
    Dialog(Runtime& rt, screens::Popup& popup, Def def);

    // Fades the dim layer in and grows the panel and the field from nothing, 300 ms.
    void open();
    // Removes the field at once; the buttons stop acting; the panel shrinks to 0.8 and fades
    // while the dim layer fades, 250 ms; then the dialog is removed.
    void close();
    bool opened() const { return popup_->input() && !closing_; }
    bool closing() const { return closing_; }

    // Null once removed.
    pf::TextField* field() const;
    void showField(bool shown);
    void removeField();
    // Takes the keyboard away and moves the panel and the field back to their places.
    void endEditing();
    bool lifted() const { return lifted_; }

    pf::Group* group() const { return popup_->group(); }
    pf::Group* panel() const { return popup_->content(); }
    pf::Text* title() const { return title_; }
    pf::Text* message() const { return message_; }
    pf::DisplayObject* yesButton() const { return yes_; }
    pf::DisplayObject* noButton() const { return no_; }

    // Builds the parts; used by the create functions.
    void build();

private:
    void onInput(const pf::TextInputEvent& e);
    void move(bool up);

    Runtime* rt_;
    screens::Popup* popup_;
    Def def_;
    pf::DisplayObject* dim_ = nullptr;
    pf::Text* title_ = nullptr;
    pf::Text* message_ = nullptr;
    pf::DisplayObject* yes_ = nullptr;
    pf::DisplayObject* no_ = nullptr;
    pf::ObjectId field_ = 0;
    bool closing_ = false;
    bool lifted_ = false;
};

// Builds the dialog over everything on screen and opens it.
Dialog& create(Runtime& rt, Def def);

// The way back to a dialog from callbacks that may run after it has gone: null then.
class DialogRef {
public:
    explicit DialogRef(Runtime& rt) : rt_(&rt) {}
    void set(Dialog& d);
    Dialog* get() const;

private:
    Runtime* rt_;
    Dialog* dialog_ = nullptr;
    pf::ObjectId group_ = 0;
};

// ---- what the one-name dialogs (the bakery name, a friend's nickname) do on Yes and No ----

// Hears no value once a name was kept, "no" when the player left with No.
using OnName = std::function<void(const std::optional<std::string>&)>;

// Yes, before the name is kept: editing ends and the typed text is cut by `cut`. An empty name
// hides the field, plays "notenough" and shows "Invalid" with `invalid`; when that alert closes,
// the field shows again unless the dialog has gone or is closing. Nothing then.
std::optional<std::string> takeName(Runtime& rt, const std::shared_ptr<DialogRef>& dialog,
                                    const std::function<std::string(const std::string&)>& cut,
                                    const std::string& invalid);
// Yes, once the name is kept: the field removed, `onName` hears no value, and the dialog closes
// unless that callback closed it already (a rebuild of what lies beneath).
void closeNamed(std::shared_ptr<DialogRef> dialog, std::shared_ptr<OnName> onName);
// No: a click, `onName` hears "no", and the dialog closes unless that callback closed it already.
std::function<void()> answerNo(Runtime& rt, std::shared_ptr<DialogRef> dialog, std::shared_ptr<OnName> onName);

}  // namespace dd::teamdialog
