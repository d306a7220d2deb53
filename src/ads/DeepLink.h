#pragma once

#include <string>
#include <string_view>

#include "ads/AdsState.h"
#include "engine/FrameLoop.h"
#include "engine/Task.h"
#include "engine/TaskRunner.h"

namespace Out_Module {

// Receives the links the app is opened with: the one it was launched with (on desktop `--open-url`),
// delivered once it first runs, and any later one (the driver's `open-url`). Each link is reported and
// is a paid-install signal.
class DeepLink {
public:
    explicit DeepLink(engine::FrameLoop& loop = engine::FrameLoop::Main());
    DeepLink(const DeepLink&) = delete;
    DeepLink& operator=(const DeepLink&) = delete;
    ~DeepLink();

    // The one instance; set when it is created.
    static inline DeepLink*& Instance = adsState().deepLinkInstance;

    // Starts listening; `launchUri` (may be empty) is delivered on the next frame.
    void Start(std::string launchUri);
    // A link arrived: an empty one is ignored; otherwise it is reported and switches pack B on.
    void ReceiveURI(std::string_view uri);

private:
    engine::Task DeliverLaunchUri(std::string uri);

    engine::TaskRunner runner_;
};

}  // namespace Out_Module
