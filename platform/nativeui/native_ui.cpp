/*
 * Builds dialogs, sheets, a web popup and a busy spinner out of ordinary display objects, and
 * routes keyboard input to one focused text field. What openModal builds gets two entries: one in
 * modals_ while it is open, with its callback, and a ModalRecord in log_ that stays after it
 * closes. A tap, answer() or cancelAlert() writes the outcome to the record and then calls
 * closeModal; the first two also run the callback. Display objects are remembered by id and looked
 * up again on use, because the game can remove them at any time. A frame listener keeps the shared
 * layer in front of the stage.
 */
#include "platform/nativeui/native_ui.h"

#include <algorithm>
#include <cmath>

#include "platform/display.h"
#include "platform/engine.h"
#include "platform/nativeui/text_field.h"
#include "platform/nativeui/web_view.h"
#include "platform/services.h"
#include "platform/utf8.h"

namespace pf {

namespace {

// Also the height of the touch area: openModal uses it for the panel's size and for the button
// rectangles, so the two must change together.
constexpr double kButtonHeight = 44;
const Color kPanel{0.97f, 0.97f, 0.97f, 1};
const Color kButtonText{0.0f, 0.48f, 1.0f, 1};
const Color kSeparator{0.8f, 0.8f, 0.8f, 1};

// A wrap of 0 leaves the text on one line, as the button labels use it; titles and bodies pass the
// panel's body width.
TextStyle style(double size, double wrap, TextAlign align = TextAlign::Center) {
    TextStyle s;
    s.fontSize = size;
    s.wrapWidth = wrap;
    s.align = align;
    return s;
}

// What a mail body says, without its markup.
std::string plainText(const std::string& html) {
    // One pass over the text, so a decoded character is not read again: "&amp;lt;" gives "&lt;",
    // not "<".
    std::string out;
    for (size_t i = 0; i < html.size(); ++i) {
        if (html[i] == '<') {
            size_t end = html.find('>', i);
            // A "<" with no ">" after it ends the text there; what follows is dropped.
            if (end == std::string::npos) break;
            std::string tag = html.substr(i + 1, end - i - 1);
            std::transform(tag.begin(), tag.end(), tag.begin(), [](unsigned char c) { return std::tolower(c); });
            // Only line and paragraph tags leave a trace, as a line break; the prefix test lets
            // "br/" and "br /" count too. Other tags vanish and the text between them stays.
            if (tag.starts_with("br") || tag == "/p" || tag == "p") out += '\n';
            i = end;
        } else if (html[i] == '&') {
            static const std::pair<const char*, const char*> entities[] = {
                {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&nbsp;", " "}};
            bool done = false;
            for (auto [name, ch] : entities)
                if (html.compare(i, std::char_traits<char>::length(name), name) == 0) {
                    out += ch;
                    // Stops on the entity's ";", since the loop's own ++i steps past it.
                    i += std::char_traits<char>::length(name) - 1;
                    done = true;
                    break;
                }
            // An entity that is not in the table stays as written, starting with its "&".
            if (!done) out += '&';
        } else {
            out += html[i];
        }
    }
    return out;
}

std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& s : items) out += (out.empty() ? "" : ", ") + s;
    return out;
}

}  // namespace

// `config` may be null, and then the sheets count as available. The frame listener captures
// `this`, so the destructor has to take it off the engine.
NativeUi::NativeUi(Engine& engine, const Config* config)
    : engine_(engine), config_(config), self_(std::make_shared<NativeUi*>(this)) {
    frameListener_ = engine_.addFrameListener([this](const FrameEvent& fe) {
        keepOnTop();
        if (DisplayObject* a = activity_ ? engine_.findById(activity_) : nullptr) {
            // Twelve spokes, one step every 1/12 s, as the phone's spinner turns.
            auto* g = static_cast<Group*>(a);
            // The spinner must stay the last child of the indicator's group, for that is how it is
            // found here. At time 250, 250 / 83 floors to 3, so it stands at 90 degrees; at 1000
            // the step is 12, which wraps to 0.
            if (g->numChildren() > 0) g->child(g->numChildren() - 1)->rotation = std::fmod(std::floor(fe.time / 83.0) * 30.0, 360.0);
        }
    });
}

// Removing the layer takes open modals with it, whose button listeners hold `this`; their
// callbacks are not run. Text fields live under the game's own groups and stay; their weak pointer
// to us expires with self_.
NativeUi::~NativeUi() {
    engine_.removeFrameListener(frameListener_);
    if (DisplayObject* l = layer_ ? engine_.findById(layer_) : nullptr) l->removeSelf();
}

// Made on first use, and made again if something has removed it from the stage. Callers should ask
// for it each time rather than keep the pointer.
Group* NativeUi::layer() {
    if (DisplayObject* l = layer_ ? engine_.findById(layer_) : nullptr) return static_cast<Group*>(l);
    Group* g = engine_.newGroup(nullptr);
    g->name = "nativeUi";
    layer_ = g->id();
    return g;
}

// Runs each frame because the game may add objects to the stage after the layer was made. It does
// not create the layer, so a game that shows no dialog gets no extra group, and it reorders the
// stage only when the layer is not already last.
void NativeUi::keepOnTop() {
    DisplayObject* l = layer_ ? engine_.findById(layer_) : nullptr;
    if (!l) return;
    Group& stage = engine_.stage();
    if (stage.numChildren() > 0 && stage.child(stage.numChildren() - 1) != l) l->toFront();
}

// ---- alerts and sheets ---------------------------------------------------------------------

ModalRecord* NativeUi::record(int id) {
    // The result points into log_, which openModal appends to, so it must not be kept across
    // anything that may open another alert or sheet.
    for (auto& r : log_)
        if (r.id == id) return &r;
    return nullptr;
}

// modals_ is in opening order, so its back is the newest one still open, even when an older one
// was cancelled from the middle.
const ModalRecord* NativeUi::topModal() const {
    if (modals_.empty()) return nullptr;
    for (const auto& r : log_)
        if (r.id == modals_.back().id) return &r;
    return nullptr;
}

// Builds the panel from top to bottom: text is created first because its measured height decides
// the panel's size, and the panel is resized once that is known. Button n answers with n, starting
// at 1. Returns the new id, which is 1 or more, so the share sheets can use 0 for "not shown".
int NativeUi::openModal(ModalRecord rec, const std::string& heading, const std::string& body,
                        std::function<void(int)> onAnswer, double bodyWidth) {
    const int id = nextModal_++;
    rec.id = id;
    Group* g = engine_.newGroup(layer());
    g->name = rec.kind == "alert" ? "nativeAlert" : "nativeSheet";
    keepOnTop();

    const double cx = engine_.contentWidth() / 2, cy = engine_.contentHeight() / 2;
    const double visW = engine_.maxVisibleX() - engine_.minVisibleX();
    const double visH = engine_.maxVisibleY() - engine_.minVisibleY();
    Shape* dim = engine_.newRect(g, cx, cy, visW, visH);
    dim->setFillColor(0, 0, 0);
    dim->alpha = 0.4;
    // Returning true consumes the touch, which keeps it from the game beneath. The panel does the
    // same for touches that land between its buttons.
    dim->addTouchListener([](const TouchEvent&) { return true; });

    const double panelW = bodyWidth + 30;
    // The height of 100 is only a start; setSize below gives the real one. The panel has to exist
    // before the texts so that it lies behind them.
    Shape* panel = engine_.newRoundedRect(g, cx, cy, panelW, 100, 12);
    panel->setFillColor(kPanel);
    panel->addTouchListener([](const TouchEvent&) { return true; });

    Text* title = engine_.newText(g, heading, style(17, bodyWidth));
    title->setFillColor(0, 0, 0);
    title->name = "alertTitle";
    Text* message = nullptr;
    if (!body.empty()) {
        message = engine_.newText(g, body, style(13, bodyWidth, rec.kind == "alert" ? TextAlign::Center : TextAlign::Left));
        message->setFillColor(0.1f, 0.1f, 0.1f);
        message->name = "alertMessage";
    }

    const size_t n = rec.buttons.size();
    // Up to two buttons share one row; three or more are stacked, so three need 132 of height.
    const bool row = n <= 2;
    const double buttonsH = row ? kButtonHeight : kButtonHeight * static_cast<double>(n);
    // An empty heading still gets its text object, but takes no height.
    double titleH = heading.empty() ? 0 : title->height();
    double messageH = message ? message->height() : 0;
    // A body too tall for the screen is cut to what fits.
    double room = visH - 40 - 20 - titleH - 8 - 20 - buttonsH;
    if (message && messageH > room) {
        TextStyle s = message->style();
        // The room leaves 40 of the screen free around the panel. With 480 visible, a title 20
        // high and one button row, it is 480 - 40 - 20 - 20 - 8 - 20 - 44 = 328, and the panel
        // comes to 440. The floor of 20 keeps the box height positive on a very low screen.
        s.boxHeight = std::max(20.0, room);
        message->setStyle(s);
        messageH = s.boxHeight;
    }
    // The same terms as in `room` above; a change to one margin must be made in both, or a cut
    // body no longer fits.
    const double panelH = 20 + titleH + (message ? 8 + messageH : 0) + 20 + buttonsH;
    panel->setSize(panelW, panelH);
    const double top = cy - panelH / 2;
    // Positions here are centres, hence the half heights.
    title->y = top + 20 + titleH / 2;
    title->x = cx;
    if (message) {
        message->x = cx;
        message->y = top + 20 + titleH + 8 + messageH / 2;
    }

    const double buttonsTop = top + panelH - buttonsH;
    Shape* line = engine_.newRect(g, cx, buttonsTop, panelW, 0.5);
    line->setFillColor(kSeparator);
    for (size_t i = 0; i < n; ++i) {
        double bw = row ? panelW / static_cast<double>(n) : panelW;
        // In a row the buttons split the panel evenly. For an alert 270 wide centred at 160 with
        // two buttons, each is 135 wide and their centres are 92.5 and 227.5.
        double bx = row ? cx - panelW / 2 + bw * (static_cast<double>(i) + 0.5) : cx;
        double by = row ? buttonsTop + kButtonHeight / 2 : buttonsTop + kButtonHeight * (static_cast<double>(i) + 0.5);
        Shape* hit = engine_.newRect(g, bx, by, bw, kButtonHeight);
        hit->setFillColor(kPanel);
        hit->name = "alertButton";
        // A line before each button but the first: upright at its left edge in a row, flat along
        // its top edge in a stack.
        if (i > 0) {
            Shape* sep = row ? engine_.newRect(g, bx - bw / 2, by, 0.5, kButtonHeight)
                             : engine_.newRect(g, cx, by - kButtonHeight / 2, panelW, 0.5);
            sep->setFillColor(kSeparator);
        }
        Text* label = engine_.newText(g, rec.buttons[i], style(17, 0));
        label->x = bx;
        label->y = by;
        label->setFillColor(kButtonText);
        label->name = "alertButtonLabel";
        const int index = static_cast<int>(i) + 1;
        // The listener keeps the modal's id, not its place in modals_, because that place shifts
        // when an older modal closes first.
        hit->addTouchListener([this, hit, id, index](const TouchEvent& e) {
            switch (e.phase) {
                case Phase::Began:
                    // Focus ties this touch to the button, so its end is reported here even when
                    // the finger has slid off.
                    engine_.setFocus(hit, e.id);
                    hit->setFillColor(0.85f, 0.85f, 0.85f);
                    break;
                case Phase::Moved: break;
                case Phase::Ended: {
                    hit->setFillColor(kPanel);
                    engine_.setFocus(nullptr, e.id);
                    // Lifting the finger outside the button takes the press back: the modal stays
                    // open and unanswered.
                    if (!hit->contentBounds().contains(e.x, e.y)) break;
                    for (size_t k = 0; k < modals_.size(); ++k)
                        if (modals_[k].id == id) {
                            // The callback is moved out first because closeModal erases the entry
                            // that holds it. The answer is recorded and the modal closed before
                            // the callback runs, so a callback that opens another alert or reads
                            // the log finds this one finished.
                            auto done = std::move(modals_[k].onAnswer);
                            if (ModalRecord* r = record(id)) r->answer = index;
                            closeModal(k);
                            if (done) engine_.guard("alert", [&] { done(index); });
                            break;
                        }
                    break;
                }
                case Phase::Cancelled: hit->setFillColor(kPanel); break;
            }
            return true;
        });
    }

    // Last, since the kind and the button names are read from `rec` up to here. Entries in log_
    // are not removed again.
    log_.push_back(std::move(rec));
    modals_.push_back(Modal{id, g->id(), std::move(onAnswer)});
    return id;
}

// Takes the modal off the list and off the screen, but runs no callback and writes no answer;
// callers do both around it. The group's id is copied before the erase, which destroys the entry.
// An index past the end is ignored.
void NativeUi::closeModal(size_t index) {
    if (index >= modals_.size()) return;
    ObjectId g = modals_[index].group;
    modals_.erase(modals_.begin() + static_cast<long>(index));
    if (DisplayObject* o = engine_.findById(g)) o->removeSelf();
}

int NativeUi::showAlert(AlertDef def) {
    // An alert without buttons could not be closed by the player, so an empty list becomes a
    // single OK.
    if (def.buttons.empty()) def.buttons = {"OK"};
    ModalRecord rec;
    rec.kind = "alert";
    rec.title = def.title;
    rec.message = def.message;
    rec.buttons = def.buttons;
    // Heading and body come from `def`, as `rec` is being moved in the same call.
    return openModal(std::move(rec), def.title, def.message, std::move(def.onComplete), 240);
}

bool NativeUi::cancelAlert(int id) {
    for (size_t k = 0; k < modals_.size(); ++k)
        if (modals_[k].id == id) {
            // The record stays in the log with -1, which tells a cancelled modal from one still
            // open at 0.
            if (ModalRecord* r = record(id)) r->answer = -1;
            closeModal(k);
            return true;
        }
    return false;
}

// Takes the same steps as a tap on the button, but only for the newest modal. A number outside 1
// to the button count changes nothing and returns false, so answer(3) on a sheet leaves it open.
bool NativeUi::answer(int n) {
    if (modals_.empty()) return false;
    const Modal& top = modals_.back();
    ModalRecord* r = record(top.id);
    if (!r || n < 1 || n > static_cast<int>(r->buttons.size())) return false;
    r->answer = n;
    auto done = std::move(modals_.back().onAnswer);
    closeModal(modals_.size() - 1);
    if (done) engine_.guard("alert", [&] { done(n); });
    return true;
}

bool NativeUi::canShowMail() const { return !config_ || config_->getBool("share.mail", true); }
bool NativeUi::canShowSms() const { return !config_ || config_->getBool("share.sms", true); }
bool NativeUi::canShowSocial(const std::string& service) const {
    return !config_ || config_->getBool("share." + service, true);
}

// Returns 0 without calling `done` when mail is switched off; a caller that waits for `done` must
// check the id.
int NativeUi::showMail(MailDef def, std::function<void(bool)> done) {
    if (!canShowMail()) return 0;
    ModalRecord rec;
    rec.kind = "mail";
    rec.title = def.subject;
    rec.buttons = {"Send", "Cancel"};
    // The record keeps the fields as given, HTML included, while `message` holds the readable text
    // shown on the panel.
    rec.content = {{"to", def.to}, {"cc", def.cc}, {"bcc", def.bcc}, {"subject", def.subject},
                   {"body", def.body}, {"isBodyHtml", def.isBodyHtml}, {"attachments", def.attachments}};
    std::string body = "To: " + joined(def.to) + "\n";
    if (!def.cc.empty()) body += "Cc: " + joined(def.cc) + "\n";
    if (!def.bcc.empty()) body += "Bcc: " + joined(def.bcc) + "\n";
    body += "Subject: " + def.subject + "\n\n" + (def.isBodyHtml ? plainText(def.body) : def.body);
    for (const auto& a : def.attachments) body += "\n[Attachment: " + a + "]";
    rec.message = body;
    // Button 1 is Send, so `done` hears true only for n == 1. Cancelling through cancelAlert does
    // not reach it at all.
    return openModal(std::move(rec), "New Mail", body, [done = std::move(done)](int n) { if (done) done(n == 1); }, 260);
}

int NativeUi::showSms(SmsDef def, std::function<void(bool)> done) {
    if (!canShowSms()) return 0;
    ModalRecord rec;
    rec.kind = "sms";
    rec.buttons = {"Send", "Cancel"};
    rec.content = {{"to", def.to}, {"body", def.body}};
    std::string body = "To: " + joined(def.to) + "\n\n" + def.body;
    rec.message = body;
    return openModal(std::move(rec), "New Message", body, [done = std::move(done)](int n) { if (done) done(n == 1); }, 260);
}

int NativeUi::showSocial(SocialDef def, std::function<void(bool)> done) {
    if (!canShowSocial(def.service)) return 0;
    ModalRecord rec;
    rec.kind = "social";
    rec.title = def.service;
    rec.buttons = {"Send", "Cancel"};
    rec.content = {{"service", def.service}, {"message", def.message}, {"urls", def.urls}, {"images", def.images}};
    std::string body = def.message;
    for (const auto& u : def.urls) body += "\n" + u;
    for (const auto& i : def.images) body += "\n[Picture: " + i + "]";
    rec.message = body;
    // An empty service and "share" both mean the general sheet; other names appear in the heading
    // as given.
    std::string heading = def.service.empty() || def.service == "share" ? "Share" : "Share on " + def.service;
    return openModal(std::move(rec), heading, body, [done = std::move(done)](int n) { if (done) done(n == 1); }, 260);
}

// ---- text input ----------------------------------------------------------------------------

TextField* NativeUi::fieldById(ObjectId id) const {
    if (id == 0) return nullptr;
    // Only text fields' ids are kept, and ids are never reused.
    return static_cast<TextField*>(engine_.findById(id));
}

// Drops the ids of fields that are gone before adding the new one, so the list does not grow with
// screens that come and go. New ids go to the back, which gives textFields its oldest-first order.
TextField* NativeUi::track(TextField* f) {
    std::erase_if(fields_, [&](ObjectId id) { return !engine_.findById(id); });
    fields_.push_back(f->id());
    return f;
}

// The field is owned by its parent group, or by the stage when `parent` is null. The pointer
// returned is only for use while the field is in the tree.
TextField* NativeUi::newTextField(Group* parent, TextFieldDef def) {
    Group* p = parent ? parent : &engine_.stage();
    return track(p->insertT(std::make_unique<TextField>(engine_, self_, std::move(def), false)));
}

TextField* NativeUi::newTextBox(Group* parent, TextFieldDef def) {
    Group* p = parent ? parent : &engine_.stage();
    return track(p->insertT(std::make_unique<TextField>(engine_, self_, std::move(def), true)));
}

std::vector<TextField*> NativeUi::textFields() const {
    std::vector<TextField*> out;
    for (ObjectId id : fields_)
        if (TextField* f = fieldById(id)) out.push_back(f);
    return out;
}

TextField* NativeUi::keyboardFocus() const { return fieldById(focus_); }

void NativeUi::setKeyboardFocus(TextField* field) {
    TextField* old = keyboardFocus();
    // A field already taken from the tree cannot hold the keyboard; asking for it hides the
    // keyboard instead.
    if (field && field->removed()) field = nullptr;
    if (old == field) return;
    // Changed before either event goes out, so a listener that asks for the focus during Ended
    // sees the new holder. Asking for the field that already has it returned above, without
    // events.
    focus_ = field ? field->id() : 0;
    if (old) {
        old->setFocused(false);
        old->send(TextInputEvent{TextInputEvent::Phase::Ended, old, old->text()});
    }
    // The old field's listener may have moved the focus on already.
    if (field && keyboardFocus() == field) {
        field->setFocused(true);
        field->send(TextInputEvent{TextInputEvent::Phase::Began, field, field->text()});
    }
}

bool NativeUi::typeText(const std::string& text) {
    TextField* f = keyboardFocus();
    if (!f || !f->def().isEditable) return false;
    std::string typed = text;
    // A one-line field drops line breaks, so pasting "a\nb" types "ab". If nothing is left the
    // input still counts as handled, but no Editing event is sent.
    if (!f->multiline()) std::erase_if(typed, [](char c) { return c == '\n' || c == '\r'; });
    if (typed.empty()) return true;
    // Text is added at the end only; there is no cursor position to insert at. The display is
    // refreshed before the listener hears of it.
    f->text_ += typed;
    f->refresh();
    f->send(TextInputEvent{TextInputEvent::Phase::Editing, f, f->text(), typed, 0});
    return true;
}

bool NativeUi::keyBackspace() {
    TextField* f = keyboardFocus();
    if (!f || !f->def().isEditable) return false;
    // Must come before the subtraction below: with a length of 0, n - 1 would wrap to a huge
    // value.
    if (f->text_.empty()) return true;
    size_t n = utf8::length(f->text_);
    // Cuts a whole UTF-8 character, not a byte: "né" has length 2, so the prefix of 1 is "n" and
    // both bytes of "é" go.
    f->text_ = std::string(utf8::prefix(f->text_, n - 1));
    f->refresh();
    f->send(TextInputEvent{TextInputEvent::Phase::Editing, f, f->text(), "", 1});
    return true;
}

bool NativeUi::keySubmit() {
    TextField* f = keyboardFocus();
    if (!f) return false;
    // A box gets its line break through typeText, so a read-only box refuses it. A one-line field
    // reports Submitted even when read-only, and keeps the focus.
    if (f->multiline()) return typeText("\n");
    f->send(TextInputEvent{TextInputEvent::Phase::Submitted, f, f->text()});
    return true;
}

bool NativeUi::type(const std::string& text) {
    if (!keyboardFocus()) {
        TextField* pick = nullptr;
        auto fields = textFields();
        for (auto it = fields.rbegin(); it != fields.rend() && !pick; ++it)
            if ((*it)->effectivelyVisible()) pick = *it;
        // With no field visible the newest one is taken anyway, so input is refused only when
        // there are no fields. The focus is set first, so the field hears Began before Editing.
        if (!pick && !fields.empty()) pick = fields.back();
        if (!pick) return false;
        setKeyboardFocus(pick);
    }
    return typeText(text);
}

// ---- web views and the activity indicator --------------------------------------------------

WebView* NativeUi::newWebView(Group* parent, WebViewDef def) { return WebView::create(engine_, parent, std::move(def)); }

WebView* NativeUi::webPopup() const {
    return webPopup_ ? static_cast<WebView*>(engine_.findById(webPopup_)) : nullptr;
}

WebView* NativeUi::showWebPopup(WebViewDef def) {
    // The old popup must go first: webPopup_ holds a single id, and overwriting it would leave the
    // old view on screen with nothing to close it by.
    cancelWebPopup();
    WebView* v = WebView::create(engine_, layer(), std::move(def));
    webPopup_ = v->id();
    keepOnTop();
    return v;
}

void NativeUi::cancelWebPopup() {
    if (WebView* v = webPopup()) v->removeSelf();
    webPopup_ = 0;
}

void NativeUi::setActivityIndicator(bool on) {
    DisplayObject* current = activity_ ? engine_.findById(activity_) : nullptr;
    if (!on) {
        if (current) current->removeSelf();
        activity_ = 0;
        return;
    }
    // Turning it on twice shows one indicator and counts one showing; a single off then removes
    // it.
    if (current) return;
    ++activityCount_;
    Group* g = engine_.newGroup(layer());
    g->name = "activityIndicator";
    keepOnTop();
    const double cx = engine_.contentWidth() / 2, cy = engine_.contentHeight() / 2;
    Shape* block = engine_.newRect(g, cx, cy, engine_.maxVisibleX() - engine_.minVisibleX(),
                                   engine_.maxVisibleY() - engine_.minVisibleY());
    block->setFillColor(0, 0, 0);
    block->alpha = 0.15;
    // The phone ignores touches while its indicator spins.
    block->addTouchListener([](const TouchEvent&) { return true; });
    Shape* square = engine_.newRoundedRect(g, cx, cy, 70, 70, 10);
    square->setFillColor(0.1f, 0.1f, 0.1f);
    square->alpha = 0.75;
    // Added to the group after the backdrop and the square, because the frame listener turns the
    // last child.
    Group* spinner = engine_.newGroup(g);
    spinner->x = cx;
    spinner->y = cy;
    for (int i = 0; i < 12; ++i) {
        double a = i * 30.0 * 3.14159265358979 / 180.0;
        // Spoke 0 sits at (0, -14), above the centre, and spoke 3 at (14, 0), to its right, turned
        // by 90 degrees to point outward. Opacity climbs from 0.25 on spoke 0 to 1 on spoke 11,
        // which makes the turning visible.
        Shape* spoke = engine_.newRoundedRect(spinner, std::sin(a) * 14, -std::cos(a) * 14, 3, 9, 1.5);
        spoke->rotation = i * 30.0;
        spoke->setFillColor(1, 1, 1);
        spoke->alpha = 0.25 + 0.75 * i / 11.0;
    }
    activity_ = g->id();
}

// A snapshot: `open` lists the ids of modals still on screen, oldest first, and `modals` the full
// log with answers. The text of a secure field is replaced by a fixed word, so neither its content
// nor its length gets into the output. `webPopup` is null when none is shown.
nlohmann::json NativeUi::toJson() const {
    nlohmann::json open = nlohmann::json::array(), log = nlohmann::json::array(), fields = nlohmann::json::array();
    for (const auto& m : modals_)
        for (const auto& r : log_)
            if (r.id == m.id) open.push_back(r.id);
    for (const auto& r : log_)
        log.push_back({{"id", r.id}, {"kind", r.kind}, {"title", r.title}, {"message", r.message},
                       {"buttons", r.buttons}, {"content", r.content}, {"answer", r.answer}});
    TextField* focused = keyboardFocus();
    for (TextField* f : textFields())
        fields.push_back({{"text", f->def().isSecure ? std::string("(hidden)") : f->text()},
                          {"multiline", f->multiline()}, {"focus", f == focused},
                          {"placeholder", f->def().placeholder}});
    nlohmann::json web = nullptr;
    if (WebView* v = webPopup()) web = v->url();
    return {{"open", open}, {"modals", log}, {"textFields", fields}, {"webPopup", web},
            {"activityIndicator", activityIndicator()}};
}

}  // namespace pf
