#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundPlayer.h"
#include "ui/UiState.h"

namespace Out_Module {

// The game's sounds: one looping music player and a growing pool of effect players, reused when idle.
// Players come from the current engine::Audio back end (the sound device, or the silent one when
// headless); the music and sound settings mute them.
class AudioManager {
public:
    // The object that owns the game's sound, given at start-up; the players themselves belong to the
    // manager, so this is only remembered (a null root is fine).
    static inline const void*& Root = uiState().audio.Root;
    // Resource folder of the clips.
    static constexpr const char* LoadAudioFrontPath = "Out_Module/AudioClips/";
    // The music player; null until the music starts.
    static inline engine::SoundPlayer*& bgmAs = uiState().audio.bgmAs;
    // slot -> clip name
    static inline std::map<AudioPlayArea, std::string>& audioClipPathDic = uiState().audio.audioClipPathDic;
    // slot -> loaded clip (an entry may be emptied)
    static inline std::map<AudioPlayArea, std::shared_ptr<engine::AudioClip>>& loadedAudioclipDic = uiState().audio.loadedAudioclipDic;
    // ball number -> loaded spoken clip
    static inline std::map<int, std::shared_ptr<engine::AudioClip>>& loadedBallNumClipDic = uiState().audio.loadedBallNumClipDic;
    // the effect players, in creation order
    static inline std::vector<std::unique_ptr<engine::SoundPlayer>>& allPlayer = uiState().audio.allPlayer;
    // the slot each effect player last played, by position in allPlayer
    static inline std::vector<AudioPlayArea>& allPlayerType = uiState().audio.allPlayerType;

    // Remembers the owner and starts the music.
    static void Init(const void* audioRoot = nullptr);
    // Lets go of every player and loaded clip, which belong to the back end that made them; called before
    // the back end is replaced (the window opens the sound device after its first frame).
    static void ReleaseBackendObjects();
    // Starts the looping music, muted when music is off.
    static void PlayBgm();
    // Plays a slot's clip on an idle player; null (with the reason logged) when there is no clip.
    static engine::SoundPlayer* PlayOneShot(AudioPlayArea playArea, bool loop = false);
    // PlayOneShot looping.
    static engine::SoundPlayer* PlayLoop(AudioPlayArea playArea);
    // Speaks a ball number in the current language's voice.
    static engine::SoundPlayer* PlayBallNum(int num);
    // Mutes (false) or unmutes (true) the music player.
    static void SetMusicState(bool isOn);
    // Mutes (false) or unmutes (true) every effect player, including those playing now.
    static void SetSoundState(bool isOn);
    // Pauses or resumes the music.
    static void PauseBgm(bool pause);

    // How the manager reads the player's music_on and sound_on settings; both count as on until set.
    static void SetSettingsQuery(std::function<bool()> musicOn, std::function<bool()> soundOn);

private:
    static std::shared_ptr<engine::AudioClip> LoadClip(const std::string& resourcePath);
    static engine::SoundPlayer* TakePlayer(AudioPlayArea slot);
    static bool MusicOn();
    static bool SoundOn();
};

}  // namespace Out_Module
