// A web view drawn in-game: a panel with the page's address, a close control and a note of
// the page, since the desktop build shows no web pages itself. Every address the page asks
// to load passes through the caller's onUrlRequest first (which may stop it and open it
// outside instead); addresses that are not http or https are never loaded.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/display.h"

namespace pf {

struct WebViewDef {
    double x = 160, y = 240;  // centre, in the parent's space
    double width = 320, height = 480;
    std::string url{};
    // Return false to stop the view loading `url`.
    std::function<bool(const std::string& url)> onUrlRequest{};
    std::function<void()> onClose{};  // the view's own close control was used
};

class WebView : public Group {
public:
    WebView(Engine& engine, WebViewDef def);
    [[nodiscard]] static WebView* create(Engine& engine, Group* parent, WebViewDef def);

    // The page (a link, a redirect) asks to load `url`; true when it was loaded.
    bool request(const std::string& url);
    const std::string& url() const { return url_; }
    struct Request {
        std::string url{};
        std::string outcome{};  // "loaded", "stopped" (by the caller) or "refused" (not web)
    };
    const std::vector<Request>& requests() const { return requests_; }
    // The close control: tells the caller, then removes the view.
    void close();

private:
    void fitAddress();
    WebViewDef def_;
    std::string url_;
    Text* address_ = nullptr;
    Text* page_ = nullptr;
    std::vector<Request> requests_;
};

}  // namespace pf
