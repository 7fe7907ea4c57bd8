// Offscreen pictures of the two save popups and of the cover a finished import leaves, written
// into the build tree (build/screenshots/) for a reviewer. The popups are held to the layout
// audit and show their choices; the cover gets a pixel check. Builds without the drawing backend
// skip them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/customalertcloudsave.h"
#include "core/importsavescreen.h"
#include "core/main.h"
#include "core/saveimport.h"
#include "core/settings.h"
#include "support/testgame.h"

#if __has_include("platform/sdl/backend.h")
#include "platform/driver.h"
#include "platform/sdl/backend.h"
#include "support/shotaudit.h"
#define DD_CLOUD_SCREENSHOTS 1
#endif

using namespace dd;

namespace {

#ifdef DD_CLOUD_SCREENSHOTS

std::filesystem::path assetDir() {
    const char* env = std::getenv("DD_ASSET_DIR");
    return env && *env ? std::filesystem::path(env) : std::filesystem::path(DD_DEFAULT_ASSET_DIR);
}

std::filesystem::path shotDir() { return std::filesystem::path(DD_DEFAULT_ASSET_DIR).parent_path() / "screenshots"; }

struct Shots : ::testing::Test {
    pf::sdl::Backend backend{pf::sdl::BackendOptions{.assetDir = assetDir(), .fontFile = DD_DEFAULT_FONT,
                                                     .log = [](const std::string&) {}}};
    test::TestGame game{test::TestGameOptions{.platform = "ios"}};  // after the backend, which must outlive it
    Runtime& rt = game.rt();

    std::unique_ptr<test::StageSince> since;  // what the test puts up, after start-up's stage

    Shots() {
        backend.attach(game.engine());
        runMain(rt);
        game.advance(100);
        since = std::make_unique<test::StageSince>(game.engine());
    }
    ~Shots() override { backend.detach(game.engine()); }

    // A popup's picture, audited, with each of the texts and buttons it is there to show.
    void shootPopup(const std::string& name, const std::vector<std::string>& texts,
                    const std::vector<std::string>& buttons) {
        shoot(name);
        test::expectSoundLayout(game.engine(), backend, name, *since);
        pf::Driver driver(game.engine());
        for (const std::string& t : texts) EXPECT_NE(driver.firstByText(t), nullptr) << t;
        for (const std::string& b : buttons) EXPECT_NE(driver.firstByName(b), nullptr) << b;
    }

    void shoot(const std::string& name) {
        auto path = shotDir() / (name + ".png");
        ASSERT_TRUE(backend.screenshot(game.engine(), path)) << path;
        EXPECT_TRUE(std::filesystem::exists(path));
    }
    SDL_Color at(double x, double y) {
        pf::sdl::Offscreen* off = backend.offscreen(game.engine());
        off->render(game.engine());
        pf::sdl::Letterbox lb = pf::sdl::Letterbox::fit(320, 480, off->width(), off->height());
        return off->pixel(static_cast<int>(x * lb.scale + lb.offsetX), static_cast<int>(y * lb.scale + lb.offsetY));
    }
};

TEST_F(Shots, CloudSavePopup) {
    (void)customalertcloudsave::create(rt);
    game.advance(400);
    shootPopup("cloud_customalertcloudsave",
               {"Select an option", "Save your current game to iCloud", "Retrieve a game saved in Cloud"},
               {"EXPORT", "IMPORT"});
}

TEST_F(Shots, ImportSavePopup) {
    (void)importsavescreen::create(rt);
    game.advance(400);
    shootPopup("cloud_importsavescreen", {"Import Save", importsavescreen::kMessage}, {"IMPORT"});
}

TEST_F(Shots, TheCoverOfAFinishedImport) {
    ASSERT_TRUE(saveimport::finishImport(
        rt, saveimport::FinishDef{.saveText = settings::encodeSaveText({{"DummyEntry", "1"}}),
                                  .message = importsavescreen::kImportedMessage}));
    game.advance(20);
    shoot("cloud_importcover");
    SDL_Color corner = at(5, 5);  // dark grey over whatever the scene drew
    EXPECT_LT(corner.r, 60);
    EXPECT_NEAR(corner.r, corner.g, 4);
}

#endif

}  // namespace
