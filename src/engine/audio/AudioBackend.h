#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundPlayer.h"

namespace engine {

// A way of producing sound: loads clips and makes players.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Loads an OGG Vorbis file; null when it is missing or unreadable.
    virtual std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file) = 0;
    virtual std::unique_ptr<SoundPlayer> CreatePlayer() = 0;
    // True for the back end that makes no sound.
    virtual bool Silent() const = 0;
};

// The back end the game plays through: silent until a sound device is opened.
class Audio {
public:
    // The current back end.
    static AudioBackend& Backend();
    // Switches to SDL_mixer on the system's sound device; when there is none, logs it, stays silent
    // and returns false.
    static bool OpenDevice();
    // Switches to the silent back end. Its players count as playing for their clip's length, measured
    // by `clock` in seconds (default: the main frame loop's real time).
    static void UseSilent(std::function<double()> clock = {});

private:
    static std::unique_ptr<AudioBackend>& Current();
};

}  // namespace engine
