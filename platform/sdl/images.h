// Where pictures come from: files under the asset folder, with "@2x" and "@4x" variants for
// the larger content scales, and their natural sizes for images created without a size.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/backend.h"
#include "platform/sdl/preloader.h"

namespace pf::sdl {

// "Cookie.png" + "@2x" -> "Cookie@2x.png"; a name without an extension gets the suffix at its end.
std::string withSuffix(const std::string& file, const std::string& suffix);

// Width and height of a PNG read from its header; false when the file is not a readable PNG.
bool pngSize(const std::filesystem::path& path, int& w, int& h);

class AssetImageInfo : public pf::ImageInfo {
public:
    explicit AssetImageInfo(std::filesystem::path assetDir);

    const std::filesystem::path& assetDir() const { return assetDir_; }
    // The file to open for a picture at a content scale's suffix: the variant when it
    // exists, else the 1x file; empty when neither exists. Absolute names are kept as given.
    std::filesystem::path resolve(const std::string& file, const std::string& suffix);
    // A 1x picture's size; without one, a variant's size divided by its scale.
    bool naturalSize(const std::string& file, double& w, double& h) override;
    // With a preloader, the picture's file starts being decoded on its workers for `use` (a
    // tone of it; for a picture drawn soon rather than now, when they have room).
    void expect(const std::string& file, const char* suffix, const std::string& use, bool soon = false);
    void usePreloader(Preloader* p) { preloader_ = p; }
    // The decoded pixels of a resolved file for `use`, when the preloader read them (null otherwise).
    SDL_Surface* takeDecoded(const std::filesystem::path& path, const std::string& use) {
        return preloader_ ? preloader_->take(path, use) : nullptr;
    }

private:
    bool exists(const std::filesystem::path& p);
    std::filesystem::path inAssets(const std::string& name) const;
    std::filesystem::path assetDir_;
    std::map<std::filesystem::path, bool> exists_;
    struct Size {
        bool found = false;
        double w = 0, h = 0;
    };
    std::map<std::string, Size> sizes_;
    Preloader* preloader_ = nullptr;
};

}  // namespace pf::sdl
