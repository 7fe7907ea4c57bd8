// Offscreen pictures of each popup kind and of the kit's larger pieces, written into the build
// tree (build/screenshots/) for a reviewer to look at, with a few pixel checks of the card and
// its dim layer. Builds without the drawing backend skip them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "core/customalert.h"
#include "core/globals.h"
#include "core/helper.h"
#include "core/settings.h"
#include "support/testgame.h"

#if __has_include("platform/sdl/backend.h")
#include "platform/display.h"
#include "platform/sdl/backend.h"
// Selects the real fixture and its tests further down. A build whose tree has no SDL backend
// header never defines it and compiles the single skipping test instead.
#define DD_UIKIT_SCREENSHOTS 1
#endif

using namespace dd;

namespace {

#ifdef DD_UIKIT_SCREENSHOTS

// An unset DD_ASSET_DIR and one set to an empty string both fall back to the directory compiled
// in.
std::filesystem::path assetDir() {
    const char* env = std::getenv("DD_ASSET_DIR");
    return env && *env ? std::filesystem::path(env) : std::filesystem::path(DD_DEFAULT_ASSET_DIR);
}

// Built from the compiled-in asset directory and not from assetDir(), so overriding DD_ASSET_DIR
// changes where art is read but not where the pictures land.
std::filesystem::path shotDir() { return std::filesystem::path(DD_DEFAULT_ASSET_DIR).parent_path() / "screenshots"; }

// Owns a backend and a game for one test. Helpers draw into the game's engine, and both at() and
// shoot() go through the backend, so they work only between attach and detach.
struct Shots : ::testing::Test {
    pf::sdl::Backend backend{pf::sdl::BackendOptions{.assetDir = assetDir(), .fontFile = DD_DEFAULT_FONT,
                                                     .log = [](const std::string&) {}}};
    test::TestGame game;  // after the backend, which must outlive the engine
    // A reference into game, so it has to stay declared after it.
    Runtime& rt = game.rt();

    Shots() { backend.attach(game.engine()); }
    // A destructor body runs before the members are destroyed, so the engine and the backend are
    // both still alive when they are parted.
    ~Shots() override { backend.detach(game.engine()); }

    // Whatever the popup covers: a light floor with a strip of colour, so the dim shows.
    void scenery() {
        // 340 x 500 about the middle of a 320 x 480 screen leaves 10 units over on each side, so
        // the corner points read by the tests lie on the floor.
        pf::Shape* floor = game.engine().newRect(nullptr, 160, 240, 340, 500);
        floor->setFillColor(pf::Color::rgb255(250, 250, 250));
        pf::Shape* strip = game.engine().newRect(nullptr, 160, 60, 340, 60);
        strip->setFillColor(pf::Color::rgb255(60, 160, 220));
    }
    // Renders a fresh frame, then maps screen units to pixels through the letterbox. With a scale
    // of 2 and no offset, (4, 470) reads pixel (8, 940); fractions are cut off.
    SDL_Color at(double x, double y) {
        pf::sdl::Offscreen* off = backend.offscreen(game.engine());
        off->render(game.engine());
        pf::sdl::Letterbox lb = pf::sdl::Letterbox::fit(320, 480, off->width(), off->height());
        return off->pixel(static_cast<int>(x * lb.scale + lb.offsetX), static_cast<int>(y * lb.scale + lb.offsetY));
    }
    // A failed ASSERT_TRUE returns from this helper alone, so the calling test carries on and can
    // still report its pixel checks.
    void shoot(const std::string& name) {
        auto path = shotDir() / (name + ".png");
        ASSERT_TRUE(backend.screenshot(game.engine(), path)) << path;
        EXPECT_TRUE(std::filesystem::exists(path));
    }
    // Makes a new image on each call. The popup test clears the stage between rounds, so one
    // picture cannot be shared by several popups.
    pf::Image* picture() {
        return game.engine().newImage(nullptr, "Cookie_goldchip.png", 70, 70);
    }
};

// Compares each channel separately. The channels are widened to int before the subtraction, so a
// darker pixel gives a negative difference and std::abs works as expected.
bool near(SDL_Color c, int r, int g, int b, int tolerance = 10) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

// Holds factories instead of finished popups, because each popup has to be built after the stage
// is cleared and the scenery is laid under it.
TEST_F(Shots, EachPopupKind) {
    struct Kind {
        const char* file;
        // The lambdas spell out a reference return type; a deduced one would be a plain value, and
        // the loop needs the popup that is really on the stage.
        std::function<customalert::AlertPopup&()> make;
    } kinds[] = {
        {"popup_customalert",
         [&]() -> customalert::AlertPopup& {
             return customalert::create(rt, "No Videos",
                                        "There are no videos to watch right now. Please try again in a little while.");
         }},
        {"popup_customalertyesno",
         [&]() -> customalert::AlertPopup& {
             return customalertyesno::create(rt, "Restart?",
                                             "Restarting gives up every structure and upgrade you own.\n\n"
                                             "Your Rainbow Cookies stay with you, and each restart bakes faster "
                                             "than the one before it.\n\nAre you sure?",
                                             [](const std::string&) {});
         }},
        {"popup_customalertimage",
         [&]() -> customalert::AlertPopup& {
             return customalertimage::create(rt, "Secret Found!", "You found a hidden golden cookie. Well spotted!",
                                             picture());
         }},
        {"popup_customalertimage_longmessage",
         [&]() -> customalert::AlertPopup& {
             return customalertimage::create(rt, "Secret Found!",
                                             "You found a hidden golden cookie. The card never grows, so a "
                                             "message this long runs below it, and the whole card moves up "
                                             "to keep everything centred on the screen. Well spotted, and "
                                             "keep looking: there are more of them.",
                                             picture());
         }},
        {"popup_customalertimageyesno",
         [&]() -> customalert::AlertPopup& {
             return customalertimageyesno::create(rt, "Bonus Cookies",
                                                  "Watch a short video to bake twice as fast for the next four "
                                                  "hours?",
                                                  picture(), [](const std::string&) {});
         }},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.file);
        // Takes away the previous round's popup and scenery, so no picture shows two popups or a
        // floor dimmed twice.
        game.engine().stage().removeAll();
        game.advance(20);
        scenery();
        auto& p = k.make();
        game.advance(400);
        // A popup that is not active ends the whole test here, and the remaining kinds are not
        // tried.
        ASSERT_TRUE(p.active());
        shoot(k.file);
        if (p.kind() == customalert::Kind::YesNo) {
            EXPECT_NEAR(p.card()->contentBounds().height(), 270, 1e-9);  // the tall message grows it
        }
        // The dim layer greys the floor: 250 x 0.3 + 50 x 0.7.
        EXPECT_TRUE(near(at(4, 470), 110, 110, 110));
        // The card's cream between the title bar and the message, left of centre.
        pf::Bounds card = p.card()->contentBounds();
        // The point is taken from the card's current bounds, so it follows the card when a long
        // message moves it up. It lies 8 units inside the left edge at half height, with a
        // tolerance of 14 instead of the usual 10.
        EXPECT_TRUE(near(at(card.xMin + 8, (card.yMin + card.yMax) / 2), 255, 230, 206, 14));
    }
}

TEST_F(Shots, KitPieces) {
    scenery();
    // Stored before the banner is made, so the value is already in place while the banner is being
    // built.
    settings::saveVar(rt, "TipJarValue", 2500);
    auto& banner = helper::makeTipJarFullBanner(rt);
    banner.group()->x = 160;
    banner.group()->y = 60;
    auto& normal = helper::makeCurrencyText(rt, nullptr, "normal", "Cost: ", "1,250");
    normal.group()->x = 160;
    normal.group()->y = 140;
    auto& red = helper::makeCurrencyText(rt, nullptr, "rainbow", "", "75");
    // The game's own red level goes in with green and blue at zero, so the picture shows the shade
    // used for a price the player can't afford.
    red.setTextColor(static_cast<float>(rt.globals().cantAffordRedText), 0, 0);
    red.group()->x = 160;
    red.group()->y = 170;
    auto& small = helper::makeCurrencyTextSmall(rt, nullptr, "cupcake", "+", "12");
    small.group()->x = 160;
    small.group()->y = 195;
    auto& premium = helper::makeGotoPremiumButton(rt);
    premium.group()->x = 60;
    premium.group()->y = 250;
    pf::Group* arrow = helper::makeArrowCircle(rt, nullptr, "blue", "right");
    arrow->x = 260;
    arrow->y = 250;
    game.advance(1500);
    shoot("kit_pieces");

    // Made only after the first picture is taken, because it covers the whole screen and would
    // hide the other pieces.
    auto& loading = helper::makeLoadingGroup(rt);
    loading.startLoading();
    game.advance(200);
    shoot("kit_loading");
    // The floor at this point is 250, and a dim layer like the popups' would leave 110, so a
    // reading within 4 of 50 shows that the cover lets nothing through.
    EXPECT_TRUE(near(at(4, 4), 50, 50, 50, 4));  // opaque grey over everything
}

#else

// Keeps a named test in such builds, so the run reports a skip with its reason instead of showing
// nothing.
TEST(Shots, NeedTheDrawingBackend) { GTEST_SKIP() << "this build has no drawing backend"; }

#endif

}  // namespace
