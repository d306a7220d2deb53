/*
 * Turns SDL events into pointer calls and app events, and keeps the stack of back handlers. Mouse
 * and touch positions both go through WindowToCanvas, which relies on the sizes last given to
 * SetWindow, so that must be called again after a resize. Handle keeps the pause state and the
 * followed finger between events, while the back handlers are shared by the whole process and are
 * reached from the Esc and back keys.
 */
#include "engine/render/SdlInput.h"

#include <algorithm>

namespace engine {
namespace {

struct BackEntry {
    std::uint64_t id;
    BackHandlers::Handler fn;
};

// A function-local static is built on first use, so a handler can be pushed even during static
// initialisation. Nothing here locks.
std::vector<BackEntry>& BackStack() {
    static std::vector<BackEntry> stack;
    return stack;
}

// Starts at 1 and is not reset by Clear, so an old id cannot match a handler pushed later.
std::uint64_t& NextBackId() {
    static std::uint64_t next = 1;
    return next;
}

}  // namespace

std::uint64_t BackHandlers::Push(Handler handler) {
    const std::uint64_t id = NextBackId()++;
    BackStack().push_back({id, std::move(handler)});
    return id;
}

// An id that is unknown or already removed changes nothing.
void BackHandlers::Remove(std::uint64_t id) {
    auto& s = BackStack();
    s.erase(std::remove_if(s.begin(), s.end(), [id](const BackEntry& e) { return e.id == id; }), s.end());
}

bool BackHandlers::Press() {
    // A handler may register or remove handlers (a panel closing itself): walk a snapshot of the ids.
    std::vector<std::uint64_t> ids;
    for (const auto& e : BackStack()) ids.push_back(e.id);
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        // Looked up afresh for each id, since the previous handler may have changed the stack and
        // invalidated iterators into it.
        auto& s = BackStack();
        const auto found = std::find_if(s.begin(), s.end(), [&](const BackEntry& e) { return e.id == *it; });
        // Skips a handler that an earlier one removed during this press; one pushed during the
        // press waits for the next.
        if (found == s.end()) continue;
        // The copy keeps the callable alive if it removes its own entry while running.
        const Handler fn = found->fn;
        if (fn && fn()) return true;
    }
    return false;
}

void BackHandlers::Clear() { BackStack().clear(); }

std::size_t BackHandlers::Count() { return BackStack().size(); }

void SdlInput::SetWindow(const CanvasMetrics& metrics, int windowWidth, int windowHeight) {
    metrics_ = metrics;
    // At least 1, because WindowToCanvas divides by both sizes.
    windowWidth_ = static_cast<float>(std::max(1, windowWidth));
    windowHeight_ = static_cast<float>(std::max(1, windowHeight));
}

ui::Vec2 SdlInput::WindowToCanvas(float x, float y) const {
    // Window points to drawable pixels (they differ on high-density screens), then past the bars.
    float ux = 0, uy = 0;
    // With a 540x960 window on a 1080x1920 drawable, (270, 240) becomes pixel (540, 480) and then,
    // y up, canvas point (540, 1440). Points on the bars land outside the canvas; they are not
    // clamped.
    metrics_.PixelToCanvas(x * static_cast<float>(metrics_.pixelWidth) / windowWidth_,
                           y * static_cast<float>(metrics_.pixelHeight) / windowHeight_, ux, uy);
    return {ux, metrics_.canvasHeight - uy};
}

AppEvent SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: return AppEvent::Quit;
        case SDL_APP_WILLENTERBACKGROUND:
            // The app and window cases share paused_, so a minimise followed by a hide reports
            // Paused once.
            if (paused_) return AppEvent::None;
            paused_ = true;
            return AppEvent::Paused;
        case SDL_APP_DIDENTERFOREGROUND:
            if (!paused_) return AppEvent::None;
            paused_ = false;
            return AppEvent::Resumed;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: return AppEvent::Quit;
                case SDL_WINDOWEVENT_FOCUS_GAINED: return AppEvent::FocusGained;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    pointer_->Cancel();
                    // Forgets the finger too, so its later motion and release are ignored and a
                    // new touch can start.
                    fingerDown_ = false;
                    return AppEvent::FocusLost;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    if (paused_) return AppEvent::None;
                    paused_ = true;
                    return AppEvent::Paused;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    if (!paused_) return AppEvent::None;
                    paused_ = false;
                    return AppEvent::Resumed;
                case SDL_WINDOWEVENT_SIZE_CHANGED: return AppEvent::Resized;
                default: return AppEvent::None;
            }
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a touch as a mouse event; dropping those keeps one tap from
            // pressing twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return AppEvent::None;
            pointer_->PointerDown(WindowToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return AppEvent::None;
        case SDL_MOUSEMOTION:
            // Motion counts only during a mouse press, and a followed finger takes precedence.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !pointer_->IsPressed() || fingerDown_) return AppEvent::None;
            pointer_->PointerMove(WindowToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return AppEvent::None;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown_)
                return AppEvent::None;
            pointer_->PointerUp(WindowToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return AppEvent::None;
        // Touches come normalised to the window; only the first finger down is followed.
        case SDL_FINGERDOWN:
            if (fingerDown_) return AppEvent::None;
            fingerDown_ = true;
            finger_ = e.tfinger.fingerId;
            pointer_->PointerDown(WindowToCanvas(e.tfinger.x * windowWidth_, e.tfinger.y * windowHeight_));
            return AppEvent::None;
        case SDL_FINGERMOTION:
            if (!fingerDown_ || e.tfinger.fingerId != finger_) return AppEvent::None;
            pointer_->PointerMove(WindowToCanvas(e.tfinger.x * windowWidth_, e.tfinger.y * windowHeight_));
            return AppEvent::None;
        case SDL_FINGERUP:
            if (!fingerDown_ || e.tfinger.fingerId != finger_) return AppEvent::None;
            fingerDown_ = false;
            pointer_->PointerUp(WindowToCanvas(e.tfinger.x * windowWidth_, e.tfinger.y * windowHeight_));
            return AppEvent::None;
        case SDL_KEYDOWN:
            // Repeats are ignored so that holding the key does not go back several times.
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                BackHandlers::Press();
            return AppEvent::None;
        default: return AppEvent::None;
    }
}

}  // namespace engine
