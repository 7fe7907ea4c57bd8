// The phone's screen recording and live broadcasting (iOS). Nothing is recorded or sent: each
// request the game makes is kept, with the options it passed, for the harness and the tests.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pf {

struct RecorderRequest {
    std::string action{};  // "startRecording", "stopRecording", "startBroadcast", "stopBroadcast"
    nlohmann::json options = nlohmann::json::object();
};

class ScreenRecorder {
public:
    void startRecording(nlohmann::json options) { requests_.push_back({"startRecording", std::move(options)}); }
    void stopRecording() { requests_.push_back({"stopRecording"}); }
    void startBroadcast(nlohmann::json options) { requests_.push_back({"startBroadcast", std::move(options)}); }
    void stopBroadcast() { requests_.push_back({"stopBroadcast"}); }
    const std::vector<RecorderRequest>& requests() const { return requests_; }
    nlohmann::json toJson() const;

private:
    std::vector<RecorderRequest> requests_;
};

}  // namespace pf
