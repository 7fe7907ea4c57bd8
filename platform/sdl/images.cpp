/*
 * Maps picture names to files in the asset folder and finds their sizes in content units. A name
 * goes through the suffix rule and the folder join, then an existence check whose hits are
 * remembered; the result is either a path to load or, for sizes, a file whose header is read.
 * Sizes are remembered by the plain name once found, while misses are looked up again on each
 * call. Decoding ahead of time is left to the preloader when one is set.
 */
#include "platform/sdl/images.h"

#include <SDL2/SDL_image.h>

#include <array>
#include <fstream>

namespace pf::sdl {

std::string withSuffix(const std::string& file, const std::string& suffix) {
    if (suffix.empty()) return file;
    size_t slash = file.find_last_of('/');
    size_t dot = file.find_last_of('.');
    // A dot in a folder name is not an extension: "ui.v2/cookie" with "@2x" becomes
    // "ui.v2/cookie@2x".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return file + suffix;
    return file.substr(0, dot) + suffix + file.substr(dot);
}

bool pngSize(const std::filesystem::path& path, int& w, int& h) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 24> head{};
    // These 24 bytes reach just past the width and height, so no pixels are read; a shorter file
    // fails here.
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return false;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (int i = 0; i < 8; ++i)
        if (head[static_cast<size_t>(i)] != kSignature[i]) return false;
    if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return false;
    auto be32 = [&](size_t at) {
        // Big-endian: the bytes 00 00 01 2C give 300. A value with the top bit set turns negative
        // and is refused by the check below.
        return static_cast<int>((static_cast<unsigned>(head[at]) << 24) | (head[at + 1] << 16) |
                                (head[at + 2] << 8) | head[at + 3]);
    };
    w = be32(16);
    h = be32(20);
    return w > 0 && h > 0;
}

AssetImageInfo::AssetImageInfo(std::filesystem::path assetDir) : assetDir_(std::move(assetDir)) {}

bool AssetImageInfo::exists(const std::filesystem::path& p) {
    auto it = exists_.find(p);
    if (it != exists_.end()) return it->second;
    // Only finds are kept: a picture written later (a saved capture) must still be found.
    std::error_code ec;
    // The error code overload does not throw; a path that cannot be examined counts as not there.
    bool found = std::filesystem::is_regular_file(p, ec);
    if (found) exists_.emplace(p, true);
    return found;
}

std::filesystem::path AssetImageInfo::inAssets(const std::string& name) const {
    std::filesystem::path p(name);
    return p.is_absolute() ? p : assetDir_ / p;
}

std::filesystem::path AssetImageInfo::resolve(const std::string& file, const std::string& suffix) {
    if (file.empty()) return {};
    if (!suffix.empty()) {
        std::filesystem::path variant = inAssets(withSuffix(file, suffix));
        if (exists(variant)) return variant;
    }
    std::filesystem::path one = inAssets(file);
    return exists(one) ? one : std::filesystem::path{};
}

void AssetImageInfo::expect(const std::string& file, const char* suffix, const std::string& use, bool soon) {
    // An unfound picture is passed on as an empty path, and a null suffix means the plain file.
    if (preloader_) preloader_->request(resolve(file, suffix ? suffix : ""), soon, use);
}

bool AssetImageInfo::naturalSize(const std::string& file, double& w, double& h) {
    auto it = sizes_.find(file);
    if (it == sizes_.end()) {
        Size size;
        // The first usable file wins, the plain one before the variants. A 96 by 64 "@2x" file
        // alone gives 48 by 32.
        for (auto [suffix, scale] : {std::pair<const char*, double>{"", 1}, {"@2x", 2}, {"@4x", 4}}) {
            std::filesystem::path p = inAssets(withSuffix(file, suffix));
            if (file.empty() || !exists(p)) continue;
            int pw = 0, ph = 0;
            if (!pngSize(p, pw, ph)) {
                // Not a PNG: let SDL_image decode it once for its size.
                SDL_Surface* s = IMG_Load(p.string().c_str());
                // A file that cannot be decoded is passed over, and the next variant gets its
                // chance.
                if (!s) continue;
                pw = s->w;
                ph = s->h;
                SDL_FreeSurface(s);
            }
            size = Size{true, pw / scale, ph / scale};
            break;
        }
        // Leaves w and h untouched and remembers nothing, so a picture that appears later is still
        // found. A size once found stays, even if the file is rewritten.
        if (!size.found) return false;
        it = sizes_.emplace(file, size).first;
    }
    w = it->second.w;
    h = it->second.h;
    return true;
}

}  // namespace pf::sdl
