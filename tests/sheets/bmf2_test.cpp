// The bitmap font: the data file picked by content scale, the layout of a string at content
// scale 1 and 2 (pen advance, line feeds, characters the font does not map, kerning), the
// alignment shifts, and typing into a string through the hidden native text field.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "core/bmf2.h"
#include "core/main.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/nativeui/native_ui.h"
#include "platform/nativeui/text_field.h"
#include "support/testgame.h"

using namespace dd;

namespace {

// The TestGame's window is 640 x 960 for the 320 x 480 content: content scale 2.
void useContentScale(test::TestGame& g, int scale) { g.engine().setWindowSize(320 * scale, 480 * scale); }

std::vector<pf::Image*> sprites(const bmf2::String& s) {
    std::vector<pf::Image*> out;
    for (int i = 0; i < s.group().numChildren(); ++i)
        if (s.group().child(i)->kind() == pf::Kind::Image) out.push_back(static_cast<pf::Image*>(s.group().child(i)));
    return out;
}

pf::Shape* backing(const bmf2::String& s) {
    for (int i = 0; i < s.group().numChildren(); ++i)
        if (s.group().child(i)->kind() == pf::Kind::Rect) return static_cast<pf::Shape*>(s.group().child(i));
    return nullptr;
}

struct Box {
    double x, y, w, h;
};
void expectBox(const pf::DisplayObject* o, Box b) {
    ASSERT_NE(o, nullptr);
    EXPECT_DOUBLE_EQ(o->x, b.x);
    EXPECT_DOUBLE_EQ(o->y, b.y);
    EXPECT_DOUBLE_EQ(o->width(), b.w);
    EXPECT_DOUBLE_EQ(o->height(), b.h);
}

TEST(BitmapFont, TheDataFileFollowsTheContentScale) {
    struct Case {
        int scale;
        const char* data;
        int lineHeight, base, spaceAdvance;
    } cases[] = {{1, "mainfont", 20, 15, 6}, {2, "mainfont@2x", 40, 30, 13}, {4, "mainfont@4x", 80, 60, 27}};
    for (const Case& c : cases) {
        test::TestGame g;
        useContentScale(g, c.scale);
        bmf2::FontPtr font = bmf2::loadFont(g.rt(), "mainfont");
        ASSERT_NE(font, nullptr) << c.data;
        EXPECT_EQ(font->dataName, c.data);
        EXPECT_EQ(font->info.lineHeight, c.lineHeight);
        EXPECT_EQ(font->info.base, c.base);
        EXPECT_TRUE(font->kernings.empty());
        // 95 glyphs for the codes 32 to 126, frame = code - 31.
        ASSERT_EQ(font->frames.size(), 95u);
        ASSERT_EQ(font->mapping.size(), 95u);
        EXPECT_EQ(bmf2::sheetIndexForChar(*font, U' '), 1);
        EXPECT_EQ(bmf2::sheetIndexForChar(*font, U'A'), 34);
        EXPECT_EQ(bmf2::sheetIndexForChar(*font, U'~'), 95);
        EXPECT_EQ(bmf2::sheetIndexForChar(*font, 31), std::nullopt);
        EXPECT_EQ(bmf2::sheetIndexForChar(*font, 127), std::nullopt);
        EXPECT_EQ(bmf2::sheetIndexForChar(*font, U'é'), std::nullopt);
        EXPECT_EQ(font->frames[0].xadvance, c.spaceAdvance);
        // One image sheet of the glyph rectangles, opened by the font's own name.
        const pf::SheetInfo* sheet = g.engine().sheet(font->sheet);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->file, "mainfont.png");
        ASSERT_EQ(sheet->frames.size(), 95u);
        EXPECT_EQ(sheet->frames[1].width, font->frames[1].width);
    }
}

TEST(BitmapFont, StartUpKeepsTheMainFont) {
    test::TestGame g;
    runMain(g.rt());
    ASSERT_NE(bmf2::mainFont(g.rt()), nullptr);
    EXPECT_EQ(bmf2::mainFont(g.rt())->dataName, "mainfont@2x");
}

// "!" and "," have fixed metrics at each density:
//   1x: "!" 6 x 18, advance 7, offsets 3, -1;  "," 6 x 8, advance 6, offsets 1, 11;  space 6
//   2x: "!" 8 x 32, advance 14, offsets 5, 0;  "," 10 x 14, advance 11, offsets 2, 22; space 13
TEST(BitmapFont, LayoutAtContentScaleOne) {
    test::TestGame g;
    useContentScale(g, 1);
    bmf2::String& s = bmf2::newString(g.rt(), bmf2::loadFont(g.rt(), "mainfont"), "! ,");
    s.setAlign("left");
    auto sp = sprites(s);
    ASSERT_EQ(sp.size(), 2u);  // the space advances but is not drawn
    expectBox(sp[0], {3, -1 - 15, 6, 18});
    expectBox(sp[1], {1 + 7 + 6, 11 - 15, 6, 8});
    EXPECT_EQ(sp[0]->anchorX, 0);
    EXPECT_EQ(sp[0]->anchorY, 0);
    EXPECT_EQ(sp[0]->frame(), 2);
    EXPECT_EQ(sp[1]->frame(), 13);
    // The backing rectangle: as wide as the pen went, no height for one line, centred at (0, -base).
    pf::Shape* back = backing(s);
    expectBox(back, {0, -15, 7 + 6 + 6, 0});
    EXPECT_EQ(back->fill.a, 0);

    // A line feed: back to pen x 0, one line height down; the backing is that tall.
    s.setText("!\n,");
    sp = sprites(s);
    ASSERT_EQ(sp.size(), 2u);
    expectBox(sp[1], {1, 11 - 15 + 20, 6, 8});
    expectBox(backing(s), {0, -15, 7, 20});
}

TEST(BitmapFont, LayoutAtContentScaleTwo) {
    test::TestGame g;
    useContentScale(g, 2);
    bmf2::String& s = bmf2::newString(g.rt(), bmf2::loadFont(g.rt(), "mainfont"), "! ,");
    s.setAlign("left");
    auto sp = sprites(s);
    ASSERT_EQ(sp.size(), 2u);
    // Font pixels times 0.5 content units; the base is taken as stored.
    expectBox(sp[0], {2.5, 0 - 30, 4, 16});
    expectBox(sp[1], {1 + (14 + 13) * 0.5, 11 - 30, 5, 7});
    expectBox(backing(s), {0, -30, (14 + 13 + 11) * 0.5, 0});

    s.setText("!\n,");
    sp = sprites(s);
    ASSERT_EQ(sp.size(), 2u);
    expectBox(sp[1], {1, 11 - 30 + 20, 5, 7});
    expectBox(backing(s), {0, -30, 7, 20});
}

TEST(BitmapFont, CharactersTheFontDoesNotMapAreDroppedAndMoveNothing) {
    test::TestGame g;
    useContentScale(g, 1);
    bmf2::FontPtr font = bmf2::loadFont(g.rt(), "mainfont");
    bmf2::String& plain = bmf2::newString(g.rt(), font, "!,");
    plain.setAlign("left");
    for (const char* text : {"!\t,", "!\x1f,", "!\x7f,", "!\xc3\xa9,", "!\xf0\x9f\x8d\xaa,", "!\xff,", "!\r,"}) {
        bmf2::String& s = bmf2::newString(g.rt(), font, text);
        s.setAlign("left");
        auto a = sprites(plain), b = sprites(s);
        ASSERT_EQ(b.size(), 2u) << text;
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(b[i]->x, a[i]->x) << text;
            EXPECT_EQ(b[i]->y, a[i]->y) << text;
        }
        EXPECT_EQ(backing(s)->width(), backing(plain)->width()) << text;
        EXPECT_EQ(s.text(), text);  // kept as given
    }
}

TEST(BitmapFont, EmptyTextLeavesOnlyAZeroSizedBacking) {
    test::TestGame g;
    bmf2::String& s = bmf2::newString(g.rt(), bmf2::loadFont(g.rt(), "mainfont"), "Hello");
    EXPECT_EQ(sprites(s).size(), 5u);
    s.setText("");
    EXPECT_EQ(s.group().numChildren(), 1);
    expectBox(backing(s), {0, -30, 0, 0});
}

TEST(BitmapFont, AlignmentMovesEveryChildAndKeepsWhereTheStringIsDrawn) {
    test::TestGame g;
    useContentScale(g, 1);
    bmf2::String& s = bmf2::newString(g.rt(), bmf2::loadFont(g.rt(), "mainfont"), "Dough!");
    s.group().x = 160;
    s.group().y = 100;
    EXPECT_EQ(s.align(), "center");
    const pf::Bounds centred = s.group().contentBounds();

    s.setAlign("left");
    std::vector<double> left;
    for (int i = 0; i < s.group().numChildren(); ++i) left.push_back(s.group().child(i)->x);
    const double width = s.group().width();
    auto expectShift = [&](double dx, const char* what) {
        for (int i = 0; i < s.group().numChildren(); ++i)
            EXPECT_DOUBLE_EQ(s.group().child(i)->x, left[static_cast<size_t>(i)] + dx) << what << " child " << i;
        pf::Bounds b = s.group().contentBounds();
        EXPECT_NEAR(b.xMin, centred.xMin, 1e-9) << what;
        EXPECT_NEAR(b.yMin, centred.yMin, 1e-9) << what;
    };
    expectShift(0, "left");
    s.setAlign("center");
    expectShift(-std::floor(width / 2), "center");
    s.setAlign("right");
    expectShift(-width, "right");
    // Anything else is kept as "left", undoing the shift before it.
    s.setAlign("middle");
    EXPECT_EQ(s.align(), "left");
    expectShift(0, "middle");

    // A redraw keeps the alignment.
    s.setAlign("right");
    s.setText("Dough!");
    expectShift(-width, "redrawn right");
    EXPECT_EQ(s.align(), "right");
}

TEST(BitmapFont, AStringWithoutAFontDrawsItsTextOnceOneIsSet) {
    test::TestGame g;
    bmf2::String& s = bmf2::newString(g.rt(), nullptr, "Hi!");
    EXPECT_EQ(s.group().numChildren(), 0);
    EXPECT_EQ(s.text(), "Hi!");
    s.setFont(bmf2::loadFont(g.rt(), "mainfont"));
    EXPECT_EQ(sprites(s).size(), 3u);
    EXPECT_NE(backing(s), nullptr);
    // Placed by the centre of its content.
    EXPECT_TRUE(s.group().anchorChildren);
    s.group().x = 100;
    s.group().y = 50;
    pf::Bounds b = s.group().contentBounds();
    EXPECT_DOUBLE_EQ((b.xMin + b.xMax) / 2, 100);
    EXPECT_DOUBLE_EQ((b.yMin + b.yMax) / 2, 50);
}

TEST(BitmapFont, KerningAndGlyphlessMappingsFromAFontsData) {
    test::TestGame g;
    useContentScale(g, 1);
    // "A" and "B" kern by -2; "C" maps to a frame that is not there; "D" is a blank glyph.
    bmf2::FontPtr font = bmf2::fontFromData(g.rt(), "tiny", "tiny", R"({
        "info": {"lineHeight": 10, "base": 8, "fontface": "Tiny"},
        "frames": [
            {"id": 65, "x": 0, "y": 0, "width": 4, "height": 6, "xoffset": 1, "yoffset": 2, "xadvance": 5},
            {"id": 66, "x": 4, "y": 0, "width": 4, "height": 6, "xoffset": 0, "yoffset": 2, "xadvance": 6},
            {"id": 68, "x": 0, "y": 0, "width": 0, "height": 0, "xoffset": 0, "yoffset": 8, "xadvance": 3}],
        "mapping": {"65": 1, "66": 2, "67": 7, "68": 3, "x": 1},
        "kernings": {"65,66": -2}})");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->mapping.size(), 4u);  // the unreadable key is left out
    struct Case {
        const char* text;
        std::vector<double> xs;
        double width;
    } cases[] = {
        {"AB", {1, 3}, 9},    // B kerned 2 to the left
        {"ACB", {1, 3}, 9},   // C has no glyph: no sprite, no advance, A stays the previous
        {"BA", {0, 7}, 11},   // no pair
        {"ADB", {1, 6}, 12},  // the blank glyph advances but is not the previous for kerning
    };
    for (const Case& c : cases) {
        bmf2::String& s = bmf2::newString(g.rt(), font, c.text);
        s.setAlign("left");
        auto sp = sprites(s);
        ASSERT_EQ(sp.size(), c.xs.size()) << c.text;
        for (size_t i = 0; i < sp.size(); ++i) EXPECT_DOUBLE_EQ(sp[i]->x, c.xs[i]) << c.text << " " << i;
        EXPECT_DOUBLE_EQ(backing(s)->width(), c.width) << c.text;
        EXPECT_DOUBLE_EQ(sp[0]->y, 2 - 8);
    }
    EXPECT_EQ(bmf2::fontFromData(g.rt(), "bad", "bad", R"({"info": {"lineHeight": 10}, "frames": []})"), nullptr);
    EXPECT_EQ(bmf2::fontFromData(g.rt(), "bad", "bad", "[]"), nullptr);
}

TEST(BitmapFont, RemovingAStringRemovesItsGroup) {
    test::TestGame g;
    pf::Group* screen = g.engine().newGroup();
    bmf2::String& s = bmf2::newString(g.rt(), bmf2::loadFont(g.rt(), "mainfont"), "Bye", screen);
    ASSERT_EQ(screen->numChildren(), 1);
    pf::Group* group = &s.group();
    EXPECT_EQ(group->parent(), screen);
    s.removeSelf();
    EXPECT_EQ(screen->numChildren(), 0);
    g.advance(20);
}

// ---- typing ------------------------------------------------------------------------------------

struct Typing : ::testing::Test {
    test::TestGame g;
    pf::NativeUi& ui = *g.services().nativeUi;
    bmf2::String& s = bmf2::newString(g.rt(), bmf2::loadFont(g.rt(), "mainfont"), "Hi");
    std::vector<std::string> heard;

    void start(bmf2::InputOptions options = {}) {
        ASSERT_TRUE(s.input([this](const std::string& t) { heard.push_back(t); }, std::move(options)));
    }
    void frame() { g.engine().advanceFrame(); }
    pf::TextField* field() { return ui.keyboardFocus(); }
};

TEST_F(Typing, AHiddenFieldTakesTheKeyboardAndEachFrameMovesWhatWasTypedIntoTheString) {
    start();
    pf::TextField* f = field();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->isVisible);
    EXPECT_FALSE(f->multiline());
    EXPECT_EQ(f->text(), "--");
    EXPECT_EQ(f->def().width, 240);
    EXPECT_EQ(f->def().height, 24);
    EXPECT_EQ(f->x, 0);
    EXPECT_EQ(f->y, 0);
    EXPECT_TRUE(s.typing());

    ASSERT_TRUE(ui.type("ya"));
    EXPECT_EQ(s.text(), "Hi");  // not before the frame's check
    frame();
    EXPECT_EQ(s.text(), "Hiya");
    EXPECT_EQ(f->text(), "--");
    EXPECT_EQ(sprites(s).size(), 4u);

    ASSERT_TRUE(ui.keyBackspace());
    frame();
    EXPECT_EQ(s.text(), "Hiy");
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(ui.keyBackspace());
        frame();
    }
    EXPECT_EQ(s.text(), "");  // deleting past the start leaves it empty
    EXPECT_TRUE(heard.empty());

    ASSERT_TRUE(ui.type("ok"));
    frame();
    ASSERT_TRUE(ui.keySubmit());
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], "ok");
    EXPECT_FALSE(s.typing());
    EXPECT_EQ(ui.keyboardFocus(), nullptr);
    frame();
    EXPECT_TRUE(ui.textFields().empty());
    // The check has stopped: nothing typed later reaches the string.
    EXPECT_FALSE(ui.typeText("zz"));
    frame();
    EXPECT_EQ(s.text(), "ok");
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(Typing, FilterAndLengthLimitApplyToEveryChange) {
    start(bmf2::InputOptions{.filter =
                                 [](const std::string& t) {
                                     std::string up = t;
                                     for (char& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                                     return up;
                                 },
                             .max = 6});
    ASSERT_TRUE(ui.type("abc"));
    frame();
    EXPECT_EQ(s.text(), "HIABC");
    ASSERT_TRUE(ui.type("defg"));
    frame();
    EXPECT_EQ(s.text(), "HIABCD");
}

TEST_F(Typing, TheDefaultLimitIsThirtyTwoBytesAndNoCharacterIsCutInHalf) {
    start();
    ASSERT_TRUE(ui.type(std::string(29, 'x')));
    frame();
    EXPECT_EQ(s.text().size(), 31u);
    // "é" is two bytes: one more would make 33, so it is left out whole.
    ASSERT_TRUE(ui.type("\xc3\xa9"));
    frame();
    EXPECT_EQ(s.text(), "Hi" + std::string(29, 'x'));
    ASSERT_TRUE(ui.type("!"));
    frame();
    EXPECT_EQ(s.text().size(), 32u);
}

TEST_F(Typing, DeletingRemovesAWholeCharacter) {
    start();
    ASSERT_TRUE(ui.type("\xc3\xa9"));
    frame();
    EXPECT_EQ(s.text(), "Hi\xc3\xa9");
    EXPECT_EQ(sprites(s).size(), 2u);  // the font has no glyph for it
    ASSERT_TRUE(ui.keyBackspace());
    frame();
    EXPECT_EQ(s.text(), "Hi");
}

TEST_F(Typing, EditingEndedElsewhereEndsTypingAndCallsTheListener) {
    start();
    ASSERT_TRUE(ui.type("!"));
    frame();
    ui.setKeyboardFocus(nullptr);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], "Hi!");
    EXPECT_FALSE(s.typing());
    frame();
    EXPECT_TRUE(ui.textFields().empty());
}

TEST_F(Typing, RemovingTheStringWhileTypingTakesTheFieldAwayQuietly) {
    start();
    ASSERT_TRUE(ui.type("a"));
    s.group().removeSelf();
    g.advance(50);
    EXPECT_TRUE(ui.textFields().empty());
    EXPECT_EQ(ui.keyboardFocus(), nullptr);
    EXPECT_TRUE(heard.empty());
}

TEST_F(Typing, ASecondInputReplacesTheFirst) {
    start();
    start();
    EXPECT_EQ(ui.textFields().size(), 1u);
    ASSERT_TRUE(ui.type("?"));
    frame();
    EXPECT_EQ(s.text(), "Hi?");
    ASSERT_TRUE(ui.keySubmit());
    EXPECT_EQ(heard, std::vector<std::string>{"Hi?"});
}

}  // namespace
