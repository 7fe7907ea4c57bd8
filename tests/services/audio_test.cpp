// The null audio device's channel model and records; the mixer device when one opens.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/sdl/audio_mixer.h"
#include "support/testgame.h"

namespace {

// A silent 16-bit mono PCM WAV file of `ms` milliseconds at 8000 Hz.
void writeWav(const std::filesystem::path& p, int ms) {
    // Multiplying before dividing keeps whole milliseconds exact: 250 ms gives 8000 * 2 * 250 /
    // 1000 = 4000 bytes. The product is 32-bit, so lengths above about 268 seconds would wrap.
    const std::uint32_t rate = 8000, bytes = rate * 2 * static_cast<std::uint32_t>(ms) / 1000;
    std::ofstream out(p, std::ios::binary);
    // Both helpers copy the integer's bytes in the machine's own order. RIFF fields are
    // little-endian, so the header reads back correctly on a little-endian host.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size counts everything after this field: 4 bytes of "WAVE", 24 of format chunk, 8
    // of data chunk header, then the samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    // The 16-byte format chunk: PCM, one channel, the sample rate, bytes per second, bytes per
    // sample frame, bits per sample. These must agree with `bytes` above, or the length read from
    // the header would not be `ms`.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    std::string silence(bytes, '\0');
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

// The members depend on their order: `audio` is built from the address of `engine` and the path of
// `dir`, so both come before it and outlive it. Sound time moves only when a test advances the
// engine, which makes the lengths below exact.
class NullAudioTest : public ::testing::Test {
protected:
    dd::test::TempDir dir;
    pf::Engine engine;
    pf::NullAudio audio{&engine, dir.path()};
    void SetUp() override {
        std::filesystem::create_directories(dir.path() / "Sounds");
        writeWav(dir.path() / "Sounds/button.wav", 250);
    }
};

TEST_F(NullAudioTest, RecordsWhichChannelEachSoundPlayedOn) {
    pf::SoundId click = audio.loadSound("Sounds/button.wav");
    // No such file is in the folder; the null device hands out a playable id all the same.
    pf::SoundId music = audio.loadStream("BackgroundMusic2.mp3");
    EXPECT_EQ(audio.loadSound("Sounds/button.wav"), click);
    EXPECT_DOUBLE_EQ(pf::wavDurationMs(dir.path() / "Sounds/button.wav"), 250);

    EXPECT_EQ(audio.playMusic(music), 1);
    EXPECT_EQ(audio.play(click), 2);
    EXPECT_EQ(audio.play(click), 3);
    EXPECT_EQ(audio.play(click, {.channel = 30}), 30);
    // Channels 1, 2, 3 and 30 are taken, so 28 of 32 are left.
    EXPECT_EQ(audio.freeChannels(), 28);
    ASSERT_EQ(audio.played().size(), 4u);
    EXPECT_EQ(audio.played()[0].file, "BackgroundMusic2.mp3");
    EXPECT_EQ(audio.played()[0].loops, -1);
    EXPECT_EQ(audio.played()[3].channel, 30);
    EXPECT_EQ(audio.timesPlayed("Sounds/button.wav"), 3);

    // Effects end after their length in engine time; the looping music goes on.
    engine.advance(300);
    EXPECT_EQ(audio.freeChannels(), 31);
    EXPECT_TRUE(audio.isPlaying(1));
    EXPECT_EQ(audio.soundOn(1), music);
    EXPECT_EQ(audio.play(click), 2);  // the first free channel again

    audio.stop(1);
    EXPECT_FALSE(audio.isPlaying(1));
    // Zero is the answer for "nothing played": here for sound id 0, then for a channel past the
    // last one, 32.
    EXPECT_EQ(audio.play(0), 0);
    EXPECT_EQ(audio.play(click, {.channel = 33}), 0);
}

TEST_F(NullAudioTest, BusyChannelsLeaveFewFreeAndAFullMixerPlaysNothing) {
    pf::SoundId s = audio.loadSound("Sounds/button.wav");
    // With no channel named, each play takes another free one, so six plays leave 26.
    for (int i = 0; i < 6; ++i) audio.play(s);
    EXPECT_EQ(audio.freeChannels(), 26);
    for (int i = 0; i < 26; ++i) EXPECT_GT(audio.play(s), 0);
    EXPECT_EQ(audio.freeChannels(), 0);
    EXPECT_EQ(audio.play(s), 0);
    // A chosen busy channel is taken over.
    EXPECT_EQ(audio.play(s, {.channel = 5}), 5);
}

TEST_F(NullAudioTest, PauseAndResumeAllHoldTheChannelsAndTheirTime) {
    pf::SoundId s = audio.loadSound("Sounds/button.wav");
    audio.play(s);
    engine.advance(100);
    audio.pauseAll();
    EXPECT_TRUE(audio.isPaused(1));
    EXPECT_FALSE(audio.isPlaying(1));
    engine.advance(1000);
    EXPECT_EQ(audio.freeChannels(), 31);  // paused channels are not free
    audio.resumeAll();
    EXPECT_TRUE(audio.isPlaying(1));
    engine.advance(100);
    EXPECT_TRUE(audio.isPlaying(1));  // 200 of 250 ms played
    // The 1000 ms spent paused do not count: 100 before the pause and 200 after it make 300, past
    // the clip's 250.
    engine.advance(100);
    EXPECT_FALSE(audio.isPlaying(1));
    EXPECT_EQ(audio.log().back(), "resume all");
}

TEST_F(NullAudioTest, VolumesAndRewind) {
    pf::SoundId s = audio.loadSound("Sounds/button.wav");
    audio.setVolume(0.5);
    audio.setVolume(0.5, 3);
    // Out-of-range volumes are clamped, so 7 is stored as 1.
    audio.setVolume(7, 4);
    EXPECT_DOUBLE_EQ(audio.volume(), 0.5);
    EXPECT_DOUBLE_EQ(audio.volume(3), 0.5);
    EXPECT_DOUBLE_EQ(audio.volume(4), 1);
    audio.play(s, {.channel = 3});
    // The record holds the product of the overall and the channel volume: 0.5 * 0.5.
    EXPECT_DOUBLE_EQ(audio.played().back().volume, 0.25);

    engine.advance(200);
    audio.rewind(s);
    engine.advance(200);
    EXPECT_TRUE(audio.isPlaying(3));  // started over, so 200 of 250 ms
    audio.stop();
    EXPECT_EQ(audio.freeChannels(), 32);
}

TEST_F(NullAudioTest, UnknownLengthsUseTheDefault) {
    // A missing file still gets an id here, unlike on the mixer device, which returns 0.
    pf::SoundId s = audio.loadSound("Sounds/missing.mp3");
    EXPECT_GT(s, 0);
    audio.defaultDurationMs = 100;
    audio.play(s);
    engine.advance(120);
    EXPECT_FALSE(audio.isPlaying(1));
    // A length set for the file wins over the default of 100 ms, so the second play is still going
    // after 500.
    audio.setDuration("Sounds/missing.mp3", 1000);
    audio.play(s);
    engine.advance(500);
    EXPECT_TRUE(audio.isPlaying(1));
}

TEST(MixerAudio, PlaysOnTheDeviceWhenThereIsOne) {
    dd::test::TempDir dir;
    writeWav(dir.path() / "beep.wav", 500);
    // SDL's silent driver, unless the run names a real one: the test is about our channel
    // bookkeeping, not the machine's sound card.
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto mixer = pf::sdl::MixerAudio::open(dir.path());
    if (!mixer) GTEST_SKIP() << "no audio device";
    EXPECT_EQ(mixer->loadSound("missing.wav"), 0);
    pf::SoundId s = mixer->loadSound("beep.wav");
    ASSERT_GT(s, 0);
    EXPECT_EQ(mixer->freeChannels(), pf::kAudioChannels);
    // Channel 0 asks for the first free one. The endless loop keeps the 500 ms clip from ending in
    // real time while the checks run.
    int ch = mixer->play(s, {.channel = 0, .loops = -1});
    EXPECT_EQ(ch, 1);
    EXPECT_EQ(mixer->soundOn(1), s);
    EXPECT_EQ(mixer->freeChannels(), pf::kAudioChannels - 1);
    mixer->pauseAll();
    EXPECT_TRUE(mixer->isPaused(1));
    EXPECT_EQ(mixer->freeChannels(), pf::kAudioChannels - 1);
    mixer->resumeAll();
    EXPECT_TRUE(mixer->isPlaying(1));
    mixer->setVolume(0.5, 1);
    EXPECT_DOUBLE_EQ(mixer->volume(1), 0.5);
    mixer->stop();
    EXPECT_EQ(mixer->freeChannels(), pf::kAudioChannels);
}

}  // namespace
