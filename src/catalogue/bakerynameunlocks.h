// Secret bakery names (`bakerynameunlocks`): naming the bakery with one of 32 secret words
// unlocks the matching theme, as if bought. The locked theme's hint on the Themes screen is
// the riddle that leads to the word.
#pragma once

#include <string_view>
#include <vector>

#include "core/runtime.h"

namespace dd::bakerynameunlocks {

struct SecretWord {
    std::string_view word;   // upper case
    std::string_view theme;  // key of the theme list
};
const std::vector<SecretWord>& secretWords();

// True when the name, upper-cased (a to z only), is exactly a secret word, after granting its
// theme: BoughtTheme<theme> saved as 1, the theme record owned, the achievement Theme<theme>
// unlocked. False with nothing changed otherwise. A repeat grants again, to the same effect.
bool checkName(Runtime& rt, std::string_view name);

}  // namespace dd::bakerynameunlocks
