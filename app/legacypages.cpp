/*
 * Answers the old form pages. install wraps each page's reply function in one handler that decodes
 * the form, refuses it with 400 when it has no name, records it and then sends the reply. Server
 * threads share the records and referral counts under one mutex. The handlers keep a pointer to
 * this object, so it must outlive the server's use of them.
 */
#include "app/legacypages.h"

#include <httplib.h>

#include <optional>

#include "app/loopbackserver.h"
#include "platform/base64.h"
#include "platform/net/url.h"

namespace dd::app {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// The first match wins; a missing key and an empty value both give "".
std::string field(const Fields& f, const std::string& key) {
    for (const auto& [k, v] : f)
        if (k == key) return v;
    return {};
}

// The sample team's members: codes, this season's and all-time cookies, the red mark.
constexpr const char* kSampleTeam = R"([
 {"bakeryname": "CRUMB7XX", "currentgiven": "12500000", "totalgiven": 98000000, "textcolor": 0},
 {"bakeryname": "SUGAR1", "currentgiven": 7400, "totalgiven": "150000", "textcolor": 1},
 {"bakeryname": "WHISK9", "currentgiven": 3200000000, "totalgiven": 8800000000, "textcolor": 2},
 {"bakeryname": "FROST3", "currentgiven": 0, "totalgiven": 52, "textcolor": "0"},
 {"bakeryname": "BAKE42", "currentgiven": 880000, "totalgiven": 1200000, "textcolor": 0}
])";

}  // namespace

// Counts start at 3 in array order: BAKE42 gets 3, CRUMB7 4, up to FROST3 with 7.
LegacyPages::LegacyPages() {
    int n = 3;
    for (const char* code : kSampleCodes) referrals_[code] = n++;
}

// Returns a copy, so the caller can read it while server threads append.
std::vector<LegacyPages::Form> LegacyPages::forms() {
    std::lock_guard<std::mutex> lock(mutex_);
    return forms_;
}

void LegacyPages::install(httplib::Server& server) {
    // Each page: the decoded form in, the reply text out; a form that does not decode is refused.
    auto page = [this, &server](const char* path, auto reply) {
        loopback::post(server, path, [this, path, reply](const httplib::Request& req, httplib::Response& res) {
            const auto fields = pf::parseForm(req.body);
            if (!fields || field(*fields, "name").empty()) {
                res.status = 400;
                res.set_content("refused", "text/plain");
                return;
            }
            // Held across the reply too: the referral functions use referrals_ without locking,
            // and one that locked mutex_ itself would deadlock.
            std::lock_guard<std::mutex> lock(mutex_);
            forms_.push_back({path, *fields});
            res.set_content(reply(*fields), "text/plain");
        });
    };
    page("/getReferCount.php", [this](const Fields& f) {
        auto it = referrals_.find(field(f, "name"));
        return std::to_string(it == referrals_.end() ? 0 : it->second);
    });
    // A missing enteredName looks up "", which is no sample code, so the answer is "doesntexist".
    page("/referNewFriend.php", [this](const Fields& f) -> std::string {
        auto it = referrals_.find(field(f, "enteredName"));
        if (it == referrals_.end()) return "doesntexist";
        ++it->second;
        return "success";
    });
    page("/getteamplayers.php", [](const Fields&) { return std::string(kSampleTeam); });
    page("/getteaminfo.php", [](const Fields& f) {
        return field(f, "name") == "Nobody Here" ? std::string("no") : std::string("123456789");
    });
    page("/downloadplayermedals.php", [](const Fields&) {
        return pf::base64Encode(R"({"Lifetime":1,"Boost":1,"DailyGift":0,"LevelUp":1})");
    });
    for (const char* ignored : {"/uploadplayermedals.php", "/uploadplayersave.php"})
        page(ignored, [](const Fields&) { return std::string("success"); });
    server.Get("/gettimeuntilweeklyreset.php", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("273600", "text/plain");
    });
}

}  // namespace dd::app
