/*
 * Imitates playback with a clock alone. LoadClip reads a file only to learn its length, and
 * CreatePlayer gives each player a copy of the back end's clock. A player remembers when its clip
 * started and compares the elapsed time with that length whenever it is asked whether it is
 * playing.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <fstream>
#include <iterator>
#include <string>

#include "engine/FrameLoop.h"
#include "engine/audio/OggInfo.h"

namespace engine {
namespace {

class SilentClip : public AudioClip {
public:
    SilentClip(std::string name, double duration) : AudioClip(std::move(name), duration) {}
};

class SilentPlayer : public SoundPlayer {
public:
    explicit SilentPlayer(std::function<double()> clock) : clock_(std::move(clock)) {}

    void SetClip(std::shared_ptr<AudioClip> clip) override {
        Stop();
        clip_ = std::move(clip);
    }
    void SetMute(bool mute) override { mute_ = mute; }
    void Play() override {
        if (!clip_) return;
        playing_ = true;
        paused_ = false;
        start_ = clock_();
    }
    void Stop() override {
        playing_ = false;
        paused_ = false;
    }
    void Pause() override {
        // A finished clip cannot be paused, so a later UnPause does not revive it.
        if (!IsPlaying()) return;
        paused_ = true;
        pausedAt_ = clock_() - start_;
    }
    void UnPause() override {
        if (!paused_) return;
        paused_ = false;
        // Moves the start so that the pause does not count: started at 10, paused at 13 and
        // resumed at 20 gives 20 - 3 = 17, again 3 seconds in.
        start_ = clock_() - pausedAt_;
    }
    bool IsPlaying() const override {
        if (!playing_ || paused_ || !clip_) return false;
        // No event ends a clip: playing_ stays true and the clock decides, while a looping clip
        // runs until stopped or paused.
        return loop_ || clock_() - start_ < clip_->Duration();
    }

private:
    std::function<double()> clock_;
    bool playing_ = false;
    bool paused_ = false;
    double start_ = 0;
    double pausedAt_ = 0;
};

}  // namespace

SilentAudioBackend::SilentAudioBackend(std::function<double()> clock) : clock_(std::move(clock)) {
    if (!clock_) clock_ = [] { return FrameLoop::Main().Clock().UnscaledTime(); };
}

std::shared_ptr<AudioClip> SilentAudioBackend::LoadClip(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    // The whole file is read because the length comes from its last page.
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto duration = OggInfo::Duration(bytes);
    if (!duration) return nullptr;
    return std::make_shared<SilentClip>(file.filename().string(), *duration);
}

std::unique_ptr<SoundPlayer> SilentAudioBackend::CreatePlayer() { return std::make_unique<SilentPlayer>(clock_); }

}  // namespace engine
