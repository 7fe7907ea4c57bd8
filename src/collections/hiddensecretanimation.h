// The four secret cards (`hiddensecretanimation1` to `hiddensecretanimation4`): each announces a
// hidden structure, dessert or theme and offers a share; they write nothing and unlock nothing.
// Only their close picture closes them.
#pragma once

#include "collections/hiddencard.h"
#include "core/runtime.h"

namespace dd::hiddensecretanimation {

inline constexpr int kCount = 4;

// The card of secret n (1 to 4), as `new` of hiddensecretanimation<n> builds it.
[[nodiscard]] hiddencard::CardDef cardOf(int n);
// `new`: builds and shows the card of secret n (its argument is ignored, as the modules' is).
hiddencard::Card& create(Runtime& rt, int n);

}  // namespace dd::hiddensecretanimation
