/*
 * Plays music through one dedicated player and effects through a shared pool, with all state held
 * in uiState().audio. An effect request finds its clip in a cache or loads it, takes a player from
 * the pool, then sets clip, loop and mute before starting it. Settings act only on mute, so
 * silenced sounds still run. After ReleaseBackendObjects the music stays silent until PlayBgm or
 * Init is called again, while effects reload on demand.
 */
#include "ui/AudioManager.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/audio/AudioBackend.h"
#include "ui/LanguageManager.h"

namespace Out_Module {

namespace {

std::map<AudioPlayArea, std::string> ClipNames() {
    std::map<AudioPlayArea, std::string> names;
    for (const auto& [area, name] : engine::EnumTable<AudioPlayArea>::kEntries) {
        (void)name;
        // BallNum gets no fixed name because its clip depends on the number and the language;
        // PlayBallNum builds that path itself.
        if (area != AudioPlayArea::BallNum) names.emplace(area, std::string(AudioClipName(area)));
    }
    return names;
}

std::unique_ptr<engine::SoundPlayer>& MusicPlayer() { return uiState().audio.musicPlayer; }

}  // namespace

AudioState::AudioState() : audioClipPathDic(ClipNames()) {}
// The players go before the clips they play.
AudioState::~AudioState() {
    allPlayer.clear();
    musicPlayer.reset();
}

void AudioManager::SetSettingsQuery(std::function<bool()> musicOn, std::function<bool()> soundOn) {
    uiState().audio.musicOn = std::move(musicOn);
    uiState().audio.soundOn = std::move(soundOn);
}

// The empty check comes first because calling an unset std::function throws.
bool AudioManager::MusicOn() { return !uiState().audio.musicOn || uiState().audio.musicOn(); }
bool AudioManager::SoundOn() { return !uiState().audio.soundOn || uiState().audio.soundOn(); }

void AudioManager::Init(const void* audioRoot) {
    Root = audioRoot;
    PlayBgm();
}

void AudioManager::ReleaseBackendObjects() {
    auto& audio = uiState().audio;
    // bgmAs only borrows the player musicPlayer owns, so it is cleared first; SetMusicState and
    // PauseBgm then do nothing. Clip names and settings queries are kept for the next start.
    audio.bgmAs = nullptr;
    audio.musicPlayer.reset();
    audio.allPlayer.clear();
    audio.allPlayerType.clear();
    audio.loadedAudioclipDic.clear();
    audio.loadedBallNumClipDic.clear();
}

std::shared_ptr<engine::AudioClip> AudioManager::LoadClip(const std::string& resourcePath) {
    const auto file = engine::Resources::Resolve(resourcePath, ".ogg");
    if (!file) return nullptr;
    return engine::Audio::Backend().LoadClip(*file);
}

void AudioManager::PlayBgm() {
    const auto name = audioClipPathDic.find(AudioPlayArea::BGM);
    if (name == audioClipPathDic.end() || name->second.empty()) {
        engine::Log::Error("背景音乐没有配置文件路径");
        return;
    }
    // The clip is loaded before the player is touched, so a failed load leaves music that is
    // already playing as it was.
    auto clip = LoadClip(LoadAudioFrontPath + name->second);
    if (!clip) {
        engine::Log::Error("背景音乐文件路径配置错误");
        return;
    }
    // A second start replaces the music instead of layering another loop over it.
    auto& player = MusicPlayer();
    if (!player) player = engine::Audio::Backend().CreatePlayer();
    bgmAs = player.get();
    bgmAs->SetClip(std::move(clip));
    bgmAs->SetLoop(true);
    // Muted music is started all the same, so SetMusicState can make it audible later without a
    // restart.
    bgmAs->SetMute(!MusicOn());
    bgmAs->Play();
}

engine::SoundPlayer* AudioManager::TakePlayer(AudioPlayArea slot) {
    // Bound once: the players' calls are virtual, so the static names would be read again on every turn.
    auto& allPlayer = uiState().audio.allPlayer;
    auto& allPlayerType = uiState().audio.allPlayerType;
    std::size_t chosen = allPlayer.size();
    // An idle player that last played this slot is preferred, then any idle one, then a new one.
    // With players idle A, busy B, idle B, a request for B takes index 2 and one for C takes index
    // 0; were all three busy, index 3 would be added.
    for (std::size_t i = 0; i < allPlayer.size(); ++i) {
        if (!allPlayer[i]->IsPlaying() && allPlayerType[i] == slot) {
            chosen = i;
            break;
        }
    }
    if (chosen == allPlayer.size()) {
        for (std::size_t i = 0; i < allPlayer.size(); ++i) {
            if (!allPlayer[i]->IsPlaying()) {
                chosen = i;
                break;
            }
        }
    }
    if (chosen == allPlayer.size()) {
        allPlayer.push_back(engine::Audio::Backend().CreatePlayer());
        allPlayerType.push_back(slot);
    }
    // Both vectors share indexes, so a player borrowed from another slot must be relabelled here.
    allPlayerType[chosen] = slot;
    return allPlayer[chosen].get();
}

engine::SoundPlayer* AudioManager::PlayOneShot(AudioPlayArea playArea, bool loop) {
    auto& loadedAudioclipDic = uiState().audio.loadedAudioclipDic;
    std::shared_ptr<engine::AudioClip> clip;
    if (const auto cached = loadedAudioclipDic.find(playArea); cached != loadedAudioclipDic.end()) {
        // An emptied entry fails this one call and is dropped, so the next call loads the clip
        // afresh.
        if (!cached->second) {
            loadedAudioclipDic.erase(cached);
            engine::Log::Error("音频路径配置错误，类型:{}", engine::EnumName(playArea));
            return nullptr;
        }
        clip = cached->second;
    } else {
        const auto name = audioClipPathDic.find(playArea);
        if (name == audioClipPathDic.end() || name->second.empty()) {
            engine::Log::Error("没有配置音频文件路径，类型:{}", engine::EnumName(playArea));
            return nullptr;
        }
        clip = LoadClip(LoadAudioFrontPath + name->second);
        if (!clip) {
            engine::Log::Error("配置的音频文件路径错误，类型:{}", engine::EnumName(playArea));
            return nullptr;
        }
        // Only successful loads are cached; a failed one is tried again at the next request.
        loadedAudioclipDic.emplace(playArea, clip);
    }

    engine::SoundPlayer* player = TakePlayer(playArea);
    player->SetClip(std::move(clip));
    player->SetLoop(loop);
    // Mute is set at every start because SetSoundState reaches only the players that exist when it
    // is called.
    player->SetMute(!SoundOn());
    player->Play();
    return player;
}

engine::SoundPlayer* AudioManager::PlayLoop(AudioPlayArea playArea) { return PlayOneShot(playArea, true); }

engine::SoundPlayer* AudioManager::PlayBallNum(int num) {
    std::shared_ptr<engine::AudioClip> clip;
    if (const auto cached = loadedBallNumClipDic.find(num); cached != loadedBallNumClipDic.end()) {
        if (!cached->second) {
            loadedBallNumClipDic.erase(cached);
            engine::Log::Error("音频路径配置错误，类型:{}", num);
            return nullptr;
        }
        clip = cached->second;
    } else {
        clip = LoadClip(std::string(LoadAudioFrontPath) + "BallNum/" + LanguageManager::GetAudioDirDifferentCountry() +
                        "/" + std::to_string(num));
        if (!clip) {
            engine::Log::Error("配置的音频文件路径错误，类型:{}", num);
            return nullptr;
        }
        loadedBallNumClipDic.emplace(num, clip);
    }

    // All numbers share the BallNum slot, so an idle player that spoke one number is reused for
    // another.
    engine::SoundPlayer* player = TakePlayer(AudioPlayArea::BallNum);
    player->SetClip(std::move(clip));
    player->SetLoop(false);
    player->SetMute(!SoundOn());
    player->Play();
    return player;
}

void AudioManager::SetMusicState(bool isOn) {
    if (bgmAs != nullptr) bgmAs->SetMute(!isOn);
}

void AudioManager::SetSoundState(bool isOn) {
    // This does not change the setting itself; the next effect asks SoundOn again and takes its
    // mute from there.
    for (auto& player : allPlayer) player->SetMute(!isOn);
}

void AudioManager::PauseBgm(bool pause) {
    if (bgmAs == nullptr) return;
    if (pause)
        bgmAs->Pause();
    else
        bgmAs->UnPause();
}

}  // namespace Out_Module
