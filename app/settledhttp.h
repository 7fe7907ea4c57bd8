// The game's requests to its own servers (the embedded content server and multiplayer service)
// go through a client of their own (app/loopbackclient.h), every other request to the client
// for outside servers.
//
// Headless runs go on a virtual clock, far faster than a reply can come back from a server on
// this machine, so there this client settles the local replies: a frame that ends with such
// requests open waits, in real time, until each has its reply (or its own time-out has passed),
// and the replies reach the game at the start of the next frame, in the order the requests were
// sent. So a scripted run plays the same every time, however busy the machine, and a script
// that taps Yes and waits reads the service's answer. In the window they come when they come,
// as a phone's would.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/http.h"
#include "app/loopbackclient.h"
#include "platform/net/curl_http.h"

namespace dd::app {

class SettledHttp : public pf::Http {
public:
    enum class Pace { Settled, AsTheyCome };
    // `outside` serves every other address; both it and `game` must outlive this client. With
    // Pace::Settled the local replies wait for settle().
    SettledHttp(pf::Engine& game, pf::Http& outside, std::vector<std::string> localBases,
                pf::CurlHttpOptions options = {}, Pace pace = Pace::Settled);
    ~SettledHttp() override;

    pf::HttpHandle request(pf::HttpRequest req, pf::HttpCallback cb) override;
    void cancel(pf::HttpHandle h) override;
    // Run at the end of every frame when settled: waits for the local requests' replies and
    // hands them in.
    void settle();
    pf::Http& outside() { return outside_; }

private:
    using Clock = std::chrono::steady_clock;
    struct Local {
        pf::HttpHandle sent;                   // with the local client
        Clock::time_point deadline;            // when to stop waiting for it
        std::optional<pf::HttpResponse> reply;
    };
    struct PassedOn {
        pf::Http* via = nullptr;
        pf::HttpHandle sent;
    };
    struct Callbacks;

    pf::Engine& game_;
    pf::Http& outside_;
    Pace pace_;
    pf::Engine replies_;  // settled, the local client's queue: its replies come in here, off the game's frames
    std::unique_ptr<LoopbackClient> local_;
    std::shared_ptr<Callbacks> callbacks_;  // the game's callbacks by our handle; posted work holds it weakly
    std::map<unsigned long, Local> open_;   // by our handle, so in the order sent
    std::map<unsigned long, PassedOn> passedOn_;  // handed on, their replies with them
    unsigned long nextId_ = 0;
};

}  // namespace dd::app
