/*
 * Fills the empty service slots with objects of its own and takes them out again at the end. The
 * constructor builds each service into Owned and points the slot at it, toJson() gathers the
 * records, and the destructor nulls the slots that still point at an owned object before the
 * objects are destroyed. Ownership is told by the Owned pointer: it stays null where the slot came
 * filled.
 */
#include "platform/standins/service_set.h"

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/http.h"
#include "platform/nativeui/native_ui.h"
#include "platform/net/curl_http.h"
#include "platform/standins/accelerometer.h"
#include "platform/standins/analytics.h"
#include "platform/standins/cloud_store.h"
#include "platform/standins/device.h"
#include "platform/standins/game_network.h"
#include "platform/standins/notifications.h"
#include "platform/standins/rewarded_video.h"
#include "platform/standins/screen_recorder.h"

namespace pf {

// Defined here, where the service types are complete, as unique_ptr needs that to destroy them.
struct ServiceSet::Owned {
    // Declared in the order they may depend on one another; destroyed in reverse.
    std::unique_ptr<Http> http;
    std::unique_ptr<Audio> audio;
    std::unique_ptr<Notifications> notifications;
    std::unique_ptr<PushClient> push;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<RewardedVideo> video;
    std::unique_ptr<GameNetwork> gameNetwork;
    std::unique_ptr<CloudStore> cloud;
    std::unique_ptr<Clipboard> clipboard;
    std::unique_ptr<Haptics> haptics;
    std::unique_ptr<SystemUi> system;
    std::unique_ptr<NativeUi> nativeUi;
    std::unique_ptr<Accelerometer> accelerometer;
    std::unique_ptr<ScreenRecorder> recorder;
};

namespace {
// What the device reports of itself; the settings "platformVersion" and "deviceModel" override it.
DeviceInfo deviceInfoFor(const std::string& platform, const Config* config) {
    DeviceInfo d;
    if (platform == "ios") d = {"17.4", "Handset 12"};
    else if (platform == "android") d = {"14", "Handset 7"};
    else if (platform == "kindle") d = {"11", "Tablet 8"};
    else d = {"1.0", "Simulator"};
    // Each setting replaces just its own field: on ios with only deviceModel set, the version
    // stays 17.4.
    if (config) {
        d.platformVersion = config->get("platformVersion", d.platformVersion);
        d.model = config->get("deviceModel", d.model);
    }
    return d;
}

// make runs only when the slot is empty, so a service that was handed in costs no second object
// and its owner stays null.
template <class T, class Make>
void fill(T*& slot, std::unique_ptr<T>& owner, Make make) {
    if (slot) return;
    owner = make();
    slot = owner.get();
}
}  // namespace

ServiceSet::ServiceSet(Engine& engine, Services& s, ServiceSetOptions options)
    : services_(s), owned_(std::make_unique<Owned>()) {
    Owned& o = *owned_;
    if (!s.http) {
        if (options.realHttp) {
            o.http = std::make_unique<CurlHttp>(engine, curlOptionsFrom(s.config));
        } else {
            auto fake = std::make_unique<FakeHttp>();
            // Take the typed pointer before the move, which leaves fake null; the slot knows the
            // object only as Http.
            fakeHttp_ = fake.get();
            o.http = std::move(fake);
        }
        s.http = o.http.get();
    }
    if (!s.audio) {
        auto null = std::make_unique<NullAudio>(&engine, options.soundRoot);
        nullAudio_ = null.get();
        o.audio = std::move(null);
        s.audio = o.audio.get();
    }
    // The clock pointer is handed over here and kept, so a clock put in the services later would
    // not reach this object.
    fill(s.notifications, o.notifications, [&] { return std::make_unique<Notifications>(s.clock); });
    fill(s.push, o.push, [] { return std::make_unique<PushClient>(); });
    fill(s.analytics, o.analytics, [&] { return std::make_unique<Analytics>(s.files, s.clock); });
    fill(s.video, o.video, [&] { return std::make_unique<RewardedVideo>(engine, s.config); });
    fill(s.gameNetwork, o.gameNetwork, [&] { return std::make_unique<GameNetwork>(engine, s.config); });
    // The cloud store is built on the files object itself, so without files its slot stays empty.
    if (s.files) fill(s.cloud, o.cloud, [&] { return std::make_unique<CloudStore>(engine, *s.files, s.config); });
    fill(s.clipboard, o.clipboard, [] { return std::make_unique<Clipboard>(); });
    fill(s.haptics, o.haptics, [] { return std::make_unique<Haptics>(); });
    fill(s.system, o.system, [&] { return std::make_unique<SystemUi>(&engine); });
    fill(s.nativeUi, o.nativeUi, [&] { return std::make_unique<NativeUi>(engine, s.config); });
    fill(s.accelerometer, o.accelerometer, [&] { return std::make_unique<Accelerometer>(engine); });
    fill(s.recorder, o.recorder, [] { return std::make_unique<ScreenRecorder>(); });
    // Only a SystemUi made here is given the platform's device info; one handed in keeps its own.
    if (o.system) o.system->setDeviceInfo(deviceInfoFor(s.platform, s.config));
}

// owned_ is a member, so its objects go after this body has run; the Services must still be alive
// here.
ServiceSet::~ServiceSet() {
    // Empty the slots we filled before what they point at goes.
    Owned& o = *owned_;
    // A slot that was filled by others, or changed since, does not match the owner and is left
    // alone.
    auto clear = [](auto*& slot, const auto& owner) {
        if (owner && slot == owner.get()) slot = nullptr;
    };
    clear(services_.http, o.http);
    clear(services_.audio, o.audio);
    clear(services_.notifications, o.notifications);
    clear(services_.push, o.push);
    clear(services_.analytics, o.analytics);
    clear(services_.video, o.video);
    clear(services_.gameNetwork, o.gameNetwork);
    clear(services_.cloud, o.cloud);
    clear(services_.clipboard, o.clipboard);
    clear(services_.haptics, o.haptics);
    clear(services_.system, o.system);
    clear(services_.nativeUi, o.nativeUi);
    clear(services_.accelerometer, o.accelerometer);
    clear(services_.recorder, o.recorder);
}

// A key appears only when its service is there, so a reader must allow for missing ones; with no
// services the result is an empty object, not null.
nlohmann::json ServiceSet::toJson() const {
    const Services& s = services_;
    nlohmann::json j = nlohmann::json::object();
    if (s.notifications) j["notifications"] = s.notifications->toJson();
    if (s.push) j["push"] = s.push->toJson();
    if (s.analytics) {
        // Start from an array, so that no events dump as an empty array and not as null.
        nlohmann::json events = nlohmann::json::array();
        for (const auto& e : s.analytics->events()) events.push_back({{"event", e.name}, {"params", e.params}});
        j["analytics"] = {{"started", s.analytics->started()}, {"events", events}};
    }
    if (s.video) j["video"] = s.video->toJson();
    if (s.gameNetwork) j["gameNetwork"] = s.gameNetwork->toJson();
    if (s.cloud) j["cloud"] = s.cloud->toJson();
    if (s.clipboard) j["clipboard"] = {{"copies", s.clipboard->copies()}};
    if (s.haptics) {
        nlohmann::json list = nlohmann::json::array();
        for (HapticStyle h : s.haptics->impacts()) list.push_back(hapticName(h));
        j["haptics"] = list;
    }
    if (s.system) j["system"] = s.system->toJson();
    if (s.nativeUi) j["nativeUi"] = s.nativeUi->toJson();
    if (s.accelerometer) j["accelerometer"] = s.accelerometer->toJson();
    if (s.recorder) j["recorder"] = s.recorder->toJson();
    // Audio and HTTP go by the typed pointers, not the slots: a FakeHttp that a test put in the
    // slot itself gives no http entry here.
    if (nullAudio_) j["audio"] = {{"log", nullAudio_->log()}, {"freeChannels", nullAudio_->freeChannels()}};
    if (fakeHttp_) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& p : fakeHttp_->requests())
            list.push_back({{"method", p.request.method}, {"url", p.request.url}, {"body", p.request.body}});
        j["http"] = list;
    }
    return j;
}

}  // namespace pf
