/*
 * Turns a secret's number into a card definition. A fixed table holds what differs between the
 * secrets, cardOf copies one entry into the fields the shared card code reads, and create passes
 * the result on to be built. The band across the top and the close callback are left at their
 * defaults, so these cards have neither.
 */
#include "collections/hiddensecretanimation.h"

#include <array>
#include <stdexcept>
#include <string>

namespace dd::hiddensecretanimation {
namespace {

using spritemanager::Sheet;

struct Member {
    hiddencard::Picture picture;
    hiddencard::Line first, second;
    const char* question;
    const char* shared;
};

// The order is the numbering: entry 0 is secret 1. Raising kCount without adding an entry would
// leave null text pointers, from which cardOf cannot make strings.
const std::array<Member, kCount>& members() {
    static const std::array<Member, kCount> table{{
        {{"Buildings_smalloven", Sheet::Structures, 60},
         {"The SMALL OVEN", 24},
         {"is now available!", 20},
         "You found a hidden structure! Show it off!",
         "I found a hidden structure in <handle>! AWESOME!"},
        {{"Cookie_funky", Sheet::Cookie2, 90},
         {"The FUNKY COOKIE", 24},
         {"is now available!", 20},
         "You found a hidden structure! Show it off!",
         "I found a hidden cookie in <handle>! AWESOME!"},
        {{"Cookie_chocolatechip", Sheet::Cookie2, 90},
         {"The PIXEL THEME is toggled", 20},
         {"by tapping the top left corner!", 16},
         "You found a hidden structure! Show it off!",
         "I found a hidden theme in <handle>! AWESOME!"},
        {{"Themes_alien", std::nullopt, 90},
         {"The ALIEN THEME", 20},
         {"is now available!", 16},
         "You found a secret theme! Show it off!",
         "I found a secret alien theme in <handle>! AWESOME!"},
    }};
    return table;
}

}  // namespace

hiddencard::CardDef cardOf(int n) {
    // Checked before the subtraction, so 0 throws instead of wrapping round to a huge index; 4
    // reads entry 3.
    if (n < 1 || n > kCount) throw std::out_of_range("no secret card " + std::to_string(n));
    const Member& m = members()[static_cast<std::size_t>(n - 1)];
    return hiddencard::CardDef{.moduleName = "hiddensecretanimation" + std::to_string(n),
                               .title = "SECRET FOUND!",
                               .picture = m.picture,
                               .first = m.first,
                               .second = m.second,
                               .share = hiddencard::Share{.question = m.question, .text = m.shared}};
}

hiddencard::Card& create(Runtime& rt, int n) { return hiddencard::create(rt, cardOf(n)); }

}  // namespace dd::hiddensecretanimation
