// The three-tap confirmation before a destructive restart: a fade card with three toggles to
// tap, after which "TAP HERE TO CONFIRM" appears and answers "yes" once. Closing the card by
// its corner button answers nothing.
#pragma once

#include <functional>
#include <string>

#include "core/runtime.h"
#include "platform/fwd.h"
#include "platform/tweens.h"

namespace dd::confirmgamewipe {

struct ConfirmDef {
    std::string displayName;                             // the card's title
    std::function<void(const std::string&)> callback;   // hears "yes" on confirming
    std::string currencyType;                           // "cupcake" adds a Cupcake burst
};

// The card's objects and state, kept with its group so tests and callers can reach them.
class Card : public pf::Attachment {
public:
    pf::Group* group = nullptr;
    pf::Shape* dim = nullptr;
    pf::Text* title = nullptr;
    pf::Text* confirmText = nullptr;
    pf::DisplayObject* cornerButton = nullptr;
    struct Toggle {
        pf::Group* group = nullptr;
        pf::Image* no = nullptr;
        pf::Image* yes = nullptr;
        bool isPressed = false;
        int touchToken = 0;
    };
    Toggle toggles[3];
    int tapped = 0;  // 0..3
    bool closing = false;
    bool confirmed = false;
    int confirmToken = 0;
    pf::TweenHandle fade;
};

// Builds the card at the content centre and fades it in; returns it.
Card& create(Runtime& rt, ConfirmDef def);

}  // namespace dd::confirmgamewipe
