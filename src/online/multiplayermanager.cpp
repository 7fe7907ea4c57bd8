/*
 * Loads a save backup by its code: the code is percent-encoded, set at the end of the service's
 * address and fetched, and the reply is decoded before the caller hears of it.
 */
#include "online/multiplayermanager.h"

#include "core/globals.h"
#include "platform/http.h"
#include "platform/net/reply.h"

namespace dd::multiplayerManager {

namespace {

std::string encodePathSegment(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because a byte of 0x80 or more held as a negative char would index outside `hex`.
    for (unsigned char c : s) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High half first, then low: a slash (0x2F) becomes "%2F" and so stays inside its path
            // segment.
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

void backupLoad(Runtime& rt, const std::string& code,
                std::function<void(const std::optional<nlohmann::json>&)> callback) {
    // Without an HTTP transport the callback never runs either.
    if (!rt.globals().multiplayerEnabled || !rt.services().http) return;
    std::string url = rt.globals().multiplayerDomain + "/Backup/Load/" + encodePathSegment(code);
    rt.services().http->get(
        url,
        [callback = std::move(callback)](const pf::HttpResponse& r) {
            // The shared rule and reader: only 2xx, no markup page, JSON within the depth cap.
            if (callback) callback(pf::decodeJsonReply(r));
        },
        5);
}

}  // namespace dd::multiplayerManager
