// Pictures: scale variants, sheet frames, tint, rotation, the missing-picture placeholder,
// and the PNG files of screenshots and group captures.
#include "platform/display.h"
#include "render_fixture.h"

namespace dd::test {
namespace {

// Writes small PNG files of known colours into the asset folder, loads them by name through the
// engine and checks the pixels of the resulting frames. The files must be written before the first
// image that uses them, except where a miss is intended. Messages gather in log(), which lets a
// test tell a quiet fallback from a missing picture. The capture tests take the opposite path:
// they save a PNG, load it back with SDL_image and read its pixels. The last test uses its own
// backend and engine on a folder named by the environment.
class Pictures : public RenderTest {};

TEST_F(Pictures, TheVariantForTheContentScaleIsDrawnAndThe1xFileIsTheFallback) {
    // Every variant has its own colour, so the pixel drawn tells which file was chosen.
    writePng(assets() / "Tile.png", 10, 10, kRed);
    writePng(assets() / "Tile@2x.png", 20, 20, kBlue);
    writePng(assets() / "Tile@4x.png", 40, 40, kGreen);
    writePng(assets() / "Plain.png", 10, 10, kWhite);
    writePng(assets() / "Big@2x.png", 40, 30, kWhite);
    double w = 0, h = 0;
    ASSERT_TRUE(backend().imageInfo().naturalSize("Tile.png", w, h));
    EXPECT_EQ(w, 10);
    EXPECT_EQ(h, 10);
    ASSERT_TRUE(backend().imageInfo().naturalSize("Big.png", w, h));  // only a variant: its size over its scale
    EXPECT_EQ(w, 20);
    EXPECT_EQ(h, 15);
    EXPECT_FALSE(backend().imageInfo().naturalSize("Nothing.png", w, h));

    auto* tile = engine().newImage(nullptr, "Tile.png");
    tile->x = 100;
    tile->y = 100;
    // The size comes from the 1x file and is in content units, so the variants do not change it.
    EXPECT_EQ(tile->width(), 10);
    auto* plain = engine().newImage(nullptr, "Plain.png");
    plain->x = 200;
    plain->y = 100;
    struct Case {
        int windowW, windowH;
        SDL_Color tileColour;
    };
    // With 320 by 480 units of content these windows give content scales 2, 1 and 4, in an order
    // that makes the choice change both down and up on live images.
    for (Case c : {Case{640, 960, kBlue}, Case{320, 480, kRed}, Case{1280, 1920, kGreen}}) {
        engine().setWindowSize(c.windowW, c.windowH);
        auto& f = frame();
        EXPECT_TRUE(near(at(f, 100, 100), c.tileColour)) << c.windowW << " " << str(at(f, 100, 100));
        EXPECT_TRUE(near(at(f, 200, 100), kWhite)) << c.windowW;
    }
    // Falling back to the 1x file is not a miss, and neither is asking for the size of a file that
    // does not exist, so nothing may be logged.
    EXPECT_TRUE(log().empty());
}

TEST_F(Pictures, SheetFramesAreCutInContentUnitsOfThe1xSheet) {
    // Two frames side by side; the @2x picture keeps the layout at twice the pixels.
    auto halves = [](SDL_Color left, SDL_Color right, int w) {
        return [=](int x, int) { return x < w / 2 ? left : right; };
    };
    writePng(assets() / "Sheet.png", 64, 32, halves(kRed, kBlue, 64));
    writePng(assets() / "Sheet@2x.png", 128, 64, halves(SDL_Color{255, 255, 0, 255}, kGreen, 128));
    // Frame rectangles are x, y, width and height in 1x pixels. Frame numbers start at 1, so frame
    // 2 is {32, 0, 32, 32}, which in the @2x file is the right half from x 64 on.
    int id = engine().newImageSheet(pf::SheetInfo{"Sheet.png", 64, 32, {{0, 0, 32, 32}, {32, 0, 32, 32}}});
    auto* second = engine().newSheetImage(nullptr, id, 2, 40, 40);
    second->x = 100;
    second->y = 100;
    // The sheet has two frames, so number 3 is out of range on purpose.
    auto* beyond = engine().newSheetImage(nullptr, id, 3, 40, 40);
    beyond->x = 200;
    beyond->y = 100;
    auto& f = frame();
    PixelBox box;
    // The 40 unit picture centred on 100 covers pixels 160..239 both ways. Checking all of them
    // catches yellow from the neighbouring frame bleeding in at the left edge.
    for (int y = 160; y < 240; ++y)
        for (int x = 160; x < 240; ++x)
            if (!near(f.pixel(x, y), kGreen, 10)) ++box.count;
    EXPECT_EQ(box.count, 0) << "frame 2 of the @2x sheet is all green";
    engine().setWindowSize(320, 480);
    auto& g = frame();
    EXPECT_TRUE(near(at(g, 100, 100), kBlue));
    // Near the top left corner, where red from frame 1 would show if the cut were off.
    EXPECT_TRUE(near(at(g, 82, 82), kBlue));
    // A frame the sheet lacks is a placeholder, not a crash.
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0], "Missing picture: Sheet.png #3");
}

TEST_F(Pictures, TintAlphaAndRotationApplyToPictures) {
    writePng(assets() / "Bar.png", 40, 20, kWhite);
    auto* tinted = engine().newImage(nullptr, "Bar.png");
    tinted->x = 60;
    tinted->y = 60;
    // The tint multiplies the picture's colour: white times 0.5 gives 127.5, hence the expected
    // 128 in green.
    tinted->setFillColor(1, 0.5f, 0);
    auto* turned = engine().newImage(nullptr, "Bar.png");
    turned->x = 200;
    turned->y = 200;
    turned->rotation = 90;
    turned->setFillColor(0, 1, 0);
    auto* faded = engine().newImage(nullptr, "Bar.png");
    faded->x = 60;
    faded->y = 300;
    faded->alpha = 0.5;
    auto& f = frame();
    EXPECT_TRUE(near(at(f, 60, 60), SDL_Color{255, 128, 0, 255})) << str(at(f, 60, 60));
    EXPECT_NEAR(at(f, 60, 300).r, 128, 3);
    // Turned a quarter: 20 wide and 40 tall on screen, matching the engine's bounds.
    pf::Bounds cb = turned->contentBounds();
    PixelBox green;
    // Starting at x 300 leaves out the other two pictures, which end at pixel 160. The turned one
    // spans 380..419 across and 360..439 down.
    for (int y = 0; y < f.height(); ++y)
        for (int x = 300; x < f.width(); ++x)
            if (near(f.pixel(x, y), kGreen, 60)) {
                green.xMin = std::min(green.xMin, x);
                green.xMax = std::max(green.xMax, x);
                green.yMin = std::min(green.yMin, y);
                green.yMax = std::max(green.yMax, y);
                ++green.count;
            }
    EXPECT_NEAR(cb.width(), 20, 1e-9);
    EXPECT_NEAR(cb.height(), 40, 1e-9);
    EXPECT_NEAR(green.xMin, cb.xMin * 2, 1.5);
    EXPECT_NEAR(green.xMax + 1, cb.xMax * 2, 1.5);
    EXPECT_NEAR(green.yMin, cb.yMin * 2, 1.5);
    EXPECT_NEAR(green.yMax + 1, cb.yMax * 2, 1.5);
    // The limits alone would accept an outline or a few stray pixels; the count of 3200, within
    // 5%, shows that the area is filled.
    EXPECT_NEAR(static_cast<double>(green.count), 40 * 80, 40 * 80 * 0.05);
}

TEST_F(Pictures, SepiaTonesAPicture) {
    writePng(assets() / "Sky.png", 20, 20, SDL_Color{40, 90, 250, 255});
    auto* plain = engine().newImage(nullptr, "Sky.png");
    plain->x = 50;
    plain->y = 50;
    // Both images share one file and one frame, so the check on the plain one also shows that the
    // toning does not leak into the shared picture.
    auto* old = engine().newImage(nullptr, "Sky.png");
    old->x = 150;
    old->y = 50;
    old->fillEffect = "filter.sepia";
    auto& f = frame();
    SDL_Color a = at(f, 50, 50), b = at(f, 150, 50);
    EXPECT_GT(a.b, a.r);
    EXPECT_GT(b.r, b.g);
    EXPECT_GT(b.g, b.b);
}

TEST_F(Pictures, AMissingPictureIsAVisiblePlaceholderLoggedOnce) {
    auto* sized = engine().newImage(nullptr, "Cookie_nothere.png", 60, 60);
    sized->x = 100;
    sized->y = 100;
    auto* unsized = engine().newImage(nullptr, "Cookie_nothere.png");  // no natural size
    unsized->x = 250;
    unsized->y = 100;
    // Without a file there is no natural size and the width stays 0, yet the placeholder must
    // still be visible: it is probed 10 units from the centre.
    EXPECT_EQ(unsized->width(), 0);
    // An extra frame before the one examined. Two images over two frames ask for the same file,
    // and the log may still hold just one message.
    frame();
    auto& f = frame();
    SDL_Color magenta{236, 0, 140, 255};
    EXPECT_TRUE(near(at(f, 80, 80), magenta)) << str(at(f, 80, 80));
    EXPECT_TRUE(near(at(f, 240, 90), magenta)) << str(at(f, 240, 90));
    EXPECT_TRUE(near(at(f, 100, 140), kBlack));
    // The name is written on it: white pixels in the middle band.
    int white = 0;
    // This band of 100 by 20 pixels is centred on the first placeholder, whose middle is pixel
    // (200, 200).
    for (int x = 150; x < 250; ++x)
        for (int y = 190; y < 210; ++y)
            if (near(f.pixel(x, y), kWhite, 40)) ++white;
    EXPECT_GT(white, 10);
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0], "Missing picture: Cookie_nothere.png");
    // Once the file exists it is drawn (the miss is not remembered for ever).
    writePng(assets() / "Cookie_nothere.png", 30, 30, kGreen);
    // A miss is looked up again after a while and not on every frame, so enough frames have to
    // pass before the new file is expected to show.
    for (int i = 0; i < 61; ++i) backend().renderFrame(engine());
    EXPECT_TRUE(near(at(frame(), 80, 80), kGreen));
}

TEST_F(Pictures, ScreenshotWritesWhatThePlayerSees) {
    auto* r = engine().newRect(nullptr, 160, 240, 100, 100);
    r->setFillColor(0, 0, 1);
    TempDir out;
    // The test does not create the shots folder itself, so the call has to cope with a missing
    // parent directory.
    std::filesystem::path file = out.path() / "shots" / "frame.png";
    ASSERT_TRUE(backend().screenshot(engine(), file));
    SDL_Surface* s = IMG_Load(file.string().c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 640);
    EXPECT_EQ(s->h, 960);
    // A fixed 32-bit format lets px read a pixel as one Uint32, whatever layout the PNG was loaded
    // in. The conversion returns a new surface, so both need freeing.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    auto px = [&](int x, int y) {
        Uint8 cr, cg, cb, ca;
        // The pitch is in bytes and may exceed the width times four, so the row is found on a byte
        // pointer before the cast to Uint32.
        SDL_GetRGBA(reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) + y * argb->pitch)[x], argb->format, &cr, &cg, &cb, &ca);
        return SDL_Color{cr, cg, cb, ca};
    };
    EXPECT_TRUE(near(px(320, 480), kBlue));
    EXPECT_TRUE(near(px(10, 10), kBlack));
    // Empty background is saved as opaque black, unlike in a group capture, where it stays
    // transparent.
    EXPECT_EQ(px(10, 10).a, 255);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(s);
}

TEST_F(Pictures, CapturingAGroupWritesItsBoundsOnTransparency) {
    auto* g = engine().newGroup();
    g->x = 40;
    g->y = 40;
    auto* a = engine().newRect(g, 0, 0, 50, 30);
    a->anchorX = a->anchorY = 0;
    a->setFillColor(1, 0, 0);
    auto* b = engine().newRect(g, 25, 0, 25, 30);
    b->anchorX = b->anchorY = 0;
    b->setFillColor(0, 0, 1, 0.5);
    auto* outside = engine().newRect(nullptr, 300, 300, 20, 20);  // not part of the capture
    outside->setFillColor(0, 1, 0);
    g->isVisible = false;  // a hidden group can still be captured
    TempDir out;
    std::filesystem::path file = out.path() / "group.png";
    ASSERT_TRUE(backend().captureGroup(engine(), *g, file));
    SDL_Surface* s = IMG_Load(file.string().c_str());
    ASSERT_NE(s, nullptr);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    // The group's bounds are 50 by 30 units, which at content scale 2 gives 100 by 60 pixels. Its
    // position at (40, 40) adds no margin.
    EXPECT_EQ(argb->w, 100);
    EXPECT_EQ(argb->h, 60);
    // argb is captured by reference, so px reads whichever surface argb points to at the time of
    // the call. It must not be called between the free below and the next assignment.
    auto px = [&](int x, int y) {
        Uint8 cr, cg, cb, ca;
        SDL_GetRGBA(reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) + y * argb->pitch)[x], argb->format, &cr, &cg, &cb, &ca);
        return SDL_Color{cr, cg, cb, ca};
    };
    EXPECT_TRUE(near(px(20, 30), kRed));
    EXPECT_EQ(px(20, 30).a, 255);
    // Pixel 75 is 37.5 units into the group, where the second rectangle (25..50) covers the first.
    SDL_Color mixed = px(75, 30);  // half blue over red
    EXPECT_NEAR(mixed.r, 128, 3);
    EXPECT_NEAR(mixed.b, 128, 3);
    EXPECT_EQ(mixed.a, 255);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(s);

    // Only the translucent part: the picture keeps its straight colour and its alpha.
    auto* glass = engine().newGroup();
    auto* pane = engine().newRect(glass, 100, 100, 20, 20);
    pane->setFillColor(0, 0, 1, 0.5);
    std::filesystem::path file2 = out.path() / "glass.png";
    ASSERT_TRUE(backend().captureGroup(engine(), *glass, file2));
    SDL_Surface* s2 = IMG_Load(file2.string().c_str());
    ASSERT_NE(s2, nullptr);
    // Pointing argb at the new surface also redirects px to it.
    argb = SDL_ConvertSurfaceFormat(s2, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Color c = px(20, 20);
    // Blue stays at full strength with alpha 128. Premultiplied colour would give about 128 here
    // and look too dark when the file is drawn again.
    EXPECT_NEAR(c.b, 255, 2);
    EXPECT_NEAR(c.a, 128, 2);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(s2);
    // A group without children has no area to capture, so the call reports failure.
    EXPECT_FALSE(backend().captureGroup(engine(), *engine().newGroup(), out.path() / "empty.png"));
}

}  // namespace
}  // namespace dd::test

namespace dd::test {
namespace {

// When the art generator's pictures are built (DD_ASSET_DIR), a sample of them loads at every
// content scale without a placeholder.
TEST(GeneratedArt, PicturesLoadWithTheirVariants) {
    const char* dir = std::getenv("DD_ASSET_DIR");
    // An unset variable and a path that is not a directory both skip the test, so a build without
    // the art still passes.
    if (!dir || !std::filesystem::is_directory(dir)) GTEST_SKIP() << "no generated assets";
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        std::string rel = std::filesystem::relative(entry.path(), dir).string();
        // Names containing @ are variants and are left out; the backend picks them itself from the
        // plain name, which is kept relative to the asset folder.
        if (entry.is_regular_file() && entry.path().extension() == ".png" && rel.find('@') == std::string::npos)
            names.push_back(rel);
        // Twelve pictures are enough for a sample. Directory order is unspecified, so the choice
        // can differ between machines.
        if (names.size() >= 12) break;
    }
    if (names.empty()) GTEST_SKIP() << "no generated pictures yet";
    // Declared before the backend, whose log callback holds a reference to it, so it is destroyed
    // after the backend.
    std::vector<std::string> log;
    pf::sdl::Backend backend(pf::sdl::BackendOptions{
        .assetDir = dir, .fontFile = DD_DEFAULT_FONT, .log = [&](const std::string& l) { log.push_back(l); }});
    pf::Engine engine;
    backend.attach(engine);
    for (const auto& name : names) {
        auto* img = engine.newImage(nullptr, name);
        EXPECT_GT(img->width(), 0) << name;
        img->x = 160;
        img->y = 240;
    }
    // Content scales 1, 2 and 4 in turn, all with the same image objects.
    for (auto [w, h] : {std::pair{320, 480}, {640, 960}, {1280, 1920}}) {
        engine.setWindowSize(w, h);
        backend.renderFrame(engine);
    }
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty log.
    EXPECT_TRUE(log.empty()) << log.front();
    // Detached while both the backend and the engine still exist.
    backend.detach(engine);
}

}  // namespace
}  // namespace dd::test
