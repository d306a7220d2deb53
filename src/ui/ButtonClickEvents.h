#pragma once

#include <functional>

#include "engine/ui/Button.h"
#include "ui/UiState.h"

namespace Out_Module {

// Click registration for the panels' buttons: every press runs its handler and plays the button sound.
class ButtonClickEvents {
public:
    // Adds `call` to the button's click handlers, then the button sound; returns the handle of `call`.
    static engine::ui::Button::HandlerId AddClickEvent(engine::ui::Button& button, std::function<void()> call);
    // Removes one handler added with AddClickEvent; the button sound stays on the button.
    static bool RemoveClickEvent(engine::ui::Button& button, engine::ui::Button::HandlerId call);
    // Removes every handler of the button, the sound included.
    static void RemoveAllClickEvent(engine::ui::Button& button);
    // Plays the button sound once.
    static void PlayButtonClickAudio();

    // Replaces how the button sound is played (tests); unset, the audio service plays its Button clip.
    static void SetClickSound(std::function<void()> play);

private:
    static inline std::function<void()>& clickSound_ = uiState().clickSound;
};

}  // namespace Out_Module
