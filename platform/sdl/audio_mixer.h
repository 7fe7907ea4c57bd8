// The audio device through SDL2_mixer: every sound (the music too) is decoded whole into a
// chunk and played on one of 32 mixer channels, so music and effects share one channel model.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"

struct Mix_Chunk;

namespace pf::sdl {

class MixerAudio : public Audio {
public:
    // Opens the audio device; nullptr when there is none (the caller then uses NullAudio).
    [[nodiscard]] static std::unique_ptr<MixerAudio> open(std::filesystem::path soundRoot);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    SoundId loadSound(const std::string& file) override;
    SoundId loadStream(const std::string& file) override;
    int play(SoundId sound, PlayOptions options = {}) override;
    void stop(int channel = 0) override;
    void pause(int channel = 0) override;
    void resume(int channel = 0) override;
    void rewind(SoundId sound) override;
    void rewindChannel(int channel) override;
    void setVolume(double volume, int channel = 0) override;
    double volume(int channel = 0) const override;
    void setPitch(int channel, double pitch) override;
    int freeChannels() const override;
    bool isPlaying(int channel) const override;
    bool isPaused(int channel) const override;
    SoundId soundOn(int channel) const override;

private:
    explicit MixerAudio(std::filesystem::path soundRoot);
    void applyVolume(int channel);

    std::filesystem::path root_;
    std::vector<Mix_Chunk*> chunks_;  // id - 1; null for files that failed to load
    std::map<std::string, SoundId> byFile_;
    double master_ = 1;
    double volumes_[kAudioChannels];
    int loops_[kAudioChannels];
    SoundId playing_[kAudioChannels];
    // Kept here: the mixer marks a pause with its tick count, which reads 0 (not paused) in the
    // first millisecond after start-up.
    bool paused_[kAudioChannels] = {};
};

}  // namespace pf::sdl
