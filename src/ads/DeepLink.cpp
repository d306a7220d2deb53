/*
 * Reports each non-empty link and then signals pack B, whether it came at launch through a task or
 * later by a direct ReceiveURI call.
 */
#include "ads/DeepLink.h"

#include <utility>

#include "ads/AdjustEventLogger.h"
#include "core/GameManager.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"

namespace Out_Module {

DeepLink::DeepLink(engine::FrameLoop& loop) : runner_(loop) { Instance = this; }

DeepLink::~DeepLink() {
    if (Instance == this) Instance = nullptr;
}

void DeepLink::Start(std::string launchUri) {
    Instance = this;
    runner_.Start("DeliverLaunchUri", DeliverLaunchUri(std::move(launchUri)));
}

// Takes the link by value so the coroutine's own frame keeps the text after Start returns.
engine::Task DeepLink::DeliverLaunchUri(std::string uri) {
    ReceiveURI(uri);
    co_return;
}

void DeepLink::ReceiveURI(std::string_view uri) {
    if (uri.empty()) return;
    engine::Log::Info("deep link received");
    GameManager::SendAdjustFBDeepLink(std::string(uri));
    AdjustEventLogger::PackBSignal();
}

}  // namespace Out_Module
