// The quantity picker (`changebuyspeed`): a popup in which the player chooses how many structures
// one tap on BUY or SELL buys or sells, 1, 10 or 100. A choice is saved in `StructureBuySpeed` at
// once and the picker stays open until its close button is pressed.
//
// Over a grey dim layer (0.7) that swallows every touch, the panel "Upgrade_background.png" at 0.7
// holds the title, the message, the three quantity buttons 70 points apart and the close button.
// The dim layer fades in and the panel grows out of 0.01 over 300 ms ("outBack"); the close button
// acts only once that has ended. Closing shrinks the panel to 0.8 and fades it over 250 ms
// ("inBack") while the dim layer fades out, then the whole popup goes.
//
// The stored quantity's button is lit (its own colours, its label dark teal) and pops; the others
// are grey. A quantity button takes a touch-down only while its `canPress` is true: false from
// its own touch until its pop has ended, so a quick second touch is ignored.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/runtime.h"
#include "platform/display.h"

namespace dd::changebuyspeed {

inline constexpr const char* kDefaultTitle = "Buy/Sell Quantity";
inline constexpr const char* kDefaultMessage =
    "Choose how many structures you buy or sell when tapping the BUY/SELL buttons.";
inline constexpr const char* kSpeedKey = "StructureBuySpeed";
inline constexpr std::array<int, 3> kSpeeds = {1, 10, 100};
inline constexpr double kButtonSpacing = 70;
inline constexpr double kOpenMs = 300, kCloseMs = 250;
inline constexpr double kDimAlpha = 0.7;

struct Options {
    std::optional<std::string> title;    // none: kDefaultTitle
    std::optional<std::string> message;  // none: kDefaultMessage
    // Labels a caller may pass; the picker shows none of them and always has its one close button.
    std::vector<std::string> buttons = {"No"};
    std::function<void(const std::string&)> onClose;  // hears "no" when the close button closes it
};

// One quantity button.
struct SpeedButton {
    int speed;
    pf::Group* group;  // the button and its label, popped together
    pf::Image* picture;
    pf::Text* label;
    bool canPress = true;
};

class Picker : public pf::Attachment {
public:
    Picker(Runtime& rt, pf::Group* group, Options options);

    pf::Group* group() const { return group_; }
    pf::Shape* dimLayer() const { return dim_; }
    pf::Group* panel() const { return panel_; }
    pf::Text* title() const { return title_; }
    pf::Text* message() const { return message_; }
    pf::Image* closeButton() const { return close_; }
    std::array<SpeedButton, 3>& buttons() { return buttons_; }
    // True once the opening has ended, false from the start of closing.
    bool isOpen() const { return open_; }

    void open();
    void close();
    // Greys every button, then lights and pops the one of the stored quantity (none for a value
    // other than 1, 10 and 100).
    void highlight();

private:
    friend Picker& create(Runtime& rt, Options options);
    void build();
    void choose(SpeedButton& b);

    Runtime* rt_;
    pf::Group* group_;
    Options options_;
    pf::Shape* dim_ = nullptr;
    pf::Group* panel_ = nullptr;
    pf::Text* title_ = nullptr;
    pf::Text* message_ = nullptr;
    pf::Image* close_ = nullptr;
    std::array<SpeedButton, 3> buttons_{};
    bool open_ = false;
    bool closing_ = false;
};

// `new`: builds the picker above everything, opens it and returns it.
Picker& create(Runtime& rt, Options options = {});

// The stored quantity as the picker reads it: `StructureBuySpeed`, 1 when unset.
[[nodiscard]] double storedSpeed(Runtime& rt);

}  // namespace dd::changebuyspeed
