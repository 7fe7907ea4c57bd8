// A button drawn with two pictures: the default one, and the pressed one while a finger is
// down on it. It claims the touch at "began"; leaving its bounds shows the default picture
// again, and releasing outside does not count as a press. A scroll view may take the touch
// away ("cancelled"), which releases nothing.
#pragma once

#include <functional>
#include <string>

#include "platform/display.h"
#include "platform/events.h"

namespace pf {

class ImageButton;

inline TextStyle centredLabel(double size) {
    TextStyle s{};
    s.fontSize = size;
    s.align = TextAlign::Center;
    return s;
}

struct ButtonEvent {
    Phase phase = Phase::Began;
    ImageButton* target = nullptr;
    double x = 0, y = 0;
    bool inside = true;  // the finger is over the button
    std::string id{};
};

struct ImageButtonDef {
    double x = 0, y = 0;  // centre, in the parent's space
    double width = 0, height = 0;
    std::string defaultFile{};
    std::string overFile{};  // empty: the default picture, darkened
    std::string label{};
    TextStyle labelStyle = centredLabel(14);
    Color labelColor{1, 1, 1, 1};
    double labelYOffset = 0;
    std::string id{};
    bool enabled = true;
    std::function<void(const ButtonEvent&)> onPress{};    // touch began on it
    std::function<void(const ButtonEvent&)> onRelease{};  // touch ended on it
    std::function<void(const ButtonEvent&)> onEvent{};    // every phase
};

class ImageButton : public Group {
public:
    ImageButton(Engine& engine, ImageButtonDef def);
    [[nodiscard]] static ImageButton* create(Engine& engine, Group* parent, ImageButtonDef def);

    const std::string& buttonId() const { return def_.id; }
    bool enabled() const { return def_.enabled; }
    void setEnabled(bool on);
    bool pressed() const { return pressed_; }
    void setLabel(std::string text);
    Text* label() const { return label_; }
    Image* defaultImage() const { return default_; }
    Image* overImage() const { return over_; }

private:
    bool onTouch(const TouchEvent& e);
    void showPressed(bool on);
    void emit(const std::function<void(const ButtonEvent&)>& fn, const TouchEvent& e, bool inside);

    ImageButtonDef def_;
    Image* default_ = nullptr;
    Image* over_ = nullptr;
    Text* label_ = nullptr;
    bool pressed_ = false;
};

}  // namespace pf
