#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/CanvasMetrics.h"
#include "engine/ui/PointerInput.h"

namespace engine {

// The "back" action (Esc on the desktop, the back key on phones). The panel layer registers handlers; the
// newest one is asked first and the first that takes the press ends it.
class BackHandlers {
public:
    // Returns true when it handled the press.
    using Handler = std::function<bool()>;

    // Registers a handler; returns an id for Remove (never 0).
    static std::uint64_t Push(Handler handler);
    static void Remove(std::uint64_t id);
    // Asks the handlers newest first; false when none took the press.
    static bool Press();
    static void Clear();
    static std::size_t Count();
};

// What a window event means for the app's life.
enum class AppEvent { None, Quit, FocusGained, FocusLost, Paused, Resumed, Resized };

// Turns SDL events into pointer events on a view tree (canvas units, y up) and app events.
class SdlInput {
public:
    explicit SdlInput(ui::PointerInput& pointer) : pointer_(&pointer) {}

    // The canvas and the window's size in window coordinates (mouse events come in these, which differ from
    // drawable pixels on high-DPI screens).
    void SetWindow(const CanvasMetrics& metrics, int windowWidth, int windowHeight);

    // Handles one event; returns what it means for the app (None for pointer and key events).
    AppEvent Handle(const SDL_Event& event);

    // A window point to canvas units.
    ui::Vec2 WindowToCanvas(float x, float y) const;

private:
    ui::PointerInput* pointer_;
    CanvasMetrics metrics_;
    float windowWidth_ = 1080;
    float windowHeight_ = 1920;
    bool paused_ = false;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
};

}  // namespace engine
