/*
 * Shows an engine's stage and feeds window input back to it. Drawing takes one of three paths: a
 * renderer on the window, an Offscreen frame copied to the window's surface, or an Offscreen frame
 * alone when there is no window. openWindow() chooses between the first two, and the other methods
 * tell them apart by which of windowSdl_, windowSurface_ and window_ is set. runWindowLoop() polls
 * events, steps the engine and draws, in that order. Screenshots and captures draw on the separate
 * offscreen frame whichever path is in use.
 */
#include "platform/sdl/backend.h"

#include "platform/display.h"
#include "platform/nativeui/native_ui.h"
#include "platform/standins/accelerometer.h"

#include <SDL2/SDL_image.h>

#include <algorithm>

namespace pf::sdl {

// The other members are built from options_ after the argument has been moved into it, so options_
// must be declared before them.
Backend::Backend(BackendOptions options)
    : options_(std::move(options)), measurer_(options_.fontFile), images_(options_.assetDir), missing_(options_.log) {
    // PNG support stays loaded for the process: IMG_Quit does not count its callers.
    IMG_Init(IMG_INIT_PNG);
}

// The order matters: images_ lets go of the preloader, what draws with a renderer goes before the
// renderer, that before its window, and the video subsystem last. windowSurface_ belongs to the
// window and is not freed here.
Backend::~Backend() {
    images_.usePreloader(nullptr);
    offscreen_.reset();
    windowFrame_.reset();
    windowRenderer_.reset();
    if (windowSdl_) SDL_DestroyRenderer(windowSdl_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Backend::attach(Engine& engine) {
    engine.setTextMeasurer(&measurer_);
    engine.setImageInfo(&images_);
}

void Backend::detach(Engine& engine) {
    // Another measurer may have been set since attach(); only our own is taken out.
    if (&engine.textMeasurer() == &measurer_) engine.setTextMeasurer(nullptr);
    engine.setImageInfo(nullptr);
}

bool Backend::openWindow(Engine& engine, const WindowOptions& opts) {
    // A second call keeps the open window and ignores its options.
    if (window_) return true;
    if (!videoStarted_) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error_ = std::string("No display: ") + SDL_GetError();
            return false;
        }
        // Remembered apart from the window, so a retry after a failed window does not start video
        // twice and the destructor stops it once.
        videoStarted_ = true;
    }
    int w = opts.width > 0 ? opts.width : engine.config().windowWidth;
    int h = opts.height > 0 ? opts.height : engine.config().windowHeight;
    // Keep the window on screen: a phone-shaped window taller than the desktop is shrunk.
    SDL_Rect usable;
    // Only a size the caller did not choose is shrunk. With 800 usable, a 720 x 1520 window gets k
    // = 760 / 1520 = 0.5 and opens at 360 x 760.
    if (opts.width <= 0 && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && h > usable.h - 40) {
        double k = (usable.h - 40.0) / h;
        w = std::max(1, static_cast<int>(w * k));
        h = std::max(1, static_cast<int>(h * k));
    }
    window_ = SDL_CreateWindow(opts.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error_ = std::string("Window failed: ") + SDL_GetError();
        return false;
    }
    preloadPictures();
    if (!opts.accelerated) {
        // The desktop's own framebuffer takes partial updates; SDL's stand-in for it (a texture
        // of the display's renderer) is the second choice, which the environment may also ask for.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        windowSurface_ = SDL_GetWindowSurface(window_);
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        if (!windowSurface_) windowSurface_ = SDL_GetWindowSurface(window_);
        if (windowSurface_) {
            // Nothing waits for the display on this path, so runWindowLoop() must pace the frames
            // itself.
            vsync_ = false;
            syncWindowSize(engine);
            return true;
        }
    }
    // Reached when acceleration was asked for or no surface could be had; SDL does not allow a
    // window's surface and a renderer to be used together.
    Uint32 flags = opts.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    windowSdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | flags);
    if (!windowSdl_) windowSdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!windowSdl_) {
        error_ = std::string("Renderer failed: ") + SDL_GetError();
        // With window_ back at null, openWindow() can be tried again and the other methods treat
        // the backend as headless.
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    SDL_RendererInfo info{};
    // Asks what the renderer really does, since the software fallback was made without vsync. The
    // zeroed info reads as no vsync if the query fails.
    SDL_GetRendererInfo(windowSdl_, &info);
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    windowRenderer_ = std::make_unique<Renderer>(windowSdl_, images_, measurer_.fonts(), missing_);
    syncWindowSize(engine);
    return true;
}

void Backend::preloadPictures() {
    // Called both from openWindow() and from each headless frame, so only the first call may
    // create it. images_ gets a plain pointer; ownership stays here.
    if (preloader_) return;
    preloader_ = std::make_unique<Preloader>();
    images_.usePreloader(preloader_.get());
}

// Gives the engine the size in drawable pixels, which on a high-density display is larger than the
// window's size in screen points.
void Backend::syncWindowSize(Engine& engine) {
    int w = 0, h = 0;
    if (windowSdl_) {
        SDL_GetRendererOutputSize(windowSdl_, &w, &h);
    } else if (window_) {
        // A new size comes with new pixels, and the frame for them is drawn whole.
        windowSurface_ = SDL_GetWindowSurface(window_);
        if (!windowSurface_) return;
        w = windowSurface_->w;
        h = windowSurface_->h;
    }
    if (w > 0 && h > 0 && (w != engine.config().windowWidth || h != engine.config().windowHeight))
        engine.setWindowSize(w, h);
}

// Null until the first frame has been made on the two Offscreen paths. The pointer does not
// outlive a size change, which replaces the Offscreen behind it.
Renderer* Backend::frameRenderer() {
    if (windowRenderer_) return windowRenderer_.get();
    if (window_) return windowFrame_ ? &windowFrame_->renderer() : nullptr;
    return offscreen_ ? &offscreen_->renderer() : nullptr;
}

// Kept between calls and rebuilt only for a new window size, so headless frames, screenshots and
// captures share it. A pointer from an earlier call is invalid once the size has changed.
Offscreen* Backend::offscreen(Engine& engine) {
    int w = engine.config().windowWidth, h = engine.config().windowHeight;
    if (!offscreen_ || offscreen_->width() != w || offscreen_->height() != h)
        offscreen_ = std::make_unique<Offscreen>(w, h, images_, measurer_.fonts(), missing_);
    return offscreen_->ok() ? offscreen_.get() : nullptr;
}

void Backend::renderFrame(Engine& engine) {
    if (windowRenderer_) {
        windowRenderer_->drawStage(engine);
        SDL_RenderPresent(windowSdl_);
        return;
    }
    if (!window_) {
        preloadPictures();
        if (Offscreen* off = offscreen(engine)) off->renderChanges(engine);
        return;
    }
    if (!windowSurface_) return;
    const int w = windowSurface_->w, h = windowSurface_->h;
    // Measured against the surface, not the engine's configuration, so that frame and surface
    // match pixel for pixel in the copies below.
    if (!windowFrame_ || windowFrame_->width() != w || windowFrame_->height() != h)
        windowFrame_ = std::make_unique<Offscreen>(w, h, images_, measurer_.fonts(), missing_);
    if (!windowFrame_->ok()) return;
    const std::vector<SDL_Rect>& changed = windowFrame_->renderChanges(engine);
    // After an expose event the window's contents may be lost even where the stage did not change,
    // so the whole frame is copied. This comes after renderChanges(), so the copy is up to date.
    if (presentAll_) {
        presentAll_ = false;
        SDL_BlitSurface(windowFrame_->surface(), nullptr, windowSurface_, nullptr);
        SDL_UpdateWindowSurface(window_);
        return;
    }
    if (changed.empty()) return;  // the window shows this frame already
    for (SDL_Rect r : changed) {
        // SDL_BlitSurface writes the clipped area back into its target rectangle, hence a copy;
        // the list itself is needed unchanged for the update below.
        SDL_Rect to = r;
        SDL_BlitSurface(windowFrame_->surface(), &r, windowSurface_, &to);
    }
    SDL_UpdateWindowSurfaceRects(window_, changed.data(), static_cast<int>(changed.size()));
}

Point Backend::windowToContent(Engine& engine, int wx, int wy) const {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    if (windowSdl_) SDL_GetRendererOutputSize(windowSdl_, &ow, &oh);
    if (windowSurface_) {
        ow = windowSurface_->w;
        oh = windowSurface_->h;
    }
    // Without a window or a known size both pairs become equal, so the first scaling step is 1.
    if (ww <= 0 || wh <= 0 || ow <= 0 || oh <= 0) {
        ww = ow = engine.config().windowWidth;
        wh = oh = engine.config().windowHeight;
    }
    // Screen points to drawable pixels (they differ on high-density displays), then undo the letterbox.
    double px = wx * static_cast<double>(ow) / ww, py = wy * static_cast<double>(oh) / wh;
    // For a 400-wide window with 800 pixels, wx = 100 becomes px = 200; with an offset of 40 and a
    // scale of 2 the content x is (200 - 40) / 2 = 80.
    Letterbox lb = Letterbox::fit(engine.contentWidth(), engine.contentHeight(), ow, oh);
    return Point{(px - lb.offsetX) / lb.scale, (py - lb.offsetY) / lb.scale};
}

// Also the null check for nativeUi_: the event code uses that pointer only after this returned
// true.
bool Backend::keyboardWanted() const { return nativeUi_ && nativeUi_->wantsKeyboard(); }

bool Backend::pollEvents(Engine& engine) {
    // Once closed it keeps answering true, without sending the exit event again.
    if (closed_) return true;
    if (!window_) return false;  // headless: no event source
    bool typing = keyboardWanted();
    // SDL's text input is switched only when the wish changes, not on every frame.
    if (typing != textInputOn_) {
        textInputOn_ = typing;
        if (typing)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    bool quit = false;
    SDL_Event ev;
    // Stops at the first quit; events queued behind it are not handled.
    while (!quit && SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT: quit = true; break;
            case SDL_WINDOWEVENT:
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED: syncWindowSize(engine); break;
                    case SDL_WINDOWEVENT_EXPOSED: presentAll_ = true; break;
                    case SDL_WINDOWEVENT_CLOSE: quit = true; break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // The touch is cancelled before the suspend event goes out, so the game is
                        // not suspended with a finger still down.
                        if (mouseDown_) {
                            // The button may come up elsewhere; the finger is lost to the game.
                            mouseDown_ = false;
                            int mx = 0, my = 0;
                            SDL_GetMouseState(&mx, &my);
                            Point p = windowToContent(engine, mx, my);
                            engine.touch(Phase::Cancelled, p.x, p.y);
                        }
                        // The flag pairs the events: repeated focus changes give one suspend, and
                        // a resume follows only a suspend.
                        if (!suspended_) {
                            suspended_ = true;
                            engine.systemEvent(SystemEvent{SystemEventType::ApplicationSuspend, {}});
                        }
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        if (suspended_) {
                            suspended_ = false;
                            engine.systemEvent(SystemEvent{SystemEventType::ApplicationResume, {}});
                        }
                        break;
                    default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (ev.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
                    mouseDown_ = true;
                    Point p = windowToContent(engine, ev.button.x, ev.button.y);
                    engine.touch(Phase::Began, p.x, p.y);
                }
                break;
            case SDL_MOUSEMOTION:
                // Movement counts only while the button is held, as a finger has no hover.
                if (mouseDown_) {
                    Point p = windowToContent(engine, ev.motion.x, ev.motion.y);
                    engine.touch(Phase::Moved, p.x, p.y);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                // A release whose press was not reported, or was already cancelled, is dropped, so
                // each Ended has its Began.
                if (ev.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                    mouseDown_ = false;
                    Point p = windowToContent(engine, ev.button.x, ev.button.y);
                    engine.touch(Phase::Ended, p.x, p.y);
                }
                break;
            case SDL_TEXTINPUT:
                // Asked again for each event, because an earlier one in this same loop may have
                // closed the text field.
                if (keyboardWanted()) nativeUi_->typeText(ev.text.text);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                SDL_Keycode k = ev.key.keysym.sym;
                // While typing, both press and release of these keys stop here; otherwise
                // Backspace would delete a letter and also act as "back". Escape is not in the
                // list and still goes back.
                if (keyboardWanted() && (k == SDLK_BACKSPACE || k == SDLK_RETURN || k == SDLK_KP_ENTER)) {
                    if (ev.type == SDL_KEYDOWN) {
                        if (k == SDLK_BACKSPACE)
                            nativeUi_->keyBackspace();
                        else
                            nativeUi_->keySubmit();
                    }
                    break;
                }
                // Auto-repeat is left out, so a held key gives one Down and one Up.
                if ((k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK) && !ev.key.repeat)
                    engine.key(KeyEvent{"back", ev.type == SDL_KEYDOWN ? KeyPhase::Down : KeyPhase::Up});
                if (k == SDLK_s && ev.type == SDL_KEYDOWN && !ev.key.repeat && accelerometer_ && !keyboardWanted())
                    accelerometer_->shake();
                break;
            }
            default: break;
        }
    }
    if (quit) {
        // Closing the window is the app's exit, so the game saves as it would on a phone.
        closed_ = true;
        engine.systemEvent(SystemEvent{SystemEventType::ApplicationExit, {}});
    }
    return quit;
}

void Backend::runWindowLoop(Engine& engine, const LoopHooks& hooks) {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    bool first = true;
    double recent = kFrameMs;  // running mean of real frame times
    while (true) {
        const Uint64 begun = SDL_GetPerformanceCounter();
        if (pollEvents(engine)) break;
        Uint64 now = SDL_GetPerformanceCounter();
        // The first frame has no predecessor to measure from and gets the nominal length.
        double ms = first ? kFrameMs : (now - last) * 1000.0 / freq;
        first = false;
        last = now;
        // Uses the real time, before the clamp: from 16 ms, one frame of 6 ms moves the mean to
        // 15, so a single quick frame does not change the pacing.
        recent = 0.9 * recent + 0.1 * ms;
        // A long stall, such as a dragged window, reaches the game as one step of at most
        // maxFrameMs.
        ms = std::clamp(ms, 0.0, hooks.maxFrameMs);
        if (hooks.step)
            hooks.step(ms);
        else
            engine.advanceFrame(ms);
        // Checked between step and drawing, so the final step is not shown.
        if (hooks.done && hooks.done()) break;
        renderFrame(engine);
        // Covers polling, stepping and drawing, but not the sleep below.
        if (hooks.frameTimed) hooks.frameTimed((SDL_GetPerformanceCounter() - begun) * 1000.0 / freq);
        // Without display pacing (none asked, or a virtual display that claims it and does not
        // wait) sleep out the rest of a 1/60 s frame.
        if (hooks.pace && (!vsync_ || recent < 12)) {
            double spent = (SDL_GetPerformanceCounter() - now) * 1000.0 / freq;
            // The cast rounds down, so the sleep asked for does not exceed what is left: after 10
            // ms of a 16.67 ms frame it is 6 ms. Under 1 ms left, it does not sleep.
            if (spent < kFrameMs - 1) SDL_Delay(static_cast<Uint32>(kFrameMs - spent));
        }
    }
}

bool Backend::screenshot(Engine& engine, const std::filesystem::path& path) {
    Offscreen* off = offscreen(engine);
    if (!off) return false;
    // Draws the whole stage anew instead of reading the window back, so it works without a window
    // too.
    off->render(engine);
    return off->savePng(path);
}

namespace {

// Reads back the string pointer that stringWriter() stores in data1.
std::string& target(SDL_RWops* c) { return *static_cast<std::string*>(c->hidden.unknown.data1); }

// An SDL stream that appends what is written to a string.
SDL_RWops* stringWriter(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    // The stream only borrows the string, which must outlive it.
    rw->hidden.unknown.data1 = &out;
    // The PNG writer only appends, so every position is the end.
    rw->size = [](SDL_RWops* c) -> Sint64 { return static_cast<Sint64>(target(c).size()); };
    rw->seek = [](SDL_RWops* c, Sint64, int) -> Sint64 { return static_cast<Sint64>(target(c).size()); };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* c, const void* p, size_t size, size_t n) -> size_t {
        target(c).append(static_cast<const char*>(p), size * n);
        // SDL expects the number of items written, not of bytes.
        return n;
    };
    rw->close = [](SDL_RWops* c) -> int {
        // Frees the stream alone; the bytes stay with the caller.
        SDL_FreeRW(c);
        return 0;
    };
    return rw;
}

}  // namespace

std::optional<std::string> Backend::capturePng(const DisplayObject& object) { return captureAs(object, false); }

std::optional<std::string> Backend::captureJpeg(const DisplayObject& object) { return captureAs(object, true); }

std::optional<std::string> Backend::captureAs(const DisplayObject& object, bool jpeg) {
    Engine& engine = object.engine();
    Offscreen* off = offscreen(engine);
    if (!off) return std::nullopt;
    Offscreen::Capture c = off->capture(engine, object, engine.contentScale());
    if (!c.surface) return std::nullopt;
    std::string bytes;
    SDL_RWops* rw = stringWriter(bytes);
    // The argument 1 makes the writer close the stream, on failure as well, so it must not be
    // closed again here. A null stream ends the test before either writer is called.
    const bool ok = rw && (jpeg ? IMG_SaveJPG_RW(c.surface, rw, 1, 90) : IMG_SavePNG_RW(c.surface, rw, 1)) == 0;
    // The captured surface is ours to free, whether or not the encoding worked.
    SDL_FreeSurface(c.surface);
    if (!ok || bytes.empty()) return std::nullopt;
    return bytes;
}

// Takes the same capture as captureAs(), at the engine's content scale, but writes it to a PNG
// file.
bool Backend::captureGroup(Engine& engine, const DisplayObject& object, const std::filesystem::path& path) {
    Offscreen* off = offscreen(engine);
    if (!off) return false;
    Offscreen::Capture c = off->capture(engine, object, engine.contentScale());
    if (!c.surface) return false;
    bool ok = savePng(c.surface, path);
    SDL_FreeSurface(c.surface);
    return ok;
}

}  // namespace pf::sdl
