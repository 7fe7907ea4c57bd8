/*
 * Records what the game asks of the device: copied texts, haptic impacts, opened URLs and store
 * pages. The system flags are kept locally and, when there is an engine, copied to its flags as
 * well, so the getters work without one.
 */
#include "platform/standins/device.h"

#include <algorithm>
#include <cctype>

#include "platform/engine.h"

namespace pf {

void Clipboard::copy(const std::string& text) {
    copies_.push_back(text);
    // copies_ keeps the full history, while held_ has just the latest text for contents().
    held_ = ClipboardContent{"text/plain", text};
}

ClipboardContent Clipboard::contents() const { return held_; }

const char* hapticName(HapticStyle s) {
    switch (s) {
        case HapticStyle::Light: return "light";
        case HapticStyle::Medium: return "medium";
        case HapticStyle::Heavy: return "heavy";
    }
    return "light";
}

int Haptics::count(HapticStyle style) const {
    return static_cast<int>(std::count(impacts_.begin(), impacts_.end(), style));
}

bool SystemUi::openUrl(const std::string& url) {
    urls_.push_back(url);
    // The handler runs before the scheme check, so it also receives text for which this returns
    // false.
    if (urlHandler_) urlHandler_(url);
    size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
    // Checks the characters before the first colon: "mailto:x" passes, "a/b:c" fails at the slash,
    // and ":x" was refused above.
    return std::all_of(url.begin(), url.begin() + static_cast<long>(colon), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    });
}

void SystemUi::setIdleTimer(bool on) {
    idleTimer_ = on;
    if (engine_) engine_->systemFlags().idleTimer = on;
}

void SystemUi::setStatusBarHidden(bool hidden) {
    statusBarHidden_ = hidden;
    if (engine_) engine_->systemFlags().statusBarHidden = hidden;
}

void SystemUi::setMultitouch(bool on) {
    multitouch_ = on;
    if (engine_) engine_->systemFlags().multitouch = on;
}

nlohmann::json SystemUi::toJson() const {
    nlohmann::json store = nlohmann::json::array();
    for (const auto& s : store_) store.push_back({{"kind", s.kind}, {"id", s.id}});
    return {{"openedUrls", urls_}, {"idleTimer", idleTimer_}, {"statusBarHidden", statusBarHidden_},
            {"multitouch", multitouch_}, {"store", store}};
}

}  // namespace pf
