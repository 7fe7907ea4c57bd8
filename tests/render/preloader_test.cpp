// Pictures decoded ahead on worker threads: the renderer draws the same pixels from them, each
// decoded picture is handed out once, and pictures nobody took give way to newer ones.
#include "platform/sdl/preloader.h"

#include <fstream>

#include "platform/display.h"
#include "render_fixture.h"

namespace dd::test {
namespace {

using pf::sdl::Preloader;

SDL_Color pixelOf(SDL_Surface* s, int x, int y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    SDL_Color c{};
    SDL_GetRGBA(row[x], s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

class Preloading : public RenderTest {};

TEST_F(Preloading, APictureDecodedAheadIsTakenOnceInTheRenderersFormat) {
    writePng(assets() / "Split.png", 8, 4, [](int x, int) { return x < 4 ? kRed : kBlue; });
    std::ofstream(assets() / "Broken.png") << "not a picture";
    Preloader p(2);
    p.request(assets() / "Split.png");
    p.request(assets() / "Split.png");  // asked twice, decoded once
    p.request(assets() / "Broken.png");
    p.settle();
    EXPECT_EQ(p.decoded(), 1);

    SDL_Surface* s = p.take(assets() / "Split.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->format->format, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_EQ(s->w, 8);
    EXPECT_EQ(s->h, 4);
    EXPECT_TRUE(near(pixelOf(s, 1, 1), kRed));
    EXPECT_TRUE(near(pixelOf(s, 6, 2), kBlue));
    SDL_FreeSurface(s);
    EXPECT_EQ(p.take(assets() / "Split.png"), nullptr);  // already handed out
    EXPECT_EQ(p.take(assets() / "Broken.png"), nullptr);
    EXPECT_EQ(p.take(assets() / "Never asked.png"), nullptr);
    EXPECT_EQ(p.asked(), 2);
    EXPECT_EQ(p.taken(), 1);

    // Asked for again once taken (another tone of the same picture): decoded again.
    p.request(assets() / "Split.png");
    p.settle();
    EXPECT_EQ(p.decoded(), 2);
    s = p.take(assets() / "Split.png");
    ASSERT_NE(s, nullptr);
    SDL_FreeSurface(s);
}

TEST_F(Preloading, AFileAskedForInTwoTonesIsDecodedOnceForBoth) {
    writePng(assets() / "Sheet.png", 8, 8, kGreen);
    Preloader p(1);
    p.request(assets() / "Sheet.png", false, "plain");
    p.request(assets() / "Sheet.png", false, "greyed");
    p.request(assets() / "Sheet.png", false, "greyed");
    p.settle();
    SDL_Surface* greyed = p.take(assets() / "Sheet.png", "greyed");
    SDL_Surface* plain = p.take(assets() / "Sheet.png", "plain");
    ASSERT_NE(greyed, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(greyed, plain);  // each its own pixels, to tone as it will
    EXPECT_TRUE(near(pixelOf(greyed, 2, 2), kGreen));
    EXPECT_TRUE(near(pixelOf(plain, 2, 2), kGreen));
    SDL_FreeSurface(greyed);
    SDL_FreeSurface(plain);
    EXPECT_EQ(p.decoded(), 1);
    EXPECT_EQ(p.taken(), 2);
    EXPECT_EQ(p.take(assets() / "Sheet.png", "plain"), nullptr);
}

TEST_F(Preloading, PicturesNobodyTookGiveWayToNewerOnesAndAreDecodedAgainWhenAskedAgain) {
    writePng(assets() / "First.png", 16, 16, kRed);
    writePng(assets() / "Second.png", 16, 16, kGreen);
    Preloader p(1, 1);  // every picture is over the bound: only the newest is held
    p.request(assets() / "First.png");
    p.settle();
    p.request(assets() / "Second.png");
    p.settle();
    EXPECT_EQ(p.dropped(), 1);
    EXPECT_EQ(p.take(assets() / "First.png"), nullptr);
    SDL_Surface* second = p.take(assets() / "Second.png");
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(near(pixelOf(second, 3, 3), kGreen));
    SDL_FreeSurface(second);

    p.request(assets() / "First.png");
    p.settle();
    SDL_Surface* first = p.take(assets() / "First.png");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(near(pixelOf(first, 3, 3), kRed));
    SDL_FreeSurface(first);
    EXPECT_EQ(p.decoded(), 3);
}

// A frame that first draws pictures hands them to the preloader's workers, and shows them as it
// does without it, variants and sheets alike.
TEST_F(Preloading, TheFrameDrawnFromPicturesDecodedAheadIsTheFrameDrawnWithout) {
    writePng(assets() / "Tile.png", 10, 10, kRed);
    writePng(assets() / "Tile@2x.png", 20, 20, [](int x, int y) { return (x + y) % 2 ? kBlue : kWhite; });
    writePng(assets() / "Sheet@2x.png", 128, 64, [](int x, int) { return x < 64 ? kGreen : kRed; });
    auto build = [&](pf::Engine& e) {
        auto* tile = e.newImage(nullptr, "Tile.png");
        tile->x = 60;
        tile->y = 70;
        int id = e.newImageSheet(pf::SheetInfo{"Sheet.png", 64, 32, {{0, 0, 32, 32}, {32, 0, 32, 32}}});
        for (int frameNo : {1, 2}) {
            auto* cell = e.newSheetImage(nullptr, id, frameNo, 40, 40);
            cell->x = 100 + 50 * frameNo;
            cell->y = 200;
        }
    };
    auto pixels = [](pf::sdl::Offscreen& f) {
        std::vector<Uint32> all;
        for (int y = 0; y < f.height(); ++y)
            for (int x = 0; x < f.width(); ++x) {
                SDL_Color c = f.pixel(x, y);
                all.push_back(Uint32(c.r) << 24 | Uint32(c.g) << 16 | Uint32(c.b) << 8 | c.a);
            }
        return all;
    };
    build(engine());
    const auto without = pixels(frame());

    Preloader p;
    pf::sdl::Backend ahead(pf::sdl::BackendOptions{.assetDir = assets(), .fontFile = DD_DEFAULT_FONT});
    ahead.imageInfo().usePreloader(&p);
    {
        pf::Engine other;
        ahead.attach(other);
        build(other);
        pf::sdl::Offscreen* off = ahead.offscreen(other);
        ASSERT_NE(off, nullptr);
        off->renderChanges(other);  // as the window and the drawn headless frames draw
        EXPECT_EQ(p.asked(), 2);  // the tile's @2x variant and the sheet's
        EXPECT_EQ(pixels(*off), without);
        ahead.detach(other);
    }
    ahead.imageInfo().usePreloader(nullptr);
    EXPECT_TRUE(log().empty());
}

TEST_F(Preloading, PicturesForLaterWaitWhileTheWorkersHaveNoRoomForThem) {
    for (const char* name : {"Now.png", "Later.png"}) writePng(assets() / name, 16, 16, kRed);
    writePng(assets() / "Big.png", 64, 64, kRed);
    Preloader p(0, 4 * 16 * 16 * 3 / 2);  // room for one and a half; no workers: what is asked waits
    p.request(assets() / "Now.png");
    EXPECT_FALSE(p.request(assets() / "Later.png", true));  // no room beside it: not asked
    p.request(assets() / "Big.png");           // drawn now: asked all the same
    EXPECT_EQ(p.asked(), 2);
    EXPECT_EQ(p.take(assets() / "Now.png"), nullptr);  // not begun: the renderer reads it
    EXPECT_EQ(p.take(assets() / "Big.png"), nullptr);
    EXPECT_TRUE(p.request(assets() / "Later.png", true));
    EXPECT_EQ(p.asked(), 3);
}

// What a transition brings (a screen sliding in, a panel called up, a popup fading in) has the
// pictures that will show where it goes read ahead while it comes, off the output or unseen as
// it still is; what lies off the output at rest is read when it first shows.
TEST_F(Preloading, PicturesOfWhatATransitionBringsAreReadBeforeTheyShow) {
    for (const char* name : {"Sliding.png", "Fading.png", "Parked.png", "Inside.png", "Far.png"})
        writePng(assets() / name, 16, 16, kRed);
    Preloader p;
    pf::sdl::Backend ahead(pf::sdl::BackendOptions{.assetDir = assets(), .fontFile = DD_DEFAULT_FONT});
    ahead.imageInfo().usePreloader(&p);
    {
        pf::Engine e;
        ahead.attach(e);
        auto* parked = e.newImage(nullptr, "Parked.png");
        parked->x = 160;
        parked->y = 480 + 300;  // a panel waiting under the screen
        auto* screen = e.newGroup();
        screen->x = 320 + 100;  // a screen beside the output, about to slide in
        auto* sliding = e.newImage(screen, "Sliding.png");
        sliding->x = 60;
        sliding->y = 240;
        (void)e.newImage(screen, "Inside.png");
        auto* far = e.newImage(screen, "Far.png");  // far down its list: not shown when it lands
        far->x = 60;
        far->y = 480 + 200;
        auto* fading = e.newImage(nullptr, "Fading.png");
        fading->x = 160;
        fading->y = 100;
        fading->alpha = 0;
        pf::sdl::Offscreen* off = ahead.offscreen(e);
        ASSERT_NE(off, nullptr);
        off->renderChanges(e);
        EXPECT_EQ(p.asked(), 0);

        e.transitionTo(screen, pf::TweenDef{.time = 300, .to = {{pf::Prop::X, 0}}});
        e.transitionTo(fading, pf::TweenDef{.time = 300, .to = {{pf::Prop::Alpha, 1}}});
        off->renderChanges(e);
        p.settle();
        EXPECT_EQ(p.asked(), 3);
        EXPECT_EQ(p.decoded(), 3);

        // Arrived, it is drawn from what was read ahead.
        for (int i = 0; i < 25; ++i) {
            e.advanceFrame();
            off->renderChanges(e);
        }
        EXPECT_EQ(p.taken(), 3);
        EXPECT_TRUE(near(off->pixel(120, 480), kRed)) << str(off->pixel(120, 480));
        EXPECT_EQ(p.asked(), 3);  // the parked panel and the row far down stay unread
        ahead.detach(e);
    }
    ahead.imageInfo().usePreloader(nullptr);
}

// A picture the game says it will draw soon (a sheet the field's desserts come from) is read
// as the next frame is drawn, once however often it is said, and drawn from what was read; so
// are the pictures of a hidden object the game says is about to show.
TEST_F(Preloading, PicturesTheGameExpectsAreReadBeforeTheyShow) {
    for (const char* name : {"Soon.png", "Panel.png", "Below.png"}) writePng(assets() / name, 16, 16, kRed);
    Preloader p;
    pf::sdl::Backend ahead(pf::sdl::BackendOptions{.assetDir = assets(), .fontFile = DD_DEFAULT_FONT});
    ahead.imageInfo().usePreloader(&p);
    {
        pf::Engine e;
        ahead.attach(e);
        pf::sdl::Offscreen* off = ahead.offscreen(e);
        ASSERT_NE(off, nullptr);
        e.expectPicture("Soon.png");
        e.expectPicture("Soon.png");
        off->renderChanges(e);
        p.settle();
        EXPECT_EQ(p.asked(), 1);
        EXPECT_EQ(p.decoded(), 1);

        e.expectPicture("Soon.png");
        auto* soon = e.newImage(nullptr, "Soon.png");
        soon->x = 160;
        soon->y = 240;
        e.advanceFrame();
        off->renderChanges(e);
        EXPECT_EQ(p.asked(), 1);
        EXPECT_EQ(p.taken(), 1);
        EXPECT_TRUE(near(off->pixel(320, 480), kRed)) << str(off->pixel(320, 480));

        // A hidden panel about to show where it stands: what it shows on screen is read.
        auto* panel = e.newGroup();
        panel->alpha = 0;
        (void)e.newImage(panel, "Panel.png");
        auto* below = e.newImage(panel, "Below.png");
        below->y = 480 + 100;  // further down its list, off the screen
        off->renderChanges(e);
        p.settle();
        EXPECT_EQ(p.asked(), 1) << "a hidden panel is not read until it is about to show";
        e.expectShown(*panel);
        off->renderChanges(e);
        p.settle();
        EXPECT_EQ(p.asked(), 2);
        EXPECT_EQ(p.decoded(), 2);
        ahead.detach(e);
    }
    ahead.imageInfo().usePreloader(nullptr);
}

}  // namespace
}  // namespace dd::test
