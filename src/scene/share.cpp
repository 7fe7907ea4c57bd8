// The camera's screenshot share: the controls fade out, the field and the HUD are pictured into
// "shareimg.png" in the app's own temporary folder (written whole or not at all), a white flash
// answers the press, and the phone's share sheet offers the picture.
#include <filesystem>

#include "core/globals.h"
#include "core/soundmanager.h"
#include "platform/capture.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/nativeui/native_ui.h"
#include "scene/construction.h"
#include "scene/game.h"
#include "scene/game_state.h"

namespace dd::game {
namespace {

constexpr const char* kShareText = "All my desserts in Dough Dynasty!";

// The picture's path, or nothing when it could not be drawn or written.
std::optional<std::filesystem::path> capture(Runtime& rt) {
    pf::GroupCapture* camera = rt.services().capture;
    pf::Files* files = rt.services().files;
    pf::Group* scene = state(rt).display.sceneGroup;
    if (!camera || !files || !scene) return std::nullopt;
    std::optional<std::string> png = camera->capturePng(*scene);
    if (!png) return std::nullopt;
    pf::Files::makeFolder(files->temporaryDir());
    const std::filesystem::path path = files->temporaryDir() / "shareimg.png";
    if (!files->writeAtomic(path, *png)) return std::nullopt;
    return path;
}

void flash(Runtime& rt) {
    pf::Engine& e = rt.engine();
    const double w = e.maxVisibleX() - e.minVisibleX() + 20, h = e.maxVisibleY() - e.minVisibleY() + 20;
    pf::Shape* white = e.newRect(nullptr, e.contentWidth() / 2, e.contentHeight() / 2, w, h);
    white->name = "screenshotFlash";
    white->setFillColor(pf::Color{1, 1, 1, 1});
    const pf::ObjectId id = white->id();
    e.transitionTo(white, {.time = 1400, .to = {{pf::Prop::Alpha, 0}}, .onComplete = [&e, id] {
                               if (pf::DisplayObject* o = e.findById(id)) o->removeSelf();
                           }});
}

void offer(Runtime& rt, const std::filesystem::path& picture) {
    const Globals& g = rt.globals();
    pf::NativeUi* ui = rt.services().nativeUi;
    // The simulator and Kindle have no share sheet.
    if (!ui || g.KINDLE || !(g.IOS || g.ANDROID)) return;
    ui->showSocial(pf::SocialDef{.service = "share", .message = kShareText, .images = {picture.string()}});
}

}  // namespace

void shareScreenshot(Runtime& rt) {
    animateButtonsOff(rt);
    soundmanager::playSound(rt, "camera");
    rt.engine().performWithDelay(rt.globals().menuTransitionTime / 2 + 10, [&rt] {
        const std::optional<std::filesystem::path> picture = capture(rt);
        flash(rt);
        animateButtonsOn(rt);
        if (picture) offer(rt, *picture);
    });
}

}  // namespace dd::game
