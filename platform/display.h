// The display tree: groups own their children; every object knows its parent and its engine.
// Positions follow the usual 2D-engine rule: (x, y) is where the object's anchor point sits in
// its parent, and scale and rotation turn about that point.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/fwd.h"
#include "platform/text_style.h"
#include "platform/types.h"

namespace pf {

class Engine;
class Group;
struct TouchEvent;

std::string_view kindName(Kind k);

// Touch listeners answer true when they handled the event, which stops propagation.
using TouchListener = std::function<bool(const TouchEvent&)>;

// A vertical (or horizontal) two-colour gradient fill.
struct Gradient {
    Color from, to;
    bool vertical = true;  // "down": from at the top, to at the bottom
};

class DisplayObject {
    // Hot fields first: hit tests and the renderer walk thousands of objects a frame, so what
    // they read sits together in the first cache lines.
    Engine* engine_;
    Group* parent_ = nullptr;
    Kind kind_;
    bool removed_ = false;
    int listenersInSubtree_ = 0;  // listeners here and below, so hit tests skip quiet subtrees
    int ownListeners_ = 0;
    double width_ = 0, height_ = 0;

public:
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;
    virtual ~DisplayObject();

    Kind kind() const { return kind_; }
    ObjectId id() const { return id_; }
    Engine& engine() const { return *engine_; }
    Group* parent() const { return parent_; }
    bool removed() const { return removed_; }
    int listenersInSubtreeForHit() const { return listenersInSubtree_; }

    // Transform and look. Plain fields: tweens and game code write them directly.
    double x = 0, y = 0;
    double anchorX = 0.5, anchorY = 0.5;
    double xScale = 1, yScale = 1;
    double rotation = 0;  // degrees, clockwise on screen
    double alpha = 1;
    bool isVisible = true;
    bool isHitTestable = false;  // takes touches even while invisible or at alpha 0
    Blend blend = Blend::Normal;
    std::string name;

    // Size of the object's own box (images, shapes, texts; groups compute theirs).
    virtual double width() const { return width_; }
    virtual double height() const { return height_; }
    void setSize(double w, double h) { width_ = w; height_ = h; }
    void setWidth(double w) { width_ = w; }
    void setHeight(double h) { height_ = h; }

    // Fill colour (for images and texts a tint), optional gradient, stroke.
    Color fill{1, 1, 1, 1};
    bool hasGradient = false;
    Gradient gradient;
    double strokeWidth = 0;
    Color stroke{1, 1, 1, 1};
    void setFillColor(Color c) { fill = c; hasGradient = false; }
    void setFillColor(float r, float g, float b, float a = 1) { setFillColor(Color{r, g, b, a}); }
    void setGradient(Gradient g) { gradient = g; hasGradient = true; }
    void setStrokeColor(Color c) { stroke = c; }

    // Named fill effect ("filter.sepia") with its intensity; empty name for none.
    std::string fillEffect;
    double fillEffectIntensity = 1;
    // Whether this kind of object carries a fill (images, texts, shapes), as fill effects need.
    bool hasFill() const { return kind_ != Kind::Group; }

    // A small bag of custom numeric values, also reachable by tweens.
    double value(std::string_view key, double fallback = 0) const;
    bool hasValue(std::string_view key) const;
    void setValue(std::string_view key, double v);
    double* valueSlot(std::string_view key);  // created at 0 when absent; stable until removed

    // Keeps `a` alive until this object is released.
    template <class T>
    T& attach(std::unique_ptr<T> a) {
        T& ref = *a;
        attachments_.push_back(std::move(a));
        return ref;
    }

    // Changes the anchor and moves the object so nothing on screen moves.
    void setAnchorKeepingPosition(double ax, double ay);

    // Tree operations.
    void removeSelf();
    void toFront();
    void toBack();

    // Touch listeners; returns a token for removeTouchListener.
    int addTouchListener(TouchListener fn);
    void removeTouchListener(int token);
    void clearTouchListeners();
    bool hasTouchListener() const { return ownListeners_ != 0; }
    // Delivers a touch event to this object's listeners (the game's synthetic touches use it).
    bool dispatchTouch(const TouchEvent& e);

    // Local transform (parent space <- own space) and the content-space transform.
    Affine localTransform() const;
    Affine worldTransform() const;
    // The box of the object in its own space, before the transform.
    virtual Bounds localBox() const;
    // Axis-aligned bounds in content coordinates.
    Bounds contentBounds() const;
    // Whether it and all its ancestors are visible, and the alpha they multiply to.
    bool effectivelyVisible() const;
    double effectiveAlpha() const;
    // Converts a content point to this object's own space.
    Point contentToLocal(double cx, double cy) const;

protected:
    DisplayObject(Engine& engine, Kind kind);
    // Groups release their attachments before their children go.
    void releaseAttachments() { attachments_.clear(); }

private:
    friend class Group;
    friend class Engine;
    void adjustListenerCount(int delta);

    ObjectId id_;
    std::vector<std::unique_ptr<Attachment>> attachments_;
    std::vector<std::pair<std::string, std::unique_ptr<double>>> values_;
    struct Listener {
        int token;
        TouchListener fn;
    };
    std::vector<Listener> touchListeners_;
    int nextListenerToken_ = 1;
};

class Group : public DisplayObject {
public:
    explicit Group(Engine& engine) : DisplayObject(engine, Kind::Group) {}
    ~Group() override;

    // When true the group's anchor refers to the bounds of its children.
    bool anchorChildren = false;
    // A fixed box the anchor refers to instead (the stage uses the content area), so the
    // group scales and turns about a stable point whatever its children do.
    std::optional<Bounds> anchorBox;
    // When set, children are drawn only inside this box of the group's own space (turned,
    // scaled and moved with the group) and touches outside it do not reach them. Scroll views
    // and text fields use it.
    std::optional<Bounds> clipBox;

    int numChildren() const { return static_cast<int>(children_.size()); }
    DisplayObject* child(int i) const { return children_[static_cast<size_t>(i)].get(); }
    int indexOf(const DisplayObject* o) const;

    // Takes ownership; index < 0 or past the end appends (on top).
    DisplayObject* insert(std::unique_ptr<DisplayObject> obj, int index = -1);
    template <class T>
    T* insertT(std::unique_ptr<T> obj, int index = -1) {
        return static_cast<T*>(insert(std::move(obj), index));
    }
    // Moves an object from wherever it is to this group, keeping its identity.
    void adopt(DisplayObject* obj, int index = -1);
    // Removes (and releases after the current dispatch) every child.
    void removeAll();

    double width() const override { return childrenBounds().width(); }
    double height() const override { return childrenBounds().height(); }
    Bounds localBox() const override;
    // Union of the children's boxes in this group's space.
    Bounds childrenBounds() const;

    // Walks the subtree, parents before children, in draw order.
    void forEach(const std::function<void(DisplayObject&)>& fn);

private:
    friend class DisplayObject;
    friend class Engine;
    std::unique_ptr<DisplayObject> detach(DisplayObject* obj);
    std::vector<std::unique_ptr<DisplayObject>> children_;
};

class Image : public DisplayObject {
public:
    Image(Engine& engine, std::string file, double w, double h);
    // A frame (1-based) of a packed image sheet.
    Image(Engine& engine, int sheet, int frame, double w, double h);

    const std::string& file() const { return file_; }
    int sheet() const { return sheet_; }
    int frame() const { return frame_; }
    void setFrame(int frame) { frame_ = frame; }
    void setFile(std::string file) { file_ = std::move(file); sheet_ = -1; frame_ = 0; }

private:
    std::string file_;
    int sheet_ = -1;
    int frame_ = 0;
};

class Text : public DisplayObject {
public:
    Text(Engine& engine, std::string text, TextStyle style);

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const TextStyle& style() const { return style_; }
    void setFontSize(double size);
    void setStyle(TextStyle style);
    // The laid-out lines (wrapped), and the laid-out size, from the engine's text measurer.
    const std::vector<std::string>& lines() const;
    double width() const override;
    double height() const override;

private:
    void layout() const;
    std::string text_;
    TextStyle style_;
    mutable bool dirty_ = true;
    mutable double measuredW_ = 0, measuredH_ = 0;
    mutable std::vector<std::string> lines_;
};

class Shape : public DisplayObject {
public:
    Shape(Engine& engine, Kind kind, double w, double h) : DisplayObject(engine, kind) { setSize(w, h); }
    double cornerRadius = 0;       // rounded rectangles
    std::vector<Point> points;     // lines and polygons, in own space
    Bounds localBox() const override;
};

}  // namespace pf
