/*
 * Runs the screens around loading a save: a yes/no question, a failure notice, the cover that
 * follows a successful import, and the parts for import popups. ask records each question and
 * remembers its popup; finishImport stores the save first and only then covers the stage, stops
 * the game loop and swallows touches and keys. State keeps the question and the cover by id, and
 * openQuestion and cover look these ids up on each call, so an object that is gone reads as null.
 */
#include "core/saveimport.h"

#include "core/analytics.h"
#include "core/customalert.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/scenehooks.h"
#include "core/settings.h"
#include "platform/display.h"
#include "platform/engine.h"

namespace dd::saveimport {
namespace {

// Id 0 means none yet. questionPopup is not cleared when its popup goes, so it may be used only
// after the question id has been found.
struct State {
    pf::ObjectId question = 0;
    customalert::AlertPopup* questionPopup = nullptr;
    pf::ObjectId cover = 0;
    pf::ListenerId keyListener = 0;
    pf::ListenerId frameListener = 0;
};

// The cover must stay above whatever a still-running timer adds later; only the phone's own
// dialogs (the native layer) may sit above it.
void keepCoverOnTop(Runtime& rt) {
    auto& s = rt.get<State>();
    pf::DisplayObject* c = s.cover ? rt.engine().findById(s.cover) : nullptr;
    if (!c) return;
    pf::Group& stage = rt.engine().stage();
    // Children are searched from the top down. The first one not named nativeUi decides: if it is
    // the cover the order stays as it is, otherwise the cover is raised.
    for (int i = stage.numChildren() - 1; i >= 0; --i) {
        pf::DisplayObject* o = stage.child(i);
        if (o == c) return;
        if (o->name == "nativeUi") continue;
        c->toFront();
        return;
    }
}

}  // namespace

void ask(Runtime& rt, const std::string& title, const std::string& message, Answer answer) {
    rt.get<Log>().asked.push_back({title, message, rt.engine().now()});
    customalert::AlertPopup& popup = customalertyesno::create(rt, title, message, std::move(answer));
    auto& s = rt.get<State>();
    // A second question replaces the first here, so openQuestion reports the latest one only.
    s.question = popup.group()->id();
    s.questionPopup = &popup;
}

customalert::AlertPopup* openQuestion(Runtime& rt) {
    auto& s = rt.get<State>();
    return s.question && rt.engine().findById(s.question) ? s.questionPopup : nullptr;
}

const std::vector<Question>& questionsAsked(Runtime& rt) { return rt.get<Log>().asked; }

bool finishImport(Runtime& rt, const FinishDef& def) {
    // This has to come first: when the save is refused there is no cover, no flag and no stopped
    // loop.
    if (!settings::setImportedSave(rt, def.saveText)) return false;
    pf::Engine& e = rt.engine();
    Globals& g = rt.globals();
    auto& s = rt.get<State>();

    pf::Group* group = display::newGroup(rt);
    group->name = "importCover";
    s.cover = group->id();
    const double cx = (e.minVisibleX() + e.maxVisibleX()) / 2, cy = (e.minVisibleY() + e.maxVisibleY()) / 2;
    // 20 more in width and height puts the panel 10 past each visible edge.
    pf::Shape* panel =
        e.newRect(group, cx, cy, e.maxVisibleX() - e.minVisibleX() + 20, e.maxVisibleY() - e.minVisibleY() + 20);
    panel->name = "importPanel";
    panel->setFillColor(pf::Color{0.15f, 0.15f, 0.15f, 1});
    panel->alpha = 0.95;
    panel->addTouchListener([](const pf::TouchEvent&) { return true; });

    g.importingSave = true;

    pf::Text* text = display::newText(rt, group,
                                      display::TextOptions{.text = def.message,
                                                           .x = g.WIDTH / 2,
                                                           .y = g.HEIGHT / 2,
                                                           .width = 200,
                                                           .font = g.FONT,
                                                           .fontSize = 24,
                                                           .align = pf::TextAlign::Center,
                                                           .color = pf::Color{1, 1, 1, 1}});
    text->name = "importMessage";

    analytics::logEvent(rt, def.analyticsEvent, {{"name", "import"}});
    scenehooks::stopGameLoop(rt);

    // Nothing may act behind the cover: not the back key either.
    if (!s.keyListener) s.keyListener = e.addKeyListener([](const pf::KeyEvent&) { return true; });
    // The stored ids keep a repeated import from adding a second pair of listeners; this one reads
    // the cover's id anew each frame, so it follows the newest cover.
    if (!s.frameListener) s.frameListener = e.addFrameListener([&rt](const pf::FrameEvent&) { keepCoverOnTop(rt); });
    return true;
}

void showImportFailed(Runtime& rt) { customalert::show(rt, kImportFailedTitle, kImportFailedMessage); }

// The press acts on Began, as soon as the finger lands, and an empty onPress is skipped. The named
// outer group carries the position, and the label is added after the picture so that it lies on
// top.
pf::Group* newPopupButton(Runtime& rt, pf::Group* parent, const std::string& label, double y,
                          std::function<void()> onPress) {
    pf::Group* button = display::newGroup(rt, parent);
    button->name = label;
    button->y = y;
    display::forWhiteWords(helper::makeBasicButton(rt, button, "GenericButton", 108, 42,
                                                   [onPress = std::move(onPress)](const pf::TouchEvent& e) {
                                                       if (e.phase == pf::Phase::Began && onPress) onPress();
                                                   }));
    pf::Text* text = display::newText(rt, button, "     " + label + "     ", 0, 0, 19, rt.globals().FONT);
    text->setFillColor(pf::Color{1, 1, 1, 1});
    return button;
}

pf::Text* newPanel(Runtime& rt, pf::Group* panel, const std::string& title) {
    const Globals& g = rt.globals();
    pf::Image* background = display::newImageRect(rt, panel, "Upgrade_background.png", 320, 376);
    // Scaled to 224 by 263.2, so the top edge is at about -132 and the title, 200 wide at -100,
    // fits inside.
    background->xScale = background->yScale = 0.7;
    return display::newText(rt, panel,
                            display::TextOptions{.text = title,
                                                 .y = -100,
                                                 .width = 200,
                                                 .font = g.FONT,
                                                 .fontSize = 20,
                                                 .align = pf::TextAlign::Center,
                                                 .color = g.priText});
}

pf::Group* newCloseButton(Runtime& rt, pf::Group* parent, std::function<void()> onPress) {
    pf::Group* button = helper::makeBasicButton(rt, parent, "GameButtons_no", 50, 50,
                                                [onPress = std::move(onPress)](const pf::TouchEvent& e) {
                                                    if (e.phase == pf::Phase::Began && onPress) onPress();
                                                });
    button->name = "close";
    button->y = 130;
    return button;
}

pf::Group* cover(Runtime& rt) {
    auto& s = rt.get<State>();
    pf::DisplayObject* c = s.cover ? rt.engine().findById(s.cover) : nullptr;
    // The cast holds because finishImport stores the id of a group.
    return c ? static_cast<pf::Group*>(c) : nullptr;
}

}  // namespace dd::saveimport
