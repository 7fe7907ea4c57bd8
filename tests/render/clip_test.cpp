// Clip boxes: a group's children show only inside its box, through every way the renderer
// draws (fills, geometry, direct blits, scaled, turned and faded copies), nested boxes
// intersect, a turned box clips exactly, and what shows is what touches reach.
#include <cstdlib>

#include "platform/widgets/scroll_view.h"
#include "render_fixture.h"

namespace dd::test {
namespace {

constexpr SDL_Color kBackdrop{30, 40, 120, 255};
constexpr SDL_Color kViewBackground{240, 230, 200, 255};
constexpr SDL_Color kRow{0, 200, 0, 255};

// Green clearly dominating: a row, also faded over the view's background.
bool rowish(SDL_Color c) { return c.g > c.r + 60 && c.g > c.b + 60; }

// A rectangle of output pixels, [x0, x1) x [y0, y1).
struct PixelRect {
    int x0, y0, x1, y1;
    bool contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

class Clipping : public RenderTest {
protected:
    // The view: content (60, 120) to (260, 300); at content scale 2 these pixels.
    static constexpr double kLeft = 60, kTop = 120, kWidth = 200, kHeight = 180;
    static constexpr PixelRect kViewPx{120, 240, 520, 600};

    void backdrop() {
        auto* bg = engine().newRect(nullptr, 160, 240, 320, 480);
        bg->setFillColor(pf::Color::rgb255(kBackdrop.r, kBackdrop.g, kBackdrop.b));
    }

    pf::ScrollView* view(bool background = true) {
        return pf::ScrollView::create(engine(), nullptr,
                                      pf::ScrollViewDef{.left = kLeft,
                                                        .top = kTop,
                                                        .width = kWidth,
                                                        .height = kHeight,
                                                        .hideBackground = !background,
                                                        .backgroundColor = pf::Color::rgb255(240, 230, 200)});
    }

    // Pixels outside `inside` that are not the backdrop.
    static long strays(pf::sdl::Offscreen& f, PixelRect inside, SDL_Color background = kBackdrop) {
        long n = 0;
        for (int y = 0; y < f.height(); ++y)
            for (int x = 0; x < f.width(); ++x)
                if (!inside.contains(x, y) && !near(f.pixel(x, y), background, 8)) ++n;
        return n;
    }
    static long count(pf::sdl::Offscreen& f, PixelRect area, const std::function<bool(SDL_Color)>& pred) {
        long n = 0;
        for (int y = area.y0; y < area.y1; ++y)
            for (int x = area.x0; x < area.x1; ++x)
                if (pred(f.pixel(x, y))) ++n;
        return n;
    }
    static PixelBox boxOf(pf::sdl::Offscreen& f, SDL_Color c) {
        PixelBox b;
        for (int y = 0; y < f.height(); ++y)
            for (int x = 0; x < f.width(); ++x)
                if (near(f.pixel(x, y), c, 8)) {
                    b.xMin = std::min(b.xMin, x);
                    b.yMin = std::min(b.yMin, y);
                    b.xMax = std::max(b.xMax, x);
                    b.yMax = std::max(b.yMax, y);
                    ++b.count;
                }
        return b;
    }
    void picture(const std::string& name, int w, int h, SDL_Color c) {
        writePng(assets() / (name + ".png"), w, h, c);
        writePng(assets() / (name + "@2x.png"), 2 * w, 2 * h, c);
    }
};

// One kind of row, made at its place in the scrolled content (x, y: the row's centre).
struct RowKind {
    const char* name;
    std::function<void(pf::Engine&, pf::Group&, double x, double y)> make;
};

TEST_F(Clipping, ScrolledRowsOfEveryKindShowOnlyInsideTheView) {
    picture("Row", 180, 50, kRow);
    const pf::Color green = pf::Color::rgb255(kRow.r, kRow.g, kRow.b);
    const std::vector<RowKind> kinds = {
        {"filled rectangle", [&](pf::Engine& e, pf::Group& g, double x, double y) { e.newRect(&g, x, y, 180, 50)->setFillColor(green); }},
        {"rounded rectangle with a stroke",
         [&](pf::Engine& e, pf::Group& g, double x, double y) {
             auto* r = e.newRoundedRect(&g, x, y, 180, 50, 10);
             r->setFillColor(green);
             r->strokeWidth = 2;
             r->setStrokeColor(green);
         }},
        {"circle", [&](pf::Engine& e, pf::Group& g, double x, double y) { e.newCircle(&g, x, y, 25)->setFillColor(green); }},
        {"picture at its size", [&](pf::Engine& e, pf::Group& g, double x, double y) {
             auto* p = e.newImage(&g, "Row.png");
             p->x = x;
             p->y = y;
         }},
        {"picture scaled wider than the view", [&](pf::Engine& e, pf::Group& g, double x, double y) {
             auto* p = e.newImage(&g, "Row.png");
             p->x = x;
             p->y = y;
             p->xScale = 1.5;
         }},
        {"picture turned", [&](pf::Engine& e, pf::Group& g, double x, double y) {
             auto* p = e.newImage(&g, "Row.png");
             p->x = x;
             p->y = y;
             p->rotation = 20;
         }},
        {"picture faded", [&](pf::Engine& e, pf::Group& g, double x, double y) {
             auto* p = e.newImage(&g, "Row.png");
             p->x = x;
             p->y = y;
             p->alpha = 0.6;
         }},
        {"picture tinted", [&](pf::Engine& e, pf::Group& g, double x, double y) {
             auto* p = e.newImage(&g, "Row.png");
             p->x = x;
             p->y = y;
             p->setFillColor(0.5f, 1, 0.5f);
         }},
        {"text", [&](pf::Engine& e, pf::Group& g, double x, double y) {
             auto* t = e.newText(&g, "MMMMMMMM", pf::TextStyle{.font = {}, .fontSize = 40});
             t->x = x;
             t->y = y;
             t->setFillColor(green);
         }},
    };
    for (const RowKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        engine().stage().removeAll();
        backdrop();
        // No background of its own: the rows are the first thing drawn inside the clip.
        pf::ScrollView* v = view(false);
        // Eight rows, 60 apart: 480 points of content in a box 180 high.
        for (int i = 0; i < 8; ++i) kind.make(engine(), v->content(), 100, 25 + 60 * i);
        v->setScrollPosition(0, -95);  // the second row now straddles the top, the fifth the bottom
        ASSERT_DOUBLE_EQ(v->scrollPosition().y, -95);
        // The first frame draws everything as it is; by the third, what stays still is drawn
        // from copies made on the way. Both must clip.
        for (int frameNo = 0; frameNo < 3; ++frameNo) {
            SCOPED_TRACE("frame " + std::to_string(frameNo));
            auto& f = frame();
            EXPECT_EQ(strays(f, kViewPx), 0);
            // The straddling rows show their halves inside.
            EXPECT_GT(count(f, PixelRect{kViewPx.x0, kViewPx.y0, kViewPx.x1, kViewPx.y0 + 20}, rowish), 0);
            EXPECT_GT(count(f, PixelRect{kViewPx.x0, kViewPx.y1 - 20, kViewPx.x1, kViewPx.y1}, rowish), 0);
            // The backdrop shows between rows.
            EXPECT_TRUE(near(at(f, kLeft + 1, kTop + 20), kBackdrop, 8)) << str(at(f, kLeft + 1, kTop + 20));
        }
    }
}

TEST_F(Clipping, SolidRowsFillTheViewExactlyToItsEdges) {
    backdrop();
    pf::ScrollView* v = view();
    for (int i = 0; i < 8; ++i) {
        auto* r = engine().newRect(&v->content(), 100, 30 + 60 * i, 400, 60);  // rows wider than the view, no gaps
        r->setFillColor(pf::Color::rgb255(kRow.r, kRow.g, kRow.b));
    }
    v->setScrollPosition(0, -130);
    auto& f = frame();
    PixelBox b = boxOf(f, kRow);
    EXPECT_EQ(b.xMin, kViewPx.x0);
    EXPECT_EQ(b.xMax, kViewPx.x1 - 1);
    EXPECT_EQ(b.yMin, kViewPx.y0);
    EXPECT_EQ(b.yMax, kViewPx.y1 - 1);
    EXPECT_EQ(b.count, static_cast<long>(kViewPx.x1 - kViewPx.x0) * (kViewPx.y1 - kViewPx.y0));
    EXPECT_EQ(strays(f, kViewPx), 0);
}

TEST_F(Clipping, NestedClipBoxesIntersectAndTheOuterOneComesBackAfterTheInner) {
    picture("Red", 200, 200, kRed);
    auto* outer = engine().newGroup();
    outer->x = 40;
    outer->y = 60;
    outer->clipBox = pf::Bounds{0, 0, 160, 120};  // content 40..200 x 60..180
    auto* inner = engine().newGroup(outer);
    inner->x = 100;
    inner->y = -40;
    inner->clipBox = pf::Bounds{0, 0, 120, 100};  // content 140..260 x 20..120
    auto* red = engine().newImage(inner, "Red.png");  // drawn by a direct blit, 200 x 200 around (60, 60)
    red->x = 60;
    red->y = 60;
    auto* blue = engine().newRect(outer, 30, 60, 60, 400);  // after the inner group: the outer clip only
    blue->setFillColor(0, 0, 1);
    auto* green = engine().newRect(nullptr, 160, 390, 400, 180);  // unclipped again
    green->setFillColor(0, 1, 0);
    auto& f = frame();
    PixelBox r = boxOf(f, kRed);
    EXPECT_EQ(r.xMin, 280);
    EXPECT_EQ(r.xMax, 399);
    EXPECT_EQ(r.yMin, 120);
    EXPECT_EQ(r.yMax, 239);
    EXPECT_EQ(r.count, 120L * 120);
    PixelBox b = boxOf(f, kBlue);
    EXPECT_EQ(b.xMin, 80);
    EXPECT_EQ(b.xMax, 199);
    EXPECT_EQ(b.yMin, 120);
    EXPECT_EQ(b.yMax, 359);
    PixelBox g = boxOf(f, kGreen);
    EXPECT_EQ(g.xMin, 0);
    EXPECT_EQ(g.xMax, 639);
    EXPECT_EQ(g.yMin, 600);
    EXPECT_EQ(g.yMax, 959);
}

TEST_F(Clipping, ClipBoxesAreInTheGroupsOwnSpaceScaledMirroredOrTurned) {
    // Scaled and mirrored: still a rectangle on screen.
    auto* scaled = engine().newGroup();
    scaled->x = 100;
    scaled->y = 100;
    scaled->xScale = -2;  // the box 0..30 lands on content 40..100
    scaled->yScale = 0.5;  // and 0..80 on 100..140
    scaled->clipBox = pf::Bounds{0, 0, 30, 80};
    engine().newRect(scaled, 0, 0, 400, 400)->setFillColor(1, 0, 0);
    // Turned by 45 degrees: a diamond, not its bounding square.
    auto* turned = engine().newGroup();
    turned->x = 160;
    turned->y = 320;
    turned->rotation = 45;
    turned->clipBox = pf::Bounds{-50, -50, 50, 50};
    engine().newRect(turned, 0, 0, 300, 300)->setFillColor(0, 1, 0);
    // A box inside the turned one: the left half of the diamond's square, turned with it.
    auto* half = engine().newGroup(turned);
    half->clipBox = pf::Bounds{-50, -50, 0, 50};
    engine().newRect(half, 0, 0, 300, 300)->setFillColor(0, 0, 1);
    auto& f = frame();
    PixelBox r = boxOf(f, kRed);
    EXPECT_EQ(r.xMin, 80);
    EXPECT_EQ(r.xMax, 199);
    EXPECT_EQ(r.yMin, 200);
    EXPECT_EQ(r.yMax, 279);
    const double reach = 50 * std::sqrt(2.0);
    // Turned clockwise, the box's left half is the diamond's upper left half: blue there,
    // green in the lower right one, nothing in the bounding square's corners.
    EXPECT_TRUE(near(at(f, 160 - 20, 320 - 20), kBlue));
    EXPECT_TRUE(near(at(f, 160 - reach + 6, 320), kBlue));
    EXPECT_TRUE(near(at(f, 160 + 20, 320 + 20), kGreen));
    EXPECT_TRUE(near(at(f, 160 + reach - 6, 320), kGreen));
    EXPECT_TRUE(near(at(f, 160, 320 + reach - 6), kGreen));
    for (auto [dx, dy] : {std::pair{1, 1}, {1, -1}, {-1, 1}, {-1, -1}})
        EXPECT_TRUE(near(at(f, 160 + dx * 45.0, 320 + dy * 45.0), kBlack)) << dx << "," << dy;
    PixelBox drawn;
    for (int y = 500; y < f.height(); ++y)
        for (int x = 0; x < f.width(); ++x)
            if (f.pixel(x, y).g > 100 || f.pixel(x, y).b > 100) {
                drawn.xMin = std::min(drawn.xMin, x);
                drawn.xMax = std::max(drawn.xMax, x);
                drawn.yMin = std::min(drawn.yMin, y);
                drawn.yMax = std::max(drawn.yMax, y);
            }
    EXPECT_NEAR(drawn.xMin, (160 - reach) * 2, 2);
    EXPECT_NEAR(drawn.xMax + 1, (160 + reach) * 2, 2);
    EXPECT_NEAR(drawn.yMin, (320 - reach) * 2, 2);
    EXPECT_NEAR(drawn.yMax + 1, (320 + reach) * 2, 2);
}

TEST_F(Clipping, ATurnedClipInsideAScrollViewStaysInsideTheView) {
    backdrop();
    pf::ScrollView* v = view();
    auto* turned = engine().newGroup(&v->content());
    turned->x = 100;
    turned->y = 150;
    turned->rotation = 30;
    turned->clipBox = pf::Bounds{-60, -60, 60, 60};
    engine().newRect(turned, 0, 0, 300, 300)->setFillColor(0, 0.8f, 0);
    v->setScrollPosition(0, -100);  // the diamond now straddles the view's top edge
    for (int frameNo = 0; frameNo < 2; ++frameNo) {
        auto& f = frame();
        EXPECT_EQ(strays(f, kViewPx), 0);
        EXPECT_TRUE(rowish(at(f, kLeft + 100, kTop + 2)));
        EXPECT_TRUE(rowish(at(f, kLeft + 100, kTop + 50)));
    }
}

TEST_F(Clipping, WhatTouchesReachIsWhatIsDrawn) {
    backdrop();
    pf::ScrollView* v = view();
    std::vector<pf::DisplayObject*> targets;
    const pf::Color green = pf::Color::rgb255(kRow.r, kRow.g, kRow.b);
    for (int i = 0; i < 10; ++i) {
        auto* r = engine().newRect(&v->content(), 100, 20 + 50 * i, 170, 40);
        r->setFillColor(green);
        r->addTouchListener([](const pf::TouchEvent&) { return true; });
        targets.push_back(r);
    }
    // A turned clip with a large touchable square inside, straddling the view's right edge.
    auto* turned = engine().newGroup(&v->content());
    turned->x = 190;
    turned->y = 190;
    turned->rotation = 30;
    turned->clipBox = pf::Bounds{-30, -30, 30, 30};
    auto* square = engine().newRect(turned, 0, 0, 200, 200);
    square->setFillColor(green);
    square->addTouchListener([](const pf::TouchEvent&) { return true; });
    targets.push_back(square);
    v->setScrollPosition(0, -73);
    auto& f = frame();
    long hits = 0, misses = 0, unclear = 0, disagree = 0;
    for (int py = 0; py < f.height(); py += 3)
        for (int px = 0; px < f.width(); px += 3) {
            SDL_Color c = f.pixel(px, py);
            bool drawn = rowish(c);
            if (!drawn && !near(c, kBackdrop, 8) && !near(c, kViewBackground, 8)) {
                ++unclear;  // a soft edge
                continue;
            }
            // The pixel's centre, where both drawing and touches look.
            const double cx = (px + 0.5) / 2, cy = (py + 0.5) / 2;
            bool hit = false;
            for (pf::DisplayObject* o : engine().hitTest(cx, cy))
                hit = hit || std::find(targets.begin(), targets.end(), o) != targets.end();
            if (hit != drawn) {
                // A centre within a tenth of a pixel of the turned box's edge may go either way.
                pf::Point l = turned->contentToLocal(cx, cy);
                if (std::fabs(std::max(std::fabs(l.x), std::fabs(l.y)) - 30) < 0.05) continue;
                ++disagree;
                ADD_FAILURE() << "pixel " << px << "," << py << " " << str(c) << (hit ? " touched" : " untouched")
                              << ", " << l.x << "," << l.y << " in the turned box";
            }
            ++(hit ? hits : misses);
        }
    EXPECT_EQ(disagree, 0);
    EXPECT_GT(hits, 1000);
    EXPECT_GT(misses, 1000);
    EXPECT_LT(unclear, hits / 20);
}

TEST_F(Clipping, CapturingAScrollViewPicturesItsBoxNotItsWholeContent) {
    backdrop();
    pf::ScrollView* v = view();
    for (int i = 0; i < 8; ++i)
        engine().newRect(&v->content(), 100, 25 + 60 * i, 180, 50)->setFillColor(pf::Color::rgb255(kRow.r, kRow.g, kRow.b));
    v->setScrollPosition(0, -95);
    pf::sdl::Offscreen* off = backend().offscreen(engine());
    ASSERT_NE(off, nullptr);
    pf::sdl::Offscreen::Capture c = off->capture(engine(), *v, 2);
    ASSERT_NE(c.surface, nullptr);
    EXPECT_EQ(c.surface->w, 400);
    EXPECT_EQ(c.surface->h, 360);
    EXPECT_DOUBLE_EQ(c.bounds.yMin, kTop);
    EXPECT_DOUBLE_EQ(c.bounds.yMax, kTop + kHeight);
    auto px = [&](int x, int y) {
        Uint8 r, g, b, a;
        SDL_GetRGBA(reinterpret_cast<Uint32*>(static_cast<Uint8*>(c.surface->pixels) + y * c.surface->pitch)[x],
                    c.surface->format, &r, &g, &b, &a);
        return SDL_Color{r, g, b, a};
    };
    EXPECT_TRUE(near(px(200, 2), kRow));  // the second row's lower part at the top
    EXPECT_TRUE(near(px(200, 40), kViewBackground));  // the gap between rows
    SDL_FreeSurface(c.surface);
}

// The window's accelerated renderer draws through SDL alone (no direct blits): it must clip the
// same way.
class WindowClipping : public Clipping {
protected:
    void SetUp() override {
        if (!backend().openWindow(engine(), pf::sdl::WindowOptions{.width = 640, .height = 960, .accelerated = true}))
            GTEST_SKIP() << "no video driver: " << backend().error();
    }
};

TEST_F(WindowClipping, TheWindowClipsScrolledRowsToo) {
    picture("Row", 180, 50, kRow);
    backdrop();
    pf::ScrollView* v = view();
    for (int i = 0; i < 8; ++i) {
        auto* p = engine().newImage(&v->content(), "Row.png");
        p->x = 100;
        p->y = 25 + 60 * i;
        p->xScale = i % 2 ? 1.5 : 1;
        p->rotation = i % 3 == 0 ? 10 : 0;
        auto* t = engine().newText(&v->content(), "Row " + std::to_string(i), pf::TextStyle{.font = {}, .fontSize = 30});
        t->x = 100;
        t->y = 25 + 60 * i;
    }
    auto* turned = engine().newGroup(&v->content());
    turned->x = 20;
    turned->y = 100;
    turned->rotation = 25;
    turned->clipBox = pf::Bounds{-40, -40, 40, 40};
    engine().newRect(turned, 0, 0, 300, 300)->setFillColor(0, 0.8f, 0);
    v->setScrollPosition(0, -95);
    pf::sdl::Renderer* r = backend().frameRenderer();
    ASSERT_NE(r, nullptr);
    int w = 0, h = 0;
    r->outputSize(w, h);
    ASSERT_EQ(w, 640);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int frameNo = 0; frameNo < 3; ++frameNo) {
        r->drawStage(engine());
        ASSERT_EQ(SDL_RenderReadPixels(r->sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch), 0);
        SDL_RenderPresent(r->sdl());
        long stray = 0, inside = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Uint8 cr, cg, cb, ca;
                SDL_GetRGBA(reinterpret_cast<Uint32*>(static_cast<Uint8*>(shot->pixels) + y * shot->pitch)[x], shot->format,
                            &cr, &cg, &cb, &ca);
                SDL_Color c{cr, cg, cb, ca};
                if (!kViewPx.contains(x, y))
                    stray += near(c, kBackdrop, 8) ? 0 : 1;
                else
                    inside += rowish(c) ? 1 : 0;
            }
        EXPECT_EQ(stray, 0) << "frame " << frameNo;
        EXPECT_GT(inside, 10000) << "frame " << frameNo;
    }
    SDL_FreeSurface(shot);
}

// A look at a real list: a dozen rows of the game's own art, scrolled part way, written to
// build/screenshots/scrollview.png for a person to look at.
TEST_F(Clipping, AScrolledListOfTheGamesArtStaysInItsBox) {
    const char* dir = std::getenv("DD_ASSET_DIR");
    const std::filesystem::path art = dir && *dir ? dir : DD_DEFAULT_ASSET_DIR;
    bool copied = false;
    for (const char* suffix : {"", "@2x", "@4x"}) {
        std::filesystem::path file = art / (std::string("Cookie_chocolatechip") + suffix + ".png");
        std::error_code ec;
        if (std::filesystem::copy_file(file, assets() / file.filename(), ec)) copied = true;
    }
    if (!copied) GTEST_SKIP() << "the generated art is not in " << art;

    auto* page = engine().newRect(nullptr, 160, 240, 320, 480);
    page->setGradient(pf::Gradient{pf::Color::rgb255(120, 72, 40), pf::Color::rgb255(70, 40, 22), true});
    auto* title = engine().newText(nullptr, "Cookies", pf::TextStyle{.font = {}, .fontSize = 28});
    title->x = 160;
    title->y = 50;
    title->setFillColor(1, 0.95f, 0.8f);
    pf::ScrollView* v = pf::ScrollView::create(
        engine(), nullptr,
        pf::ScrollViewDef{.left = 20, .top = 90, .width = 280, .height = 300,
                          .backgroundColor = pf::Color::rgb255(250, 240, 220)});
    const char* names[] = {"Chocolate chip", "Oatmeal raisin", "Peanut butter", "Snickerdoodle", "Shortbread",
                           "Gingersnap",     "Sugar cookie",   "Macadamia",     "Double fudge",  "Lemon drop",
                           "Molasses",       "Almond crisp"};
    for (int i = 0; i < 12; ++i) {
        double y = 6 + 58 * i;
        auto* card = engine().newRoundedRect(&v->content(), 140, y + 25, 264, 50, 8);
        card->setFillColor(i % 2 ? pf::Color::rgb255(245, 222, 190) : pf::Color::rgb255(236, 206, 168));
        card->strokeWidth = 1.5;
        card->setStrokeColor(pf::Color::rgb255(150, 96, 56));
        auto* cookie = engine().newImage(&v->content(), "Cookie_chocolatechip.png", 42, 42);
        cookie->x = 34;
        cookie->y = y + 25;
        auto* label = engine().newText(&v->content(), names[i], pf::TextStyle{.font = {}, .fontSize = 17});
        label->anchorX = 0;
        label->x = 64;
        label->y = y + 17;
        label->setFillColor(pf::Color::rgb255(90, 50, 25));
        auto* count = engine().newText(&v->content(), "x" + std::to_string(3 + 7 * i) + "  +" + std::to_string(i + 1) + " cps",
                                       pf::TextStyle{.font = {}, .fontSize = 12});
        count->anchorX = 0;
        count->x = 64;
        count->y = y + 36;
        count->setFillColor(pf::Color::rgb255(130, 80, 40));
    }
    auto* bar = engine().newRoundedRect(nullptr, 160, 440, 200, 44, 12);
    bar->setFillColor(pf::Color::rgb255(220, 120, 40));
    auto* done = engine().newText(nullptr, "Done", pf::TextStyle{.font = {}, .fontSize = 20});
    done->x = 160;
    done->y = 440;
    v->setScrollPosition(0, -150);  // part way: rows cut at both edges

    frame();
    frame();  // what stays still is drawn from copies by now, as a player would see it
    const std::filesystem::path out = art.parent_path() / "screenshots" / "scrollview.png";
    ASSERT_TRUE(backend().screenshot(engine(), out)) << out;
    auto& f = frame();
    // Just above and below the view only the page shows, where rows would otherwise be.
    for (double x : {40.0, 100.0, 200.0, 290.0}) {
        SDL_Color above = at(f, x, 88), below = at(f, x, 392);
        EXPECT_TRUE(std::abs(above.r - above.b) > 40 && above.r < 160) << str(above);  // brown page
        EXPECT_TRUE(std::abs(below.r - below.b) > 40 && below.r < 160) << str(below);
    }
    // Inside, the cookies of the cut rows show: row 2 spans 122..172 scrolled to -28..22.
    long cookie = count(f, PixelRect{2 * 54 - 30, 2 * 90, 2 * 54 + 30, 2 * 90 + 40},
                        [](SDL_Color c) { return c.r < 200 && c.r > c.b + 30; });
    EXPECT_GT(cookie, 100);
}

}  // namespace
}  // namespace dd::test
