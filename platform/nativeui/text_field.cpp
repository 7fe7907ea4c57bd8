/*
 * Draws an editable field as a group of four parts: a frame, the shown text, a placeholder and a
 * caret. text_ holds the real content, and refresh() derives from it what is seen, so a change to
 * text_ has to be followed by refresh(). Typing arrives from NativeUi, which edits text_,
 * refreshes and then calls send(); setText() changes the content without an event, so a listener
 * can call it without being called again. A tap only asks NativeUi for the focus, which comes back
 * through setFocused().
 */
#include "platform/nativeui/text_field.h"

#include "platform/engine.h"
#include "platform/nativeui/native_ui.h"
#include "platform/utf8.h"

namespace pf {

namespace {
constexpr double kPad = 4;
}

const char* inputPhaseName(TextInputEvent::Phase p) {
    switch (p) {
        case TextInputEvent::Phase::Began: return "began";
        case TextInputEvent::Phase::Editing: return "editing";
        case TextInputEvent::Phase::Submitted: return "submitted";
        case TextInputEvent::Phase::Ended: return "ended";
    }
    return "editing";
}

// text_ is copied from the member def_, since the parameter has been moved from by then. Both
// anchors are 0, so the given x and y name the top left corner, while build() places the parts
// around the centre.
TextField::TextField(Engine& engine, std::weak_ptr<NativeUi*> ui, TextFieldDef def, bool multiline)
    : Group(engine), ui_(std::move(ui)), def_(std::move(def)), multiline_(multiline), text_(def_.text) {
    anchorX = 0;
    anchorY = 0;
    x = def_.x;
    y = def_.y;
    name = multiline ? "textBox" : "textField";
    build();
}

void TextField::build() {
    Engine& e = engine();
    const double w = def_.width, h = def_.height;
    clipBox = Bounds{-w / 2, -h / 2, w / 2, h / 2};
    // The frame straddles its edge, so it sits half a stroke inside the clip box to show whole.
    box_ = e.newRect(this, 0, 0, w - 1, h - 1);
    box_->setFillColor(1, 1, 1);
    box_->strokeWidth = 1;
    box_->setStrokeColor(Color{0.6f, 0.6f, 0.6f, 1});
    box_->isVisible = def_.hasBackground;  // still the area a tap focuses

    TextStyle style;
    style.font = def_.font;
    style.fontSize = def_.fontSize;
    style.align = def_.align;
    if (multiline_) style.wrapWidth = w - 2 * kPad;
    shown_ = e.newText(this, "", style);
    shown_->setFillColor(def_.textColor);
    placeholder_ = e.newText(this, def_.placeholder, style);
    placeholder_->setFillColor(0.6f, 0.6f, 0.6f);
    for (Text* t : {shown_, placeholder_}) {
        if (multiline_) {
            t->anchorX = 0;
            t->anchorY = 0;
            t->x = -w / 2 + kPad;
            t->y = -h / 2 + kPad;
        } else {
            t->anchorY = 0.5;
            t->y = 0;
            // The anchor follows the alignment so the text grows away from its fixed edge:
            // right-aligned in a width of 200, its right end stays at 96.
            t->anchorX = def_.align == TextAlign::Left ? 0 : def_.align == TextAlign::Center ? 0.5 : 1;
            t->x = def_.align == TextAlign::Left ? -w / 2 + kPad : def_.align == TextAlign::Center ? 0 : w / 2 - kPad;
        }
    }
    caret_ = e.newRect(this, 0, 0, 1.5, def_.fontSize * 1.15);
    caret_->setFillColor(0.1f, 0.4f, 1.0f);
    caret_->isVisible = false;

    addTouchListener([this](const TouchEvent& ev) {
        if (ev.phase != Phase::Began) return true;
        // The NativeUi may be gone while the field is still in the tree; the tap is then consumed
        // with no effect.
        if (auto ui = ui_.lock(); ui && *ui) (*ui)->setKeyboardFocus(this);
        return true;
    });
    refresh();
}

void TextField::setText(std::string text) {
    if (!multiline_) std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
    text_ = std::move(text);
    refresh();
}

void TextField::setPlaceholder(std::string text) {
    def_.placeholder = std::move(text);
    placeholder_->setText(def_.placeholder);
    refresh();
}

void TextField::setTextColor(Color c) {
    def_.textColor = c;
    shown_->setFillColor(c);
}

void TextField::setFocused(bool on) {
    focused_ = on;
    refresh();
}

void TextField::refresh() {
    std::string shown = text_;
    if (def_.isSecure) {
        shown.clear();
        // One bullet for each character, not each byte, so "né" shows two. The caret is placed by
        // the width of the bullets, not of the hidden text.
        for (size_t i = 0, n = utf8::length(text_); i < n; ++i) shown += "\xE2\x80\xA2";
    }
    shown_->setText(shown);
    placeholder_->isVisible = text_.empty();

    const double w = def_.width, h = def_.height;
    double endX = 0, endY = 0;
    if (multiline_) {
        const auto& lines = shown_->lines();
        TextStyle one = shown_->style();
        // The line was already broken to fit; measuring it without a wrap width keeps it from
        // being broken again.
        one.wrapWidth = 0;
        TextLayout last = engine().textMeasurer().layout(lines.empty() ? "" : lines.back(), one);
        double lineH = last.lineHeight > 0 ? last.lineHeight : def_.fontSize * 1.2;
        endX = shown_->x + last.width;
        // From the text's resting top, not from where the last refresh lifted it.
        const double top = -h / 2 + kPad;
        endY = top + (std::max<size_t>(lines.size(), 1) - 0.5) * lineH;
        // Keep the line being typed in sight.
        double bottom = h / 2 - kPad;
        if (endY + lineH / 2 > bottom) {
            // With a height of 60 and three lines of 20, top is -26 and the last line's middle is
            // at 24. Its lower edge, 34, passes the bottom at 26, so the text rises by 8 and the
            // caret goes to 16.
            double lift = endY + lineH / 2 - bottom;
            shown_->y = top - lift;
            endY -= lift;
        } else {
            shown_->y = top;
        }
    } else {
        double textW = shown.empty() ? 0 : shown_->width();
        if (def_.align == TextAlign::Left) {
            double room = w - 2 * kPad;
            // Text wider than the room is pinned by its right end, so the newest characters stay
            // in view: 250 wide in a field of 200 starts at -154 and ends at 96. The clip box
            // hides the rest.
            shown_->x = textW > room ? w / 2 - kPad - textW : -w / 2 + kPad;
            endX = shown_->x + textW;
        } else if (def_.align == TextAlign::Center) {
            endX = textW / 2;
        } else {
            endX = w / 2 - kPad;
        }
    }
    caret_->x = endX + 1;
    caret_->y = endY;
    // A read-only field can hold the focus, but shows no caret.
    caret_->isVisible = focused_ && def_.isEditable;
}

void TextField::send(TextInputEvent e) {
    if (!def_.onInput) return;
    e.target = this;
    auto fn = def_.onInput;  // the listener may replace or remove the field
    engine().guard("textInput", [&] { fn(e); });
}

}  // namespace pf
