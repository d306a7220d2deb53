/*
 * Plays sound effects, ball calls and music through AudioManager's static functions, then reads
 * its public maps and player lists to see which player and clip were used. Those statics outlive a
 * single test, so the fixture resets the game services before and after each one. Time is a plain
 * number the tests advance: a sound that doesn't loop ends once the number passes its clip's
 * length, with no real waiting. Bad configuration is checked through the returned null and the
 * captured log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/GameServices.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/audio/AudioBackend.h"
#include "ui/AudioManager.h"
#include "ui/LanguageManager.h"

using namespace Out_Module;
namespace fs = std::filesystem;

namespace {

// Same unit as a clip's Duration(). Being global, it can be read by the clock lambda in SetUp
// without a capture.
double gNow = 0;

// Silent sound on a hand-moved clock, with the real clips and texts.
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        gNow = 0;
        engine::Audio::UseSilent([] { return gNow; });
        Out_Module::GameServices::ResetForTests();
        // Capture starts after the reset, so messages the reset may log don't count in a test's
        // checks.
        engine::Log::StartCapture();
    }
    void TearDown() override {
        engine::Log::StopCapture();
        Out_Module::GameServices::ResetForTests();
        engine::Audio::UseSilent();
        // The root goes back to the real resources before the temporary folder is deleted, so it
        // never names a folder that is gone.
        engine::Resources::SetRoot(VX_SOURCE_RESOURCES);
        if (!fixtureRoot_.empty()) fs::remove_all(fixtureRoot_);
    }

    // Works only once the area's clip has been played: at() throws for a clip that isn't in the
    // cache.
    static double Length(AudioPlayArea area) { return AudioManager::loadedAudioclipDic.at(area)->Duration(); }

    fs::path fixtureRoot_;
};

}  // namespace

TEST_F(AudioManagerTest, EveryClipAndEveryBallCallOfEveryVoiceLoadsAndIsShort) {
    for (const auto& [area, name] : AudioManager::audioClipPathDic) {
        ASSERT_NE(AudioManager::PlayOneShot(area), nullptr) << name;
        EXPECT_GT(Length(area), 0.03) << name;
        EXPECT_LT(Length(area), area == AudioPlayArea::BGM ? 16.0 : 2.0) << name;
    }
    // These six languages have a voice folder of their own; the remaining ones speak from the
    // English folder.
    for (const char* code : {"en", "ja", "ru", "pt-BR", "de", "fr"}) {
        LanguageManager::SetLanguageOverride(code);
        LanguageManager::Init();
        // The cache is keyed by the number alone, so without this a call loaded for the previous
        // voice could pass for the next one's.
        AudioManager::loadedBallNumClipDic.clear();
        for (int num = 1; num <= 75; ++num) {
            ASSERT_NE(AudioManager::PlayBallNum(num), nullptr) << code << " " << num;
            const double length = AudioManager::loadedBallNumClipDic.at(num)->Duration();
            EXPECT_GT(length, 0.3) << code << " " << num;
            EXPECT_LT(length, 2.5) << code << " " << num;
        }
    }
    std::uintmax_t bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(VX_SOURCE_RESOURCES) / "Out_Module/AudioClips"))
        if (entry.is_regular_file()) bytes += entry.file_size();
    EXPECT_LT(bytes, 10u * 1024 * 1024);
}

TEST_F(AudioManagerTest, PoolGrowsForOverlappingSoundsAndReusesIdlePlayersOfTheSameSlotFirst) {
    auto* first = AudioManager::PlayOneShot(AudioPlayArea::Button);
    // No time passes between the three calls, so each earlier player is still busy and a new one
    // has to be added.
    auto* second = AudioManager::PlayOneShot(AudioPlayArea::Button);
    auto* third = AudioManager::PlayOneShot(AudioPlayArea::Button);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
    EXPECT_EQ(AudioManager::allPlayer.size(), 3u);

    // Just past the clip's end all three players are idle, and the lowest index is taken. That
    // call makes player 0 busy again.
    gNow += Length(AudioPlayArea::Button) + 0.01;
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_EQ(AudioManager::PlayOneShot(AudioPlayArea::Button), first);
    EXPECT_EQ(AudioManager::allPlayer.size(), 3u);

    // Player 1 last played WindowShow, players 0 and 2 Button: an idle WindowShow player wins over
    // earlier idle players of other slots, and a new slot takes the first idle player.
    auto* window = AudioManager::PlayOneShot(AudioPlayArea::WindowShow);
    // Player 0 is still sounding Button because the clock hasn't moved since, so player 1 is the
    // first idle one.
    EXPECT_EQ(window, second);
    gNow += 5;
    EXPECT_EQ(AudioManager::PlayOneShot(AudioPlayArea::WindowShow), second);
    EXPECT_EQ(AudioManager::PlayOneShot(AudioPlayArea::Bingo), first);
    // Entries match allPlayer by index: Bingo has overwritten player 0's Button, and player 2
    // keeps the slot it last played.
    EXPECT_EQ(AudioManager::allPlayerType,
              (std::vector<AudioPlayArea>{AudioPlayArea::Bingo, AudioPlayArea::WindowShow, AudioPlayArea::Button}));
    // One clip is cached per slot, however many players share it.
    EXPECT_EQ(AudioManager::loadedAudioclipDic.size(), 3u);
}

TEST_F(AudioManagerTest, BallCallsPreferPlayersThatLastSpokeANumberAndNeverLoop) {
    LanguageManager::Init();
    auto* effect = AudioManager::PlayOneShot(AudioPlayArea::ClickCardBingo, true);
    auto* ball = AudioManager::PlayBallNum(7);
    ASSERT_NE(ball, nullptr);
    EXPECT_NE(ball, effect);
    EXPECT_TRUE(effect->Loop());
    EXPECT_FALSE(ball->Loop());
    // Longer than any ball call, which may last at most 2.5, so only looping can keep a player
    // busy.
    gNow += 10;
    EXPECT_TRUE(effect->IsPlaying()) << "a looping effect plays on";
    EXPECT_FALSE(ball->IsPlaying());
    EXPECT_EQ(AudioManager::PlayBallNum(8), ball);
    EXPECT_EQ(AudioManager::loadedBallNumClipDic.size(), 2u);
}

TEST_F(AudioManagerTest, SoundSettingMutesEffectsThatStillPlayAndUnmutingReachesPlayingOnes) {
    bool soundOn = false;
    // The first argument is the music query, the second the sound query. The lambda refers to a
    // local, so it must not be called after this test returns.
    AudioManager::SetSettingsQuery(nullptr, [&] { return soundOn; });
    auto* a = AudioManager::PlayOneShot(AudioPlayArea::Bingo);
    auto* b = AudioManager::PlayOneShot(AudioPlayArea::Bingo);
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_TRUE(a->Mute());
    EXPECT_TRUE(b->Mute());
    // The query still answers false here: SetSoundState applies its own argument to the players
    // already sounding.
    AudioManager::SetSoundState(true);
    EXPECT_FALSE(a->Mute());
    EXPECT_FALSE(b->Mute());
    EXPECT_TRUE(b->IsPlaying());
    AudioManager::SetSoundState(false);
    EXPECT_TRUE(a->Mute());
}

TEST_F(AudioManagerTest, MusicLoopsFollowsItsSettingPausesAndIsStartedOnlyOnce) {
    AudioManager::SetSettingsQuery([] { return false; }, nullptr);
    int owner = 0;
    AudioManager::Init(&owner);
    EXPECT_EQ(AudioManager::Root, &owner);
    auto* music = AudioManager::bgmAs;
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->Loop());
    EXPECT_TRUE(music->Mute());
    // Well past the 16 allowed for the music clip, so it plays on only because it loops.
    gNow += 60;
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(AudioManager::allPlayer.empty()) << "the music player is not an effect player";

    AudioManager::SetMusicState(true);
    EXPECT_FALSE(music->Mute());
    AudioManager::PauseBgm(true);
    EXPECT_FALSE(music->IsPlaying());
    AudioManager::PauseBgm(false);
    EXPECT_TRUE(music->IsPlaying());

    AudioManager::PlayBgm();
    EXPECT_EQ(AudioManager::bgmAs, music);
}

TEST_F(AudioManagerTest, MissingNamesFilesAndEmptiedCacheEntriesPlayNothingAndSayWhy) {
    AudioManager::audioClipPathDic.erase(AudioPlayArea::Button);
    EXPECT_EQ(AudioManager::PlayOneShot(AudioPlayArea::Button), nullptr);
    EXPECT_TRUE(engine::Log::CapturedContains("没有配置音频文件路径，类型:Button"));

    AudioManager::audioClipPathDic[AudioPlayArea::Button] = "NoSuchClip";
    EXPECT_EQ(AudioManager::PlayOneShot(AudioPlayArea::Button), nullptr);
    EXPECT_TRUE(engine::Log::CapturedContains("配置的音频文件路径错误，类型:Button"));
    // BallNum has no entry in the path table, since ball calls are loaded by number through
    // PlayBallNum.
    EXPECT_EQ(AudioManager::PlayOneShot(AudioPlayArea::BallNum), nullptr);

    // A null entry stands for a clip that was cached and then lost. The first play reports it and
    // returns null, the second loads the clip again.
    AudioManager::loadedAudioclipDic[AudioPlayArea::Bingo] = nullptr;
    EXPECT_EQ(AudioManager::PlayOneShot(AudioPlayArea::Bingo), nullptr);
    EXPECT_TRUE(engine::Log::CapturedContains("音频路径配置错误，类型:Bingo"));
    EXPECT_NE(AudioManager::PlayOneShot(AudioPlayArea::Bingo), nullptr) << "the emptied entry is dropped and reloaded";

    LanguageManager::Init();
    // Calls run from 1 to 75, so 76 is the first number without a file.
    EXPECT_EQ(AudioManager::PlayBallNum(76), nullptr);
    EXPECT_TRUE(engine::Log::CapturedContains("配置的音频文件路径错误，类型:76"));
    AudioManager::audioClipPathDic.erase(AudioPlayArea::BGM);
    AudioManager::PlayBgm();
    EXPECT_TRUE(engine::Log::CapturedContains("背景音乐没有配置文件路径"));
    EXPECT_EQ(AudioManager::bgmAs, nullptr);
}

TEST_F(AudioManagerTest, LanguagesWithoutTheirOwnVoiceSpeakFromTheEnglishFolder) {
    // Resources holding the texts and only the English voice's call of 7.
    fixtureRoot_ = fs::temp_directory_path() / ("vx-audio-" + std::to_string(::getpid()));
    const fs::path source = fs::path(VX_SOURCE_RESOURCES) / "Out_Module";
    fs::create_directories(fixtureRoot_ / "Out_Module/AudioClips/BallNum/英文");
    fs::copy_file(source / "MultiLanguageData.json", fixtureRoot_ / "Out_Module/MultiLanguageData.json");
    fs::copy_file(source / "AudioClips/BallNum/英文/7.ogg", fixtureRoot_ / "Out_Module/AudioClips/BallNum/英文/7.ogg");
    // Switched only after the copies are in place, since Init and the ball calls read from this
    // root.
    engine::Resources::SetRoot(fixtureRoot_);

    LanguageManager::SetLanguageOverride("ko-KR");
    LanguageManager::Init();
    EXPECT_NE(AudioManager::PlayBallNum(7), nullptr);

    // Call 7 is cached from the English folder and would otherwise hide that the German folder is
    // absent.
    AudioManager::loadedBallNumClipDic.clear();
    LanguageManager::ChangeLanguageCountry(LanguageCountryEnum::德文);
    EXPECT_EQ(AudioManager::PlayBallNum(7), nullptr) << "German speaks from its own folder";
}
