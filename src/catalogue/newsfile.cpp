#include "catalogue/newsfile.h"

#include "catalogue/bakeryserver.h"
#include "platform/net/reply.h"
#include "platform/utf8.h"

namespace dd::newsalert {
namespace {

// The fetches of single files, dropped with the game.
struct FileRequests {
    explicit FileRequests(Runtime& rt) : requests(rt) {}
    bakeryserver::Requests requests;
};

std::optional<std::string> textField(const nlohmann::json& record, const char* name) {
    auto it = record.find(name);
    if (it == record.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace

void checkSpecificFile(Runtime& rt, const std::string& address,
                       std::function<void(const std::optional<std::string>&)> done) {
    bool sent = rt.get<FileRequests>().requests.get(address, bakeryserver::timeoutSeconds(rt),
                                                    [done](const pf::HttpResponse& reply) {
                                                        if (done) done(pf::textReply(reply));
                                                    });
    // Without a transport there is no file either.
    if (!sent && done) done(std::nullopt);
}

void checkSpecificRecord(Runtime& rt, const std::string& address,
                         std::function<void(std::optional<nlohmann::json>)> done) {
    bool sent = rt.get<FileRequests>().requests.get(address, bakeryserver::timeoutSeconds(rt),
                                                    [done](const pf::HttpResponse& reply) {
                                                        if (done) done(bakeryserver::decodeObject(reply));
                                                    });
    if (!sent && done) done(std::nullopt);
}

std::optional<NewsItem> readRecord(const nlohmann::json& record) {
    if (!record.is_object()) return std::nullopt;
    // The name is the item's identity and part of its reward key: without it there is no item.
    const std::optional<std::string> name = textField(record, "uniqueName");
    if (!name || name->empty()) return std::nullopt;
    NewsItem item;
    item.uniqueName = pf::utf8::plainText(*name, kMaxTextBytes, true);
    item.title = pf::utf8::plainText(textField(record, "title").value_or(""), kMaxTextBytes, true);
    item.message = pf::utf8::plainText(textField(record, "message").value_or(""), kMaxTextBytes);
    // An amount the game would not credit makes the whole item a bad reply.
    if (auto v = record.find("value"); v != record.end()) {
        const std::optional<double> amount = bakeryserver::serverAmount(*v);
        if (!amount) return std::nullopt;
        item.value = *amount;
    }
    item.category = textField(record, "category").value_or("");
    item.screenName = textField(record, "screenName");
    item.url = textField(record, "url").value_or("");
    return item;
}

}  // namespace dd::newsalert
