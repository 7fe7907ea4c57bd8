// A fresh game whose HTTP transport is a fake the test answers by hand.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/http.h"
#include "support/testgame.h"

namespace dd::test {

class FakeNetGame : public ::testing::Test {
protected:
    FakeNetGame() { game->services().http = &http; }

    Runtime& rt() { return game->rt(); }
    // The URL of the n-th request sent (0-based).
    std::string url(std::size_t n) { return http.requests().at(n).request.url; }
    static pf::HttpResponse reply(int status, std::string body) {
        pf::HttpResponse r;
        r.status = status;
        r.body = std::move(body);
        return r;
    }
    static pf::HttpResponse transportError() {
        pf::HttpResponse r;
        r.isError = true;
        r.errorMessage = "connection refused";
        return r;
    }

    pf::FakeHttp http;
    std::unique_ptr<TestGame> game = std::make_unique<TestGame>();
};

}  // namespace dd::test
