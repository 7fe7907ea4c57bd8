// Our content server's news item, which the news check shows from a player's second launch on:
// scripted runs of the desktop build that test something else answer it first.
#pragma once

#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/app.h"
#include "platform/net/curl_http.h"
#include "support/loopbackserver.h"

namespace dd::test {

// A field of the sample news file (its title, its uniqueName).
inline std::string sampleNews(const std::string& field) {
    std::ifstream file(std::string(DD_SOURCE_DIR) + "/assets/server/SimulatorNews.json");
    return nlohmann::json::parse(file).at(field).get<std::string>();
}

// Lets start-up's replies come in and answers "No" to the news item when it shows.
inline void answerSampleNews(app::App& app) {
    if (auto* http = dynamic_cast<pf::CurlHttp*>(app.services().http)) {
        EXPECT_TRUE(runFramesUntil(app.engine(), [http] { return http->outstanding() == 0; }));
    }
    std::string error;
    app.runScriptLine("wait 400", error);  // the popup comes in
    if (!app.driver().firstByText(sampleNews("title"))) return;
    app.runScriptLine("tap-text No", error);
    app.runScriptLine("wait 400", error);
}

}  // namespace dd::test
