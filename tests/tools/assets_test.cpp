// The generated assets as the game will load them: image-sheet frame tables in the game's
// orders, pictures at three densities, the bitmap font's metrics, and sound files that the
// mixer plays. Also runs the generators on a small manifest to pin determinism and warnings.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "support/testgame.h"

namespace fs = std::filesystem;

namespace {

// Gives an empty path when DD_ASSET_DIR is unset or blank. Each test checks for that with empty()
// before touching the disk and then skips, so a build without generated assets reports skips, not
// failures.
fs::path assetDir() {
    const char* env = std::getenv("DD_ASSET_DIR");
    return env ? fs::path(env) : fs::path();
}

// The generators are built next to the assets (build/tools beside build/assets).
fs::path toolPath(const char* name) { return assetDir().parent_path() / "tools" / name; }

// Strips the file name, then tools, then tests from this source file's own path. Moving the file
// to another depth changes what the three parent_path() calls reach, and the manifest would no
// longer be found.
fs::path sourceRoot() { return fs::path(__FILE__).parent_path().parent_path().parent_path(); }

// A macro and not a function because GTEST_SKIP() returns from the function it stands in: inside a
// helper it would leave only the helper and the test body would run on. One sheet's frame table
// serves as the sign that the folder holds assets.
#define REQUIRE_ASSETS()                                                     \
    if (assetDir().empty() || !fs::exists(assetDir() / "0CookieSheet.json")) { \
        GTEST_SKIP() << "DD_ASSET_DIR does not point at generated assets";     \
    }

// Binary mode keeps the bytes as they are on disk, which the header parsers and the byte
// comparisons rely on. A file that cannot be opened reads as an empty string: pngSize then gives
// {0, 0}, parseWav a blank Wav, and readJson throws a parse error.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

nlohmann::json readJson(const fs::path& p) { return nlohmann::json::parse(readFile(p)); }

// Width and height from a PNG's header; {0, 0} when the file is not a PNG.
std::pair<int, int> pngSize(const fs::path& p) {
    std::string b = readFile(p);
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then 4 each for width and height. The check also keeps the reads at offsets 16 and 20 inside
    // the string.
    if (b.size() < 24 || b.compare(1, 3, "PNG") != 0) return {0, 0};
    // PNG stores its numbers with the high byte first, so the bytes 00 00 02 00 give 2 << 8 = 512.
    // The casts matter where char is signed: a byte of 0x80 or more would otherwise spread its
    // sign over the higher bits.
    auto be = [&](std::size_t o) {
        return (static_cast<unsigned char>(b[o]) << 24) | (static_cast<unsigned char>(b[o + 1]) << 16) |
               (static_cast<unsigned char>(b[o + 2]) << 8) | static_cast<unsigned char>(b[o + 3]);
    };
    return {static_cast<int>(be(16)), static_cast<int>(be(20))};
}

// What one sheet must look like at single density. The margin does double duty: it is the exact
// distance of the nearest frames from the left and top edges, and the least gap between two
// frames.
struct SheetCase {
    const char* sheet;
    int width, height, frames, margin;
    std::vector<std::pair<const char*, int>> pinned;  // frame name -> 1-based index
};

// Built on the first call and shared by the frame order test and the rectangle test, so a new
// sheet added here is checked by both. The rectangle test also needs its frame size in
// expectedSize, which otherwise falls through to 50 by 50.
const std::vector<SheetCase>& sheetCases() {
    static const std::vector<SheetCase> cases = {
        {"0CookieSheet", 512, 512, 49, 8, {{"Donut_cookiesncreme", 1}, {"Donut_walnutcarrot", 22}, {"Pastry_almondtart", 23}, {"Pastry_whitechocolate", 49}}},
        {"1CookieSheet", 512, 512, 49, 8, {{"Cookie_emoji", 1}, {"Cookie_mystery", 17}, {"Cookie_rainbowfull", 23}, {"Donut_coffeecaramel", 49}}},
        {"2CookieSheet", 512, 512, 49, 8, {{"Brownie_toastedcoconut", 1}, {"Cake_almondmocha", 5}, {"Cookie_chocolatechip", 45}, {"Cookie_eaten", 49}}},
        {"3CookieSheet", 256, 512, 15, 8, {{"Brownie_applecrunch", 1}, {"Brownie_smores", 15}}},
        {"0StructUpgrades", 512, 512, 57, 8, {{"Structs_alienlabwhite", 1}, {"Structs_bakerwhite", 2}, {"Structs_wellwhite", 40}, {"circle-brightblue", 41}, {"circle-gold", 46}, {"circle-violet", 57}}},
        {"GameUpgradesSheet", 512, 512, 52, 8, {{"GameUpgrades_autocollector", 1}, {"GameUpgrades_dailygift", 11}, {"GameUpgrades_structuresale", 45}, {"GameUpgrades_videoboost", 52}}},
        {"EpicUpgradesSheet", 512, 512, 34, 8, {{"GameUpgrades_atomic", 1}, {"GameUpgrades_structuresale", 29}, {"GameUpgrades_warranty", 34}}},
        {"StructureSheet", 512, 512, 48, 8, {{"Struct_4dprinter", 1}, {"Struct_farm", 14}, {"Struct_well", 48}}},
        {"ShowcaseSheet", 512, 512, 33, 8, {{"Showcase_apron", 1}, {"Showcase_recipe", 25}, {"Showcase_vanillaextract", 33}}},
        {"TorchSheet", 128, 64, 3, 2, {{"Torch1", 1}, {"Torch2", 2}, {"Torch3", 3}}},
    };
    return cases;
}

TEST(ImageSheets, FrameTablesFollowTheGamesOrderAndCounts) {
    REQUIRE_ASSETS();
    for (const auto& c : sheetCases()) {
        SCOPED_TRACE(c.sheet);
        auto j = readJson(assetDir() / (std::string(c.sheet) + ".json"));
        EXPECT_EQ(j["sheetContentWidth"], c.width);
        EXPECT_EQ(j["sheetContentHeight"], c.height);
        const auto& frames = j["frames"];
        // An ASSERT, so a wrong count ends the whole test here and the later sheets are not looked
        // at. The EXPECT checks around it let the loop go on.
        ASSERT_EQ(static_cast<int>(frames.size()), c.frames);
        std::map<std::string, int> index;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            std::string name = frames[i]["name"];
            // emplace leaves an existing entry alone and reports false in second, which is how a
            // repeated name shows. The + 1 turns the array position into the 1-based index that
            // the pinned values use.
            EXPECT_TRUE(index.emplace(name, static_cast<int>(i) + 1).second) << name << " stands twice";
            if (i > 0) {
                // std::string compares byte by byte, so capitals sort before small letters: in
                // 0StructUpgrades, Structs_wellwhite is frame 40 and circle-brightblue follows as
                // 41. A sort that ignored case would put the circles first and shift every index.
                EXPECT_LT(frames[i - 1]["name"].get<std::string>(), name) << "byte order broken at " << name;
            }
        }
        // A pinned name that the sheet lacks is inserted by index[name] with the value 0. Since
        // indexes start at 1, that shows up as a failed comparison and not as an exception.
        for (const auto& [name, expected] : c.pinned) EXPECT_EQ(index[name], expected) << name;
    }
}

TEST(ImageSheets, RectanglesKeepTheirSizesInsideTheContentWithoutOverlap) {
    REQUIRE_ASSETS();
    // Structures whose Structs_ frames are 40 by 40; the other Structs_ frames are 50 by 50. The
    // keys are bare names, without the prefix and the colour word that expectedSize cuts off.
    const std::set<std::string> small = {"alienlab", "baker", "cloner", "cookiecutter", "darkmatter", "dimensionprinter", "dispenser",
                                         "mine", "nanotech", "robot", "smalloven", "storm", "sun", "temple", "timemachine", "train",
                                         "tree", "volcano", "vortex", "well"};
    auto expectedSize = [&](const std::string& sheet, const std::string& name) -> std::pair<int, int> {
        if (sheet.find("CookieSheet") != std::string::npos || sheet == "ShowcaseSheet") return {60, 60};
        if (sheet == "StructureSheet") return {45, 45};
        if (sheet == "TorchSheet") return {31, 60};
        if (sheet == "GameUpgradesSheet") return name == "GameUpgrades_dailygift" ? std::pair{60, 60} : std::pair{50, 50};
        if (sheet == "EpicUpgradesSheet") return {50, 50};
        if (name.rfind("Structs_", 0) == 0) {
            // Drops the 8 characters of "Structs_" and the last 5, the length of "white".
            // Structs_bakerwhite has 18 characters, so 18 - 8 - 5 = 5 are kept from position 8,
            // giving "baker", which is in the small set. A colour word of another length would
            // leave a key that matches nothing.
            std::string key = name.substr(8, name.size() - 8 - 5);
            return small.count(key) ? std::pair{40, 40} : std::pair{50, 50};
        }
        return {50, 50};
    };
    for (const auto& c : sheetCases()) {
        SCOPED_TRACE(c.sheet);
        auto frames = readJson(assetDir() / (std::string(c.sheet) + ".json"))["frames"];
        // Starts above any coordinate a 512-pixel sheet can hold, so the first frame always
        // replaces it.
        int minX = 1 << 20, minY = 1 << 20;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const auto& a = frames[i];
            int x = a["x"], y = a["y"], w = a["width"], h = a["height"];
            auto [ew, eh] = expectedSize(c.sheet, a["name"]);
            EXPECT_EQ(w, ew) << a["name"];
            EXPECT_EQ(h, eh) << a["name"];
            EXPECT_GE(x, 0);
            EXPECT_GE(y, 0);
            EXPECT_LE(x + w, c.width) << a["name"];
            EXPECT_LE(y + h, c.height) << a["name"];
            minX = std::min(minX, x);
            minY = std::min(minY, y);
            // Starting at i + 1 compares each pair once and never a frame with itself.
            for (std::size_t k = i + 1; k < frames.size(); ++k) {
                const auto& b = frames[k];
                // Being a full margin apart along one axis is enough. With a margin of 8, a frame
                // at x = 8 that is 60 wide ends at 68, so a neighbour in the same row must start
                // at 76 or later.
                int bx = b["x"], by = b["y"], bw = b["width"], bh = b["height"];
                // Neighbours keep the sheet's gap between them.
                bool apart = x + w + c.margin <= bx || bx + bw + c.margin <= x || y + h + c.margin <= by || by + bh + c.margin <= y;
                EXPECT_TRUE(apart) << a["name"] << " and " << b["name"] << " overlap or touch";
            }
        }
        // Equality, not a lower bound: some frame must start exactly at the margin on each axis.
        // Together with the minimum this also proves that no frame lies closer to the left or top
        // edge. On the right and bottom only the content size is enforced.
        EXPECT_EQ(minX, c.margin);
        EXPECT_EQ(minY, c.margin);
    }
}

TEST(ImageSheets, EveryDessertStandsInExactlyOneCookieSheet) {
    REQUIRE_ASSETS();
    // Counts each name over all four sheets. The map keeps its keys in byte order, which the
    // checks on the overall order further down depend on.
    std::map<std::string, int> seen;
    std::map<std::string, int> categories;
    for (int n = 0; n < 4; ++n) {
        const auto sheet = readJson(assetDir() / (std::to_string(n) + "CookieSheet.json"));
        for (const auto& f : sheet["frames"]) {
            std::string name = f["name"];
            ++seen[name];
            // The category is what stands before the first underscore, so Cookie_emoji counts as
            // Cookie.
            ++categories[name.substr(0, name.find('_'))];
        }
    }
    // The totals agree in two ways: 15 + 3 * 49 = 162 by sheet, and 56 + 30 + 30 + 19 + 27 = 162
    // by category. Adding a dessert means changing this number, its category's count and the frame
    // counts and indexes in sheetCases.
    EXPECT_EQ(seen.size(), 162u);
    for (const auto& [name, count] : seen) EXPECT_EQ(count, 1) << name;
    EXPECT_EQ(categories["Cookie"], 56);
    EXPECT_EQ(categories["Donut"], 30);
    EXPECT_EQ(categories["Cake"], 30);
    EXPECT_EQ(categories["Brownie"], 19);
    EXPECT_EQ(categories["Pastry"], 27);
    // The first 15 names in byte order fill sheet 3, then sheets 2, 1 and 0 take 49 each.
    std::vector<std::string> all;
    // The positions checked below are where each sheet begins: 0, 15, 15 + 49 = 64 and 64 + 49 =
    // 113. Those names are the ones pinned to index 1 for sheets 3, 2, 1 and 0 in sheetCases.
    for (const auto& [name, count] : seen) all.push_back(name);
    EXPECT_EQ(all[0], "Brownie_applecrunch");
    EXPECT_EQ(all[15], "Brownie_toastedcoconut");
    EXPECT_EQ(all[64], "Cookie_emoji");
    EXPECT_EQ(all[113], "Donut_cookiesncreme");
}

TEST(Pictures, EveryPictureAndSheetExistsAtThreeDensities) {
    REQUIRE_ASSETS();
    // Read from the source tree, not from the asset folder, so what was generated is held against
    // what was asked for.
    auto manifest = readJson(sourceRoot() / "assets" / "manifest.json");
    // Takes the single-density size and multiplies it, so a 512 by 512 sheet must be 2048 by 2048
    // at @4x. A missing picture needs no check of its own: pngSize gives {0, 0}, which does not
    // match.
    auto check = [&](const std::string& base, int w, int h) {
        const std::pair<const char*, int> densities[] = {{"", 1}, {"@2x", 2}, {"@4x", 4}};
        for (const auto& [suffix, scale] : densities) {
            auto size = pngSize(assetDir() / (base + suffix + ".png"));
            EXPECT_EQ(size, std::make_pair(w * scale, h * scale)) << base << suffix;
        }
    };
    // Keeps the loops below from passing on nothing: a missing or nearly empty list would
    // otherwise check no pictures and succeed.
    ASSERT_GT(manifest["pictures"].size(), 100u);
    for (const auto& p : manifest["pictures"]) check(p["name"], p["size"][0], p["size"][1]);
    for (const auto& s : manifest["sheets"]) check(s["name"], s["content"][0], s["content"][1]);
    // A few names the game loads as plain files, among them the pressed pictures of buttons.
    for (const char* name : {"Cookie_chocolatechip", "LoadingScreen", "GameButtons_back", "GameButtons_backdown", "GenericButton",
                             "GenericButtondown", "GenericButtonRed", "Upgrade_background", "Collectibles/Collectible_airplane",
                             "bakery-orvane", "League_master", "MasteryStar_purple", "Milk_glowing"})
        EXPECT_TRUE(fs::exists(assetDir() / (std::string(name) + ".png"))) << name;
}

TEST(BitmapFont, MetricsAtEachDensityMatchTheGamesData) {
    REQUIRE_ASSETS();
    struct Case {
        const char* file;
        int lineHeight, base, spaceAdvance;
        int bang[4];   // width, height, xadvance, xoffset
        int bangY;
        int comma[4];
        int commaY;
        int scale;
    };
    // The larger densities are not multiples of the first. The exclamation mark is 6, 8 and 14
    // wide and its vertical offset is -1, 0 and 3, so each row has to be written out and cannot be
    // computed from the 1x one.
    const Case cases[] = {{"mainfont", 20, 15, 6, {6, 18, 7, 3}, -1, {6, 8, 6, 1}, 11, 1},
                          {"mainfont@2x", 40, 30, 13, {8, 32, 14, 5}, 0, {10, 14, 11, 2}, 22, 2},
                          {"mainfont@4x", 80, 60, 27, {14, 60, 28, 9}, 3, {16, 24, 22, 4}, 46, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        auto j = readJson(assetDir() / (std::string(c.file) + ".json"));
        EXPECT_EQ(j["info"]["lineHeight"], c.lineHeight);
        EXPECT_EQ(j["info"]["base"], c.base);
        const auto& frames = j["frames"];
        // One frame for each printable ASCII code from 32 to 126, which makes 95. The fixed
        // positions used below, such as frames[44 - 32] for the comma, rest on this, hence the
        // ASSERT.
        ASSERT_EQ(frames.size(), 95u);
        // The mapping leads from a character code to a 1-based frame number, code - 31: 65 gives
        // 34 and 126 gives 95. The frames array here is 0-based, so the same A is frames[65 - 32].
        EXPECT_EQ(j["mapping"]["32"], 1);
        EXPECT_EQ(j["mapping"]["65"], 34);
        EXPECT_EQ(j["mapping"]["126"], 95);
        EXPECT_FALSE(j.contains("kernings"));
        // The space has no pixels, only an advance, and sits on the baseline: its yoffset equals
        // the font's base.
        const auto& space = frames[0];
        EXPECT_EQ(space["id"], 32);
        EXPECT_EQ(space["width"], 0);
        EXPECT_EQ(space["xadvance"], c.spaceAdvance);
        EXPECT_EQ(space["yoffset"], c.base);
        const auto& bang = frames[1];
        EXPECT_EQ(bang["width"], c.bang[0]);
        EXPECT_EQ(bang["height"], c.bang[1]);
        EXPECT_EQ(bang["xadvance"], c.bang[2]);
        EXPECT_EQ(bang["xoffset"], c.bang[3]);
        EXPECT_EQ(bang["yoffset"], c.bangY);
        const auto& comma = frames[44 - 32];
        EXPECT_EQ(comma["width"], c.comma[0]);
        EXPECT_EQ(comma["height"], c.comma[1]);
        EXPECT_EQ(comma["xadvance"], c.comma[2]);
        EXPECT_EQ(comma["xoffset"], c.comma[3]);
        EXPECT_EQ(comma["yoffset"], c.commaY);
        // Each density's picture holds its own rectangles: not a scaled copy of the 1x one.
        auto [pw, ph] = pngSize(assetDir() / (std::string(c.file) + ".png"));
        // pngSize gives 0 for a missing or unreadable picture, and every rectangle check below
        // would then fail with a misleading message.
        ASSERT_GT(pw, 0);
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const auto& g = frames[i];
            EXPECT_EQ(g["id"], static_cast<int>(i) + 32);
            EXPECT_EQ(g["sourceX"], 0);
            EXPECT_EQ(g["sourceWidth"], g["width"]);
            EXPECT_LE(g["x"].get<int>() + g["width"].get<int>(), pw);
            EXPECT_LE(g["y"].get<int>() + g["height"].get<int>(), ph);
            // Frame 0 is the space, the one glyph allowed to have no width.
            if (i > 0) {
                EXPECT_GT(g["width"].get<int>(), 0) << "code " << i + 32;
            }
        }
        EXPECT_GE(frames[65 - 32]["height"].get<int>(), 10 * c.scale) << "a capital A is taller than this";
    }
}

// The zeros double as the failure result: parseWav has no error value, so callers notice a bad
// file because a zero channel count, data size or peak misses what they expect.
struct Wav {
    int channels = 0, rate = 0, bits = 0;
    std::size_t dataBytes = 0;
    int peak = 0;
};

Wav parseWav(const std::string& b) {
    Wav w;
    // Accepts only the plain layout with a 44-byte header: a 16-byte format block and the data
    // block right behind it. compare gives 0 on a match, so any nonzero result means a tag
    // differs. A file with another chunk before the data is turned away even if it is valid WAV.
    if (b.size() < 44 || b.compare(0, 4, "RIFF") || b.compare(8, 4, "WAVE") || b.compare(12, 4, "fmt ") || b.compare(36, 4, "data"))
        return w;
    auto u16 = [&](std::size_t o) { return static_cast<unsigned char>(b[o]) | (static_cast<unsigned char>(b[o + 1]) << 8); };
    // WAV numbers have the low byte first. The high half is widened before the shift because u16
    // returns an int, which a value of 0x8000 or more shifted by 16 would overflow.
    auto u32 = [&](std::size_t o) { return static_cast<std::size_t>(u16(o)) | (static_cast<std::size_t>(u16(o + 2)) << 16); };
    if (u16(20) != 1) return w;  // PCM only
    w.channels = u16(22);
    w.rate = static_cast<int>(u32(24));
    w.bits = u16(34);
    w.dataBytes = u32(40);
    // The RIFF size leaves out its own 8-byte prefix and the data size the 44-byte header. Both
    // must match the real length, so a cut-off file or extra bytes at the end give a blank Wav and
    // the fields already filled in are dropped.
    if (u32(4) != b.size() - 8 || w.dataBytes != b.size() - 44) return Wav{};
    // The cast to int16_t brings back the sign, so 0xFFFF counts as -1 and not as 65535. abs works
    // on an int, so -32768 gives 32768 without overflow.
    for (std::size_t o = 44; o + 1 < b.size(); o += 2) w.peak = std::max(w.peak, std::abs(static_cast<int16_t>(u16(o))));
    return w;
}

TEST(Sounds, EveryNamedEffectAndTheMusicAreWavFilesTheMixerPlays) {
    REQUIRE_ASSETS();
    const char* names[] = {"getcookie", "buy", "notenough", "click", "levelup", "opengift", "burstimpact", "burstexplosion", "royalgift",
                           "secretfound", "crit", "woosh", "screenwoosh", "spatula", "timewarpexplode", "timewarpcharge", "camera"};
    auto index = readJson(assetDir() / "Sounds" / "sounds.json");
    // With the lookup of each of the 17 names below, the count makes the match exact: an extra
    // effect in the index fails here, a missing one in the loop.
    ASSERT_EQ(index["effects"].size(), 17u);
    // No sound card is needed to decode: the dummy driver stands in when none is named.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    // The hint has to be set before this call, since SDL chooses its audio driver while starting
    // the audio subsystem.
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    // The mixer must be open before anything is loaded, because Mix_LoadWAV converts samples to
    // the format of the opened device.
    ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
    for (const char* name : names) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(index["effects"].contains(name));
        fs::path file = assetDir() / index["effects"][name].get<std::string>();
        Wav w = parseWav(readFile(file));
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.rate, 44100);
        EXPECT_EQ(w.bits, 16);
        EXPECT_GT(w.dataBytes, 44100u / 50) << "shorter than 20 ms";
        // One second of 16-bit mono at 44100 Hz takes 88200 bytes, so the limit is 264600.
        EXPECT_LT(w.dataBytes, 44100u * 2 * 3) << "longer than 3 s";
        // A 16-bit sample peaks at about 32767, so the loudest one must reach roughly half of full
        // scale.
        EXPECT_GT(w.peak, 16000) << "too quiet";
        // parseWav checks the exact format; this checks separately that the mixer itself accepts
        // the file.
        Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
        EXPECT_NE(chunk, nullptr) << Mix_GetError();
        if (chunk) Mix_FreeChunk(chunk);
    }
    fs::path music = assetDir() / index["music"].get<std::string>();
    Wav w = parseWav(readFile(music));
    EXPECT_GT(w.dataBytes, 44100u * 2 * 20) << "the loop should last at least 20 s";
    // Music goes through Mix_LoadMUS, a different loader from the one for effects, so it needs its
    // own check.
    Mix_Music* m = Mix_LoadMUS(music.string().c_str());
    EXPECT_NE(m, nullptr) << Mix_GetError();
    if (m) Mix_FreeMusic(m);
    // Chunks and music are freed by this point, which has to happen while the mixer is still open.
    // The audio subsystem goes last.
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// ---- the generators on a small manifest ------------------------------------------------------

int run(const std::string& command, const fs::path& log) {
    // Both output streams go to the log, so the tests can search it for warnings wherever the
    // generator prints them. The result is that of std::system, and 0 means success.
    return std::system((command + " >" + log.string() + " 2>&1").c_str());
}

std::map<std::string, std::string> tree(const fs::path& dir) {
    // Keyed by the path relative to the folder, so trees under different roots can be compared
    // with ==, which covers file names and contents at once. Empty folders leave no trace.
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) files[fs::relative(e.path(), dir).string()] = readFile(e.path());
    return files;
}

// Each oddity here is tested: frames listed out of order, a count of 4 for 3 frames, an unknown
// family, an unknown glyph and a name with a subfolder. Colours are given both as palette names
// and as hex values.
const char* kSmallManifest = R"({
 "palette": {"dough": "#dba463", "choc": "#5c3421"},
 "pictures": [
  {"name": "Cookie_test", "size": [30, 30], "family": "cookie", "style": "chips", "colours": ["dough", "choc"]},
  {"name": "Sub/Button_test", "size": [40, 20], "family": "button", "style": "pressed", "colours": ["#4cb84a"]},
  {"name": "Nothing_known", "size": [10, 10], "family": "nosuchfamily"}
 ],
 "sheets": [
  {"name": "TinySheet", "content": [128, 64], "margin": 8, "gap": 8, "count": 4, "frames": [
    {"name": "b_second", "size": [20, 20], "family": "donut", "colours": ["dough", "#f79cbb"]},
    {"name": "a_first", "size": [20, 20], "family": "upgrade", "glyph": "gear", "colours": ["#3d9be0"]},
    {"name": "C_capital", "size": [30, 30], "family": "structure", "glyph": "no-such-glyph", "colours": ["#3d9be0"]}
  ]}
 ]
})";

const std::string kFont = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";

TEST(Generators, ArtgenIsDeterministicAndOnlyWarnsAboutWhatItCannotDraw) {
    if (assetDir().empty() || !fs::exists(toolPath("artgen"))) GTEST_SKIP() << "artgen not built";
    dd::test::TempDir tmp;
    fs::path manifest = tmp.path() / "manifest.json";
    std::ofstream(manifest) << kSmallManifest;
    // The two runs also differ in the number of jobs, 1 and 4, so equal trees show that the output
    // does not depend on how the work is divided. The logs lie beside the output folders, not in
    // them, and so stay out of the file count.
    for (const char* out : {"one", "two"}) {
        std::string cmd = toolPath("artgen").string() + " --manifest " + manifest.string() + " --out " + (tmp.path() / out).string() +
                          " --font " + kFont + " --jobs " + (std::string(out) == "one" ? "1" : "4");
        ASSERT_EQ(run(cmd, tmp.path() / (std::string(out) + ".log")), 0) << readFile(tmp.path() / (std::string(out) + ".log"));
    }
    auto one = tree(tmp.path() / "one"), two = tree(tmp.path() / "two");
    EXPECT_EQ(one.size(), 13u);  // 3 pictures and 1 sheet at 3 densities, and the frame table
    EXPECT_TRUE(one == two) << "two runs gave different bytes";

    // Frames in byte order: capitals first; the missing fourth frame, the unknown family and the
    // unknown glyph are warnings, and the run still succeeds.
    auto table = nlohmann::json::parse(one.at("TinySheet.json"));
    ASSERT_EQ(table["frames"].size(), 3u);
    EXPECT_EQ(table["frames"][0]["name"], "C_capital");
    EXPECT_EQ(table["frames"][1]["name"], "a_first");
    EXPECT_EQ(table["frames"][2]["name"], "b_second");
    // C_capital comes first, at the margin of 8 and 30 wide; after the gap of 8 the next frame
    // starts at 46.
    EXPECT_EQ(table["frames"][1]["x"], 8 + 30 + 8);
    std::string log = readFile(tmp.path() / "one.log");
    EXPECT_NE(log.find("warning: TinySheet: 3 frames listed, 4 expected"), std::string::npos) << log;
    EXPECT_NE(log.find("warning: Nothing_known: no recipe"), std::string::npos) << log;
    EXPECT_NE(log.find("warning: C_capital: unknown glyph"), std::string::npos) << log;
    EXPECT_EQ(pngSize(tmp.path() / "one" / "Sub" / "Button_test@4x.png"), std::make_pair(160, 80));

    // A second run over the same folder leaves every file as it was.
    auto before = fs::last_write_time(tmp.path() / "one" / "Cookie_test.png");
    std::string again = toolPath("artgen").string() + " --manifest " + manifest.string() + " --out " + (tmp.path() / "one").string() +
                        " --font " + kFont;
    ASSERT_EQ(run(again, tmp.path() / "again.log"), 0);
    EXPECT_EQ(fs::last_write_time(tmp.path() / "one" / "Cookie_test.png"), before);
}

// A pastry's style names its shape first; no shape means the plain tart, and a shape the
// generator does not know is a warning and the visible placeholder, like an unknown family.
TEST(Generators, ArtgenDrawsThePastryShapeItsStyleNames) {
    if (assetDir().empty() || !fs::exists(toolPath("artgen"))) GTEST_SKIP() << "artgen not built";
    dd::test::TempDir tmp;
    fs::path manifest = tmp.path() / "manifest.json";
    // The first four entries share size, family and colours, so any difference between their
    // pictures comes from the style alone.
    std::ofstream(manifest) << R"({"pictures": [
      {"name": "Tart", "size": [40, 40], "family": "pastry", "style": "tart", "colours": ["#e2b06a", "#c0304a"]},
      {"name": "NoShape", "size": [40, 40], "family": "pastry", "style": "", "colours": ["#e2b06a", "#c0304a"]},
      {"name": "Berries", "size": [40, 40], "family": "pastry", "style": "tart+berries", "colours": ["#e2b06a", "#c0304a"]},
      {"name": "Eclair", "size": [40, 40], "family": "pastry", "style": "eclair", "colours": ["#e2b06a", "#c0304a"]},
      {"name": "Strudel", "size": [40, 40], "family": "pastry", "style": "strudel+berries"},
      {"name": "NoFamily", "size": [40, 40], "family": "nosuchfamily"}]})";
    ASSERT_EQ(run(toolPath("artgen").string() + " --manifest " + manifest.string() + " --out " + (tmp.path() / "out").string() +
                      " --font " + kFont,
                  tmp.path() / "log"),
              0);
    auto files = tree(tmp.path() / "out");
    ASSERT_EQ(files.size(), 18u);  // six pictures at three densities
    for (const char* density : {"", "@2x", "@4x"}) {
        auto png = [&](const std::string& name) { return files.at(name + density + ".png"); };
        EXPECT_TRUE(png("NoShape") == png("Tart")) << density;
        EXPECT_TRUE(png("Berries") != png("Tart")) << density;
        EXPECT_TRUE(png("Eclair") != png("Tart")) << density;
        // The unknown shape and the unknown family must give identical bytes, so the placeholder
        // may not vary with the picture's name or family.
        EXPECT_TRUE(png("Strudel") == png("NoFamily")) << density;
    }
    std::string log = readFile(tmp.path() / "log");
    EXPECT_NE(log.find("warning: Strudel: unknown pastry shape 'strudel'"), std::string::npos) << log;
    // The colon after the name makes this cover a warning of any kind about these pictures, not
    // only one about the shape.
    for (const char* drawn : {"Tart", "NoShape", "Berries", "Eclair"})
        EXPECT_EQ(log.find(std::string("warning: ") + drawn + ":"), std::string::npos) << log;
}

TEST(Generators, SoundgenIsDeterministic) {
    if (assetDir().empty() || !fs::exists(toolPath("soundgen"))) GTEST_SKIP() << "soundgen not built";
    dd::test::TempDir tmp;
    fs::path manifest = tmp.path() / "sounds.json";
    // With four beats to a bar, 2 bars are 8 beats of half a second at 120 bpm, the 4 seconds or
    // 352800 bytes expected below. The second effect names a recipe that does not exist, to draw
    // the warning.
    std::ofstream(manifest) << R"({"effects": [{"name": "click", "file": "Sounds/Chomp.wav", "recipe": "chomp"},
                                              {"name": "odd", "file": "Sounds/odd.wav", "recipe": "nosuchrecipe"}],
                                   "music": {"name": "Loop", "file": "Sounds/Loop.wav", "bars": 2, "bpm": 120}})";
    for (const char* out : {"one", "two"})
        ASSERT_EQ(run(toolPath("soundgen").string() + " --manifest " + manifest.string() + " --out " + (tmp.path() / out).string(),
                      tmp.path() / (std::string(out) + ".log")),
                  0);
    auto one = tree(tmp.path() / "one"), two = tree(tmp.path() / "two");
    EXPECT_EQ(one.size(), 4u);
    EXPECT_TRUE(one == two);
    // Two bars at 120 bpm are exactly 4 s: the loop has no tail past its end.
    EXPECT_EQ(parseWav(one.at("Sounds/Loop.wav")).dataBytes, 4u * 44100u * 2u);
    // The runs above had to return 0, so an unknown recipe is reported but does not fail the
    // generator.
    EXPECT_NE(readFile(tmp.path() / "one.log").find("warning: odd: unknown recipe"), std::string::npos);
}

}  // namespace
