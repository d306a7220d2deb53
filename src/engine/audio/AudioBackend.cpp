/*
 * Holds the one back end the game plays through. The slot starts empty and Backend fills it with a
 * silent one on first use; OpenDevice and UseSilent replace it.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/Log.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"

namespace engine {

std::unique_ptr<AudioBackend>& Audio::Current() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}

AudioBackend& Audio::Backend() {
    auto& backend = Current();
    if (!backend) backend = std::make_unique<SilentAudioBackend>();
    return *backend;
}

bool Audio::OpenDevice() {
    auto mixer = MixerAudioBackend::Open();
    if (!mixer) {
        Log::Warn("Sound is off: no sound device could be opened");
        UseSilent();
        return false;
    }
    // Replacing the pointer destroys the previous back end, so references obtained from Backend
    // earlier become invalid.
    Current() = std::move(mixer);
    return true;
}

void Audio::UseSilent(std::function<double()> clock) { Current() = std::make_unique<SilentAudioBackend>(std::move(clock)); }

}  // namespace engine
