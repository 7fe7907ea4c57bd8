// The content server the desktop build brings along: an HTTP server on the loopback interface,
// inside the game's process, that answers the game's downloads with our own sample files, so
// the weekday events and the bakery offers work with nothing else running.
//
// Every file under the served folder (assets/server/ of the source tree) is served at its
// path: a new download needs only its file dropped there. Replies made on the spot (the server
// time) are routes, one line each in contentserver.cpp. Requests carry "?timeStamp=..." like
// every content request; the query is ignored. The same server stands in for the reward-code
// service (a few sample codes, each forgotten once it is deleted) and answers every player's
// support-request file with the sample gift.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/legacypages.h"
#include "platform/clock.h"

namespace dd::app {

struct ContentServerOptions {
    std::filesystem::path files;  // the served folder
    int port = 0;                 // 0: any free port the system picks
};

class ContentServer {
public:
    explicit ContentServer(ContentServerOptions options);
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    // Listens on 127.0.0.1; false (with error()) when the port cannot be had.
    bool start();
    bool running() const;
    int port() const;
    // "http://127.0.0.1:PORT", the base the server settings take.
    std::string base() const;
    const std::string& error() const;
    // Every form the old pages took, decoded, oldest first.
    std::vector<LegacyPages::Form> legacyForms();

    // The game's local time, which the server-time reply reports. The game thread sets it; the
    // server's threads only read it.
    void setLocalTime(const pf::LocalTime& t);

    // "day" + weekday + "time" + hour + ":" + two-digit minute, as in dayTuesdaytime7:05.
    static std::string serverTimeReply(const pf::LocalTime& t);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace dd::app
