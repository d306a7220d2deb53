#pragma once

#include <functional>

#include "core/GameServices.h"

namespace Out_Module {

// What loading asks of the web service and the settings screen. The web-service client fills these in;
// unset, the requests are not made (their callbacks never come) and the contact button opens the settings
// panel's contact mail.
struct LoadingServices {
    // Asks for the friend data; `ok` runs when it has arrived.
    std::function<void(std::function<void()> ok)> connectToGetFriendData;
    // Asks for the A/B test mode; `ok` runs when it is set.
    std::function<void(std::function<void()> ok)> connectToGetABTestConfig;
    // Opens the contact-us mail (a stand-in for tests).
    std::function<void()> sendEmail;
};

// The screens folder's state for one game lifetime, behind Pop_LoadingPanel's static names.
struct ScreensState {
    LoadingServices loadingServices;
    double featureSwitchConnectTimeout = 10.0;
    double featureSwitchTotalTimeout = 15.0;
};

// The screens folder's state of the current game lifetime (owned by GameServices).
inline ScreensState& screensState() { return GameStateSlot<ScreensState>::Get(); }

}  // namespace Out_Module
