#include "daily/newsalert.h"

#include "catalogue/bakeryserver.h"
#include "core/seams.h"
#include "platform/net/reply.h"
#include "scene/game.h"

namespace dd::newsalert {
namespace {

struct State {
    explicit State(Runtime& rt) : requests(rt) {}
    bakeryserver::Requests requests;
};

}  // namespace

void init(Runtime& rt) {
    game::initModule(rt);
    seams::record(rt, "newsalert.init");
}

void checkSpecificFile(Runtime& rt, const std::string& address,
                       std::function<void(const std::optional<std::string>&)> done) {
    bool sent = rt.get<State>().requests.get(address, bakeryserver::timeoutSeconds(rt),
                                             [done](const pf::HttpResponse& reply) {
                                                 if (done) done(pf::textReply(reply));
                                             });
    // Without a transport there is no file either.
    if (!sent && done) done(std::nullopt);
}

}  // namespace dd::newsalert
