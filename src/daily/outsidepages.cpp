/*
 * Builds a sliding panel with two store entries, and full-screen web pages with a title bar over a
 * native web view. Addresses come from pageSetting with a built-in default, and whatever leaves
 * the game goes through outsidelinks::open. The two web pages share newPage, which attaches a
 * WebPage to a new group and builds it; they differ in whether they pass a callback that judges
 * each address the view asks for. A page ends through WebPage::close, whether its button or the
 * web view asks for it.
 */
#include "daily/outsidepages.h"

#include <memory>

#include "core/displayoverrides.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/soundmanager.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/nativeui/native_ui.h"
#include "platform/nativeui/web_view.h"
#include "platform/services.h"

namespace dd {

namespace {

// Taken from the top of the visible area; the web view gets the height that remains.
constexpr double kBarHeight = 30;
using outsidelinks::pageSetting;

}  // namespace

// ---- the "More Cookie Games" panel ----------------------------------------------------------------

namespace customalertmoregames {

// The setting's name is the title's prefix plus the platform, such as "storePageClassicIos", and
// the title's own address is the default. Android is the fall-through, so Kindle has to be asked
// before it.
std::string storePage(Runtime& rt, const Title& title) {
    const Globals& g = rt.globals();
    const std::string prefix = title.settingPrefix;
    if (g.IOS) return pageSetting(rt, prefix + "Ios", title.ios);
    if (g.KINDLE) return pageSetting(rt, prefix + "Kindle", title.kindle);
    return pageSetting(rt, prefix + "Android", title.android);
}

screens::MenuPanel& create(Runtime& rt, screens::HalfSlider* parent) {
    const Globals& g = rt.globals();
    pf::Engine& e = rt.engine();
    auto& panel = screens::MenuPanel::create(rt, {.parent = parent});
    pf::Group* group = panel.group();
    group->name = "customalertmoregames";

    // The Menu popup's panel style: a card with a title bar over an inner box.
    constexpr double kWidth = 280, kHeight = 195;
    // The card is centred on the group's origin, so its edges lie at -140 and 140 across and at
    // -97.5 and 97.5 down. The positions below are counted from that centre.
    pf::Shape* card = e.newRoundedRect(group, 0, 0, kWidth, kHeight, 10);
    card->name = "card";
    card->setGradient(pf::Gradient{.from = pf::Color::rgb255(255, 235, 220), .to = pf::Color::rgb255(255, 225, 193)});
    card->strokeWidth = 3;
    card->setStrokeColor(pf::Color::rgb255(187, 149, 114));
    card->addTouchListener([](const pf::TouchEvent&) { return true; });
    pf::Shape* bar = e.newRoundedRect(group, 0, -kHeight / 2 + 22, kWidth - 20, 31, 8);
    bar->name = "titleBar";
    bar->setFillColor(pf::Color::rgb255(226, 188, 156));
    pf::Text* title = display::newText(rt, group,
                                       display::TextOptions{.text = kPanelTitle,
                                                            .y = bar->y,
                                                            .font = g.FONT,
                                                            .fontSize = g.chunkTitleSize + 2,
                                                            .align = pf::TextAlign::Center,
                                                            .color = g.priText});
    title->name = "panelTitle";
    // The bar's centre is at -75.5, so the box runs from -53.5 to 87.5: 141 high around a centre
    // of 17. That puts the pictures at 5 and their labels at 52, 12 points below the pictures'
    // lower edge.
    const double boxTop = bar->y + 22, boxBottom = kHeight / 2 - 10;
    pf::Shape* box = e.newRoundedRect(group, 0, (boxTop + boxBottom) / 2, kWidth - 20, boxBottom - boxTop, 8);
    box->name = "innerBox";
    box->setFillColor(pf::Color::rgb255(255, 246, 236));

    // The two entries, 120 points apart; a touch-down opens the title's store page.
    const double pictureY = box->y - 12;
    for (std::size_t i = 0; i < std::size(kTitles); ++i) {
        const Title& t = kTitles[i];
        // There are two columns only: a third entry in kTitles would land on top of the second.
        const double x = i == 0 ? -60 : 60;
        pf::Image* picture = display::newImageRect(rt, group, t.picture, 70, 70);
        picture->name = std::string("entry") + std::to_string(i + 1);
        picture->x = x;
        picture->y = pictureY;
        pf::Text* label = display::newText(rt, group,
                                           display::TextOptions{.text = t.label,
                                                                .x = x,
                                                                .y = pictureY + 35 + 12,
                                                                .font = g.FONT,
                                                                .fontSize = 12,
                                                                .align = pf::TextAlign::Center,
                                                                .color = g.secText});
        // Labels of at most 100 points in columns 120 apart keep a gap of 20 between them.
        display::shrinkToFit(label, 70 + 30);
        label->name = std::string("entryLabel") + std::to_string(i + 1);
        Runtime* r = &rt;
        auto* p = &panel;
        // Runtime and panel are captured as copied pointers because the locals end with the loop
        // body. The title may be captured by reference, as kTitles lives as long as the program.
        picture->addTouchListener([r, p, &t](const pf::TouchEvent& ev) {
            // While the panel takes no input, a touch is swallowed without sound, vibration or
            // page.
            if (ev.phase != pf::Phase::Began || !p->input()) return true;
            helper::buttonHaptics(*r);
            soundmanager::playSound(*r, "click");
            // The address is looked up at the touch and not when the panel is built, so a setting
            // changed in between counts.
            outsidelinks::open(*r, storePage(*r, t));
            return true;
        });
    }

    // Back: a vibration as the finger goes down; on release, another, "click", and the panel leaves.
    pf::DisplayObject* back = panel.backButton();
    // Listeners already on the panel's button are removed first; otherwise they would run beside
    // the one added here.
    back->clearTouchListeners();
    back->addTouchListener([&rt, &panel, back](const pf::TouchEvent& ev) {
        if (ev.phase == pf::Phase::Began) {
            rt.engine().setFocus(back, ev.id);
            helper::buttonHaptics(rt);
        } else if (ev.phase == pf::Phase::Ended && panel.input() && panel.alive()) {
            helper::buttonHaptics(rt);
            soundmanager::playSound(rt, "click");
            panel.animateOff();
        }
        return true;
    });

    panel.show();
    return panel;
}

}  // namespace customalertmoregames

// ---- the web pages ---------------------------------------------------------------------------------

pf::WebView* WebPage::webView() const {
    // The view is kept by id and looked up on each call, so no pointer to a removed view is held
    // here. An id of 0 means that none was made. The cast holds because build stores only the id
    // of a view from newWebView.
    pf::DisplayObject* v = webView_ ? rt_->engine().findById(webView_) : nullptr;
    return static_cast<pf::WebView*>(v);
}

void WebPage::close() {
    if (closed_) return;
    // Set before anything is removed, so a second call, from the button or from the view's onClose
    // while the page is being taken down, returns at once without another sound.
    closed_ = true;
    soundmanager::playSound(*rt_, "click");
    if (pf::WebView* v = webView()) v->removeSelf();
    // Comes last because the page is attached to this group and may go with it; nothing after this
    // line may use a member.
    group_->removeSelf();
}

void WebPage::build(const std::string& title, const std::string& address,
                    std::function<bool(const std::string&)> onUrlRequest) {
    Runtime& rt = *rt_;
    const Globals& g = rt.globals();
    pf::Engine& e = rt.engine();
    // Measured from the visible edges, while shapes are placed by their centres, hence the halves
    // below. For a visible area of 480 by 320 from 0,0 the bar is centred at 240,15 and the web
    // view, 290 high, at 240,175.
    const double left = g.minVisibleX, top = g.minVisibleY;
    const double width = g.maxVisibleX - g.minVisibleX, height = g.maxVisibleY - g.minVisibleY;

    pf::Shape* bar = e.newRect(group_, left + width / 2, top + kBarHeight / 2, width, kBarHeight);
    bar->name = "titleBar";
    bar->setFillColor(0.3f, 0.3f, 0.3f);
    bar->addTouchListener([](const pf::TouchEvent&) { return true; });
    pf::Text* label = display::newText(rt, group_,
                                       display::TextOptions{.text = title,
                                                            .x = left + width / 2,
                                                            .y = bar->y,
                                                            .font = g.FONT,
                                                            .fontSize = 18,
                                                            .align = pf::TextAlign::Center,
                                                            .color = pf::Color{1, 1, 1, 1}});
    label->name = "pageTitle";
    pf::Image* close = display::newImageRect(rt, group_, "CloseButtonMoreGames.png", 30, 30);
    close->name = "closeButton";
    close->x = left + width - 15;
    close->y = bar->y;
    close->addTouchListener([this](const pf::TouchEvent& ev) {
        // "this->" is needed: the local image named close hides the method.
        if (ev.phase == pf::Phase::Began) this->close();
        return true;
    });
    closeButton_ = close;

    // Without a native UI service the page is just the bar and its close button, webView() stays
    // null, and onUrlRequest is dropped.
    if (pf::NativeUi* ui = rt.services().nativeUi) {
        pf::WebView* view = ui->newWebView(group_, pf::WebViewDef{.x = left + width / 2,
                                                                  .y = top + kBarHeight + (height - kBarHeight) / 2,
                                                                  .width = width,
                                                                  .height = height - kBarHeight,
                                                                  .url = address,
                                                                  .onUrlRequest = std::move(onUrlRequest),
                                                                  .onClose = [this] { this->close(); }});
        webView_ = view->id();
    }
}

namespace {

// The group is made without a parent and owns the page, so the returned reference lasts as long as
// the group. The module name becomes the group's name.
WebPage& newPage(Runtime& rt, const char* moduleName, const std::string& title, const std::string& address,
                 std::function<bool(const std::string&)> onUrlRequest) {
    pf::Group* group = display::newGroup(rt);
    group->name = moduleName;
    WebPage& page = group->attach(std::make_unique<WebPage>(rt, group));
    page.build(title, address, std::move(onUrlRequest));
    return page;
}

}  // namespace

namespace moregames {

WebPage& create(Runtime& rt) {
    const std::string page = pageSetting(rt, kPageSetting, kDefaultPage);
    // The address is captured by copy, since the callback runs after create has returned.
    return newPage(rt, "moregames", kTitle, page, [&rt, page](const std::string& url) {
        // Compared as exact text, so the same page with "#top" or an added query counts as another
        // address and opens outside. Returning true lets the view load the address; false keeps it
        // from doing so.
        if (url == page) return true;
        outsidelinks::open(rt, url);
        return false;
    });
}

}  // namespace moregames

namespace fanart {

// The empty callback means that no address is compared or sent outside here, unlike the games
// page.
WebPage& create(Runtime& rt) { return newPage(rt, "fanart", kTitle, pageSetting(rt, kPageSetting, kDefaultPage), {}); }

}  // namespace fanart

}  // namespace dd
