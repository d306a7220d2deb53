/*
 * Runs both audio back ends through the same steps of loading a clip, giving it to a player and
 * playing it, and checks what the player reports. The silent back end is timed by a variable the
 * test moves forward by hand, so no real time passes. The mixer back end opens a real SDL device
 * on the dummy driver, chosen through an environment variable that has to be set before opening.
 * The last test checks that the shared back end is the silent one after a device fails to open.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/Resources.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"

namespace {

// The name has to be that of a clip in the resources, as the resolved path is dereferenced
// directly.
std::filesystem::path Clip(const char* name) {
    return *engine::Resources::Resolve(std::string("Out_Module/AudioClips/") + name, ".ogg");
}

}  // namespace

TEST(SilentAudioBackend, PlaysForTheClipsLengthAndHoldsItsPlaceWhilePaused) {
    double now = 100;
    // The clock captures now by reference, so adding to now is how time passes for the players.
    engine::SilentAudioBackend backend([&] { return now; });
    EXPECT_EQ(backend.LoadClip("no-such-file.ogg"), nullptr);
    auto clip = backend.LoadClip(Clip("GameOver"));
    ASSERT_NE(clip, nullptr);
    const double length = clip->Duration();

    auto player = backend.CreatePlayer();
    player->Play();
    EXPECT_FALSE(player->IsPlaying()) << "nothing plays without a clip";
    player->SetClip(clip);
    player->Play();
    now += length / 2;
    player->Pause();
    EXPECT_FALSE(player->IsPlaying());
    now += 100;
    player->UnPause();
    EXPECT_TRUE(player->IsPlaying());
    // Half the clip played before the pause and the 100 spent paused do not count, so another half
    // plus 0.01 runs just past the end.
    now += length / 2 + 0.01;
    EXPECT_FALSE(player->IsPlaying());

    player->SetLoop(true);
    player->Play();
    now += length * 10;
    EXPECT_TRUE(player->IsPlaying());
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
}

TEST(MixerAudioBackend, PlaysMutesAndStopsOnTheSoundDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto backend = engine::MixerAudioBackend::Open();
    // The variable is cleared straight after opening so that later tests in this process do not
    // inherit the driver.
    unsetenv("SDL_AUDIODRIVER");
    if (!backend) GTEST_SKIP() << "no SDL dummy sound driver";
    EXPECT_EQ(backend->LoadClip("no-such-file.ogg"), nullptr);
    auto music = backend->LoadClip(Clip("MainBGM"));
    ASSERT_NE(music, nullptr);
    EXPECT_NEAR(music->Duration(), 12.0, 0.1);

    // More players than the first channel allocation, all playing at once.
    std::vector<std::unique_ptr<engine::SoundPlayer>> players;
    for (int i = 0; i < 20; ++i) {
        players.push_back(backend->CreatePlayer());
        players.back()->SetClip(music);
        // Even-numbered players are muted, yet all 20 must report that they are playing: muting
        // does not stop a player.
        players.back()->SetMute(i % 2 == 0);
        players.back()->Play();
    }
    for (const auto& player : players) EXPECT_TRUE(player->IsPlaying());
    players[3]->Pause();
    EXPECT_FALSE(players[3]->IsPlaying());
    players[3]->UnPause();
    EXPECT_TRUE(players[3]->IsPlaying());
    players[5]->Stop();
    EXPECT_FALSE(players[5]->IsPlaying());
    // Players and clips may outlive the back end; the device closes after the last of them.
    backend.reset();
    EXPECT_TRUE(players[0]->IsPlaying());
    players.clear();
}

TEST(Audio, FallsBackToSilenceWhenNoSoundDeviceOpens) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(engine::Audio::OpenDevice());
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_TRUE(engine::Audio::Backend().Silent());
}
