/*
 * Builds a button from two stacked pictures and an optional label, and turns the phases of a touch
 * into the callbacks of its definition. The constructor only sets up the group; create() adds the
 * children and the touch listener, so a button has to be made through it. A press lives in
 * pressed_: "began" sets it, and the later phases are ignored without it. State and pictures are
 * updated before a callback runs, because a callback may remove the button.
 */
#include "platform/widgets/image_button.h"

#include "platform/engine.h"

namespace pf {

ImageButton::ImageButton(Engine& engine, ImageButtonDef def) : Group(engine), def_(std::move(def)) {
    anchorX = 0;
    anchorY = 0;
    x = def_.x;
    y = def_.y;
    name = def_.id.empty() ? "imageButton" : def_.id;
}

ImageButton* ImageButton::create(Engine& engine, Group* parent, ImageButtonDef def) {
    Group* p = parent ? parent : &engine.stage();
    // The parent takes ownership; the pointer returned to the caller does not own the button.
    auto* b = p->insertT(std::make_unique<ImageButton>(engine, std::move(def)));
    const ImageButtonDef& d = b->def_;
    b->default_ = engine.newImage(b, d.defaultFile, d.width, d.height);
    b->over_ = engine.newImage(b, d.overFile.empty() ? d.defaultFile : d.overFile, d.width, d.height);
    // Without a pressed picture the default one is used twice, and this grey fill tells the two
    // apart.
    if (d.overFile.empty()) b->over_->setFillColor(0.7f, 0.7f, 0.7f);
    b->over_->isVisible = false;
    if (!d.label.empty()) {
        b->label_ = engine.newText(b, d.label, d.labelStyle);
        b->label_->y = d.labelYOffset;
        b->label_->setFillColor(d.labelColor);
    }
    b->addTouchListener([b](const TouchEvent& e) { return b->onTouch(e); });
    return b;
}

void ImageButton::setEnabled(bool on) {
    def_.enabled = on;
    // Disabling in mid-press drops the press, so the later "ended" returns false and neither
    // onRelease nor onEvent runs.
    if (!on && pressed_) {
        pressed_ = false;
        showPressed(false);
    }
}

void ImageButton::setLabel(std::string text) {
    // A button created with an empty label has no text object yet, so the first call makes one
    // with the definition's style.
    if (!label_) {
        label_ = engine().newText(this, std::move(text), def_.labelStyle);
        label_->y = def_.labelYOffset;
        label_->setFillColor(def_.labelColor);
    } else {
        label_->setText(std::move(text));
    }
}

void ImageButton::showPressed(bool on) {
    default_->isVisible = !on;
    over_->isVisible = on;
}

void ImageButton::emit(const std::function<void(const ButtonEvent&)>& fn, const TouchEvent& e, bool inside) {
    if (!fn) return;
    fn(ButtonEvent{e.phase, this, e.x, e.y, inside, def_.id});
}

bool ImageButton::onTouch(const TouchEvent& e) {
    switch (e.phase) {
        case Phase::Began: {
            if (!def_.enabled) return false;
            pressed_ = true;
            showPressed(true);
            engine().setFocus(this, e.id);
            emit(def_.onPress, e, true);
            // onPress may have removed the button, in which case onEvent is skipped.
            if (!removed()) emit(def_.onEvent, e, true);
            return true;
        }
        case Phase::Moved: {
            if (!pressed_) return false;
            bool inside = contentBounds().contains(e.x, e.y);
            // pressed_ stays set while the finger is outside, so sliding back shows the pressed
            // picture again and a release there still counts.
            showPressed(inside);
            emit(def_.onEvent, e, inside);
            return true;
        }
        case Phase::Ended: {
            if (!pressed_) return false;
            pressed_ = false;
            bool inside = contentBounds().contains(e.x, e.y);
            showPressed(false);
            // The finger is let go before the callbacks, so a handler that gives the focus to
            // something else is not overruled afterwards.
            engine().setFocus(nullptr, e.id);
            if (inside) emit(def_.onRelease, e, true);
            if (!removed()) emit(def_.onEvent, e, inside);
            return true;
        }
        case Phase::Cancelled: {
            if (!pressed_) return false;
            // Focus is left alone here: a scroll view that cancels the press already holds the
            // finger, and clearing it would end the scroll.
            pressed_ = false;
            showPressed(false);
            emit(def_.onEvent, e, false);
            return true;
        }
    }
    return false;
}

}  // namespace pf
