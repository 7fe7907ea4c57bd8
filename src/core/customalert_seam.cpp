/*
 * Both forms of show append the request, stamped with the engine's time, to a Log in the Runtime;
 * they draw nothing and never call the close callback.
 */
#include "core/customalert.h"

namespace dd::customalert {

void show(Runtime& rt, const std::string& title, const std::string& message,
          std::function<void(const std::string&)>) {
    rt.get<Log>().shown.push_back({title, message, rt.engine().now()});
}

}  // namespace dd::customalert

namespace dd::customalertimage {

void show(Runtime& rt, const std::string& title, const std::string& message, const Picture& picture) {
    rt.get<Log>().shown.push_back({title, message, picture, rt.engine().now()});
}

}  // namespace dd::customalertimage
