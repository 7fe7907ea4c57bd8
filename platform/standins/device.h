// Small device services: the clipboard (in memory; the SDL build copies to the desktop's),
// haptics, and the system calls that leave the game (opening a URL, the store's rating and
// product pages) or change the device (idle timer, status bar). Nothing here launches
// anything by itself: each request is recorded, and the desktop shell decides what to do.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pf {

class Engine;

struct ClipboardContent {
    std::string type{};  // "text/plain", or empty when the clipboard holds nothing
    std::string text{};
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void copy(const std::string& text);
    virtual ClipboardContent contents() const;
    // The phone's form: the content's type and text through a callback (called at once).
    void paste(const std::function<void(const ClipboardContent&)>& done) const { done(contents()); }
    const std::vector<std::string>& copies() const { return copies_; }

protected:
    std::vector<std::string> copies_;

private:
    ClipboardContent held_;
};

enum class HapticStyle { Light, Medium, Heavy };
const char* hapticName(HapticStyle s);

class Haptics {
public:
    void impact(HapticStyle style) { impacts_.push_back(style); }
    const std::vector<HapticStyle>& impacts() const { return impacts_; }
    int count(HapticStyle style) const;

private:
    std::vector<HapticStyle> impacts_;
};

struct StoreRequest {
    std::string kind{};  // "rating" or "product"
    std::string id{};    // the app's store id
};

// The platform's version text and the device's model text, as the system reports them.
struct DeviceInfo {
    std::string platformVersion{};
    std::string model{};
};

class SystemUi {
public:
    // With an engine the flags are mirrored into engine.systemFlags(), which the harness dumps.
    explicit SystemUi(Engine* engine = nullptr) : engine_(engine) {}

    // Recorded, never launched; true when the text has a scheme ("https:", "mailto:", ...).
    bool openUrl(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return urls_; }
    // Called with every URL handed to openUrl (the desktop shell may launch web ones).
    void setUrlHandler(std::function<void(const std::string&)> h) { urlHandler_ = std::move(h); }

    void setIdleTimer(bool on);
    bool idleTimer() const { return idleTimer_; }
    void setStatusBarHidden(bool hidden);
    bool statusBarHidden() const { return statusBarHidden_; }
    void setMultitouch(bool on);
    bool multitouch() const { return multitouch_; }

    void showStoreRating(const std::string& appId) { store_.push_back({"rating", appId}); }
    void showStoreProduct(const std::string& appId) { store_.push_back({"product", appId}); }
    const std::vector<StoreRequest>& storeRequests() const { return store_; }

    void setDeviceInfo(DeviceInfo info) { device_ = std::move(info); }
    const std::string& platformVersion() const { return device_.platformVersion; }
    const std::string& deviceModel() const { return device_.model; }

    nlohmann::json toJson() const;

private:
    Engine* engine_;
    DeviceInfo device_;
    std::vector<std::string> urls_;
    std::function<void(const std::string&)> urlHandler_;
    bool idleTimer_ = true, statusBarHidden_ = false, multitouch_ = false;
    std::vector<StoreRequest> store_;
};

}  // namespace pf
