/*
 * Builds the panel from ordinary display objects in a group clipped to its own size, and keeps a
 * record of what became of the addresses it was asked for. create() lays out the children before
 * it makes the first request, because request() writes into the address and page texts. request()
 * settles the outcome, logs it and, on a load, hands the address to fitAddress() to be squeezed
 * into the bar. Caller callbacks run under the engine's guard, and a view they may have removed is
 * checked for before its texts are touched.
 */
#include "platform/nativeui/web_view.h"

#include "platform/engine.h"
#include "platform/net/url.h"

namespace pf {

namespace {
constexpr double kBarHeight = 28;
}

WebView::WebView(Engine& engine, WebViewDef def) : Group(engine), def_(std::move(def)) {
    anchorX = 0;
    anchorY = 0;
    x = def_.x;
    y = def_.y;
    name = "webView";
}

WebView* WebView::create(Engine& engine, Group* parent, WebViewDef def) {
    Group* p = parent ? parent : &engine.stage();
    auto* v = p->insertT(std::make_unique<WebView>(engine, std::move(def)));
    const double w = v->def_.width, h = v->def_.height;
    // The group's origin is the panel's centre, so children sit at offsets from -w/2 to w/2 and
    // -h/2 to h/2.
    v->clipBox = Bounds{-w / 2, -h / 2, w / 2, h / 2};

    Shape* page = engine.newRect(v, 0, 0, w, h);
    page->setFillColor(1, 1, 1);
    // The page takes the touches that fall on it, as a real web view does.
    page->addTouchListener([](const TouchEvent&) { return true; });

    Shape* bar = engine.newRect(v, 0, -h / 2 + kBarHeight / 2, w, kBarHeight);
    bar->setFillColor(0.92f, 0.92f, 0.92f);

    TextStyle small;
    small.fontSize = 11;
    v->address_ = engine.newText(v, "", small);
    v->address_->anchorX = 0;
    v->address_->x = -w / 2 + 8;
    v->address_->y = -h / 2 + kBarHeight / 2;
    v->address_->setFillColor(0.2f, 0.2f, 0.2f);
    v->address_->name = "webAddress";

    TextStyle closeStyle;
    closeStyle.fontSize = 13;
    Text* close = engine.newText(v, "Close", closeStyle);
    close->anchorX = 1;
    close->x = w / 2 - 8;
    close->y = -h / 2 + kBarHeight / 2;
    close->setFillColor(0.0f, 0.48f, 1.0f);
    close->name = "webClose";
    close->addTouchListener([v](const TouchEvent& e) {
        if (e.phase == Phase::Ended) v->close();
        return true;
    });

    TextStyle body;
    body.fontSize = 13;
    // A 320-wide view wraps at 280; one narrower than 80 keeps a wrap width of 40, so the width
    // never reaches zero or below.
    body.wrapWidth = std::max(40.0, w - 40);
    body.align = TextAlign::Center;
    v->page_ = engine.newText(v, "", body);
    // Centres the note in the area under the bar: with height 480 that runs from -212 to 240,
    // whose middle is 14.
    v->page_->y = kBarHeight / 2;
    v->page_->setFillColor(0.45f, 0.45f, 0.45f);

    if (!v->def_.url.empty()) v->request(v->def_.url);
    return v;
}

bool WebView::request(const std::string& url) {
    if (!isWebUrl(url)) {
        requests_.push_back({url, "refused"});
        return false;
    }
    if (def_.onUrlRequest) {
        // The load goes ahead unless the callback answers false.
        bool go = true;
        auto fn = def_.onUrlRequest;
        engine().guard("urlRequest", [&] { go = fn(url); });
        // The callback may have removed the view; nothing is logged or drawn then.
        if (removed()) return false;
        if (!go) {
            requests_.push_back({url, "stopped"});
            return false;
        }
    }
    requests_.push_back({url, "loaded"});
    url_ = url;
    address_->setText(url);
    fitAddress();
    page_->setText("Web page\n" + url);
    return true;
}

// The address shares the bar with the close control: a long one is drawn smaller, and cut
// with an ellipsis when even that does not fit.
void WebView::fitAddress() {
    const Text* close = nullptr;
    for (int i = 0; i < numChildren(); ++i)
        if (child(i)->name == "webClose") close = static_cast<const Text*>(child(i));
    // Leaves 8 at each edge and 8 before the close control: width 320 with a 36-wide control gives
    // 304 - 44 = 260.
    const double room = def_.width - 16 - (close ? close->width() + 8 : 0);
    TextStyle st = address_->style();
    st.fontSize = 11;
    address_->setStyle(st);
    while (address_->width() > room && st.fontSize > 8) {
        st.fontSize -= 0.5;
        address_->setStyle(st);
    }
    // The cut text is kept without its dots, so each pass shortens the address itself; url_ still
    // holds it whole.
    std::string text = address_->text();
    while (address_->width() > room && text.size() > 1) {
        // Drops the last whole character: its continuation bytes, then its lead byte.
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
        if (!text.empty()) text.pop_back();
        address_->setText(text + "...");
    }
}

void WebView::close() {
    if (removed()) return;
    auto fn = def_.onClose;
    if (fn) engine().guard("webViewClose", fn);
    removeSelf();
}

}  // namespace pf
