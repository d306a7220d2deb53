#pragma once

#include <cstdint>

#include "engine/ui/FadingGroup.h"

namespace engine::ui {
class View;
}

namespace Out_Module {

// The fade the pop-up layer puts on a pop-up's root while a pop-up in front of it dims the screen.
class CoveredFade : public engine::ui::FadingGroup {};

// Keeps a pop-up that another pop-up's dim covers from showing through that dim: stacked pop-ups showed the
// ribbon and frame of the one behind as a ghost above the front one's plate. A covered pop-up stays active
// (its tasks run, it comes back as it was); only its drawing is faded out until the front one goes.
class CoveredPopups {
public:
    // Hides, in drawing only, every shown pop-up of `layer` behind the front-most one that dims the whole screen
    // and has finished fading in, except a full-screen page, which is the scene under the dim; shows the others. Allocates nothing once each pop-up has its fade.
    static void Update(engine::ui::View& layer);
    // True when `popup` dims the whole screen: its root, or a stretched child named "Dim", is a plain colour
    // at least 70 % opaque (a guide's mask, with its hole, is not one).
    static bool DimsScreen(const engine::ui::View& popup);
    // True when `popup` is a full-screen page (a stretched "Bg" picture under everything, as the lucky spin's).
    static bool IsPage(const engine::ui::View& popup);
    // Runs Update on the pop-up layer the panel manager holds once a frame, from the first call on.
    static void Install();

private:
    static inline std::uint64_t listener_ = 0;
};

}  // namespace Out_Module
