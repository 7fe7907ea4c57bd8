// The game's one random generator, seeded once and injectable, so a test can fix its draws.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace pf {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
    virtual ~Random() = default;
    void seed(std::uint64_t s) { gen_.seed(s); }
    // A draw in [0, 1).
    virtual double next();
    // A whole number from m to n inclusive (n < m gives m), as floor(next() * (n - m + 1)) + m.
    int range(int m, int n);
    // A whole number from 1 to n.
    int upTo(int n) { return range(1, n); }

private:
    std::mt19937_64 gen_;
};

// Answers a fixed list of draws in turn (then repeats the last); for tests.
class ScriptedRandom : public Random {
public:
    explicit ScriptedRandom(std::vector<double> draws) : draws_(std::move(draws)) {}
    double next() override;
    void push(double d) { draws_.push_back(d); }
    int used() const { return static_cast<int>(pos_); }

private:
    std::vector<double> draws_;
    size_t pos_ = 0;
};

}  // namespace pf
