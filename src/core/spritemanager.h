// The sheet manager `spritemanager`: the ten packed image sheets that hold every picture of a
// dessert, structure, upgrade, showcase item and torch. The frame data of all ten is read from
// the asset folder when the manager is first used (so frame lookups answer at once); the image
// sheets themselves are built by the load operations at start-up and then live for the run.
// A caller asks for a sheet and for the frame number of a name and hands both to the engine.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/runtime.h"
#include "platform/engine.h"
#include "platform/fwd.h"

namespace dd::spritemanager {

// The ten sheets, in the order their frame data is kept.
enum class Sheet {
    Cookie0,
    Cookie1,
    Cookie2,
    Cookie3,
    StructUpgrades0,
    GameUpgrades,
    EpicUpgrades,
    Structures,
    Showcase,
    Torch,
};
inline constexpr int kSheetCount = 10;
// Frame-data and picture names ("<name>.json", "<name>.png" in the asset folder).
inline constexpr std::array<std::string_view, kSheetCount> kSheetNames = {
    "0CookieSheet",      "1CookieSheet",      "2CookieSheet",   "3CookieSheet",  "0StructUpgrades",
    "GameUpgradesSheet", "EpicUpgradesSheet", "StructureSheet", "ShowcaseSheet", "TorchSheet"};

// One sheet's frame data (`infoSheet`): the description the engine builds the image sheet from
// and the 1-based frame number of every frame name. Plain data, never changed once read.
class InfoSheet {
public:
    InfoSheet() = default;
    // `names[i]` is the name of frame i + 1 of `sheet`.
    InfoSheet(std::string name, pf::SheetInfo sheet, std::vector<std::string> names);

    const std::string& name() const { return name_; }
    const pf::SheetInfo& getSheet() const { return sheet_; }
    // The frame number of a name exactly as written (no ".png", case counts), or nothing.
    std::optional<int> getFrameIndex(std::string_view frameName) const;
    const std::map<std::string, int, std::less<>>& frameIndex() const { return frameIndex_; }
    // Frame names in frame order: frame n is frameNames()[n - 1].
    const std::vector<std::string>& frameNames() const { return names_; }
    int frameCount() const { return static_cast<int>(names_.size()); }

private:
    std::string name_;
    pf::SheetInfo sheet_;
    std::vector<std::string> names_;
    std::map<std::string, int, std::less<>> frameIndex_;
};

// Reads "<name>.json" of the asset folder: {sheetContentWidth, sheetContentHeight, frames:
// [{name, x, y, width, height}]} in frame order. A missing or malformed file gives a sheet
// without frames (reported on stderr), so every lookup falls back and nothing breaks.
[[nodiscard]] InfoSheet readInfoSheet(const std::string& assetDir, std::string_view name);

struct State {
    explicit State(Runtime& rt);
    std::array<InfoSheet, kSheetCount> info;
    // Engine image-sheet ids, empty until the sheet's load operation has run.
    std::array<std::optional<int>, kSheetCount> slots;
};

// The folder the pictures and frame data are read from: the setting "assetDir".
[[nodiscard]] std::string assetDir(Runtime& rt);

// ---- load operations (start-up runs each once) -------------------------------------------------
void loadCookieSheets(Runtime& rt);            // cookie sheets 0 to 3
void loadStructureUpgradeSheets(Runtime& rt);  // structure-upgrade sheet 0
void loadGameUpgradeSheets(Runtime& rt);       // game-upgrade, then epic-upgrade sheet
void loadStructuresSheets(Runtime& rt);
void loadTorchSheets(Runtime& rt);
void loadShowcaseSheet(Runtime& rt);

// ---- image sheets: the engine's sheet id, nothing before the load or for a number of no sheet --
[[nodiscard]] std::optional<int> getCookieSheet(Runtime& rt, int n = 0);
[[nodiscard]] std::optional<int> getStructureUpgradeSheets(Runtime& rt, int n = 0);
[[nodiscard]] std::optional<int> getGameUpgradesSheet(Runtime& rt);
[[nodiscard]] std::optional<int> getEpicUpgradesSheet(Runtime& rt);
[[nodiscard]] std::optional<int> getStructuresSheet(Runtime& rt);
[[nodiscard]] std::optional<int> getShowcaseSheet(Runtime& rt);
[[nodiscard]] std::optional<int> getTorchSheet(Runtime& rt);

// ---- frame lookups --------------------------------------------------------------------------
// Cookie sheets 0 to 3 and structure-upgrade sheet 0: a name the sheet lacks, or a number that
// names no sheet, gives frame 1 (the sheet's first picture).
[[nodiscard]] int getCookieSheetImage(Runtime& rt, std::string_view name, int n = 0);
[[nodiscard]] int getStructureUpgradeSheetsImage(Runtime& rt, std::string_view name, int n = 0);
// The other four: a name the sheet lacks gives no frame number.
[[nodiscard]] std::optional<int> getGameUpgradesSheetImage(Runtime& rt, std::string_view name);
[[nodiscard]] std::optional<int> getEpicUpgradesSheetImage(Runtime& rt, std::string_view name);
[[nodiscard]] std::optional<int> getStructuresSheetImage(Runtime& rt, std::string_view name);
[[nodiscard]] std::optional<int> getShowcaseSheetImage(Runtime& rt, std::string_view name);

// The frame data of cookie sheet n (0 to 3); nothing for any other number.
[[nodiscard]] const InfoSheet* getInfoSheet(Runtime& rt, int n = 0);
// The frame data of any of the ten sheets.
[[nodiscard]] const InfoSheet& infoSheet(Runtime& rt, Sheet sheet);

// Draws one frame through the display overrides at the size given. A sheet that is not built
// or a missing frame number still gives an image of that size, which the renderer draws as
// its missing-picture placeholder, so callers may pass a lookup's answer unchecked.
pf::Image* newFrameImage(Runtime& rt, pf::Group* parent, std::optional<int> sheet, std::optional<int> frame,
                         double w, double h);

}  // namespace dd::spritemanager
