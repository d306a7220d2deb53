#pragma once

#include <functional>

namespace Out_Module {

// What start-up needs from the window: the canvas size and the scene set-up steps
// (each may be left empty when there is no window, as in tests).
struct StartupContext {
    // Height of the root canvas in canvas units; the design height is 1920.
    float canvasHeight = 1920.0f;
    // Scale of the root canvas, used by WorldToScreenPoint.
    float canvasScaleX = 1.0f;
    float canvasScaleY = 1.0f;
    // Hands the three panel layers (menu, base, pop-up) to the panel manager.
    std::function<void()> initPanelLayers;
    // Gives audio its host object, which starts the music.
    std::function<void()> initAudio;
    // Scales the background rectangle's size by the screen factor.
    std::function<void(float)> scaleBackground;
};

}  // namespace Out_Module
