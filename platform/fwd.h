// The engine's and the display tree's names for headers that only point at them, with the
// small enums and ids they pass by value: a header can name a group or a picture without
// pulling in the whole tree (display.h) or the engine, and a touch of those rebuilds only
// the files that use them.
#pragma once

#include <cstdint>

namespace pf {

class Engine;
class DisplayObject;
class Group;
class Image;
class Text;
class Shape;
struct TextStyle;
struct SheetInfo;
struct TouchEvent;
class ScrollView;
class ImageButton;
class TextField;
class WebView;

enum class Kind { Group, Image, Text, Rect, RoundedRect, Circle, Line, Polygon };
enum class Blend { Normal, Add };
enum class TextAlign { Left, Center, Right };

using ObjectId = std::uint64_t;
using ListenerId = int;

// Something that lives exactly as long as a display object: a screen's state and behaviour
// attached to its group goes away with the group.
class Attachment {
public:
    virtual ~Attachment() = default;
};

}  // namespace pf
