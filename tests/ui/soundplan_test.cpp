#include <gtest/gtest.h>

#include <vector>

#include "platform/window.h"
#include "support/testarchive.h"
#include "support/testaudio.h"
#include "ui/soundplan.h"

namespace {

std::vector<int> channelVolumes() {
  std::vector<int> volumes;
  for (int channel = 0; channel < mixingChannels; channel++) volumes.push_back(Mix_Volume(channel, -1));
  return volumes;
}

std::vector<int> volumesWith(int everyChannel, std::initializer_list<std::pair<int, int>> changes) {
  std::vector<int> volumes(mixingChannels, everyChannel);
  for (auto change : changes) volumes[change.first] = change.second;
  return volumes;
}

Mix_Chunk* loadTestChunk() {
  std::vector<unsigned char> wave = testWaveBytes();
  return Mix_LoadWAV_RW(SDL_RWFromMem(wave.data(), static_cast<int>(wave.size())), 1);
}

class SoundPlan : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!openTestMixer()) GTEST_SKIP() << "no audio driver";
    soundOn = 1;
  }
  void TearDown() override {
    if (Mix_QuerySpec(nullptr, nullptr, nullptr)) closeTestMixer();
  }
};

// Each press of F11 flips sound by channel 0's volume; turning it on sets the mode's plan.
TEST_F(SoundPlan, TheToggleMutesOrSetsTheVolumesOfItsMode) {
  const std::vector<int> muted = volumesWith(0, {});
  const std::vector<int> full = volumesWith(MIX_MAX_VOLUME, {});
  const std::vector<int> game = volumesWith(MIX_MAX_VOLUME, {{0, 32}, {1, 100}, {5, 64}});
  const std::vector<int> results = volumesWith(MIX_MAX_VOLUME, {{0, 100}});
  struct Step {
    int mode;
    int soundOnAfter;
    std::vector<int> volumes;
  } steps[] = {{soundModeGame, 0, muted},    {soundModeGame, 1, game},    {soundModeResults, 0, muted},
               {soundModeResults, 1, results}, {soundModeMenu, 0, muted}, {soundModeMenu, 1, full}};
  for (const Step& step : steps) {
    toggleSound(step.mode);
    EXPECT_EQ(step.soundOnAfter, soundOn) << "mode " << step.mode;
    EXPECT_EQ(step.volumes, channelVolumes()) << "mode " << step.mode;
  }
}

// A game's volumes are set while sound is on, then the player mutes and unmutes during play.
TEST_F(SoundPlan, UnmutingDuringPlayRestoresEveryChannelNotJustTheGameOnes) {
  setAllVolumes(17);
  setGameVolumes();
  EXPECT_EQ(volumesWith(17, {{0, 32}, {1, 100}, {5, 64}}), channelVolumes());
  toggleSound(soundModeGame);
  EXPECT_EQ(volumesWith(0, {}), channelVolumes());
  toggleSound(soundModeGame);
  EXPECT_EQ(volumesWith(MIX_MAX_VOLUME, {{0, 32}, {1, 100}, {5, 64}}), channelVolumes());
}

// Iconifying leaves every channel at 0 with the flag cleared; what the toggle goes by is
// channel 0's volume, whatever the flag says.
TEST_F(SoundPlan, TheToggleGoesByTheMusicChannelsVolumeNotByTheFlag) {
  struct Row {
    int flag, musicVolume, soundOnAfter, musicAfter;
  } rows[] = {{0, 0, 1, 32}, {1, 0, 1, 32}, {0, 100, 0, 0}, {1, 1, 0, 0}};
  for (const Row& row : rows) {
    setAllVolumes(0);
    Mix_Volume(channelMusic, row.musicVolume);
    soundOn = row.flag;
    toggleSound(soundModeGame);
    EXPECT_EQ(row.soundOnAfter, soundOn) << row.flag << "/" << row.musicVolume;
    EXPECT_EQ(row.musicAfter, Mix_Volume(channelMusic, -1));
    EXPECT_EQ(row.soundOnAfter ? MIX_MAX_VOLUME : 0, Mix_Volume(channelFall, -1));
  }
}

TEST_F(SoundPlan, EachKindCutsOffOnlyItsOwnChannelAndHaltingStopsThemAll) {
  Mix_Chunk* first = loadTestChunk();
  Mix_Chunk* second = loadTestChunk();
  ASSERT_NE(nullptr, first);
  playSoundOnce(channelVoice, first);
  playSoundOnce(channelImpact, second);
  playSoundOnce(channelVoice, second);
  EXPECT_EQ(second, Mix_GetChunk(channelVoice));
  EXPECT_EQ(second, Mix_GetChunk(channelImpact));
  EXPECT_TRUE(Mix_Playing(channelImpact));
  playLooping(channelMusic, first);
  playSoundOnce(channelFall, nullptr);
  EXPECT_EQ(3, Mix_Playing(-1));
  haltAllChannels();
  EXPECT_EQ(0, Mix_Playing(-1));
  Mix_FreeChunk(first);
  Mix_FreeChunk(second);
}

// Without an audio device nothing may touch the mixer: SDL_mixer divides by its channel count
// before it was ever opened and walks a freed channel table after it was closed.
TEST(SilentPlay, WithoutAMixerEveryCallIsHarmlessAndTheToggleDoesNothing) {
  ASSERT_EQ(0, Mix_QuerySpec(nullptr, nullptr, nullptr));
  Uint8 samples[64] = {};
  Mix_Chunk chunk = {0, samples, sizeof samples, MIX_MAX_VOLUME};
  soundOn = 0;
  playSoundOnce(channelVoice, &chunk);
  playLooping(channelMusic, &chunk);
  playSoundOnce(channelVoice, nullptr);
  setAllVolumes(0);
  setGameVolumes();
  haltAllChannels();
  toggleSound(soundModeGame);
  EXPECT_EQ(0, soundOn);
  EXPECT_EQ(0, Mix_QuerySpec(nullptr, nullptr, nullptr));
}

}  // namespace
