// The pages that point outside the game: the "More Cookie Games" panel beside the Menu popup
// (`customalertmoregames`), the web page of the maker's games (`moregames`) and the web page of
// the players' fan art (`fanart`). Every address is a setting; only http and https addresses
// ever leave the game.
#pragma once

#include <string>
#include <string_view>

#include "core/outsidelinks.h"
#include "core/runtime.h"
#include "core/screens.h"
#include "platform/fwd.h"

namespace dd {

namespace customalertmoregames {

// The series' two earlier titles, left to right.
struct Title {
    const char* picture;
    const char* label;
    const char* settingPrefix;  // "<prefix>Ios", "<prefix>Kindle", "<prefix>Android"
    std::string_view ios, kindle, android;
};
inline constexpr Title kTitles[] = {
    {"Icon_dd1.png", "Dough Classic", "storePageClassic", "https://apps.example/ios/dough-dynasty-classic",
     "https://apps.example/kindle/dough-dynasty-classic", "https://apps.example/android/dough-dynasty-classic"},
    {"Icon_dd2.png", "Dough Deluxe", "storePageDeluxe", "https://apps.example/ios/dough-dynasty-deluxe",
     "https://apps.example/kindle/dough-dynasty-deluxe", "https://apps.example/android/dough-dynasty-deluxe"},
};
inline constexpr const char* kPanelTitle = "More Cookie Games";

// The store page of a title for this platform: iOS, else Kindle, else Android.
std::string storePage(Runtime& rt, const Title& title);

// `new` (the Menu popup): slides the panel in beside its parent, which it slides back when it
// leaves. Without a parent it simply slides away.
screens::MenuPanel& create(Runtime& rt, screens::HalfSlider* parent);

}  // namespace customalertmoregames

// A full-screen web page under a grey title bar with a close button.
class WebPage : public pf::Attachment {
public:
    WebPage(Runtime& rt, pf::Group* group) : rt_(&rt), group_(group) {}
    // Removes the web view and the screen, with "click".
    void close();
    pf::Group* group() const { return group_; }
    pf::WebView* webView() const;
    pf::DisplayObject* closeButton() const { return closeButton_; }

    void build(const std::string& title, const std::string& address,
               std::function<bool(const std::string&)> onUrlRequest);

private:
    Runtime* rt_;
    pf::Group* group_;
    pf::ObjectId webView_ = 0;
    pf::DisplayObject* closeButton_ = nullptr;
    bool closed_ = false;
};

namespace moregames {

inline constexpr const char* kPageSetting = "moreGamesPage";
inline constexpr std::string_view kDefaultPage = "https://mossgrovegames.example/MoreGames.html";
inline constexpr const char* kTitle = "Mossgrove Games";

// `new`: shows the games page at once. Every other address the page tries to load opens
// outside the game instead, and the page stays.
WebPage& create(Runtime& rt);

}  // namespace moregames

namespace fanart {

inline constexpr const char* kPageSetting = "fanArtPage";
inline constexpr std::string_view kDefaultPage = "https://images.example/a/dough-dynasty-fan-art";
inline constexpr const char* kTitle = "Fan Art";

// `new`: shows the fan-art album at once; it follows every web link inside its view.
WebPage& create(Runtime& rt);

}  // namespace fanart

}  // namespace dd
