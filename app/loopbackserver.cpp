#include "app/loopbackserver.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>

namespace dd::app::loopback {
namespace {

bool sameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// "127.0.0.1:PORT" or "localhost:PORT": a Host without the port names port 80, not ours.
bool ownHost(int port, std::string_view host) {
    const std::string suffix = ":" + std::to_string(port);
    if (host.size() <= suffix.size() || host.substr(host.size() - suffix.size()) != suffix) return false;
    const std::string_view name = host.substr(0, host.size() - suffix.size());
    return name == "127.0.0.1" || sameText(name, "localhost");
}

void refuse(httplib::Response& res, int status, const char* why) {
    res.status = status;
    res.set_content(why, "text/plain");
}

}  // namespace

bool addressedTo(int port, std::string_view host, std::string_view origin) {
    if (!ownHost(port, host)) return false;
    if (origin.empty()) return true;
    constexpr std::string_view kScheme = "http://";
    return origin.size() > kScheme.size() && sameText(origin.substr(0, kScheme.size()), kScheme) &&
           ownHost(port, origin.substr(kScheme.size()));
}

int bindGuarded(httplib::Server& server, int asked) {
    // The library's default also lets a second server bind the same port and take half of its
    // requests; a port here is one server's alone.
    server.set_socket_options([](auto sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const void*>(&yes), sizeof yes);
    });
    const int port = asked > 0 ? (server.bind_to_port("127.0.0.1", asked) ? asked : 0)
                               : server.bind_to_any_port("127.0.0.1");
    if (port <= 0) return 0;
    server.set_payload_max_length(kMaxBodyBytes);
    server.set_pre_routing_handler([port](const httplib::Request& req, httplib::Response& res) {
        using Outcome = httplib::Server::HandlerResponse;
        // An Origin header that is present but empty still names an origin, and not ours.
        const bool hasOrigin = req.has_header("Origin");
        const std::string origin = req.get_header_value("Origin");
        if (!addressedTo(port, req.get_header_value("Host"), hasOrigin && origin.empty() ? "null" : origin)) {
            refuse(res, 403, "refused: not addressed to this server");
            return Outcome::Handled;
        }
        // Every page takes form fields; a multipart body has no reader here.
        if (req.is_multipart_form_data()) {
            refuse(res, 415, "refused: multipart bodies are not taken");
            return Outcome::Handled;
        }
        return Outcome::Unhandled;
    });
    return port;
}

void post(httplib::Server& server, const std::string& pattern, Handler handler) {
    server.Post(pattern, [handler = std::move(handler)](const httplib::Request& req, httplib::Response& res,
                                                         const httplib::ContentReader& read) {
        httplib::Request whole = req;
        const bool complete = read([&whole](const char* data, size_t size) {
            if (whole.body.size() + size > kMaxBodyBytes) return false;
            whole.body.append(data, size);
            return true;
        });
        if (!complete) {
            // The library has set 413 for a declared length over the limit; a body that grew
            // past it without one is refused the same way.
            if (res.status < 400) res.status = 413;
            res.set_content("refused: the body is over the limit or cut short", "text/plain");
            return;
        }
        handler(whole, res);
    });
}

}  // namespace dd::app::loopback
