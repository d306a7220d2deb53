/*
 * Opens the sound device, decodes files into chunks and plays them on mixer channels. Open creates
 * one Device, which the back end then shares with each clip and player it makes. A player takes a
 * channel from the Device for its whole life and returns it when destroyed, and the last owner to
 * go shuts the mixer down.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <vector>

#include "engine/Log.h"

namespace engine {

struct MixerAudioBackend::Device {
    int frequency = 0;
    int channels = 0;
    int bytesPerSample = 2;
    int allocated = 0;
    std::vector<int> freeChannels;

    // Undoes the steps of Open in reverse order.
    ~Device() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Reuses the most recently returned channel before numbering a new one; allocated counts the
    // channels ever handed out and never shrinks.
    int AcquireChannel() {
        if (!freeChannels.empty()) {
            const int channel = freeChannels.back();
            freeChannels.pop_back();
            return channel;
        }
        const int channel = allocated++;
        // Passing -1 only asks for the current count. With the 16 channels from Open, the 17th
        // simultaneous player raises the pool to 25.
        if (Mix_AllocateChannels(-1) < allocated) Mix_AllocateChannels(allocated + 8);
        return channel;
    }

    void ReleaseChannel(int channel) {
        // Halting first means the next owner receives a silent channel.
        Mix_HaltChannel(channel);
        freeChannels.push_back(channel);
    }
};

namespace {

class MixerClip : public AudioClip {
public:
    MixerClip(std::string name, double duration, Mix_Chunk* chunk,
              std::shared_ptr<MixerAudioBackend::Device> device)
        : AudioClip(std::move(name), duration), chunk_(chunk), device_(std::move(device)) {}
    // The chunk is freed before device_ is released, so the mixer is still open at that point.
    ~MixerClip() override { Mix_FreeChunk(chunk_); }
    Mix_Chunk* Chunk() const { return chunk_; }

private:
    Mix_Chunk* chunk_;
    std::shared_ptr<MixerAudioBackend::Device> device_;
};

class MixerPlayer : public SoundPlayer {
public:
    explicit MixerPlayer(std::shared_ptr<MixerAudioBackend::Device> device)
        : device_(std::move(device)), channel_(device_->AcquireChannel()) {}
    // The channel stops before the clip can be freed.
    ~MixerPlayer() override { device_->ReleaseChannel(channel_); }

    void SetClip(std::shared_ptr<AudioClip> clip) override {
        // Playback ends before the old clip is let go, as that may free the chunk being played.
        Stop();
        clip_ = std::move(clip);
    }
    void SetMute(bool mute) override {
        mute_ = mute;
        Mix_Volume(channel_, mute ? 0 : MIX_MAX_VOLUME);
    }
    void Play() override {
        // With no clip, or one made by another back end, there is no chunk and Play does nothing.
        const auto* clip = dynamic_cast<const MixerClip*>(clip_.get());
        if (clip == nullptr) return;
        // A reused channel may still carry the volume of its former owner.
        Mix_Volume(channel_, mute_ ? 0 : MIX_MAX_VOLUME);
        if (Mix_PlayChannel(channel_, clip->Chunk(), loop_ ? -1 : 0) < 0)
            Log::Warn("Could not play {}: {}", clip->Name(), Mix_GetError());
    }
    void Stop() override { Mix_HaltChannel(channel_); }
    void Pause() override { Mix_Pause(channel_); }
    void UnPause() override { Mix_Resume(channel_); }
    // The mixer also counts a paused channel as playing, hence the second test.
    bool IsPlaying() const override { return Mix_Playing(channel_) != 0 && Mix_Paused(channel_) == 0; }

private:
    // Must stay declared before channel_, whose initialiser acquires the channel through it.
    std::shared_ptr<MixerAudioBackend::Device> device_;
    int channel_;
};

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warn("No sound: {}", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warn("No sound: {}", Mix_GetError());
        Mix_Quit();
        // The audio subsystem stays up until SDL_Quit at exit: shutting it down joins the device watcher
        // thread, which can take a tenth of a second, and this runs before the first frame.
        return nullptr;
    }
    auto device = std::make_shared<Device>();
    Uint16 format = 0;
    // The device may run with other values than requested, and LoadClip needs the real ones.
    Mix_QuerySpec(&device->frequency, &format, &device->channels);
    device->bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    Mix_AllocateChannels(16);
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(std::move(device)));
}

MixerAudioBackend::~MixerAudioBackend() = default;

std::shared_ptr<AudioClip> MixerAudioBackend::LoadClip(const std::filesystem::path& file) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (chunk == nullptr) return nullptr;
    // Loaded samples are already converted to the device format, so byte length gives the time:
    // 44100 Hz, 2 channels and 2 bytes make 176400 bytes per second, and a chunk of 352800 bytes
    // lasts 2 seconds.
    const double bytesPerSecond =
        static_cast<double>(device_->frequency) * device_->channels * device_->bytesPerSample;
    const double duration = bytesPerSecond > 0 ? chunk->alen / bytesPerSecond : 0;
    return std::make_shared<MixerClip>(file.filename().string(), duration, chunk, device_);
}

std::unique_ptr<SoundPlayer> MixerAudioBackend::CreatePlayer() { return std::make_unique<MixerPlayer>(device_); }

}  // namespace engine
