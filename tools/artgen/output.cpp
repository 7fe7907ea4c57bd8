// PNG encoding and change-aware writes.
#include "output.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace artgen {

namespace {
// Cairo hands over the PNG in pieces, and closure carries the string that encodePng passed in.
cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}
}  // namespace

std::string encodePng(cairo_surface_t* surface) {
    std::string out;
    cairo_surface_flush(surface);
    cairo_surface_write_to_png_stream(surface, appendToString, &out);
    return out;
}

// Returns true for an unchanged file as well as a written one; unchanged files keep their
// modification time.
bool writeIfChanged(const std::string& path, const std::string& bytes) {
    namespace fs = std::filesystem;
    // The error code keeps the filesystem calls from throwing. A folder that could not be created
    // shows up when the temporary file fails to open.
    std::error_code ec;
    fs::path p(path);
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (old == bytes) return true;
        }
    }
    // Written beside and renamed, so a reader never sees half a picture.
    std::string tmp = path + ".tmp";
    {
        // The block closes the stream before the rename, so buffered bytes are written out first.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    fs::rename(tmp, path, ec);
    return !ec;
}

}  // namespace artgen
