/*
 * Compares the incoming event name with one string; on a match it pulls the next sprite from the
 * menu into icon B, otherwise nothing happens.
 */
#include "screens/MenuDrawPhoneIconAnimationEvent.h"

#include "screens/MainMenuPanel.h"

namespace Out_Module {

void MenuDrawPhoneIconAnimationEvent::OnAniamtionEnd() { SpriteManager::SetImage(iconB, menu.GetNextDrawPhoneIcon()); }

void MenuDrawPhoneIconAnimationEvent::SetIconA(const Sprite* sprite) { SpriteManager::SetImage(iconA, sprite); }

void MenuDrawPhoneIconAnimationEvent::OnAnimationEvent(std::string_view function) {
    if (function == "OnAniamtionEnd") OnAniamtionEnd();
}

}  // namespace Out_Module
