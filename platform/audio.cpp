/*
 * Measures WAV files and keeps the state of the mixer channels without playing anything. Loading
 * measures a file once and gives it an id; play() puts that id on a channel together with the
 * start time. Whether a channel is still in use is not stored but worked out by busy() from the
 * clock, so nothing needs updating as time passes, and a channel whose sound has ended still holds
 * its id. Pausing, resuming and rewinding therefore work by changing the times that busy() reads.
 */
#include "platform/audio.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

#include "platform/engine.h"

namespace pf {

namespace {

// Lowest byte first, whatever the machine's own order: 44 AC 00 00 in hex gives 44100. The top
// byte is made unsigned before the shift, since 128 or more shifted by 24 does not fit a signed
// int.
std::uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }

std::string channelWord(int channel) { return channel == 0 ? std::string("all") : std::to_string(channel); }

}  // namespace

// Walks the chunks up to "data" and divides its size by the byte rate from "fmt ", which must come
// first: 88200 bytes at 176400 a second give 500 ms. The sound data itself is not read, so the
// length is what the header claims.
double wavDurationMs(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return -1;
    unsigned char head[12];
    if (!in.read(reinterpret_cast<char*>(head), 12)) return -1;
    if (std::string_view(reinterpret_cast<char*>(head), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<char*>(head) + 8, 4) != "WAVE")
        return -1;
    std::uint32_t byteRate = 0;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        std::string_view id(reinterpret_cast<char*>(chunk), 4);
        std::uint32_t size = le32(chunk + 4);
        if (id == "fmt ") {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return -1;
            byteRate = le32(fmt + 8);
            // Sixteen bytes of the chunk are already read, so only the rest is skipped, plus the
            // pad byte that follows a chunk of odd size: a size of 18 skips 2.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (id == "data") {
            if (byteRate == 0) return -1;
            return size * 1000.0 / byteRate;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return -1;
}

NullAudio::NullAudio(const Engine* engine, std::filesystem::path soundRoot)
    : engine_(engine), root_(std::move(soundRoot)) {}

double NullAudio::nowMs() const { return engine_ ? engine_->now() : 0; }

// Ids are the position in sounds_ plus one, which leaves 0 free for "nothing". A file that cannot
// be measured still gets an id, with a negative length. Files are looked up by name alone, so the
// first load decides the stream flag.
SoundId NullAudio::load(const std::string& file, bool stream) {
    auto it = byFile_.find(file);
    if (it != byFile_.end()) return it->second;
    std::filesystem::path p = root_.empty() ? std::filesystem::path(file) : root_ / file;
    sounds_.push_back(Sound{file, wavDurationMs(p), stream});
    SoundId id = static_cast<SoundId>(sounds_.size());
    byFile_[file] = id;
    note(std::string(stream ? "load stream " : "load sound ") + file);
    return id;
}

SoundId NullAudio::loadSound(const std::string& file) { return load(file, false); }
SoundId NullAudio::loadStream(const std::string& file) { return load(file, true); }

// Kept by name and looked up by busy() each time, so it can be set before the file is loaded and
// also affects a sound already playing.
void NullAudio::setDuration(const std::string& file, double ms) { durations_[file] = ms; }

// The reference points into sounds_, so loading another file can make it invalid.
const std::string& NullAudio::fileOf(SoundId sound) const {
    static const std::string none;
    if (sound < 1 || sound > static_cast<SoundId>(sounds_.size())) return none;
    return sounds_[static_cast<size_t>(sound - 1)].file;
}

// Channel 0 gives null like other numbers out of range, so callers that take 0 as "all" or
// "master" must handle it themselves.
NullAudio::Channel* NullAudio::channel(int n) {
    return (n >= 1 && n <= kAudioChannels) ? &channels_[n - 1] : nullptr;
}
const NullAudio::Channel* NullAudio::channel(int n) const {
    return (n >= 1 && n <= kAudioChannels) ? &channels_[n - 1] : nullptr;
}

// A length from setDuration() comes before the file's own, and the default fills in for a negative
// one. With 500 ms, 2 extra loops and pitch 1.5 the channel is held for 500 * 3 / 1.5 = 1000 ms.
// The floor on the pitch prevents a division by zero.
bool NullAudio::busy(const Channel& c) const {
    if (c.sound == 0) return false;
    if (c.paused || c.loops < 0) return true;
    const Sound& s = sounds_[static_cast<size_t>(c.sound - 1)];
    double length = s.durationMs;
    auto d = durations_.find(s.file);
    if (d != durations_.end()) length = d->second;
    if (length < 0) length = defaultDurationMs;
    // Pitch changes the speed, so the length too.
    double total = length * (c.loops + 1) / std::max(0.01, c.pitch);
    return nowMs() < c.startedAt + total;
}

// The search takes the lowest free channel. A channel chosen by number is simply overwritten,
// without a "stop" in the log. Volume and pitch belong to the channel and carry over to the new
// sound.
int NullAudio::play(SoundId sound, PlayOptions options) {
    if (sound < 1 || sound > static_cast<SoundId>(sounds_.size())) return 0;
    int n = options.channel;
    if (n == 0) {
        for (int i = 1; i <= kAudioChannels && n == 0; ++i)
            if (!busy(channels_[i - 1])) n = i;
        if (n == 0) {
            note("play " + fileOf(sound) + " found no free channel");
            return 0;
        }
    }
    Channel* c = channel(n);
    if (!c) return 0;
    c->sound = sound;
    c->loops = options.loops;
    c->startedAt = nowMs();
    c->paused = false;
    played_.push_back(PlayRecord{fileOf(sound), n, options.loops, nowMs(), c->volume * master_});
    note("play " + fileOf(sound) + " on " + std::to_string(n) + (options.loops < 0 ? " looping" : ""));
    return n;
}

void NullAudio::stop(int n) {
    note("stop " + channelWord(n));
    for (int i = 1; i <= kAudioChannels; ++i)
        if (n == 0 || n == i) {
            channels_[i - 1].sound = 0;
            channels_[i - 1].paused = false;
        }
}

void NullAudio::pause(int n) {
    note("pause " + channelWord(n));
    for (int i = 1; i <= kAudioChannels; ++i) {
        Channel& c = channels_[i - 1];
        // Pausing twice must not move pausedAt, or the time already spent paused would be lost. A
        // finished sound is left out because a paused channel counts as busy and would stay taken.
        if ((n == 0 || n == i) && !c.paused && busy(c)) {
            c.paused = true;
            c.pausedAt = nowMs();
        }
    }
}

void NullAudio::resume(int n) {
    note("resume " + channelWord(n));
    for (int i = 1; i <= kAudioChannels; ++i) {
        Channel& c = channels_[i - 1];
        if ((n == 0 || n == i) && c.paused) {
            c.paused = false;
            // Started at 100, paused at 300 and resumed at 1000, the start moves to 800, so 200 ms
            // still count as played.
            c.startedAt += nowMs() - c.pausedAt;
        }
    }
}

void NullAudio::rewind(SoundId sound) {
    note("rewind " + fileOf(sound));
    // On a paused channel the start becomes the moment of the pause; resume() then shifts it to
    // the moment of resuming, and the sound plays from its beginning.
    for (auto& c : channels_)
        if (c.sound == sound && busy(c)) c.startedAt = c.paused ? c.pausedAt : nowMs();
}

void NullAudio::rewindChannel(int n) {
    note("rewind channel " + std::to_string(n));
    if (Channel* c = channel(n); c && busy(*c)) c->startedAt = c->paused ? c->pausedAt : nowMs();
}

// The log shows the value after clamping. Volumes already written to played_ stay as they were.
void NullAudio::setVolume(double v, int n) {
    v = std::clamp(v, 0.0, 1.0);
    note("volume " + channelWord(n) + " " + std::to_string(v));
    if (n == 0)
        master_ = v;
    else if (Channel* c = channel(n))
        c->volume = v;
}

double NullAudio::volume(int n) const {
    if (n == 0) return master_;
    const Channel* c = channel(n);
    return c ? c->volume : 0;
}

void NullAudio::setPitch(int n, double pitch) {
    if (Channel* c = channel(n)) c->pitch = pitch;
}

double NullAudio::pitch(int n) const {
    const Channel* c = channel(n);
    return c ? c->pitch : 1;
}

int NullAudio::freeChannels() const {
    int free = 0;
    for (const auto& c : channels_)
        if (!busy(c)) ++free;
    return free;
}

bool NullAudio::isPlaying(int n) const {
    const Channel* c = channel(n);
    // busy() is also true for a paused channel, so the pause has to be ruled out separately.
    return c && !c->paused && busy(*c);
}

bool NullAudio::isPaused(int n) const {
    const Channel* c = channel(n);
    return c && c->paused;
}

SoundId NullAudio::soundOn(int n) const {
    const Channel* c = channel(n);
    // The id alone is not enough, as it stays on the channel after the sound has ended.
    return (c && busy(*c)) ? c->sound : 0;
}

int NullAudio::timesPlayed(const std::string& file) const {
    return static_cast<int>(std::count_if(played_.begin(), played_.end(), [&](const PlayRecord& r) { return r.file == file; }));
}

}  // namespace pf
