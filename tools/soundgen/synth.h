// Small synthesis kit for the game's sound effects and its looping tune: oscillators,
// envelopes, seeded noise, filters and a 16-bit PCM WAV writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

using Buffer = std::vector<float>;

constexpr int kRate = 44100;

class Noise {
public:
    explicit Noise(std::uint64_t seed) : state_(seed ? seed : 1) {}
    float next();  // uniform in [-1, 1]

private:
    std::uint64_t state_;
};

// A two-pole state-variable filter; cutoff and resonance may change every sample.
class Filter {
public:
    enum class Mode { Low, Band, High };
    float process(float in, float cutoffHz, float q, Mode mode);

private:
    float low_ = 0, band_ = 0;
};

Buffer silence(double seconds);
// Mixes src into dst at a start time with a gain, growing dst as needed.
void mixInto(Buffer& dst, const Buffer& src, double startSeconds, float gain = 1.0f);
// Like mixInto, but what runs past the end wraps to the start (for seamless loops).
void mixWrapped(Buffer& dst, const Buffer& src, std::size_t start, float gain);
void normalise(Buffer& b, float peak);
// Short fades at both ends so no effect starts or stops with a click.
void declick(Buffer& b, double fadeSeconds = 0.003);
// A few feedback echoes, a cheap room.
void echo(Buffer& b, double delaySeconds, float feedback, int repeats);

double noteHz(int midi);
float adsr(double t, double attack, double decay, float sustain, double release, double length);

// The effect recipes, by name; an unknown name gives an empty buffer.
Buffer makeEffect(const std::string& recipe, std::uint64_t seed);
// The looping background tune: bars of 4 beats at bpm.
Buffer makeMusic(int bars, double bpm, std::uint64_t seed);

std::string encodeWav(const Buffer& samples, int rate = kRate);

}  // namespace soundgen
