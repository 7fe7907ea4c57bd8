// Each of the ten image sheets drawn frame by frame through the engine, every frame labelled
// with its number and name, and the bitmap font at content scale 1 and 2, written into the
// build tree (build/screenshots/sheets/) for a reviewer to look at. A few pixel checks make sure
// the frames are really drawn from their sheets and a missing frame shows the placeholder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "core/bmf2.h"
#include "core/displayoverrides.h"
#include "core/spritemanager.h"
#include "platform/display.h"
#include "platform/sdl/backend.h"
#include "support/testgame.h"

using namespace dd;
namespace sm = dd::spritemanager;
using sm::Sheet;

namespace {

// DD_ASSET_DIR wins when it is set and not empty. An unset variable gives a null pointer, so that
// is tested before the first character is read. Both cases fall back to the directory compiled in.
std::filesystem::path assetDir() {
    const char* env = std::getenv("DD_ASSET_DIR");
    return env && *env ? std::filesystem::path(env) : std::filesystem::path(DD_DEFAULT_ASSET_DIR);
}

// Built from the compiled-in asset directory, not from assetDir(), so setting DD_ASSET_DIR changes
// where the art is read but not where the shots are written.
std::filesystem::path shotDir() {
    return std::filesystem::path(DD_DEFAULT_ASSET_DIR).parent_path() / "screenshots" / "sheets";
}

// Ranges instead of exact values, so a slightly blended or rounded pixel still counts. Blue must
// lie between 111 and 169 and alpha above 200, so the transparent black that Capture::at returns
// outside the picture is not taken for a placeholder.
bool magenta(SDL_Color c) { return c.r > 200 && c.g < 40 && c.b > 110 && c.b < 170 && c.a > 200; }

// Owns the surface and frees it when it goes out of scope. Pass it by reference, as shoot() does:
// a copy would hold the same pointer and free it a second time.
struct Capture {
    SDL_Surface* surface = nullptr;
    // The content area the surface covers; its xMin, yMin corner is pixel 0, 0.
    pf::Bounds bounds;
    double scale = 1;
    ~Capture() {
        if (surface) SDL_FreeSurface(surface);
    }
    // Takes content coordinates, so the checks use the same numbers as the layout. With xMin at 0,
    // content x 84 is pixel 84 at scale 1 and pixel 168 at scale 2.
    SDL_Color at(double contentX, double contentY) const {
        int x = static_cast<int>((contentX - bounds.xMin) * scale), y = static_cast<int>((contentY - bounds.yMin) * scale);
        SDL_Color c{0, 0, 0, 0};
        // Without a surface, or outside it, the answer is transparent black; the test also keeps
        // the read below inside the pixel buffer.
        if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return c;
        // Pitch is the row length in bytes and may include padding, so rows are stepped by pitch /
        // 4 and not by the width. This relies on pixels of four bytes.
        Uint32 px = static_cast<Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
        SDL_GetRGBA(px, surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
};

// A new fixture is made for each test, so the missing-picture record and the engine start afresh.
// Members are destroyed in reverse order, the game before the backend, and the destructor body
// detaches while both still exist.
struct SheetShots : ::testing::Test {
    pf::sdl::Backend backend{pf::sdl::BackendOptions{.assetDir = assetDir(), .fontFile = DD_DEFAULT_FONT,
                                                     .log = [](const std::string&) {}}};
    test::TestGame game;  // after the backend, which must outlive the engine
    Runtime& rt = game.rt();

    SheetShots() { backend.attach(game.engine()); }
    ~SheetShots() override { backend.detach(game.engine()); }

    // Draws `object` at the engine's content scale, saves it and keeps the pixels for checks.
    void shoot(const pf::DisplayObject& object, const std::string& name, Capture& out) {
        // A failed ASSERT leaves this function but not the test that called it. The caller then
        // carries on with an empty Capture, whose pixels read as transparent black.
        pf::sdl::Offscreen* off = backend.offscreen(game.engine());
        ASSERT_NE(off, nullptr);
        auto c = off->capture(game.engine(), object, game.engine().contentScale());
        ASSERT_NE(c.surface, nullptr) << name;
        // Ownership passes to the caller before the save is tried, so the surface is freed even
        // when writing the file fails.
        out.surface = c.surface;
        out.bounds = c.bounds;
        out.scale = game.engine().contentScale();
        auto path = shotDir() / (name + ".png");
        ASSERT_TRUE(pf::sdl::savePng(c.surface, path)) << path;
    }

    pf::Text* label(pf::Group* parent, const std::string& text, double x, double y, double size, pf::Color color) {
        pf::Text* t = display::newText(rt, parent, display::TextOptions{.text = text, .x = x, .y = y, .fontSize = size,
                                                                        .align = pf::TextAlign::Center, .color = color});
        return t;
    }
};

// Layout in content units: seven columns of 168 make a board 1176 wide, with a title strip of 40
// above the rows.
constexpr double kCellW = 168, kCellH = 96, kTitleH = 40;
constexpr int kColumns = 7;

// Where a lookup for a name no sheet holds ends up, shown after the sheet's own frames.
struct Missing {
    const char* name;
    const char* note;
};
// The first two cases name lookups that fall back to frame 1, the last two lookups that give no
// frame number. The other sheets return nothing and get no extra cell.
std::optional<Missing> missingCase(Sheet s) {
    switch (s) {
        case Sheet::Cookie2: return Missing{"Cookie_gold", "not here: frame 1"};
        case Sheet::StructUpgrades0: return Missing{"Structs_magicbeanswhite", "not here: frame 1"};
        case Sheet::GameUpgrades: return Missing{"GameUpgrades_locked", "not here: no frame"};
        case Sheet::Structures: return Missing{"Buildings_smalloven", "not here: no frame"};
        default: return std::nullopt;
    }
}

// Goes through the game's own lookups so that their fallbacks show in the picture. It needs the
// four cookie sheets to come first in the enum with values 0 to 3, as the value is passed on as
// the sheet number. The torch sheet is what remains for the last line.
std::optional<int> frameOf(Runtime& rt, Sheet s, const std::string& name) {
    int n = static_cast<int>(s);
    if (s <= Sheet::Cookie3) return sm::getCookieSheetImage(rt, name, n);
    if (s == Sheet::StructUpgrades0) return sm::getStructureUpgradeSheetsImage(rt, name, 0);
    if (s == Sheet::GameUpgrades) return sm::getGameUpgradesSheetImage(rt, name);
    if (s == Sheet::EpicUpgrades) return sm::getEpicUpgradesSheetImage(rt, name);
    if (s == Sheet::Structures) return sm::getStructuresSheetImage(rt, name);
    if (s == Sheet::Showcase) return sm::getShowcaseSheetImage(rt, name);
    return sm::infoSheet(rt, s).getFrameIndex(name);
}

// Gives no id until the sheet's load operation has run. The branches must match those of
// frameOf(), or a frame number would be paired with the id of another sheet.
std::optional<int> builtSheet(Runtime& rt, Sheet s) {
    int n = static_cast<int>(s);
    if (s <= Sheet::Cookie3) return sm::getCookieSheet(rt, n);
    if (s == Sheet::StructUpgrades0) return sm::getStructureUpgradeSheets(rt, 0);
    if (s == Sheet::GameUpgrades) return sm::getGameUpgradesSheet(rt);
    if (s == Sheet::EpicUpgrades) return sm::getEpicUpgradesSheet(rt);
    if (s == Sheet::Structures) return sm::getStructuresSheet(rt);
    if (s == Sheet::Showcase) return sm::getShowcaseSheet(rt);
    return sm::getTorchSheet(rt);
}

TEST_F(SheetShots, EverySheetFrameByFrameWithItsNames) {
    // One file stands for the whole set here. If another sheet's picture is missing, the count at
    // the end of the test reports it.
    if (!std::filesystem::exists(assetDir() / "0CookieSheet.png")) GTEST_SKIP() << "no generated art";
    // The loads come first because builtSheet() has no ids to give before them. The epic upgrade
    // sheet is built along with the game upgrade sheet and needs no call of its own.
    sm::loadCookieSheets(rt);
    sm::loadStructureUpgradeSheets(rt);
    sm::loadGameUpgradeSheets(rt);
    sm::loadStructuresSheets(rt);
    sm::loadTorchSheets(rt);
    sm::loadShowcaseSheet(rt);

    for (int i = 0; i < sm::kSheetCount; ++i) {
        const Sheet s = static_cast<Sheet>(i);
        const sm::InfoSheet& info = sm::infoSheet(rt, s);
        SCOPED_TRACE(info.name());
        auto missing = missingCase(s);
        const int cells = info.frameCount() + (missing ? 1 : 0);
        // Division rounded up: 49 frames fill 7 rows, and 49 frames with a missing case make 50
        // cells and 8 rows, for a height of 40 + 8 * 96 = 808.
        const int rows = (cells + kColumns - 1) / kColumns;
        const double width = kColumns * kCellW, height = kTitleH + rows * kCellH;

        pf::Group* board = display::newGroup(rt);
        // Added first so that the labels and pictures added later lie over it.
        pf::Shape* floor = game.engine().newRect(board, width / 2, height / 2, width, height);
        // The white silhouettes of the structure-upgrade sheet need a dark floor.
        const bool dark = s == Sheet::StructUpgrades0;
        floor->setFillColor(dark ? pf::Color::rgb255(58, 66, 82) : pf::Color::rgb255(246, 240, 228));
        const pf::Color ink = dark ? pf::Color::rgb255(236, 236, 240) : pf::Color::rgb255(60, 40, 30);
        const pf::Color faint = dark ? pf::Color::rgb255(170, 176, 190) : pf::Color::rgb255(140, 120, 100);
        const pf::Color warn = dark ? pf::Color::rgb255(255, 140, 160) : pf::Color::rgb255(170, 30, 60);
        const pf::SheetInfo& data = info.getSheet();
        label(board, info.name() + "  -  " + std::to_string(data.contentWidth) + " x " +
                         std::to_string(data.contentHeight) + ", " + std::to_string(info.frameCount()) + " frames",
              width / 2, kTitleH / 2, 16, ink);

        // Cells count from 0, left to right and then down. Cell 9 is column 2 of row 1, so its
        // picture is centred at x 2.5 * 168 = 420 and y 40 + 96 + 36 = 172.
        auto cellCentre = [&](int cell) {
            return pf::Point{(cell % kColumns + 0.5) * kCellW, kTitleH + (cell / kColumns) * kCellH + 36};
        };
        for (int n = 1; n <= info.frameCount(); ++n) {
            const std::string& name = info.frameNames()[static_cast<size_t>(n - 1)];
            const pf::SheetFrame& f = data.frames[static_cast<size_t>(n - 1)];
            pf::Point c = cellCentre(n - 1);
            // The frame is found by its name, not by n, so a wrong lookup shows as a picture that
            // does not fit its label. The size is the frame's own.
            pf::Image* picture = sm::newFrameImage(rt, board, builtSheet(rt, s), frameOf(rt, s, name), f.width, f.height);
            picture->x = c.x;
            picture->y = c.y;
            label(board, std::to_string(n) + "  " + name, c.x, c.y + 44, 8.5, ink);
            label(board, std::to_string(f.width) + " x " + std::to_string(f.height), c.x, c.y + 54, 7, faint);
        }
        pf::Point missingAt{};
        if (missing) {
            // The cell after the last frame: frames take cells 0 to frameCount() - 1.
            missingAt = cellCentre(info.frameCount());
            pf::Image* picture =
                sm::newFrameImage(rt, board, builtSheet(rt, s), frameOf(rt, s, missing->name), 50, 50);
            picture->x = missingAt.x;
            picture->y = missingAt.y;
            label(board, missing->name, missingAt.x, missingAt.y + 44, 8.5, warn);
            label(board, missing->note, missingAt.x, missingAt.y + 54, 7, warn);
        }

        Capture shot;
        shoot(*board, info.name(), shot);
        // Every frame is drawn from its sheet: the middle of the first frame is no placeholder.
        pf::Point first = cellCentre(0);
        // If the capture failed this reads as transparent black and passes the next check, but
        // shoot() has already recorded the failure.
        SDL_Color mid = shot.at(first.x, first.y);
        EXPECT_FALSE(magenta(mid)) << "frame 1 drew as the placeholder";
        if (missing) {
            // The picture is 50 high, so a point 18 above its centre is still inside it.
            bool placeholder = magenta(shot.at(missingAt.x, missingAt.y - 18));
            // No frame number draws the placeholder; frame 1 draws the sheet's first picture.
            EXPECT_EQ(placeholder, !frameOf(rt, s, missing->name).has_value()) << missing->name;
        }
        board->removeSelf();
    }
    // Checked after the drawing, which is what makes the backend ask for the picture files.
    for (int i = 0; i < sm::kSheetCount; ++i)
        EXPECT_EQ(backend.missingPictures().count(std::string(sm::kSheetNames[static_cast<size_t>(i)]) + ".png"), 0u);
}

TEST_F(SheetShots, TheBitmapFontAtContentScaleOneAndTwo) {
    if (!std::filesystem::exists(assetDir() / "mainfont.png")) GTEST_SKIP() << "no generated font";
    for (int scale : {1, 2}) {
        // The window grows while the content coordinates below stay the same, so both passes lay
        // out alike and differ in pixels per content unit.
        game.engine().setWindowSize(320 * scale, 480 * scale);
        bmf2::FontPtr font = bmf2::loadFont(rt, "mainfont");
        ASSERT_NE(font, nullptr);
        pf::Group* board = display::newGroup(rt);
        // A line break, digits, braces and punctuation are in the text so that more than letters
        // can be judged by eye.
        bmf2::String& line = bmf2::newString(rt, font, "Dough Dynasty: 1,234,567 cookies!\nThe quick brown fox {42} ~ @#$%", board);
        line.group().x = 150;
        line.group().y = 40;
        bmf2::String& right = bmf2::newString(rt, font, "right-aligned? Yes.", board);
        // Both strings sit at x 150, one with the default alignment and one aligned right, so the
        // shot shows how each lies about the same point.
        right.setAlign("right");
        right.group().x = 150;
        right.group().y = 95;
        // The string objects' own positions are marked by the small squares.
        for (double y : {40.0, 95.0}) {
            pf::Shape* mark = game.engine().newRect(board, 150, y, 3, 3);
            mark->setFillColor(pf::Color::rgb255(255, 210, 60));
        }
        // Measured before the floor exists, so the floor is sized from the text and marks with a
        // margin of 10 on each side. Being added last, it then has to be sent to the back.
        pf::Bounds all = board->contentBounds();
        pf::Shape* floor = game.engine().newRect(board, (all.xMin + all.xMax) / 2, (all.yMin + all.yMax) / 2,
                                                 all.width() + 20, all.height() + 20);
        floor->setFillColor(pf::Color::rgb255(40, 110, 150));
        floor->toBack();

        Capture shot;
        shoot(*board, "mainfont_" + std::to_string(scale) + "x", shot);
        // Glyph pixels are white with a dark edge on the blue floor: some white falls on the text.
        pf::Bounds text = line.group().contentBounds();
        int white = 0;
        // Steps of half a content unit visit about one sample per pixel at scale 2 but about four
        // at scale 1, so the limit below counts samples, not pixels.
        for (double y = text.yMin; y < text.yMax; y += 0.5)
            for (double x = text.xMin; x < text.xMax; x += 0.5) {
                SDL_Color c = shot.at(x, y);
                if (c.r > 230 && c.g > 230 && c.b > 230) ++white;
            }
        EXPECT_GT(white, 50) << scale;
        board->removeSelf();
    }
    EXPECT_EQ(backend.missingPictures().count("mainfont.png"), 0u);
}

}  // namespace
