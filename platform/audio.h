// Sound: short effects and a looping music track played on 32 numbered channels (1 to 32),
// with per-channel and master volume, a free-channel count, stop, rewind, and pausing and
// resuming everything on suspend and resume. The SDL2_mixer device plays them when the
// machine has audio; NullAudio stands in headless and records what was played where.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace pf {

class Engine;

constexpr int kAudioChannels = 32;

using SoundId = int;  // 0 = nothing loaded

struct PlayOptions {
    int channel = 0;  // 1..32; 0 = the first free channel
    int loops = 0;    // extra plays after the first; -1 = forever
};

class Audio {
public:
    virtual ~Audio() = default;

    // Files are relative to the sound root (or absolute). Loading the same file again gives
    // the same id. A file that cannot be loaded gives 0, which plays nothing.
    virtual SoundId loadSound(const std::string& file) = 0;
    // Music; decoded like an effect, so it shares the channel model (stop, volume, rewind).
    virtual SoundId loadStream(const std::string& file) = 0;

    // The channel it plays on, or 0 when nothing plays (no free channel, bad id or channel).
    // A chosen channel that is busy is stopped first.
    virtual int play(SoundId sound, PlayOptions options = {}) = 0;
    // Channel 0 means every channel.
    virtual void stop(int channel = 0) = 0;
    virtual void pause(int channel = 0) = 0;
    virtual void resume(int channel = 0) = 0;
    // Puts a sound back to its start: channels playing it start over.
    virtual void rewind(SoundId sound) = 0;
    virtual void rewindChannel(int channel) = 0;
    // 0..1; channel 0 is the master volume, which scales every channel.
    virtual void setVolume(double volume, int channel = 0) = 0;
    virtual double volume(int channel = 0) const = 0;
    // Playback speed of a channel (1 = normal); devices that cannot change it keep 1.
    virtual void setPitch(int channel, double pitch) = 0;
    // Channels neither playing nor paused.
    virtual int freeChannels() const = 0;
    virtual bool isPlaying(int channel) const = 0;
    virtual bool isPaused(int channel) const = 0;
    // The sound on a channel while it plays or is paused, else 0.
    virtual SoundId soundOn(int channel) const = 0;
    // iOS mixes the game with other apps' audio in "ambient" mode; other devices record it.
    virtual void setSessionMode(const std::string& mode) { sessionMode_ = mode; }
    const std::string& sessionMode() const { return sessionMode_; }

    void pauseAll() { pause(0); }
    void resumeAll() { resume(0); }
    // A looping music track (on `channel`, or the first free one).
    int playMusic(SoundId sound, int channel = 0) { return play(sound, PlayOptions{.channel = channel, .loops = -1}); }

private:
    std::string sessionMode_;
};

// No device: keeps channel state as a real mixer would (a sound holds its channel for its
// length, known from a WAV header or `defaultDurationMs`, measured in engine time; looping
// sounds hold it until stopped) and records every call.
class NullAudio : public Audio {
public:
    struct PlayRecord {
        std::string file{};
        int channel = 0;
        int loops = 0;
        double atMs = 0;
        double volume = 1;  // the channel's volume times the master volume when it started
    };

    // Without an engine time does not pass: sounds end only when stopped.
    explicit NullAudio(const Engine* engine = nullptr, std::filesystem::path soundRoot = {});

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

    // Length of a sound whose file gives none (missing, or not a WAV file).
    double defaultDurationMs = 500;
    void setDuration(const std::string& file, double ms);
    const std::string& fileOf(SoundId sound) const;

    const std::vector<PlayRecord>& played() const { return played_; }
    // Every call in words ("play button.wav on 1", "stop all", "pause all", ...).
    const std::vector<std::string>& log() const { return log_; }
    // How many times `file` was started.
    int timesPlayed(const std::string& file) const;
    double pitch(int channel) const;

private:
    struct Sound {
        std::string file{};
        double durationMs = 0;
        bool stream = false;
    };
    struct Channel {
        SoundId sound = 0;
        int loops = 0;
        double startedAt = 0;  // engine ms, moved forward by time spent paused
        bool paused = false;
        double pausedAt = 0;
        double volume = 1;
        double pitch = 1;
    };
    SoundId load(const std::string& file, bool stream);
    double nowMs() const;
    bool busy(const Channel& c) const;
    Channel* channel(int n);
    const Channel* channel(int n) const;
    void note(std::string line) { log_.push_back(std::move(line)); }

    const Engine* engine_;
    std::filesystem::path root_;
    std::vector<Sound> sounds_;  // id - 1
    std::map<std::string, SoundId> byFile_;
    std::map<std::string, double> durations_;
    Channel channels_[kAudioChannels];
    double master_ = 1;
    std::vector<PlayRecord> played_;
    std::vector<std::string> log_;
};

// The length of a PCM WAV file's sound in ms, or a negative number when it is not one.
double wavDurationMs(const std::filesystem::path& file);

}  // namespace pf
