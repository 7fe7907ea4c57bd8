// What the game's embedded servers (the content server and the multiplayer service) share.
//
// They answer only requests addressed to them: the Host must be their own loopback address and
// port (127.0.0.1 or localhost), and a request that names an Origin other than their own is
// refused, so a web page in a browser on this machine can neither post as a player nor read a
// reply by pointing a name of its own at 127.0.0.1. The game's own client names no Origin.
//
// They read every body themselves, under one limit for every route: the largest reply the
// game's client takes, so whatever one route keeps (a save backup) another can hand back whole.
// A body over it is answered 413, which the client reports as a failure like any other.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/net/curl_http.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace dd::app::loopback {

inline constexpr std::size_t kMaxBodyBytes = pf::kDefaultMaxReplyBytes;

// True when a request with these headers is addressed to a server on `port`. An empty Origin
// is a request without one.
bool addressedTo(int port, std::string_view host, std::string_view origin);

// Binds 127.0.0.1 on `port` (0: any free port) for this server alone (a port another server
// holds is not shared with it), and installs the address check and the body limit. The port
// bound, or 0 when it could not be had.
int bindGuarded(httplib::Server& server, int port);

using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
// A POST route whose handler sees the whole body in the request, read under kMaxBodyBytes
// (and not under the library's smaller cap for form bodies).
void post(httplib::Server& server, const std::string& pattern, Handler handler);

}  // namespace dd::app::loopback
