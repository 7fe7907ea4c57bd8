// The engine: the stage and its objects, the clock, timers, transitions, the frame loop,
// touch and key dispatch, app events, the error boundary and the scene manager.
// Everything runs on one thread; other threads hand work in through post().
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/events.h"
#include "platform/fwd.h"
#include "platform/text_style.h"
#include "platform/timers.h"
#include "platform/tweens.h"
#include "platform/types.h"

namespace pf {

constexpr double kFrameMs = 1000.0 / 60.0;

struct ContentConfig {
    double width = 320, height = 480;  // logical content area, letterboxed
    int windowWidth = 640, windowHeight = 960;  // pixels of the window or offscreen target
};

// A packed image sheet: one picture file and its frames (1-based), in content units.
struct SheetFrame {
    int x = 0, y = 0, width = 0, height = 0;
};
struct SheetInfo {
    std::string file;
    int contentWidth = 0, contentHeight = 0;
    std::vector<SheetFrame> frames;
};

// Flags the game sets on the system (idle timer, status bar, multitouch); recorded for tests.
struct SystemFlags {
    bool idleTimer = true;
    bool statusBarHidden = false;
    bool multitouch = false;
};

class Engine {
public:
    explicit Engine(ContentConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Drops everything the game set up: objects, timers, transitions, listeners and scenes.
    // The game's runtime calls it as it goes, so nothing left behind can call into it.
    void reset();

    // ---- display ----------------------------------------------------------------------
    Group& stage() { return *stage_; }
    // Creates an object inside `parent` (the stage when null), on top of its siblings.
    [[nodiscard]] Group* newGroup(Group* parent = nullptr);
    [[nodiscard]] Image* newImage(Group* parent, std::string file, double w, double h);
    // An image at its natural size (from the backend), or 0 x 0 when unknown.
    [[nodiscard]] Image* newImage(Group* parent, std::string file);
    [[nodiscard]] Image* newSheetImage(Group* parent, int sheet, int frame, double w, double h);
    [[nodiscard]] Text* newText(Group* parent, std::string text, TextStyle style = {});
    [[nodiscard]] Shape* newRect(Group* parent, double x, double y, double w, double h);
    [[nodiscard]] Shape* newRoundedRect(Group* parent, double x, double y, double w, double h, double radius);
    [[nodiscard]] Shape* newCircle(Group* parent, double x, double y, double radius);
    // A line through points given in parent space; the object sits at the first point.
    [[nodiscard]] Shape* newLine(Group* parent, std::vector<Point> points);
    // A polygon centred on (x, y); vertices relative to their own centre.
    [[nodiscard]] Shape* newPolygon(Group* parent, double x, double y, std::vector<Point> vertices);
    DisplayObject* findById(ObjectId id) const;

    // ---- content area -----------------------------------------------------------------
    const ContentConfig& config() const { return config_; }
    void setWindowSize(int w, int h);
    double contentWidth() const { return config_.width; }
    double contentHeight() const { return config_.height; }
    double minVisibleX() const { return minVisibleX_; }
    double minVisibleY() const { return minVisibleY_; }
    double maxVisibleX() const { return maxVisibleX_; }
    double maxVisibleY() const { return maxVisibleY_; }
    // Pixels per content unit, and the picture suffix it selects ("", "@2x", "@4x").
    double contentScale() const { return contentScale_; }
    const char* imageSuffix() const;

    // ---- time ---------------------------------------------------------------------------
    double now() const { return now_; }
    long frameCount() const { return frame_; }
    TimerHandle performWithDelay(double ms, TimerService::Callback cb, int iterations = 1);
    TimerHandle performWithDelay(double ms, std::function<void()> cb, int iterations = 1);
    bool cancelTimer(TimerHandle h) { return timers_.cancel(h); }
    bool pauseTimer(TimerHandle h) { return timers_.pause(now_, h); }
    bool resumeTimer(TimerHandle h) { return timers_.resume(now_, h); }
    TimerService& timers() { return timers_; }

    TweenHandle transitionTo(DisplayObject* o, TweenDef def) { return tweens_.to(now_, o, std::move(def)); }
    TweenHandle transitionFrom(DisplayObject* o, TweenDef def) { return tweens_.from(now_, o, std::move(def)); }
    bool cancelTransition(TweenHandle h) { return tweens_.cancel(h); }
    void cancelTransitions(DisplayObject* o) { tweens_.cancelAll(o); }
    TweenService& tweens() { return tweens_; }

    ListenerId addFrameListener(std::function<void(const FrameEvent&)> fn);
    void removeFrameListener(ListenerId id);

    // Runs one frame: posted work, timers, transitions, frame listeners, then releases what
    // was removed. Headless runs call it with kFrameMs; the window passes the real frame time.
    void advanceFrame(double ms = kFrameMs);
    // Runs whole frames until at least `ms` have passed.
    void advance(double ms);
    // Runs whole frames until `pred` holds or `maxMs` pass; true when it held.
    bool advanceUntil(const std::function<bool()>& pred, double maxMs);

    // ---- input --------------------------------------------------------------------------
    // A finger event from the device: hit-tests the tree and dispatches.
    void touch(Phase phase, double x, double y, int id = 0);
    // Gives all further phases of finger `id` to `o` (nullptr releases).
    void setFocus(DisplayObject* o, int id = 0);
    DisplayObject* focus(int id = 0) const;
    ListenerId addRuntimeTouchListener(std::function<bool(const TouchEvent&)> fn);
    void removeRuntimeTouchListener(ListenerId id);
    // Objects under a content point that listen for touches, topmost first.
    std::vector<DisplayObject*> hitTest(double x, double y);
    // Keys go to the newest listener first; the first that answers true consumes the key.
    bool key(const KeyEvent& e);
    ListenerId addKeyListener(std::function<bool(const KeyEvent&)> fn);
    void removeKeyListener(ListenerId id);

    // ---- app events ---------------------------------------------------------------------
    void systemEvent(const SystemEvent& e);
    ListenerId addSystemListener(std::function<void(const SystemEvent&)> fn);
    void removeSystemListener(ListenerId id);
    SystemFlags& systemFlags() { return flags_; }

    // ---- errors -------------------------------------------------------------------------
    // Runs fn; an exception that escapes goes to the unhandled-error listener (or the log)
    // and the engine runs on.
    void guard(const char* where, const std::function<void()>& fn);
    void setUnhandledErrorListener(std::function<bool(const std::string&)> fn);
    int unhandledErrors() const { return unhandledErrors_; }
    const std::string& lastError() const { return lastError_; }

    // ---- other threads ------------------------------------------------------------------
    // Queues work for the game thread; runs at the start of the next frame, in order.
    void post(std::function<void()> fn);
    // Blocks the game thread until work is queued (true at once when some waits already), or
    // `maxMs` of real time pass (false). For headless runs that must not outrun a local server.
    bool waitForPosted(double maxMs);

    // ---- scenes -------------------------------------------------------------------------
    using SceneFactory = std::function<void(Group& view)>;
    void registerScene(const std::string& name, SceneFactory factory);
    // Builds the named scene in a fresh group under the stage, removing the previous one.
    bool gotoScene(const std::string& name);
    const std::string& currentScene() const { return sceneName_; }
    Group* sceneView() const { return sceneView_; }

    // ---- backends -----------------------------------------------------------------------
    void setTextMeasurer(TextMeasurer* m) { measurer_ = m ? m : &approx_; }
    TextMeasurer& textMeasurer() { return *measurer_; }
    void setImageInfo(ImageInfo* i) { imageInfo_ = i; }
    int newImageSheet(SheetInfo sheet);
    const SheetInfo* sheet(int id) const;
    int sheetCount() const { return static_cast<int>(sheets_.size()); }
    // A picture file the game will draw soon (a sheet the field's next desserts come from): the
    // renderer has it decoded ahead, so the frame that first shows it does not wait for it.
    // Each file is asked once.
    void expectPicture(const std::string& file);
    // The files asked for since the last call, for the renderer.
    std::vector<std::string> takeExpectedPictures();
    // An object about to show where it stands (a kept panel, hidden, as a finger goes down on
    // its button): the renderer has the pictures it will show on screen decoded ahead.
    void expectShown(const DisplayObject& o);
    std::vector<ObjectId> takeExpectedShown() { return std::exchange(expectedShown_, {}); }

private:
    friend class DisplayObject;
    friend class Group;
    ObjectId registerObject(DisplayObject* o);
    void unregisterObject(DisplayObject* o);
    void retire(std::unique_ptr<DisplayObject> o);  // removed objects, freed after dispatch
    void objectRemoved(DisplayObject* o);           // cancels its tweens and touch focus
    void recomputeVisibleArea();
    template <class T>
    T* place(Group* parent, std::unique_ptr<T> obj);
    void dispatchTouchTo(DisplayObject* o, const TouchEvent& e);
    void releaseRetired();

    ContentConfig config_;
    double contentScale_ = 1, minVisibleX_ = 0, minVisibleY_ = 0, maxVisibleX_ = 320, maxVisibleY_ = 480;
    std::unique_ptr<Group> stage_;
    std::unordered_map<ObjectId, DisplayObject*> objects_;
    ObjectId nextId_ = 1;
    std::vector<std::unique_ptr<DisplayObject>> retired_;
    std::vector<std::unique_ptr<DisplayObject>> releasing_;  // the batch being freed
    int dispatchDepth_ = 0;

    double now_ = 0;
    long frame_ = 0;
    TimerService timers_;
    TweenService tweens_;
    TimerService::Guard timerGuard_;

    template <class F>
    struct Listeners {
        struct Entry {
            ListenerId id;
            F fn;
            bool live;
        };
        std::deque<Entry> entries;  // deque: listeners may be added while one runs
        ListenerId add(F fn, ListenerId id) { entries.push_back({id, std::move(fn), true}); return id; }
        void remove(ListenerId id) {
            for (auto& e : entries)
                if (e.id == id) e.live = false;
        }
        void compact() {
            std::erase_if(entries, [](const Entry& e) { return !e.live; });
        }
    };
    ListenerId nextListener_ = 1;
    Listeners<std::function<void(const FrameEvent&)>> frameListeners_;
    Listeners<std::function<bool(const TouchEvent&)>> runtimeTouch_;
    Listeners<std::function<bool(const KeyEvent&)>> keyListeners_;
    Listeners<std::function<void(const SystemEvent&)>> systemListeners_;

    struct FingerState {
        int id = 0;
        double xStart = 0, yStart = 0;
        DisplayObject* focus = nullptr;
        bool down = false;
    };
    std::vector<FingerState> fingers_;
    FingerState& finger(int id);
    std::vector<DisplayObject*> hitScratch_;

    std::function<bool(const std::string&)> errorListener_;
    int unhandledErrors_ = 0;
    std::string lastError_;

    std::mutex postMutex_;
    std::deque<std::function<void()>> posted_;
    std::condition_variable postedChanged_;

    std::map<std::string, SceneFactory> scenes_;
    std::string sceneName_;
    Group* sceneView_ = nullptr;

    SystemFlags flags_;
    ApproxTextMeasurer approx_;
    TextMeasurer* measurer_ = &approx_;
    ImageInfo* imageInfo_ = nullptr;
    std::vector<SheetInfo> sheets_;
    std::vector<std::string> expected_, expectedEver_;
    std::vector<ObjectId> expectedShown_;
};

}  // namespace pf
