// The player's options: keys, defaults, toggles that save at once, and the five that follow
// their upgrade whatever was toggled.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "catalogue/gamelist.h"
#include "core/globals.h"
#include "scenegame.h"

namespace {

using namespace dd;
using scenetest::SceneGame;

// The tests drive a row through its function pointers alone, so an option is covered by adding a
// line to a table. The key is the save key as well as the label of a failing check, and on and off
// are the numbers 1 and 0.
struct Option {
    const char* key;
    double byDefault;
    double (*get)(Runtime&);
    void (*toggle)(Runtime&);
};

// The options no upgrade overrides.
const std::vector<Option> kPlainOptions = {
    {"AnimationsActive", 1, game::getAnimationsEnabled, game::toggleAnimations},
    {"FingerParticles", 1, game::getFingerParticlesEnabled, game::toggleFingerParticles},
    {"FallingCookies", 0, game::getFallingCookiesEnabled, game::toggleFallingCookies},
    {"ShouldUseLargeCookies", 1, game::getLargeCookiesEnabled, game::toggleLargeCookies},
    {"ShouldUseFingerTrailLength", 1, game::getFingerTrailLengthEnabled, game::toggleFingerTrailLength},
    {"ShowCookieNumbers", 1, game::getCookieNumbersShown, game::toggleCookieNumbers},
    {"IncludeCookieCpS", 0, game::getCookieCpSShown, game::toggleCookieCpS},
    {"FingerMagnetEnabled", 1, game::getFingerMagnetEnabled, game::toggleFingerMagnet},
    {"DinoBoostEnabled", 1, game::getDinoBoostEnabled, game::toggleDinoBoost},
    {"UnstableEnergyEnabled", 1, game::getUnstableEnergyEnabled, game::toggleUnstableEnergy},
    {"ConfirmActive", 0, game::getConfirmEnabled, game::toggleConfirm},
    {"TranslucentMenus", 0, game::getTranslucentEnabled, game::toggleTranslucentMenus},
    {"ClockworkEnabled", 1, game::getClockworkEnabled, game::toggleClockwork},
    {"RainbowChipsEnabled", 1, game::getRainbowChipsEnabled, game::toggleRainbowChipsEnabled},
    {"FlashForwardEnabled", 1, game::getFlashForwardEnabled, game::toggleFlashForward},
};

// The options that a setter overwrites in memory from its upgrade's level.
struct Overridden {
    Option option;
    // Name under which gameList::upgrade finds the record whose level decides the switch: level 1
    // leaves it off, level 2 turns it on.
    const char* upgrade;
};
const std::vector<Overridden> kOverridden = {
    {{"HammerEnabled", 1, game::getHammerEnabled, game::toggleHammer}, "Hammer"},
    {{"CrazyHandEnabled", 1, game::getCrazyHandEnabled, game::toggleCrazyHand}, "CrazyHand"},
    {{"AutoCollectEnabled", 1, game::getAutoCollectEnabled, game::toggleAutoCollect}, "AutoCollector"},
    {{"ScreenWipeEnabled", 1, game::getScreenWipeEnabled, game::toggleScreenWipe}, "ScreenWipe"},
    {{"SpatulaSlapEnabled", 1, game::getSpatulaSlapEnabled, game::toggleSpatulaSlap}, "SpatulaSlap"},
};

TEST(Options, AFreshSaveReadsTheDefaults) {
    SceneGame g;
    for (const Option& o : kPlainOptions) EXPECT_EQ(o.get(g.rt()), o.byDefault) << o.key;
    // Until the scene applies the upgrades, the last two keep their default; the other three
    // follow their upgrade from the moment the module loads.
    EXPECT_EQ(game::getAutoCollectEnabled(g.rt()), 1);
    EXPECT_EQ(game::getScreenWipeEnabled(g.rt()), 1);
    // Reads 0 although the table lists 1 as this key's default, because the upgrade's level has
    // already been applied over it.
    EXPECT_EQ(game::getHammerEnabled(g.rt()), 0);
    EXPECT_EQ(game::getCrazyHandEnabled(g.rt()), 0);
    EXPECT_EQ(game::getSpatulaSlapEnabled(g.rt()), 0);
}

// A toggle is not a plain negation of the stored number. Exactly 1 becomes 0 and each other number
// tried, 5, -1 and 0.5 included, becomes 1.
TEST(Options, ATogglePutsAnythingButOneToOneAndSavesAtOnce) {
    struct Case {
        std::optional<double> stored;
        double afterToggle;
    };
    for (const Option& o : kPlainOptions) {
        // Each pair of option and stored value gets a game of its own, so no toggle leaks into the
        // next case: 15 options by 6 values make 90 games.
        for (const Case& c : std::vector<Case>{{1, 0}, {0, 1}, {5, 1}, {-1, 1}, {0.5, 1}, {std::nullopt, 0}}) {
            scenetest::SaveKeys save;
            if (c.stored) save.push_back({o.key, *c.stored});
            SceneGame g(save);
            // With nothing stored the toggle starts from the default, so FingerParticles goes 1 to
            // 0 and FallingCookies 0 to 1. The 0 beside nullopt in the case list is therefore not
            // what gets compared.
            const double expected = c.stored ? c.afterToggle : (o.byDefault == 1 ? 0 : 1);
            // Before the toggle the stored number comes back as it is: a saved 5 reads as 5 and is
            // not first turned into 1.
            EXPECT_EQ(o.get(g.rt()), c.stored.value_or(o.byDefault)) << o.key;
            o.toggle(g.rt());
            EXPECT_EQ(o.get(g.rt()), expected) << o.key;
            // Reads the key back through settings, which shows that the toggle changed the save
            // along with the value the getter gives.
            EXPECT_EQ(settings::loadNumber(g.rt(), o.key), expected) << o.key;
        }
    }
}

TEST(Options, AStoredTextReadsAsTheDefault) {
    // One option of each default, each with a text that says the opposite, so a reader that took
    // the words for on or off would fail both checks.
    SceneGame g({{"AnimationsActive", "no"}, {"ConfirmActive", "yes"}});
    EXPECT_EQ(game::getAnimationsEnabled(g.rt()), 1);
    EXPECT_EQ(game::getConfirmEnabled(g.rt()), 0);
}

TEST(Options, SeeThroughMenusSetTheMenuOpacity) {
    SceneGame g;
    Globals& globals = g.rt().globals();
    // TranslucentMenus is 0 in a fresh save, so the first toggle turns it on and the second brings
    // the opacity back to 1.
    game::toggleTranslucentMenus(g.rt());
    EXPECT_EQ(globals.menuAlpha, globals.translucentAmount);
    game::toggleTranslucentMenus(g.rt());
    EXPECT_EQ(globals.menuAlpha, 1);
    // No other toggle touches it.
    game::toggleAnimations(g.rt());
    EXPECT_EQ(globals.menuAlpha, 1);
}

TEST(Options, FiveSwitchesFollowTheirUpgradeAtEveryRunWhateverWasToggled) {
    for (const Overridden& o : kOverridden) {
        SCOPED_TRACE(o.option.key);
        // The option is saved as on, so a 0 from the getter after the run can come from the
        // upgrade's level alone.
        SceneGame g({{o.option.key, 1}});
        auto& record = gameList::upgrade(g.rt(), o.upgrade);

        game::setAllGameUpgrades(g.rt());
        EXPECT_EQ(o.option.get(g.rt()), 0);  // level 1: off
        EXPECT_EQ(settings::loadNumber(g.rt(), o.option.key), 1);  // the saved option is not touched

        o.option.toggle(g.rt());  // 0 -> 1, saved
        EXPECT_EQ(o.option.get(g.rt()), 1);
        game::setAllGameUpgrades(g.rt());
        EXPECT_EQ(o.option.get(g.rt()), 0);

        gameList::setLevel(g.rt(), record, 2);
        // Memory holds 0 from the last run, so two toggles go 0, 1, 0 and leave the save at 0, the
        // opposite of what level 2 will set.
        o.option.toggle(g.rt());
        o.option.toggle(g.rt());  // now 0 in memory and in the save
        game::setAllGameUpgrades(g.rt());
        EXPECT_EQ(o.option.get(g.rt()), 1);  // bought: on
        // Memory now says 1 and the save 0: the run writes the value in memory and leaves the
        // player's own choice stored.
        EXPECT_EQ(settings::loadNumber(g.rt(), o.option.key), 0);
    }
}

}  // namespace
