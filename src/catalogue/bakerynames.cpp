/*
 * Joins a first and a second word, each picked by a draw counted from 1, so the bounds 6 and 3
 * must match the array lengths.
 */
#include "catalogue/bakerynames.h"

namespace dd::bakerynames {

std::string getRandomName(Runtime& rt) {
    static constexpr const char* kFirst[] = {"Taco", "Giraffe", "Sponge", "Star", "Rooster", "Cheese"};
    static constexpr const char* kSecond[] = {"Monkey", "Nacho", "Surfer"};
    pf::Random& random = *rt.services().random;
    const int a = random.range(1, 6);
    const int b = random.range(1, 3);
    return std::string(kFirst[a - 1]) + " " + kSecond[b - 1];
}

}  // namespace dd::bakerynames
