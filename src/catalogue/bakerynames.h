// Random bakery names (`bakerynames`): two words drawn from short lists, 18 names in all.
#pragma once

#include <string>

#include "core/runtime.h"

namespace dd::bakerynames {

std::string getRandomName(Runtime& rt);

}  // namespace dd::bakerynames
