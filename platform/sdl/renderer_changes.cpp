// Frames that draw only what changed, for outputs that keep their pixels (the window's own
// pixels, or a kept offscreen picture). Each frame the renderer lists what it would draw, as
// drawObject would draw it: every object's look (what it is, where, how transparent, clipped how,
// over what) and the output pixels it may touch. The list is compared with the last frame's, and
// only the rectangles where the two differ are cleared and drawn again.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/display.h"
#include "platform/engine.h"
#include "platform/sdl/render_kit.h"
#include "platform/sdl/renderer.h"

namespace pf::sdl {
namespace {

// Frames between looks through an object a transition brings, and the objects kept.
constexpr long kComingLookEvery = 30;
constexpr std::size_t kComingKept = 4096;

using kit::axisAligned;

// A 64-bit hash taken a word at a time (each word through a full-avalanche mix first).
class Hash {
public:
    void word(std::uint64_t v) {
        v += 0x9E3779B97F4A7C15ull;
        v = (v ^ (v >> 30)) * 0xBF58476D1CE4E5B9ull;
        v = (v ^ (v >> 27)) * 0x94D049BB133111EBull;
        v ^= v >> 31;
        h_ = std::rotl(h_ ^ v, 27) * 0x100000001B3ull + 0x632BE59BD9B4E019ull;
    }
    void num(double v) { word(std::bit_cast<std::uint64_t>(v)); }
    void colour(const Color& c) {
        word((std::uint64_t{std::bit_cast<std::uint32_t>(c.r)} << 32) | std::bit_cast<std::uint32_t>(c.g));
        word((std::uint64_t{std::bit_cast<std::uint32_t>(c.b)} << 32) | std::bit_cast<std::uint32_t>(c.a));
    }
    void text(std::string_view s) {
        word(s.size());
        for (size_t i = 0; i < s.size(); i += 8) {
            std::uint64_t w = 0;
            std::memcpy(&w, s.data() + i, std::min<size_t>(8, s.size() - i));
            word(w);
        }
    }
    void box(const Bounds& b) {
        num(b.xMin);
        num(b.yMin);
        num(b.xMax);
        num(b.yMax);
    }
    void affine(const Affine& m) {
        for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) num(v);
    }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 0x6A09E667F3BCC909ull;
};

// The output pixels a box of output space may touch, `grow` pixels more all round, within `seen`.
SDL_Rect touched(const Bounds& px, double grow, const SDL_Rect& seen) {
    if (px.empty()) return SDL_Rect{};
    const int x0 = std::max(static_cast<int>(std::floor(px.xMin - grow)), seen.x);
    const int y0 = std::max(static_cast<int>(std::floor(px.yMin - grow)), seen.y);
    const int x1 = std::min(static_cast<int>(std::ceil(px.xMax + grow)), seen.x + seen.w);
    const int y1 = std::min(static_cast<int>(std::ceil(px.yMax + grow)), seen.y + seen.h);
    if (x1 <= x0 || y1 <= y0) return SDL_Rect{};
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

long area(const SDL_Rect& r) { return static_cast<long>(r.w) * r.h; }

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

long overlap(const SDL_Rect& a, const SDL_Rect& b) {
    const int w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const int h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? static_cast<long>(w) * h : 0;
}

// Pixels of soft edge and rounding drawn beyond an object's box.
constexpr double kEdgePixels = 2;
// Two damaged rectangles are drawn as one when that draws at most this many pixels that
// neither holds: one walk of the tree costs about as much as that many pixels.
constexpr long kMergeSlack = 96 * 96;
// More rectangles than this are drawn as the one box around them all.
constexpr size_t kMaxDamage = 12;
// Times a damaged rectangle grows to hold whole the pictures it cut, at most.
constexpr int kMostRegrowths = 8;
// Frames an object that has come to rest is still drawn again.
constexpr int kCalmFrames = 2;
// How far ahead in the last frame's list an object is looked for before its index is.
constexpr size_t kLookAhead = 16;

}  // namespace

void Renderer::forgetDrawn() {
    // What the layers' children looked like stays known: that is the tree's, not the output's.
    shownValid_ = false;
    shown_.clear();
    shownLines_.clear();
}

const std::vector<SDL_Rect>& Renderer::drawStageChanges(Engine& engine) {
    damage_.clear();
    int ow = 0, oh = 0;
    outputSize(ow, oh);
    if (!directSurface_ || SDL_GetRenderTarget(renderer_) || ow <= 0 || oh <= 0) {
        // Nothing keeps its pixels here: everything is drawn.
        drawStage(engine);
        damage_.push_back(SDL_Rect{0, 0, ow, oh});
        return damage_;
    }
    Letterbox lb = Letterbox::fit(engine.contentWidth(), engine.contentHeight(), ow, oh);
    ++frameNo_;
    ++stats_.frames;
    copiedThisFrame_ = 0;
    frame_ = Frame{&engine, lb.scale, engine.imageSuffix(), ow, oh};
    readAheadExpected(engine);
    direct_ = directSurface_;
    base_ = Clip{};
    resetClip();

    surveyed_.clear();
    surveyedLines_.clear();
    candidates_.clear();
    candidateLooks_.clear();
    shownCursor_ = 0;
    shownIndexBuilt_ = false;
    ObjectId under = 0;
    survey(engine.stage(), lb.contentToPixels(), 1, Blend::Normal, Clip{}, under);
    engine.tweens().forEachComing([this](const DisplayObject& o, double dx, double dy) { readAheadComing(o, dx, dy); });

    const bool fresh = !shownValid_ || ow != shownW_ || oh != shownH_ || lb.scale != shownScale_ ||
                       frame_.suffix != shownSuffix_;
    const SDL_Rect whole{0, 0, ow, oh};
    if (fresh)
        damage_.push_back(whole);
    else
        findDamage();

    surveyedIndex_.clear();
    if (!(damage_.size() == 1 && sameRect(damage_[0], whole))) {
        for (const Drawn& d : surveyed_) surveyedIndex_.emplace_back(d.id, d.px);
        std::sort(surveyedIndex_.begin(), surveyedIndex_.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    keeping_ = true;
    cutWhole_.clear();
    auto drawPass = [&](const SDL_Rect& r) {
        base_ = sameRect(r, whole) ? Clip{} : Clip{true, r};
        ++pass_;
        setClip(base_);
        clearDue_ = true;
        drawObject(engine.stage(), lb.contentToPixels(), 1, Blend::Normal, false);
        settleClear();  // nothing was drawn there
        stats_.pixelsRedrawn += area(r);
    };
    // Pictures stretched or turned texel by texel from where the clip starts would not line up
    // with the rest of them if a rectangle cut them: a rectangle that does grows to hold them
    // whole and is drawn again (and may then cut others). What was drawn that way in the last
    // frame widens the rectangles before they are first drawn.
    stretched_.clear();
    for (SDL_Rect& r : damage_) {
        growOverStretched(r, stretchedShown_);
        for (int tries = 0;; ++tries) {
            cutWhole_.clear();
            drawPass(r);
            if (cutWhole_.empty() || tries == kMostRegrowths) break;
            const SDL_Rect before = r;
            growOverStretched(r, cutWhole_);
            growOverStretched(r, stretched_);
            if (sameRect(before, r)) break;
        }
    }
    std::swap(stretchedShown_, stretched_);
    keeping_ = false;
    base_ = Clip{};
    resetClip();
    SDL_RenderFlush(renderer_);
    if (damage_.empty()) ++stats_.framesUnchanged;

    std::swap(shown_, surveyed_);
    std::swap(shownLines_, surveyedLines_);
    std::swap(shownCandidates_, candidates_);
    std::swap(shownCandidateLooks_, candidateLooks_);
    shownValid_ = true;
    shownW_ = ow;
    shownH_ = oh;
    shownScale_ = lb.scale;
    shownSuffix_ = frame_.suffix;
    sweepTextCache();
    sweepLayers();
    return damage_;
}

int Renderer::findShown(ObjectId id) {
    const size_t n = shown_.size();
    for (size_t k = shownCursor_; k < n && k < shownCursor_ + kLookAhead; ++k)
        if (shown_[k].id == id) {
            shownCursor_ = k + 1;
            return static_cast<int>(k);
        }
    if (!shownIndexBuilt_) {
        shownIndex_.clear();
        for (size_t k = 0; k < n; ++k) shownIndex_.emplace_back(shown_[k].id, static_cast<int>(k));
        std::sort(shownIndex_.begin(), shownIndex_.end());
        shownIndexBuilt_ = true;
    }
    const auto it = std::lower_bound(shownIndex_.begin(), shownIndex_.end(), std::pair<ObjectId, int>{id, -1});
    if (it == shownIndex_.end() || it->first != id) return -1;
    shownCursor_ = static_cast<size_t>(it->second) + 1;
    return it->second;
}

const SDL_Rect* Renderer::surveyedPx(ObjectId id) const {
    const auto it = std::lower_bound(surveyedIndex_.begin(), surveyedIndex_.end(), id,
                                     [](const auto& e, ObjectId v) { return e.first < v; });
    return it != surveyedIndex_.end() && it->first == id ? &it->second : nullptr;
}

void Renderer::noteCut() {
    if (!keeping_ || !base_.on || drawing_ == 0) return;
    const SDL_Rect* px = surveyedPx(drawing_);
    if (!px) return;
    if (std::find(stretched_.begin(), stretched_.end(), drawing_) == stretched_.end()) stretched_.push_back(drawing_);
    if (!kit::covers(clip_.r, *px)) cutWhole_.push_back(drawing_);
}

void Renderer::growOverStretched(SDL_Rect& r, const std::vector<ObjectId>& ids) const {
    for (bool grown = true; grown;) {
        grown = false;
        for (ObjectId id : ids)
            if (const SDL_Rect* px = surveyedPx(id); px && overlap(r, *px) > 0 && !kit::covers(r, *px)) {
                r = unite(r, *px);
                grown = true;
            }
    }
}

Renderer::Listed Renderer::shownHere(ObjectId id) const {
    const SDL_Rect* px = surveyedPx(id);
    if (!px) return Listed::No;
    return overlap(*px, clip_.r) > 0 ? Listed::Inside : Listed::Outside;
}

bool Renderer::opaqueCover(const DisplayObject& o, const Affine& m, double alpha, Blend blend) const {
    if (o.kind() != Kind::Rect || blend != Blend::Normal || !axisAligned(m)) return false;
    const auto& s = static_cast<const Shape&>(o);
    if (s.strokeWidth > 0 && s.stroke.a > 0) return false;
    const Bounds px = m.transformBox(s.localBox());
    if (px.empty()) return false;
    if (s.hasGradient) {
        // Drawn as a shape, with a soft edge, which must lie outside the output.
        return kit::toSdl(s.gradient.from, alpha).a == 255 && kit::toSdl(s.gradient.to, alpha).a == 255 &&
               px.xMin <= -1 && px.yMin <= -1 && px.xMax >= frame_.outW + 1 && px.yMax >= frame_.outH + 1;
    }
    const SDL_FRect r{static_cast<float>(px.xMin), static_cast<float>(px.yMin), static_cast<float>(px.width()),
                      static_cast<float>(px.height())};
    return kit::toSdl(s.fill, alpha).a == 255 &&
           kit::covers(kit::filledBySoftware(r), SDL_Rect{0, 0, frame_.outW, frame_.outH});
}

void Renderer::readAheadComing(const DisplayObject& o, double dx, double dy) {
    // Something on its way (a screen sliding in, a panel called up from below, a popup fading
    // in): the pictures that will show where it goes are decoded on the preloader's workers
    // while it comes. Each is looked through once in a while, however long it moves.
    auto [at, fresh] = comingSeen_.try_emplace(o.id(), frameNo_);
    if (!fresh && at->second > frameNo_ - kComingLookEvery) return;
    at->second = frameNo_;
    if (comingSeen_.size() > kComingKept) comingSeen_.clear();
    readAheadWhereItLands(o, dx, dy);
}

void Renderer::readAheadWhereItLands(const DisplayObject& o, double dx, double dy) {
    const Engine& e = *frame_.engine;
    // Where it is going, in content units: the parent's scale carries the move.
    const Affine above = o.parent() ? o.parent()->worldTransform() : Affine{};
    const double ox = above.a * dx + above.c * dy, oy = above.b * dx + above.d * dy;
    const Bounds shows{e.minVisibleX() - ox, e.minVisibleY() - oy, e.maxVisibleX() - ox, e.maxVisibleY() - oy};
    readAheadUnder(o, above, shows);
}

void Renderer::readAheadUnder(const DisplayObject& o, const Affine& parent, const Bounds& shows) {
    if (!o.isVisible) return;
    const Affine m = parent * o.localTransform();
    if (o.kind() == Kind::Image) {
        const Bounds b = m.transformBox(o.localBox());
        if (b.xMax > shows.xMin && b.xMin < shows.xMax && b.yMax > shows.yMin && b.yMin < shows.yMax)
            readAhead(static_cast<const Image&>(o), true);
        return;
    }
    if (o.kind() != Kind::Group) return;
    const auto& g = static_cast<const Group&>(o);
    for (int i = 0; i < g.numChildren(); ++i) readAheadUnder(*g.child(i), m, shows);
}

void Renderer::survey(const DisplayObject& o, const Affine& parent, double parentAlpha, Blend inherited,
                      const Clip& clip, ObjectId& under) {
    // The same choices as drawObject and drawClipped make.
    if (!o.isVisible) return;
    const double alpha = parentAlpha * std::clamp(o.alpha, 0.0, 1.0);
    if (alpha <= 0) return;
    const Affine m = parent * o.localTransform();
    const Blend blend = o.blend == Blend::Add ? Blend::Add : inherited;
    const SDL_Rect seen = clip.on ? clip.r : SDL_Rect{0, 0, frame_.outW, frame_.outH};
    const double sx0 = seen.x, sy0 = seen.y, sx1 = seen.x + seen.w, sy1 = seen.y + seen.h;
    bool turnedClip = false;
    if (o.kind() == Kind::Group) {
        const auto& g = static_cast<const Group&>(o);
        if (!g.clipBox) return surveyChildren(g, m, alpha, blend, clip, under);
        const Bounds& box = *g.clipBox;
        if (box.empty() || g.numChildren() == 0) return;
        const Bounds px = m.transformBox(box);
        if (px.xMax <= sx0 || px.yMax <= sy0 || px.xMin >= sx1 || px.yMin >= sy1) return;
        if (!axisAligned(m)) {
            const double w = std::ceil(box.width() * std::hypot(m.a, m.b) - 1e-6);
            const double h = std::ceil(box.height() * std::hypot(m.c, m.d) - 1e-6);
            if (w < 1 || h < 1) return;
            turnedClip = w <= 4096 && h <= 4096;  // drawn upright into a picture, then turned
        }
        if (!turnedClip) {
            const double x0 = std::max(std::round(px.xMin), sx0), y0 = std::max(std::round(px.yMin), sy0);
            const double x1 = std::min(std::round(px.xMax), sx1), y1 = std::min(std::round(px.yMax), sy1);
            if (x1 <= x0 || y1 <= y0) return;
            const Clip inner{true, SDL_Rect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                                            static_cast<int>(y1 - y0)}};
            return surveyChildren(g, m, alpha, blend, inner, under);
        }
    } else {
        const Bounds px = m.transformBox(o.localBox());
        if (!px.empty() && (px.xMax < sx0 || px.yMax < sy0 || px.xMin > sx1 || px.yMin > sy1)) return;
    }

    Drawn d;
    d.id = o.id();
    d.content = turnedClip ? subtreeContent(o) : contentOf(o);
    d.shownAt = findShown(d.id);
    if (d.shownAt >= 0 && shown_[static_cast<size_t>(d.shownAt)].content == d.content) {
        // Looks as it did: what it draws is where it was in its own space.
        const Drawn& was = shown_[static_cast<size_t>(d.shownAt)];
        d.local = was.local;
        d.firstLine = static_cast<int>(surveyedLines_.size());
        d.lines = was.lines;
        for (int i = 0; i < was.lines; ++i) {
            const Tex* line = shownLines_[static_cast<size_t>(was.firstLine + i)];
            line->lastUsed = frameNo_;  // kept while shown, drawn or not
            surveyedLines_.push_back(line);
        }
    } else if (turnedClip) {
        d.local = *static_cast<const Group&>(o).clipBox;
    } else {
        d.local = drawnExtent(o, d.firstLine, d.lines);
        if (o.kind() == Kind::Image && d.shownAt < 0) readAhead(static_cast<const Image&>(o));  // newly shown
    }
    if (d.local.empty()) return;  // draws nothing
    double grow = kEdgePixels;
    if (o.kind() != Kind::Group && o.kind() != Kind::Image && o.kind() != Kind::Text)
        grow += o.strokeWidth * 2 * std::sqrt(std::fabs(m.a * m.d - m.b * m.c));  // mitred corners
    d.px = touched(m.transformBox(d.local), grow, seen);
    if (d.px.w <= 0) return;

    Hash look;
    look.word(d.content);
    look.affine(m);
    look.num(alpha);
    look.word(static_cast<std::uint64_t>(blend));
    look.word(clip.on ? 1 : 0);
    look.word((std::uint64_t{static_cast<std::uint32_t>(seen.x)} << 32) | static_cast<std::uint32_t>(seen.y));
    look.word((std::uint64_t{static_cast<std::uint32_t>(seen.w)} << 32) | static_cast<std::uint32_t>(seen.h));
    // Over what: an opaque backdrop over the whole output hides whatever lies under it.
    look.word(opaqueCover(o, m, alpha, blend) ? 0 : under);
    d.look = look.value();
    surveyed_.push_back(d);
    under = d.id;
}

void Renderer::surveyChildren(const Group& g, const Affine& m, double alpha, Blend blend, const Clip& clip,
                              ObjectId& under) {
    const int n = g.numChildren();
    bool candidate = false;
    if (layersOn_ && !clip.on && n >= 2) {
        const DisplayObject& first = *g.child(0);
        if (first.isVisible && first.kind() == Kind::Rect)
            candidate = opaqueCover(first, m * first.localTransform(), alpha * std::clamp(first.alpha, 0.0, 1.0),
                                    first.blend == Blend::Add ? Blend::Add : blend);
    }
    if (!candidate) {
        for (int i = 0; i < n; ++i) survey(*g.child(i), m, alpha, blend, clip, under);
        return;
    }
    // Each child's look is the looks of everything it draws; nested candidates list theirs
    // after this group's.
    const size_t first = candidateLooks_.size();
    candidateLooks_.resize(first + static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const size_t before = surveyed_.size();
        survey(*g.child(i), m, alpha, blend, clip, under);
        Hash h;
        h.word(g.child(i)->id());
        for (size_t k = before; k < surveyed_.size(); ++k) h.word(surveyed_[k].look);
        candidateLooks_[first + static_cast<size_t>(i)] = h.value();
    }
    LayerCandidate c{.group = g.id(), .firstLook = static_cast<int>(first), .looks = n};
    const auto was = std::find_if(shownCandidates_.begin(), shownCandidates_.end(),
                                  [&](const LayerCandidate& k) { return k.group == c.group; });
    if (was != shownCandidates_.end())
        while (c.still < std::min(c.looks, was->looks) &&
               candidateLooks_[first + static_cast<size_t>(c.still)] ==
                   shownCandidateLooks_[static_cast<size_t>(was->firstLook + c.still)])
            ++c.still;
    candidates_.push_back(c);
}

std::uint64_t Renderer::contentOf(const DisplayObject& o) {
    Hash h;
    h.word(static_cast<std::uint64_t>(o.kind()));
    h.box(o.localBox());
    h.colour(o.fill);
    h.word(o.hasGradient ? 1 : 0);
    if (o.hasGradient) {
        h.colour(o.gradient.from);
        h.colour(o.gradient.to);
        h.word(o.gradient.vertical ? 1 : 0);
    }
    h.num(o.strokeWidth);
    h.colour(o.stroke);
    h.text(o.fillEffect);
    h.num(o.fillEffectIntensity);
    switch (o.kind()) {
        case Kind::Image: {
            const auto& img = static_cast<const Image&>(o);
            h.text(img.file());
            h.word(static_cast<std::uint64_t>(img.sheet()));
            h.word(static_cast<std::uint64_t>(img.frame()));
            // A missing picture is drawn as a placeholder and looked for again now and then.
            const std::string* file = pictureFileOf(img);
            if (!file || missing_.logged(*file)) h.word(static_cast<std::uint64_t>(frameNo_ / kit::kMissRetryFrames));
            break;
        }
        case Kind::Text: {
            const auto& t = static_cast<const Text&>(o);
            const TextStyle& style = t.style();
            h.text(t.text());
            h.text(style.font);
            h.num(style.fontSize);
            h.num(style.wrapWidth);
            h.num(style.boxHeight);
            h.word(static_cast<std::uint64_t>(style.align));
            break;
        }
        case Kind::Group: break;
        default: {
            const auto& s = static_cast<const Shape&>(o);
            h.num(s.cornerRadius);
            for (const Point& p : s.points) {
                h.num(p.x);
                h.num(p.y);
            }
            break;
        }
    }
    return h.value();
}

std::uint64_t Renderer::subtreeContent(const DisplayObject& o) {
    Hash h;
    h.word(contentOf(o));
    if (o.kind() == Kind::Group) {
        const auto& g = static_cast<const Group&>(o);
        if (g.clipBox) h.box(*g.clipBox);
        for (int i = 0; i < g.numChildren(); ++i) {
            const DisplayObject& c = *g.child(i);
            if (!c.isVisible || c.alpha <= 0) continue;
            h.word(c.id());
            h.affine(c.localTransform());
            h.num(c.alpha);
            h.word(static_cast<std::uint64_t>(c.blend));
            h.word(subtreeContent(c));
        }
    }
    return h.value();
}

Bounds Renderer::drawnExtent(const DisplayObject& o, int& firstLine, int& lines) {
    firstLine = static_cast<int>(surveyedLines_.size());
    lines = 0;
    Bounds box = o.localBox();
    switch (o.kind()) {
        case Kind::Image: {
            const auto& img = static_cast<const Image&>(o);
            const SheetInfo* sheet = img.sheet() >= 0 ? frame_.engine->sheet(img.sheet()) : nullptr;
            const bool frameKnown = !img.file().empty() ||
                                    (sheet && img.frame() >= 1 && img.frame() <= static_cast<int>(sheet->frames.size()));
            const std::string* file = pictureFileOf(img);
            if (frameKnown && file && !missing_.logged(*file)) return box;
            // The placeholder: the box, or a square about its centre when it has no size.
            double cx = (box.xMin + box.xMax) / 2, cy = (box.yMin + box.yMax) / 2;
            if (box.empty()) cx = cy = 0;
            const double half = kit::kPlaceholderSize / 2;
            box.add(Bounds{cx - half, cy - half, cx + half, cy + half});
            return box;
        }
        case Kind::Text: {
            // Each line as drawText places it, as wide as the font draws it.
            const auto& t = static_cast<const Text&>(o);
            Bounds drawn;
            const TextStyle& style = t.style();
            const int px = static_cast<int>(std::lround(style.fontSize * frame_.scale));
            if (px < 1 || kit::toSdl(t.fill, 1).a == 0) return drawn;
            double lineH = frame_.engine->textMeasurer().layout("", style).lineHeight;
            if (lineH <= 0) lineH = 1.2 * style.fontSize;
            const std::vector<std::string>& text = t.lines();
            for (size_t i = 0; i < text.size(); ++i) {
                if (text[i].empty()) continue;
                const Tex* tex = textLine(text[i], style, px);
                if (!tex) continue;
                const double lw = tex->w / frame_.scale, lh = tex->h / frame_.scale;
                double x0 = box.xMin;
                if (style.align == TextAlign::Center) x0 = box.xMin + (box.width() - lw) / 2;
                if (style.align == TextAlign::Right) x0 = box.xMax - lw;
                const double y0 = box.yMin + static_cast<double>(i) * lineH;
                drawn.add(Bounds{x0, y0, x0 + lw, y0 + lh});
                surveyedLines_.push_back(tex);
                ++lines;
            }
            return drawn;
        }
        case Kind::Line:
        case Kind::Polygon: {
            const auto& s = static_cast<const Shape&>(o);
            // Polygon vertices are relative to the box's centre.
            const double cx = o.kind() == Kind::Polygon ? (box.xMin + box.xMax) / 2 : 0;
            const double cy = o.kind() == Kind::Polygon ? (box.yMin + box.yMax) / 2 : 0;
            for (const Point& p : s.points) box.add(p.x + cx, p.y + cy);
            break;
        }
        default: break;
    }
    const double pad = o.strokeWidth;
    if (!box.empty() && pad > 0) box = Bounds{box.xMin - pad, box.yMin - pad, box.xMax + pad, box.yMax + pad};
    return box;
}

void Renderer::addDamage(const SDL_Rect& r) {
    if (r.w > 0 && r.h > 0) damage_.push_back(r);
}

void Renderer::findDamage() {
    shownMatched_.assign(shown_.size(), 0);
    for (Drawn& d : surveyed_) {
        if (d.shownAt < 0) {
            addDamage(d.px);
            continue;
        }
        const Drawn& was = shown_[static_cast<size_t>(d.shownAt)];
        shownMatched_[static_cast<size_t>(d.shownAt)] = 1;
        if (was.look != d.look || !sameRect(was.px, d.px)) {
            addDamage(was.px);
            addDamage(d.px);
            continue;
        }
        // Come to rest, it is drawn for two more frames: the renderer makes its copies of still
        // things (a turned picture smoothed) from the second frame on, as frames drawn whole
        // would show it from then on.
        d.calm = was.calm + 1;
        if (d.calm <= kCalmFrames) addDamage(d.px);
    }
    for (size_t k = 0; k < shown_.size(); ++k)
        if (!shownMatched_[k]) addDamage(shown_[k].px);
    // Too many rectangles are drawn as the one box around them all.
    auto asOne = [&] {
        SDL_Rect all = damage_.front();
        for (const SDL_Rect& r : damage_) all = unite(all, r);
        damage_.assign(1, all);
    };
    if (damage_.size() > 4 * kMaxDamage) return asOne();
    // Rectangles whose box wastes few pixels are drawn as that box, until none are left to join.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < damage_.size() && !joined; ++i)
            for (size_t j = i + 1; j < damage_.size(); ++j) {
                const SDL_Rect u = unite(damage_[i], damage_[j]);
                if (area(u) <= area(damage_[i]) + area(damage_[j]) - overlap(damage_[i], damage_[j]) + kMergeSlack) {
                    damage_[i] = u;
                    damage_.erase(damage_.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                    break;
                }
            }
    }
    if (damage_.size() > kMaxDamage) asOne();
}

}  // namespace pf::sdl
