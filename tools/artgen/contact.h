// The review sheet: every generated picture at 1x and @2x with its name, and every image sheet
// at @2x with each frame's number and name.
#pragma once

#include <string>
#include <vector>

#include "manifest.h"

namespace artgen {

bool makeContactSheet(const Manifest& m, const std::string& assetDir, const std::string& outFile, const std::string& filter,
                      std::vector<std::string>& warnings);

}  // namespace artgen
