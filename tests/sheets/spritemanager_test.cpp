// The sheet manager over the generated frame data: frame numbers of the game's names, the
// fallbacks for names and numbers no sheet holds, the image sheets before and after their load
// operations, start-up's order, and the placeholder a caller gets for a missing frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/cookielist.h"
#include "core/globals.h"
#include "core/main.h"
#include "core/spritemanager.h"
#include "platform/display.h"
#include "support/testgame.h"

using namespace dd;
namespace sm = dd::spritemanager;
using sm::Sheet;

namespace {

// The frame number of `name` in `sheet`, as the game's callers ask for it.
std::optional<int> lookup(Runtime& rt, Sheet sheet, const std::string& name) {
    // The cookie and structure-upgrade lookups answer 1 for a name they lack, so a value from here
    // does not prove that the name exists. The other sheets answer with nothing.
    switch (sheet) {
        case Sheet::Cookie0: return sm::getCookieSheetImage(rt, name, 0);
        case Sheet::Cookie1: return sm::getCookieSheetImage(rt, name, 1);
        case Sheet::Cookie2: return sm::getCookieSheetImage(rt, name, 2);
        case Sheet::Cookie3: return sm::getCookieSheetImage(rt, name, 3);
        case Sheet::StructUpgrades0: return sm::getStructureUpgradeSheetsImage(rt, name, 0);
        case Sheet::GameUpgrades: return sm::getGameUpgradesSheetImage(rt, name);
        case Sheet::EpicUpgrades: return sm::getEpicUpgradesSheetImage(rt, name);
        case Sheet::Structures: return sm::getStructuresSheetImage(rt, name);
        case Sheet::Showcase: return sm::getShowcaseSheetImage(rt, name);
        // The torch frames are looked up straight in the frame data, with no fallback added.
        case Sheet::Torch: return sm::infoSheet(rt, Sheet::Torch).getFrameIndex(name);
    }
    return std::nullopt;
}

// The loop over whole sheets compares the manager with its own list of names. The written-out rows
// and counts are what notice a name added to or dropped from the data, since either shifts the
// number of every name sorted after it.
TEST(SheetManager, FrameNumbersOfTheGamesNamesOnEverySheet) {
    test::TestGame g;
    struct Row {
        // Frame numbers start at 1, while the vectors of names and frames start at 0.
        Sheet sheet;
        const char* name;
        int frame;
    };
    // Several rows sit where the prefix changes, such as Donut_walnutcarrot at 22 and
    // Pastry_almondtart at 23. Spellings must match the data letter for letter,
    // Cake_chocoaltedelight included, or the cookie lookup would fall back to 1.
    const Row rows[] = {
        {Sheet::Cookie0, "Donut_cookiesncreme", 1},
        {Sheet::Cookie0, "Donut_walnutcarrot", 22},
        {Sheet::Cookie0, "Pastry_almondtart", 23},
        {Sheet::Cookie0, "Pastry_eclair", 35},
        {Sheet::Cookie0, "Pastry_whitechocolate", 49},
        {Sheet::Cookie1, "Cookie_emoji", 1},
        {Sheet::Cookie1, "Cookie_mystery", 17},
        {Sheet::Cookie1, "Cookie_rainbowfull", 23},
        {Sheet::Cookie1, "Cookie_whitepistachio", 41},
        {Sheet::Cookie1, "Donut_applecaramel", 42},
        {Sheet::Cookie1, "Donut_coffeecaramel", 49},
        {Sheet::Cookie2, "Brownie_toastedcoconut", 1},
        {Sheet::Cookie2, "Brownie_whitechocolatecranberry", 4},
        {Sheet::Cookie2, "Cake_chocoaltedelight", 10},
        {Sheet::Cookie2, "Cake_walnutbanana", 34},
        {Sheet::Cookie2, "Cookie_chocolatechip", 45},
        {Sheet::Cookie2, "Cookie_eaten", 49},
        {Sheet::Cookie3, "Brownie_applecrunch", 1},
        {Sheet::Cookie3, "Brownie_nutty", 9},
        {Sheet::Cookie3, "Brownie_smores", 15},
        {Sheet::StructUpgrades0, "Structs_alienlabwhite", 1},
        {Sheet::StructUpgrades0, "Structs_bakerwhite", 2},
        {Sheet::StructUpgrades0, "Structs_wellwhite", 40},
        {Sheet::StructUpgrades0, "circle-brightblue", 41},
        {Sheet::StructUpgrades0, "circle-gold", 46},
        {Sheet::StructUpgrades0, "circle-violet", 57},
        {Sheet::GameUpgrades, "GameUpgrades_autocollector", 1},
        {Sheet::GameUpgrades, "GameUpgrades_dailygift", 11},
        {Sheet::GameUpgrades, "GameUpgrades_structuresale", 45},
        {Sheet::GameUpgrades, "GameUpgrades_timewarp", 47},
        {Sheet::GameUpgrades, "GameUpgrades_videoboost", 52},
        {Sheet::EpicUpgrades, "GameUpgrades_atomic", 1},
        {Sheet::EpicUpgrades, "GameUpgrades_dailygift", 8},
        {Sheet::EpicUpgrades, "GameUpgrades_structuresale", 29},
        {Sheet::EpicUpgrades, "GameUpgrades_warranty", 34},
        {Sheet::Structures, "Struct_4dprinter", 1},
        {Sheet::Structures, "Struct_farm", 14},
        {Sheet::Structures, "Struct_stand", 33},
        {Sheet::Structures, "Struct_well", 48},
        {Sheet::Showcase, "Showcase_apron", 1},
        {Sheet::Showcase, "Showcase_peanutbutter", 24},
        {Sheet::Showcase, "Showcase_recipe", 25},
        {Sheet::Showcase, "Showcase_vanillaextract", 33},
        {Sheet::Torch, "Torch1", 1},
        {Sheet::Torch, "Torch2", 2},
        {Sheet::Torch, "Torch3", 3},
    };
    for (const Row& r : rows) EXPECT_EQ(lookup(g.rt(), r.sheet, r.name), r.frame) << r.name;

    // Every sheet: the frame count, and each name at the place its byte order gives.
    const int counts[sm::kSheetCount] = {49, 49, 49, 15, 57, 52, 34, 48, 33, 3};
    // The counts are indexed by enum value: index 3 is the last cookie sheet with 15 frames, index
    // 9 the torch sheet with 3.
    for (int i = 0; i < sm::kSheetCount; ++i) {
        const sm::InfoSheet& info = sm::infoSheet(g.rt(), static_cast<Sheet>(i));
        SCOPED_TRACE(info.name());
        // Stops the test on a wrong count, because the loop below indexes the name list by it.
        ASSERT_EQ(info.frameCount(), counts[i]);
        EXPECT_EQ(info.getSheet().file, info.name() + ".png");
        ASSERT_EQ(info.getSheet().frames.size(), static_cast<size_t>(counts[i]));
        for (int n = 1; n <= info.frameCount(); ++n) {
            const std::string& name = info.frameNames()[static_cast<size_t>(n - 1)];
            EXPECT_EQ(lookup(g.rt(), static_cast<Sheet>(i), name), n) << name;
            // Strictly less, so equal names fail as well. The order is by byte, with capitals
            // before small letters: on the structure-upgrade sheet Structs_wellwhite is 40 and
            // circle-brightblue follows at 41.
            if (n > 1) {
                EXPECT_LT(info.frameNames()[static_cast<size_t>(n - 2)], name);
            }
        }
    }
}

// Two kinds of fallback are kept apart here: a lookup that answers with frame 1, which draws a
// real but different picture, and one that answers with nothing, which the image call turns into
// the placeholder.
TEST(SheetManager, NamesASheetLacksFallBackAsEachSheetSays) {
    test::TestGame g;
    Runtime& rt = g.rt();
    // Cookie and structure-upgrade sheets: frame 1, the sheet's first picture in name order.
    EXPECT_EQ(sm::getCookieSheetImage(rt, "Cookie_chocolatechip"), 1);  // looks in sheet 0
    EXPECT_EQ(sm::getCookieSheetImage(rt, "Cookie_gold", 2), 1);
    // These are the pictures a caller sees for an unknown name on cookie sheets 0 to 3. A new name
    // that sorts before one of them would change that sheet's fallback picture.
    const char* firstFrames[] = {"Donut_cookiesncreme", "Cookie_emoji", "Brownie_toastedcoconut", "Brownie_applecrunch"};
    for (int n = 0; n < 4; ++n) EXPECT_EQ(sm::getInfoSheet(rt, n)->frameNames().front(), firstFrames[n]);
    EXPECT_EQ(sm::infoSheet(rt, Sheet::StructUpgrades0).frameNames().front(), "Structs_alienlabwhite");
    // None of these names is the first frame of a cookie sheet, so a 1 here is the fallback and
    // not a match.
    for (const char* name : {"Cookie_candy", "Cookie_caramel", "Cookie_funky", "Cookie_gold"})
        for (int n = 0; n < 4; ++n) EXPECT_EQ(sm::getCookieSheetImage(rt, name, n), 1) << name << " " << n;
    EXPECT_EQ(sm::getStructureUpgradeSheetsImage(rt, "Structs_magicbeanswhite"), 1);
    // No extension, and case counts.
    EXPECT_EQ(sm::getCookieSheetImage(rt, "Cookie_chocolatechip.png", 2), 1);
    // The frame data itself answers with nothing where the cookie lookup above gave 1, so the
    // fallback belongs to the lookup and not to InfoSheet.
    EXPECT_EQ(sm::getInfoSheet(rt, 2)->getFrameIndex("Cookie_chocolatechip.png"), std::nullopt);
    EXPECT_EQ(sm::getInfoSheet(rt, 2)->getFrameIndex("cookie_chocolatechip"), std::nullopt);
    // A number that names no sheet gives frame 1 too.
    for (int n : {4, 5, -1, 99}) EXPECT_EQ(sm::getCookieSheetImage(rt, "Cookie_chocolatechip", n), 1) << n;
    // The same for structure upgrades: circle-gold is frame 46 on sheet 0, the one number that
    // exists.
    for (int n : {1, 2, -1}) EXPECT_EQ(sm::getStructureUpgradeSheetsImage(rt, "circle-gold", n), 1) << n;

    // The other four sheets: no frame number for the names the game asks for and none holds.
    const char* gameUpgrades[] = {
        "GameUpgrades_confirm", "GameUpgrades_crazyhand", "GameUpgrades_doublegifts", "GameUpgrades_gcspotreel",
        "GameUpgrades_generousgifts", "GameUpgrades_large", "GameUpgrades_levelmaster", "GameUpgrades_locked",
        "GameUpgrades_luckyloot", "GameUpgrades_boosted", "GameUpgrades_bouncyball", "GameUpgrades_cookieboost",
        "GameUpgrades_enchanted", "GameUpgrades_goldduration", "GameUpgrades_goldspawn", "GameUpgrades_lootbag",
        "GameUpgrades_proversion", "GameUpgrades_slowgold", "GameUpgrades_stableenergy",
        "GameUpgrades_superautocollector", "Milk_almond", "Milk_banana", "Milk_butter", "Milk_chocolate",
        "Milk_coconut", "Milk_normal", "Milk_strawberry"};
    // Having no number keeps these apart from real frames; a fallback to 1 would draw
    // GameUpgrades_autocollector for them.
    for (const char* name : gameUpgrades) EXPECT_EQ(sm::getGameUpgradesSheetImage(rt, name), std::nullopt) << name;
    for (const char* name : {"Buildings_cloner", "Buildings_smalloven", "Buildings_stormgold"})
        EXPECT_EQ(sm::getStructuresSheetImage(rt, name), std::nullopt) << name;
    // This name is frame 1 of the game upgrade sheet, yet the epic lookup does not look there.
    EXPECT_EQ(sm::getEpicUpgradesSheetImage(rt, "GameUpgrades_autocollector"), std::nullopt);
    EXPECT_EQ(sm::getShowcaseSheetImage(rt, "Showcase_flour.png"), std::nullopt);
    // A name both upgrade sheets hold answers from the sheet asked.
    EXPECT_EQ(sm::getGameUpgradesSheetImage(rt, "GameUpgrades_structuresale"), 45);
    EXPECT_EQ(sm::getEpicUpgradesSheetImage(rt, "GameUpgrades_structuresale"), 29);
}

// Frame data and image sheets are separate: the data answers lookups at once, while an id exists
// only after the sheet has been built in the engine.
TEST(SheetManager, ImageSheetsExistOnlyOnceTheirLoadOperationRan) {
    test::TestGame g;
    Runtime& rt = g.rt();
    // Lookups and the frame data answer before anything is built.
    EXPECT_EQ(sm::getCookieSheet(rt, 0), std::nullopt);
    EXPECT_EQ(sm::getCookieSheetImage(rt, "Cookie_rainbowfull", 1), 23);
    // The number defaults to 0. An unknown number gives a null pointer here, unlike the image
    // lookups, so a caller must check before using it. 4 is the enum value of the
    // structure-upgrade sheet and still gives null, as the number counts cookie sheets alone.
    ASSERT_NE(sm::getInfoSheet(rt, 0), nullptr);
    EXPECT_EQ(sm::getInfoSheet(rt), sm::getInfoSheet(rt, 0));
    EXPECT_EQ(sm::getInfoSheet(rt, 4), nullptr);
    EXPECT_EQ(sm::getInfoSheet(rt, 5), nullptr);
    // The lookups so far have read frame data without building a sheet in the engine.
    EXPECT_EQ(g.engine().sheetCount(), 0);

    sm::loadCookieSheets(rt);
    EXPECT_EQ(g.engine().sheetCount(), 4);
    std::vector<int> ids;
    for (int n = 0; n < 4; ++n) {
        auto id = sm::getCookieSheet(rt, n);
        ASSERT_TRUE(id.has_value()) << n;
        // The engine's copy is compared with the frame data, so a sheet built under the wrong
        // number would show in its file name.
        const pf::SheetInfo* built = g.engine().sheet(*id);
        ASSERT_NE(built, nullptr);
        const pf::SheetInfo& data = sm::getInfoSheet(rt, n)->getSheet();
        EXPECT_EQ(built->file, std::to_string(n) + "CookieSheet.png");
        // Sheet 3 holds 15 frames instead of 49 and is half as wide as the others.
        EXPECT_EQ(built->contentWidth, n == 3 ? 256 : 512);
        EXPECT_EQ(built->contentHeight, 512);
        // Must hold before frame 0 is read below.
        ASSERT_EQ(built->frames.size(), data.frames.size());
        EXPECT_EQ(built->frames[0].width, 60);
        EXPECT_EQ(built->frames[0].height, 60);
        ids.push_back(*id);
    }
    EXPECT_EQ(sm::getCookieSheet(rt), sm::getCookieSheet(rt, 0));
    // An unknown number has no id and does not fall back to sheet 0, though the frame lookups do
    // answer 1 for it.
    EXPECT_EQ(sm::getCookieSheet(rt, 4), std::nullopt);
    EXPECT_EQ(sm::getCookieSheet(rt, 5), std::nullopt);
    // Only the cookie sheets so far.
    EXPECT_EQ(sm::getStructureUpgradeSheets(rt), std::nullopt);
    EXPECT_EQ(sm::getGameUpgradesSheet(rt), std::nullopt);
    EXPECT_EQ(sm::getTorchSheet(rt), std::nullopt);

    // Five loads add six sheets to the four cookie sheets, because the game upgrade load builds
    // the epic sheet too: 4 + 6 = 10.
    sm::loadStructureUpgradeSheets(rt);
    sm::loadGameUpgradeSheets(rt);
    sm::loadStructuresSheets(rt);
    sm::loadTorchSheets(rt);
    sm::loadShowcaseSheet(rt);
    EXPECT_EQ(g.engine().sheetCount(), 10);
    EXPECT_EQ(sm::getStructureUpgradeSheets(rt, 1), std::nullopt);
    // The id is taken when the table is filled, so the table has to come after the loads.
    struct Built {
        std::optional<int> id;
        const char* file;
        size_t frames;
    };
    const Built built[] = {{sm::getStructureUpgradeSheets(rt, 0), "0StructUpgrades.png", 57},
                           {sm::getGameUpgradesSheet(rt), "GameUpgradesSheet.png", 52},
                           {sm::getEpicUpgradesSheet(rt), "EpicUpgradesSheet.png", 34},
                           {sm::getStructuresSheet(rt), "StructureSheet.png", 48},
                           {sm::getShowcaseSheet(rt), "ShowcaseSheet.png", 33},
                           {sm::getTorchSheet(rt), "TorchSheet.png", 3}};
    for (const Built& b : built) {
        ASSERT_TRUE(b.id.has_value()) << b.file;
        const pf::SheetInfo* s = g.engine().sheet(*b.id);
        ASSERT_NE(s, nullptr) << b.file;
        EXPECT_EQ(s->file, b.file);
        EXPECT_EQ(s->frames.size(), b.frames) << b.file;
    }
    // The torch frames are 31 x 60 in a 128 x 64 sheet.
    const pf::SheetInfo* torch = g.engine().sheet(*sm::getTorchSheet(rt));
    EXPECT_EQ(torch->contentWidth, 128);
    // Index 2 is frame number 3, Torch3, the last on the sheet.
    EXPECT_EQ(torch->frames[2].width, 31);
    EXPECT_EQ(torch->frames[2].height, 60);
}

// No load operation is called directly here; the sheets must come from start-up itself.
TEST(SheetManager, StartUpBuildsTheSheetsInItsOrderAndTheCatalogueFindsItsSheets) {
    test::TestGame g;
    runMain(g.rt());
    Runtime& rt = g.rt();
    // Ids are handed out in building order.
    std::vector<std::optional<int>> order = {sm::getCookieSheet(rt, 0),     sm::getCookieSheet(rt, 1),
                                             sm::getCookieSheet(rt, 2),     sm::getCookieSheet(rt, 3),
                                             sm::getStructureUpgradeSheets(rt), sm::getGameUpgradesSheet(rt),
                                             sm::getEpicUpgradesSheet(rt),  sm::getStructuresSheet(rt),
                                             sm::getTorchSheet(rt),         sm::getShowcaseSheet(rt)};
    // The list above is in building order, not enum order: torch comes before showcase, while the
    // enum has showcase first. Each id is checked to exist before it is read, and its predecessor
    // was checked one pass earlier.
    for (size_t i = 0; i < order.size(); ++i) {
        ASSERT_TRUE(order[i].has_value()) << i;
        if (i > 0) {
            // Strictly rising ids also rule out two getters sharing one sheet.
            EXPECT_LT(*order[i - 1], *order[i]) << i;
        }
    }
    // The dessert catalogue's sheet numbers come from the manager's frame data.
    EXPECT_EQ(cookieList::record(rt, "ChocolateChip").sheetNumber, rt.globals().regularCookieSheet);
    EXPECT_EQ(cookieList::record(rt, std::string(cookieList::kGiftRainbowKey)).sheetNumber,
              rt.globals().rainbowCookieSheet);
    // A cookie sheet number, not an engine id: the name is frame 23 of sheet 1.
    EXPECT_EQ(cookieList::sheetHolding(rt, "Cookie_rainbowfull"), 1);
}

TEST(SheetManager, AMissingFrameStillGivesAnImageOfTheRequestedSize) {
    test::TestGame g;
    Runtime& rt = g.rt();
    // Just this load runs, which leaves the structures sheet unbuilt for the second case below.
    sm::loadGameUpgradeSheets(rt);
    pf::Group* parent = g.engine().newGroup();
    // A name the sheet lacks, passed unchecked as the game's callers do.
    pf::Image* locked = sm::newFrameImage(rt, parent, sm::getGameUpgradesSheet(rt),
                                          sm::getGameUpgradesSheetImage(rt, "GameUpgrades_locked"), 56, 56);
    ASSERT_NE(locked, nullptr);
    // The sheet id is kept although the frame is missing.
    EXPECT_EQ(locked->sheet(), *sm::getGameUpgradesSheet(rt));
    // Frame numbers start at 1, so 0 cannot be mistaken for a real picture.
    EXPECT_EQ(locked->frame(), 0);  // outside the sheet: drawn as the placeholder
    // The size comes from the call, as there is no frame to take it from, so a layout around the
    // image keeps its measurements.
    EXPECT_EQ(locked->width(), 56);
    EXPECT_EQ(locked->height(), 56);
    // A sheet that was never built.
    pf::Image* unbuilt = sm::newFrameImage(rt, parent, sm::getStructuresSheet(rt),
                                           sm::getStructuresSheetImage(rt, "Struct_farm"), 44, 44);
    // A missing id becomes -1, while the frame number is still right because the lookup needs
    // frame data alone.
    EXPECT_EQ(unbuilt->sheet(), -1);
    EXPECT_EQ(unbuilt->frame(), 14);
    EXPECT_EQ(unbuilt->width(), 44);
    // A frame that is there.
    pf::Image* boost = sm::newFrameImage(rt, parent, sm::getGameUpgradesSheet(rt),
                                         sm::getGameUpgradesSheetImage(rt, "GameUpgrades_videoboost"), 60, 60);
    EXPECT_EQ(boost->frame(), 52);
    // The two images without a picture were added to the parent like the good one.
    EXPECT_EQ(parent->numChildren(), 3);
}

// Covers a run with no generated files: lookups keep their usual fallbacks, and loading still
// gives ids that callers can pass on.
TEST(SheetManager, WithoutFrameDataEveryLookupFallsBackAndNothingBreaks) {
    test::TempDir empty;
    test::TestGame g;
    // Points the game at an empty directory before the first lookup, since the frame data is read
    // from there after the game has been created.
    g.config().set("assetDir", empty.path().string());
    Runtime& rt = g.rt();
    // Still 1 although the sheet now has no frames, so this number does not promise that a picture
    // exists.
    EXPECT_EQ(sm::getCookieSheetImage(rt, "Cookie_chocolatechip", 2), 1);
    EXPECT_EQ(sm::getStructureUpgradeSheetsImage(rt, "circle-gold"), 1);
    EXPECT_EQ(sm::getGameUpgradesSheetImage(rt, "GameUpgrades_videoboost"), std::nullopt);
    // The sheet object is there with no frames in it; a null pointer is kept for numbers that name
    // no sheet.
    EXPECT_EQ(sm::getInfoSheet(rt, 2)->frameCount(), 0);
    sm::loadCookieSheets(rt);
    // The sheet is built and has an id even with an empty frame list.
    ASSERT_TRUE(sm::getCookieSheet(rt, 2).has_value());
    EXPECT_TRUE(g.engine().sheet(*sm::getCookieSheet(rt, 2))->frames.empty());
}

TEST(SheetManager, MalformedFrameDataIsRefusedWhole) {
    test::TempDir dir;
    // A failed ASSERT in here leaves the lambda and not the test. The file is closed before
    // returning, so the text is on disk when it is read below.
    auto write = [&](const char* name, const char* text) {
        std::FILE* f = std::fopen((dir.path() / name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs(text, f);
        std::fclose(f);
    };
    // The sound pattern: two frames of 8 x 8 side by side. Each of the next two files spoils one
    // thing in it.
    write("Good.json", R"({"sheetContentWidth": 64, "sheetContentHeight": 32, "frames": [
        {"name": "A", "x": 0, "y": 0, "width": 8, "height": 8}, {"name": "B", "x": 8, "y": 0, "width": 8, "height": 8}]})");
    // Frame A has no height, while B is complete.
    write("Hole.json", R"({"sheetContentWidth": 64, "sheetContentHeight": 32, "frames": [
        {"name": "A", "x": 0, "y": 0, "width": 8}, {"name": "B", "x": 8, "y": 0, "width": 8, "height": 8}]})");
    // Two frames share the name A, so a lookup by name could not tell them apart.
    write("Twice.json", R"({"sheetContentWidth": 64, "sheetContentHeight": 32, "frames": [
        {"name": "A", "x": 0, "y": 0, "width": 8, "height": 8}, {"name": "A", "x": 8, "y": 0, "width": 8, "height": 8}]})");
    write("Text.json", "not json");

    // Reads one file from a directory by its name without extension, with no game or runtime
    // needed.
    sm::InfoSheet good = sm::readInfoSheet(dir.path().string(), "Good");
    EXPECT_EQ(good.getFrameIndex("B"), 2);
    // B is number 2 and so index 1, the frame that starts at x 8.
    EXPECT_EQ(good.getSheet().frames[1].x, 8);
    EXPECT_EQ(good.getSheet().contentWidth, 64);
    // A frame without its height would shift every later number, so nothing is kept.
    for (const char* name : {"Hole", "Twice", "Text", "Absent"}) {
        // Absent was not written above, so a file that is not there is treated like a malformed
        // one.
        sm::InfoSheet bad = sm::readInfoSheet(dir.path().string(), name);
        EXPECT_EQ(bad.frameCount(), 0) << name;
        // B is well formed in Hole.json, so finding nothing shows that the whole file was dropped.
        // Leaving out just the bad frame would have made B number 1 instead of 2.
        EXPECT_EQ(bad.getFrameIndex("B"), std::nullopt) << name;
        // The picture's file name comes from the name asked for, so it is set even when the data
        // is refused.
        EXPECT_EQ(bad.getSheet().file, std::string(name) + ".png");
    }
}

}  // namespace
