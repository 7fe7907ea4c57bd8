// Where the offscreen screenshots of the tests find their pictures and where they are written:
// build/screenshots/, beside the generated assets, for a reviewer to look at.
#pragma once

#include <cstdlib>
#include <filesystem>

namespace dd::test {

#ifdef DD_DEFAULT_ASSET_DIR
inline std::filesystem::path assetDir() {
    const char* env = std::getenv("DD_ASSET_DIR");
    return env && *env ? std::filesystem::path(env) : std::filesystem::path(DD_DEFAULT_ASSET_DIR);
}

inline std::filesystem::path shotDir() {
    return std::filesystem::path(DD_DEFAULT_ASSET_DIR).parent_path() / "screenshots";
}
#endif

}  // namespace dd::test
