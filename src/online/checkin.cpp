/*
 * Sends the check-in and, when a reply arrives, copies its team-gift count into the globals only
 * if the count passes every test.
 */
#include "online/checkin.h"

#include <cmath>

#include "core/globals.h"
#include "online/multiplayermanager.h"

namespace dd::checkin {

std::optional<double> teamGiftsOf(const nlohmann::json& reply) {
    if (!reply.is_object()) return std::nullopt;
    auto it = reply.find("teamGifts");
    if (it == reply.end() || !it->is_number()) return std::nullopt;
    const double n = it->get<double>();
    // With the limit at 10000, 12 passes, while -1, 2.5 and 10001 give nothing.
    if (!std::isfinite(n) || n < 0 || n > kMaxTeamGifts || n != std::floor(n)) return std::nullopt;
    return n;
}

void checkInToServer(Runtime& rt) {
    multiplayerManager::checkIn(rt, [&rt](const std::optional<nlohmann::json>& reply) {
        if (!reply) return;
        if (auto gifts = teamGiftsOf(*reply)) rt.globals().teamGifts = *gifts;
    });
}

}  // namespace dd::checkin
