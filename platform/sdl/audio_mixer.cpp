/*
 * Plays sounds on numbered mixer channels through a table of functions looked up at run time. A
 * MixerAudio comes only from open(), which succeeds only with a full table, so the methods call
 * mix() without checking it. Channels count from 1 here, with 0 for all or none, while the mixer
 * counts from 0 with -1 for all, hence the shifts by one. Whether a channel is in use is asked of
 * the mixer; the per-channel arrays only remember what was started there, so entries of finished
 * sounds may stay behind.
 */
#include "platform/sdl/audio_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/library.h"

namespace pf::sdl {
namespace {

// SDL_mixer, opened with the first audio device: a run without sound (every headless one)
// never loads it, nor the decoders and the synthesiser it brings, a dozen libraries that
// would otherwise be mapped and linked at every start.
struct Mixer {
    int (*Init)(int) = nullptr;
    void (*Quit)() = nullptr;
    int (*OpenAudio)(int, Uint16, int, int) = nullptr;
    void (*CloseAudio)() = nullptr;
    int (*AllocateChannels)(int) = nullptr;
    int (*HaltChannel)(int) = nullptr;
    void (*FreeChunk)(Mix_Chunk*) = nullptr;
    Mix_Chunk* (*LoadWAV)(const char*) = nullptr;
    int (*Playing)(int) = nullptr;
    int (*PlayChannel)(int, Mix_Chunk*, int) = nullptr;
    void (*Pause)(int) = nullptr;
    void (*Resume)(int) = nullptr;
    int (*Paused)(int) = nullptr;
    int (*Volume)(int, int) = nullptr;
    // True only when every pointer above was found, so this one flag stands for the whole table.
    bool loaded = false;
};

const Mixer& mix() {
    // Runs once, on the first call; a failed load is remembered too, so it is neither retried nor
    // reported again. The library is never unloaded, which keeps the pointers valid until exit.
    static const Mixer loaded = [] {
        Mixer m;
        void* library = dlopen(DD_SDL_MIXER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            std::printf("No sound: %s\n", dlerror());
            return m;
        }
        m.loaded = findSymbol(library, "Mix_Init", m.Init) && findSymbol(library, "Mix_Quit", m.Quit) &&
                   findSymbol(library, "Mix_OpenAudio", m.OpenAudio) && findSymbol(library, "Mix_CloseAudio", m.CloseAudio) &&
                   findSymbol(library, "Mix_AllocateChannels", m.AllocateChannels) &&
                   findSymbol(library, "Mix_HaltChannel", m.HaltChannel) && findSymbol(library, "Mix_FreeChunk", m.FreeChunk) &&
                   findSymbol(library, "Mix_LoadWAV", m.LoadWAV) && findSymbol(library, "Mix_Playing", m.Playing) &&
                   findSymbol(library, "Mix_PlayChannel", m.PlayChannel) && findSymbol(library, "Mix_Pause", m.Pause) &&
                   findSymbol(library, "Mix_Resume", m.Resume) && findSymbol(library, "Mix_Paused", m.Paused) &&
                   findSymbol(library, "Mix_Volume", m.Volume);
        if (!m.loaded) std::printf("No sound: %s lacks what the game plays with\n", DD_SDL_MIXER_LIBRARY);
        return m;
    }();
    return loaded;
}

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::open(std::filesystem::path soundRoot) {
    const Mixer& m = mix();
    if (!m.loaded) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    // The result is not checked: a missing decoder does not keep the device from opening.
    m.Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (m.OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Mix_GetError is a macro for SDL_GetError, so it needs no entry in the table.
        std::printf("No audio device: %s\n", Mix_GetError());
        m.Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Must come before the constructor, which sets a volume on each of these channels.
    m.AllocateChannels(kAudioChannels);
    return std::unique_ptr<MixerAudio>(new MixerAudio(std::move(soundRoot)));
}

MixerAudio::MixerAudio(std::filesystem::path soundRoot) : root_(std::move(soundRoot)) {
    for (int i = 0; i < kAudioChannels; ++i) {
        volumes_[i] = 1;
        loops_[i] = 0;
        playing_[i] = 0;
        applyVolume(i + 1);
    }
}

// Undoes open() in reverse. Halting comes first so that no channel is still reading a chunk when
// it is freed.
MixerAudio::~MixerAudio() {
    mix().HaltChannel(-1);
    for (Mix_Chunk* c : chunks_)
        if (c) mix().FreeChunk(c);
    mix().CloseAudio();
    mix().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SoundId MixerAudio::loadSound(const std::string& file) {
    auto it = byFile_.find(file);
    if (it != byFile_.end()) return it->second;
    std::filesystem::path p = root_.empty() ? std::filesystem::path(file) : root_ / file;
    Mix_Chunk* chunk = mix().LoadWAV(p.c_str());
    if (!chunk) {
        std::printf("Could not load sound %s: %s\n", p.c_str(), Mix_GetError());
        // The failure is cached as id 0, so the file is not read again on later calls. Ids are the
        // place in chunks_ plus one, which leaves 0 free to mean no sound.
        byFile_[file] = 0;
        return 0;
    }
    chunks_.push_back(chunk);
    SoundId id = static_cast<SoundId>(chunks_.size());
    byFile_[file] = id;
    return id;
}

SoundId MixerAudio::loadStream(const std::string& file) { return loadSound(file); }

int MixerAudio::play(SoundId sound, PlayOptions options) {
    if (sound < 1 || sound > static_cast<SoundId>(chunks_.size())) return 0;
    Mix_Chunk* chunk = chunks_[static_cast<size_t>(sound - 1)];
    int n = options.channel;
    if (n == 0) {
        // Takes the lowest idle channel. A paused channel still counts as playing for the mixer,
        // so its sound is not displaced; a channel named by the caller is taken over even when
        // busy.
        for (int i = 1; i <= kAudioChannels && n == 0; ++i)
            if (!mix().Playing(i - 1)) n = i;
        if (n == 0) return 0;
    }
    if (n < 1 || n > kAudioChannels) return 0;
    // The loop count goes to the mixer as given: 0 plays once, -1 repeats without end.
    if (mix().PlayChannel(n - 1, chunk, options.loops) < 0) return 0;
    // Recorded only after a successful start, for soundOn() and rewindChannel() to read.
    loops_[n - 1] = options.loops;
    playing_[n - 1] = sound;
    paused_[n - 1] = false;
    return n;
}

void MixerAudio::stop(int n) {
    mix().HaltChannel(n == 0 ? -1 : n - 1);
    for (int i = 1; i <= kAudioChannels; ++i)
        if (n == 0 || n == i) paused_[i - 1] = false;
}

void MixerAudio::pause(int n) {
    if (SDL_GetTicks() == 0) SDL_Delay(1);  // a pause stamped at tick 0 would not hold
    mix().Pause(n == 0 ? -1 : n - 1);
    // An idle channel is not marked, as there is nothing on it to pause.
    for (int i = 1; i <= kAudioChannels; ++i)
        if ((n == 0 || n == i) && mix().Playing(i - 1)) paused_[i - 1] = true;
}

void MixerAudio::resume(int n) {
    mix().Resume(n == 0 ? -1 : n - 1);
    for (int i = 1; i <= kAudioChannels; ++i)
        if (n == 0 || n == i) paused_[i - 1] = false;
}

void MixerAudio::rewind(SoundId sound) {
    // The same sound may be on several channels; each one restarts.
    for (int i = 1; i <= kAudioChannels; ++i)
        if (soundOn(i) == sound) rewindChannel(i);
}

void MixerAudio::rewindChannel(int n) {
    SoundId s = soundOn(n);
    if (s == 0) return;
    // Playing again clears the mixer's pause, so the state is read first and restored after.
    // paused_ needs no change, since this does not go through play().
    bool paused = mix().Paused(n - 1);
    mix().PlayChannel(n - 1, chunks_[static_cast<size_t>(s - 1)], loops_[n - 1]);
    if (paused) mix().Pause(n - 1);
}

void MixerAudio::applyVolume(int n) {
    // Master and channel volume multiply: 0.5 and 0.5 of the mixer's maximum of 128 give 32.
    mix().Volume(n - 1, static_cast<int>(std::lround(master_ * volumes_[n - 1] * MIX_MAX_VOLUME)));
}

void MixerAudio::setVolume(double v, int n) {
    v = std::clamp(v, 0.0, 1.0);
    if (n == 0) {
        master_ = v;
        // The master is part of each channel's product, so all of them are set again.
        for (int i = 1; i <= kAudioChannels; ++i) applyVolume(i);
    } else if (n >= 1 && n <= kAudioChannels) {
        volumes_[n - 1] = v;
        applyVolume(n);
    }
}

double MixerAudio::volume(int n) const {
    // Returns the value set, before the master is applied.
    if (n == 0) return master_;
    return (n >= 1 && n <= kAudioChannels) ? volumes_[n - 1] : 0;
}

// SDL_mixer plays chunks at their own rate only; pitch stays 1.
void MixerAudio::setPitch(int, double) {}

int MixerAudio::freeChannels() const {
    int free = 0;
    for (int i = 0; i < kAudioChannels; ++i)
        if (!mix().Playing(i)) ++free;
    return free;
}

// The mixer reports a paused channel as playing, so paused_ splits that answer between this and
// isPaused().
bool MixerAudio::isPlaying(int n) const {
    return n >= 1 && n <= kAudioChannels && mix().Playing(n - 1) && !paused_[n - 1];
}

bool MixerAudio::isPaused(int n) const {
    return n >= 1 && n <= kAudioChannels && mix().Playing(n - 1) && paused_[n - 1];
}

SoundId MixerAudio::soundOn(int n) const {
    // playing_ is not cleared when a sound ends, so the mixer is asked before it is believed.
    if (n < 1 || n > kAudioChannels || !mix().Playing(n - 1)) return 0;
    return playing_[n - 1];
}

}  // namespace pf::sdl
