// Two colour-cycling effects over one palette of nine bright colours: the rainbow any display
// object can be given (the HUD cookie count during a disco), and the screen-wide disco tint (a
// faint cover and a glow in each corner). Both blend a stored colour towards the next palette
// colour and copy it into the fill every frame, so the fill follows the blend smoothly.
#pragma once

#include <optional>

#include "core/runtime.h"
#include "platform/fwd.h"
#include "platform/engine.h"

namespace dd {

// The palette, in order (channels 0..1).
[[nodiscard]] const pf::Color& rainbowPalette(int index);  // 1..9
inline constexpr int kRainbowPaletteSize = 9;

}  // namespace dd

namespace dd::rainbowobjectanimation {

// The rainbow of one object; it lives as long as the object.
class ObjectRainbow : public pf::Attachment {
public:
    ObjectRainbow(Runtime& rt, pf::DisplayObject& object);
    ~ObjectRainbow() override;

    // Starts the cycle: white at once, then every 400 ms a blend to a new palette colour.
    // Starting it again while it runs changes nothing (one stop ends all cycling).
    void startRainbow();
    // Stops it; the object keeps the colour of its last frame.
    void stopRainbow();
    bool running() const { return running_; }
    // The palette index picked last (it survives a stop and a new start).
    std::optional<int> lastPick() const { return last_; }

private:
    void step();
    Runtime* rt_;
    pf::DisplayObject* object_;
    bool running_ = false;
    std::optional<int> last_;
    pf::TimerHandle timer_;
    pf::ListenerId frame_ = 0;
};

// Gives the object its rainbow (startRainbow, stopRainbow) and hands it back.
ObjectRainbow& addRainbowToObject(Runtime& rt, pf::DisplayObject& object);

}  // namespace dd::rainbowobjectanimation

namespace dd::rainbowscreen {

struct Settings {
    std::optional<double> duration;          // frames; 300
    std::optional<double> colorChangeTime;   // ms; 150
    std::optional<double> screenCoverAlpha;  // 0.25
    std::optional<double> outerGlowAlpha;    // 0.8
};

// The one tint of the run, as it stands.
struct Tint {
    pf::Shape* cover = nullptr;
    pf::Group* glow = nullptr;  // four corner pictures
    double duration = 300, colorChangeTime = 150, screenCoverAlpha = 0.25, outerGlowAlpha = 0.8;
    double frameCounter = 1;
    bool running = false;
    bool paused = false;
    std::optional<int> lastPick;
    pf::TimerHandle colourTimer;
    pf::ListenerId frame = 0;
};

// Makes the cover and the glow on the top level of the display the first time (the scene
// does it while it is built); later calls hand back the same tint.
Tint& load(Runtime& rt);

// Starts the tint, or restarts the frame count of a running one with the new duration.
void create(Runtime& rt, const Settings& settings = {});
// Ends a running tint at once, fading out over 1000 ms.
void stop(Runtime& rt);
void pause(Runtime& rt);
void resume(Runtime& rt);

}  // namespace dd::rainbowscreen
