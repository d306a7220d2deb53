#pragma once

#include <functional>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Makes no sound but keeps time: a player plays for its clip's length on the given clock, so the
// game's player pool behaves as with a sound device (headless runs and tests).
class SilentAudioBackend : public AudioBackend {
public:
    // `clock` gives the current time in seconds; null means the main frame loop's real time.
    explicit SilentAudioBackend(std::function<double()> clock = {});

    std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file) override;
    std::unique_ptr<SoundPlayer> CreatePlayer() override;
    bool Silent() const override { return true; }

private:
    std::function<double()> clock_;
};

}  // namespace engine
