// The synthesis kit and the recipes. Everything is computed from fixed seeds, so the same
// build gives the same bytes.
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace soundgen {

namespace {
// Phase is counted in whole cycles, not radians, throughout the oscillators; only the sines
// multiply by this.
constexpr double kTau = 6.283185307179586;

float sine(double phase) { return static_cast<float>(std::sin(kTau * phase)); }
// Runs from -1 at phase 0 up to 1 at 0.5 and back. Subtracting the floor accepts a phase that
// keeps growing, so callers never wrap it.
float tri(double phase) {
    double p = phase - std::floor(phase);
    return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
}
float saw(double phase) {
    double p = phase - std::floor(phase);
    return static_cast<float>(2 * p - 1);
}
float square(double phase, double duty = 0.5) {
    double p = phase - std::floor(phase);
    return p < duty ? 0.8f : -0.8f;
}
// Negative times become 0 before the cast, as converting a negative double to an unsigned type is
// undefined. Fractions are dropped: 0.0005 s is 22.05 samples, so 22.
std::size_t samples(double seconds) { return static_cast<std::size_t>(std::max(0.0, seconds) * kRate); }

// A tone whose frequency glides exponentially from f0 to f1 over its length.
template <typename Osc>
Buffer glide(double seconds, double f0, double f1, Osc osc, double attack, double decayRate) {
    Buffer b(samples(seconds));
    double phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // Equal times give equal pitch ratios: 1100 to 520 Hz passes about 756 Hz halfway, the
        // geometric mean. Both frequencies must be positive. With zero seconds the buffer is
        // empty, so this division never runs.
        double f = f0 * std::pow(f1 / f0, t / seconds);
        // The phase is summed step by step because f changes; f * t would give the wrong pitch
        // during a glide.
        phase += f / kRate;
        // Linear attack times a decay that already runs from t = 0. The 1e-4 floor keeps a zero
        // attack from dividing by zero. At a decay rate of 30 the level falls to 1/e in about 33
        // ms.
        double env = std::min(1.0, t / std::max(attack, 1e-4)) * std::exp(-decayRate * t);
        b[i] = static_cast<float>(osc(phase) * env);
    }
    return b;
}

Buffer bell(double seconds, double f, double decayRate) {
    // Inharmonic partials ring like metal.
    const double ratios[] = {1.0, 2.76, 5.4, 8.93};
    const double gains[] = {1.0, 0.45, 0.25, 0.12};
    Buffer b(samples(seconds));
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double v = 0;
        // Higher partials fade sooner: the last one decays 3.1 times as fast as the first. The
        // pitch is fixed, so the phase can come straight from t. The gains add up to 1.82, so a
        // result may exceed 1 until it is normalised.
        for (int k = 0; k < 4; ++k) v += gains[k] * std::sin(kTau * f * ratios[k] * t) * std::exp(-decayRate * (1 + k * 0.7) * t);
        b[i] = static_cast<float>(v * std::min(1.0, t / 0.002));
    }
    return b;
}

// Draws one noise value per sample from the caller's generator, so adding, dropping or reordering
// bursts changes the noise in later ones. The filter starts from rest on each call.
Buffer noiseBurst(double seconds, Noise& n, double f0, double f1, float q, Filter::Mode mode, double attack, double decayRate) {
    Buffer b(samples(seconds));
    Filter flt;
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double f = f0 * std::pow(f1 / f0, t / seconds);
        double env = std::min(1.0, t / std::max(attack, 1e-4)) * std::exp(-decayRate * t);
        b[i] = static_cast<float>(flt.process(n.next(), static_cast<float>(f), q, mode) * env);
    }
    return b;
}

// Noise through a band that sweeps up and back, with a hump of loudness: air moving past.
Buffer whoosh(double seconds, Noise& n, double low, double high) {
    Buffer b(samples(seconds));
    Filter flt;
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate, x = t / seconds;
        double f = low + (high - low) * std::sin(M_PI * x);
        // Loudness peaks at x = 0.42, a little before the band reaches its highest pitch at 0.5,
        // and is down to zero from x = 0.83, leaving the last sixth silent.
        double env = std::pow(std::sin(M_PI * std::min(1.0, x * 1.2)), 2.0);
        b[i] = static_cast<float>(flt.process(n.next(), static_cast<float>(f), 1.5f, Filter::Mode::Band) * env * 2.5);
    }
    return b;
}

Buffer note(double seconds, double f, int voice, double attack, double decayRate) {
    switch (voice) {
        case 0: return glide(seconds, f, f, sine, attack, decayRate);
        case 1: return glide(seconds, f, f, tri, attack, decayRate);
        // The lambda fixes the duty at a quarter and gives glide a callable with one argument; a
        // default argument is lost when a function is passed as a pointer.
        case 2: return glide(seconds, f, f, [](double p) { return square(p, 0.25); }, attack, decayRate);
        default: return glide(seconds, f, f, saw, attack, decayRate);
    }
}

// The output is as long as the input, so any ringing of the filter past the end is cut off.
Buffer lowpass(const Buffer& in, float cutoff, float q = 0.7f) {
    Buffer out(in.size());
    Filter f;
    for (std::size_t i = 0; i < in.size(); ++i) out[i] = f.process(in[i], cutoff, q, Filter::Mode::Low);
    return out;
}

}  // namespace

// An xorshift step followed by a multiply. A zero state would stay zero forever, which is why the
// constructor replaces seed 0 with 1; those two seeds therefore give the same sequence.
float Noise::next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    std::uint64_t v = state_ * 2685821657736338717ull;
    // The top 53 bits fit a double exactly. Dividing by 2^52 gives 0 up to just under 2, then the
    // shift by 1 centres it; rounding to float can reach 1 itself.
    return static_cast<float>(static_cast<double>(v >> 11) / 4503599627370496.0 - 1.0);
}

float Filter::process(float in, float cutoffHz, float q, Mode mode) {
    // The cutoff is capped at a sixth of the sample rate, 7350 Hz, where f reaches 1. A request
    // for 8000 Hz therefore sounds the same as 7350.
    float f = 2.0f * static_cast<float>(std::sin(M_PI * std::min(cutoffHz, kRate / 6.0f) / kRate));
    float damp = 1.0f / std::max(q, 0.5f);
    // The order matters: low takes the previous band, high takes the new low, and band takes the
    // new high. All three are updated whatever the mode, and the state carries over, so each sound
    // needs its own Filter, fed in sample order.
    low_ += f * band_;
    float high = in - low_ - damp * band_;
    band_ += f * high;
    switch (mode) {
        case Mode::Low: return low_;
        case Mode::Band: return band_;
        default: return high;
    }
}

Buffer silence(double seconds) { return Buffer(samples(seconds), 0.0f); }

void mixInto(Buffer& dst, const Buffer& src, double startSeconds, float gain) {
    std::size_t start = samples(startSeconds);
    if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[start + i] += src[i] * gain;
}

void mixWrapped(Buffer& dst, const Buffer& src, std::size_t start, float gain) {
    // An empty loop would make the modulo below divide by zero. Otherwise dst keeps its length: 30
    // samples placed 10 before the end put their last 20 at the start.
    if (dst.empty()) return;
    for (std::size_t i = 0; i < src.size(); ++i) dst[(start + i) % dst.size()] += src[i] * gain;
}

// Scales up as well as down until the loudest sample has magnitude peak, so gains used while
// mixing only set the balance between layers. Silence is left alone, avoiding a division by zero.
void normalise(Buffer& b, float peak) {
    float m = 0;
    for (float v : b) m = std::max(m, std::fabs(v));
    if (m <= 0) return;
    for (float& v : b) v *= peak / m;
}

void declick(Buffer& b, double fadeSeconds) {
    // At most half the buffer, so the two fades never overlap. A one-sample buffer gives n = 0 and
    // stays unchanged.
    std::size_t n = std::min(samples(fadeSeconds), b.size() / 2);
    for (std::size_t i = 0; i < n; ++i) {
        float g = static_cast<float>(i) / static_cast<float>(n);
        b[i] *= g;
        b[b.size() - 1 - i] *= g;
    }
}

void echo(Buffer& b, double delaySeconds, float feedback, int repeats) {
    std::size_t d = samples(delaySeconds);
    std::size_t original = b.size();
    b.resize(original + d * static_cast<std::size_t>(repeats), 0.0f);
    // Going forward in place reads samples that already hold echoes, which makes the feedback: at
    // 0.3 the copies come back at 0.3, 0.09 and 0.027. Going backward would give a single echo.
    // The repeats only set how much tail is kept.
    for (std::size_t i = d; i < b.size(); ++i) b[i] += b[i - d] * feedback;
}

// Note 69 is 440 Hz and 12 steps double it, so 81 is 880 Hz.
double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

float adsr(double t, double a, double d, float s, double r, double len) {
    double v;
    if (t < a) v = t / a;
    else if (t < a + d) v = 1.0 - (1.0 - s) * (t - a) / d;
    else v = s;
    // Release multiplies the current level, so it stays smooth even when it begins during the
    // decay. With length 0.13, release 0.04 and sustain 0.7, the level at 0.11 is 0.35.
    if (t > len - r) v *= std::max(0.0, (len - t) / r);
    return static_cast<float>(std::max(0.0, v));
}

// Each branch layers sounds into out, which grows to fit, and the shared ending fades and levels
// the mix. Layers using n depend on their order, so moving one alters the output for the same
// seed.
Buffer makeEffect(const std::string& recipe, std::uint64_t seed) {
    Noise n(seed);
    Buffer out;
    if (recipe == "pop") {
        // A soft, bright pop for each collected dessert.
        mixInto(out, glide(0.12, 1100, 520, sine, 0.001, 30), 0);
        mixInto(out, glide(0.08, 2200, 1400, sine, 0.001, 45), 0, 0.3f);
        mixInto(out, noiseBurst(0.01, n, 3000, 3000, 1, Filter::Mode::High, 0.0005, 300), 0, 0.2f);
    } else if (recipe == "coin") {
        mixInto(out, bell(0.09, noteHz(83), 18), 0, 0.7f);
        mixInto(out, bell(0.45, noteHz(88), 9), 0.07, 0.9f);
        mixInto(out, glide(0.45, noteHz(88), noteHz(88), [](double p) { return square(p, 0.5); }, 0.002, 12), 0.07, 0.12f);
    } else if (recipe == "denied") {
        auto buzz = [&](double f, double len) {
            Buffer b(samples(len));
            double ph = 0;
            for (std::size_t i = 0; i < b.size(); ++i) {
                double t = static_cast<double>(i) / kRate;
                ph += f * (1 + 0.02 * std::sin(kTau * 30 * t)) / kRate;
                b[i] = saw(ph) * adsr(t, 0.005, 0.05, 0.7f, 0.04, len);
            }
            return lowpass(b, 1200);
        };
        mixInto(out, buzz(196, 0.13), 0);
        mixInto(out, buzz(147, 0.22), 0.15);
    } else if (recipe == "chomp") {
        // Two quick crunches and a soft thump: a bite.
        for (int k = 0; k < 2; ++k) {
            mixInto(out, noiseBurst(0.07, n, 1800, 900, 1.2f, Filter::Mode::Band, 0.002, 45), k * 0.075, 1.2f);
            mixInto(out, glide(0.06, 180, 90, sine, 0.002, 50), k * 0.075, 0.6f);
        }
    } else if (recipe == "levelup") {
        const int notes[] = {72, 76, 79, 84};
        // Notes start 80 ms apart but last 120 ms, so they overlap; the final one rings longer
        // with a slower decay, and the bell below enters with it at 0.24 s.
        for (int i = 0; i < 4; ++i) mixInto(out, note(i == 3 ? 0.5 : 0.12, noteHz(notes[i]), 1, 0.004, i == 3 ? 6 : 14), i * 0.08, 0.5f);
        mixInto(out, bell(0.6, noteHz(96), 7), 0.24, 0.15f);
        echo(out, 0.11, 0.3f, 3);
    } else if (recipe == "chest") {
        Buffer creak(samples(0.32));
        double ph = 0;
        for (std::size_t i = 0; i < creak.size(); ++i) {
            double t = static_cast<double>(i) / kRate;
            ph += (140 + 40 * std::sin(kTau * 9 * t)) / kRate;
            creak[i] = saw(ph) * adsr(t, 0.02, 0.1, 0.6f, 0.1, 0.32);
        }
        mixInto(out, lowpass(creak, 900, 2.0f), 0, 0.6f);
        // A separate generator varies each bell's pitch by up to 200 Hz around a rising line,
        // without drawing from n.
        Noise pick(seed + 7);
        for (int i = 0; i < 7; ++i) mixInto(out, bell(0.35, 1800 + 300 * i + 200 * pick.next(), 12), 0.28 + i * 0.045, 0.22f);
    } else if (recipe == "impact") {
        mixInto(out, glide(0.3, 160, 45, sine, 0.001, 12), 0);
        mixInto(out, noiseBurst(0.15, n, 1500, 300, 0.8f, Filter::Mode::Low, 0.001, 25), 0, 0.6f);
    } else if (recipe == "explosion") {
        mixInto(out, noiseBurst(1.1, n, 3500, 150, 0.9f, Filter::Mode::Low, 0.002, 4), 0, 1.0f);
        mixInto(out, glide(0.8, 90, 35, sine, 0.002, 5), 0, 0.8f);
    } else if (recipe == "fanfare") {
        auto brass = [&](int midi, double len) {
            Buffer b(samples(len));
            double ph = 0;
            for (std::size_t i = 0; i < b.size(); ++i) {
                double t = static_cast<double>(i) / kRate;
                ph += noteHz(midi) * (1 + 0.004 * std::sin(kTau * 5.5 * t)) / kRate;
                b[i] = saw(ph) * adsr(t, 0.02, 0.08, 0.75f, 0.08, len);
            }
            return lowpass(b, 2400);
        };
        const int line[] = {67, 72, 76};
        for (int i = 0; i < 3; ++i) mixInto(out, brass(line[i], 0.13), i * 0.12, 0.5f);
        for (int m : {72, 76, 79}) mixInto(out, brass(m, 0.7), 0.36, 0.35f);
        mixInto(out, bell(1.0, noteHz(91), 4), 0.36, 0.2f);
        echo(out, 0.13, 0.25f, 3);
    } else if (recipe == "secret") {
        const int scale[] = {72, 74, 76, 79, 81, 84, 86, 88, 91, 93};
        for (int i = 0; i < 10; ++i) mixInto(out, bell(0.6, noteHz(scale[i]), 6), i * 0.045, 0.25f);
        mixInto(out, note(1.0, noteHz(84), 0, 0.05, 2.5), 0.4, 0.25f);
        echo(out, 0.15, 0.35f, 4);
    } else if (recipe == "crit") {
        mixInto(out, noiseBurst(0.03, n, 5000, 2000, 0.8f, Filter::Mode::High, 0.0005, 120), 0, 0.8f);
        mixInto(out, glide(0.08, 1600, 900, [](double p) { return square(p, 0.5); }, 0.001, 35), 0, 0.35f);
        mixInto(out, bell(0.4, 1900, 9), 0.01, 0.5f);
    } else if (recipe == "woosh") {
        mixInto(out, whoosh(0.35, n, 500, 2200), 0);
    } else if (recipe == "screenwoosh") {
        mixInto(out, whoosh(0.6, n, 300, 1500), 0);
    } else if (recipe == "slap") {
        mixInto(out, noiseBurst(0.03, n, 4000, 2000, 0.7f, Filter::Mode::High, 0.0005, 90), 0, 1.0f);
        mixInto(out, glide(0.14, 320, 180, tri, 0.001, 28), 0, 0.8f);
    } else if (recipe == "warpexplode") {
        mixInto(out, glide(1.3, 85, 28, sine, 0.002, 3), 0, 0.9f);
        mixInto(out, noiseBurst(1.3, n, 2500, 120, 1.0f, Filter::Mode::Low, 0.003, 3.5), 0, 0.8f);
        // The sine runs at 1.5 times the triangle's pitch. This relies on glide passing an
        // unwrapped phase: wrapped at 1, p * 1.5 would jump every cycle.
        mixInto(out, glide(1.2, 1800, 300, [](double p) { return tri(p) * 0.6 + sine(p * 1.5) * 0.4; }, 0.01, 3), 0.02, 0.25f);
    } else if (recipe == "warpcharge") {
        Buffer b(samples(1.5));
        double ph = 0;
        Filter flt;
        for (std::size_t i = 0; i < b.size(); ++i) {
            double t = static_cast<double>(i) / kRate, x = t / 1.5;
            ph += (110 * std::pow(8.0, x)) / kRate;
            // The rate sits inside a product with t, so the tremolo speeds up from 4 to 44 Hz, not
            // 24. Its level swings between 0.2 and 1.
            double trem = 0.6 + 0.4 * std::sin(kTau * (4 + 20 * x) * t);
            float v = static_cast<float>(saw(ph) * trem * adsr(t, 0.05, 0.1, 1.0f, 0.05, 1.5) * (0.4 + 0.6 * x));
            b[i] = flt.process(v, static_cast<float>(400 + 3000 * x), 1.5f, Filter::Mode::Low);
        }
        mixInto(out, b, 0);
    } else if (recipe == "shutter") {
        for (int k = 0; k < 2; ++k) mixInto(out, noiseBurst(0.025, n, 3000, 1500, 1.0f, Filter::Mode::Band, 0.0005, 150), k * 0.09, 1.0f);
        mixInto(out, noiseBurst(0.08, n, 800, 800, 2.0f, Filter::Mode::Band, 0.005, 30), 0.02, 0.25f);
    }
    if (!out.empty()) {
        // Fade first, then level: a fade can lower a peak near the ends, and normalising last
        // still brings the loudest sample to 0.8.
        declick(out);
        normalise(out, 0.8f);
    }
    return out;
}

Buffer makeMusic(int bars, double bpm, std::uint64_t seed) {
    const double beat = 60.0 / bpm;
    const std::size_t length = samples(bars * 4 * beat);
    Buffer out(length, 0.0f);
    Noise n(seed);
    // Each position is worked out from the start of the tune, so rounding does not build up from
    // bar to bar. With no bars length is 0, but the loop that calls this never runs.
    auto at = [&](double beats) { return static_cast<std::size_t>(beats * beat * kRate) % length; };
    // I - vi - IV - V in C major, one chord a bar.
    const int roots[] = {48, 45, 41, 43};
    const int thirds[] = {4, 3, 4, 4};
    const int melodyScale[] = {72, 74, 76, 79, 81, 84};
    for (int bar = 0; bar < bars; ++bar) {
        int root = roots[bar % 4], third = thirds[bar % 4];
        double b0 = bar * 4.0;
        // Bass: root and fifth in a bouncing eighth pattern.
        for (int e = 0; e < 8; ++e) {
            // Offsets over four eighths are 0, -12, +7, -12. With the octave added below, root 48
            // plays 60, 48, 67, 48, then repeats.
            int midi = root + ((e % 4 == 2) ? 7 : 0) - 12 * (e % 2);
            mixWrapped(out, note(beat * 0.45, noteHz(midi + 12), 1, 0.005, 6), at(b0 + e * 0.5), 0.22f);
        }
        // Chord: soft arpeggio of the triad.
        const int triad[] = {root + 12, root + 12 + third, root + 19, root + 24};
        // Stepping by 3 modulo 4 visits the chord as root, octave, fifth, third, twice a bar.
        for (int e = 0; e < 8; ++e)
            mixWrapped(out, note(beat * 0.9, noteHz(triad[(e * 3) % 4] + 12), 0, 0.01, 4), at(b0 + e * 0.5), 0.09f);
        // Melody: a seeded walk on the scale, a phrase every two bars, resting on beat 4.
        Noise walk(seed + static_cast<std::uint64_t>(bar % 8) * 131);
        // Every bar restarts here with a walk seeded from bar % 8, so the melody repeats after
        // eight bars. The first step is taken before the first note.
        int idx = 2;
        for (int q = 0; q < 7; ++q) {
            // Steps round to -2 through 2, and the clamp holds the index within the six scale
            // entries, so a walk pushing past an end repeats that note.
            idx = std::clamp(idx + static_cast<int>(std::lround(walk.next() * 2)), 0, 5);
            double len = (q == 6) ? 1.0 : 0.5;
            // Odd bars stop after five notes, ending the phrase early; even bars go on to a
            // full-beat note on the fourth beat.
            if (bar % 2 == 1 && q >= 5) break;
            mixWrapped(out, lowpass(note(beat * len * 0.95, noteHz(melodyScale[idx]), 2, 0.01, 3), 3000), at(b0 + q * 0.5), 0.12f);
        }
        // Drums: kick on 1 and 3, a soft snare on 2 and 4, hats on eighths.
        for (int k = 0; k < 4; ++k) {
            if (k % 2 == 0) mixWrapped(out, glide(0.2, 120, 45, sine, 0.001, 18), at(b0 + k), 0.35f);
            else mixWrapped(out, noiseBurst(0.14, n, 2500, 1500, 0.8f, Filter::Mode::Band, 0.001, 28), at(b0 + k), 0.12f);
        }
        for (int e = 0; e < 8; ++e) mixWrapped(out, noiseBurst(0.04, n, 8000, 8000, 0.7f, Filter::Mode::High, 0.0005, 90), at(b0 + e * 0.5), 0.05f);
    }
    // No declick here: fading the ends would leave a dip where the loop joins, while wrapped tails
    // already carry over it.
    normalise(out, 0.7f);
    return out;
}

std::string encodeWav(const Buffer& s, int rate) {
    // Bytes are shifted out lowest first, giving the little-endian order WAV needs on any host.
    auto u32 = [](std::string& o, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) o.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [](std::string& o, std::uint16_t v) {
        o.push_back(static_cast<char>(v & 0xff));
        o.push_back(static_cast<char>(v >> 8));
    };
    std::uint32_t dataBytes = static_cast<std::uint32_t>(s.size() * 2);
    std::string o;
    o.reserve(44 + dataBytes);
    o += "RIFF";
    // This size leaves out the first 8 bytes, so the 44-byte header counts as 36.
    u32(o, 36 + dataBytes);
    o += "WAVEfmt ";
    u32(o, 16);
    u16(o, 1);  // PCM
    u16(o, 1);  // mono
    u32(o, static_cast<std::uint32_t>(rate));
    // Bytes per second: one channel of two bytes per sample, so 44100 gives 88200.
    u32(o, static_cast<std::uint32_t>(rate * 2));
    u16(o, 2);
    u16(o, 16);
    o += "data";
    u32(o, dataBytes);
    for (float v : s) {
        // Clamping first makes loud samples saturate instead of wrapping to the opposite sign.
        // Scaling by 32767 keeps both sides symmetric: -1 becomes -32767, and 0.5 rounds to 16384.
        int q = static_cast<int>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        u16(o, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
    }
    return o;
}

}  // namespace soundgen
