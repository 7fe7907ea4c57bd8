#include "daily/redeemcodemanager.h"

#include <cmath>
#include <optional>
#include <set>

#include "catalogue/bakeryserver.h"
#include "core/currencymanager.h"
#include "core/customalert.h"
#include "core/numberformat.h"
#include "core/settings.h"
#include "platform/json.h"
#include "platform/net/reply.h"
#include "platform/net/url.h"
#include "platform/services.h"
#include "platform/utf8.h"
#include "scene/balance.h"

namespace dd::redeemcodemanager {
namespace {

// Neither request sets a limit of its own: the transport's usual one holds.
constexpr double kTimeoutSeconds = 30;
// A pack key is a save key made from the service's text: bounded like every server text.
constexpr std::size_t kMaxPackKey = 200;

struct State {
    explicit State(Runtime& rt) : requests(rt) {}
    bakeryserver::Requests requests;
    std::set<std::string> inFlight;  // codes between their first request and their last reply
};

struct Reward {
    double magicCookies = 0;
    std::optional<std::string> packType;  // absent, or of a type that names no pack
};

// A record whose `magicCookies` is an amount a server may credit; anything else does not decode.
std::optional<Reward> readReward(const pf::json::Json& record) {
    if (!record.is_object()) return std::nullopt;
    auto cookies = record.find("magicCookies");
    if (cookies == record.end()) return std::nullopt;
    const std::optional<double> amount = bakeryserver::serverAmount(*cookies);
    if (!amount) return std::nullopt;
    Reward r{.magicCookies = *amount};
    auto pack = record.find("packType");
    if (pack != record.end()) {
        if (pack->is_string()) r.packType = pf::utf8::plainText(pack->get<std::string>(), kMaxPackKey, true);
        else if (pack->is_number()) r.packType = numberformat::numberText(pack->get<double>());
    }
    return r;
}

void finish(Runtime& rt, const std::string& code) { rt.get<State>().inFlight.erase(code); }

void fail(Runtime& rt, const std::string& code, const char* title, const char* message) {
    finish(rt, code);
    customalert::show(rt, title, message);
}

void onDeleteReply(Runtime& rt, const std::string& code, const pf::HttpResponse& reply) {
    finish(rt, code);
    // Whatever came back, as plain text; a request that got no reply shows the transport's words.
    const std::string& said = reply.body.empty() ? reply.errorMessage : reply.body;
    customalert::show(rt, kDeleteTitle, pf::utf8::plainText(said, kMaxShownReply));
}

void credit(Runtime& rt, const std::string& code, const Reward& reward) {
    currencymanager::modifyCurrencyAvailableHard(rt, reward.magicCookies);
    game::reloadHardCurrencyText(rt);
    if (reward.packType) settings::saveVar(rt, "StickerPack" + *reward.packType, 1);
    customalert::show(rt, kBonusTitle,
                      "You got " + numberformat::formatNumber(reward.magicCookies, "Long") + " Magic Cookies!");
    bool sent = rt.get<State>().requests.get(serviceUrl(rt, "Delete", code), kTimeoutSeconds,
                                             [&rt, code](const pf::HttpResponse& r) { onDeleteReply(rt, code, r); });
    if (!sent) onDeleteReply(rt, code, pf::HttpResponse{.isError = true, .errorMessage = "No connection"});
}

void onGetReply(Runtime& rt, const std::string& code, const pf::HttpResponse& reply) {
    // Decoded where the transport runs: a large reply costs the frame nothing.
    std::optional<pf::json::Json> record = pf::decodeJsonReply(reply);
    if (!record) return fail(rt, code, kErrorTitle, kErrorMessage);
    // The service's word for a code it does not know, exactly as it sends it.
    if (reply.body == "null") return fail(rt, code, kInvalidTitle, kInvalidMessage);
    std::optional<Reward> reward = readReward(*record);
    if (!reward) return fail(rt, code, kErrorTitle, kErrorMessage);
    credit(rt, code, *reward);
}

}  // namespace

std::string serviceUrl(Runtime& rt, std::string_view action, std::string_view code) {
    const pf::Config* config = rt.services().config;
    std::string base = config ? config->get(kDomainSetting) : std::string();
    if (base.empty()) base = kDefaultDomain;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/Codes/" + std::string(action) + "/" + pf::percentEncode(code);
}

void fetchRewardFromServer(Runtime& rt, const std::string& code) {
    State& st = rt.get<State>();
    if (!st.inFlight.insert(code).second) return;
    bool sent = st.requests.get(serviceUrl(rt, "Get", code), kTimeoutSeconds,
                                [&rt, code](const pf::HttpResponse& r) { onGetReply(rt, code, r); });
    if (!sent) fail(rt, code, kErrorTitle, kErrorMessage);
}

}  // namespace dd::redeemcodemanager
