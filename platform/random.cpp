/*
 * Draws numbers from a generator or a scripted list; range() goes through the virtual next(), so
 * both sources share its arithmetic.
 */
#include "platform/random.h"

#include <cmath>

namespace pf {

double Random::next() { return std::generate_canonical<double, 53>(gen_); }

int Random::range(int m, int n) {
    if (n < m) return m;
    double d = next();
    int v = static_cast<int>(std::floor(d * (static_cast<double>(n) - m + 1))) + m;
    // A scripted draw of 1 would overshoot: range(1, 6) computes 7.
    return v > n ? n : v;
}

double ScriptedRandom::next() {
    if (draws_.empty()) return 0;
    double d = draws_[pos_ < draws_.size() ? pos_ : draws_.size() - 1];
    if (pos_ < draws_.size()) ++pos_;
    return d;
}

}  // namespace pf
