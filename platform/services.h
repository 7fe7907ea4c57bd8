// The platform services the game reaches beyond drawing. The desktop build fills every slot:
// real files, clock, randomness, HTTP and audio, and recording stand-ins for the phone's
// notifications, push, analytics, ads, game network, cloud store and native dialogs.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/random.h"

namespace pf {

class Http;
class Audio;
class Notifications;
class PushClient;
class Analytics;
class RewardedVideo;
class GameNetwork;
class CloudStore;
class Clipboard;
class Haptics;
class SystemUi;
class NativeUi;
class Accelerometer;
class ScreenRecorder;
class GroupCapture;

// Settings given on the command line or in a settings file (`--set NAME=VALUE`): server
// bases, support addresses, ad keys and other values that are never compiled-in secrets.
class Config {
public:
    void set(const std::string& name, std::string value) { values_[name] = std::move(value); }
    bool has(const std::string& name) const { return values_.count(name) != 0; }
    std::string get(const std::string& name, const std::string& fallback = {}) const {
        auto it = values_.find(name);
        return it == values_.end() ? fallback : it->second;
    }
    double getNumber(const std::string& name, double fallback) const;
    bool getBool(const std::string& name, bool fallback) const;
    const std::map<std::string, std::string>& all() const { return values_; }

private:
    std::map<std::string, std::string> values_;
};

// Non-owning pointers; whoever boots the game owns the services (see the desktop app).
struct Services {
    Config* config = nullptr;
    Files* files = nullptr;
    Clock* clock = nullptr;
    Random* random = nullptr;
    Http* http = nullptr;
    Audio* audio = nullptr;
    Notifications* notifications = nullptr;
    PushClient* push = nullptr;
    Analytics* analytics = nullptr;
    RewardedVideo* video = nullptr;
    GameNetwork* gameNetwork = nullptr;
    CloudStore* cloud = nullptr;
    Clipboard* clipboard = nullptr;
    Haptics* haptics = nullptr;
    SystemUi* system = nullptr;
    NativeUi* nativeUi = nullptr;
    Accelerometer* accelerometer = nullptr;
    ScreenRecorder* recorder = nullptr;
    // Filled by the drawing backend; empty where nothing can draw.
    GroupCapture* capture = nullptr;
    // "android", "ios", "kindle" or "simulator" (the desktop build's --platform).
    std::string platform = "simulator";
};

}  // namespace pf
