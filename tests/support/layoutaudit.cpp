#include "support/layoutaudit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include "app/app.h"
#include "platform/display.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/images.h"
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
// first to its last drawn character, as high as its glyphs reach.
pf::Bounds inkOf(pf::Engine& engine, pf::sdl::FontCache* fonts, const pf::Text& t) {
    pf::TextStyle one = t.style();
    one.wrapWidth = 0;
    auto width = [&](const std::string& s) { return s.empty() ? 0.0 : engine.textMeasurer().layout(s, one).width; };
    double lineH = engine.textMeasurer().layout("", t.style()).lineHeight;
    if (lineH <= 0) lineH = 1.2 * t.style().fontSize;
    const pf::Bounds box = t.localBox();
    pf::Bounds ink;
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
        ink.add(x0 + width(line.substr(0, first)), baseline - r.above);
        ink.add(x0 + full - width(line.substr(last + 1)), baseline + r.below);
    }
    return t.worldTransform().transformBox(ink);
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
pf::Bounds seenPart(pf::sdl::AssetImageInfo& images, const std::string& file) {
    static std::map<std::string, pf::Bounds> known;
    const std::string path = images.resolve(file, "").string();
    if (auto it = known.find(path); it != known.end()) return it->second;
    pf::Bounds part{0, 0, 1, 1};
    if (SDL_Surface* raw = path.empty() ? nullptr : IMG_Load(path.c_str())) {
        if (SDL_Surface* px = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0)) {
            pf::Bounds seen;
            SDL_LockSurface(px);
            for (int y = 0; y < px->h; ++y) {
                const auto* row = static_cast<const Uint8*>(px->pixels) + y * px->pitch;
                for (int x = 0; x < px->w; ++x)
                    if (row[x * 4 + 3] > 127) seen.add(x, y), seen.add(x + 1, y + 1);
            }
            SDL_UnlockSurface(px);
            if (!seen.empty())
                part = pf::Bounds{seen.xMin / px->w, seen.yMin / px->h, seen.xMax / px->w, seen.yMax / px->h};
            SDL_FreeSurface(px);
        }
        SDL_FreeSurface(raw);
    }
    return known[path] = part;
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

}  // namespace

std::vector<std::string> auditLayout(pf::Engine& engine, const AuditOptions& options) {
    const double tol = options.tolerance;
    const pf::Bounds visible{engine.minVisibleX(), engine.minVisibleY(), engine.maxVisibleX(), engine.maxVisibleY()};

    struct Seen {
        pf::DisplayObject* object;
        pf::Bounds box;  // content space: the ink of a text, the shown part of a picture
        const pf::DisplayObject* control = nullptr;  // the control it belongs to, if any
        int layer = 0;  // how many covers (dim layers, backdrops) lie beneath it
    };
    // A cover over the whole visible area (a popup's dim layer, a screen's backdrop) starts a
    // new layer: what lies beneath it is only seen through it and cannot be tapped, so texts
    // and controls are compared only with those of their own layer.
    int layer = 0;
    std::vector<Seen> texts, shapes;
    std::vector<std::string> problems;

    auto visit = [&](pf::DisplayObject& o) {
        if (!o.effectivelyVisible() || o.effectiveAlpha() <= 0.01) return;
        if (o.kind() == pf::Kind::Text) {
            pf::Bounds ink = inkOf(engine, options.fonts, static_cast<pf::Text&>(o));
            if (std::optional<pf::Bounds> clip = clipOf(o)) ink = intersect(ink, *clip);
            if (ink.empty() || ink.width() <= 0) return;
            texts.push_back({&o, ink, controlOf(o), layer});
            return;
        }
        if (!isShape(o.kind())) return;
        if (o.kind() == pf::Kind::Image && options.images &&
            placeholder(engine, *options.images, static_cast<pf::Image&>(o)))
            problems.push_back(describe(o, o.contentBounds()) + " is missing and is drawn as a placeholder");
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
        shapes.push_back({&o, b, control, layer});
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
    if (options.roots.empty()) {
        walk(engine.stage());
    } else {
        for (const pf::DisplayObject* r : options.roots) walk(const_cast<pf::DisplayObject&>(*r));
    }

    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Seen& t = texts[i];
        const std::string what = "text \"" + static_cast<pf::Text*>(t.object)->text() + "\" " + describeBox(t.box);
        if (!inside(t.box, visible, tol)) problems.push_back(what + " leaves the visible area " + describeBox(visible));
        const double cx = (t.box.xMin + t.box.xMax) / 2, cy = (t.box.yMin + t.box.yMax) / 2;
        const Seen* holder = nullptr;
        for (std::size_t s = 0; s < shapesBefore[i]; ++s) {
            const Seen& c = shapes[s];
            if (c.layer != t.layer || !c.box.contains(cx, cy) || area(c.box) < area(t.box)) continue;
            if (!holder || area(c.box) < area(holder->box)) holder = &c;
        }
        if (holder && !inside(t.box, holder->box, tol))
            problems.push_back(what + " sticks out of the " + describe(*holder->object, holder->box) + " that holds it");
        // Words that run into a button the player taps (a label lies wholly on its own, or is a
        // piece of the same button).
        for (const Seen& c : shapes) {
            if (!c.control || c.control == t.control || c.layer != t.layer || &c == holder ||
                inside(t.box, c.box, tol))
                continue;
            const pf::Bounds both = intersect(t.box, c.box);
            if (!both.empty() && both.width() > tol && both.height() > tol)
                problems.push_back(what + " runs into the " + describe(*c.object, c.box) + ", which takes taps");
        }
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const Seen& u = texts[j];
            if (u.layer != t.layer) continue;
            const pf::Bounds both = intersect(t.box, u.box);
            if (both.empty() || both.width() <= tol || both.height() <= tol) continue;
            if (inside(t.box, u.box, 0) || inside(u.box, t.box, 0)) continue;
            if (dropShadow(t.object, t.box, u.object, u.box)) continue;
            problems.push_back(what + " overlaps text \"" + static_cast<pf::Text*>(u.object)->text() + "\" " +
                               describeBox(u.box));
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
    app::App game(o);
    game.boot();
    // What start-up put on the stage is not the screen's.
    pf::Group& stage = game.engine().stage();
    std::set<pf::ObjectId> before;
    for (int i = 0; i < stage.numChildren(); ++i) before.insert(stage.child(i)->id());
    game.driver().wait(100);
    if (run.open && !run.open(game.rt())) return {"the screen did not open"};
    // Long enough for every pop, slide and fade to settle.
    game.driver().wait(run.settleMs);
    if (run.steps) {
        run.steps(game.driver());
        game.driver().wait(run.settleMs);
    }
    AuditOptions audit{.images = &game.backend().imageInfo(), .fonts = &game.backend().textMeasurer().fonts()};
    for (int i = 0; i < stage.numChildren(); ++i)
        if (!before.count(stage.child(i)->id())) audit.roots.push_back(stage.child(i));
    if (audit.roots.empty()) return {"nothing was put on the stage"};
    if (!run.screenshot.empty()) {
        std::filesystem::create_directories(std::filesystem::path(run.screenshot).parent_path());
        if (!game.screenshot(run.screenshot)) return {"no screenshot could be written to " + run.screenshot};
    }
    return auditLayout(game.engine(), audit);
}

}  // namespace dd::test
