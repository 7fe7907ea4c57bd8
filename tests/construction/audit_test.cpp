// The field itself passes the layout audit with short and long figures: the HUD's figures stay
// in their panel and on their buttons, and nothing on the field overlaps.
#include "onscreen.h"
#include "platform/display.h"
#include "support/layoutaudit.h"

namespace {

using namespace dd;
using onscreen::Field;

constexpr double kNow = 1798372800;

TEST(FieldAudit, TheFieldFitsWithAFreshAndARichSave) {
    struct Case {
        const char* what;
        onscreen::SaveKeys save;
    } cases[] = {
        {"fresh", {}},
        {"rich",
         {{"PlayerCurrency", 987654321098765.0}, {"PlayerCurrencyHard", 123456789012.0}, {"TipJarValue", 20000},
          {"BoostExpireTime", kNow + 3600}, {"Owneds20", 250}, {"IncludeCookieCpS", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Field f(c.save);
        f.controls().giftButton->alpha = 1;
        game::attachRoyalGift(f.rt(), {{"UniqueName", "Winter"}});
        f.advance(2500);
        // The desserts come and go anywhere on the field; the audit is about what stays put.
        f.display().cookiesGroup->isVisible = false;
        test::AuditOptions audit{.roots = {f.engine().sceneView()},
                                 .images = &f.backend().imageInfo(),
                                 .fonts = &f.backend().textMeasurer().fonts()};
        for (const std::string& p : test::auditLayout(f.engine(), audit)) ADD_FAILURE() << p;
    }
}

}  // namespace
