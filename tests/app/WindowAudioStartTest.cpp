#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/BingoGameHost.h"
#include "app/Stage.h"
#include "core/GameServices.h"
#include "engine/audio/AudioBackend.h"
#include "ui/AudioManager.h"

// The window shows its first frame before the sound device opens: the music starts only once the host hears
// that the frame is shown, and what played before went to the silent stand-in, whose players and clips the
// device could not play.

namespace {

using Out_Module::AudioManager;
using Out_Module::AudioPlayArea;

TEST(WindowAudioStart, TheMusicStartsOnTheDeviceOnlyAfterTheFirstFrame) {
    // A device that always opens, so the music really starts on it.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        app::BingoGameHost host;
        app::Stage stage(540, 960);
        app::HostContext context;
        context.recordInMemory = true;
        context.language = "en";
        context.metrics = stage.Metrics();
        context.headless = false;
        context.audioAfterFirstFrame = true;
        std::string error;
        ASSERT_TRUE(host.Start(stage.Root(), context, error)) << error;
        EXPECT_EQ(AudioManager::bgmAs, nullptr) << "the music waits for the first frame";
        ASSERT_NE(AudioManager::PlayOneShot(AudioPlayArea::Button), nullptr);
        ASSERT_EQ(AudioManager::allPlayer.size(), 1u);

        host.OnFirstFrameShown();
        ASSERT_NE(AudioManager::bgmAs, nullptr);
        EXPECT_TRUE(AudioManager::bgmAs->IsPlaying());
        EXPECT_TRUE(AudioManager::allPlayer.empty()) << "the stand-in's players are let go";
        EXPECT_TRUE(AudioManager::loadedAudioclipDic.empty()) << "the stand-in's clips are let go";
        ASSERT_NE(AudioManager::PlayOneShot(AudioPlayArea::Button), nullptr);

        // A second call changes nothing: the device opens once.
        auto* music = AudioManager::bgmAs;
        host.OnFirstFrameShown();
        EXPECT_EQ(AudioManager::bgmAs, music);
    }
    engine::Audio::UseSilent();
    ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
