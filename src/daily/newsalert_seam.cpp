// Seam of the news popup until it is built: records the call, keeps the action as the popup
// does, and shows a plain popup titled with the module's name that only closes.
#include "daily/newsalert_seam.h"

#include "core/customalert.h"
#include "core/seams.h"

namespace dd::newsalert {
namespace {

struct PopupSeam {
    std::function<void(const std::string&)> action;
};

}  // namespace

void showActualNews(Runtime& rt, std::function<void(const std::string&)> action) {
    seams::record(rt, "newsalert.showActualNews");
    rt.get<PopupSeam>().action = std::move(action);
    customalert::show(rt, "newsalert", "showActualNews");
}

const std::function<void(const std::string&)>& heldAction(Runtime& rt) { return rt.get<PopupSeam>().action; }

}  // namespace dd::newsalert
