/*
 * Compares a typed bakery name with a fixed word list and, on a match, grants the theme in three
 * places: the save store, the theme record in memory and the achievement flag.
 */
#include "catalogue/bakerynameunlocks.h"

#include <string>

#include "catalogue/achievementmanager.h"
#include "catalogue/themelist.h"
#include "core/settings.h"

namespace dd::bakerynameunlocks {

const std::vector<SecretWord>& secretWords() {
    static const std::vector<SecretWord> words = {
        {"CHRISTMAS", "Christmas1"}, {"HALLOWEEN", "Halloween"},  {"THANKSGIVING", "Thanksgiving"},
        {"EASTER", "Easter"},        {"CAT", "Cat"},              {"SPRING", "Spring"},
        {"NINJA", "Ninja"},          {"CLOWN", "Clown"},          {"BLUEPRINT", "Blueprint"},
        {"VALENTINE", "Valentine"},  {"INVISIBLE", "Invisible"},  {"DARKNESS", "InvisibleDark"},
        {"LUNASTEP", "Astronaut"},   {"BIRTHDAY", "Birthday"},    {"KNIGHT", "Knight"},
        {"PIRATE", "Pirate"},        {"SCHOOL", "School"},        {"PHARAOH", "Egypt"},
        {"PATRICK", "Leprechaun"},   {"CANDY", "Candy"},          {"ALIEN", "Alien"},
        {"PHANTOM", "Phantom"},      {"STIG", "Stig"},            {"WITCH", "Witch"},
        {"SUPERHERO", "Superhero"},  {"LITTLEFOOT", "Dinosaur"},  {"MONSTER", "Monster"},
        {"DOG", "Doge"},             {"HILLTUMBLE", "Turny"},     {"MYSTIC", "Mystic"},
        {"VALOR", "Valor"},          {"INSTINCT", "Instinct"},
    };
    return words;
}

// The whole name must match, with no trimming: "cat" becomes "CAT" and matches, while "cat " or
// "my cat" does not.
bool checkName(Runtime& rt, std::string_view name) {
    // Only a to z change case: accented and other letters stay as typed, so they never match.
    std::string upper(name);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');

    for (const SecretWord& w : secretWords()) {
        if (upper != w.word) continue;
        const std::string theme(w.theme);
        // The theme key, not the typed word, forms the saved names: "DOG" saves BoughtThemeDoge
        // and unlocks ThemeDoge.
        settings::saveVar(rt, "BoughtTheme" + theme, 1);
        // Updates the loaded record so that it agrees with the save. A theme without a record
        // still gets its saved flag and achievement.
        if (themeList::ThemeRecord* record = themeList::find(rt, theme)) record->bought = 1;
        achievementmanager::unlockAchievement(rt, "Theme" + theme);
        return true;
    }
    return false;
}

}  // namespace dd::bakerynameunlocks
