#include "app/contentserver.h"

#include <httplib.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "app/legacypages.h"
#include "app/loopbackserver.h"
#include "platform/net/url.h"

namespace dd::app {

struct ContentServer::Impl {
    ContentServerOptions options;
    httplib::Server server;
    std::thread thread;
    std::atomic<bool> listenEnded{false};
    int port = 0;
    bool running = false;
    std::string error;
    std::mutex timeMutex;
    std::string timeReply = serverTimeReply(pf::LocalTime{});
    std::mutex codesMutex;
    std::map<std::string, std::string> rewardCodes;  // code -> its record, until deleted
    LegacyPages legacy;
};

namespace {

using Handler = std::function<std::string(ContentServer::Impl&)>;
struct Route {
    const char* path;
    const char* type;
    Handler reply;
};

// Replies made on the spot; every other path is a file of the served folder.
const std::array<Route, 1> kRoutes = {{
    {"/getservertime.php", "text/plain",
     [](ContentServer::Impl& s) {
         std::lock_guard<std::mutex> lock(s.timeMutex);
         return s.timeReply;
     }},
}};

// The reward-code service's sample codes. Each pays once per run of the game: a delete makes
// the service forget it, and Get then answers "null" as for any code it never knew.
constexpr std::pair<const char*, const char*> kSampleRewardCodes[] = {
    {"WELCOME", R"({"magicCookies": 500, "packType": "Welcome"})"},
    {"SPRINKLES", R"({"magicCookies": 1500, "packType": "Sprinkles"})"},
    {"BAKERSDOZEN", R"({"magicCookies": 13, "packType": 13})"},
};

void addRewardCodeService(ContentServer::Impl& s) {
    for (const auto& [code, record] : kSampleRewardCodes) s.rewardCodes[code] = record;
    // The code is one path segment, decoded by the server before it is matched.
    s.server.Get(R"(/Codes/Get/(.*))", [&s](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard<std::mutex> lock(s.codesMutex);
        auto it = s.rewardCodes.find(req.matches[1]);
        res.set_content(it == s.rewardCodes.end() ? "null" : it->second, "application/json");
    });
    s.server.Get(R"(/Codes/Delete/(.*))", [&s](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard<std::mutex> lock(s.codesMutex);
        const bool known = s.rewardCodes.erase(req.matches[1]) != 0;
        res.set_content(known ? "The code has been used up. Enjoy your cookies!" : "That code was already used.",
                        "text/plain");
    });
}

// A support gift for every support code, so the support screen has something to find: one
// request, granted once per save.
void addSupportRequests(ContentServer::Impl& s) {
    s.server.Get(R"(/SupportRequests/[^/]*\.json)", [&s](const httplib::Request&, httplib::Response& res) {
        std::ifstream in(s.options.files / "SupportRequests" / "sample.json", std::ios::binary);
        if (!in) {
            res.status = 404;
            return;
        }
        res.set_content(std::string(std::istreambuf_iterator<char>(in), {}), "application/json");
    });
}

// The old bakery-name page: a well-formed form with both fields is taken; anything else is
// refused. Nothing is kept (the game keeps the name itself).
void addBakeryNamePage(ContentServer::Impl& s) {
    loopback::post(s.server, "/uploadplayerbakeryname.php", [](const httplib::Request& req, httplib::Response& res) {
        const auto fields = pf::parseForm(req.body);
        bool name = false, displayName = false;
        if (fields)
            for (const auto& [key, value] : *fields) {
                name = name || (key == "name" && !value.empty());
                displayName = displayName || key == "displayname";
            }
        if (!name || !displayName) {
            res.status = 400;
            res.set_content("refused", "text/plain");
            return;
        }
        res.set_content("success", "text/plain");
    });
}

// The team cookie jar's two old pages. The jar, each team's and each bakery's gifts are kept in
// memory for as long as the game runs, against a target of its own; a form without a team name
// and a bakery code, or a give without a whole amount of 0 or more, is refused.
void addCookieJarPages(ContentServer::Impl& s) {
    struct Jar {
        std::mutex mutex;
        double total = 0;
        std::map<std::string, double> teams, bakeries;
    };
    constexpr double kTarget = 1000000;
    auto jar = std::make_shared<Jar>();
    auto field = [](const std::vector<std::pair<std::string, std::string>>& fields, const std::string& key) {
        for (const auto& [k, v] : fields)
            if (k == key) return v;
        return std::string();
    };
    auto refuse = [](httplib::Response& res) {
        res.status = 400;
        res.set_content("refused", "text/plain");
    };
    auto number = [](double v) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return std::string(buf);
    };
    loopback::post(s.server, "/getglobalevent.php", [jar, field, refuse, number, kTarget](const httplib::Request& req,
                                                                                        httplib::Response& res) {
        const auto fields = pf::parseForm(req.body);
        const std::string team = fields ? field(*fields, "name") : "";
        const std::string bakery = fields ? field(*fields, "bakeryname") : "";
        if (team.empty() || bakery.empty()) return refuse(res);
        std::lock_guard lock(jar->mutex);
        res.set_content("bakery" + number(jar->bakeries[bakery]) + "total" + number(jar->total) + "needed" +
                            number(kTarget) + "team" + number(jar->teams[team]),
                        "text/plain");
    });
    loopback::post(s.server, "/giveglobalevent.php", [jar, field, refuse](const httplib::Request& req,
                                                                         httplib::Response& res) {
        const auto fields = pf::parseForm(req.body);
        const std::string team = fields ? field(*fields, "name") : "";
        const std::string bakery = fields ? field(*fields, "bakeryname") : "";
        const std::string amountText = fields ? field(*fields, "amount") : "";
        if (team.empty() || bakery.empty() || amountText.empty() || amountText.size() > 15 ||
            amountText.find_first_not_of("0123456789") != std::string::npos)
            return refuse(res);
        const double amount = std::stod(amountText);
        std::lock_guard lock(jar->mutex);
        jar->total += amount;
        jar->teams[team] += amount;
        jar->bakeries[bakery] += amount;
        res.set_content("success", "text/plain");
    });
}

}  // namespace

ContentServer::ContentServer(ContentServerOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
}

ContentServer::~ContentServer() {
    Impl& s = *impl_;
    if (!s.running) return;
    // A stop asked before the thread has begun to listen would be lost.
    while (!s.server.is_running() && !s.listenEnded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    s.server.stop();
    s.thread.join();
}

bool ContentServer::start() {
    Impl& s = *impl_;
    if (s.running) return true;
    // A few downloads at a time is all one game asks for. Each connection serves one request
    // and closes, so an idle kept-alive one never holds a worker while others wait.
    s.server.new_task_queue = [] { return new httplib::ThreadPool(4); };
    s.server.set_keep_alive_max_count(1);
    // The mount refuses paths that climb out of the folder.
    if (!s.server.set_mount_point("/", s.options.files.string())) {
        s.error = "no folder " + s.options.files.string() + " to serve";
        return false;
    }
    for (const Route& r : kRoutes)
        s.server.Get(r.path, [&s, &r](const httplib::Request&, httplib::Response& res) {
            res.set_content(r.reply(s), r.type);
        });
    addRewardCodeService(s);
    addSupportRequests(s);
    addBakeryNamePage(s);
    addCookieJarPages(s);
    s.legacy.install(s.server);
    s.port = loopback::bindGuarded(s.server, s.options.port);
    if (s.port <= 0) {
        s.error = s.options.port > 0 ? "port " + std::to_string(s.options.port) + " is taken"
                                     : std::string("no free port on 127.0.0.1");
        return false;
    }
    s.running = true;
    s.thread = std::thread([&s] {
        s.server.listen_after_bind();
        s.listenEnded = true;
    });
    return true;
}

bool ContentServer::running() const { return impl_->running; }
int ContentServer::port() const { return impl_->port; }
std::string ContentServer::base() const { return "http://127.0.0.1:" + std::to_string(impl_->port); }
const std::string& ContentServer::error() const { return impl_->error; }
std::vector<LegacyPages::Form> ContentServer::legacyForms() { return impl_->legacy.forms(); }

void ContentServer::setLocalTime(const pf::LocalTime& t) {
    std::string reply = serverTimeReply(t);
    std::lock_guard<std::mutex> lock(impl_->timeMutex);
    impl_->timeReply = std::move(reply);
}

std::string ContentServer::serverTimeReply(const pf::LocalTime& t) {
    static constexpr const char* kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                "Thursday", "Friday", "Saturday"};
    const int day = t.weekday >= 1 && t.weekday <= 7 ? t.weekday - 1 : 0;
    char minute[8];
    std::snprintf(minute, sizeof minute, "%02d", t.minute);
    return std::string("day") + kWeekdays[day] + "time" + std::to_string(t.hour) + ":" + minute;
}

}  // namespace dd::app
