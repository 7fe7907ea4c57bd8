// Bitmap font strings: layout by glyph metrics, alignment by moving every child, typing
// through a hidden native text field checked once a frame.
#include "core/bmf2.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/displayoverrides.h"
#include "core/spritemanager.h"
#include "platform/json.h"
#include "platform/nativeui/native_ui.h"
#include "platform/nativeui/text_field.h"
#include "platform/services.h"
#include "platform/utf8.h"

namespace dd::bmf2 {

namespace {

// What the hidden field holds between checks: anything else is what the player did.
constexpr const char* kFieldRest = "--";

struct State {
    FontPtr mainFont;
    bool initialised = false;
};

// Reads a whole number, so 12 and 12.0 pass while 12.5, a string or a missing key gives nothing.
// The range test comes before the cast because converting a double that does not fit an int is
// undefined; written as a negation, it turns NaN away too.
std::optional<int> wholeNumber(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return std::nullopt;
    double v = it->get<double>();
    if (!(v >= -1e9 && v <= 1e9) || v != std::floor(v)) return std::nullopt;
    return static_cast<int>(v);
}

// The whole text must be one decimal code point: "65" gives U+0041, while "65a", "-1", an empty
// text or a number above 0x10FFFF gives nothing.
std::optional<char32_t> codeFrom(std::string_view text) {
    unsigned long code = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), code);
    if (ec != std::errc{} || end != text.data() + text.size() || code > 0x10FFFF) return std::nullopt;
    return static_cast<char32_t>(code);
}

// Returns null so that a caller can report and leave in one statement. The precision in the format
// is needed because a string_view need not end in a zero byte.
FontPtr refuse(std::string_view what, const char* why) {
    std::fprintf(stderr, "bmf2: %.*s %s; nothing is drawn in it\n", static_cast<int>(what.size()), what.data(), why);
    return nullptr;
}

// The text without its last code point (all of its bytes, so no half character stays behind).
std::string withoutLastCharacter(const std::string& text) {
    // An empty text has length 0, and n - 1 would wrap round to the largest size_t.
    if (text.empty()) return text;
    size_t n = pf::utf8::length(text);
    return std::string(pf::utf8::prefix(text, n - 1));
}

// At most `max` bytes, cut between code points.
std::string cutToBytes(std::string text, std::size_t max) {
    if (text.size() <= max) return text;
    std::size_t pos = 0, keep = 0;
    while (pos < text.size()) {
        (void)pf::utf8::next(text, pos);
        // keep stays at the end of the last code point that fits. With max 32, 31 ASCII bytes and
        // a two-byte character, pos goes from 31 to 33, so the text is cut to 31.
        if (pos > max) break;
        keep = pos;
    }
    text.resize(keep);
    return text;
}

}  // namespace

// ---- fonts -------------------------------------------------------------------------------------

FontPtr fontFromData(Runtime& rt, std::string_view name, std::string_view dataName, std::string_view jsonText) {
    auto j = pf::json::parseObject(jsonText);
    if (!j) return refuse(dataName, "is not a JSON object");
    auto font = std::make_shared<Font>();
    font->name = std::string(name);
    font->dataName = std::string(dataName);

    auto info = j->find("info");
    // The info record and the glyph list are required, and a fault in either refuses the font. The
    // mapping and the kernings are optional and lose only the entries that do not read.
    if (info == j->end() || !info->is_object()) return refuse(dataName, "has no info record");
    auto lineHeight = wholeNumber(*info, "lineHeight"), base = wholeNumber(*info, "base");
    if (!lineHeight || !base) return refuse(dataName, "lacks the line height or the base");
    font->info.lineHeight = *lineHeight;
    font->info.base = *base;
    if (auto face = info->find("fontface"); face != info->end() && face->is_string())
        font->info.fontface = face->get<std::string>();

    auto frames = j->find("frames");
    if (frames == j->end() || !frames->is_array()) return refuse(dataName, "has no glyph list");
    pf::SheetInfo sheet{.file = font->name + ".png"};
    for (const auto& f : *frames) {
        if (!f.is_object()) return refuse(dataName, "has a glyph that is not a record");
        Glyph g;
        struct Field {
            const char* key;
            int* to;
            bool required;
        };
        // The pointers lead into this turn's g, so the table has to be worked through before g is
        // copied into the list. An optional key that is absent or not a whole number leaves its 0.
        const Field fields[] = {{"id", &g.id, false},
                                {"x", &g.x, true},
                                {"y", &g.y, true},
                                {"width", &g.width, true},
                                {"height", &g.height, true},
                                {"sourceX", &g.sourceX, false},
                                {"sourceY", &g.sourceY, false},
                                {"sourceWidth", &g.sourceWidth, false},
                                {"sourceHeight", &g.sourceHeight, false},
                                {"xoffset", &g.xoffset, true},
                                {"yoffset", &g.yoffset, true},
                                {"xadvance", &g.xadvance, true}};
        for (const Field& field : fields) {
            auto v = wholeNumber(f, field.key);
            if (v)
                *field.to = *v;
            else if (field.required)
                return refuse(dataName, "has a glyph without its rectangle or metrics");
        }
        // Both lists grow together, so frame n of the sheet is frames[n - 1]. Skipping a bad glyph
        // instead of refusing the font would shift the number of each one after it.
        font->frames.push_back(g);
        sheet.frames.push_back(pf::SheetFrame{g.x, g.y, g.width, g.height});
    }

    // A mapping entry that does not read is one character left out, not the whole font.
    if (auto mapping = j->find("mapping"); mapping != j->end() && mapping->is_object())
        for (const auto& [key, value] : mapping->items())
            if (auto code = codeFrom(key); code && value.is_number_integer()) font->mapping[*code] = value.get<int>();

    if (auto kernings = j->find("kernings"); kernings != j->end() && kernings->is_object())
        for (const auto& [key, value] : kernings->items()) {
            // A key is two decimal codes, so "65,86" is A followed by V. The split is at the first
            // comma; a space or a second comma makes codeFrom fail, and the entry is left out.
            size_t comma = key.find(',');
            if (comma == std::string::npos || !value.is_number()) continue;
            auto first = codeFrom(std::string_view(key).substr(0, comma));
            auto second = codeFrom(std::string_view(key).substr(comma + 1));
            double adjustment = value.get<double>();
            if (first && second && std::isfinite(adjustment)) font->kernings[{*first, *second}] = adjustment;
        }

    // The rectangles are pixels of this density's picture, which the renderer opens for the
    // same suffix; no content size, so they are taken as they are.
    font->sheet = rt.engine().newImageSheet(std::move(sheet));
    return font;
}

FontPtr loadFont(Runtime& rt, std::string_view name) {
    std::string dataName = std::string(name) + rt.engine().imageSuffix();
    std::filesystem::path path = std::filesystem::path(spritemanager::assetDir(rt)) / (dataName + ".json");
    std::ifstream in(path, std::ios::binary);
    if (!in) return refuse(path.string(), "cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return fontFromData(rt, name, dataName, text.str());
}

std::optional<int> sheetIndexForChar(const Font& font, char32_t code) {
    auto it = font.mapping.find(code);
    if (it == font.mapping.end()) return std::nullopt;
    return it->second;
}

// ---- string objects ------------------------------------------------------------------------------

struct String::Session {
    // Cleared when the string is destroyed; the callbacks test it before they call into the
    // string.
    String* owner = nullptr;
    pf::Engine* engine = nullptr;
    pf::NativeUi* ui = nullptr;
    pf::ObjectId field = 0;
    pf::ListenerId frameListener = 0;
    std::function<void(const std::string&)> listener;
    InputOptions options;
    // Set by whichever ending comes first, so later events and checks of this session do nothing.
    bool done = false;

    // Looked up anew each time, because the field can be removed from outside while typing goes
    // on. The id came from newTextField, which is what allows the cast.
    pf::TextField* textField() const {
        pf::DisplayObject* o = engine->findById(field);
        return o && !o->removed() ? static_cast<pf::TextField*>(o) : nullptr;
    }
};

String::String(Runtime& rt, pf::Group& group) : rt_(&rt), group_(&group) {}

String::~String() {
    if (!session_) return;
    // The group is going (its screen went, or the whole game): stop the check, and let the
    // field go on the next frame, when the display tree is no longer being torn down.
    session_->done = true;
    session_->owner = nullptr;
    pf::Engine* engine = session_->engine;
    engine->removeFrameListener(session_->frameListener);
    // Captures the engine and the id but not this, since the string no longer exists when the
    // function runs.
    engine->post([engine, id = session_->field] {
        if (pf::DisplayObject* o = engine->findById(id)) o->removeSelf();
    });
}

void String::setText(std::string text) {
    text_ = std::move(text);
    // Tells an empty text from one not set yet: setFont redraws only after the first setText.
    hasText_ = true;
    draw();
}

void String::setFont(FontPtr font) {
    font_ = std::move(font);
    if (hasText_) setText(text_);
}

// The offset from a layout starting at x = 0. For a width of 101, "left" gives 0, "center" -50
// (50.5 rounded down) and "right" -101; the floor keeps the centring shift a whole number.
double String::shiftFor(const std::string& align) const {
    double w = group_->width();
    if (align == "center") return -std::floor(w / 2);
    if (align == "right") return -w;
    return 0;
}

void String::shiftChildren(double dx) {
    if (dx == 0) return;
    for (int i = 0; i < group_->numChildren(); ++i) group_->child(i)->x += dx;
}

// Moves the children by the difference between the new and the current alignment, so nothing is
// redrawn. At width 100, going from "center" (-50) to "right" (-100) moves them by -50. align_
// must therefore always tell how the children stand now.
void String::setAlign(std::string_view align) {
    std::string next = align == "center" || align == "right" ? std::string(align) : std::string("left");
    // Every child moves by the same amount, so the content width is the same before and after.
    shiftChildren(shiftFor(next) - shiftFor(align_));
    align_ = std::move(next);
}

void String::draw() {
    // Backwards, because removing a child moves down the index of those after it.
    for (int i = group_->numChildren() - 1; i >= 0; --i) group_->child(i)->removeSelf();
    // The children are gone, so this only resets align_ to match the new layout, which starts at x
    // = 0. The closing setAlign then applies the full shift, measured on the finished width.
    std::string remembered = align_;
    setAlign("left");

    if (font_) {
        const Font& f = *font_;
        // Content units per device pixel: one font pixel of this density on one device pixel.
        const double s = 1.0 / rt_->engine().contentScale();
        double penX = 0, lineOffset = 0, width = 0, height = 0;
        std::optional<char32_t> previous;
        std::size_t pos = 0;
        while (pos < text_.size()) {
            char32_t code = pf::utf8::next(text_, pos);
            if (code == U'\n') {
                penX = 0;
                lineOffset += f.info.lineHeight * s;
                height = std::max(height, lineOffset);
                continue;
            }
            auto frame = sheetIndexForChar(f, code);
            // Frame numbers start at 1 and come unchecked from the data file: with 3 glyphs, 0 and
            // 4 are skipped here rather than read outside the list. A skipped character does not
            // move the pen.
            if (!frame || *frame < 1 || *frame > static_cast<int>(f.frames.size())) continue;
            const Glyph& g = f.frames[static_cast<std::size_t>(*frame - 1)];
            // A glyph with an empty rectangle, as a space may have, gets no sprite but still
            // advances the pen below.
            if (g.width > 0 && g.height > 0) {
                pf::Image* sprite = display::newSheetImage(*rt_, group_, f.sheet, *frame, g.width * s, g.height * s);
                sprite->anchorX = 0;
                sprite->anchorY = 0;
                // Kerning goes into the pen before the sprite is placed, so it moves this glyph
                // and those after it on the line. An adjustment of -2 font pixels at a
                // contentScale of 2 moves them by -1.
                if (previous)
                    if (auto k = f.kernings.find({*previous, code}); k != f.kernings.end()) penX += k->second * s;
                sprite->x = g.xoffset * s + penX;
                sprite->y = g.yoffset * s - f.info.base + lineOffset;
                previous = code;
            }
            penX += g.xadvance * s;
            width = std::max(width, penX);
        }
        // Invisible, but it gives the group bounds that cover the whole text.
        pf::Shape* backing = rt_->engine().newRect(group_, 0, -f.info.base, width, height);
        backing->setFillColor(pf::Color{1, 1, 1, 0});
        backing->name = "bmf2.backing";
    }

    setAlign(remembered);
}

bool String::input(std::function<void(const std::string&)> listener, InputOptions options) {
    pf::NativeUi* ui = rt_->services().nativeUi;
    // Tested before the running session is ended, so a false result leaves everything as it was.
    if (!ui) return false;
    if (session_) finishTyping(false);

    auto session = std::make_shared<Session>();
    session->owner = this;
    session->engine = &rt_->engine();
    session->ui = ui;
    session->listener = std::move(listener);
    session->options = std::move(options);
    // The callbacks hold the session weakly: session_ alone decides how long it lives, and a late
    // event finds nothing to lock.
    std::weak_ptr<Session> weak = session;

    pf::TextField* field = ui->newTextField(
        nullptr, pf::TextFieldDef{.x = 0,
                                  .y = 0,
                                  .width = 240,
                                  .height = 24,
                                  .text = kFieldRest,
                                  .onInput = [weak](const pf::TextInputEvent& e) {
                                      auto s = weak.lock();
                                      if (!s || s->done || !s->owner) return;
                                      // Submitting can be followed by the end of editing; the
                                      // second event finds the session done and the listener is
                                      // not called twice.
                                      if (e.phase == pf::TextInputEvent::Phase::Submitted ||
                                          e.phase == pf::TextInputEvent::Phase::Ended)
                                          s->owner->finishTyping(true);
                                  }});
    field->isVisible = false;
    field->name = "bmf2.input";
    session->field = field->id();
    session->frameListener = session->engine->addFrameListener([weak](const pf::FrameEvent&) {
        auto s = weak.lock();
        if (s && !s->done && s->owner) s->owner->checkField();
    });
    session_ = session;
    ui->setKeyboardFocus(field);
    return true;
}

void String::checkField() {
    // This copy keeps the session alive for the rest of the check, even when finishTyping empties
    // session_.
    std::shared_ptr<Session> s = session_;
    if (s && group_->removed()) {
        // The string is going with its screen: nobody is left to hear the result.
        finishTyping(false);
        return;
    }
    pf::TextField* field = s ? s->textField() : nullptr;
    if (!field) {
        // Someone removed the field: typing is over.
        if (s) finishTyping(true);
        return;
    }
    const std::string& held = field->text();
    if (held == kFieldRest) return;
    std::string text = text_;
    // Two code points are the rest text itself. With the text "cat", a field holding "-" gives
    // "ca" and one holding "--s" gives "cats"; a check takes off at most one character but can add
    // several.
    if (pf::utf8::length(held) < 2)
        text = withoutLastCharacter(text);  // the player deleted
    else
        text += std::string(held.substr(pf::utf8::prefix(held, 2).size()));
    // Put back only after the last use of held, which refers to the field's own text. Without the
    // reset the same keystroke would be applied again on the next frame.
    field->setText(kFieldRest);
    // The filter sees the whole text, after deletions too, and runs before the cut so that the
    // limit holds for what it returns.
    if (s->options.filter) text = s->options.filter(text);
    setText(cutToBytes(std::move(text), s->options.max));
}

void String::finishTyping(bool callListener) {
    // Emptied first, so typing() is already false while the rest runs. done is set before the
    // field loses its focus and is removed, so events raised by either are ignored.
    std::shared_ptr<Session> s = std::move(session_);
    session_.reset();
    if (!s || s->done) return;
    s->done = true;
    s->engine->removeFrameListener(s->frameListener);
    pf::TextField* field = s->textField();
    // Focus is dropped only if this field still has it; another field may have taken it since.
    if (field && s->ui->keyboardFocus() == field) s->ui->setKeyboardFocus(nullptr);
    if (field) field->removeSelf();
    // Last, with the session closed and the field gone, so the listener may call input again.
    if (callListener && s->listener) s->listener(text_);
}

// Typing ends first, without telling the listener. The string is attached to the group and goes
// with it, so nothing may use a member after the group is removed.
void String::removeSelf() {
    finishTyping(false);
    for (int i = group_->numChildren() - 1; i >= 0; --i) group_->child(i)->removeSelf();
    group_->removeSelf();
}

String& newString(Runtime& rt, FontPtr font, std::string text, pf::Group* parent) {
    pf::Group* group = display::newGroup(rt, parent);
    // Placed by the centre of what it draws, like any other display object.
    group->anchorChildren = true;
    group->anchorX = group->anchorY = 0.5;
    group->name = "bmf2.string";
    String& string = group->attach(std::make_unique<String>(rt, *group));
    // The order makes for a single drawing: with no text set the font is just stored, with no
    // children the alignment is just noted, and setText then draws with both.
    string.setFont(std::move(font));
    string.setAlign("center");
    string.setText(std::move(text));
    return string;
}

// ---- start-up ------------------------------------------------------------------------------------

void init(Runtime& rt) { rt.get<State>().initialised = true; }

// A failed load stores null, and strings made with that font stay blank until they are given
// another.
void loadMainFont(Runtime& rt) { rt.get<State>().mainFont = loadFont(rt, "mainfont"); }

FontPtr mainFont(Runtime& rt) { return rt.get<State>().mainFont; }

}  // namespace dd::bmf2
