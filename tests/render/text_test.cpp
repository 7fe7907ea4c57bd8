// Text: metrics from the real font, and drawn glyphs that stay inside the laid-out bounds.
#include "platform/display.h"
#include "render_fixture.h"

namespace dd::test {
namespace {

class TextDrawing : public RenderTest {};

TEST(TextMetrics, RealFontMeasuresWrapsAndScalesWithTheSize) {
    pf::sdl::TtfTextMeasurer m(DD_DEFAULT_FONT);
    ASSERT_TRUE(m.fonts().usable());
    pf::TextStyle s{.font = {}, .fontSize = 14};
    double wide = m.measure("WWWW", s), narrow = m.measure("iiii", s);
    EXPECT_GT(wide, narrow * 1.8);  // a proportional face, not fixed advances
    pf::TextStyle big = s;
    big.fontSize = 28;
    EXPECT_NEAR(m.measure("Fresh cookies", big), 2 * m.measure("Fresh cookies", s), 0.03 * m.measure("Fresh cookies", big));
    EXPECT_GT(m.lineHeight(s), 14);
    EXPECT_LT(m.lineHeight(s), 14 * 1.4);

    const std::string words = "Bake more cookies to unlock the next structure and earn Rainbow Cookies";
    pf::TextStyle wrap{.font = {}, .fontSize = 14, .wrapWidth = 120};
    pf::TextLayout one = m.layout(words.substr(0, 10), wrap);
    pf::TextLayout many = m.layout(words, wrap);
    pf::TextLayout more = m.layout(words + " " + words, wrap);
    EXPECT_EQ(one.lines.size(), 1u);
    EXPECT_GT(many.lines.size(), 3u);
    EXPECT_GT(more.lines.size(), many.lines.size());
    EXPECT_DOUBLE_EQ(many.height, many.lineHeight * static_cast<double>(many.lines.size()));
    for (const auto& line : many.lines) EXPECT_LE(m.measure(line, wrap), 120) << line;
    // Line feeds always break; an empty text is one empty line.
    EXPECT_EQ(m.layout("a\nb\n\nc", s).lines.size(), 4u);
    EXPECT_EQ(m.layout("", s).lines.size(), 1u);
}

// The quick judgement that spares the wrap a measurement never calls a text wider than it
// measures, whatever its letters (kerned pairs, ligatures, narrow and wide glyphs, bearings),
// and the lines wrapped with it are the lines wrapped without it.
TEST(TextMetrics, ATextIsCalledClearlyWiderOnlyWhenItMeasuresWider) {
    pf::sdl::TtfTextMeasurer m(DD_DEFAULT_FONT);
    ASSERT_TRUE(m.fonts().usable());
    const std::string alphabet =
        "AVAWAYTaToTeLTLVLYPAFAfififlffiffljJ.,;:!'\"()[]{}<>iIl1|WwMm@#%&*-_=+/\\?^~`$ 0123456789";
    std::uint64_t seed = 42;
    auto next = [&] { return static_cast<std::size_t>((seed = seed * 6364136223846793005ull + 1442695040888963407ull) >> 33); };
    int judged = 0;
    for (int i = 0; i < 4000; ++i) {
        std::string text;
        const std::size_t length = 1 + next() % 40;
        for (std::size_t k = 0; k < length; ++k) text += alphabet[next() % alphabet.size()];
        const pf::TextStyle style{.fontSize = 6.0 + static_cast<double>(next() % 40)};
        const double width = m.measure(text, style);
        EXPECT_FALSE(m.clearlyWider(text, style, width)) << "\"" << text << "\" at " << style.fontSize;
        if (m.clearlyWider(text, style, width / 2)) ++judged;
    }
    EXPECT_GT(judged, 1000);  // it does spare measurements
    EXPECT_FALSE(m.clearlyWider("caf\xc3\xa9 au lait and more words than fit", {.fontSize = 14}, 1));  // not ASCII

    const std::string words = "Open team gifts from the hub, then spend your Boost Tokens on showcase items. They add up";
    pf::TextStyle wrap{.fontSize = 13, .wrapWidth = 140};
    auto plain = [&](std::string_view s) { return m.measure(s, wrap); };
    for (double w : {40.0, 90.0, 140.0, 400.0}) {
        wrap.wrapWidth = w;
        EXPECT_EQ(m.layout(words, wrap).lines, pf::wrapLines(words, w, plain)) << w;
    }
}

TEST(TextMetrics, AMissingFontFallsBackToApproximateMetricsInsteadOfFailing) {
    pf::sdl::TtfTextMeasurer m("/nonexistent/font.ttf");
    pf::TextLayout l = m.layout("hello", pf::TextStyle{.font = {}, .fontSize = 10});
    EXPECT_EQ(l.lines.size(), 1u);
    EXPECT_GT(l.width, 0);
}

TEST_F(TextDrawing, TextObjectsUseTheRealMetricsAtEveryContentScale) {
    auto* t = engine().newText(nullptr, "Bake more cookies to unlock the next structure",
                               pf::TextStyle{.font = {}, .fontSize = 16, .wrapWidth = 150});
    double h2 = t->height();
    size_t lines = t->lines().size();
    EXPECT_GT(lines, 1u);
    EXPECT_DOUBLE_EQ(t->width(), 150);
    t->setText(std::string(t->text()) + " and earn more");
    EXPECT_GT(t->height(), h2);
    // Layout is in content units: the window size does not change it.
    auto* u = engine().newText(nullptr, "Same size everywhere", pf::TextStyle{.font = {}, .fontSize = 16});
    double w2 = u->width();
    engine().setWindowSize(320, 480);
    auto* v = engine().newText(nullptr, "Same size everywhere", pf::TextStyle{.font = {}, .fontSize = 16});
    EXPECT_DOUBLE_EQ(v->width(), w2);
}

TEST_F(TextDrawing, GlyphsLandInsideTheTextBoundsForEveryAlignment) {
    for (pf::TextAlign align : {pf::TextAlign::Left, pf::TextAlign::Center, pf::TextAlign::Right}) {
        engine().stage().removeAll();
        auto* t = engine().newText(nullptr, "Tasty Cookies\nand a longer second line",
                                   pf::TextStyle{.font = {}, .fontSize = 18, .wrapWidth = 260, .align = align});
        t->x = 160;
        t->y = 200;
        t->setFillColor(1, 1, 0.5f);
        auto& f = frame();
        pf::Bounds cb = t->contentBounds();
        PixelBox drawn = differing(f, kBlack);
        ASSERT_GT(drawn.count, 200);
        // Nothing outside the bounds (one pixel of slack for antialiasing).
        EXPECT_GE(drawn.xMin, cb.xMin * 2 - 1);
        EXPECT_LE(drawn.xMax, cb.xMax * 2 + 1);
        EXPECT_GE(drawn.yMin, cb.yMin * 2 - 1);
        EXPECT_LE(drawn.yMax, cb.yMax * 2 + 1);
        // The ink sits where the alignment puts it.
        double inkMid = (drawn.xMin + drawn.xMax) / 4.0;
        if (align == pf::TextAlign::Left) {
            EXPECT_LT(drawn.xMin, cb.xMin * 2 + 6);
        } else if (align == pf::TextAlign::Center) {
            EXPECT_NEAR(inkMid, 160, 3);
        } else {
            EXPECT_GT(drawn.xMax, cb.xMax * 2 - 6);
        }
        // Two lines of ink: the second starts one line height down.
        EXPECT_GT(drawn.yMax - drawn.yMin, 2 * 18 * 1.2);
    }
}

TEST_F(TextDrawing, UnchangedTextIsNotRasterisedAgain) {
    auto* t = engine().newText(nullptr, "12,345 cookies", pf::TextStyle{.font = {}, .fontSize = 14});
    t->x = 100;
    t->y = 100;
    auto* r = backend().offscreen(engine());
    ASSERT_NE(r, nullptr);
    r->render(engine());
    long first = r->renderer().stats().textRasterised;
    EXPECT_EQ(first, 1);
    t->setFillColor(1, 0, 0);  // colour and alpha are modulation, not new glyphs
    t->alpha = 0.5;
    t->x = 120;
    for (int i = 0; i < 5; ++i) r->render(engine());
    EXPECT_EQ(r->renderer().stats().textRasterised, first);
    t->setText("12,346 cookies");
    r->render(engine());
    EXPECT_EQ(r->renderer().stats().textRasterised, first + 1);
    // A counter that changes every frame does not grow the cache without end.
    for (int i = 0; i < 400; ++i) {
        t->setText(std::to_string(i));
        r->render(engine());
    }
    EXPECT_LT(r->renderer().stats().textTexturesCached, 200);
}

}  // namespace
}  // namespace dd::test
