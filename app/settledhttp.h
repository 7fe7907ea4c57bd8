// Headless runs go on a virtual clock, far faster than a reply can come back from a server on
// this machine. This client passes every request on, and for those to one local server (the
// embedded multiplayer service) it keeps the game from running ahead: a frame that ends with
// such a request unanswered waits, in real time, until its reply is handed in or its own
// time-out has passed. So a script that taps Yes and waits reads the service's answer.
#pragma once

#include <chrono>
#include <map>
#include <string>

#include "platform/engine.h"
#include "platform/http.h"

namespace dd::app {

class SettledHttp : public pf::Http {
public:
    SettledHttp(pf::Http& inner, std::string base) : inner_(inner), base_(std::move(base)) {}

    pf::HttpHandle request(pf::HttpRequest req, pf::HttpCallback cb) override;
    void cancel(pf::HttpHandle h) override;
    // Waits until a reply is handed to the engine while a request to the local server is open.
    void settle(pf::Engine& engine);
    bool waiting() const { return !open_.empty(); }

private:
    using Clock = std::chrono::steady_clock;
    pf::Http& inner_;
    std::string base_;
    std::map<unsigned long, Clock::time_point> open_;  // by handle: when to stop waiting
};

}  // namespace dd::app
