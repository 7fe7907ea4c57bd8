// Replies a test hands to the fake HTTP transport.
#pragma once

#include <string>

#include "platform/http.h"

namespace dd::test {

inline pf::HttpResponse reply(int status, std::string body) {
    pf::HttpResponse r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

// What the transport reports when no server answered at all.
inline pf::HttpResponse transportError() {
    pf::HttpResponse r;
    r.isError = true;
    r.errorMessage = "Couldn't connect to server";
    return r;
}

}  // namespace dd::test
