// The sound manager: the one background track, the named effects, the two switches kept in
// the save, the click counter of the statistics, and the pulse timeline nothing starts.
#include "core/soundmanager.h"

#include <array>
#include <vector>

#include "core/globals.h"
#include "core/settings.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/engine.h"

namespace dd::soundmanager {
namespace {

struct Effect {
    std::string_view name;
    std::string_view file;
};
// The position of a row is also its index in State::effects. Another row needs a larger size here,
// and the effects array follows through size().
constexpr std::array<Effect, 17> kEffects{{
    {"getcookie", "Sounds/button.wav"},
    {"buy", "Sounds/purchase.wav"},
    {"notenough", "Sounds/cantbuy.wav"},
    {"click", "Sounds/Chomp.wav"},
    {"levelup", "Sounds/LevelUpQuiet.mp3"},
    {"opengift", "Sounds/chestopen.wav"},
    {"burstimpact", "Sounds/burstimpact.wav"},
    {"burstexplosion", "Sounds/burstexplosion.mp3"},
    {"royalgift", "Sounds/royalgift.wav"},
    {"secretfound", "Sounds/SecretFound.mp3"},
    {"crit", "Sounds/Crit2.wav"},
    {"woosh", "Sounds/woosh.wav"},
    {"screenwoosh", "Sounds/screenwoosh.wav"},
    {"spatula", "Sounds/SpatulaSlap.mp3"},
    {"timewarpexplode", "Sounds/TimeWarpExplode.wav"},
    {"timewarpcharge", "Sounds/TimeWarpChargeUp.wav"},
    {"camera", "Sounds/camera.wav"},
}};
constexpr const char* kMusic = "BackgroundMusic2.mp3";

// Our generator writes every sound as WAV beside the others in Sounds/; the table keeps the
// names the game asks for.
std::string shippedFile(std::string_view name) {
    // BackgroundMusic2.mp3 becomes Sounds/BackgroundMusic2.wav, while Sounds/Crit2.wav comes back
    // unchanged.
    std::string file(name);
    // The length test must come first, since size() - 4 would wrap around for a shorter name and
    // make compare throw.
    if (file.size() > 4 && file.compare(file.size() - 4, 4, ".mp3") == 0) file.replace(file.size() - 4, 4, ".wav");
    if (file.rfind("Sounds/", 0) != 0) file = "Sounds/" + file;
    return file;
}

enum class Pulse { Small, Medium, Big };
struct PulseAt {
    double ms;
    Pulse pulse;
};
constexpr Pulse S = Pulse::Small, M = Pulse::Medium, B = Pulse::Big;
// Times count from the start of a round, not from the previous beat, and each row gets its own
// timer.
constexpr PulseAt kTimeline[] = {
    {1600, M},  {1800, M},  {3500, M},  {4200, M},  {4400, M},  {4600, M},  {6800, B},  {8500, S},
    {8650, S},  {8800, S},  {8950, S},  {9100, S},  {9500, M},  {9700, M},  {9900, M},  {10100, M},
    {10200, B}, {11100, M}, {11300, M}, {11500, M}, {11700, M}, {13700, B}, {14600, M}, {14800, M},
    {15000, M}, {15200, M}, {16300, S}, {16450, S}, {16600, S}, {16750, S}, {16950, S}, {17100, B},
    {18000, M}, {18225, M}, {18450, M}, {18675, M}, {18800, B}, {20600, B}, {21400, M}, {21600, M},
    {21800, M}, {22000, M}, {22300, S}, {22450, S}, {22600, S}, {22750, S}, {22900, S}, {23000, S},
    {23200, M}, {23400, M}, {23600, M}, {23800, M}, {24000, B}, {25500, M}, {26600, M}, {26800, M},
    {27000, M}, {27200, M},
};
// Must stay later than the last row: at 27400 the beat at 27200 has fired, so the restart can drop
// the handles.
constexpr double kTimelineRestart = 27400;
constexpr int kDubstepChannel = 30;

// An id or channel of 0 stands for nothing loaded or nothing playing, and the functions below test
// for it that way.
struct State {
    int sfx = 1, bgm = 1;
    pf::SoundId music = 0;
    int musicChannel = 0;
    std::array<pf::SoundId, kEffects.size()> effects{};
    pf::SoundId dubstep = 0;
    int dubstepChannel = 0;
    std::vector<pf::TimerHandle> pulses;
};

State& st(Runtime& rt) { return rt.get<State>(); }
// May be null when there is no audio device, so callers check it before use.
pf::Audio* audio(Runtime& rt) { return rt.services().audio; }

// Swells the stage and lets it sink back. The scaling goes about the stage's anchor, which init
// puts at the centre.
void pulse(Runtime& rt, Pulse p) {
    pf::Engine& e = rt.engine();
    pf::Group& stage = e.stage();
    double scale = p == Pulse::Small ? 1.03 : p == Pulse::Medium ? 1.04 : 1.08;
    double back = p == Pulse::Small ? 200 : p == Pulse::Medium ? 400 : 900;
    std::vector<pf::PropTarget> first{{pf::Prop::XScale, scale}, {pf::Prop::YScale, scale}};
    std::vector<pf::PropTarget> second{{pf::Prop::XScale, 1}, {pf::Prop::YScale, 1}};
    if (p == Pulse::Medium) {
        first.push_back({pf::Prop::Rotation, static_cast<double>(rt.services().random->range(-2, 2))});
        second.push_back({pf::Prop::Rotation, 0});
    }
    e.transitionTo(&stage, pf::TweenDef{.time = 50, .to = std::move(first)});
    // The delay equals the length of the first tween, so the return begins as the swell ends; a
    // medium pulse thus takes 50 + 400 = 450 ms.
    e.transitionTo(&stage, pf::TweenDef{.time = back, .delay = 50, .to = std::move(second)});
}

void startTimeline(Runtime& rt) {
    State& s = st(rt);
    pulse(rt, Pulse::Medium);
    for (const auto& at : kTimeline) {
        Pulse p = at.pulse;
        s.pulses.push_back(rt.engine().performWithDelay(at.ms, [&rt, p] { pulse(rt, p); }));
    }
    // The restart timer is kept in the same list as the beats, so cancelling the list also breaks
    // the loop.
    s.pulses.push_back(rt.engine().performWithDelay(kTimelineRestart, [&rt] {
        st(rt).pulses.clear();
        startTimeline(rt);
    }));
}

}  // namespace

void init(Runtime& rt) {
    State& s = st(rt);
    auto sfx = settings::loadNumber(rt, "ShouldPlaySFX");
    auto bgm = settings::loadNumber(rt, "ShouldPlayBGM");
    // Only a saved 1 means on, and any other saved number means off. A missing value means on and
    // is written below, so that later reads find it.
    s.sfx = sfx ? (*sfx == 1 ? 1 : 0) : 1;
    s.bgm = bgm ? (*bgm == 1 ? 1 : 0) : 1;
    if (!sfx) settings::saveVar(rt, "ShouldPlaySFX", 1);
    if (!bgm) settings::saveVar(rt, "ShouldPlayBGM", 1);
    // The whole display scales about the centre of the content area.
    pf::Group& stage = rt.engine().stage();
    // The anchor is set before the position because setting it adjusts x and y to hold the picture
    // still; the centre coordinates must be the last word.
    stage.setAnchorKeepingPosition(0.5, 0.5);
    stage.x = rt.globals().WIDTH / 2;
    stage.y = rt.globals().HEIGHT / 2;
}

// Has to run before the music is played, since playing uses the stored id as it is and does not
// load on demand.
void loadBackgroundMusic(Runtime& rt) {
    if (auto* a = audio(rt)) st(rt).music = a->loadStream(shippedFile(kMusic));
}

void loadSFX(Runtime& rt) {
    pf::Audio* a = audio(rt);
    if (!a) return;
    State& s = st(rt);
    for (size_t i = 0; i < kEffects.size(); ++i) s.effects[i] = a->loadSound(shippedFile(kEffects[i].file));
}

void playBackgroundMusic(Runtime& rt) {
    State& s = st(rt);
    pf::Audio* a = audio(rt);
    if (!a || s.bgm != 1) return;
    // The channel is remembered because switching the music off later needs it to stop the track.
    s.musicChannel = a->playMusic(s.music);
    if (s.musicChannel) a->setVolume(1, s.musicChannel);
}

// The switch is flipped and saved even without an audio device; only the playing depends on one.
void toggleBgMusic(Runtime& rt) {
    State& s = st(rt);
    pf::Audio* a = audio(rt);
    if (s.bgm == 0) {
        s.bgm = 1;
        settings::saveVar(rt, "ShouldPlayBGM", 1);
        if (a) {
            a->rewind(s.music);  // switched back on, the track starts from its beginning
            s.musicChannel = a->playMusic(s.music);
            if (s.musicChannel) a->setPitch(s.musicChannel, 1);
        }
    } else {
        s.bgm = 0;
        if (a && s.musicChannel) a->stop(s.musicChannel);
        // Cleared so that a later switch-off cannot stop a channel that no longer belongs to the
        // music.
        s.musicChannel = 0;
        settings::saveVar(rt, "ShouldPlayBGM", 0);
    }
}

void toggleSFX(Runtime& rt) {
    State& s = st(rt);
    s.sfx = s.sfx == 1 ? 0 : 1;
    settings::saveVar(rt, "ShouldPlaySFX", s.sfx);
}

int getSoundsEnabled(Runtime& rt) { return st(rt).sfx; }
int getBackgroundEnabled(Runtime& rt) { return st(rt).bgm; }

void playSound(Runtime& rt, std::string_view name) {
    // Counted ahead of the checks below, so clicks enter the statistics with the effects switched
    // off or no device present.
    if (name == "click")
        settings::saveVar(rt, "StatButtonsClicked", settings::loadNumber(rt, "StatButtonsClicked", 0) + 1);
    State& s = st(rt);
    pf::Audio* a = audio(rt);
    if (s.sfx != 1 || !a) return;
    // A name that is not in the table falls through the loop and plays nothing.
    for (size_t i = 0; i < kEffects.size(); ++i) {
        if (kEffects[i].name != name) continue;
        // A burst of collected desserts must leave the other channels free.
        if (name == "getcookie" && a->freeChannels() <= 26) return;
        // The id is stored, so the loading happens once; if it yields 0, the next request tries
        // again.
        if (!s.effects[i]) s.effects[i] = a->loadSound(shippedFile(kEffects[i].file));  // before loadSFX ran
        a->play(s.effects[i]);
        return;
    }
}

// Needs no runtime and ignores the switches: levelup gives Sounds/LevelUpQuiet.wav, the name after
// the change of extension.
std::string effectFile(std::string_view name) {
    for (const auto& e : kEffects)
        if (e.name == name) return shippedFile(e.file);
    return {};
}

void playDubstepMusic(Runtime& rt) {
    State& s = st(rt);
    pf::Audio* a = audio(rt);
    if (s.bgm == 1 && a && s.dubstep) {
        s.dubstepChannel = a->play(s.dubstep, pf::PlayOptions{.channel = kDubstepChannel, .loops = -1});
        if (s.dubstepChannel) {
            a->setVolume(1, s.dubstepChannel);
            a->setPitch(s.dubstepChannel, 1);
        }
    }
    // Outside the condition, so the pulses run even when no music plays.
    startTimeline(rt);
}

void stopDubstepMusic(Runtime& rt) {
    State& s = st(rt);
    // The list also holds handles of beats that have already fired in this round; they are
    // cancelled along with the pending ones.
    for (auto h : s.pulses) rt.engine().cancelTimer(h);
    s.pulses.clear();
    pf::Audio* a = audio(rt);
    if (s.bgm == 1 && a && s.dubstepChannel) {
        a->stop(s.dubstepChannel);
        a->rewind(s.dubstep);
        s.dubstepChannel = 0;
    }
}

}  // namespace dd::soundmanager
