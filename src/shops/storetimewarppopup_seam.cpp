// Seam of the Time Warp offer until it is built: records "storetimewarppopup.new:<title>" and
// opens a plain popup titled with the module's name, showing the title it was given; its Close
// does what the offer's No does.
#include "core/customalert.h"
#include "core/seams.h"
#include "shops/storetimewarppopup.h"

namespace dd::storetimewarppopup {

void create(Runtime& rt, const std::string& title, std::function<void()> onDone) {
    seams::record(rt, "storetimewarppopup.new:" + title);
    customalert::show(rt, "storetimewarppopup", title, [onDone = std::move(onDone)](const std::string&) {
        if (onDone) onDone();
    });
}

}  // namespace dd::storetimewarppopup
