// The phone's native text input drawn in-game: a single-line field or a multi-line box that
// lives in the caller's group like any display object (so it moves, scales and goes away with
// its screen). Typing reaches the field holding the keyboard focus through NativeUi, which the
// window (SDL text input) and the harness (`type TEXT`) call.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/display.h"

namespace pf {

class NativeUi;
class TextField;

struct TextInputEvent {
    enum class Phase { Began, Editing, Submitted, Ended };
    Phase phase = Phase::Began;
    TextField* target = nullptr;
    std::string text{};           // the field's text after the change
    std::string newCharacters{};  // Editing: what was typed
    int numDeleted = 0;           // Editing: code points deleted
};
const char* inputPhaseName(TextInputEvent::Phase p);

struct TextFieldDef {
    double x = 0, y = 0;  // centre, in the parent's space
    double width = 200, height = 30;
    std::string text{};
    std::string placeholder{};
    std::string font{};
    double fontSize = 14;
    Color textColor{0, 0, 0, 1};
    TextAlign align = TextAlign::Left;
    bool hasBackground = true;
    bool isSecure = false;    // shows a dot per character
    bool isEditable = true;   // text boxes can be read-only
    std::string returnKey = "done";
    // The keyboard the phone shows: "default", or "number" for its digit pad.
    std::string inputType = "default";
    bool autocorrection = true;
    bool spellChecking = true;
    std::function<void(const TextInputEvent&)> onInput{};
};

class TextField : public Group {
public:
    // Built through NativeUi::newTextField / newTextBox.
    TextField(Engine& engine, std::weak_ptr<NativeUi*> ui, TextFieldDef def, bool multiline);

    const std::string& text() const { return text_; }
    // Sets the text as the game does (no input event).
    void setText(std::string text);
    void setPlaceholder(std::string text);
    bool multiline() const { return multiline_; }
    bool hasFocus() const { return focused_; }
    const TextFieldDef& def() const { return def_; }
    void setEditable(bool on) { def_.isEditable = on; }
    void setTextColor(Color c);

private:
    friend class NativeUi;
    void build();
    void refresh();
    void setFocused(bool on);
    void send(TextInputEvent e);

    std::weak_ptr<NativeUi*> ui_;
    TextFieldDef def_;
    bool multiline_;
    std::string text_;
    bool focused_ = false;
    Shape* box_ = nullptr;
    Text* shown_ = nullptr;
    Text* placeholder_ = nullptr;
    Shape* caret_ = nullptr;
};

}  // namespace pf
