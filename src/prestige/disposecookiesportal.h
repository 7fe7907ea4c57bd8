// The Mystic Portal as both of its screens show it: the portal picture under its two swirls, the
// layer of particles, flying cookies and floating texts above the screen, the "Not enough
// cookies!" float with its once-a-second rule, and the current theme's dessert that every
// flying picture shows. The cookie sink (`disposecookiesscreen`) and the dimensions panel
// (`customalertmysticportal`) each build one of these.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/runtime.h"
#include "platform/display.h"
#include "platform/timers.h"

namespace dd::portal {

inline constexpr const char* kPortalPicture = "MysticPortal.png";
inline constexpr const char* kSwirlPicture = "MysticPortalSwirl.png";
inline constexpr double kPortalSize = 180, kInnerSwirlSize = 120, kOuterSwirlSize = 150;
// One turn of each swirl: the inner one clockwise, the outer one the other way.
inline constexpr double kInnerTurnMs = 7000, kOuterTurnMs = 5000;
inline constexpr double kCookieSize = 60;
inline constexpr double kFlightMs = 400;
inline constexpr const char* kShortageText = "Not enough cookies!";
// The effect that draws a charging portal without colour.
inline constexpr const char* kGreyEffect = "filter.grayscale";

// A count kept in the save: a whole number of 0 or more; unset, not a number or below 0 read 0.
[[nodiscard]] double readCount(Runtime& rt, std::string_view key);

// The dessert picture of the current theme (`CurrentTheme`, unset "Normal").
struct ThemeCookie {
    std::string frame;
    int sheet = 0;
};
[[nodiscard]] ThemeCookie themeCookie(Runtime& rt);
pf::Image* newThemeCookie(Runtime& rt, pf::Group* parent, const ThemeCookie& cookie, double size);

// The portal picture and its two swirls, centred at (x, y) of the parent.
class Portal {
public:
    Portal(Runtime& rt, pf::Group* parent, double x, double y);
    // The swirls turn, each starting its turn again when it ends, until stopTurning (or until
    // they are removed with their screen).
    void startTurning();
    void stopTurning();
    bool turning() const { return turning_; }
    // Grey (charging) or in colour (active).
    void setGrey(bool grey);
    bool grey() const { return grey_; }
    pf::Image* picture() const { return picture_; }
    pf::Image* innerSwirl() const { return inner_; }
    pf::Image* outerSwirl() const { return outer_; }

private:
    Runtime* rt_;
    pf::Image* picture_;
    pf::Image* inner_;
    pf::Image* outer_;
    bool turning_ = false;
    bool grey_ = false;
};

// The layer above a screen that holds its particles, flying cookies and floating texts. It lies
// on the stage, so it stays in place while its screen slides; after hide() it is removed 5,000 ms
// later, and show() brings it (or a fresh one) back.
class ParticleLayer {
public:
    explicit ParticleLayer(Runtime& rt);
    // The layer, made anew when the old one has gone.
    pf::Group* group();
    // Its two parts: what moves (particles, flying cookies), and the floating texts above them.
    pf::Group* movers() { return static_cast<pf::Group*>(group()->child(0)); }
    pf::Group* texts() { return static_cast<pf::Group*>(group()->child(1)); }
    bool exists() const;
    // Fades it to 1 (or 0) over 100 ms.
    void show();
    void hide();

private:
    Runtime* rt_;
    pf::ObjectId id_ = 0;
    pf::TimerHandle removal_;
};

// A particle: the dessert at a random whole-number offset of -160 to 160 points (x and y) from
// the centre, fading in while it moves with an ease-in curve to `target`, shrinking to 0.01 and
// turning to a random angle of -180 to 180 degrees, over a random minMs to maxMs; then removed.
struct ParticleDef {
    double minMs = 1000, maxMs = 1500;
    double targetBelow = 0;  // how far below the centre it ends
};
void spawnParticle(Runtime& rt, pf::Group* layer, const ThemeCookie& cookie, pf::Point centre, ParticleDef def);

// A flying cookie: the dessert at `from` moves over 400 ms to a random point within 10 points of
// the centre, shrinking to 0.2 and fading out; on arrival it is removed and `arrived` hears where.
void launchFlyingCookie(Runtime& rt, pf::Group* layer, const ThemeCookie& cookie, pf::Point from, pf::Point centre,
                        std::function<void(pf::Point)> arrived);

// After a random 100 to 500 ms, rises 10 points and fades out over 300 ms (ease-in), then is removed.
void floatAway(Runtime& rt, pf::DisplayObject* o);

// "Not enough cookies!" at most once per clock second, and never in the second the screen opened.
class ShortageFloat {
public:
    explicit ShortageFloat(Runtime& rt);
    // Shows the float in the layer when a whole clock second has passed since the last one (or
    // since the opening); true when it showed.
    bool offer(pf::Group* layer);
    std::int64_t lastShown() const { return last_; }

private:
    Runtime* rt_;
    std::int64_t last_;
};

// While it lives, `store` runs before every forced save and export: a screen that holds a count
// in memory while the cookies it stands for are already spent puts the count into the save.
class StoreBeforeSave {
public:
    StoreBeforeSave(Runtime& rt, std::function<void()> store);
    ~StoreBeforeSave();
    StoreBeforeSave(const StoreBeforeSave&) = delete;
    StoreBeforeSave& operator=(const StoreBeforeSave&) = delete;

private:
    Runtime* rt_;
    int token_;
};

}  // namespace dd::portal
