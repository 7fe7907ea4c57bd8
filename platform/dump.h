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
// A dump (or any JSON) as the text written to its file, invalid UTF-8 in its texts replaced.
std::string jsonText(const nlohmann::json& j);
// Writes that text to a file; false when the file could not be written.
bool writeJsonFile(const nlohmann::json& j, const std::string& path);

}  // namespace pf
