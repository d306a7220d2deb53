#pragma once

#include <string>
#include <utility>

namespace engine {

// A loaded sound, shared by the players that play it; each back end keeps its own sample data.
class AudioClip {
public:
    virtual ~AudioClip() = default;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The file name the clip came from, for messages.
    const std::string& Name() const { return name_; }
    // Length in seconds.
    double Duration() const { return duration_; }

protected:
    AudioClip(std::string name, double duration) : name_(std::move(name)), duration_(duration) {}

private:
    std::string name_;
    double duration_;
};

}  // namespace engine
