#include "core/customalert.h"

#include "core/spritemanager.h"

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/soundmanager.h"
#include "platform/display.h"

namespace dd::customalert {
namespace {

constexpr double kCardWidth = 280;
constexpr double kTitleMargin = 8;  // between the title and either end of its bar
constexpr double kDimOpacity = 0.7;
// A message laid out taller than this grows the yes/no cards.
constexpr double kTallMessage = 90;
// Buttons are 36 high at scale 1.2; a message keeps this much clear above them.
constexpr double kButtonHalfHeight = 36 * 1.2 / 2;
constexpr double kButtonGap = 6;

struct Layout {
    double height;       // card height
    double grownHeight;  // when the message is tall (further only to keep it above the buttons)
    double wrapWidth;
    bool hasPicture;
    double pictureY;     // centre of the picture below the content centre
    bool yesNo;
    double buttonInset;  // button centre above the card's bottom edge
    bool lowered;        // title and labels moved down by fontOffset
};

Layout layoutOf(Kind k) {
    switch (k) {
        case Kind::Alert: return {220, 220, 240, false, 0, false, 40, true};
        case Kind::YesNo: return {220, 270, 250, false, 0, true, 40, true};
        case Kind::Image: return {220, 220, 240, true, -30, false, 30, false};
        case Kind::ImageYesNo: return {240, 270, 250, true, -40, true, 40, true};
    }
    return {220, 220, 240, false, 0, false, 40, true};
}

// Moves `o` so the centre of its box lands on (x, y) of its parent.
void centreAt(pf::DisplayObject* o, double x, double y) {
    pf::Bounds b = o->localTransform().transformBox(o->localBox());
    if (b.empty()) {
        o->x = x;
        o->y = y;
        return;
    }
    o->x += x - (b.xMin + b.xMax) / 2;
    o->y += y - (b.yMin + b.yMax) / 2;
}

double boxBottom(const pf::DisplayObject* o) {
    pf::Bounds b = o->localTransform().transformBox(o->localBox());
    return b.empty() ? o->y : b.yMax;
}

}  // namespace

AlertPopup::AlertPopup(Runtime& rt, screens::Popup& popup, Kind kind, Answer answer)
    : rt_(&rt), popup_(&popup), kind_(kind), answer_(std::move(answer)) {}

pf::Group* AlertPopup::button(const std::string& name) const {
    for (pf::Group* b : buttons_)
        if (b->name == name) return b;
    return nullptr;
}

void AlertPopup::build(const std::string& title, const std::string& message, pf::DisplayObject* picture) {
    Runtime& rt = *rt_;
    Globals& gl = rt.globals();
    pf::Engine& e = rt.engine();
    const Layout L = layoutOf(kind_);
    pf::Group* panel = popup_->content();
    panel->name = "popupPanel";
    // Scaling in and out is about the centre of everything on the card.
    panel->anchorChildren = true;
    panel->anchorX = panel->anchorY = 0.5;

    // The dim layer the popup made first: it opens from 0, yet must block from the start.
    pf::Group* g = popup_->group();
    for (int i = 0; i < g->numChildren(); ++i)
        if (g->child(i)->name == "dimLayer") dim_ = g->child(i);
    if (dim_) {
        dim_->isHitTestable = true;
        dim_->setValue("targetAlpha", kDimOpacity);
    }

    card_ = e.newRoundedRect(panel, 0, 0, kCardWidth, L.height, 10);
    card_->name = "card";
    card_->setGradient(pf::Gradient{.from = pf::Color::rgb255(255, 235, 220), .to = pf::Color::rgb255(255, 225, 193)});
    card_->strokeWidth = 3;
    card_->setStrokeColor(pf::Color::rgb255(187, 149, 114));

    titleBar_ = e.newRoundedRect(panel, 0, 0, kCardWidth - 20, 31, 8);
    titleBar_->name = "titleBar";
    titleBar_->setFillColor(pf::Color::rgb255(226, 188, 156));
    title_ = display::newText(rt, panel, display::TextOptions{.text = title, .font = gl.FONT,
                                                              .fontSize = gl.chunkTitleSize + 2,
                                                              .align = pf::TextAlign::Center, .color = gl.priText});
    title_->name = "popupTitle";
    // A caller's long title is set smaller rather than run past the title bar's ends.
    display::shrinkToFit(title_, kCardWidth - 20 - 2 * kTitleMargin);

    if (L.hasPicture && picture) {
        panel->adopt(picture);
        centreAt(picture, 0, L.pictureY);
        picture_ = picture;
    }

    message_ = display::newText(rt, panel, display::TextOptions{.text = message, .width = L.wrapWidth, .font = gl.FONT,
                                                                .fontSize = 13, .align = pf::TextAlign::Center,
                                                                .color = gl.secText});
    message_->name = "popupMessage";
    const double messageHeight = message_->height();
    if (picture_) {
        // Hangs 10 points below the picture.
        message_->y = boxBottom(picture_) + 10 + messageHeight / 2;
    }

    // A card that grows keeps its centre; the title bar and the buttons follow its edges.
    double h = messageHeight > kTallMessage ? L.grownHeight : L.height;
    // A message long enough to run beneath the buttons grows the card just enough to keep the
    // words above them (under a picture it hangs lower; otherwise it stays on the centre).
    const double buttonTop = h / 2 - L.buttonInset - kButtonHalfHeight;
    const double messageBottom = message_->y + messageHeight / 2;
    const double gap = picture_ ? kButtonGap : 0;  // a centred message may come right down to them
    if (messageBottom + gap > buttonTop) h = 2 * (messageBottom + kButtonGap + kButtonHalfHeight + L.buttonInset);
    card_->setHeight(h);
    const double lower = L.lowered ? gl.fontOffset : 0;
    titleBar_->y = -h / 2 + 25;
    title_->y = titleBar_->y + lower;

    struct ButtonPlan {
        const char* name;
        const char* label;
        const char* image;
        double x;
    };
    std::vector<ButtonPlan> plans;
    if (L.yesNo) plans = {{"yes", "Yes", "GenericButton", -50}, {"no", "No", "GenericButtonRed", 50}};
    else plans = {{"no", "Close", "GenericButtonRed", 0}};
    const double buttonY = h / 2 - L.buttonInset;
    for (const ButtonPlan& s : plans) {
        pf::Group* b = helper::makeBasicButton(rt, panel, s.image, 70, 36,
                                               [this, name = std::string(s.name)](const pf::TouchEvent& ev) {
                                                   onButton(button(name), ev);
                                               });
        if (std::string_view(s.image) == "GenericButton") display::forWhiteWords(b);
        b->name = s.name;
        b->xScale = b->yScale = 1.2;
        b->x = s.x;
        b->y = buttonY;
        buttons_.push_back(b);
    }
    for (size_t i = 0; i < plans.size(); ++i) {
        pf::Text* label = display::newText(rt, panel, display::TextOptions{.text = plans[i].label, .x = plans[i].x,
                                                                           .y = buttonY + lower, .font = gl.FONT,
                                                                           .fontSize = 24,
                                                                           .align = pf::TextAlign::Center});
        label->name = "buttonLabel";
    }
}

void AlertPopup::onButton(pf::Group* button, const pf::TouchEvent& e) {
    if (!button || !active()) return;  // opening or closing: the touch is swallowed, nothing else
    if (e.phase == pf::Phase::Began) {
        helper::buttonHaptics(*rt_);
        return;
    }
    if (e.phase != pf::Phase::Ended) return;
    // One answer per popup, even when two buttons are released in the same frame.
    answered_ = true;
    helper::buttonHaptics(*rt_);
    soundmanager::playSound(*rt_, "click");
    if (answer_) {
        // The callback may open another popup or close this one. A callback that fails must
        // not leave the card up with its buttons dead and the dim layer holding every touch.
        Answer answer = answer_;
        const std::string name = button->name;
        rt_->engine().guard("popup answer", [&] { answer(name); });
    }
    close();
}

void AlertPopup::open() {
    answered_ = false;
    pf::Engine& e = rt_->engine();
    if (dim_) {
        e.cancelTransitions(dim_);
        dim_->alpha = 0;
        e.transitionTo(dim_, pf::TweenDef{.time = 300, .to = {{pf::Prop::Alpha, dim_->value("targetAlpha", kDimOpacity)}}});
    }
    popup_->open();
}

void AlertPopup::close() {
    if (closing_ || !popup_->alive()) return;
    closing_ = true;
    answered_ = true;
    pf::Engine& e = rt_->engine();
    if (dim_) {
        e.cancelTransitions(dim_);
        e.transitionTo(dim_, pf::TweenDef{.time = 250, .to = {{pf::Prop::Alpha, 0}}});
    }
    popup_->close();
}

namespace {

AlertPopup& make(Runtime& rt, Kind kind, const std::string& title, const std::string& message,
                 pf::DisplayObject* picture, Answer answer) {
    screens::Popup& popup = screens::Popup::create(rt);
    auto& a = popup.group()->attach(std::make_unique<AlertPopup>(rt, popup, kind, std::move(answer)));
    a.build(title, message, picture);
    a.open();
    return a;
}

}  // namespace

AlertPopup& create(Runtime& rt, const std::string& title, const std::string& message, Answer onClose) {
    rt.get<Log>().shown.push_back({title, message, rt.engine().now()});
    return make(rt, Kind::Alert, title, message, nullptr, std::move(onClose));
}

void show(Runtime& rt, const std::string& title, const std::string& message,
          std::function<void(const std::string&)> onClose) {
    (void)create(rt, title, message, std::move(onClose));
}

}  // namespace dd::customalert

namespace dd::customalertyesno {

customalert::AlertPopup& create(Runtime& rt, const std::string& title, const std::string& message,
                                customalert::Answer callback) {
    return customalert::make(rt, customalert::Kind::YesNo, title, message, nullptr, std::move(callback));
}

}  // namespace dd::customalertyesno

namespace dd::customalertimage {
namespace {

// The picture a caller names by sheet and frame, drawn from that sheet (a name the sheet lacks
// shows the missing-picture placeholder).
pf::Image* framePicture(Runtime& rt, const Picture& p) {
    namespace sm = spritemanager;
    std::optional<int> sheet, frame;
    if (p.sheet == "showcase") {
        sheet = sm::getShowcaseSheet(rt);
        frame = sm::getShowcaseSheetImage(rt, p.frame);
    } else if (p.sheet == "gameupgrades") {
        sheet = sm::getGameUpgradesSheet(rt);
        frame = sm::getGameUpgradesSheetImage(rt, p.frame);
    } else if (p.sheet == "epicupgrades") {
        sheet = sm::getEpicUpgradesSheet(rt);
        frame = sm::getEpicUpgradesSheetImage(rt, p.frame);
    } else if (p.sheet == "structures") {
        sheet = sm::getStructuresSheet(rt);
        frame = sm::getStructuresSheetImage(rt, p.frame);
    } else if (p.sheet.rfind("cookie", 0) == 0 && p.sheet.size() == 7 && p.sheet[6] >= '0' && p.sheet[6] <= '3') {
        int n = p.sheet[6] - '0';
        sheet = sm::getCookieSheet(rt, n);
        frame = sm::getCookieSheetImage(rt, p.frame, n);
    } else {
        return display::newImageRect(rt, nullptr, p.frame + ".png", p.width, p.height);
    }
    return sm::newFrameImage(rt, nullptr, sheet, frame, p.width, p.height);
}

}  // namespace

customalert::AlertPopup& create(Runtime& rt, const std::string& title, const std::string& message,
                                pf::DisplayObject* picture, customalert::Answer onClose) {
    return customalert::make(rt, customalert::Kind::Image, title, message, picture, std::move(onClose));
}

void show(Runtime& rt, const std::string& title, const std::string& message, const Picture& picture) {
    rt.get<Log>().shown.push_back({title, message, picture, rt.engine().now()});
    pf::Image* img = framePicture(rt, picture);
    img->name = "popupPicture";
    (void)create(rt, title, message, img);
}

}  // namespace dd::customalertimage

namespace dd::customalertimageyesno {

customalert::AlertPopup& create(Runtime& rt, const std::string& title, const std::string& message,
                                pf::DisplayObject* picture, customalert::Answer callback) {
    return customalert::make(rt, customalert::Kind::ImageYesNo, title, message, picture, std::move(callback));
}

}  // namespace dd::customalertimageyesno
