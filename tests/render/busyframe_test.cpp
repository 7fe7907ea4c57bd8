// What the software renderer leaves out on a busy frame must not show: pictures turning every
// frame drawn straight into the output, the clear under an opaque backdrop, the two ends of a
// fade.
#include "platform/display.h"
#include "render_fixture.h"

namespace dd::test {
namespace {

int difference(SDL_Color a, SDL_Color b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// A dessert-like picture: shaded, with a soft transparent rim, at both densities.
void writeRound(const std::filesystem::path& dir, const std::string& name, int w, int h) {
    for (int k : {1, 2}) {
        writePng(dir / (name + (k == 1 ? ".png" : "@2x.png")), w * k, h * k, [=](int x, int y) {
            double dx = (x + 0.5) / (w * k) - 0.5, dy = (y + 0.5) / (h * k) - 0.5, d = std::sqrt(dx * dx + dy * dy);
            auto a = static_cast<Uint8>(d < 0.45 ? 255 : d < 0.5 ? 255 * (0.5 - d) / 0.05 : 0);
            return SDL_Color{static_cast<Uint8>(90 + 140 * x / (w * k)), static_cast<Uint8>(200 - 120 * y / (h * k)),
                             static_cast<Uint8>(120 * (1 - d)), a};
        });
    }
}

class TurnedPictures : public RenderTest {};

// A group capture draws into a texture, where pictures still turn through SDL's own rotation
// (into a scratch picture, then blended): the output the direct drawing has to keep, up to the
// placement of a turn's edge by a pixel.
TEST_F(TurnedPictures, LookAsSdlsRotationDrawsThem) {
    writeRound(assets(), "Round", 40, 30);
    for (int k : {1, 2})
        writePng(assets() / (k == 1 ? "Sheet.png" : "Sheet@2x.png"), 64 * k, 64 * k, [k](int x, int y) {
            return SDL_Color{static_cast<Uint8>(x * 4 / k), static_cast<Uint8>(y * 4 / k), 100, 255};
        });
    const int sheet = engine().newImageSheet(pf::SheetInfo{"Sheet.png", 64, 64, {{2, 2, 30, 30}, {34, 2, 28, 28}}});
    auto* scene = engine().newGroup();
    auto* backdrop = engine().newRect(scene, 80, 60, 160, 120);
    backdrop->setFillColor(0.2f, 0.3f, 0.4f);
    auto* plain = engine().newImage(scene, "Round.png");
    plain->x = 35;
    plain->y = 35;
    plain->rotation = 30;
    auto* frame = engine().newSheetImage(scene, sheet, 2, 28, 28);  // a frame cut from a sheet, tinted and fading
    frame->x = 115;
    frame->y = 35;
    frame->rotation = 160;
    frame->setFillColor(1, 0.6f, 0.3f);
    frame->alpha = 0.6;
    auto* mirrored = engine().newImage(scene, "Round.png");  // mirrored and adding light
    mirrored->x = 60;
    mirrored->y = 85;
    mirrored->xScale = -1.2;
    mirrored->yScale = 1.2;
    mirrored->rotation = 250;
    mirrored->blend = pf::Blend::Add;
    auto* large = engine().newImage(scene, "Round.png");  // drawn larger than its texture
    large->x = 120;
    large->y = 85;
    large->xScale = large->yScale = 1.25;
    large->rotation = 75;

    pf::sdl::Offscreen* off = backend().offscreen(engine());
    ASSERT_NE(off, nullptr);
    const long directBefore = off->renderer().stats().turnedDirect;
    pf::sdl::Offscreen::Capture sdl = off->capture(engine(), *scene, 2);
    ASSERT_NE(sdl.surface, nullptr);
    ASSERT_EQ(sdl.surface->w, 320);
    ASSERT_EQ(sdl.surface->h, 240);
    EXPECT_EQ(off->renderer().stats().turnedDirect, directBefore);
    // One frame without them: no copy is made of pictures seen in two frames running.
    scene->isVisible = false;
    off->render(engine());
    scene->isVisible = true;
    off->render(engine());
    EXPECT_EQ(off->renderer().stats().turnedDirect, directBefore + 4);

    auto captured = [&](int x, int y) {
        Uint8 r, g, b, a;
        SDL_GetRGBA(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(sdl.surface->pixels) + y * sdl.surface->pitch)[x],
                    sdl.surface->format, &r, &g, &b, &a);
        return SDL_Color{r, g, b, a};
    };
    // Every pixel is near one that SDL draws at most a pixel away (a turn's edges may land a
    // pixel apart, and SDL scales before it turns), and on the whole they differ by little.
    long total = 0, far = 0, worst = 0;
    for (int y = 1; y < 239; ++y)
        for (int x = 1; x < 319; ++x) {
            const SDL_Color now = off->pixel(x, y);
            total += difference(now, captured(x, y));
            int nearest = 255;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) nearest = std::min(nearest, difference(now, captured(x + dx, y + dy)));
            worst = std::max<long>(worst, nearest);
            far += nearest > 12;
        }
    SDL_FreeSurface(sdl.surface);
    EXPECT_LE(worst, 48);
    EXPECT_LT(far, 150);
    EXPECT_LT(static_cast<double>(total) / (318 * 238), 3.0);
}

class FrameClear : public RenderTest {};

// Each case is drawn once under a white cover of the whole output, then without it: whatever
// that frame leaves uncovered must be black, whether or not its clear was needed.
TEST_F(FrameClear, IsLeftOutOnlyUnderAnOpaqueCoverOfTheWholeOutput) {
    static constexpr SDL_Color kBrown{90, 60, 40, 255};
    writePng(assets() / "Backdrop@2x.png", 640, 960, kBrown);
    writePng(assets() / "Holed@2x.png", 640, 960, [](int x, int y) {
        return x > 300 && x < 340 && y > 460 && y < 500 ? SDL_Color{0, 0, 0, 0} : kBrown;
    });
    writePng(assets() / "Small@2x.png", 20, 20, kRed);
    struct Case {
        const char* what;
        std::function<void(pf::Engine&)> build;
        bool skipped;
        int x, y;             // a pixel to read (output pixels)
        SDL_Color expected;
    };
    // A full-screen picture in the middle of the content area.
    auto backdrop = [](pf::Engine& e, const char* file, pf::Group* parent = nullptr) {
        pf::Image* img = e.newImage(parent, file, 320, 480);
        img->x = 160;
        img->y = 240;
        return img;
    };
    const std::vector<Case> cases = {
        {"an opaque backdrop", [&](pf::Engine& e) { backdrop(e, "Backdrop.png"); }, true, 5, 5, kBrown},
        {"a rectangle past the edges by a fraction",
         [](pf::Engine& e) { e.newRect(nullptr, 160, 240, 320.6, 480.6)->setFillColor(0, 0, 1); }, true, 639, 959, kBlue},
        {"a fading backdrop", [&](pf::Engine& e) { backdrop(e, "Backdrop.png")->alpha = 0.5; }, false, 5, 5,
         SDL_Color{45, 30, 20, 255}},
        {"a backdrop a unit off", [&](pf::Engine& e) { backdrop(e, "Backdrop.png")->x += 1; }, false, 1, 500, kBlack},
        {"a backdrop with a hole", [&](pf::Engine& e) { backdrop(e, "Holed.png"); }, false, 320, 480, kBlack},
        {"a translucent rectangle",
         [](pf::Engine& e) { e.newRect(nullptr, 160, 240, 320, 480)->setFillColor(0, 0, 1, 0.99f); }, false, 5, 5,
         SDL_Color{0, 0, 252, 255}},
        {"a small picture before the backdrop", [&](pf::Engine& e) {
             pf::Image* small = e.newImage(nullptr, "Small.png", 10, 10);
             small->x = small->y = 100;
             backdrop(e, "Backdrop.png");
         }, false, 5, 5, kBrown},
        {"a backdrop inside a clipped group", [&](pf::Engine& e) {
             pf::Group* g = e.newGroup();
             g->clipBox = pf::Bounds{0, 0, 160, 480};
             backdrop(e, "Backdrop.png", g);
         }, false, 400, 5, kBlack},
        {"a backdrop drawn larger, from its copy",  // the copy is made as the frame's first drawing
         [&](pf::Engine& e) { backdrop(e, "Backdrop.png")->xScale = 1.05; }, true, 5, 5, kBrown},
        {"a panel at rest, drawn from its copy",  // the copy's drawing must not take the output's clear
         [](pf::Engine& e) { e.newRoundedRect(nullptr, 100, 100, 80, 40, 10)->setFillColor(0, 1, 0); }, false, 320, 480, kBlack},
        {"nothing", [](pf::Engine&) {}, false, 320, 480, kBlack},
    };
    pf::sdl::Offscreen* off = backend().offscreen(engine());
    ASSERT_NE(off, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine().reset();
        c.build(engine());
        pf::Shape* cover = engine().newRect(nullptr, 160, 240, 400, 600);
        cover->setFillColor(1, 1, 1);
        off->render(engine());
        cover->removeSelf();
        const long skippedBefore = off->renderer().stats().clearsSkipped;
        off->render(engine());
        EXPECT_EQ(off->renderer().stats().clearsSkipped - skippedBefore, c.skipped ? 1 : 0);
        EXPECT_TRUE(near(off->pixel(c.x, c.y), c.expected, 2)) << str(off->pixel(c.x, c.y));
        long white = 0;
        for (int y = 0; y < off->height(); ++y)
            for (int x = 0; x < off->width(); ++x) white += near(off->pixel(x, y), kWhite, 0);
        EXPECT_EQ(white, 0) << "the previous frame shows through";
    }
}

class Fades : public RenderTest {};

// Pictures at rest are drawn from copies with their alpha multiplied in, in 32 steps; at the
// two ends of a fade the step is nothing at all, or the picture as it is.
TEST_F(Fades, EndsDrawNothingOrThePictureItself) {
    writePng(assets() / "Spark@2x.png", 20, 20, kWhite);
    struct Case {
        double alpha;
        int expected;  // the grey drawn over black
    };
    for (const Case& c : std::vector<Case>{{0.01, 0}, {0.995, 255}, {0.5, 128}}) {
        SCOPED_TRACE(c.alpha);
        engine().reset();
        auto* spark = engine().newImage(nullptr, "Spark.png", 10, 10);
        spark->x = spark->y = 100;
        spark->alpha = c.alpha;
        pf::sdl::Offscreen* off = nullptr;
        for (int i = 0; i < 3; ++i) off = &frame();  // at rest: the faded copy is made and used
        EXPECT_NEAR(off->pixel(200, 200).r, c.expected, c.expected % 255 == 0 ? 0 : 4);
        EXPECT_EQ(off->pixel(200, 200).r, off->pixel(195, 205).r);
    }
}

}  // namespace
}  // namespace dd::test
