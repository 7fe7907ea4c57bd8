// The bitmap font `bmf2`: a font picture with one glyph per character and its metrics, loaded
// for the current content scale (one data file per pixel density, so a font pixel falls on a
// device pixel), and string objects: groups of one sprite per character whose text, font and
// alignment can be set at any time, and which the player can type into.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/runtime.h"
#include "platform/fwd.h"

namespace dd::bmf2 {

// A glyph record, in font pixels of its density.
struct Glyph {
    int id = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
};

struct FontInfo {
    int lineHeight = 0;
    int base = 0;
    std::string fontface;
};

// What loading gives: the image sheet built from the picture and the glyph rectangles, and
// the data file's mapping, kernings (empty when it has none), glyphs and line metrics.
struct Font {
    std::string name;      // "mainfont"
    std::string dataName;  // the data file read: "mainfont", "mainfont@2x" or "mainfont@4x"
    int sheet = -1;        // engine image-sheet id
    std::unordered_map<char32_t, int> mapping;                 // character code -> frame (1-based)
    std::map<std::pair<char32_t, char32_t>, double> kernings;  // pair -> adjustment, font pixels
    std::vector<Glyph> frames;
    FontInfo info;
};
using FontPtr = std::shared_ptr<const Font>;

// Reads "<name><suffix>.json" of the asset folder for the engine's image suffix and builds the
// image sheet of "<name>.png" (which the renderer opens at the same density). Nothing when the
// data file is missing or malformed (reported on stderr).
[[nodiscard]] FontPtr loadFont(Runtime& rt, std::string_view name);
// The font from a data text already read (tests and tools); nothing when it is malformed.
[[nodiscard]] FontPtr fontFromData(Runtime& rt, std::string_view name, std::string_view dataName,
                                   std::string_view jsonText);

// The frame number that the mapping gives for a code, or nothing when it is not mapped.
[[nodiscard]] std::optional<int> sheetIndexForChar(const Font& font, char32_t code);

struct InputOptions {
    std::function<std::string(const std::string&)> filter{};
    std::size_t max = 32;  // longest text, in bytes
};

// A string object: lives on its group (anchored on its children) and goes away with it.
// The group's own properties (x, y, alpha, scale...) are the string's.
class String : public pf::Attachment {
public:
    String(Runtime& rt, pf::Group& group);
    ~String() override;

    pf::Group& group() const { return *group_; }

    const std::string& text() const { return text_; }
    // Redraws: one sprite per drawn character and a transparent backing rectangle.
    void setText(std::string text);
    const FontPtr& font() const { return font_; }
    // Stores the font and draws the kept text in it.
    void setFont(FontPtr font);
    const std::string& align() const { return align_; }
    // "left", "center" or "right"; anything else is kept as "left".
    void setAlign(std::string_view align);

    // Lets the player type into the string through a hidden native text field; `listener`
    // hears the string's text when the field is submitted or editing ends. False when the
    // platform has no native text input. A second call ends the first session quietly.
    bool input(std::function<void(const std::string&)> listener, InputOptions options = {});
    bool typing() const { return session_ != nullptr; }

    // Removes the sprites one by one, last first, then the group.
    void removeSelf();

private:
    struct Session;
    void draw();
    void shiftChildren(double dx);
    double shiftFor(const std::string& align) const;
    void checkField();
    void finishTyping(bool callListener);

    Runtime* rt_;
    pf::Group* group_;
    std::string text_;
    bool hasText_ = false;
    FontPtr font_;
    std::string align_ = "left";
    std::shared_ptr<Session> session_;
};

// Builds a string object showing `text` in `font` (which may be null: nothing is drawn until a
// font is set), centred, inside `parent` (the stage when null).
[[nodiscard]] String& newString(Runtime& rt, FontPtr font, std::string text = {}, pf::Group* parent = nullptr);

// Start-up: the module itself, then the game's one font ("mainfont") kept for the run.
void init(Runtime& rt);
void loadMainFont(Runtime& rt);
[[nodiscard]] FontPtr mainFont(Runtime& rt);

}  // namespace dd::bmf2
