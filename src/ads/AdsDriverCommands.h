#pragma once

namespace engine {
class DesktopAttributionSdk;
}

namespace Out_Module {

// The attribution stand-in whose events `events` prints (null: none).
void SetAdsDriverServices(engine::DesktopAttributionSdk* attribution);
// Registers `events` (the analytics events sent so far, one JSON line each, as in events.jsonl) and
// `open-url URI` (a deep link arrives).
void RegisterAdsDriverCommands();

}  // namespace Out_Module
