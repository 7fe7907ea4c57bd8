/*
 * Turns stored setting text into numbers and booleans, giving the caller's fallback when a name is
 * absent or its text does not fit.
 */
#include "platform/services.h"

#include <cstdlib>

namespace pf {

double Config::getNumber(const std::string& name, double fallback) const {
    auto it = values_.find(name);
    if (it == values_.end()) return fallback;
    char* end = nullptr;
    double v = std::strtod(it->second.c_str(), &end);
    // The whole text must parse: "12" gives 12, "12px" the fallback.
    return (end && *end == '\0' && end != it->second.c_str()) ? v : fallback;
}

bool Config::getBool(const std::string& name, bool fallback) const {
    auto it = values_.find(name);
    if (it == values_.end()) return fallback;
    const std::string& v = it->second;
    if (v == "1" || v == "true" || v == "yes" || v == "on") return true;
    if (v == "0" || v == "false" || v == "no" || v == "off") return false;
    return fallback;
}

}  // namespace pf
