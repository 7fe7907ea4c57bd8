// Draws an engine's display tree with an SDL renderer: pictures (files and sheet frames) with
// their scale variants, text through SDL_ttf, shapes through SDL's geometry calls, with alpha,
// tint, blending and the sepia, grey, monotone and fill effects. Textures and rasterised lines are cached per
// renderer.
// Groups with a clip box draw their children only inside it (nested boxes intersect).
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/fwd.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/images.h"
#include "platform/types.h"

namespace pf::sdl {

using LogFn = std::function<void(const std::string&)>;

// Counters for tests and benchmarks: what the last frames cost in work that caches avoid.
struct RenderStats {
    long frames = 0;
    long textRasterised = 0;   // lines turned into textures, ever
    long picturesLoaded = 0;   // picture files decoded into textures, ever
    int textTexturesCached = 0;
    long derivedBuilt = 0;     // scaled, turned or tinted copies made for the software renderer
    int derivedCached = 0;
    long turnedDirect = 0;     // turned pictures drawn straight into the output, ever
    long clearsSkipped = 0;    // frames whose first drawing covered the whole output opaquely
    // Frames drawn into an output that keeps its pixels (drawStageChanges):
    long framesUnchanged = 0;  // nothing to draw
    long pixelsRedrawn = 0;    // output pixels drawn again, ever
    long layersBuilt = 0;      // still backdrops (and what lies still on them) kept as one picture
    long layersDrawn = 0;      // times such a picture stood in for what it holds
};

// How the content area maps onto the output: pixels per content unit and the pixel offset
// of the content origin (the letterbox bars are the parts of the output outside it).
struct Letterbox {
    double scale = 1;
    double offsetX = 0, offsetY = 0;
    static Letterbox fit(double contentW, double contentH, int outW, int outH);
    Affine contentToPixels() const { return Affine{scale, 0, 0, scale, offsetX, offsetY}; }
};

// Notices about pictures that are not there: each name is logged once per run, however many
// renderers (window, offscreen) ask for it.
class MissingPictures {
public:
    explicit MissingPictures(LogFn log = {});
    void note(const std::string& name);
    void log(const std::string& line) { log_(line); }
    bool logged(const std::string& name) const { return names_.count(name) != 0; }
    const std::set<std::string>& names() const { return names_; }

private:
    LogFn log_;
    std::set<std::string> names_;
};

class Renderer {
public:
    // `direct`, when given, is the surface a software `renderer` draws into: plain copies of
    // pictures and texts are then blitted straight onto it from run-length encoded copies,
    // which SDL does several times faster than its renderer's per-pixel blending.
    Renderer(SDL_Renderer* renderer, AssetImageInfo& images, FontCache& fonts, MissingPictures& missing,
             SDL_Surface* direct = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* sdl() const { return renderer_; }

    // Clears the whole output to black and draws the stage letterboxed into it. The visible
    // area beyond the content rectangle is drawn too (the game places things there). On the
    // software renderer the clear waits for the first drawing and is left out when that is
    // an opaque picture or rectangle over the whole output.
    void drawStage(Engine& engine);
    // Draws one subtree through `toPixels` (content space -> output pixels), without clearing.
    // The object is drawn even when it is itself hidden; its ancestors' alpha is not applied.
    void drawSubtree(Engine& engine, const DisplayObject& object, const Affine& toPixels, double pixelScale);
    // The output size: the current render target's, else the renderer's.
    void outputSize(int& w, int& h) const;

    // Draws the stage into an output that keeps its pixels from one call to the next (a software
    // renderer with a direct surface, as a window's own pixels are): only where something looks
    // different from the last call, everything the first time. Answers the output rectangles
    // drawn, empty when nothing changed. A group standing on an opaque backdrop that covers the
    // output keeps the backdrop and the still children after it as one picture (a layer),
    // drawn in their place while they stay as they are.
    const std::vector<SDL_Rect>& drawStageChanges(Engine& engine);
    // The next drawStageChanges draws everything (the output was drawn over or lost).
    void forgetDrawn();
    // Whether drawStageChanges keeps still backdrops as layers (on by default).
    void keepLayers(bool on) { layersOn_ = on; }
    // Whether the software renderer draws what stays still from copies it keeps (on by
    // default). Off, every picture and shape is drawn from its source each time, so frames drawn
    // in different ways can be compared pixel for pixel.
    void keepCopies(bool on) { copiesOn_ = on; }

    const RenderStats& stats() const { return stats_; }
    // Drops every cached texture (they are rebuilt on demand).
    void clearCaches();

private:
    struct Tex {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        bool opaque = false;
        mutable long lastUsed = 0;
        std::uint64_t id = 0;  // never reused, unlike the texture's address
        SDL_Surface* rle = nullptr;  // the same pixels for direct blits (software only)
        // The same pixels unencoded, for turned pictures drawn straight into the output; made
        // the first time one is.
        mutable SDL_Surface* plain = nullptr;
    };
    struct Frame {
        Engine* engine = nullptr;
        double scale = 1;            // output pixels per content unit
        std::string suffix;          // picture variant for this scale
        int outW = 0, outH = 0;      // output size in pixels
        // What can still be seen (the output, or the clip rectangle in force), for skipping
        // what lies outside.
        double seenX0 = 0, seenY0 = 0, seenX1 = 0, seenY1 = 0;
    };
    // The clip rectangle in force on the current target, in output pixels.
    struct Clip {
        bool on = false;
        SDL_Rect r{};
        bool operator==(const Clip& o) const {
            return on == o.on && (!on || (r.x == o.r.x && r.y == o.r.y && r.w == o.r.w && r.h == o.r.h));
        }
    };
    // One drawn object as the last frame (or this one) showed it.
    struct Drawn {
        ObjectId id = 0;
        std::uint64_t content = 0;  // how the object itself looks, wherever it is
        std::uint64_t look = 0;     // the content as placed: transform, alpha, blend, clip, what lies under
        Bounds local;               // what it draws, in its own space
        SDL_Rect px{};              // the output pixels it may touch
        int firstLine = 0, lines = 0;  // its rasterised lines in the frame's line list (texts)
        int shownAt = -1;              // the same object in the last frame's list
        int calm = 0;                  // frames it has looked the same
    };
    // A group whose first child is an opaque backdrop over the whole output: the look of each
    // of its children this frame, for finding the ones that lie still.
    struct LayerCandidate {
        ObjectId group = 0;
        int firstLook = 0, looks = 0;  // in the frame's candidate look list
        int still = 0;                 // leading children that look as they did last frame
    };
    struct Layer {
        ObjectId group = 0;
        int children = 0;
        std::uint64_t key = 0;
        SDL_Surface* pixels = nullptr;
        long lastUsed = 0;
    };

    void drawObject(const DisplayObject& o, const Affine& parent, double parentAlpha, Blend inherited, bool forceVisible);
    void drawChildren(const Group& g, const Affine& m, double alpha, Blend blend);
    // The still children of a layer candidate drawn from its layer (made now when the whole
    // output is being drawn); the number of children it stood in for, 0 when none.
    int drawLayer(const Group& g, const Affine& m, double alpha, Blend blend);
    // ---- what changed (renderer_changes.cpp) ----
    // Lists what the stage draws this frame, as drawObject would draw it.
    void survey(const DisplayObject& o, const Affine& parent, double parentAlpha, Blend inherited, const Clip& clip,
                ObjectId& under);
    void surveyChildren(const Group& g, const Affine& m, double alpha, Blend blend, const Clip& clip, ObjectId& under);
    std::uint64_t contentOf(const DisplayObject& o);
    // A turned clipped group drawn as one picture: everything under it, hashed.
    std::uint64_t subtreeContent(const DisplayObject& o);
    Bounds drawnExtent(const DisplayObject& o, int& firstLine, int& lines);
    // The output rectangles that differ between the last frame's list and this one's.
    // Where the object stood in the last frame's list, or -1.
    int findShown(ObjectId id);
    // Whether this frame's list has the object, and touching the clip in force.
    enum class Listed { No, Outside, Inside };
    Listed shownHere(ObjectId id) const;
    // The object being drawn goes through a path that stretches or turns texels from where the
    // clip starts: when a damaged rectangle cuts it, it is drawn again whole.
    void noteCut();
    const SDL_Rect* surveyedPx(ObjectId id) const;
    // Widens `r` until it holds whole each of these objects it touches.
    void growOverStretched(SDL_Rect& r, const std::vector<ObjectId>& ids) const;
    void findDamage();
    void addDamage(const SDL_Rect& r);
    bool opaqueCover(const DisplayObject& o, const Affine& m, double alpha, Blend blend) const;
    void sweepLayers();
    // A group with a clip box: its children drawn inside the box only.
    void drawClipped(const Group& g, const Affine& m, double alpha, Blend blend);
    // The same for a turned (or skewed) group: the children are drawn upright into a picture
    // of the box, which is then drawn turned.
    bool drawTurnedClip(const Group& g, const Affine& m, double alpha, Blend blend);
    // Makes `c` the clip in force, on the renderer and for what is blitted directly.
    void setClip(const Clip& c);
    void resetClip() { setClip(Clip{}); }
    void drawImage(const Image& img, const Affine& m, double alpha, Blend blend);
    void drawText(const Text& t, const Affine& m, double alpha, Blend blend);
    void drawShape(const Shape& s, const Affine& m, double alpha, Blend blend);
    void drawPlaceholder(const std::string& name, Bounds box, const Affine& m, double alpha);

    // A textured quad: `src` in texture pixels, `dst` in the object's own space.
    void texturedQuad(const Tex& t, const SDL_Rect& src, const Bounds& dst, const Affine& m, SDL_Color mod,
                      Blend blend, bool snap = false);
    // Software renderer only: copies of pictures already scaled, turned and tinted as drawn,
    // and of shapes as drawn, so the frame pays a plain blit for what stays still.
    // The copy for `key`, made by `build` (about `pixels` in size) when the key was asked for
    // before and the frame has room for it; null otherwise.
    const Tex* cachedCopy(const std::string& key, long pixels, const std::function<bool(Tex&)>& build);
    // Draws `draw` into a fresh w x h transparent picture and keeps it as a texture (and, when
    // `forDirect`, a direct-blit surface). `premultiplied`: the drawing blended onto
    // transparency. The clip in force is set aside meanwhile.
    bool renderCopy(int w, int h, const std::function<void()>& draw, bool premultiplied, Tex& out,
                    bool forDirect = true);
    void drawCopy(const Tex& d, double left, double top, Uint8 alpha, Blend blend);
    bool drawCachedShape(const Shape& s, const Affine& m, double alpha, Blend blend);
    void drawShapeGeometry(const Shape& s, const Affine& m, double alpha, Blend blend);
    // Draws through a derived copy when one exists or is worth making; false when not.
    bool drawDerived(const Tex& t, const SDL_Rect& src, Point centre, double w, double h, double angle, int flip,
                     SDL_Color mod, Blend blend);
    void sweepDerived();
    Tex makeTex(SDL_Texture* tex, int w, int h, bool opaque);
    // Keeps `surface` (taking it) as the direct-blit copy of `t`, or frees it.
    void keepForDirect(Tex& t, SDL_Surface* surface);
    static void destroy(Tex& t);
    // `t` with its alpha multiplied by `level` of 32 steps, for direct blits; null until the
    // same fade is asked for a second time.
    const Tex* fadedCopy(const Tex& t, int level);
    // A plain copy straight onto the direct surface; false when this draw cannot go that way.
    bool blitDirect(const Tex& t, const SDL_Rect& src, double x, double y, SDL_Color mod, Blend blend);
    // A turned picture straight onto the direct surface: `src` of `t` fills `dst` (object
    // space) through `m`, one texel per pixel centre as SDL's unsmoothed rotation samples,
    // tinted, faded and blended as SDL's blits do. False when it cannot go that way.
    bool blitTurned(const Tex& t, const SDL_Rect& src, const Bounds& dst, const Affine& m, SDL_Color mod,
                    Blend blend);
    // Clears the output if the frame's clear is still due; `cover`, when given, is what the
    // drawing about to happen paints opaquely, which makes the clear needless when it is the
    // whole output.
    void settleClear(const SDL_Rect* cover = nullptr);
    // An opaque colour straight into the direct surface, within the clip when `clipped`.
    void fillDirect(const SDL_Rect& r, SDL_Color c, bool clipped);
    void fillTriangles(const std::vector<SDL_Vertex>& verts, const std::vector<int>* indices, Blend blend);
    // A closed outline in the object's space, one colour per point, with a soft edge.
    void fillOutline(const std::vector<Point>& local, const std::vector<SDL_Color>& colours, bool convex,
                     const Affine& m, Blend blend);
    // A band of `width` (object units) along an outline, with soft edges.
    void strokeOutline(const std::vector<Point>& local, double width, bool closed, SDL_Color colour, const Affine& m,
                       Blend blend);

    // The picture file, toned by the sepia, grey (also monotone) or fill effect (0..1; copies
    // kept per strength). The tint then colours a monotone or filled picture.
    const Tex* picture(const std::string& file, double sepia, double grey = 0, double fill = 0);
    std::string pictureKey(const std::string& file, double sepia, double grey, double fill) const;
    // The picture of an image newly shown, not drawn before, is handed to the preloader's workers
    // as the frame is surveyed, so that the pictures a frame first draws are decoded side by side;
    // so are, when the workers have room, the pictures of what a transition brings (`soon`).
    void readAhead(const Image& img, bool soon = false);
    // Asks the workers for a picture file in the use `key`, unless it is held or known missing.
    void readAheadFile(const std::string& file, const std::string& key, bool soon);
    // Has the picture files the game expects to draw soon decoded ahead.
    void readAheadExpected(Engine& engine);
    // The file an image's picture comes from (its own, or its sheet's); null when it has none.
    const std::string* pictureFileOf(const Image& img) const;
    void readAheadComing(const DisplayObject& o, double dx, double dy);
    // The pictures `o` will show on screen once moved by (dx, dy), read ahead now.
    void readAheadWhereItLands(const DisplayObject& o, double dx, double dy);
    void readAheadUnder(const DisplayObject& o, const Affine& parent, const Bounds& shows);
    const Tex* textLine(const std::string& line, const TextStyle& style, int pixelSize);
    void sweepTextCache();

    SDL_Renderer* renderer_;
    AssetImageInfo& images_;
    FontCache& fonts_;
    MissingPictures& missing_;
    Frame frame_;
    Clip clip_;
    long frameNo_ = 0;
    std::unordered_map<std::string, Tex> pictures_;
    std::unordered_map<std::string, long> pictureMisses_;  // key -> frame to look again
    std::unordered_map<std::string, Tex> texts_;
    std::unordered_map<std::string, Tex> derived_;
    // When a copy's key was last asked for: the frame, and which drawing of it (a kept frame
    // draws each damaged rectangle in a drawing of its own).
    struct Seen {
        long frame = 0;
        long pass = 0;
    };
    // Whether what was last asked at `seen` counts as asked again now; notes now.
    bool askedAgain(Seen& seen, bool fresh);
    long pass_ = 0;
    std::unordered_map<std::string, Seen> derivedSeen_;
    std::unordered_map<std::uint64_t, Tex> faded_;
    std::unordered_map<std::uint64_t, Seen> fadedSeen_;
    bool software_ = false;
    bool clearDue_ = false;  // drawStage's clear, put off until the first drawing
    SDL_Surface* directSurface_ = nullptr;
    SDL_Surface* direct_ = nullptr;  // directSurface_ while no render target is set
    std::uint64_t nextTexId_ = 1;
    RenderStats stats_;
    std::vector<SDL_Vertex> scratchVerts_;
    std::vector<int> scratchIdx_;
    std::vector<Point> scratchPts_;
    std::vector<SDL_Color> scratchCols_;
    std::vector<int> scratchOrder_;

    // What drawStageChanges showed last and finds this frame.
    bool keeping_ = false;      // drawing this frame through drawStageChanges
    Clip base_;                 // the damaged rectangle being drawn (off: the whole output)
    bool shownValid_ = false;
    int shownW_ = 0, shownH_ = 0;
    double shownScale_ = 0;
    std::string shownSuffix_;
    std::vector<Drawn> shown_, surveyed_;
    std::vector<const Tex*> shownLines_, surveyedLines_;
    std::vector<std::pair<ObjectId, int>> shownIndex_;  // sorted by id, made when first needed
    bool shownIndexBuilt_ = false;
    size_t shownCursor_ = 0;
    std::vector<char> shownMatched_;
    std::vector<SDL_Rect> damage_;
    std::vector<std::pair<ObjectId, SDL_Rect>> surveyedIndex_;  // sorted by id
    ObjectId drawing_ = 0;              // the object drawObject is drawing
    std::vector<ObjectId> cutWhole_;
    // Objects drawn on stretching paths this frame and the last.
    std::vector<ObjectId> stretched_, stretchedShown_;
    std::vector<LayerCandidate> candidates_, shownCandidates_;
    std::vector<std::uint64_t> candidateLooks_, shownCandidateLooks_;
    std::vector<Layer> layers_;
    bool layersOn_ = true;
    bool copiesOn_ = true;
    long copiedThisFrame_ = 0;  // pixels of copies made in this kept frame
    std::unordered_map<ObjectId, long> comingSeen_;  // objects on their way, and when looked through
};

// Colours blended onto transparent black are premultiplied by their alpha; PNGs and blits
// want them straight.
void unpremultiply(SDL_Surface* surface);

// sRGB sepia tone blended with the original by `intensity` (0..1).
Color sepiaTone(Color c, double intensity);

}  // namespace pf::sdl
