/*
 * Reads address settings with a fallback and passes web addresses on to the system service.
 */
#include "core/outsidelinks.h"

#include "platform/net/url.h"
#include "platform/services.h"
#include "platform/standins/device.h"

namespace dd::outsidelinks {

std::string pageSetting(Runtime& rt, const std::string& name, std::string_view fallback) {
    const pf::Config* config = rt.services().config;
    // A missing config service and an empty setting both lead to the fallback.
    std::string value = config ? config->get(name) : std::string();
    return value.empty() ? std::string(fallback) : value;
}

void open(Runtime& rt, const std::string& url) {
    if (!pf::isWebUrl(url)) return;
    if (pf::SystemUi* sys = rt.services().system) sys->openUrl(url);
}

}  // namespace dd::outsidelinks
