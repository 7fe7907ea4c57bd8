// Writing generated files: PNG encoding to memory and writes that leave an unchanged file
// alone, so a rebuild touches only what really changed.
#pragma once

#include <cairo.h>

#include <string>

namespace artgen {

std::string encodePng(cairo_surface_t* surface);
// Writes bytes to path (creating folders); returns false on a failure to write.
bool writeIfChanged(const std::string& path, const std::string& bytes);

}  // namespace artgen
