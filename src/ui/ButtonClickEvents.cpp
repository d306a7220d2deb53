/*
 * Wraps button click registration so that a handler and the click sound go on together, the sound
 * being chosen when the press happens.
 */
#include "ui/ButtonClickEvents.h"

#include <utility>

#include "ui/AudioManager.h"

namespace Out_Module {

engine::ui::Button::HandlerId ButtonClickEvents::AddClickEvent(engine::ui::Button& button,
                                                               std::function<void()> call) {
    const auto id = button.AddClick(std::move(call));
    // The sound's own handle is dropped, so RemoveAllClickEvent is the only call here that takes
    // it off again.
    button.AddClick([] { PlayButtonClickAudio(); });
    return id;
}

bool ButtonClickEvents::RemoveClickEvent(engine::ui::Button& button, engine::ui::Button::HandlerId call) {
    return button.RemoveClick(call);
}

void ButtonClickEvents::RemoveAllClickEvent(engine::ui::Button& button) { button.RemoveAllClicks(); }

void ButtonClickEvents::PlayButtonClickAudio() {
    // Checked at each press, so a replacement also affects buttons registered earlier, and setting
    // an empty function brings the default clip back.
    if (clickSound_)
        clickSound_();
    else
        AudioManager::PlayOneShot(AudioPlayArea::Button, false);
}

void ButtonClickEvents::SetClickSound(std::function<void()> play) { clickSound_ = std::move(play); }

}  // namespace Out_Module
