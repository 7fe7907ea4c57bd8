// The popup family: a modal card over a grey dim layer with a title, an optional picture, a
// message and one or two buttons. `customalert` (Close), `customalertyesno` (Yes / No),
// `customalertimage` (picture, Close) and `customalertimageyesno` (picture, Yes / No).
//
// Each `create` builds the popup above everything on screen, opens it at once and returns it.
// It pops in over 300 ms and only then do its buttons act, on release; the answer runs before
// the card starts to shrink, and the popup is removed 250 ms later. Callers keep no reference.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"

namespace dd::customalert {

using Answer = std::function<void(const std::string&)>;

enum class Kind { Alert, YesNo, Image, ImageYesNo };

class AlertPopup : public pf::Attachment {
public:
    AlertPopup(Runtime& rt, screens::Popup& popup, Kind kind, Answer answer);

    // Pops in: the dim layer fades to 0.7 and the panel grows from 0.01 (out-back), 300 ms.
    void open();
    // Shrinks to 0.8 and fades out (in-back) while the dim layer fades, 250 ms, then removed.
    void close();
    // True only between the end of opening and the start of closing.
    bool active() const { return popup_->input() && !answered_; }

    Kind kind() const { return kind_; }
    pf::Group* group() const { return popup_->group(); }
    pf::Group* panel() const { return popup_->content(); }
    pf::DisplayObject* dimLayer() const { return dim_; }
    pf::Shape* card() const { return card_; }
    pf::Shape* titleBar() const { return titleBar_; }
    pf::Text* title() const { return title_; }
    pf::Text* message() const { return message_; }
    pf::DisplayObject* picture() const { return picture_; }
    // "yes" and "no" (Yes first), or "no" alone for Close.
    const std::vector<pf::Group*>& buttons() const { return buttons_; }
    pf::Group* button(const std::string& name) const;

    // Builds the card; used by the create functions.
    void build(const std::string& title, const std::string& message, pf::DisplayObject* picture);

private:
    void onButton(pf::Group* button, const pf::TouchEvent& e);
    Runtime* rt_;
    screens::Popup* popup_;
    Kind kind_;
    Answer answer_;
    bool answered_ = false;
    bool closing_ = false;
    pf::DisplayObject* dim_ = nullptr;
    pf::Shape* card_ = nullptr;
    pf::Shape* titleBar_ = nullptr;
    pf::Text* title_ = nullptr;
    pf::Text* message_ = nullptr;
    pf::DisplayObject* picture_ = nullptr;
    std::vector<pf::Group*> buttons_;
};

// Every one-button popup made, in order (the save store's tests read it).
struct Shown {
    std::string title, message;
    double atMs = 0;  // engine time when it was asked for
};
struct Log {
    std::vector<Shown> shown;
};

// Title, message and a red "Close"; onClose, when given, hears "no".
AlertPopup& create(Runtime& rt, const std::string& title, const std::string& message, Answer onClose = {});

// The same, for callers that keep no reference.
void show(Runtime& rt, const std::string& title, const std::string& message,
          std::function<void(const std::string&)> onClose = {});

}  // namespace dd::customalert

namespace dd::customalertyesno {

// Title, message, a green "Yes" and a red "No"; the callback hears "yes" or "no". Without a
// callback a release only closes it.
customalert::AlertPopup& create(Runtime& rt, const std::string& title, const std::string& message,
                                customalert::Answer callback);

}  // namespace dd::customalertyesno

namespace dd::customalertimage {

// Title, the caller's picture (taken into the popup and removed with it), message and "Close";
// onClose, when given, hears "no" as the popup starts to close.
customalert::AlertPopup& create(Runtime& rt, const std::string& title, const std::string& message,
                                pf::DisplayObject* picture, customalert::Answer onClose = {});

// A frame of one of the packed image sheets, drawn at a given size.
struct Picture {
    std::string sheet;  // "showcase", "gameupgrades", "epicupgrades", "structures", "cookie0".."cookie3"; else a file
    std::string frame;
    double width = 0, height = 0;
};
struct Shown {
    std::string title, message;
    Picture picture;
    double atMs = 0;
};
struct Log {
    std::vector<Shown> shown;
};

// The picture popup for a sheet frame named by its sheet and frame.
void show(Runtime& rt, const std::string& title, const std::string& message, const Picture& picture);

}  // namespace dd::customalertimage

namespace dd::customalertimageyesno {

customalert::AlertPopup& create(Runtime& rt, const std::string& title, const std::string& message,
                                pf::DisplayObject* picture, customalert::Answer callback);

}  // namespace dd::customalertimageyesno
