#include "support/layoutaudit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include "app/app.h"
#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/screens.h"
#include "platform/display.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/images.h"
#include "platform/sdl/offscreen.h"
#include "platform/sdl/renderer.h"
#include "platform/utf8.h"
#include "support/testgame.h"

namespace dd::test {
namespace {

bool isShape(pf::Kind k) {
    return k == pf::Kind::Image || k == pf::Kind::Rect || k == pf::Kind::RoundedRect || k == pf::Kind::Circle;
}

// Drawn by adding its light to what lies beneath (starbursts, glows): light, not a box.
bool drawnAsLight(const pf::DisplayObject& o) {
    for (const pf::DisplayObject* p = &o; p; p = p->parent())
        if (p->blend == pf::Blend::Add) return true;
    return false;
}

std::string describeBox(const pf::Bounds& b) {
    char buf[96];
    // (+ 0.0 keeps a negative zero from printing as "-0.0")
    std::snprintf(buf, sizeof buf, "(x %.1f..%.1f, y %.1f..%.1f)", b.xMin + 0.0, b.xMax + 0.0, b.yMin + 0.0,
                  b.yMax + 0.0);
    return buf;
}

std::string describe(const pf::DisplayObject& o, const pf::Bounds& box) {
    std::string s(pf::kindName(o.kind()));
    if (o.kind() == pf::Kind::Image) {
        const auto& img = static_cast<const pf::Image&>(o);
        s += img.file().empty() ? " frame " + std::to_string(img.frame()) + " of sheet " + std::to_string(img.sheet())
                                : " \"" + img.file() + "\"";
    }
    if (!o.name.empty()) s += " named \"" + o.name + "\"";
    return s + " " + describeBox(box);
}

pf::Bounds intersect(const pf::Bounds& a, const pf::Bounds& b) {
    if (a.empty() || b.empty()) return pf::Bounds{};
    pf::Bounds r{std::max(a.xMin, b.xMin), std::max(a.yMin, b.yMin), std::min(a.xMax, b.xMax),
                 std::min(a.yMax, b.yMax)};
    return r;
}

bool inside(const pf::Bounds& inner, const pf::Bounds& outer, double tol) {
    return inner.xMin >= outer.xMin - tol && inner.xMax <= outer.xMax + tol && inner.yMin >= outer.yMin - tol &&
           inner.yMax <= outer.yMax + tol;
}

double area(const pf::Bounds& b) { return b.width() * b.height(); }

// The same words set at most two points off: a drop shadow and the words it lies under.
bool dropShadow(const pf::DisplayObject* a, const pf::Bounds& aBox, const pf::DisplayObject* b,
                const pf::Bounds& bBox) {
    constexpr double kShadowOffset = 2;
    return static_cast<const pf::Text*>(a)->text() == static_cast<const pf::Text*>(b)->text() &&
           std::abs(aBox.xMin - bBox.xMin) <= kShadowOffset && std::abs(aBox.yMin - bBox.yMin) <= kShadowOffset &&
           std::abs(aBox.xMax - bBox.xMax) <= kShadowOffset && std::abs(aBox.yMax - bBox.yMax) <= kShadowOffset;
}

// What the clip boxes above an object leave of the content area (an empty optional: no clip).
std::optional<pf::Bounds> clipOf(const pf::DisplayObject& o) {
    std::optional<pf::Bounds> clip;
    for (const pf::Group* g = o.parent(); g; g = g->parent()) {
        if (!g->clipBox) continue;
        pf::Bounds c = g->worldTransform().transformBox(*g->clipBox);
        clip = clip ? intersect(*clip, c) : c;
    }
    return clip;
}

// How far a line's glyphs reach above and below its baseline, and where the baseline sits
// in its line box, in points; without the font file, the whole line box.
struct Reach {
    double above, below, baseline;
};
Reach reachOf(pf::sdl::FontCache* fonts, const pf::TextStyle& style, const std::string& line, double lineH) {
    const int scale = pf::sdl::TtfTextMeasurer::kMeasureScale;
    TTF_Font* font = fonts ? fonts->measuring(style.font, static_cast<int>(std::lround(style.fontSize * scale))) : nullptr;
    if (!font) return {lineH, 0, lineH};
    int top = 0, bottom = 0;
    for (char32_t cp : pf::utf8::decode(line)) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (cp == U' ' || TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) != 0)
            continue;
        top = std::max(top, maxy);
        bottom = std::min(bottom, miny);
    }
    return {top / double(scale), -bottom / double(scale), TTF_FontAscent(font) / double(scale)};
}

// The ink of a text's lines in content space: each line where the renderer puts it, from its
// first to its last drawn character, as high as its glyphs reach; and each word of it.
struct Ink {
    pf::Bounds box;
    std::vector<pf::Bounds> words;
};
Ink inkOf(pf::Engine& engine, pf::sdl::FontCache* fonts, const pf::Text& t) {
    pf::TextStyle one = t.style();
    one.wrapWidth = 0;
    auto width = [&](const std::string& s) { return s.empty() ? 0.0 : engine.textMeasurer().layout(s, one).width; };
    double lineH = engine.textMeasurer().layout("", t.style()).lineHeight;
    if (lineH <= 0) lineH = 1.2 * t.style().fontSize;
    const pf::Bounds box = t.localBox();
    const pf::Affine world = t.worldTransform();
    Ink ink;
    pf::Bounds local;
    const auto& lines = t.lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const auto first = line.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        const auto last = line.find_last_not_of(' ');
        const double full = width(line);
        double x0 = box.xMin;
        if (t.style().align == pf::TextAlign::Center) x0 = box.xMin + (box.width() - full) / 2;
        if (t.style().align == pf::TextAlign::Right) x0 = box.xMax - full;
        const Reach r = reachOf(fonts, t.style(), line, lineH);
        const double baseline = box.yMin + static_cast<double>(i) * lineH + r.baseline;
        local.add(x0 + width(line.substr(0, first)), baseline - r.above);
        local.add(x0 + full - width(line.substr(last + 1)), baseline + r.below);
        for (auto start = first; start <= last;) {
            const auto end = std::min(line.find(' ', start), last + 1);
            pf::Bounds word;
            word.add(x0 + width(line.substr(0, start)), baseline - r.above);
            word.add(x0 + width(line.substr(0, end)), baseline + r.below);
            ink.words.push_back(world.transformBox(word));
            start = line.find_first_not_of(' ', end);
            if (start == std::string::npos) break;
        }
    }
    ink.box = world.transformBox(local);
    return ink;
}

bool placeholder(pf::Engine& engine, pf::ImageInfo& images, const pf::Image& img) {
    double w = 0, h = 0;
    if (!img.file().empty()) return !images.naturalSize(img.file(), w, h);
    const pf::SheetInfo* sheet = engine.sheet(img.sheet());
    if (!sheet) return true;
    if (img.frame() < 1 || img.frame() > static_cast<int>(sheet->frames.size())) return true;
    return !images.naturalSize(sheet->file, w, h);
}

// The part of a picture file a player sees: the bounds of its pixels that are more than half
// opaque, as fractions of its width and height (a card's soft margin holds no words).
// Which pixels of a picture file are more than half opaque, and their bounds as fractions.
struct Mask {
    int w = 0, h = 0;
    std::vector<bool> seen;
    pf::Bounds part{0, 0, 1, 1};
};
const Mask& maskOf(pf::sdl::AssetImageInfo& images, const std::string& file) {
    static std::map<std::string, Mask> known;
    const std::string path = images.resolve(file, "").string();
    if (auto it = known.find(path); it != known.end()) return it->second;
    Mask m;
    if (SDL_Surface* raw = path.empty() ? nullptr : IMG_Load(path.c_str())) {
        if (SDL_Surface* px = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0)) {
            pf::Bounds seen;
            m.w = px->w;
            m.h = px->h;
            m.seen.resize(static_cast<std::size_t>(m.w) * m.h);
            SDL_LockSurface(px);
            for (int y = 0; y < px->h; ++y) {
                const auto* row = static_cast<const Uint8*>(px->pixels) + y * px->pitch;
                for (int x = 0; x < px->w; ++x)
                    if (row[x * 4 + 3] > 127) {
                        m.seen[static_cast<std::size_t>(y) * m.w + x] = true;
                        seen.add(x, y), seen.add(x + 1, y + 1);
                    }
            }
            SDL_UnlockSurface(px);
            if (!seen.empty())
                m.part = pf::Bounds{seen.xMin / px->w, seen.yMin / px->h, seen.xMax / px->w, seen.yMax / px->h};
            SDL_FreeSurface(px);
        }
        SDL_FreeSurface(raw);
    }
    return known[path] = std::move(m);
}

pf::Bounds seenPart(pf::sdl::AssetImageInfo& images, const std::string& file) { return maskOf(images, file).part; }

// Whether an upright picture shows any of its pixels inside a content box (without the file:
// its whole box does).
bool showsWithin(pf::sdl::AssetImageInfo* images, const pf::DisplayObject& o, const pf::Bounds& box) {
    if (!images || o.kind() != pf::Kind::Image || static_cast<const pf::Image&>(o).file().empty()) return true;
    const Mask& m = maskOf(*images, static_cast<const pf::Image&>(o).file());
    if (m.seen.empty()) return true;
    const pf::Affine inv = o.worldTransform().inverse();
    const pf::Bounds local = inv.transformBox(box), own = o.localBox();
    if (own.width() <= 0 || own.height() <= 0) return false;
    const int x0 = std::max(0, static_cast<int>(std::floor((local.xMin - own.xMin) / own.width() * m.w)));
    const int x1 = std::min(m.w, static_cast<int>(std::ceil((local.xMax - own.xMin) / own.width() * m.w)));
    const int y0 = std::max(0, static_cast<int>(std::floor((local.yMin - own.yMin) / own.height() * m.h)));
    const int y1 = std::min(m.h, static_cast<int>(std::ceil((local.yMax - own.yMin) / own.height() * m.h)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (m.seen[static_cast<std::size_t>(y) * m.w + x]) return true;
    return false;
}

// Where a picture or shape shows on screen.
pf::Bounds shownBox(pf::sdl::AssetImageInfo* images, const pf::DisplayObject& o) {
    if (!images || o.kind() != pf::Kind::Image || static_cast<const pf::Image&>(o).file().empty())
        return o.contentBounds();
    const pf::Bounds part = seenPart(*images, static_cast<const pf::Image&>(o).file());
    const pf::Bounds box = o.localBox();
    const pf::Bounds local{box.xMin + part.xMin * box.width(), box.yMin + part.yMin * box.height(),
                           box.xMin + part.xMax * box.width(), box.yMin + part.yMax * box.height()};
    return o.worldTransform().transformBox(local);
}

// The control the player taps when touching `o`: the nearest object at or above it with a
// touch listener (a button, or a group that is one button made of several pieces); null for none.
const pf::DisplayObject* controlOf(const pf::DisplayObject& o) {
    for (const pf::DisplayObject* p = &o; p; p = p->parent())
        if (p->hasTouchListener()) return p;
    return nullptr;
}

// ---- what the pixels show -----------------------------------------------------------------

double channelLight(float c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double luminance(pf::Color c) {
    return 0.2126 * channelLight(c.r) + 0.7152 * channelLight(c.g) + 0.0722 * channelLight(c.b);
}

pf::Color mix(pf::Color over, pf::Color under, double alpha) {
    auto m = [&](float a, float b) { return static_cast<float>(a * alpha + b * (1 - alpha)); };
    return pf::Color{m(over.r, under.r), m(over.g, under.g), m(over.b, under.b), 1};
}

std::string describeColour(pf::Color c) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "(%d, %d, %d)", static_cast<int>(std::lround(c.r * 255)),
                  static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
    return buf;
}

// One drawing of the stage, kept apart from the renderer that made it.
class Picture {
public:
    Picture(pf::Engine& engine, pf::sdl::Offscreen& off) {
        off.render(engine);
        box_ = pf::sdl::Letterbox::fit(engine.contentWidth(), engine.contentHeight(), off.width(), off.height());
        SDL_Surface* s = off.surface();
        pixels_.resize(static_cast<std::size_t>(s->w) * s->h);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                SDL_Color c = off.pixel(x, y);
                pixels_[static_cast<std::size_t>(y) * s->w + x] = {c.r, c.g, c.b};
            }
        w_ = s->w;
        h_ = s->h;
    }
    // The mean colour of the few pixels round a content point.
    pf::Color at(double cx, double cy) const {
        const int px = static_cast<int>(std::floor(cx * box_.scale + box_.offsetX));
        const int py = static_cast<int>(std::floor(cy * box_.scale + box_.offsetY));
        double r = 0, g = 0, b = 0;
        int n = 0;
        for (int y = py - 1; y <= py + 1; ++y)
            for (int x = px - 1; x <= px + 1; ++x) {
                if (x < 0 || y < 0 || x >= w_ || y >= h_) continue;
                const Rgb& c = pixels_[static_cast<std::size_t>(y) * w_ + x];
                r += c.r, g += c.g, b += c.b, ++n;
            }
        if (!n) return pf::Color{0, 0, 0, 1};
        return pf::Color{static_cast<float>(r / n / 255), static_cast<float>(g / n / 255),
                         static_cast<float>(b / n / 255), 1};
    }
    // How many pixels differ from the other picture, and where the first one lies in content space.
    std::size_t differences(const Picture& other, pf::Point& first) const {
        std::size_t n = 0;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const Rgb& a = pixels_[static_cast<std::size_t>(y) * w_ + x];
                const Rgb& b = other.pixels_[static_cast<std::size_t>(y) * w_ + x];
                // A few levels apart are the renderer's rounding of the same light, not the field.
                if (std::abs(a.r - b.r) <= 6 && std::abs(a.g - b.g) <= 6 && std::abs(a.b - b.b) <= 6) continue;
                if (!n++) first = {(x + 0.5 - box_.offsetX) / box_.scale, (y + 0.5 - box_.offsetY) / box_.scale};
            }
        return n;
    }

private:
    struct Rgb {
        int r, g, b;
    };
    pf::sdl::Letterbox box_;
    std::vector<Rgb> pixels_;
    int w_ = 0, h_ = 0;
};

// Draws the stage with these objects hidden, and shows them again.
Picture pictureWithout(pf::Engine& engine, pf::sdl::Offscreen& off, const std::vector<pf::DisplayObject*>& hidden) {
    std::vector<pf::DisplayObject*> shown;
    for (pf::DisplayObject* o : hidden)
        if (o->isVisible) o->isVisible = false, shown.push_back(o);
    Picture p(engine, off);
    for (pf::DisplayObject* o : shown) o->isVisible = true;
    return p;
}

// How large a text is drawn: its size times the scale of everything above it.
double drawnSize(const pf::Text& t) {
    const pf::Affine m = t.worldTransform();
    return t.style().fontSize * std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
}

// The game's set colours of the shapes that words stand on, whose words keep set colours too: a
// low figure there belongs to the design, and neither side may change.
struct SetFill {
    pf::Color from, to;
};
constexpr SetFill kSetFills[] = {
    // The title bars, rows and inner boxes of popups and shop lists.
    {pf::Color::rgb255(226, 188, 156), pf::Color::rgb255(226, 188, 156)},
    // The popup card.
    {pf::Color::rgb255(255, 235, 220), pf::Color::rgb255(255, 225, 193)},
    // A progress bar's fill and back under its label.
    {pf::Color::rgb255(245, 200, 147), pf::Color::rgb255(245, 200, 147)},
    {pf::Color::rgb255(255, 237, 213), pf::Color::rgb255(255, 237, 213)},
    // A found secret's card.
    {pf::Color::rgb255(249, 232, 216), pf::Color::rgb255(249, 232, 216)},
    // The piggy-bank-full banner's card.
    {pf::Color::rgb255(143, 135, 244), pf::Color::rgb255(119, 99, 246)},
};

bool sameColour(pf::Color a, pf::Color b) {
    auto near = [](float x, float y) { return std::fabs(x - y) < 1.5f / 255; };
    return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b);
}

bool setFilled(const pf::DisplayObject& o) {
    if (o.kind() == pf::Kind::Image || !isShape(o.kind())) return false;
    for (const SetFill& f : kSetFills) {
        if (o.hasGradient ? sameColour(o.gradient.from, f.from) && sameColour(o.gradient.to, f.to)
                          : sameColour(o.fill, f.from) && sameColour(f.from, f.to))
            return true;
    }
    return false;
}

// A grey tint, neither white (none) nor black (a silhouette or a dark bar, which is art).
bool grey(pf::Color c) { return c.r < 0.99f && c.r > 0.05f && sameColour(c, pf::Color{c.r, c.r, c.r, 1}); }

// Words on a picture tinted grey, or on a control drawn half see-through, to show it off or out
// of reach (a locked row's button, a switched-off row, a milestone not reached): the
// look says "not now", and is left out.
bool dimmed(const pf::Text& text, const pf::DisplayObject* holder, const pf::DisplayObject* control) {
    if (!holder) return false;
    if (holder->kind() == pf::Kind::Image && grey(holder->fill)) return true;
    // A white-words button greyed: its tint at a grey level below one.
    const float level = holder->fill.g / display::kWhiteWordsTint.g;
    if (holder->kind() == pf::Kind::Image && level < 0.99f &&
        sameColour(holder->fill, display::whiteWordsTintGreyed(level)))
        return true;
    // Grey words on the row of a locked or unaffordable record.
    if (holder->kind() == pf::Kind::Image && static_cast<const pf::Image*>(holder)->file() == "Upgrade_itemtab3.png" &&
        grey(text.fill))
        return true;
    return control && holder->effectiveAlpha() <= 0.55;
}

// Words whose set colour stands on a picture that must stay light for the other set colours on
// it (or whose colours are not the game's), so no art serves both. Each holds where its
// text and its box meet as listed: the text's colour or name, and the box's picture or name.
struct ForcedPair {
    std::optional<pf::Color> colour;
    const char* textName;  // "" for any
    const char* box;       // a picture file or an object name; "" for any
};
const ForcedPair kForcedPairs[] = {
    // The players' eight name colours, on the rows and cards that carry dark words beside them.
    {pf::Color::rgb255(173, 173, 173), "", "Upgrade_itemtab1.png"},
    {pf::Color::rgb255(219, 177, 44), "", "Upgrade_itemtab1.png"},
    {pf::Color::rgb255(247, 129, 55), "", "Upgrade_itemtab1.png"},
    {pf::Color::rgb255(252, 70, 86), "", "Upgrade_itemtab1.png"},
    {pf::Color::rgb255(162, 123, 255), "", "Upgrade_itemtab1.png"},
    {pf::Color::rgb255(35, 183, 254), "", "Upgrade_itemtab1.png"},
    {pf::Color::rgb255(80, 198, 30), "", "Upgrade_itemtab1.png"},
    {pf::Color::rgb255(219, 177, 44), "", "Upgrade_background.png"},
    {pf::Color::rgb255(173, 173, 173), "", "Upgrade_background.png"},
    {pf::Color::rgb255(247, 129, 55), "", "Upgrade_background.png"},
    {pf::Color::rgb255(252, 70, 86), "", "Upgrade_background.png"},
    {pf::Color::rgb255(162, 123, 255), "", "Upgrade_background.png"},
    {pf::Color::rgb255(35, 183, 254), "", "Upgrade_background.png"},
    {pf::Color::rgb255(80, 198, 30), "", "Upgrade_background.png"},
    // A chat line's age in its tan, beside the message.
    {pf::Color::rgb255(202, 174, 139), "chatAge", ""},
    // The friend and boost structures' green BUY, blue UPGRADE and tan count on their rows.
    {pf::Color::rgb255(17, 193, 17), "", "Upgrade_itemtab1.png"},
    {pf::Color::rgb255(38, 169, 224), "", "Upgrade_itemtab1.png"},
    // The red code of a month's best player, and the green and red amounts of the older ovens
    // popups, on the card beside dark words.
    {pf::Color::rgb255(224, 45, 38), "", "Upgrade_background.png"},
    {pf::Color::rgb255(21, 173, 21), "", "Upgrade_background.png"},
    {pf::Color::rgb255(238, 64, 54), "", "Upgrade_background.png"},
    // The dessert header's badges: black at 30% and white at 80% over each category's colour.
    {std::nullopt, "", "badgeBackground"},
    // The notice line of the Profile popup: 8 pt grey at half opacity.
    {std::nullopt, "notice", ""},
    // The fusion's result, white and then teal, over the same cupcake.
    {std::nullopt, "resultText", ""},
    // The placeholder of a native text field and the bar of the native web view: the phone's own.
    {pf::Color::rgb255(153, 153, 153), "", "FriendBonusTextBox.png"},
    {pf::Color::rgb255(0, 122, 255), "", ""},
};

// Words and pictures whose set places and sizes lay them over each other: the season-end popup's
// "You got", whose g reaches the top edge of the cupcake 20 points below it.
bool placedOver(const pf::Text& text, const pf::DisplayObject& picture) {
    return text.name == "youGot" && picture.kind() == pf::Kind::Image &&
           static_cast<const pf::Image&>(picture).file() == "Cookie_cupcake.png";
}

// Notices that stand a moment over what they answer and go (the red shortage float).
bool momentary(const pf::Text& text) { return text.name == "shortageText" || text.name == "shortageFloat"; }

bool forced(const pf::Text& text, const pf::DisplayObject* box) {
    for (const ForcedPair& f : kForcedPairs) {
        if (f.colour && !sameColour(*f.colour, text.fill)) continue;
        if (*f.textName && text.name != f.textName) continue;
        if (*f.box) {
            if (!box) continue;
            const bool file = box->kind() == pf::Kind::Image && static_cast<const pf::Image*>(box)->file() == f.box;
            if (!file && box->name != f.box) continue;
        }
        return true;
    }
    return false;
}

// The one full screen of the kit among the roots that stands on its backdrop, if any.
const pf::DisplayObject* backdropOf(const pf::DisplayObject& root) {
    if (root.kind() != pf::Kind::Group) return nullptr;
    const auto& g = static_cast<const pf::Group&>(root);
    for (int i = 0; i < g.numChildren(); ++i)
        if (g.child(i)->name == screens::kBackdropName) return g.child(i);
    return nullptr;
}

}  // namespace

double contrastRatio(pf::Color a, pf::Color b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<std::string> auditLayout(pf::Engine& engine, const AuditOptions& options) {
    const double tol = options.tolerance;
    const pf::Bounds visible{engine.minVisibleX(), engine.minVisibleY(), engine.maxVisibleX(), engine.maxVisibleY()};

    struct Seen {
        pf::DisplayObject* object;
        pf::Bounds box;  // content space: the ink of a text, the shown part of a picture
        const pf::DisplayObject* control = nullptr;  // the control it belongs to, if any
        int layer = 0;  // how many covers (dim layers, backdrops) lie beneath it
        std::vector<pf::Bounds> words{};  // a text's words
        bool passing = false;  // a picture on its way somewhere (a burst particle), no figure
    };
    // A cover over the whole visible area (a popup's dim layer, a screen's backdrop) starts a
    // new layer: what lies beneath it is only seen through it and cannot be tapped, so texts
    // and controls are compared only with those of their own layer.
    int layer = 0;
    std::vector<Seen> texts, shapes;
    std::vector<pf::DisplayObject*> inPassing;  // pictures and light in passing, not measured under
    // On its way somewhere: in a transition, or seen to move from one frame to the next.
    auto passing = [&](const pf::DisplayObject* o) {
        for (const pf::DisplayObject* p = o; p; p = p->parent())
            if (engine.tweens().countFor(p) > 0 || options.moving.count(p->id())) return true;
        return false;
    };
    std::vector<std::string> problems;

    auto visit = [&](pf::DisplayObject& o) {
        if (!o.effectivelyVisible() || o.effectiveAlpha() <= 0.01) return;
        if (o.kind() == pf::Kind::Text) {
            Ink ink = inkOf(engine, options.fonts, static_cast<pf::Text&>(o));
            if (std::optional<pf::Bounds> clip = clipOf(o)) {
                ink.box = intersect(ink.box, *clip);
                for (pf::Bounds& w : ink.words) w = intersect(w, *clip);
                std::erase_if(ink.words, [](const pf::Bounds& w) { return w.empty() || w.width() <= 0; });
            }
            if (ink.box.empty() || ink.box.width() <= 0) return;
            texts.push_back({&o, ink.box, controlOf(o), layer, std::move(ink.words)});
            return;
        }
        if (!isShape(o.kind())) return;
        if (o.kind() == pf::Kind::Image && options.images &&
            placeholder(engine, *options.images, static_cast<pf::Image&>(o)))
            problems.push_back(describe(o, o.contentBounds()) + " is missing and is drawn as a placeholder");
        if (passing(&o)) inPassing.push_back(&o);
        if (drawnAsLight(o)) return;
        pf::Bounds b = shownBox(options.images, o);
        if (std::optional<pf::Bounds> clip = clipOf(o)) b = intersect(b, *clip);
        if (b.empty()) return;
        // Whatever covers the whole visible area is a backdrop, not a box.
        if (inside(visible, b, 0)) {
            if (o.effectiveAlpha() >= 0.3) ++layer;
            return;
        }
        // A faint pattern (the field's dots) is decoration that holds no text, unless it takes taps.
        const pf::DisplayObject* control = controlOf(o);
        if (o.effectiveAlpha() < 0.3 && !control) return;
        shapes.push_back({&o, b, control, layer, {}, passing(&o)});
    };
    // Parents before children, in draw order: a shape seen before a text is drawn beneath it.
    std::vector<std::size_t> shapesBefore;  // for each text, how many shapes were drawn earlier
    auto walk = [&](pf::DisplayObject& root) {
        auto one = [&](pf::DisplayObject& o) {
            const std::size_t before = texts.size();
            visit(o);
            if (texts.size() > before) shapesBefore.push_back(shapes.size());
        };
        if (root.kind() == pf::Kind::Group) {
            one(root);
            static_cast<pf::Group&>(root).forEach(one);
        } else {
            one(root);
        }
    };
    std::vector<pf::DisplayObject*> roots;
    if (options.roots.empty()) {
        roots.push_back(&engine.stage());
    } else {
        for (const pf::DisplayObject* r : options.roots) roots.push_back(const_cast<pf::DisplayObject*>(r));
    }
    for (pf::DisplayObject* r : roots) walk(*r);

    // The field rule: a full screen hides the field while menus are opaque.
    if (options.pixels && options.menuAlpha >= 1 && !options.field.empty()) {
        for (pf::DisplayObject* r : roots) {
            const pf::DisplayObject* backdrop = backdropOf(*r);
            if (!backdrop || !backdrop->effectivelyVisible()) continue;
            const Picture all(engine, *options.pixels);
            const Picture screenOnly = pictureWithout(engine, *options.pixels, options.field);
            pf::Point first;
            if (const std::size_t n = all.differences(screenOnly, first))
                problems.push_back("the field shows through the full screen \"" + r->name + "\" at " +
                                   std::to_string(n) + " pixels, the first at " +
                                   describeBox(pf::Bounds{first.x, first.y, first.x, first.y}) +
                                   " (the field rule)");
            break;
        }
    }

    // What is drawn under the texts, with every text and every effect in passing taken away
    // (the contrast rule).
    std::optional<Picture> underTexts;
    if (options.pixels) {
        std::vector<pf::DisplayObject*> all;
        for (const Seen& t : texts) all.push_back(t.object);
        all.insert(all.end(), inPassing.begin(), inPassing.end());
        underTexts.emplace(pictureWithout(engine, *options.pixels, all));
    }

    std::vector<const Seen*> holders(texts.size(), nullptr);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Seen& t = texts[i];
        const auto& text = static_cast<const pf::Text&>(*t.object);
        const std::string what = "text \"" + text.text() + "\" " + describeBox(t.box);
        if (!inside(t.box, visible, tol)) problems.push_back(what + " leaves the visible area " + describeBox(visible));
        const double cx = (t.box.xMin + t.box.xMax) / 2, cy = (t.box.yMin + t.box.yMax) / 2;
        const Seen* holder = nullptr;
        for (std::size_t s = 0; s < shapesBefore[i]; ++s) {
            const Seen& c = shapes[s];
            if (c.layer != t.layer || !c.box.contains(cx, cy) || area(c.box) < area(t.box)) continue;
            if (!holder || area(c.box) < area(holder->box)) holder = &c;
        }
        holders[i] = holder;
        if (holder && !inside(t.box, holder->box, tol))
            problems.push_back(what + " sticks out of the " + describe(*holder->object, holder->box) + " that holds it");
        // Words that run into a button the player taps (a label lies wholly on its own, or is a
        // piece of the same button).
        auto runsIntoControl = [&](const Seen& c) {
            return c.control && c.control != t.control && c.layer == t.layer && &c != holder &&
                   !inside(t.box, c.box, tol);
        };
        // Words on their way (fading out, popping in) are compared with nothing.
        const bool textPassing = passing(t.object) || momentary(text);
        for (const Seen& c : shapes) {
            if (textPassing || c.passing || !runsIntoControl(c)) continue;
            const pf::Bounds both = intersect(t.box, c.box);
            if (!both.empty() && both.width() > tol && both.height() > tol)
                problems.push_back(what + " runs into the " + describe(*c.object, c.box) + ", which takes taps");
        }
        // The overlap rule: pictures under a part of the words, or drawn over them.
        auto touchesWords = [&](const Seen& c) {
            for (const pf::Bounds& w : t.words) {
                const pf::Bounds both = intersect(w, c.box);
                if (!both.empty() && both.width() > tol && both.height() > tol &&
                    showsWithin(options.images, *c.object, both))
                    return true;
            }
            return false;
        };
        // A text wholly on its own box is kept off whatever lies beneath that box.
        const std::size_t holderAt = holder && inside(t.box, holder->box, tol) ? holder - shapes.data() : 0;
        for (std::size_t s = 0; s < shapes.size(); ++s) {
            const Seen& c = shapes[s];
            if (textPassing || c.object->kind() != pf::Kind::Image || c.layer != t.layer || &c == holder ||
                c.passing || s < holderAt || runsIntoControl(c) || placedOver(text, *c.object) || !touchesWords(c))
                continue;
            // A turned picture (a ray) is not what its upright box says it is.
            const pf::Affine m = c.object->worldTransform();
            if (std::fabs(m.b) > 1e-6 || std::fabs(m.c) > 1e-6) continue;
            const bool beneath = s < shapesBefore[i];
            // Ground the words stand on (a glow or beams behind a title), larger than they are.
            if (beneath && c.box.contains(cx, cy) && c.box.width() >= t.box.width() && c.box.height() >= t.box.height())
                continue;
            if (!beneath)
                problems.push_back(what + " lies under the " + describe(*c.object, c.box) +
                                   ", drawn over its words (the overlap rule)");
            else if (!inside(t.box, c.box, tol))
                problems.push_back(what + " runs over the " + describe(*c.object, c.box) +
                                   ", which is not the box that holds it (the overlap rule)");
        }
        // The size rule.
        const double size = drawnSize(text);
        const double asked = text.hasValue(display::kAskedSize) ? text.value(display::kAskedSize) : text.style().fontSize;
        if (!textPassing && size < display::kSmallestFit - 0.01 && size < asked - 0.01) {
            char buf[120];
            std::snprintf(buf, sizeof buf, " is drawn at %.2f pt, asked %.2f pt (the size rule: none below %.0f pt)",
                          size, asked, display::kSmallestFit);
            problems.push_back(what + buf);
        }
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const Seen& u = texts[j];
            if (u.layer != t.layer || textPassing || passing(u.object)) continue;
            const pf::Bounds both = intersect(t.box, u.box);
            if (both.empty() || both.width() <= tol || both.height() <= tol) continue;
            if (inside(t.box, u.box, 0) || inside(u.box, t.box, 0)) continue;
            if (dropShadow(t.object, t.box, u.object, u.box)) continue;
            problems.push_back(what + " overlaps text \"" + static_cast<pf::Text*>(u.object)->text() + "\" " +
                               describeBox(u.box));
        }
    }

    // The contrast rule.
    if (underTexts) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const Seen& t = texts[i];
            // What a later cover (a popup's dim layer) lies over is not there to be read.
            if (t.layer < layer) continue;
            // A shadow is read with the words over it.
            const Seen* shadow = nullptr;
            bool isShadow = false;
            for (std::size_t j = 0; j < texts.size(); ++j) {
                if (j == i || texts[j].layer != t.layer || !dropShadow(t.object, t.box, texts[j].object, texts[j].box))
                    continue;
                if (j > i) isShadow = true;
                else shadow = &texts[j];
            }
            if (isShadow) continue;
            const auto& text = static_cast<const pf::Text&>(*t.object);
            const pf::DisplayObject* holder = holders[i] ? holders[i]->object : nullptr;
            if ((holder && setFilled(*holder)) || dimmed(text, holder, holders[i] ? holders[i]->control : nullptr) ||
                passing(t.object) || momentary(text) || forced(text, holder))
                continue;
            const double alpha = text.fill.a * text.effectiveAlpha();
            const double size = drawnSize(text);
            const double wanted = size >= 18 ? 3 : 4.5;
            double worst = 21;
            pf::Color worstUnder{};
            for (const pf::Bounds& w : t.words) {
                const pf::Color under = underTexts->at((w.xMin + w.xMax) / 2, (w.yMin + w.yMax) / 2);
                double ratio = contrastRatio(mix(text.fill, under, alpha), under);
                if (shadow) {
                    const auto& s = static_cast<const pf::Text&>(*shadow->object);
                    const pf::Color dark = mix(s.fill, under, s.fill.a * s.effectiveAlpha());
                    ratio = std::max(ratio, contrastRatio(mix(text.fill, dark, alpha), dark));
                }
                if (ratio < worst) worst = ratio, worstUnder = under;
            }
            if (worst >= wanted) continue;
            char buf[200];
            std::snprintf(buf, sizeof buf, " in %s reads at %.2f:1 against %s drawn under it (the contrast rule: %.1f:1 at %.0f pt)",
                          describeColour(mix(text.fill, worstUnder, alpha)).c_str(), worst,
                          describeColour(worstUnder).c_str(), wanted, size);
            const std::string on = holders[i] ? " on the " + describe(*holders[i]->object, holders[i]->box) : "";
            problems.push_back("text \"" + text.text() + "\" " + describeBox(t.box) + on + buf);
        }
    }
    return problems;
}

std::vector<std::string> auditScreen(const AuditRun& run) {
    TempDir dir;
    app::Options o;
    o.headless = true;
    o.documents = dir.path() / "Documents";
    o.clock = 1798372800;
    o.seed = 1;
    if (!run.platform.empty()) o.platform = run.platform;
    // No downloads are needed to look at a screen.
    o.settings = {{"serverDomain", "http://127.0.0.1:9"}, {"serverTimeDomain", "http://127.0.0.1:9"}};
    if (run.prepare) {
        std::filesystem::create_directories(o.documents);
        run.prepare(o.documents);
    }
    const std::string named = run.screen.empty() ? "" : run.screen + ": ";
    app::App game(o);
    game.boot();
    // What start-up put on the stage is not the screen's: it is the field the screen stands on.
    pf::Group& stage = game.engine().stage();
    std::set<pf::ObjectId> before;
    for (int i = 0; i < stage.numChildren(); ++i) before.insert(stage.child(i)->id());
    game.driver().wait(100);
    if (run.open && !run.open(game.rt())) return {named + "the screen did not open"};
    // Long enough for every pop, slide and fade to settle.
    game.driver().wait(run.settleMs);
    if (run.steps) {
        run.steps(game.driver());
        game.driver().wait(run.settleMs);
    }
    AuditOptions audit{.images = &game.backend().imageInfo(),
                       .fonts = &game.backend().textMeasurer().fonts(),
                       .pixels = game.backend().offscreen(game.engine()),
                       .menuAlpha = game.rt().globals().menuAlpha};
    // What the state put on the stage, walked object by object.
    auto eachObject = [&](const std::function<void(pf::DisplayObject&)>& fn) {
        for (int i = 0; i < stage.numChildren(); ++i) {
            pf::DisplayObject* root = stage.child(i);
            if (before.count(root->id())) continue;
            fn(*root);
            if (root->kind() == pf::Kind::Group) static_cast<pf::Group*>(root)->forEach(fn);
        }
    };
    // What moves from this frame to the next is an effect in passing.
    struct Pose {
        pf::Affine m;
        double alpha;
    };
    std::map<pf::ObjectId, Pose> poses;
    eachObject([&](pf::DisplayObject& o) { poses[o.id()] = {o.worldTransform(), o.effectiveAlpha()}; });
    game.driver().frames(1);
    eachObject([&](pf::DisplayObject& o) {
        auto it = poses.find(o.id());
        if (it == poses.end()) return;
        const pf::Affine m = o.worldTransform();
        const pf::Affine& was = it->second.m;
        const double moved = std::fabs(m.a - was.a) + std::fabs(m.b - was.b) + std::fabs(m.c - was.c) +
                             std::fabs(m.d - was.d) + std::fabs(m.tx - was.tx) + std::fabs(m.ty - was.ty);
        if (moved > 1e-6 || std::fabs(o.effectiveAlpha() - it->second.alpha) > 1e-6) audit.moving.insert(o.id());
    });
    for (int i = 0; i < stage.numChildren(); ++i) {
        if (before.count(stage.child(i)->id())) audit.field.push_back(stage.child(i));
        else audit.roots.push_back(stage.child(i));
    }
    if (audit.roots.empty()) return {named + "nothing was put on the stage"};
    if (!run.screenshot.empty()) {
        std::filesystem::create_directories(std::filesystem::path(run.screenshot).parent_path());
        if (!game.screenshot(run.screenshot)) return {named + "no screenshot could be written to " + run.screenshot};
    }
    std::vector<std::string> problems = auditLayout(game.engine(), audit);
    for (std::string& p : problems) p = named + p;
    return problems;
}

}  // namespace dd::test
