// The sheet manager: frame data read once per game, image sheets built by the load operations.
#include "core/spritemanager.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/displayoverrides.h"
#include "platform/json.h"
#include "platform/services.h"

namespace dd::spritemanager {

namespace {

// The enum value serves directly as the index into info, slots and kSheetNames, so the enumerators
// and the names must keep the same order.
constexpr std::size_t slot(Sheet s) { return static_cast<std::size_t>(s); }

State& st(Runtime& rt) { return rt.get<State>(); }

std::optional<int> wholeNumber(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return std::nullopt;
    double v = it->get<double>();
    // The negated range test also rejects NaN, and it must come before the cast, which is
    // undefined for values that do not fit. 64.0 passes as 64, while 64.5 is refused.
    if (!(v >= -1e9 && v <= 1e9) || v != static_cast<double>(static_cast<long long>(v))) return std::nullopt;
    return static_cast<int>(v);
}

// The result keeps the picture's file name but has no frames, so every name lookup in it finds
// nothing and the game runs on.
InfoSheet refuse(std::string_view name, const std::string& path, const char* why) {
    std::fprintf(stderr, "spritemanager: %s: %s; its pictures will show as placeholders\n", path.c_str(), why);
    return InfoSheet(std::string(name), pf::SheetInfo{.file = std::string(name) + ".png"}, {});
}

void build(Runtime& rt, Sheet s) {
    State& state = st(rt);
    const InfoSheet& info = state.info[slot(s)];
    std::error_code ec;
    std::filesystem::path picture = std::filesystem::path(assetDir(rt)) / info.getSheet().file;
    // A missing picture is only reported, and the sheet is still made below. The error code keeps
    // the file test from throwing.
    if (!std::filesystem::is_regular_file(picture, ec))
        std::fprintf(stderr, "spritemanager: no picture %s; the sheet draws as placeholders\n", picture.c_str());
    // Building the same sheet again overwrites the stored number, so images made later use the
    // newer one.
    state.slots[slot(s)] = rt.engine().newImageSheet(info.getSheet());
}

// Empty until the matching load operation has run, even though the frame data is already there.
std::optional<int> builtSheet(Runtime& rt, Sheet s) { return st(rt).slots[slot(s)]; }

std::optional<int> cookieSheetNumber(int n) {
    if (n < 0 || n > 3) return std::nullopt;
    return n;
}

}  // namespace

InfoSheet::InfoSheet(std::string name, pf::SheetInfo sheet, std::vector<std::string> names)
    : name_(std::move(name)), sheet_(std::move(sheet)), names_(std::move(names)) {
    // Frame numbers start at 1, so the first name gets 1 and 0 stays free to mean no frame.
    for (std::size_t i = 0; i < names_.size(); ++i) frameIndex_.emplace(names_[i], static_cast<int>(i) + 1);
}

std::optional<int> InfoSheet::getFrameIndex(std::string_view frameName) const {
    auto it = frameIndex_.find(frameName);
    if (it == frameIndex_.end()) return std::nullopt;
    return it->second;
}

// Any fault in the description refuses the whole sheet through refuse, so a caller always gets an
// InfoSheet and never a partly filled one.
InfoSheet readInfoSheet(const std::string& dir, std::string_view name) {
    std::string path = (std::filesystem::path(dir) / (std::string(name) + ".json")).string();
    std::ifstream in(path, std::ios::binary);
    if (!in) return refuse(name, path, "cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    auto j = pf::json::parseObject(text.str());
    if (!j) return refuse(name, path, "is not a JSON object");
    auto width = wholeNumber(*j, "sheetContentWidth"), height = wholeNumber(*j, "sheetContentHeight");
    auto frames = j->find("frames");
    if (!width || !height || frames == j->end() || !frames->is_array())
        return refuse(name, path, "lacks the content size or the frame list");

    pf::SheetInfo sheet{.file = std::string(name) + ".png", .contentWidth = *width, .contentHeight = *height};
    std::vector<std::string> names;
    for (const auto& f : *frames) {
        // One bad record would shift every later frame number, so the whole sheet is refused.
        if (!f.is_object()) return refuse(name, path, "has a frame that is not a record");
        auto fn = f.find("name");
        auto x = wholeNumber(f, "x"), y = wholeNumber(f, "y"), w = wholeNumber(f, "width"), h = wholeNumber(f, "height");
        if (fn == f.end() || !fn->is_string() || !x || !y || !w || !h)
            return refuse(name, path, "has a frame without a name or a whole-number rectangle");
        std::string frameName = fn->get<std::string>();
        // A repeated name would make the lookup ambiguous, as the index can hold just one number
        // for it.
        for (const auto& n : names)
            if (n == frameName) return refuse(name, path, "names a frame twice");
        // Name and rectangle are added together because their shared position is what becomes the
        // frame number.
        names.push_back(std::move(frameName));
        sheet.frames.push_back(pf::SheetFrame{*x, *y, *w, *h});
    }
    return InfoSheet(std::string(name), std::move(sheet), std::move(names));
}

State::State(Runtime& rt) {
    std::string dir = assetDir(rt);
    // Reads every description up front, whether or not its sheet is ever built; build and the
    // frame lookups rely on these entries.
    for (int i = 0; i < kSheetCount; ++i)
        info[static_cast<std::size_t>(i)] = readInfoSheet(dir, kSheetNames[static_cast<std::size_t>(i)]);
}

std::string assetDir(Runtime& rt) {
    const pf::Config* config = rt.services().config;
    return config ? config->get("assetDir") : std::string();
}

// ---- load operations -------------------------------------------------------------------------

void loadCookieSheets(Runtime& rt) {
    for (Sheet s : {Sheet::Cookie0, Sheet::Cookie1, Sheet::Cookie2, Sheet::Cookie3}) build(rt, s);
}
void loadStructureUpgradeSheets(Runtime& rt) { build(rt, Sheet::StructUpgrades0); }
// One load operation fills two sheets, so both the game and the epic upgrade getters depend on it.
void loadGameUpgradeSheets(Runtime& rt) {
    build(rt, Sheet::GameUpgrades);
    build(rt, Sheet::EpicUpgrades);
}
void loadStructuresSheets(Runtime& rt) { build(rt, Sheet::Structures); }
void loadTorchSheets(Runtime& rt) { build(rt, Sheet::Torch); }
void loadShowcaseSheet(Runtime& rt) { build(rt, Sheet::Showcase); }

// ---- getters ---------------------------------------------------------------------------------

std::optional<int> getCookieSheet(Runtime& rt, int n) {
    auto number = cookieSheetNumber(n);
    if (!number) return std::nullopt;
    // Asking for 2 gives the slot of Cookie0 plus 2, which is Cookie2; the four cookie enumerators
    // must therefore stay consecutive.
    return builtSheet(rt, static_cast<Sheet>(slot(Sheet::Cookie0) + static_cast<std::size_t>(*number)));
}
std::optional<int> getStructureUpgradeSheets(Runtime& rt, int n) {
    if (n != 0) return std::nullopt;
    return builtSheet(rt, Sheet::StructUpgrades0);
}
std::optional<int> getGameUpgradesSheet(Runtime& rt) { return builtSheet(rt, Sheet::GameUpgrades); }
std::optional<int> getEpicUpgradesSheet(Runtime& rt) { return builtSheet(rt, Sheet::EpicUpgrades); }
std::optional<int> getStructuresSheet(Runtime& rt) { return builtSheet(rt, Sheet::Structures); }
std::optional<int> getShowcaseSheet(Runtime& rt) { return builtSheet(rt, Sheet::Showcase); }
std::optional<int> getTorchSheet(Runtime& rt) { return builtSheet(rt, Sheet::Torch); }

// ---- frame lookups ---------------------------------------------------------------------------

int getCookieSheetImage(Runtime& rt, std::string_view name, int n) {
    // Works from the frame data alone, so it answers before the sheet is built. A sheet number
    // outside 0 to 3 or an unknown name falls back to frame 1, the first picture.
    const InfoSheet* info = getInfoSheet(rt, n);
    if (!info) return 1;
    return info->getFrameIndex(name).value_or(1);
}

int getStructureUpgradeSheetsImage(Runtime& rt, std::string_view name, int n) {
    if (n != 0) return 1;
    return infoSheet(rt, Sheet::StructUpgrades0).getFrameIndex(name).value_or(1);
}

// Unlike the cookie and structure upgrade lookups, an unknown name yields no value here, which
// newFrameImage turns into a placeholder instead of the first picture.
std::optional<int> getGameUpgradesSheetImage(Runtime& rt, std::string_view name) {
    return infoSheet(rt, Sheet::GameUpgrades).getFrameIndex(name);
}
std::optional<int> getEpicUpgradesSheetImage(Runtime& rt, std::string_view name) {
    return infoSheet(rt, Sheet::EpicUpgrades).getFrameIndex(name);
}
std::optional<int> getStructuresSheetImage(Runtime& rt, std::string_view name) {
    return infoSheet(rt, Sheet::Structures).getFrameIndex(name);
}
std::optional<int> getShowcaseSheetImage(Runtime& rt, std::string_view name) {
    return infoSheet(rt, Sheet::Showcase).getFrameIndex(name);
}

// Points into the runtime's State, which keeps ownership, and is null for a number outside 0 to 3.
const InfoSheet* getInfoSheet(Runtime& rt, int n) {
    auto number = cookieSheetNumber(n);
    if (!number) return nullptr;
    return &st(rt).info[slot(Sheet::Cookie0) + static_cast<std::size_t>(*number)];
}

const InfoSheet& infoSheet(Runtime& rt, Sheet sheet) { return st(rt).info[slot(sheet)]; }

// Takes the getters' optional results as they come: a sheet not yet loaded arrives empty and is
// passed on as -1, so callers need no check of their own.
pf::Image* newFrameImage(Runtime& rt, pf::Group* parent, std::optional<int> sheet, std::optional<int> frame,
                         double w, double h) {
    // Frame 0 lies outside every sheet and sheet -1 names none: both draw as the placeholder.
    return display::newSheetImage(rt, parent, sheet.value_or(-1), frame.value_or(0), w, h);
}

}  // namespace dd::spritemanager
