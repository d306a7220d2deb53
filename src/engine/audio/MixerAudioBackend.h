#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays through SDL_mixer: every player owns one mixer channel, and the pool of channels grows with
// the players.
class MixerAudioBackend : public AudioBackend {
public:
    // Opens the sound device; null (with the reason logged) when there is none.
    static std::unique_ptr<MixerAudioBackend> Open();
    ~MixerAudioBackend() override;

    std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file) override;
    std::unique_ptr<SoundPlayer> CreatePlayer() override;
    bool Silent() const override { return false; }

    // The open device, its channels and their owners; kept alive by every clip and player, so the
    // device closes only after the last of them is gone.
    struct Device;

private:
    explicit MixerAudioBackend(std::shared_ptr<Device> device) : device_(std::move(device)) {}
    std::shared_ptr<Device> device_;
};

}  // namespace engine
