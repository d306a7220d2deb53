#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

// Plays one clip at a time, once or looping; can be muted and paused.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // Gives the player a clip; a playing player stops first.
    virtual void SetClip(std::shared_ptr<AudioClip> clip) = 0;
    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }

    // Whether the next Play repeats the clip until stopped.
    void SetLoop(bool loop) { loop_ = loop; }
    bool Loop() const { return loop_; }

    // A muted player keeps playing without being heard.
    virtual void SetMute(bool mute) = 0;
    bool Mute() const { return mute_; }

    // Starts the clip from its beginning; does nothing without a clip.
    virtual void Play() = 0;
    virtual void Stop() = 0;
    // Holds the clip where it is; UnPause goes on from there.
    virtual void Pause() = 0;
    virtual void UnPause() = 0;
    // True while the clip sounds (muted or not); false when stopped, finished or paused.
    virtual bool IsPlaying() const = 0;

protected:
    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    bool mute_ = false;
};

}  // namespace engine
