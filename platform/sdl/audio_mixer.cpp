#include "platform/sdl/audio_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pf::sdl {

std::unique_ptr<MixerAudio> MixerAudio::open(std::filesystem::path soundRoot) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::printf("No audio device: %s\n", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kAudioChannels);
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

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    for (Mix_Chunk* c : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SoundId MixerAudio::loadSound(const std::string& file) {
    auto it = byFile_.find(file);
    if (it != byFile_.end()) return it->second;
    std::filesystem::path p = root_.empty() ? std::filesystem::path(file) : root_ / file;
    Mix_Chunk* chunk = Mix_LoadWAV(p.c_str());
    if (!chunk) {
        std::printf("Could not load sound %s: %s\n", p.c_str(), Mix_GetError());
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
        for (int i = 1; i <= kAudioChannels && n == 0; ++i)
            if (!Mix_Playing(i - 1)) n = i;
        if (n == 0) return 0;
    }
    if (n < 1 || n > kAudioChannels) return 0;
    if (Mix_PlayChannel(n - 1, chunk, options.loops) < 0) return 0;
    loops_[n - 1] = options.loops;
    playing_[n - 1] = sound;
    paused_[n - 1] = false;
    return n;
}

void MixerAudio::stop(int n) {
    Mix_HaltChannel(n == 0 ? -1 : n - 1);
    for (int i = 1; i <= kAudioChannels; ++i)
        if (n == 0 || n == i) paused_[i - 1] = false;
}

void MixerAudio::pause(int n) {
    if (SDL_GetTicks() == 0) SDL_Delay(1);  // a pause stamped at tick 0 would not hold
    Mix_Pause(n == 0 ? -1 : n - 1);
    for (int i = 1; i <= kAudioChannels; ++i)
        if ((n == 0 || n == i) && Mix_Playing(i - 1)) paused_[i - 1] = true;
}

void MixerAudio::resume(int n) {
    Mix_Resume(n == 0 ? -1 : n - 1);
    for (int i = 1; i <= kAudioChannels; ++i)
        if (n == 0 || n == i) paused_[i - 1] = false;
}

void MixerAudio::rewind(SoundId sound) {
    for (int i = 1; i <= kAudioChannels; ++i)
        if (soundOn(i) == sound) rewindChannel(i);
}

void MixerAudio::rewindChannel(int n) {
    SoundId s = soundOn(n);
    if (s == 0) return;
    bool paused = Mix_Paused(n - 1);
    Mix_PlayChannel(n - 1, chunks_[static_cast<size_t>(s - 1)], loops_[n - 1]);
    if (paused) Mix_Pause(n - 1);
}

void MixerAudio::applyVolume(int n) {
    Mix_Volume(n - 1, static_cast<int>(std::lround(master_ * volumes_[n - 1] * MIX_MAX_VOLUME)));
}

void MixerAudio::setVolume(double v, int n) {
    v = std::clamp(v, 0.0, 1.0);
    if (n == 0) {
        master_ = v;
        for (int i = 1; i <= kAudioChannels; ++i) applyVolume(i);
    } else if (n >= 1 && n <= kAudioChannels) {
        volumes_[n - 1] = v;
        applyVolume(n);
    }
}

double MixerAudio::volume(int n) const {
    if (n == 0) return master_;
    return (n >= 1 && n <= kAudioChannels) ? volumes_[n - 1] : 0;
}

// SDL_mixer plays chunks at their own rate only; pitch stays 1.
void MixerAudio::setPitch(int, double) {}

int MixerAudio::freeChannels() const {
    int free = 0;
    for (int i = 0; i < kAudioChannels; ++i)
        if (!Mix_Playing(i)) ++free;
    return free;
}

bool MixerAudio::isPlaying(int n) const {
    return n >= 1 && n <= kAudioChannels && Mix_Playing(n - 1) && !paused_[n - 1];
}

bool MixerAudio::isPaused(int n) const {
    return n >= 1 && n <= kAudioChannels && Mix_Playing(n - 1) && paused_[n - 1];
}

SoundId MixerAudio::soundOn(int n) const {
    if (n < 1 || n > kAudioChannels || !Mix_Playing(n - 1)) return 0;
    return playing_[n - 1];
}

}  // namespace pf::sdl
