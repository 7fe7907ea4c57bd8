// Shapes, colours, alpha, blending and the letterbox, read back from offscreen frames.
#include "render_fixture.h"

#include "platform/display.h"
#include "platform/sdl/geometry.h"

namespace dd::test {
namespace {

// Builds a small scene through the engine, renders it to an offscreen frame and compares chosen
// pixels with values worked out by hand. Objects must exist and be fully set up before the frame
// is taken, because the checks read pixels and not engine state. Positions given to at() are
// content units while pixel() takes raw frame pixels, so at content scale 2 the content point (80,
// 300) is pixel (160, 600). The triangulation test works on outlines alone and draws nothing. The
// last test keeps one offscreen target for many frames, so that later frames can be held against
// the first.
class Drawing : public RenderTest {};

TEST_F(Drawing, FilledRectangleShowsItsColourAtItsCentreAndNothingAround) {
    auto* r = engine().newRect(nullptr, 100, 100, 40, 40);
    r->setFillColor(1, 0, 0);
    auto& f = frame();
    EXPECT_TRUE(near(at(f, 100, 100), kRed)) << str(at(f, 100, 100));
    EXPECT_TRUE(near(at(f, 81, 81), kRed));
    EXPECT_TRUE(near(at(f, 78, 100), kBlack));
    PixelBox b = differing(f, kBlack);
    // 40 content units at content scale 2, centred on (100, 100).
    EXPECT_EQ(b.xMin, 160);
    // PixelBox limits are inclusive: the square spans 80..120 content units, pixels 160 up to but
    // not including 240.
    EXPECT_EQ(b.xMax, 239);
    EXPECT_EQ(b.yMin, 160);
    EXPECT_EQ(b.yMax, 239);
}

TEST_F(Drawing, AnchorsScaleAndRotationFollowTheEngineTransform) {
    auto* g = engine().newGroup();
    g->x = 160;
    g->y = 240;
    // Only the x scale changes, so the pixel check below the square at y 262 also shows that
    // heights are not doubled.
    g->xScale = 2;
    auto* r = engine().newRect(g, 0, 0, 20, 20);
    // Zero anchors put the square's top left corner, not its centre, on the group's origin at
    // (160, 240).
    r->anchorX = 0;
    r->anchorY = 0;
    r->setFillColor(0, 1, 0);
    auto* turned = engine().newRect(nullptr, 60, 400, 40, 40);
    // Half the diagonal of a 40 unit square is 28.28, so the tips lie at 371.72 and 31.72; the
    // probes at 373 and 33 sit just inside them.
    turned->rotation = 45;
    turned->setFillColor(0, 0, 1);
    auto& f = frame();
    // The group doubles widths: the square covers x 160..200, y 240..260.
    EXPECT_TRUE(near(at(f, 198, 258), kGreen));
    EXPECT_TRUE(near(at(f, 158, 250), kBlack));
    EXPECT_TRUE(near(at(f, 180, 262), kBlack));
    for (auto [x, y] : {std::pair{60.0, 400.0}, {60.0, 373.0}, {33.0, 400.0}})  // the diamond's centre and tips
        EXPECT_TRUE(near(at(f, x, y), kBlue)) << x << "," << y;
    // This point is 18 units from the centre on both axes. 18 + 18 = 36 exceeds 28.28, so it is
    // outside the diamond although the unturned square would cover it.
    EXPECT_TRUE(near(at(f, 42, 382), kBlack));  // a corner of the unturned square
    pf::Bounds cb = turned->contentBounds();
    PixelBox blue;
    for (int y = 0; y < f.height(); ++y)
        for (int x = 0; x < 240; ++x)
            if (f.pixel(x, y).b > 60) {  // soft edges count as drawn
                blue.xMin = std::min(blue.xMin, x);
                blue.xMax = std::max(blue.xMax, x);
            }
    // The drawn extent must agree with the bounds the engine reports: 31.72 * 2 = 63.4 on the left
    // and 88.28 * 2 = 176.6 on the right. The tolerance allows for soft edge pixels.
    EXPECT_NEAR(blue.xMin, cb.xMin * 2, 1.5);
    // The last drawn pixel is inclusive and the bound is an edge, hence the + 1.
    EXPECT_NEAR(blue.xMax + 1, cb.xMax * 2, 1.5);
}

TEST_F(Drawing, AlphaMultipliesDownTheTreeAndHiddenObjectsDrawNothing) {
    auto* bg = engine().newRect(nullptr, 160, 240, 320, 480);
    bg->setFillColor(1, 1, 1);
    auto* g = engine().newGroup();
    // The group's alpha has to reach its child: 0.5 here times the fill's 0.5 leaves the black at
    // a quarter strength over the white background.
    g->alpha = 0.5;
    auto* dark = engine().newRect(g, 100, 100, 40, 40);
    dark->setFillColor(0, 0, 0, 0.5);  // fill alpha counts too
    dark->alpha = 1;
    auto* hidden = engine().newRect(g, 200, 100, 40, 40);
    hidden->setFillColor(0, 0, 0);
    hidden->isVisible = false;
    auto& f = frame();
    SDL_Color c = at(f, 100, 100);
    EXPECT_NEAR(c.r, 191, 3) << str(c);  // 255 * (1 - 0.5 * 0.5)
    EXPECT_TRUE(near(at(f, 200, 100), kWhite));
}

TEST_F(Drawing, LetterboxPutsBlackBarsBesideTheContentAndStillDrawsTheVisibleEdges) {
    engine().setWindowSize(800, 960);  // content scale 2: 640 px of content, 80 px bars each side
    // The 80 px bar is 40 content units wide at scale 2, so the visible area starts 40 units left
    // of the content's origin.
    EXPECT_DOUBLE_EQ(engine().minVisibleX(), -40);
    auto* content = engine().newRect(nullptr, 0, 0, 320, 480);
    content->anchorX = content->anchorY = 0;
    content->setFillColor(1, 1, 1);
    // This lies wholly inside the left bar, at pixels 0..19 across and 20..39 down. It shows that
    // the bars are empty space and not a clip; the rows probed in the loop below stay clear of it.
    auto* edge = engine().newRect(nullptr, engine().minVisibleX(), 10, 10, 10);  // placed by the visible edge
    edge->anchorX = edge->anchorY = 0;
    edge->setFillColor(1, 0, 0);
    auto* off = backend().offscreen(engine());
    ASSERT_NE(off, nullptr);
    off->render(engine());
    ASSERT_EQ(off->width(), 800);
    for (int y : {100, 480, 900}) {
        EXPECT_TRUE(near(off->pixel(40, y), kBlack));
        // Pixels 79 and 80, then 719 and 720, are the neighbours on either side of the content's
        // two edges, so a shift of one pixel fails.
        EXPECT_TRUE(near(off->pixel(79, y), kBlack));
        EXPECT_TRUE(near(off->pixel(80, y), kWhite));
        EXPECT_TRUE(near(off->pixel(719, y), kWhite));
        EXPECT_TRUE(near(off->pixel(720, y), kBlack));
        EXPECT_TRUE(near(off->pixel(799, y), kBlack));
    }
    EXPECT_TRUE(near(off->pixel(5, 25), kRed));

    // A tall window puts the bars above and below.
    engine().setWindowSize(640, 1160);
    // The target is asked for again because the window size has changed. The scale stays min(640 /
    // 320, 1160 / 480) = 2, so the content is 960 px tall with 100 px bars: rows 100..1059.
    off = backend().offscreen(engine());
    off->render(engine());
    EXPECT_TRUE(near(off->pixel(320, 50), kBlack));
    EXPECT_TRUE(near(off->pixel(320, 150), kWhite));
    EXPECT_TRUE(near(off->pixel(320, 1120), kBlack));
}

TEST_F(Drawing, RoundedRectanglesCirclesAndConcavePolygonsFillOnlyTheirShape) {
    auto* rr = engine().newRoundedRect(nullptr, 60, 60, 80, 60, 20);
    rr->setFillColor(1, 0, 0);
    auto* c = engine().newCircle(nullptr, 200, 60, 30);
    c->setFillColor(0, 1, 0);
    // A "U": the notch between the arms stays empty.
    auto* u = engine().newPolygon(nullptr, 160, 300, {{0, 0}, {20, 0}, {20, 60}, {60, 60}, {60, 0}, {80, 0}, {80, 80}, {0, 80}});
    // The outline's bounding box is centred on the given position, so its 80 by 80 units cover x
    // 120..200 and y 260..340. The probe (160, 270) is then outline point (40, 10), inside the
    // notch.
    u->setFillColor(0, 0, 1);
    auto& f = frame();
    EXPECT_TRUE(near(at(f, 60, 60), kRed));
    // The corner's arc is centred on (40, 50) with radius 20; this point is about 24 units away,
    // yet still inside the plain rectangle.
    EXPECT_TRUE(near(at(f, 23, 33), kBlack));  // outside the rounded corner
    EXPECT_TRUE(near(at(f, 30, 60), kRed));    // the flat side
    EXPECT_TRUE(near(at(f, 200, 60), kGreen));
    EXPECT_TRUE(near(at(f, 200, 88), kGreen));
    EXPECT_TRUE(near(at(f, 176, 36), kBlack));  // the bounding box's corner
    EXPECT_TRUE(near(at(f, 130, 270), kBlue));  // left arm
    EXPECT_TRUE(near(at(f, 160, 270), kBlack)); // the notch
    EXPECT_TRUE(near(at(f, 160, 330), kBlue));  // the base
}

TEST_F(Drawing, StrokeGradientAdditiveAndSepiaChangeTheColours) {
    auto* framed = engine().newRect(nullptr, 60, 60, 80, 80);
    framed->setFillColor(1, 0, 0);
    framed->strokeWidth = 6;
    framed->setStrokeColor(pf::Color{1, 1, 1, 1});
    auto* grad = engine().newRect(nullptr, 200, 60, 80, 100);
    // The last argument makes the colours run from top to bottom. The probes at y 12 and 108 are
    // 2% from either end of the 100 unit height, so a little of the other colour is expected
    // there.
    grad->setGradient(pf::Gradient{pf::Color{1, 0, 0, 1}, pf::Color{0, 0, 1, 1}, true});
    auto* base = engine().newRect(nullptr, 60, 200, 60, 60);
    base->setFillColor(1, 0, 0);
    // Created after the red square at the same place, so it is drawn over it. In the opposite
    // order the opaque red would hide the glow.
    auto* glow = engine().newRect(nullptr, 60, 200, 60, 60);
    glow->setFillColor(0, 1, 0);
    glow->blend = pf::Blend::Add;
    auto* toned = engine().newRect(nullptr, 200, 200, 60, 60);
    // Blue is the strongest channel going in, so finding red above green above blue afterwards can
    // only come from the effect.
    toned->setFillColor(0.2f, 0.4f, 1.0f);
    toned->fillEffect = "filter.sepia";
    auto& f = frame();
    EXPECT_TRUE(near(at(f, 60, 60), kRed));
    // The edge is at x 20 and the stroke is 6 wide, so it covers 17..23: three units outside the
    // shape and three inside.
    EXPECT_TRUE(near(at(f, 20.5, 60), kWhite));  // on the left edge: the stroke straddles it
    EXPECT_TRUE(near(at(f, 18.5, 60), kWhite));
    SDL_Color top = at(f, 200, 12), bottom = at(f, 200, 108);
    EXPECT_GT(top.r, 230);
    EXPECT_LT(top.b, 25);
    EXPECT_GT(bottom.b, 230);
    EXPECT_LT(bottom.r, 25);
    EXPECT_TRUE(near(at(f, 60, 200), SDL_Color{255, 255, 0, 255}));  // red plus green
    SDL_Color s = at(f, 200, 200);
    EXPECT_GT(s.r, s.g);  // brown, not blue
    EXPECT_GT(s.g, s.b);
}

TEST_F(Drawing, LinesFollowTheirPointsWithTheirStrokeWidth) {
    auto* line = engine().newLine(nullptr, {{20, 100}, {300, 100}, {300, 300}});
    // Half the width falls on each side of the path: y 98..102 for the first segment, which puts
    // 101 on the line and 103 off it.
    line->strokeWidth = 4;
    line->setStrokeColor(pf::Color{0, 1, 1, 1});
    auto& f = frame();
    SDL_Color cyan{0, 255, 255, 255};
    EXPECT_TRUE(near(at(f, 150, 100), cyan));
    EXPECT_TRUE(near(at(f, 150, 101), cyan));
    EXPECT_TRUE(near(at(f, 150, 103), kBlack));
    EXPECT_TRUE(near(at(f, 300, 200), cyan));
    // Joining the last point back to the first would enclose this spot, so black here shows that
    // the path is neither closed nor filled.
    EXPECT_TRUE(near(at(f, 200, 200), kBlack));
}

TEST(Geometry, EarClippingCoversAConcaveOutlineExactlyOnce) {
    std::vector<pf::Point> star;
    for (int i = 0; i < 10; ++i) {
        // Radii alternate between 100 and 40 at steps of 36 degrees, which gives a five-pointed
        // star with a concave corner at every second point.
        double r = i % 2 ? 40 : 100, t = i * 3.14159265358979 / 5;
        star.push_back({r * std::cos(t), r * std::sin(t)});
    }
    for (bool reversed : {false, true}) {
        std::vector<pf::Point> outline = star;
        // Both windings must work, since callers may list an outline in either direction.
        if (reversed) std::reverse(outline.begin(), outline.end());
        std::vector<int> tris = pf::sdl::triangulate(outline);
        // A simple outline of n points splits into n - 2 triangles: 10 points give 8 triangles,
        // three indices apiece.
        ASSERT_EQ(tris.size(), 3u * 8);
        double area = 0;
        for (size_t i = 0; i < tris.size(); i += 3) {
            std::vector<pf::Point> t = {outline[static_cast<size_t>(tris[i])], outline[static_cast<size_t>(tris[i + 1])],
                                        outline[static_cast<size_t>(tris[i + 2])]};
            // signedArea2 returns twice the area, with a sign that depends on winding. Taking the
            // absolute value per triangle keeps overlaps from cancelling out, so they raise the
            // sum above the star's own area of about 11756.
            area += std::fabs(pf::sdl::signedArea2(t)) / 2;
        }
        EXPECT_NEAR(area, std::fabs(pf::sdl::signedArea2(outline)) / 2, 1e-6);
    }
    // Degenerate input ends without a hang.
    EXPECT_TRUE(pf::sdl::triangulate({{0, 0}, {1, 1}, {2, 2}, {0, 0}}).size() <= 3u);
    EXPECT_TRUE(pf::sdl::triangulate({{0, 0}, {0, 0}}).empty());
}

}  // namespace
}  // namespace dd::test

namespace dd::test {
namespace {

// Compares frames drawn from the renderer's stored copies with a first frame drawn without them,
// and counts the copies built.
class CachedCopies : public RenderTest {};

// The software renderer draws what stays still from copies after its first frames; those
// frames must look like the first one.
TEST_F(CachedCopies, LaterFramesLookLikeTheFirst) {
    // The disc's red grows with x and its blue with y, so a copy that is shifted or wrongly turned
    // changes colours inside the disc and not just at its rim.
    writePng(assets() / "Disc.png", 30, 30, [](int x, int y) {
        int dx = x - 15, dy = y - 15;
        return dx * dx + dy * dy < 196 ? SDL_Color{static_cast<Uint8>(x * 8), 120, static_cast<Uint8>(y * 8), 255}
                                       : SDL_Color{0, 0, 0, 0};
    });
    auto* bg = engine().newRect(nullptr, 160, 240, 320, 480);
    bg->setFillColor(0.2f, 0.3f, 0.4f);
    auto* scaled = engine().newImage(nullptr, "Disc.png", 50, 50);
    scaled->x = 50;
    scaled->y = 50;
    auto* turned = engine().newImage(nullptr, "Disc.png");
    turned->x = 150;
    turned->y = 50;
    turned->rotation = 30;
    auto* tinted = engine().newImage(nullptr, "Disc.png");
    tinted->x = 250;
    tinted->y = 50;
    tinted->setFillColor(1, 0.5f, 0.5f);
    auto* label = engine().newText(nullptr, "Tinted words", pf::TextStyle{.font = {}, .fontSize = 16});
    label->x = 160;
    label->y = 120;
    label->setFillColor(1, 0.8f, 0.2f);
    auto* button = engine().newRoundedRect(nullptr, 80, 200, 120, 40, 12);
    button->setGradient(pf::Gradient{{1, 0.6f, 0.2f, 1}, {0.6f, 0.2f, 0.1f, 1}, true});
    button->strokeWidth = 2;
    button->setStrokeColor({1, 1, 1, 1});
    auto* dot = engine().newCircle(nullptr, 220, 200, 25);
    dot->setFillColor(0.3f, 0.9f, 0.4f, 0.8f);
    auto* faded = engine().newCircle(nullptr, 220, 300, 25);
    faded->setFillColor(1, 1, 1);
    faded->alpha = 0.5;
    auto* ghost = engine().newImage(nullptr, "Disc.png", 40, 40);  // a translucent menu's picture
    ghost->x = 80;
    ghost->y = 300;
    ghost->alpha = 0.7;

    // Taken in content units while the picture is still; the comparison loop halves pixel
    // positions to match.
    const pf::Bounds turnedBox = turned->contentBounds();
    pf::sdl::Offscreen* off = backend().offscreen(engine());
    ASSERT_NE(off, nullptr);
    off->render(engine());
    // Stored row by row, so pixel (x, y) is at index y * width + x.
    std::vector<SDL_Color> first;
    for (int y = 0; y < off->height(); ++y)
        for (int x = 0; x < off->width(); ++x) first.push_back(off->pixel(x, y));
    for (int frame = 2; frame <= 4; ++frame) {
        off->render(engine());
        long differing = 0, differingTurned = 0;
        for (int y = 0; y < off->height(); ++y)
            for (int x = 0; x < off->width(); ++x) {
                SDL_Color a = first[static_cast<size_t>(y * off->width() + x)], b = off->pixel(x, y);
                int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                // The largest channel difference decides, and up to 24 passes as rounding or
                // smoothing.
                if (d <= 24) continue;
                if (turnedBox.contains(x / 2.0, y / 2.0))
                    ++differingTurned;
                else
                    ++differing;
            }
        EXPECT_LT(differing, 20) << "frame " << frame;
        // The first frame turns a picture without smoothing (it may be spinning); its copy is
        // smoothed, which changes only its edge.
        EXPECT_LT(differingTurned, 400) << "frame " << frame;
    }
    // The count shows that copies were really made; without it the comparison would also pass for
    // a renderer that redraws everything afresh.
    EXPECT_GE(off->renderer().stats().derivedBuilt, 6);
    // The translucent picture's centre is held to a tolerance of 4, much tighter than the 24
    // above, which would let a slight alpha error through.
    SDL_Color ghostNow = at(*off, 80, 300), ghostFirst = first[static_cast<size_t>(600 * off->width() + 160)];
    EXPECT_TRUE(near(ghostNow, ghostFirst, 4)) << str(ghostNow) << " vs " << str(ghostFirst);

    // Something that moves every frame gets no copies.
    long built = off->renderer().stats().derivedBuilt;
    // The other objects stay still and keep the copies they have, so any rise in the counter would
    // come from the two moving ones or from a needless rebuild.
    for (int i = 0; i < 10; ++i) {
        turned->rotation += 3;
        dot->xScale += 0.01;
        off->render(engine());
    }
    EXPECT_EQ(off->renderer().stats().derivedBuilt, built);
}

}  // namespace
}  // namespace dd::test
