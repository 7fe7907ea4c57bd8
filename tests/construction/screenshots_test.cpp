// Pictures of the field for a reviewer, written under build/screenshots/construction/: a fresh
// save, a rich one, a panel over the dim, the video offer, two themes and the disco tint. Every
// picture the scene names must exist, so none of them may show a placeholder.
#include "core/currencymanager.h"
#include "onscreen.h"
#include "platform/display.h"
#include "platform/standins/accelerometer.h"
#include "scene/rainbow.h"
#include "scene/secrets.h"

namespace {

using namespace dd;
using onscreen::Field;

constexpr double kNow = 1798372800;

void expectNoPlaceholders(Field& f) {
    for (const std::string& missing : f.backend().missingPictures()) ADD_FAILURE() << "missing picture " << missing;
}

TEST(FieldShots, AFreshSave) {
    Field f;
    f.advance(900);
    f.shoot("fresh_save");
    expectNoPlaceholders(f);
}

TEST(FieldShots, ARichSaveWithLongFiguresAFullPiggyBankAndABoost) {
    Field f({{"PlayerCurrency", 987654321098765.0}, {"PlayerCurrencyHard", 123456789}, {"TipJarValue", 20000},
             {"BoostExpireTime", kNow + 3600}, {"Owneds20", 250}, {"IncludeCookieCpS", 1}});
    // What the polls show when they find something.
    f.controls().giftButton->alpha = 1;
    game::attachRoyalGift(f.rt(), {{"UniqueName", "Winter"}});
    f.advance(2500);
    EXPECT_EQ(f.display().txtPremium->text(), "OPEN IT!");
    f.shoot("rich_save");
    expectNoPlaceholders(f);
}

TEST(FieldShots, APlaceholderPanelOverTheDim) {
    Field f;
    f.tap(f.controls().structuresButton);
    f.advance(500);
    f.shoot("panel_over_dim");
    expectNoPlaceholders(f);
}

TEST(FieldShots, TheVideoOffer) {
    Field f;
    f.state().loop.timeWarpRollingAverage = {1234};
    game::offerVideoBonus(f.rt());
    f.advance(500);
    f.shoot("video_offer");
    expectNoPlaceholders(f);
}

TEST(FieldShots, TheTeleportSpaceAndShadowThemes) {
    for (const char* theme : {"TeleportSpace", "Shadow"}) {
        SCOPED_TRACE(theme);
        Field f({{"Owneds1", 10}, {"IncludeCookieCpS", 1}});
        game::reloadTheme(f.rt(), std::string(theme));
        f.advance(1500);
        f.shoot(std::string("theme_") + theme);
        expectNoPlaceholders(f);
    }
}

TEST(FieldShots, TheDiscoTint) {
    Field f({{"PlayerCurrency", 4200}});
    f.controls().cookieCountRainbow->startRainbow();
    rainbowscreen::create(f.rt(), {.duration = 600, .colorChangeTime = 250, .screenCoverAlpha = 0.12,
                                   .outerGlowAlpha = 0.4});
    f.advance(1300);
    f.shoot("disco_tint");
    expectNoPlaceholders(f);
}

}  // namespace

namespace {

TEST(FieldShots, ASecretFoundDuringADisco) {
    Field f;
    secrets::startShakeListening(f.rt());
    f.game().services().accelerometer->shake();
    f.advance(500);
    f.shoot("secret_found");
    expectNoPlaceholders(f);
}

}  // namespace
