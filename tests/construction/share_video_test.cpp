// The camera and the video bonus as the player uses them: the picture they share holds the
// field and the HUD but no control and no flash, and the share sheet shows on phones only; the
// video offer pays what it showed at the press, 5000 ms after "yes".
#include <SDL2/SDL_image.h>

#include <memory>

#include "core/admanager.h"
#include "core/currencymanager.h"
#include "core/globals.h"
#include "onscreen.h"
#include "platform/display.h"
#include "platform/nativeui/native_ui.h"
#include "platform/standins/rewarded_video.h"

namespace {

using namespace dd;
using onscreen::Field;

struct Picture {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface{nullptr, SDL_FreeSurface};
    double originX = 0, originY = 0, scale = 1;  // content point of the top-left pixel, pixels a point

    SDL_Color at(double x, double y) const {
        SDL_Surface* s = surface.get();
        const int px = static_cast<int>((x - originX) * scale), py = static_cast<int>((y - originY) * scale);
        const Uint32 v = static_cast<const Uint32*>(s->pixels)[py * (s->pitch / 4) + px];
        SDL_Color c;
        SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
};

// A PNG of the scene as captured, with where its corner lies on the field.
Picture picture(Field& f, const std::string& png) {
    Picture p;
    SDL_Surface* raw = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    if (!raw) return p;
    p.surface.reset(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_FreeSurface(raw);
    const pf::Bounds b = f.display().sceneGroup->contentBounds();
    p.originX = b.xMin;
    p.originY = b.yMin;
    p.scale = f.engine().contentScale();
    return p;
}

bool greenish(SDL_Color c) { return c.g > c.r + 40 && c.g > c.b + 20; }

TEST(ScreenshotShare, ThePictureHoldsTheFieldAndHudButNeitherControlsNorFlash) {
    Field f({}, {.platform = "ios"});
    pf::Files& files = f.game().files();
    const auto shared = files.temporaryDir() / "shareimg.png";
    const pf::DisplayObject* upgrades = f.controls().upgradesButton;
    // Beside the white arrows, on the green face of the button.
    const pf::Point button{pf::Driver::centre(*upgrades).x - 15, pf::Driver::centre(*upgrades).y};

    f.tap(f.controls().cameraButton);
    EXPECT_EQ(f.game().timesPlayed("camera"), 1);
    EXPECT_FALSE(f.display().canPressButtons);
    EXPECT_FALSE(files.exists(shared));  // the controls fade out first
    f.advance(60);
    ASSERT_TRUE(files.exists(shared));
    EXPECT_FALSE(files.exists(files.temporaryDir() / "shareimg.png.tmp"));
    EXPECT_NE(f.driver().firstByName("screenshotFlash"), nullptr);
    EXPECT_TRUE(f.display().canPressButtons);

    const Picture shot = picture(f, *files.readWhole(shared));
    ASSERT_NE(shot.surface, nullptr);
    EXPECT_FALSE(greenish(shot.at(button.x, button.y)));  // the field's gradient, not the green button
    const SDL_Color hud = shot.at(160, f.rt().globals().minVisibleY + 14);
    EXPECT_GT(hud.r, 240);  // the HUD panel's cream
    EXPECT_GT(hud.g, 215);
    EXPECT_LT(hud.r - hud.b, 60);
    const SDL_Color field = shot.at(160, 300);
    EXPECT_FALSE(field.r > 240 && field.g > 240 && field.b > 240);  // no white flash

    // The same capture with the controls back holds the button.
    f.advance(1500);
    auto again = f.backend().capturePng(*f.display().sceneGroup);
    ASSERT_TRUE(again);
    EXPECT_TRUE(greenish(picture(f, *again).at(button.x, button.y)));
    EXPECT_EQ(f.driver().firstByName("screenshotFlash"), nullptr);  // faded and gone
}

TEST(ScreenshotShare, PhonesOfferThePictureInTheirShareSheetAndOthersOnlyKeepIt) {
    struct Case {
        const char* platform;
        bool sheet;
    } cases[] = {{"ios", true}, {"android", true}, {"simulator", false}, {"kindle", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        Field f({}, {.platform = c.platform});
        game::shareScreenshot(f.rt());
        f.advance(100);
        const auto shared = f.game().files().temporaryDir() / "shareimg.png";
        EXPECT_TRUE(f.game().files().exists(shared));
        int sheets = 0;
        for (const pf::ModalRecord& m : f.game().services().nativeUi->modalLog()) {
            if (m.kind != "social") continue;
            ++sheets;
            EXPECT_EQ(m.content.dump().find("All my desserts in Dough Dynasty!") != std::string::npos, true);
            EXPECT_NE(m.content.dump().find(shared.string()), std::string::npos);
        }
        EXPECT_EQ(sheets, c.sheet ? 1 : 0);
    }
}

TEST(VideoBonus, TheButtonComesWithinSixMinutesAndYesPaysTheOfferedBonusFiveSecondsLater) {
    Field f;
    pf::DisplayObject* button = f.controls().videoBonusButton;
    EXPECT_EQ(button->alpha, 0);
    f.advance(119000);
    EXPECT_EQ(button->alpha, 0);  // never before two minutes
    f.advance(241100);
    ASSERT_EQ(button->alpha, 1);

    f.state().loop.timeWarpRollingAverage = {40, 60};  // 50 a second: two hours make 360,000
    f.tap(button);
    EXPECT_EQ(button->alpha, 0);
    f.advance(400);
    EXPECT_NE(f.driver().firstByText("Bonus Cookies"), nullptr);
    EXPECT_NE(f.driver().firstByText("Watch a short video and get\n+360,000\ncookies!"), nullptr);
    f.state().loop.timeWarpRollingAverage = {1000};  // income changes before the answer
    const double before = game::getCookieCount(f.rt());
    f.tapText("Yes");
    EXPECT_NE(f.driver().firstByText("Please Wait"), nullptr);
    EXPECT_EQ(f.game().services().video->shows().size(), 1u);
    f.advance(4900);
    EXPECT_EQ(game::getCookieCount(f.rt()), before);
    f.advance(200);
    EXPECT_EQ(game::getCookieCount(f.rt()), before + 360000);
    EXPECT_EQ(f.driver().firstByText("Please Wait"), nullptr);
    // The press armed the button again.
    f.advance(360000);
    EXPECT_EQ(button->alpha, 1);
}

TEST(VideoBonus, NoOrNoVideoPaysNothingAndWithoutVideosTheButtonNeverShows) {
    {
        Field f;
        f.state().loop.timeWarpRollingAverage = {50};
        game::offerVideoBonus(f.rt());
        f.advance(400);
        f.tapText("No");
        f.advance(6000);
        EXPECT_EQ(game::getCookieCount(f.rt()), 0);
        EXPECT_TRUE(f.game().services().video->shows().empty());
    }
    Field kindle({}, {.platform = "kindle"});  // a store without rewarded videos
    kindle.state().loop.timeWarpRollingAverage = {50};
    game::offerVideoBonus(kindle.rt());
    kindle.advance(400);
    kindle.tapText("Yes");
    kindle.advance(6000);
    EXPECT_EQ(game::getCookieCount(kindle.rt()), 0);
    EXPECT_EQ(kindle.driver().firstByText("Please Wait"), nullptr);
    kindle.advance(720000);
    EXPECT_EQ(kindle.controls().videoBonusButton->alpha, 0);
}

}  // namespace
