// The desktop face of the engine: a window that draws the stage every display frame and turns
// the mouse and keyboard into the phone's touches and back key, or no window at all; in both
// cases screenshots and group captures are drawn offscreen.
#pragma once

#include <SDL2/SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/capture.h"
#include "platform/engine.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/images.h"
#include "platform/sdl/offscreen.h"
#include "platform/sdl/preloader.h"
#include "platform/sdl/renderer.h"

namespace pf {
class Accelerometer;
class NativeUi;
}

namespace pf::sdl {

struct BackendOptions {
    std::filesystem::path assetDir;  // generated pictures (the build's assets folder)
    std::string fontFile;            // the one face that stands in for every font name
    LogFn log;                       // missing pictures and other notices; stderr when empty
};

struct WindowOptions {
    std::string title = "Dough Dynasty";
    int width = 0, height = 0;  // window size in screen points; 0 takes the engine's window size
    // Draw through the display's accelerated renderer, every frame whole and paced by the
    // display when `vsync`. Without it (and always when it fails) the frames are drawn as
    // screenshots are, into the window's own pixels, and only what changed is drawn and sent.
    bool accelerated = false;
    bool vsync = true;
};

struct LoopHooks {
    // Runs the game for one display frame of `frameMs` real milliseconds; when empty the
    // engine advances by that much.
    std::function<void(double frameMs)> step;
    // Asked after every frame; true leaves the loop (the caller then sends its own exit).
    std::function<bool()> done;
    // A stall (a dragged window, a debugger) is not replayed as one huge frame.
    double maxFrameMs = 250;
    // Sleep out the rest of a 1/60 s frame when the display does not pace presents.
    bool pace = true;
    // Told after every drawn frame the real milliseconds its events, step, drawing and
    // present took (the sleep that paces frames left out).
    std::function<void(double workMs)> frameTimed;
};

class Backend : public GroupCapture {
public:
    explicit Backend(BackendOptions options);
    ~Backend() override;
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    TtfTextMeasurer& textMeasurer() { return measurer_; }
    AssetImageInfo& imageInfo() { return images_; }
    // Every picture name asked for and not found so far.
    const std::set<std::string>& missingPictures() const { return missing_.names(); }
    // Gives the engine the real font metrics and picture sizes. The backend must outlive the
    // engine, or detach first.
    void attach(Engine& engine);
    void detach(Engine& engine);

    // Opens the window and sets the engine's window size to its drawable size. False, with
    // error(), when there is no display.
    bool openWindow(Engine& engine, const WindowOptions& options = {});
    bool hasWindow() const { return window_ != nullptr; }
    SDL_Window* window() const { return window_; }
    const std::string& error() const { return error_; }
    // The renderer drawing into the window, or the offscreen one without a window.
    Renderer* frameRenderer();
    bool vsync() const { return vsync_; }

    // Draws one frame: into the window and presents it, or offscreen at the engine's window size.
    // Both keep their pixels and draw again only what changed.
    void renderFrame(Engine& engine);
    // Handles the window's events. Returns true when the window was closed; the engine has
    // then heard the app's exit event (once).
    bool pollEvents(Engine& engine);
    // Events, game step, drawing, presenting, paced by the display (or to 60 a second
    // without vsync), until the window closes or hooks.done answers true.
    void runWindowLoop(Engine& engine, const LoopHooks& hooks = {});

    // A PNG of what a player sees, at the engine's window size and content scale.
    bool screenshot(Engine& engine, const std::filesystem::path& path);
    // A PNG of one object and what it holds, at the engine's content scale, on transparency.
    bool captureGroup(Engine& engine, const DisplayObject& object, const std::filesystem::path& path);
    // The same picture as PNG bytes in memory (the services' capture slot).
    std::optional<std::string> capturePng(const DisplayObject& object) override;
    std::optional<std::string> captureJpeg(const DisplayObject& object) override;
    // The offscreen target at the engine's window size (made or remade on demand).
    Offscreen* offscreen(Engine& engine);

    // Converts a point of the window (screen points) to content coordinates.
    Point windowToContent(Engine& engine, int wx, int wy) const;

    // Where typed text goes while an in-game text field has the keyboard: then Backspace
    // edits the field instead of being the back key, and Return submits it.
    void setNativeUi(NativeUi* ui) { nativeUi_ = ui; }
    // The S key shakes the device (while no text field takes the typing).
    void setAccelerometer(Accelerometer* a) { accelerometer_ = a; }

private:
    std::optional<std::string> captureAs(const DisplayObject& object, bool jpeg);
    void syncWindowSize(Engine& engine);
    bool keyboardWanted() const;
    NativeUi* nativeUi_ = nullptr;
    Accelerometer* accelerometer_ = nullptr;
    bool textInputOn_ = false;

    BackendOptions options_;
    TtfTextMeasurer measurer_;
    AssetImageInfo images_;
    MissingPictures missing_;
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    // The window's own pixels, and the picture drawn for them at their size.
    SDL_Surface* windowSurface_ = nullptr;
    std::unique_ptr<Offscreen> windowFrame_;
    bool presentAll_ = false;  // the desktop lost what the window showed
    // The accelerated renderer, when asked for.
    SDL_Renderer* windowSdl_ = nullptr;
    std::unique_ptr<Renderer> windowRenderer_;
    bool vsync_ = false;
    std::unique_ptr<Offscreen> offscreen_;
    // Decodes the pictures a frame draws for the first time side by side, once frames are drawn
    // (the window, or a headless run that draws every frame).
    std::unique_ptr<Preloader> preloader_;
    void preloadPictures();
    std::string error_;

    bool mouseDown_ = false;
    bool suspended_ = false;
    bool closed_ = false;  // once closed, every later poll answers closed
};

}  // namespace pf::sdl
