// The sound manager on the null audio device: what plays on which channel, the two switches
// in the save, the click counter and the free-channel rule of collected desserts.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/settings.h"
#include "core/soundmanager.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "support/testgame.h"

using namespace dd;

namespace {

struct Sound : ::testing::Test {
    test::TestGame game;
    Runtime& rt = game.rt();
    pf::NullAudio& audio = *game.audio();
    void SetUp() override {
        soundmanager::init(rt);
        soundmanager::loadBackgroundMusic(rt);
        soundmanager::loadSFX(rt);
    }
};

TEST_F(Sound, AFreshSaveTurnsBothSwitchesOnAndTheMusicLoops) {
    EXPECT_EQ(settings::loadNumber(rt, "ShouldPlaySFX", -1), 1);
    EXPECT_EQ(settings::loadNumber(rt, "ShouldPlayBGM", -1), 1);
    soundmanager::playBackgroundMusic(rt);
    ASSERT_EQ(audio.played().size(), 1u);
    EXPECT_EQ(audio.played()[0].file, "Sounds/BackgroundMusic2.wav");
    EXPECT_EQ(audio.played()[0].loops, -1);
    // The display now scales about the centre of the content area.
    EXPECT_EQ(game.engine().stage().x, 160);
    EXPECT_EQ(game.engine().stage().y, 240);
}

TEST_F(Sound, ClicksCountEvenWithEffectsOffAndOtherNamesCountNothing) {
    soundmanager::playSound(rt, "click");
    EXPECT_EQ(game.timesPlayed("click"), 1);
    soundmanager::toggleSFX(rt);
    EXPECT_EQ(soundmanager::getSoundsEnabled(rt), 0);
    soundmanager::playSound(rt, "click");
    soundmanager::playSound(rt, "buy");
    soundmanager::playSound(rt, "no such effect");
    EXPECT_EQ(game.timesPlayed("click"), 1);
    EXPECT_EQ(game.timesPlayed("buy"), 0);
    EXPECT_EQ(settings::loadNumber(rt, "StatButtonsClicked", 0), 2);
    soundmanager::toggleSFX(rt);  // twice: back where it was
    EXPECT_EQ(settings::loadNumber(rt, "ShouldPlaySFX", -1), 1);
}

TEST_F(Sound, MusicSwitchStopsAndRestartsTheTrack) {
    soundmanager::playBackgroundMusic(rt);
    int channel = audio.played()[0].channel;
    EXPECT_TRUE(audio.isPlaying(channel));
    soundmanager::toggleBgMusic(rt);
    EXPECT_FALSE(audio.isPlaying(channel));
    EXPECT_EQ(settings::loadNumber(rt, "ShouldPlayBGM", -1), 0);
    soundmanager::toggleBgMusic(rt);
    EXPECT_EQ(settings::loadNumber(rt, "ShouldPlayBGM", -1), 1);
    EXPECT_EQ(audio.timesPlayed("Sounds/BackgroundMusic2.wav"), 2);
}

TEST_F(Sound, CollectedDessertsPlayOnlyWhileMoreThan26ChannelsAreFree) {
    // Six long sounds hold six channels: 26 free.
    audio.setDuration("Sounds/purchase.wav", 60000);
    for (int i = 0; i < 5; ++i) soundmanager::playSound(rt, "buy");
    EXPECT_EQ(audio.freeChannels(), 27);
    soundmanager::playSound(rt, "getcookie");
    EXPECT_EQ(game.timesPlayed("getcookie"), 1);
    soundmanager::playSound(rt, "buy");
    EXPECT_LE(audio.freeChannels(), 26);
    soundmanager::playSound(rt, "getcookie");
    EXPECT_EQ(game.timesPlayed("getcookie"), 1);  // silent now
    soundmanager::playSound(rt, "crit");
    EXPECT_EQ(game.timesPlayed("crit"), 1);  // any other effect still plays
}

TEST_F(Sound, ThePulseTimelinePulsesTheStageAndStopsCleanly) {
    soundmanager::playDubstepMusic(rt);
    game.advance(50);
    EXPECT_NEAR(game.engine().stage().xScale, 1.04, 1e-9);  // the first medium pulse at once
    game.advance(500);
    EXPECT_NEAR(game.engine().stage().xScale, 1.0, 1e-9);
    game.advance(1100);  // 1600 ms: the next medium pulse
    EXPECT_GT(game.engine().stage().xScale, 1.0);
    soundmanager::stopDubstepMusic(rt);
    game.advance(30000);
    EXPECT_NEAR(game.engine().stage().xScale, 1.0, 1e-9);
    EXPECT_EQ(game.engine().timers().count(), 0);
}

}  // namespace
