// Sound: the mixer's arithmetic, and the player following sources' requests, mute and volumes.
#include <gtest/gtest.h>

#include "desktop/DesktopFixture.h"
#include "engine/AudioSource.h"
#include "shell/desktop/AudioMixer.h"
#include "shell/desktop/AudioPlayer.h"

namespace desktop_test {
namespace {

using shell::AudioClip;
using shell::AudioMixer;

// With n equal samples, the expected mix can be worked out by hand.
AudioClip Constant(float v, std::size_t n) {
  return std::make_shared<std::vector<float>>(n, v);
}

TEST(AudioMixer, SumsVoicesByGainEndsShortOnesAndRepeatsLoops) {
  AudioMixer m;
  int once = m.Start(Constant(0.5f, 3), 0.5f, false);
  int loop = m.Start(Constant(0.1f, 2), 1.0f, true);
  float out[5];
  m.Mix(out, 5);
  // 0.5 * 0.5 from the short clip plus 0.1 * 1.0 from the loop gives 0.35. The loop is two samples
  // long, so out[2] also checks that it has wrapped round.
  EXPECT_FLOAT_EQ(out[0], 0.35f);
  EXPECT_FLOAT_EQ(out[2], 0.35f);
  EXPECT_FLOAT_EQ(out[3], 0.1f);  // the short clip is over, the loop goes on
  EXPECT_FALSE(m.IsPlaying(once));
  EXPECT_TRUE(m.IsPlaying(loop));
  // 0.1 * 20 would be 2.0, so the mixer has to cut the sum down to 1.0.
  m.SetGain(loop, 20);
  m.Mix(out, 1);
  EXPECT_FLOAT_EQ(out[0], 1.0f);  // held within range
  m.Stop(loop);
  // out still holds 1.0 from the call before, so this also proves that Mix writes silence when no
  // voice is left.
  m.Mix(out, 1);
  EXPECT_FLOAT_EQ(out[0], 0.0f);
  EXPECT_EQ(m.voiceCount(), 0u);
}

class AudioTest : public DesktopTest {
 protected:
  engine::AudioSource* NewSource(const char* clip) {
    auto* s = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
    s->clip = clip;
    return s;
  }
  shell::AudioPlayer& audio() { return app_->audio(); }
};

TEST_F(AudioTest, SourcesAreHeardAtTheirVolumeTimesTheListenersAndNotWhileMuted) {
  ASSERT_TRUE(audio().hasDevice());
  engine::AudioListener::Get().volume = 0.5f;
  auto* music = NewSource("Sounds/music");
  music->volume = 0.8f;
  music->loop = true;
  // Play only records a request; the player acts on it during the next frame, hence the Frames
  // call before each check.
  music->Play();
  Frames(1);
  int voice = audio().VoiceOf(music);
  ASSERT_NE(voice, 0);
  // 0.8 of the source times 0.5 of the listener is 0.4.
  EXPECT_FLOAT_EQ(audio().mixer().Gain(voice), 0.4f);

  music->mute = true;
  Frames(1);
  // The gain is read through the same voice number, so muting silences the voice without ending it
  // and the music can carry on afterwards.
  EXPECT_FLOAT_EQ(audio().mixer().Gain(voice), 0.0f);
  music->mute = false;
  engine::AudioListener::Get().volume = 1;
  Frames(1);
  EXPECT_FLOAT_EQ(audio().mixer().Gain(voice), 0.8f);

  music->PlayOneShot("Sounds/coin");  // over the music, not instead of it
  Frames(1);
  EXPECT_EQ(audio().mixer().voiceCount(), 2u);
  music->Play();  // its own clip again: replaces the first
  Frames(1);
  // Still two: the coin and the restarted music. The old voice number must be dead, since the new
  // start gets a voice of its own.
  EXPECT_EQ(audio().mixer().voiceCount(), 2u);
  EXPECT_FALSE(audio().mixer().IsPlaying(voice));
  EXPECT_NE(audio().VoiceOf(music), 0);
  music->Stop();
  Frames(1);
  EXPECT_EQ(audio().VoiceOf(music), 0);
}

TEST_F(AudioTest, AMutedSourceStartsNothingAndAMissingClipWarnsOnce) {
  auto* quiet = NewSource("Sounds/coin");
  quiet->mute = true;
  quiet->Play();
  auto* lost = NewSource("Sounds/none");
  lost->Play();
  Frames(1);
  // Asked for again in a later frame, so a warning given per request would show up twice in the
  // count below.
  lost->Play();
  Frames(1);
  EXPECT_EQ(audio().mixer().voiceCount(), 0u);
  EXPECT_EQ(quiet->playCount(), 1);  // the request was made, just not heard
  int warnings = 0;
  for (const engine::LogLine& l : h_.logs().lines())
    warnings += l.text.rfind("Sound not found: Sounds/none", 0) == 0;
  EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace desktop_test
