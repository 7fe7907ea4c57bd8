// Frames kept from one to the next, as the window keeps them: only what changed is drawn
// again, and the picture is the one a frame drawn whole would show.
#include <functional>

#include "platform/display.h"
#include "platform/sdl/offscreen.h"
#include "render_fixture.h"

namespace dd::test {
namespace {

// Pixels where two pictures of the same size differ by more than `tolerance` in a channel,
// with the first of them for the message.
struct Mismatch {
    long count = 0;
    std::string first;
};
Mismatch compare(const pf::sdl::Offscreen& a, const pf::sdl::Offscreen& b, int tolerance) {
    Mismatch m;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const SDL_Color p = a.pixel(x, y), q = b.pixel(x, y);
            if (near(p, q, tolerance)) continue;
            if (m.count++ == 0) m.first = "(" + std::to_string(x) + "," + std::to_string(y) + ") " + str(p) + " vs " + str(q);
        }
    return m;
}

long area(const std::vector<SDL_Rect>& rects) {
    long sum = 0;
    for (const SDL_Rect& r : rects) sum += static_cast<long>(r.w) * r.h;
    return sum;
}

class KeptFrames : public RenderTest {
protected:
    KeptFrames() {
        writePng(assets() / "Tile.png", 24, 24, [](int x, int y) {
            const bool rim = x < 2 || y < 2 || x > 21 || y > 21;
            return SDL_Color{static_cast<Uint8>(40 + 8 * x), static_cast<Uint8>(200 - 6 * y), 90,
                             static_cast<Uint8>(rim ? 120 : 255)};
        });
        writePng(assets() / "Glow.png", 40, 40, SDL_Color{90, 60, 20, 200});
    }
    // A frame kept from the last one, then the same frame drawn whole; the rectangles drawn.
    std::vector<SDL_Rect> step() {
        std::vector<SDL_Rect> drawn = kept_.renderChanges(engine());
        whole_.render(engine());
        return drawn;
    }
    // The two frames alike, pixel for pixel. Both renderers draw everything from its source
    // each time: the copies a renderer keeps of still things depend on what it drew the frame
    // before, which differs between the two ways of drawing.
    void expectAlike(const std::string& after) {
        const Mismatch m = compare(kept_, whole_, 0);
        EXPECT_EQ(m.count, 0) << "after " << after << ": first at " << m.first;
    }
    pf::sdl::MissingPictures missing_{[](const std::string&) {}};
    pf::sdl::Offscreen kept_{640, 960, backend().imageInfo(), backend().textMeasurer().fonts(), missing_};
    pf::sdl::Offscreen whole_{640, 960, backend().imageInfo(), backend().textMeasurer().fonts(), missing_};
    const bool copiesOff_ = [this] {
        kept_.renderer().keepCopies(false);
        whole_.renderer().keepCopies(false);
        return true;
    }();
};

TEST_F(KeptFrames, EachChangeIsDrawnWhereItHappensAndTheFrameLooksDrawnWhole) {
    pf::Engine& e = engine();
    auto* backdrop = e.newRect(nullptr, 160, 240, 400, 560);
    backdrop->setFillColor(0.2f, 0.3f, 0.5f);
    std::vector<pf::Image*> tiles;
    for (int i = 0; i < 12; ++i) {
        auto* t = e.newImage(nullptr, "Tile.png");
        t->x = 30 + (i % 4) * 60;
        t->y = 40 + (i / 4) * 50;
        tiles.push_back(t);
    }
    auto* title = e.newText(nullptr, "Fresh Batch", pf::TextStyle{.fontSize = 20, .align = pf::TextAlign::Center});
    title->x = 160;
    title->y = 200;
    // A clipped list and a turned clipped card, each with something inside.
    auto* list = e.newGroup();
    list->clipBox = pf::Bounds{0, 250, 320, 350};
    auto* rows = e.newGroup(list);
    for (int i = 0; i < 6; ++i) {
        auto* row = e.newRoundedRect(rows, 160, 260 + i * 30, 280, 24, 6);
        row->setFillColor(0.9f, 0.8f, 0.6f);
        row->strokeWidth = 2;
        row->setStrokeColor({0.4f, 0.2f, 0.1f, 1});
        auto* label = e.newText(rows, "Row " + std::to_string(i), pf::TextStyle{.fontSize = 12});
        label->x = 80;
        label->y = 260 + i * 30;
        label->setFillColor(0.1f, 0.1f, 0.1f);
    }
    auto* card = e.newGroup();
    card->clipBox = pf::Bounds{-30, -20, 30, 20};
    card->x = 250;
    card->y = 400;
    card->rotation = 20;
    auto* inCard = e.newCircle(card, 0, 0, 25);
    inCard->setFillColor(1, 0.5f, 0);
    auto* glow = e.newImage(nullptr, "Glow.png");
    glow->x = 80;
    glow->y = 420;
    glow->blend = pf::Blend::Add;
    auto* star = e.newPolygon(nullptr, 160, 420, {{0, -15}, {5, -5}, {15, 0}, {5, 5}, {0, 15}, {-5, 5}, {-15, 0}, {-5, -5}});
    star->setFillColor(1, 0.9f, 0.2f);
    auto* line = e.newLine(nullptr, {{20, 460}, {300, 470}});
    line->strokeWidth = 3;
    line->setStrokeColor({1, 1, 1, 0.8f});

    EXPECT_EQ(area(step()), 640L * 960);  // the first frame is drawn whole, and alike
    expectAlike("the first frame");
    // What came to rest is drawn twice more (from the copies of still things kept from the
    // second frame on, where those are kept), then nothing is.
    EXPECT_FALSE(step().empty());
    EXPECT_FALSE(step().empty());
    EXPECT_TRUE(step().empty());
    EXPECT_TRUE(step().empty());

    // What a change may cost to draw again: its own box before and after, and (when the order
    // of what is drawn changes) the box of the next object drawn.
    struct Change {
        const char* what;
        std::function<void()> apply;
        long mostPixels;
    } changes[] = {
        {"a tile moved", [&] { tiles[5]->x += 7; }, 2 * 70 * 70},
        {"a tile turned", [&] { tiles[2]->rotation = 90; }, 2 * 70 * 70},
        {"a tile half faded", [&] { tiles[9]->alpha = 0.5; }, 70 * 70},
        {"a tile tinted", [&] { tiles[0]->setFillColor(1, 0.4f, 0.4f); }, 70 * 70},
        {"the title's words", [&] { title->setText("Fresher Batch!"); }, 400 * 80},
        {"the list scrolled", [&] { rows->y -= 13; }, 640 * 210},
        {"the list's clip grew", [&] { list->clipBox = pf::Bounds{0, 240, 320, 360}; }, 640 * 260},
        {"the card turned further", [&] { card->rotation = 35; }, 220 * 220},
        {"inside the turned card", [&] { inCard->setFillColor(0.2f, 0.9f, 0.3f); }, 180 * 180},
        {"two tiles swapped depth", [&] { tiles[4]->x = tiles[5]->x - 10; tiles[4]->toFront(); }, 2 * 150 * 70},
        {"a tile hidden", [&] { tiles[7]->isVisible = false; }, 2 * 70 * 70},
        {"a tile shown again", [&] { tiles[7]->isVisible = true; }, 2 * 70 * 70},
        {"a tile removed", [&] { tiles[11]->removeSelf(); }, 70 * 70 + 400 * 80},
        {"a tile added", [&] { auto* t = e.newImage(nullptr, "Tile.png"); t->x = 300; t->y = 100; }, 70 * 70},
        {"the glow moved", [&] { glow->y -= 20; }, 2 * 100 * 100},
        {"the star scaled", [&] { star->xScale = 1.5; }, 120 * 80},
        {"the line bent", [&] { line->points[1].y = 440; }, 640 * 100},
        {"the backdrop's colour", [&] { backdrop->setFillColor(0.3f, 0.1f, 0.1f); }, 640 * 960},
    };
    for (const Change& c : changes) {
        c.apply();
        e.advanceFrame();  // removed objects go
        const std::vector<SDL_Rect> drawn = step();
        EXPECT_FALSE(drawn.empty()) << c.what;
        EXPECT_LE(area(drawn), c.mostPixels) << c.what;
        expectAlike(c.what);
        step();
        step();
        EXPECT_TRUE(step().empty()) << "after " << c.what;
        expectAlike(std::string("the rest after ") + c.what);
    }
}

// A picture turned straight into the output has the same pixels wherever a rectangle cuts it,
// so what changes over it is drawn again in its own box, not over the whole turned picture.
TEST_F(KeptFrames, AChangeOverATurnedPictureIsDrawnInItsOwnBox) {
    pf::Engine& e = engine();
    writePng(assets() / "Wide.png", 180, 140, [](int x, int y) {
        return SDL_Color{static_cast<Uint8>(x), static_cast<Uint8>(y * 2), static_cast<Uint8>((x * y) & 255), 255};
    });
    auto* wide = e.newImage(nullptr, "Wide.png");
    wide->x = 160;
    wide->y = 240;
    wide->rotation = 17;
    auto* tile = e.newImage(nullptr, "Tile.png");
    tile->x = 120;
    tile->y = 230;
    for (int i = 0; i < 4; ++i) step();
    ASSERT_TRUE(step().empty());
    for (const double dx : {5.0, 7.0, -11.0, 3.0}) {
        tile->x += dx;
        const std::vector<SDL_Rect> drawn = step();
        EXPECT_FALSE(drawn.empty());
        EXPECT_LE(area(drawn), 2 * 70 * 70) << "the tile moved by " << dx;
        expectAlike("the tile moved by " + std::to_string(dx));
    }
}

TEST_F(KeptFrames, APictureThatTurnsUpLateIsDrawnWithoutItsPlaceholderLeftAround) {
    auto* img = engine().newImage(nullptr, "Late.png", 8, 8);  // smaller than its placeholder
    img->x = 160;
    img->y = 240;
    step();
    step();
    writePng(assets() / "Late.png", 16, 16, kGreen);
    for (int i = 0; i < 130; ++i) step();
    expectAlike("the picture was written");
    EXPECT_TRUE(near(at(kept_, 160, 240), kGreen)) << str(at(kept_, 160, 240));
    EXPECT_TRUE(near(at(kept_, 160, 250), kBlack)) << str(at(kept_, 160, 250));  // no magenta left
}

TEST_F(KeptFrames, AStillBackdropAndWhatLiesStillOnItAreOnePictureThatLooksLikeThemDrawnOneByOne) {
    pf::Engine& e = engine();
    auto* scene = e.newGroup();
    auto* backdrop = e.newRect(scene, 160, 240, 400, 560);
    backdrop->setFillColor(0.2f, 0.5f, 0.7f);
    auto* dots = e.newGroup(scene);
    dots->alpha = 0.15;
    for (int i = 0; i < 40; ++i) (void)e.newCircle(dots, 20 + (i % 8) * 40, 20 + (i / 8) * 90, 18);
    auto* mover = e.newImage(nullptr, "Tile.png");  // above the scene, moving on
    mover->x = 50;
    mover->y = 50;
    const pf::sdl::RenderStats& s = kept_.renderer().stats();
    for (int i = 0; i < 5; ++i) {
        mover->x += 3;
        step();
    }
    // Once the backdrop and the dots lay still, the output was drawn whole again (what comes to
    // rest is), taking them as one picture.
    EXPECT_EQ(s.layersBuilt, 1);
    // What moves above it is drawn over the picture; anything that makes the whole output be
    // drawn again draws the picture in place of the backdrop and the dots.
    EXPECT_GE(s.layersDrawn, 1);
    long drawn = s.layersDrawn;
    kept_.renderer().forgetDrawn();
    step();
    EXPECT_EQ(s.layersDrawn, drawn + 1);
    expectAlike("the layer stood in");
    // A dot that changes ends the picture's use; once they lie still again it is taken anew, as
    // they are drawn one by one, and the next frame drawn whole draws it to the same pixels.
    dots->child(3)->setFillColor(1, 0, 0);
    kept_.renderer().forgetDrawn();
    drawn = s.layersDrawn;
    step();
    EXPECT_EQ(s.layersDrawn, drawn);
    expectAlike("a dot changed");
    kept_.renderer().forgetDrawn();
    step();
    EXPECT_EQ(s.layersBuilt, 2);
    const SDL_Surface* pixels = kept_.surface();
    const std::vector<Uint32> byShapes(static_cast<const Uint32*>(pixels->pixels),
                                       static_cast<const Uint32*>(pixels->pixels) + pixels->w * pixels->h);
    kept_.renderer().forgetDrawn();
    drawn = s.layersDrawn;
    step();
    EXPECT_EQ(s.layersDrawn, drawn + 1);
    const std::vector<Uint32> byLayer(static_cast<const Uint32*>(pixels->pixels),
                                      static_cast<const Uint32*>(pixels->pixels) + pixels->w * pixels->h);
    EXPECT_TRUE(byShapes == byLayer);
}

// Kept frames that keep copies of what they draw the same way again, as the window does.
class KeptCopies : public RenderTest {
protected:
    KeptCopies() { writePng(assets() / "Tile.png", 24, 24, SDL_Color{200, 120, 40, 255}); }
    // A backdrop that changes colour every frame, so each frame is drawn whole.
    void frames(pf::sdl::Offscreen& out, int n, const std::function<void()>& each = {}) {
        for (int i = 0; i < n; ++i) {
            backdrop_->setFillColor(0.1f, 0.1f, (i % 2) ? 0.3f : 0.2f);
            out.renderChanges(engine());
            if (each) each();
        }
    }
    pf::sdl::MissingPictures missing_{[](const std::string&) {}};
    pf::sdl::Offscreen kept_{640, 960, backend().imageInfo(), backend().textMeasurer().fonts(), missing_};
    pf::Shape* backdrop_ = engine().newRect(nullptr, 160, 240, 320, 480);
};

TEST_F(KeptCopies, AreMadeAFewAFrameSoNoFrameStallsOnManyAtOnce) {
    // Twelve pictures each scaled its own way: twelve copies, each 48 pixels a side times ten
    // and more, a third of the output or so.
    for (int i = 0; i < 12; ++i) {
        auto* t = engine().newImage(nullptr, "Tile.png");
        t->x = 40 + (i % 3) * 100;
        t->y = 60 + (i / 3) * 110;
        t->xScale = t->yScale = 10 + 0.2 * i;
    }
    const pf::sdl::RenderStats& s = kept_.renderer().stats();
    std::vector<long> built;
    frames(kept_, 8, [&] { built.push_back(s.derivedBuilt); });
    EXPECT_EQ(built[0], 0);  // first drawn: no copy yet
    for (size_t i = 1; i < built.size(); ++i) {
        const long made = built[i] - built[i - 1];
        EXPECT_LE(made, 6) << "frame " << i;
        if (built[i - 1] < 12) EXPECT_GE(made, 1) << "frame " << i;
    }
    EXPECT_EQ(built.back(), 12);

    // A frame drawn whole at once (a screenshot) makes every copy it asks again for.
    pf::sdl::Offscreen shot{640, 960, backend().imageInfo(), backend().textMeasurer().fonts(), missing_};
    const pf::sdl::RenderStats& w = shot.renderer().stats();
    shot.render(engine());
    shot.render(engine());
    EXPECT_EQ(w.derivedBuilt, 12);
}

TEST_F(KeptCopies, AShapeFarLargerThanTheOutputIsDrawnWithoutACopy) {
    auto* flash = engine().newCircle(nullptr, 160, 240, 30);
    flash->setFillColor(pf::Color{1, 1, 1, 1});
    flash->xScale = flash->yScale = 30;  // 1800 points across on a 320 x 480 screen
    flash->alpha = 0.5;
    frames(kept_, 4);
    EXPECT_EQ(kept_.renderer().stats().derivedBuilt, 0);
    // Half white over the backdrop, in the middle and in the corners alike.
    for (auto [x, y] : {std::pair{320, 480}, std::pair{2, 2}, std::pair{637, 957}}) {
        const SDL_Color c = kept_.pixel(x, y);
        EXPECT_GE(c.r, 120) << x << "," << y << " " << str(c);
        EXPECT_LE(c.r, 150) << x << "," << y << " " << str(c);
    }
}

}  // namespace
}  // namespace dd::test
