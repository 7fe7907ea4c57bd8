// A dump of what is on screen: every visible display object with its kind, name, text,
// content-space bounds and the alpha it is drawn with. Tests and the harness's --dump read it.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace pf {

class Engine;

// Objects hidden by isVisible (their own or an ancestor's) are left out; alpha-0 ones stay
// in, with their alpha, since they can still take touches.
nlohmann::json dumpTree(Engine& engine);
bool writeDump(Engine& engine, const std::string& path);

}  // namespace pf
